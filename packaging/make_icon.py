#!/usr/bin/env python3
"""Composes the application icon (a square SVG) from the game's own sprites: a monster on the splash
screen's blue with knives stuck in it. Usage: make_icon.py SPRITES_DIR OUTPUT.svg"""
import re
import sys
from pathlib import Path

SIZE = 512


def embed(sprite: Path, prefix: str, x: float, y: float, width: float, rotate: float = 0.0) -> str:
    """The sprite as a nested <svg> of the given width at (x, y), turned about its centre; its ids are
    prefixed so two sprites' gradients cannot collide."""
    text = sprite.read_text(encoding="utf-8")
    text = re.sub(r"<\?xml[^>]*\?>", "", text)
    text = re.sub(r'\bid="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)
    text = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', text)
    w, h = (float(v) for v in re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text).groups())
    height = width * h / w
    text = re.sub(r"<svg\b[^>]*>", f'<svg x="{x}" y="{y}" width="{width}" height="{height}" viewBox="0 0 {w} {h}">',
                  text, count=1)
    cx, cy = x + width / 2, y + height / 2
    return f'<g transform="rotate({rotate} {cx} {cy})">{text}</g>'


def main() -> None:
    sprites, output = Path(sys.argv[1]), Path(sys.argv[2])
    centre = SIZE / 2
    monster = 280
    knife_w = 40
    # A knife stuck from below with its tip 30 units into the body, turned about the centre.
    stuck_top = centre + monster * 0.45 - 30
    knives = [
        f'<g transform="rotate({angle} {centre} {centre})">'
        + embed(sprites / f"knife_{knife}.svg", f"k{i}", centre - knife_w / 2, stuck_top, knife_w)
        + "</g>"
        for i, (knife, angle) in enumerate([("3002", 0), ("3009", 125), ("3001", -125)])
    ]
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" viewBox="0 0 {SIZE} {SIZE}">',
        '<defs><radialGradient id="bg" cx="50%" cy="42%" r="75%">'
        '<stop offset="0" stop-color="#6a8cff"/><stop offset="0.6" stop-color="#4a3fc0"/>'
        '<stop offset="1" stop-color="#2a2270"/></radialGradient></defs>',
        f'<rect x="8" y="8" width="{SIZE - 16}" height="{SIZE - 16}" rx="104" fill="url(#bg)" '
        'stroke="#1d1840" stroke-width="14"/>',
        # Under the monster, so the tips vanish into its body.
        *knives,
        embed(sprites / "monster_1001.svg", "m", centre - monster / 2, centre - monster / 2, monster),
        "</svg>",
    ]
    output.write_text("\n".join(parts) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
