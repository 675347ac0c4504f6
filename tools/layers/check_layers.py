#!/usr/bin/env python3
"""Checks that every source folder includes only its own layer and the layers below it.

The layers, bottom to top: engine, core, data, services, gameplay, ui, composition, app. An include of
"LAYER/..." from a file of a lower layer is an error, and so is any include from the engine of a game
folder. Prints one line per offending include and exits 1 when there is any.

    python3 tools/layers/check_layers.py [--src DIR]
"""
import argparse
import re
import sys
from pathlib import Path

LAYERS = ["engine", "core", "data", "services", "gameplay", "ui", "composition", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/[^"]+"', re.MULTILINE)


def violations(src: Path):
    rank = {layer: i for i, layer in enumerate(LAYERS)}
    for layer in LAYERS:
        folder = src / layer
        for path in sorted(folder.rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target in rank and rank[target] > rank[layer]:
                    line = text.count("\n", 0, match.start()) + 1
                    yield f"{path.relative_to(src)}:{line}: {layer} includes {target} (a layer above it)"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", type=Path, default=Path(__file__).resolve().parents[2] / "src")
    args = parser.parse_args()
    found = list(violations(args.src))
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) against the layer order " + " < ".join(LAYERS), file=sys.stderr)
        return 1
    print("layers hold: " + " < ".join(LAYERS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
