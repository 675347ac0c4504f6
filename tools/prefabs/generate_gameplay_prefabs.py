#!/usr/bin/env python3
"""Writes the gameplay prefabs of assets/prefabs/gameplay/: the level controller, the monster and knife
bases with their parts, one variant per monster of MonsterConfig.json and one per knife of
KnifeConfig.json. The rim layout of every monster is the table RIMS below (or the rule of its family);
the geometry is explained in assets/prefabs/gameplay/README.md.

    python3 tools/prefabs/generate_gameplay_prefabs.py          # write the files
    python3 tools/prefabs/generate_gameplay_prefabs.py --check  # fail if a committed file differs
    python3 tools/prefabs/generate_gameplay_prefabs.py --tables DIR --out DIR  # a candidate's copy
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "prefabs" / "gameplay"
TABLES = ROOT / "assets" / "tables"

# World geometry (units): the playable disc, where rim marks sit, how far satellites orbit and arrows
# stand, where the level places the monster and the waiting knife.
DISC_RADIUS = 1.6
SATELLITE_RADIUS = 2.2
ARROW_RADIUS = 2.18
HAZARD_RADIUS = 2.0
MONSTER_SPAWN = [0, 1.9]
KNIFE_SPAWN = [0, -3.9]

# A knife: 1.3 long, 0.26 wide, tip at +0.65. The box leaves the top KNIFE_SINK of the blade out, so the
# tip is inside the rim by that much when the box meets it.
KNIFE_SINK = 0.28
KNIFE_SPEED = 38.0  # units per second (mass 1): about a tenth of a second to the monster

# Sorting inside the "Monster" layer: stuck knives behind the body, then the body, the rim marks, the
# arrows, hazards and satellites in front.
ORDER_KNIFE = 0
ORDER_BODY = 1
ORDER_RIM = 2
ORDER_FRONT = 3

# The kind class of every knife id.
KNIFE_KIND = {
    3005: "BrokenBottle", 3007: "Kunai", 3009: "KitchenKnife", 3010: "Chainsaw", 3011: "Shuriken",
    3013: "IceSpike", 3014: "ElectricKnife", 3015: "GoldenKnife", 3016: "Masamune", 3017: "GhostKnife",
    3018: "Excalibur", 3021: "Kunai", 3022: "Chainsaw", 3023: "IceSpike", 3024: "Shuriken",
}

# Rim layouts. Angles are degrees clockwise from the top of the monster; "w" weak points, "d" dead
# points, "s" shields, "a" arrows at dead points (angles of the "d" list), "sat" satellites as
# (angle, sprite, speed, clockwise), "hazard" the tutorial's slowing part.
RIMS = {
    # Tutorial and first levels: one lesson each.
    1041: {"w": [180], "hazard": 270},
    1042: {"w": [0, 180]},
    1043: {"d": [180], "a": True},
    1044: {"sat": [(180, "apple", 3, 1)]},
    1045: {"sat": [(90, "apple", 3, 1), (270, "rock", 3, 1)]},
    1046: {"s": [60, 180, 300]},
    1047: {"s": [90, 270], "w": [0]},
    1048: {},
    1049: {},
    # The normal roster met in levels 2-18: weak and dead points, then satellites; no shields before 21.
    1001: {"w": [180]},
    1002: {"w": [60, 240]},
    1003: {"w": [180], "d": [0], "a": True},
    1004: {"w": [0], "sat": [(180, "apple", 3, 1)]},
    1005: {"w": [90, 270], "sat": [(0, "rock", 4, -1)]},
    1006: {"d": [180], "sat": [(0, "apple", 4, 1)]},
    1007: {"w": [0, 180], "sat": [(90, "rock", 4, 1), (270, "rock", 4, 1)]},
    # Bosses: weak points first; shields join from the bosses met after level 21.
    2001: {"w": [0, 180]},
    2002: {"w": [60, 300], "d": [180]},
    2003: {"w": [0, 180], "sat": [(90, "skull", 3, -1)]},
    2004: {"w": [0, 120, 240], "sat": [(60, "skull", 4, 1), (240, "skull", 4, 1)]},
    2005: {"w": [0, 180], "d": [90], "s": [135, 315]},
    2006: {"w": [0, 180], "s": [60, 240, 300], "sat": [(120, "skull", 4, -1)]},
    2007: {"w": [30, 150, 270], "d": [210], "s": [90, 330], "sat": [(0, "skull", 5, 1), (180, "skull", 5, 1)]},
    2008: {"w": [0, 120, 240], "d": [180], "s": [60, 150, 300], "sat": [(90, "gem", 5, -1), (270, "gem", 5, -1)]},
    # Chest monsters: locks to aim at, and a gem around the jewelled one.
    2110: {"w": [180]},
    2111: {"w": [0, 180]},
    2112: {"w": [180], "d": [0]},
    2113: {"w": [90, 270], "sat": [(0, "gem", 3, 1)]},
    # Challenge modes: each theme its own part, more of it towards the set's last monster.
    5006: {"w": [0, 120, 240], "d": [180], "a": True, "s": [60, 300], "sat": [(90, "skull", 4, 1)]},
    5106: {"w": [0, 180], "s": [45, 135, 225, 315], "sat": [(90, "rock", 4, -1)]},
    5206: {"w": [0, 180], "sat": [(60, "moon", 4, 1), (180, "moon", 4, 1), (300, "moon", 4, 1)]},
    5306: {"w": [0, 90, 180, 270], "d": [45, 225], "s": [135, 315]},
}


def roster_rim(monster_id):
    """The normal monsters met from level 22 on and in generated levels: parts grow with the id. Marks
    keep 45 degrees apart around a turned frame: weak points at 180 and 0, a dead point at 90, shields
    from 225 to 315, a satellite orbiting in between."""
    step = monster_id - 1008  # 0 .. 32
    turn = (step * 47) % 360
    place = lambda angles: [(turn + a) % 360 for a in angles]  # noqa: E731
    rim = {"w": place([180, 0] if step >= 4 else [180])}
    if step % 3 == 1 or step >= 14:
        rim["d"] = place([90])
    shields = 1 if step < 10 else (2 if step < 24 else 3)
    rim["s"] = place({1: [270], 2: [225, 315], 3: [225, 270, 315]}[shields])
    if step % 2 == 0 and step >= 6:
        sprite = "rock" if step % 4 else "apple"
        rim["sat"] = [((turn + 135) % 360, sprite, 3 + step // 12, 1 if step % 8 else -1)]
    return rim


def challenge_rim(monster_id):
    """Ghosts show dead points, orcs shields, planets moons, slimes weak points; chests locks."""
    theme, index = divmod(monster_id, 100)
    n = index  # 1..5 inside a set
    if theme == 50:  # ghosts
        rim = {"w": [180], "d": [0]}
        rim["a"] = n <= 2
        if n >= 3:
            rim["d"].append(120)
        if n >= 4:
            rim["sat"] = [(240, "skull", 3, 1)]
        return rim
    if theme == 51:  # orcs
        count = min(n, 3)
        return {"w": [0], "s": [round(180 + (k - (count - 1) / 2) * 70) % 360 for k in range(count)]}
    if theme == 52:  # planets
        return {"w": [180], "sat": [((90 + 360 * k // max(1, (n + 1) // 2)) % 360, "moon", 3 + n // 3, 1)
                                    for k in range(max(1, (n + 1) // 2))]}
    if theme == 53:  # slimes
        return {"w": [(360 * k // (n + 1)) % 360 for k in range(n + 1)]}
    if theme == 54:  # bonus chests
        return {"w": [(180 + 360 * k // (n + 1)) % 360 for k in range(n + 1)]}
    raise ValueError(f"no rim rule for monster {monster_id}")


def rim_of(monster_id):
    if monster_id in RIMS:
        return RIMS[monster_id]
    if 1008 <= monster_id <= 1040:
        return roster_rim(monster_id)
    if monster_id >= 5000:
        return challenge_rim(monster_id)
    raise ValueError(f"no rim layout for monster {monster_id}")


def r2(x):
    v = round(x, 3)
    return 0 if v == 0 else v


def on_rim(angle, radius):
    """Local position and rotation of a part at `angle` (clockwise from the top), facing outwards."""
    t = math.radians(angle)
    return {"position": [r2(radius * math.sin(t)), r2(radius * math.cos(t))], "rotation": r2(-angle)}


def check_spacing(monster_id, rim):
    """Rim marks must not overlap one another (a mark spans about 26 degrees of the rim)."""
    angles = sorted(a % 360 for key in ("w", "d", "s") for a in rim.get(key, []))
    for a, b in zip(angles, angles[1:] + [angles[0] + 360] if angles else []):
        if len(angles) > 1 and b - a < 30:
            raise ValueError(f"monster {monster_id}: rim marks at {a} and {b % 360} overlap")


def monster_variant(monster):
    mid = monster["Id"]
    rim = rim_of(mid)
    check_spacing(mid, rim)
    children = []
    shields, satellites, arrows = [], [], []
    for i, angle in enumerate(rim.get("w", []), 1):
        children.append({"prefab": "RimWeakpoint", "name": f"Weakpoint{i}", "transform": on_rim(angle, DISC_RADIUS)})
    for i, angle in enumerate(rim.get("d", []), 1):
        children.append({"prefab": "RimDeadpoint", "name": f"Deadpoint{i}", "transform": on_rim(angle, DISC_RADIUS)})
        if rim.get("a"):
            name = f"Arrow{i}"
            children.append({"prefab": "DeadPointArrow", "name": name, "transform": on_rim(angle, ARROW_RADIUS)})
            arrows.append(name)
    for i, angle in enumerate(rim.get("s", []), 1):
        name = f"Shield{i}"
        children.append({"prefab": "RimShield", "name": name, "transform": on_rim(angle, DISC_RADIUS)})
        shields.append(name)
    for i, (angle, sprite, speed, clockwise) in enumerate(rim.get("sat", []), 1):
        name = f"Satellite{i}"
        place = on_rim(angle, SATELLITE_RADIUS)
        place["rotation"] = 0
        children.append({
            "prefab": "Satellite", "name": name, "transform": place,
            "components": {
                "SpriteRenderer": {"sprite": f"satellite_{sprite}"},
                "SatelliteController": {"Target": "", "Speed": speed, "Clockwise": clockwise},
            },
        })
        satellites.append(name)
    if "hazard" in rim:
        place = on_rim(rim["hazard"], HAZARD_RADIUS)
        children.append({
            "prefab": "SlowHazard", "name": "SlowHazard", "transform": place,
            "components": {"SlowMonsterController": {"MonsterController": "", "TargetCompare": "SlowHazard"}},
        })
    variant = {
        "variantOf": "MonsterBase",
        "components": {
            "SpriteRenderer": {"sprite": f"monster_{mid}"},
        },
    }
    lists = {}
    if shields:
        lists["ListShield"] = shields
    if satellites:
        lists["ListSatellite"] = satellites
    if arrows:
        lists["ListDeadPointArrow"] = arrows
    if lists:
        variant["components"]["MonsterController"] = lists
    if children:
        variant["addChildren"] = children
    header = f"// {monster['Name']} ({mid}): generated by tools/prefabs/generate_gameplay_prefabs.py"
    return header, variant


BASES = {
    "GameController": ("// The level controller, made by GameManager at wake-up: where the monster and the waiting knife\n"
                       "// stand, the eased triple turn of spin type 4003 (slow ends, a fast middle), the backgrounds and the\n"
                       "// weapon swap beside the spawn point (ui/SwapWeapon.json).", {
        "name": "GameController",
        "components": [{
            "type": "GameController",
            "MonsterSpawnPos": "MonsterSpawnPos",
            "KnifeSpawnPos": "KnifeSpawnPos",
            "Curve4003": [[0, 0, 0, 0], [0.5, 0.5, 2.6, 2.6], [1, 1, 0, 0]],
            "BGNormal": "bg_normal",
            "BGBoss": "bg_boss",
            "BGBonus": "bg_bonus",
        }],
        "children": [
            {"name": "MonsterSpawnPos", "transform": {"position": MONSTER_SPAWN}},
            {"name": "KnifeSpawnPos", "transform": {"position": KNIFE_SPAWN}},
            {"prefab": "SwapWeapon"},
        ],
    }),
    "MonsterBase": ("// Every monster: a kinematic body with the \"Monster\" disc of radius 1.6, its picture and its\n"
                    "// controller. Variants set the picture and add rim marks, arrows, satellites and hazards.", {
        "name": "MonsterBase",
        "tag": "Monster",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": DISC_RADIUS},
            {"type": "SpriteRenderer", "sprite": "monster_1001", "sortingLayer": "Monster", "sortingOrder": ORDER_BODY},
            {"type": "MonsterController", "SpriteView": ""},
        ],
    }),
    "RimWeakpoint": ("// A weak point (double damage): an orange mark on the rim whose box stands out of the disc, so a\n"
                     "// knife meets it before the body.", {
        "name": "Weakpoint",
        "tag": "Weakpoint",
        "components": [
            {"type": "BoxCollider2D", "size": [0.7, 0.16]},
            {"type": "SpriteRenderer", "sprite": "rim_weakpoint", "sortingLayer": "Monster", "sortingOrder": ORDER_RIM},
            {"type": "WeakPoint"},
        ],
    }),
    "RimDeadpoint": ("// A dead point (triple damage): a red mark on the rim, standing out of the disc like a weak point.", {
        "name": "Deadpoint",
        "tag": "Deadpoint",
        "components": [
            {"type": "BoxCollider2D", "size": [0.7, 0.16]},
            {"type": "SpriteRenderer", "sprite": "rim_deadpoint", "sortingLayer": "Monster", "sortingOrder": ORDER_RIM},
            {"type": "WeakPoint"},
        ],
    }),
    "RimShield": ("// A shield: a black plate on the rim that knives bounce off; its box stands out of the disc.", {
        "name": "Shieldpoint",
        "tag": "Shieldpoint",
        "components": [
            {"type": "BoxCollider2D", "size": [0.72, 0.22], "offset": [0, 0.02]},
            {"type": "SpriteRenderer", "sprite": "rim_shield", "sortingLayer": "Monster", "sortingOrder": ORDER_RIM},
            {"type": "ShieldController"},
        ],
    }),
    "Satellite": ("// A satellite: orbits its Target (set by the monster that carries it), catches knives. Radius 0.34.", {
        "name": "Satellite",
        "tag": "Satellite",
        "components": [
            {"type": "CircleCollider2D", "radius": 0.34},
            {"type": "SpriteRenderer", "sprite": "satellite_apple", "sortingLayer": "Monster", "sortingOrder": ORDER_FRONT},
            {"type": "SatelliteController", "SpriteView": "", "CircleCollider": "", "Speed": 3, "Clockwise": 1},
        ],
    }),
    "DeadPointArrow": ("// The guide above a dead point: an arrow pointing at the monster's centre, blinking until a knife\n"
                       "// flies through its trigger.", {
        "name": "DeadPointArrow",
        "components": [
            {"type": "BoxCollider2D", "size": [0.4, 0.7], "isTrigger": True},
            {"type": "DeadPointArrowGuide", "SpriteView": "Sprite"},
        ],
        "children": [{
            "name": "Sprite",
            "components": [{"type": "SpriteRenderer", "sprite": "ui_arrow_deadpoint", "sortingLayer": "Monster",
                            "sortingOrder": ORDER_FRONT}],
        }],
    }),
    "SlowHazard": ("// The tutorial monster's slowing part: a snail on the rim whose up direction the hazard watches.", {
        "name": "SlowHazard",
        "components": [
            {"type": "SpriteRenderer", "sprite": "hazard_slow", "sortingLayer": "Monster", "sortingOrder": ORDER_FRONT},
            {"type": "SlowMonsterController"},
        ],
    }),
    "KnifeFrame": ("// What every knife has: a body that rests kinematic and flies dynamic (swept, weighing 1, no\n"
                   "// gravity), the \"Knife\" box over the blade and handle (the tip's last 0.28 left out, so it sinks\n"
                   "// into what it hits) and the picture, drawn behind the monster's body.", {
        "name": "KnifeFrame",
        "tag": "Knife",
        "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0, "freezeRotation": True,
             "continuous": True, "mass": 1},
            {"type": "BoxCollider2D", "size": [0.26, r2(1.3 - KNIFE_SINK)], "offset": [0, r2(-KNIFE_SINK / 2)]},
            {"type": "SpriteRenderer", "sprite": "knife_3002", "sortingLayer": "Monster", "sortingOrder": ORDER_KNIFE},
        ],
    }),
    "KnifeBase": ("// The plain knife: the frame with NormalKnifeController.", {
        "variantOf": "KnifeFrame",
        "addComponents": [
            {"type": "NormalKnifeController", "SpriteView": "", "rb": "", "speed": KNIFE_SPEED},
        ],
    }),
}


def knife_variant(knife):
    kid = knife["Id"]
    kind = KNIFE_KIND.get(kid)
    header = f"// {knife['Name']} ({kid}): generated by tools/prefabs/generate_gameplay_prefabs.py"
    if kind is None:
        return header, {"variantOf": "KnifeBase", "components": {"SpriteRenderer": {"sprite": f"knife_{kid}"}}}
    return header, {
        "variantOf": "KnifeFrame",
        "components": {"SpriteRenderer": {"sprite": f"knife_{kid}"}},
        "addComponents": [{"type": kind, "SpriteView": "", "rb": "", "speed": KNIFE_SPEED}],
    }


def to_text(value, indent=0, width=110):
    """JSON with every list or object that fits in the line width kept on one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (list, dict)) or not value:
        return flat
    pad = " " * (indent + 4)
    if isinstance(value, list):
        items = [pad + to_text(v, indent + 4, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + to_text(v, indent + 4, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def dump(header, obj):
    return header + "\n" + to_text(obj) + "\n"


def build(out=OUT, tables=TABLES):
    files = {}
    for name, (header, obj) in BASES.items():
        files[out / f"{name}.json"] = dump(header, obj)
    for monster in json.loads((tables / "MonsterConfig.json").read_text()):
        header, obj = monster_variant(monster)
        files[out / "monsters" / f"Monster{monster['Id']}.json"] = dump(header, obj)
    for knife in json.loads((tables / "KnifeConfig.json").read_text()):
        header, obj = knife_variant(knife)
        files[out / "knives" / f"Knife{knife['Id']}.json"] = dump(header, obj)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true", help="fail if a committed file differs")
    parser.add_argument("--out", type=Path, default=OUT, help="folder to write the prefabs to")
    parser.add_argument("--tables", type=Path, default=TABLES, help="the tables whose monsters and knives to use")
    args = parser.parse_args()
    files = build(args.out.resolve(), args.tables.resolve())
    if args.check:
        stale = [str(p) for p, text in files.items() if not p.exists() or p.read_text() != text]
        if stale:
            print("out of date:\n  " + "\n  ".join(stale))
            return 1
        print(f"{len(files)} prefabs up to date")
        return 0
    for path, text in files.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    print(f"wrote {len(files)} prefabs to {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
