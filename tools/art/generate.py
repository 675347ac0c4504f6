#!/usr/bin/env python3
"""Writes every Bladespin sprite as SVG into assets/sprites/.

Usage: python3 tools/art/generate.py [--out DIR] [--only PREFIX]
The recipes live in tools/art/recipes/*.json; the painters in the modules beside this file.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import guidance  # noqa: E402
import knives  # noqa: E402
import monsters  # noqa: E402
import promos  # noqa: E402
import props  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402


def load(name):
    with open(os.path.join(HERE, "recipes", name), encoding="utf-8") as f:
        return json.load(f)


def all_sprites():
    """Yields (file name, svg text) for the whole set."""
    for rec in load("monsters.json"):
        yield "monster_%d.svg" % rec["id"], monsters.build_monster(rec)
    for rec in load("knives.json"):
        yield "knife_%d.svg" % rec["id"], knives.build_knife(rec)
    for name, fn in props.SPRITES.items():
        yield name + ".svg", fn()
    for name, fn in scenes.SPRITES.items():
        yield name + ".svg", fn()
    for name, fn in ui.SPRITES.items():
        yield name + ".svg", fn()
    for name, fn in promos.SPRITES.items():
        yield name + ".svg", fn()
    for name, fn in guidance.SPRITES.items():
        yield name + ".svg", fn()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets", "sprites")))
    ap.add_argument("--only", default="", help="write only files whose name starts with this prefix")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    count = 0
    for name, text in all_sprites():
        if not name.startswith(args.only):
            continue
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        count += 1
    print("wrote %d sprites to %s" % (count, args.out))


if __name__ == "__main__":
    main()
