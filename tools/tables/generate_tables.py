#!/usr/bin/env python3
"""Generates Bladespin's authored tables (assets/tables/*.json) and checks them.

Every number the game reads from a table is written down once in this file, next to the
reason for it. Run it after changing anything here; it validates the whole set and fails
loudly before writing a single file.

    python3 tools/tables/generate_tables.py            # validate, then write assets/tables/
    python3 tools/tables/generate_tables.py --check    # validate, compare with the committed files
    python3 tools/tables/generate_tables.py --summary  # also print the difficulty curve

Python 3 standard library only.
"""

import argparse
import json
import math
import sys
from pathlib import Path

# The rim of every monster (weak and dead points, shields, satellites) is laid out by the prefab
# generator; the difficulty of a level depends on it.
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "prefabs"))
from generate_gameplay_prefabs import rim_of  # noqa: E402

# A monster's name is the caption under its hit-point bar: it names what the art draws.
ART_RECIPES = Path(__file__).resolve().parents[1] / "art" / "recipes" / "monsters.json"

# ---------------------------------------------------------------------------------------------
# Enumerations, as the game numbers them.

NORMAL, BOSS, BONUS = 1, 2, 3  # TYPE_MONSTER
COMMON, UNCOMMON, RARE, EPIC, LEGENDARY = 1, 2, 3, 4, 5  # KNIFE_RARITY
RARITY_NAMES = {COMMON: "common", UNCOMMON: "uncommon", RARE: "rare", EPIC: "epic", LEGENDARY: "legendary"}
NONE, WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3, WEAPON_TYPE4, COIN = 0, 1, 2, 3, 4, 5  # REWARD_TYPE

PICK_NORMAL, PICK_BOSS, PICK_BONUS = 1111, 2222, 2223  # monster pick codes of a level record
RANDOM_SPIN = 9998
SPIN_TYPES = (4001, 4002, 4003, 4004, 4005)
COIN_PRIZE = 9999  # LevelPrizeData.IdPrize of a coin prize

DEFAULT_KNIFE = 3002
MAX_KNIVES_HELD = 10  # the level controller caps the knife count here

# ---------------------------------------------------------------------------------------------
# Monsters. Base hit points; a level adds its RatioBonusHp on top.
#
# Normal monsters 1001-1040 sit in one band (60-100, average 80) because generated levels draw
# them at random: the band keeps the random draw fair, and the level's ratio does the climbing.
# They run from small critters to heavy brutes so that the authored levels, which meet them in
# id order, grow tougher in looks as well as in numbers.

NORMAL_MONSTERS = [
    (1001, "Stumpy", 60), (1002, "Sunny Orange", 60), (1003, "Rosy Apple", 62),
    (1004, "Melonhead", 62), (1005, "Pebble", 64), (1006, "Berrybelle", 64),
    (1007, "Choco Chip", 65), (1008, "Pizzaface", 66), (1009, "Cheddar", 68),
    (1010, "Cupcake", 68), (1011, "Hoot", 70), (1012, "Ginger", 70),
    (1013, "Bruno", 72), (1014, "Oinky", 72), (1015, "Ribbit", 74),
    (1016, "Puffy", 75), (1017, "Flurry", 76), (1018, "Boomer", 78),
    (1019, "Tick Tock", 78), (1020, "Bouncy", 80), (1021, "Sourpuss", 80),
    (1022, "Peachy", 82), (1023, "Coco", 84), (1024, "Tomatito", 84),
    (1025, "Kiwi", 85), (1026, "Birchy", 86), (1027, "Mossback", 88),
    (1028, "Cinder", 88), (1029, "Maki", 90), (1030, "Bun Bun", 90),
    (1031, "Peeper", 92), (1032, "Bolt", 92), (1033, "Sol", 94),
    (1034, "Luna", 94), (1035, "Prickles", 95), (1036, "Bamboo", 96),
    (1037, "Waddles", 96), (1038, "Nibbles", 98), (1039, "Squishy", 98),
    (1040, "Jack", 100),
]

# Monsters that only authored levels use (the tutorial and the first levels). Each one shows
# one rim part clearly, so that the level that introduces the part has a clean example of it.
AUTHORED_MONSTERS = [
    (1041, "Practice Log", 40),  # weak point, and the slowing hazard that stops its spin
    (1042, "Pom", 50),  # weak points (orange)
    (1043, "Granny Smith", 55),  # a dead point (red) with its guide arrow
    (1044, "Mallow", 55),  # one satellite
    (1045, "Eggbert", 60),  # two satellites
    (1046, "Berry", 60),  # shields (black)
    (1047, "Sprinkles", 65),  # shields and a weak point
    (1048, "Yarnie", 40),  # plain: nothing but the body
    (1049, "Dummy", 55),  # plain
]

BOSSES = [
    (2001, "Stump King", 75), (2002, "Magma Golem", 80), (2003, "Spike Puffer", 85),
    (2004, "Kraken", 90), (2005, "Ember Dragon", 95), (2006, "Bone Lord", 100),
    (2007, "Frost Giant", 110), (2008, "Eclipse", 120),
]

# Chest monsters of the normal sequence; what each pays is fixed by the level controller.
CHESTS = [
    (2110, "Wooden Chest", 60),  # 150-200 coins and a knife piece
    (2111, "Coin Chest", 70),  # 300-1000 coins, no piece: the jackpot
    (2112, "Silver Chest", 65),  # 300-500 coins, a piece one time in five
    (2113, "Jewel Chest", 70),  # 300-500 coins and a better knife piece
]

# Themed sets of the challenge modes; the last of each set is the mode's boss.
GHOSTS = [(5001, "Boo", 60), (5002, "Minty", 66), (5003, "Wisp", 72),
          (5004, "Drowsy", 78), (5005, "Giggles", 84), (5006, "Phantom King", 105)]
ORCS = [(5101, "Grunt", 65), (5102, "Ironhead", 70), (5103, "Warpaint", 76),
        (5104, "Brute", 82), (5105, "One-Eye", 88), (5106, "Warlord", 110)]
PLANETS = [(5201, "Mercury", 60), (5202, "Venus", 68), (5203, "Earth", 76),
           (5204, "Mars", 84), (5205, "Jupiter", 92), (5206, "Saturn", 115)]
SLIMES = [(5301, "Goo", 55), (5302, "Drip", 62), (5303, "Bubblegum", 70),
          (5304, "Grape Jam", 78), (5305, "Marmalade", 86), (5306, "King Slime", 100)]
BONUS_CHESTS = [(5401, "Bronze Chest", 50), (5402, "Emerald Chest", 55), (5403, "Sapphire Chest", 60),
                (5404, "Ruby Chest", 65), (5405, "Diamond Chest", 75)]
THEMED_BOSSES = {5006, 5106, 5206, 5306}


# Base hit points are written above on a scale of 80 for a typical critter and scaled here, so the
# roster keeps its order while the level ratios (and the challenge modes' scaling by the player's
# highest level) lift them to the curve below: a typical critter has 45.
BASE_HP_SCALE = 45 / 80
# The monsters generated levels draw (normal roster, bosses, chests) take their bases from their rims
# instead (fair_factor), so a random draw is as fair for one as for another, and by role (ROLE_SHARE);
# the listed numbers only order their looks. The bases are low: generated levels add 10 % of the base
# at every boss, and on these bases that step is about what the median player's upgrades add.
ROSTER_BASE = 12


def roster_base(monster_id, role):
    """Rounded, but never so far up that a generated level of the role turns unwinnable."""
    share = GENERATED_BOSS_SHARE if role == "boss" else ROLE_SHARE[role]
    base = round(ROSTER_BASE * share / ROLE_SHARE["normal"] * fair_factor(monster_id))
    slot = {"normal": (1, 2, 3), "boss": (4,), "chest": (0,)}[role]
    ratio_at = lambda level: (int((level - LEVEL_COUNT) / 5) + (1 if (level - LEVEL_COUNT) % 5 == 4 else 0)) * 10 \
        + generated_base_ratio()  # noqa: E731  (bonus_hp_ratio of the table this file writes)
    # A generated monster is held to a share of its rim's damage less what its shields and satellites
    # take, so a draw of the most armoured one is no harder than one of the plainest; a normal monster
    # with few marks is held lower (its fair factor leaves it no room for a miss).
    hold = min(BOSS_HOLD if role == "chest" else 1.0,
               GENERATED_HOLD[role] * hardness(monster_id) * GENERATED_BOSS_TUNE.get(monster_id, 1.0))
    for level in range(LEVEL_COUNT + 1, CHECK_GENERATED_UP_TO + 1):
        if (level - LEVEL_COUNT) % 5 in slot:
            while base > 1 and level_hp(base, ratio_at(level)) > hold * winnable_damage(monster_id, MAX_KNIVES_HELD, level):
                base -= 1
    return base


def monster_records():
    rows = []
    for group, kind, role in ((NORMAL_MONSTERS, NORMAL, "normal"), (BOSSES, BOSS, "boss"), (CHESTS, BONUS, "chest")):
        rows += [(mid, name, kind, roster_base(mid, role)) for mid, name, _ in group]
    rows += [(mid, name, NORMAL, hp * BASE_HP_SCALE) for mid, name, hp in AUTHORED_MONSTERS]
    for group in (GHOSTS, ORCS, PLANETS, SLIMES):
        rows += [(mid, name, BOSS if mid in THEMED_BOSSES else NORMAL, hp * BASE_HP_SCALE) for mid, name, hp in group]
    # Generated chest levels draw any chest, these too.
    rows += [(mid, name, BONUS, roster_base(mid, "chest")) for mid, name, _ in BONUS_CHESTS]
    rows.sort()
    return [{"Id": mid, "Name": name, "TYPE_MONSTER": kind, "HP": round(hp)} for mid, name, kind, hp in rows]


# ---------------------------------------------------------------------------------------------
# Knives, in bag order (by rarity, then id).
#
# Damage per level: a rarity's first level beats the previous rarity's first level, and the
# step per level grows with the rarity. Plain knives trade a skill for one more point of
# damage per hit (commons excepted: the default knife deals the reference 10).
# Prices (pieces to leave a level; the first also unlocks): they start higher and climb faster
# for rarer knives. Chests pay one piece per 1000 coins, so these are long-term goals.

KNIFE_LEVELS = {
    #            max level, damage at 1, damage step, price at 1, price step
    COMMON: (5, 10, 2, 2, 1),
    UNCOMMON: (6, 12, 2, 3, 1),
    RARE: (7, 14, 3, 4, 2),
    EPIC: (8, 16, 3, 5, 2),
    LEGENDARY: (8, 19, 4, 6, 3),
}

# Draw weight per knife. Knives of one rarity are equally likely, so only the sum per rarity
# matters: it sets the width of the rarity's band in the knife draw (see draw_thresholds).
DRAW_WEIGHT = {COMMON: 20, UNCOMMON: 11, RARE: 6, EPIC: 2, LEGENDARY: 1}

PLAIN = "NormalKnifeController"
SKILLS = {  # kind class -> the line the bag shows
    "BrokenBottle": "Smashes any bottle already stuck in the target",
    "Kunai": "Weak point hits deal 5 extra damage",
    "KitchenKnife": "1 in 6 hits gives one knife more",
    "Chainsaw": "1 in 20 hits deals double damage",
    "Shuriken": "Weak point hits deal 20 extra damage",
    "IceSpike": "Freezes the target: it spins 30% slower",
    "ElectricKnife": "Extra damage for every knife already stuck",
    "GoldenKnife": "Double damage to treasure chests",
    "Masamune": "12% chance to deal double damage",
    "GhostKnife": "30% chance to phase through knives and shields",
    "Excalibur": "Every hit breaks the target's shields",
}

KNIVES = [
    # id, name, kind class, rarity
    (3001, "Hunting Knife", PLAIN, COMMON),
    (3002, "Trusty Blade", PLAIN, COMMON),
    (3003, "Butterfly Knife", PLAIN, COMMON),
    (3004, "Bowie Knife", PLAIN, COMMON),
    (3005, "Broken Bottle", "BrokenBottle", COMMON),
    (3006, "Tactical Knife", PLAIN, UNCOMMON),
    (3007, "Kunai", "Kunai", UNCOMMON),
    (3008, "Machete", PLAIN, UNCOMMON),
    (3009, "Kitchen Knife", "KitchenKnife", UNCOMMON),
    (3020, "Karambit", PLAIN, UNCOMMON),
    (3010, "Chainsaw", "Chainsaw", RARE),
    (3011, "Shuriken", "Shuriken", RARE),
    (3012, "Scimitar", PLAIN, RARE),
    (3013, "Ice Spike", "IceSpike", RARE),
    (3021, "Shadow Kunai", "Kunai", RARE),
    (3014, "Thunder Blade", "ElectricKnife", EPIC),
    (3015, "Golden Knife", "GoldenKnife", EPIC),
    (3016, "Masamune", "Masamune", EPIC),
    (3017, "Ghost Knife", "GhostKnife", EPIC),
    (3022, "Ripsaw", "Chainsaw", EPIC),
    (3018, "Excalibur", "Excalibur", LEGENDARY),
    (3019, "Dragon Fang", PLAIN, LEGENDARY),
    (3023, "Frostbite", "IceSpike", LEGENDARY),
    (3024, "Starfall Shuriken", "Shuriken", LEGENDARY),
]

# Kind classes and rarities fixed for the team; the catalogue must match them.
EXPECTED_KNIVES = {
    3001: (PLAIN, COMMON), 3002: (PLAIN, COMMON), 3003: (PLAIN, COMMON), 3004: (PLAIN, COMMON),
    3005: ("BrokenBottle", COMMON), 3006: (PLAIN, UNCOMMON), 3007: ("Kunai", UNCOMMON),
    3008: (PLAIN, UNCOMMON), 3009: ("KitchenKnife", UNCOMMON), 3010: ("Chainsaw", RARE),
    3011: ("Shuriken", RARE), 3012: (PLAIN, RARE), 3013: ("IceSpike", RARE),
    3014: ("ElectricKnife", EPIC), 3015: ("GoldenKnife", EPIC), 3016: ("Masamune", EPIC),
    3017: ("GhostKnife", EPIC), 3018: ("Excalibur", LEGENDARY), 3019: (PLAIN, LEGENDARY),
    3020: (PLAIN, UNCOMMON), 3021: ("Kunai", RARE), 3022: ("Chainsaw", EPIC),
    3023: ("IceSpike", LEGENDARY), 3024: ("Shuriken", LEGENDARY),
}


def knife_levels(kind, rarity):
    max_level, damage, damage_step, price, price_step = KNIFE_LEVELS[rarity]
    bonus = 1 if kind == PLAIN and rarity != COMMON else 0
    return [{"LevelId": level,
             "Damage": damage + bonus + damage_step * (level - 1),
             "PieceNumberToUpgrade": price + price_step * (level - 1)}
            for level in range(1, max_level + 1)]


def knife_records():
    return [{"Id": kid, "Name": name, "RatioChanceToEarn": DRAW_WEIGHT[rarity], "KNIFE_RARITY": rarity,
             "hasSkill": kind != PLAIN, "SkillDescription": SKILLS.get(kind, ""),
             "ListKnifeLevelData": knife_levels(kind, rarity)}
            for kid, name, kind, rarity in KNIVES]


def user_knife_records():
    return [{"KnifeId": kid, "KnifeLevel": 1 if kid == DEFAULT_KNIFE else 0, "piece": 0}
            for kid, _, _, _ in KNIVES]


# Stars are shown upright in lists; every blade at the usual slant.
SPRITE_ANGLE = {"Shuriken": 0.0}


def sprite_table():
    knives = [{"IdKnife": kid, "KnifeSprite": f"knife_{kid}", "EulerAngleZ": SPRITE_ANGLE.get(kind, -29.0),
               "ScaleValue": 0.5} for kid, _, kind, _ in KNIVES]
    rarities = [{"KNIFE_RARITY": r, "RarityBGSprite": f"ui_tile_{RARITY_NAMES[r]}"} for r in sorted(RARITY_NAMES)]
    return {"ListKnivesSprites": knives, "ListRaritySprite": rarities}


# ---------------------------------------------------------------------------------------------
# The game's own rules, mirrored here so the validation sees what the game will see.

def draw_thresholds(knives):
    """The cumulative rarity thresholds, computed as KnifeConfig.UpdateTotalKnives does."""
    per = {r: 0 for r in RARITY_NAMES}
    total = 0
    for knife in knives:
        total += knife["RatioChanceToEarn"]
        if knife["KNIFE_RARITY"] in per:
            per[knife["KNIFE_RARITY"]] += knife["RatioChanceToEarn"]
    c = per[COMMON]
    u = per[UNCOMMON] + c
    r = per[RARE] + u
    e = per[EPIC] + r
    legend = per[LEGENDARY] + e if per[LEGENDARY] != 0 else 0
    return {"NumberCommon": c, "NumberUncommon": u, "NumberRare": r, "NumberEpic": e,
            "NumberLegendary": legend, "TotalKnife": total}


def rarity_by_lucky_number(n, t):
    if t["NumberCommon"] < n <= t["NumberUncommon"]:
        return UNCOMMON
    if t["NumberUncommon"] < n <= t["NumberRare"]:
        return RARE
    if t["NumberRare"] < n <= t["NumberEpic"]:
        return EPIC
    if t["NumberEpic"] < n <= t["NumberLegendary"]:
        return LEGENDARY
    return COMMON


def draw_range(reward_type, t):
    """Lucky numbers a knife draw of this kind can produce (upper end excluded)."""
    return {WEAPON_TYPE3: range(1, t["TotalKnife"]),
            WEAPON_TYPE2: range(t["NumberUncommon"], t["TotalKnife"]),
            WEAPON_TYPE1: range(1, t["NumberRare"])}[reward_type]


def bonus_hp_ratio(level, levels):
    """LevelConfig.GetBonusHpRatioByLevel: +10 at every boss step past the table's end."""
    d = level - len(levels)
    q = int(d / 5)  # truncated toward zero
    r = d - 5 * q
    return (q + (1 if r == 4 else 0)) * 10 + levels[-1]["RatioBonusHp"]


def level_hp(base, ratio):
    """Hit points of a monster in a normal or tutorial level (single precision, truncated)."""
    return math.trunc(base + base * ratio / 100)


def challenge_hp(base, ratio, highest_level, levels):
    b = bonus_hp_ratio(highest_level, levels)
    return math.trunc(base + (b / 100) * base * (ratio / 100))


# ---------------------------------------------------------------------------------------------
# The normal level sequence.
#
# Blocks of five: three normal monsters, a boss, a chest monster - the rhythm the generated
# levels continue. Difficulty is aimed by the balance report (tools/balance). A level's hit points
# are a share of the most its knives can deal at the damage the median player holds there
# (winnable_damage: one miss, each weak point struck once, each dead point once for triple), less
# what the monster's shields and satellites take (they spend knives and crowd the gaps):
#   hit points = ROLE_SHARE x ease x fair_factor(monster) x knives x damage
# with the shares normal ~ most levels won at the first try, boss ~ one try in two, chest a treat,
# eased in over the first levels (a new player learns the throw). Each level's RatioBonusHp lifts
# its monster's base to that target. The last record carries the generated levels' ratio: they
# start where the authored curve ends and add 10 % of the base at every boss from there.

LEVEL_COUNT = 60
ROLE_SHARE = {"normal": 0.98, "boss": 1.2, "chest": 0.7}
# Generated bosses may take more: their bases are held at what each rim allows (roster_base), and
# their spin is a random draw, often an easy one.
GENERATED_BOSS_SHARE = 1.65
# No level asks for more than this share of what is winnable in principle: every mark struck twice
# and a single miss is possible, not something a player does every other try.
BOSS_HOLD = 0.9
# Generated levels: the share of a monster's rim damage they may ask, before its shields and
# satellites (hardness) take their part.
GENERATED_HOLD = {"normal": 0.8, "boss": 1.0, "chest": BOSS_HOLD}
# Per boss, what the rule above misses, as the balance report measured it (--keep-logs, 60 seeds, by
# boss and drawn spin). A boss with satellites is about as hard on every spin (they orbit on their own, so
# the drawn spin changes little), and takes more; a boss without, whose fast-sequence (4004) draws are
# already the hardest generated levels, is held lower. Bounded above by the winnable check.
GENERATED_BOSS_TUNE = {2001: 0.92, 2002: 0.9, 2003: 1.04, 2004: 1.13, 2005: 0.9, 2007: 1.2, 2008: 1.2}
ROLES = ("normal", "normal", "normal", "boss", "chest")  # by slot in a block
# The share of the first level, as a part of the full share, and the level where it is full.
EASE_START, EASE_LEVELS = 0.6, 15
# What shields and satellites take off a monster's fair hit points, each.
HARDNESS = {"s": 0.05, "sat": 0.06}

# The damage of the knife the median player holds from each level on, as the balance report
# measured it: the default knife, then the knife prizes of levels 9, 29, 44 and 59, each levelled up by
# its own pieces (chests lift a few seeds by a level more; past the table the report shows 20.4 to 21.6).
MEDIAN_DAMAGE = [(1, 10), (10, 15), (31, 18), (45, 20), (60, 21)]

# A level is winnable in principle when the knives on offer, at the damage the median player holds
# there, beat the monster's hit points with room for misses: every knife but MISS_ROOM hits the body,
# and each weak point (double damage) and dead point (triple) on the rim is struck MARK_HITS times (a
# mark is 25 degrees of rim, a knife needs 13 beside another).
MISS_ROOM = 1
MARK_HITS = 2
# Generated levels are checked this far (the balance report's range).
CHECK_GENERATED_UP_TO = 120


def expected_damage(level):
    return [damage for start, damage in MEDIAN_DAMAGE if start <= level][-1]


def winnable_hits(monster, knives, per_mark=MARK_HITS):
    """Plain hits' worth of damage from the knives, each mark struck `per_mark` times."""
    rim = rim_of(monster)
    crits = per_mark * (len(rim.get("w", [])) + 2 * len(rim.get("d", [])))
    return (knives - MISS_ROOM) + min(crits, knives - MISS_ROOM)


def winnable_damage(monster, knives, level):
    return winnable_hits(monster, knives) * expected_damage(level)


def hardness(monster):
    """The share of a monster's fair hit points left after what its shields and satellites take."""
    rim = rim_of(monster)
    return 1 - sum(weight * len(rim.get(part, [])) for part, weight in HARDNESS.items())


def fair_factor(monster, knives=MAX_KNIVES_HELD):
    """Per knife, the hits a player can count on (each mark struck once), less what the shields and
    satellites take."""
    return hardness(monster) * winnable_hits(monster, knives, per_mark=1) / knives


def ease(level):
    return EASE_START + (1 - EASE_START) * min(1.0, (level - 1) / (EASE_LEVELS - 1))


# Spins the player reads less well: the fast sequence and random turns (and a surprise pick of one of
# them) spend more knives. Generated levels draw their spin at random, so this eases authored ones only.
SPIN_EASE = {4001: 1.0, 4002: 1.0, 4003: 0.97, 4004: 0.82, 4005: 0.93, RANDOM_SPIN: 0.95}


# Per-level corrections measured by the balance report (tools/balance/suggest_tune.py writes them):
# what the rules above miss about one monster, spin and speed-up together.
LEVEL_TUNE = {4: 1.25, 9: 1.08, 11: 1.1, 12: 0.97, 13: 1.1, 14: 0.85, 15: 1.02, 16: 1.17, 17: 1.16, 18: 0.93, 19: 0.9, 20: 1.02, 21: 1.06, 22: 0.99, 23: 1.09, 24: 0.92, 26: 0.91, 27: 0.99, 28: 0.93, 29: 1.08, 30: 1.02, 31: 1.04, 32: 1.07, 33: 0.95, 34: 1.04, 35: 0.95, 36: 1.05, 37: 0.97, 39: 0.93, 40: 0.95, 41: 1.06, 42: 0.95, 43: 1.12, 44: 0.95, 45: 0.92, 46: 0.92, 47: 1.07, 48: 1.02, 49: 1.27, 50: 0.97, 51: 0.97, 53: 1.08, 54: 1.05, 55: 0.96, 56: 1.04, 57: 1.0, 58: 0.92, 59: 1.36}


def level_target(level, slot, knives, monster, spin=4001):
    return (ROLE_SHARE[ROLES[slot]] * ease(level) * SPIN_EASE[spin] * fair_factor(monster, knives) * knives
            * expected_damage(level) * LEVEL_TUNE.get(level, 1.0))


# Generated levels draw monster and spin at random; the prizes keep the seeds' knives close, so the
# share sits a little above the authored one (the generated ratio is the same for every draw).
GENERATED_SHARE = 1.38
SPIN_ODDS = {4001: 0.20, 4002: 0.30, 4003: 0.25, 4004: 0.15, 4005: 0.10}  # RandomLevelData's draw


def generated_base_ratio():
    """The ratio that puts a generated normal monster (of base ROSTER_BASE x its fair factor) on the
    normal target, at the average spin's ease, right after the table's end."""
    spin = sum(odds * SPIN_EASE[s] for s, odds in SPIN_ODDS.items())
    share = ROLE_SHARE["normal"] * GENERATED_SHARE * spin
    return ratio_for(share * MAX_KNIVES_HELD * expected_damage(LEVEL_COUNT + 1), ROSTER_BASE)


# Each block: three normal levels, the boss, the chest. A row is
# (monster, spin type, speed-up %, knives). Spins are introduced one at a time: steady (4001)
# and back-and-forth (4002) first, the eased triple turn (4003) from level 8, the fast
# sequence (4004) with the fourth boss, random turns (4005) from level 16 and the surprise
# pick (9998) from level 38. Negative speed-ups slow the very first levels down.
LEVEL_PLAN = [
    [(1049, 4001, -20, 10), (1001, 4001, -10, 10), (1042, 4002, -10, 10), (2001, 4001, 0, 10), (2110, 4002, 0, 10)],
    [(1002, 4002, 0, 10), (1043, 4001, 0, 10), (1003, 4003, -15, 8), (2002, 4002, 5, 10), (2111, 4001, 10, 10)],
    [(1044, 4001, 0, 10), (1004, 4003, -10, 10), (1005, 4002, 5, 10), (2003, 4003, 0, 10), (2112, 4002, 10, 10)],
    [(1006, 4005, 0, 10), (1045, 4001, 10, 8), (1007, 4003, 0, 10), (2004, 4004, -10, 10), (2113, 4003, 0, 10)],
    [(1046, 4001, 5, 10), (1008, 4002, 10, 10), (1009, 4005, 5, 10), (2005, 4003, 10, 10), (2110, 4005, 0, 10)],
    [(1010, 4003, 5, 10), (1047, 4001, 15, 8), (1011, 4004, -10, 10), (2006, 4005, 0, 10), (2111, 4002, 15, 10)],
    [(1012, 4002, 15, 10), (1013, 4005, 10, 10), (1014, 4003, 10, 10), (2007, 4004, -10, 10), (2112, 4003, 10, 10)],
    [(1015, 4001, 20, 10), (1016, 4004, 0, 8), (1017, 9998, 10, 10), (2008, 4003, 15, 10), (2113, 4001, 20, 10)],
    [(1018, 4005, 15, 10), (1019, 4003, 15, 10), (1020, 4002, 20, 10), (2002, 4004, -5, 10), (2110, 9998, 10, 10)],
    [(1021, 4004, 5, 10), (1022, 4001, 20, 8), (1023, 4005, 20, 10), (2004, 4005, 15, 10), (2111, 4003, 15, 10)],
    [(1024, 9998, 15, 10), (1025, 4003, 20, 10), (1026, 4002, 20, 10), (2006, 4004, 0, 10), (2112, 4002, 30, 10)],
    [(1027, 4005, 20, 10), (1028, 4004, 0, 8), (1029, 4003, 10, 10), (2008, 9998, 10, 10), (2113, 4001, 30, 10)],
]

# Milestone rewards ride on chest levels: in normal play the chest's reward popup is what
# lists and pays pending rewards, so a reward won there is shown and paid at once. Knife
# pieces go with the Golden Coin Chest (it pays no piece of its own, so the popup's single
# knife tile shows this one); coins go with chests whose coins add to the same coin line.
LEVEL_REWARDS = {
    10: (WEAPON_TYPE1, 2),
    20: (COIN, 200),
    30: (WEAPON_TYPE2, 2),
    40: (COIN, 300),
    50: (WEAPON_TYPE2, 3),
    60: (COIN, 1000),
}


def reward(kind=NONE, number=0, knife=0):
    return {"REWARD_TYPE": kind, "Id": knife, "number": number}


def level_record(level_id, monster, spin, speed, ratio, knives, reward_item):
    return {"LevelId": level_id, "MonsterId": monster, "SpinType": spin, "SpinSpeedIncrease": speed,
            "RatioBonusHp": ratio, "KnifeNumber": knives, "RewardItem": reward_item}


def ratio_for(target, base):
    return max(0, round((target / base - 1) * 100))


def normal_level_records(monsters):
    base_hp = {m["Id"]: m["HP"] for m in monsters}
    records = []
    for block_index, block in enumerate(LEVEL_PLAN):
        for slot, (monster, spin, speed, knives) in enumerate(block):
            level = block_index * 5 + slot + 1
            # a boss with few marks is held below what its rim allows
            target = min(level_target(level, slot, knives, monster, spin), BOSS_HOLD * winnable_damage(monster, knives, level))
            if level == LEVEL_COUNT:
                ratio = generated_base_ratio()
            else:  # an unknown monster is reported by the validation
                ratio = ratio_for(target, base_hp[monster]) if monster in base_hp else 0
            records.append(level_record(level, monster, spin, speed, ratio, knives,
                                        reward(*LEVEL_REWARDS.get(level, (NONE, 0)))))
    return records


# ---------------------------------------------------------------------------------------------
# Challenge modes.
#
# A challenge monster's hit points follow the player: the game scales them by the bonus ratio
# of the player's highest level, weighted by the record's RatioBonusHp. A weight of 100 makes
# a monster of base 80 as tough as a normal monster at the player's highest level; the weight
# climbs through a mode so its last levels bite. Rewards pile up in the challenge's reward
# list and are paid when it ends (won, lost or given up): knife pieces along the way, one coin
# purse late (the end popup has a single coin line), and pieces of the mode's own knife for
# finishing it.


def ramp(index, count, low, high, step=5):
    value = low + (high - low) * index / max(1, count - 1)
    return int(step * round(value / step))


SPEED_CAP = {4001: 30, 4002: 30, 4003: 25, 4004: 15, 4005: 30, RANDOM_SPIN: 15}


# The weights below are written for a carried ratio of 90 and bases on the 45/80 scale: a weight w
# makes a monster as tough, for a player whose highest level is the table's last, as base x (1 +
# 0.9 w / 100). The records' weights are worked back from that toughness with the real base and the
# ratio the normal table carries, so the challenges keep their difficulty at that level.
CHALLENGE_WEIGHT_RATIO = 90
NOMINAL_HP = {mid: hp for group in (NORMAL_MONSTERS, GHOSTS, ORCS, PLANETS, SLIMES, BONUS_CHESTS)
              for mid, _, hp in group}


def challenge_records(plan, weight_low, weight_high, speed_high, carried_ratio, base_hp):
    records = []
    for index, (monster, spin, knives, reward_item) in enumerate(plan):
        speed = min(SPEED_CAP[spin], ramp(index, len(plan), 0, speed_high))
        written = ramp(index, len(plan), weight_low, weight_high)
        tough = NOMINAL_HP[monster] * BASE_HP_SCALE * (1 + CHALLENGE_WEIGHT_RATIO / 100 * written / 100)
        weight = max(1, round((tough / base_hp[monster] - 1) * 100 / (carried_ratio / 100)))
        records.append(level_record(index + 1, monster, spin, speed, weight, knives, reward_item))
    return records


# The bonus mode: normal monsters between five treasure chests, on every third level. It
# ends when a chest is beaten on its last level, so the last level is the best chest. A chest
# moves the challenge on by itself, so the level right after each chest is a plain monster
# with no reward of its own, and no chest stands on the second-to-last level.
BONUS_PLAN = [
    (1003, 4001, 10, reward()), (1008, 4002, 10, reward()), (5401, 4001, 10, reward(WEAPON_TYPE1, 2)),
    (1012, 4003, 10, reward()), (1016, 4002, 10, reward()), (5402, 4002, 10, reward(WEAPON_TYPE1, 3)),
    (1020, 4005, 10, reward()), (1024, 4001, 10, reward()), (5403, 4003, 10, reward(WEAPON_TYPE2, 2)),
    (1028, 4002, 10, reward()), (1032, 4005, 10, reward()), (5404, 4001, 10, reward(WEAPON_TYPE2, 2)),
    (1036, 4003, 10, reward()), (1040, 4002, 10, reward()), (5405, 4004, 10, reward(COIN, 1000)),
]

GHOST_PLAN = [
    (5001, 4001, 10, reward()), (5002, 4002, 10, reward()), (5003, 4005, 10, reward()),
    (5002, 4001, 10, reward(WEAPON_TYPE1, 2)), (5004, 4003, 10, reward()), (5003, 4005, 8, reward()),
    (5004, 4002, 10, reward()), (5005, 4005, 10, reward(WEAPON_TYPE2, 1)), (5004, 4003, 8, reward()),
    (5005, 4001, 10, reward(WEAPON_TYPE1, 3)), (5005, 4005, 10, reward(COIN, 700)),
    (5006, 4004, 10, reward(WEAPON_TYPE3, 3, 3017)),
]

ORC_PLAN = [
    (5101, 4001, 10, reward()), (5102, 4002, 10, reward()), (5101, 4003, 10, reward()),
    (5103, 4001, 10, reward(WEAPON_TYPE1, 2)), (5102, 4004, 10, reward()), (5104, 4002, 10, reward()),
    (5103, 4003, 10, reward()), (5106, 4001, 10, reward(WEAPON_TYPE1, 2)), (5104, 4005, 10, reward()),
    (5105, 4002, 10, reward()), (5104, 4003, 10, reward(WEAPON_TYPE2, 1)), (5105, 4004, 10, reward()),
    (5105, 4001, 10, reward(COIN, 800)), (5104, 4005, 8, reward()),
    (5106, 4003, 10, reward(WEAPON_TYPE3, 3, 3022)),
]

SOLAR_PLAN = [
    (5201, 4001, 10, reward()), (5202, 4002, 10, reward()), (5203, 4001, 10, reward(WEAPON_TYPE1, 2)),
    (5202, 4003, 10, reward()), (5204, 4002, 10, reward()), (5203, 4005, 10, reward(WEAPON_TYPE2, 1)),
    (5205, 4001, 10, reward()), (5204, 4003, 10, reward()), (5205, 4002, 10, reward(COIN, 700)),
    (5206, 4001, 10, reward(WEAPON_TYPE3, 2, 3024)),
]

SLIME_PLAN = [
    (5301, 4002, 10, reward()), (5302, 4002, 10, reward()), (5301, 4003, 10, reward()),
    (5303, 4002, 10, reward(WEAPON_TYPE1, 2)), (5302, 4005, 10, reward()), (5304, 4003, 10, reward()),
    (5303, 4002, 10, reward(WEAPON_TYPE1, 2)), (5305, 4004, 10, reward()), (5304, 4003, 10, reward(WEAPON_TYPE2, 1)),
    (5305, 4002, 10, reward()), (5305, 4005, 10, reward(COIN, 700)),
    (5306, 4003, 10, reward(WEAPON_TYPE3, 3, 3021)),
]

CHALLENGES = {
    # file: (plan, weight at first level, weight at last, top speed-up, monsters it may use)
    "BonusModeConfig": (BONUS_PLAN, 50, 80, 15, {m for m, _, _ in NORMAL_MONSTERS + BONUS_CHESTS}),
    "GhostModeConfig": (GHOST_PLAN, 70, 100, 20, {m for m, _, _ in GHOSTS}),
    "OrcModeConfig": (ORC_PLAN, 70, 100, 20, {m for m, _, _ in ORCS}),
    "SolarSystemModeConfig": (SOLAR_PLAN, 70, 100, 20, {m for m, _, _ in PLANETS}),
    "SlimeModeConfig": (SLIME_PLAN, 70, 100, 20, {m for m, _, _ in SLIMES}),
}

# ---------------------------------------------------------------------------------------------
# Tutorial: three blocks, each met when the normal level number reaches its first id.
# 1-5 before level 1 (hitting, weak points, dead points), 11-12 before level 11 (satellites),
# 21-22 before level 21 (shields). Knives are unlimited in tutorial level 1; the others are
# gentle, so a miss costs nothing but a replay.

TUTORIAL_PLAN = [
    (1, 1048, 4001, -20, 0),  # "Try to hit the target to zero hp": a plain target
    (2, 1041, 4001, -20, 0),  # "TRY TO HIT WEEKNESS": the dummy stops when its weak point faces you
    (3, 1041, 4001, -10, 25),  # "WEEKNESS IS ORANGE LINE": the same help, a little more to chop
    (4, 1042, 4001, -10, 0),  # "TRY TO HIT WEEKNESS": now without help
    (5, 1043, 4001, -10, 0),  # "TRY TO HIT RED LINE": the dead point
    (11, 1044, 4001, 0, 10),  # "TRY TO AVOID SATELLITES": one satellite
    (12, 1045, 4002, 0, 10),  # two satellites, back and forth
    (21, 1046, 4001, 0, 20),  # "DON'T HIT BLACK LINE": shields
    (22, 1047, 4002, 0, 20),  # shields around a weak point
]
TUTORIAL_IDS = [1, 2, 3, 4, 5, 11, 12, 21, 22]


def tutorial_records():
    return [level_record(lid, monster, spin, speed, ratio, MAX_KNIVES_HELD, reward())
            for lid, monster, spin, speed, ratio in TUTORIAL_PLAN]


# ---------------------------------------------------------------------------------------------
# Level prizes. Knives come with boss wins (levels ending in 4 or 9) and climb in rarity. Up to level
# 60 the ones that carry the curve (9, 29, 44, 59) bring the pieces of their first one or two level-ups
# on top of the unlock, so every player holds the same damage there, whatever the chests drew (a chest
# piece lands on any of 24 knives); before, the knife one seed held was 3 points weaker than another's;
# coin prizes fall between them and grow to pay for a chest or more. No prize sits on a chest
# level: after a chest the game opens the chest's own popup, not the prize preview.

LEVEL_PRIZES = [
    (3, COIN_PRIZE, 200), (9, 3006, 6), (13, COIN_PRIZE, 400), (19, 3009, 3), (24, COIN_PRIZE, 500),
    (29, 3013, 8), (37, COIN_PRIZE, 600), (44, 3011, 14), (52, COIN_PRIZE, 800), (59, 3016, 10),
    (72, COIN_PRIZE, 2000), (84, 3015, 10), (99, COIN_PRIZE, 3000), (124, 3018, 3),
    (149, COIN_PRIZE, 5000), (199, 3024, 3),
]


def prize_records():
    return [{"LevelUnlock": level, "IdPrize": prize, "NumberPrize": number, "IsReceived": False}
            for level, prize, number in LEVEL_PRIZES]


# ---------------------------------------------------------------------------------------------
# Validation. Every failure is collected and reported together.

class Problems:
    def __init__(self):
        self.items = []

    def check(self, condition, message):
        if not condition:
            self.items.append(message)


def validate_monsters(p, monsters):
    ids = [m["Id"] for m in monsters]
    p.check(len(ids) == len(set(ids)), "MonsterConfig: duplicate monster ids")
    expected = set(range(1001, 1050)) | set(range(2001, 2009)) | set(range(2110, 2114))
    for start in (5001, 5101, 5201, 5301):
        expected |= set(range(start, start + 6))
    expected |= set(range(5401, 5406))
    p.check(set(ids) == expected,
            f"MonsterConfig: ids differ from the team's list: {sorted(set(ids) ^ expected)}")
    names = [m["Name"] for m in monsters]
    p.check(len(names) == len(set(names)) and all(names), "MonsterConfig: names must be unique and non-empty")
    art_names = {recipe["id"]: recipe["name"] for recipe in json.loads(ART_RECIPES.read_text())}
    for m in monsters:
        p.check(art_names.get(m["Id"]) == m["Name"],
                f"MonsterConfig: {m['Id']} is called {m['Name']!r}, its art {art_names.get(m['Id'])!r}")
    for m in monsters:
        mid = m["Id"]
        if 2001 <= mid <= 2008:
            want = {BOSS}
        elif 2110 <= mid <= 2113 or 5401 <= mid <= 5405:
            want = {BONUS}
        elif mid in THEMED_BOSSES:
            want = {NORMAL, BOSS}
        else:
            want = {NORMAL}
        p.check(m["TYPE_MONSTER"] in want,
                f"MonsterConfig: {mid} has type {m['TYPE_MONSTER']}, expected {want}")
        p.check(m["HP"] > 0, f"MonsterConfig: {mid} needs positive HP")
    p.check(any(m["Id"] == 1001 for m in monsters), "MonsterConfig: the fallback monster 1001 is missing")


def validate_level_fields(p, table, records, monsters, knives, allowed_rewards):
    by_id = {m["Id"]: m for m in monsters}
    knife_ids = {k["Id"] for k in knives}
    for rec in records:
        where = f"{table} level {rec['LevelId']}"
        monster = rec["MonsterId"]
        p.check(monster in by_id or monster in (PICK_NORMAL, PICK_BOSS, PICK_BONUS),
                f"{where}: unknown monster {monster}")
        p.check(rec["SpinType"] in SPIN_TYPES or rec["SpinType"] == RANDOM_SPIN,
                f"{where}: unknown spin type")
        cap = SPEED_CAP.get(rec["SpinType"], 0)
        p.check(-30 <= rec["SpinSpeedIncrease"] <= cap,
                f"{where}: speed-up {rec['SpinSpeedIncrease']} outside -30..{cap}")
        p.check(1 <= rec["KnifeNumber"] <= MAX_KNIVES_HELD,
                f"{where}: knife number must be 1..{MAX_KNIVES_HELD}")
        if monster == 1041:
            p.check(rec["SpinType"] == 4001, f"{where}: the slowing hazard only stops spin type 4001")
        item = rec["RewardItem"]
        kind = item["REWARD_TYPE"]
        p.check(kind in allowed_rewards, f"{where}: reward type {kind} is not paid out in this table")
        if kind == NONE:
            p.check(item["Id"] == 0 and item["number"] == 0,
                    f"{where}: an empty reward carries no id or number")
        else:
            p.check(item["number"] > 0, f"{where}: a reward needs a positive number")
        if kind == COIN:
            p.check(item["Id"] == 0, f"{where}: a coin reward carries no knife id")
        if kind in (WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3):
            p.check(item["Id"] == 0 or item["Id"] in knife_ids,
                    f"{where}: reward knife {item['Id']} does not exist")


def check_winnable(p, where, hp, monster, knives, level):
    most = winnable_damage(monster, knives, level)
    p.check(hp <= most, f"{where}: {hp} hit points against at most {most} from {knives} knives "
                        f"at {expected_damage(level)} damage with {MISS_ROOM} miss")


def validate_generated_levels(p, levels, monsters):
    """Every monster a generated level may draw, at that level's ratio, must be winnable."""
    draws = {4: [m for m in monsters if m["TYPE_MONSTER"] == BOSS and 2001 <= m["Id"] <= 2008],
             0: [m for m in monsters if m["TYPE_MONSTER"] == BONUS]}
    normal = [m for m in monsters if m["TYPE_MONSTER"] == NORMAL and 1001 <= m["Id"] <= 1040]
    strays = set(GENERATED_BOSS_TUNE) - {m["Id"] for m in draws[4]}
    p.check(not strays, f"GENERATED_BOSS_TUNE: {sorted(strays)} are not bosses a generated level draws")
    for level in range(len(levels) + 1, CHECK_GENERATED_UP_TO + 1):
        ratio = bonus_hp_ratio(level, levels)
        for m in draws.get((level - len(levels)) % 5, normal):
            check_winnable(p, f"generated level {level} with {m['Id']}", level_hp(m["HP"], ratio), m["Id"],
                           MAX_KNIVES_HELD, level)


def validate_normal_levels(p, levels, monsters, knives):
    by_id = {m["Id"]: m for m in monsters}
    validate_level_fields(p, "LevelConfig", levels, monsters, knives, {NONE, COIN, WEAPON_TYPE1, WEAPON_TYPE2})
    p.check([r["LevelId"] for r in levels] == list(range(1, len(levels) + 1)),
            "LevelConfig: LevelIds must be 1..N in order")
    p.check(len(levels) >= 60, "LevelConfig: at least 60 levels")
    p.check(len(levels) % 5 == 0, "LevelConfig: N must end a block so generated levels keep the rhythm")
    bosses_seen = set()
    for rec in levels:
        level, monster = rec["LevelId"], rec["MonsterId"]
        where = f"LevelConfig level {level}"
        p.check(monster in by_id, f"{where}: authored levels name their monster")
        if monster not in by_id:
            continue
        kind = by_id[monster]["TYPE_MONSTER"]
        if level % 5 == 4:
            p.check(2001 <= monster <= 2008, f"{where}: a boss level takes one of 2001-2008")
            bosses_seen.add(monster)
        elif level % 5 == 0:
            p.check(2110 <= monster <= 2113, f"{where}: a chest level takes one of 2110-2113")
        else:
            p.check(kind == NORMAL and (1001 <= monster <= 1049), f"{where}: a normal level takes 1001-1049")
        p.check(monster != 1041, f"{where}: the tutorial monster stays in the tutorial")
        p.check(rec["RatioBonusHp"] >= 0, f"{where}: a negative ratio would shrink the monster")
        hp = level_hp(by_id[monster]["HP"], rec["RatioBonusHp"])
        check_winnable(p, where, hp, monster, rec["KnifeNumber"], level)
        if level <= 10 and kind != BOSS:
            p.check(math.ceil(hp / 10) <= rec["KnifeNumber"],
                    f"{where}: the default knife must win it with plain hits")
        item = rec["RewardItem"]
        if item["REWARD_TYPE"] != NONE:
            p.check(level % 5 == 0,
                    f"{where}: normal-level rewards ride on chest levels, where they are paid")
        if item["REWARD_TYPE"] in (WEAPON_TYPE1, WEAPON_TYPE2):
            p.check(monster == 2111, f"{where}: a knife reward goes with the chest that pays no piece (2111)")
    p.check(bosses_seen == set(range(2001, 2009)),
            f"LevelConfig: every boss appears (missing {set(range(2001, 2009)) - bosses_seen})")
    # The generated levels must pick up where the authored curve ends.
    normal_bases = [m["HP"] for m in monsters if m["TYPE_MONSTER"] == NORMAL and 1001 <= m["Id"] <= 1040]
    generated = level_hp(sum(normal_bases) / len(normal_bases), bonus_hp_ratio(len(levels) + 1, levels))
    tail = [level_hp(by_id[r["MonsterId"]]["HP"], r["RatioBonusHp"]) for r in levels[-5:-2]
            if r["KnifeNumber"] == MAX_KNIVES_HELD and r["MonsterId"] in by_id]
    if not tail:
        p.check(False, "LevelConfig: the last block needs full-knife normal levels to compare with")
        return
    authored = sum(tail) / len(tail)
    p.check(abs(generated - authored) <= 0.1 * authored,
            f"LevelConfig: generated level {len(levels) + 1} averages {generated} hp, "
            f"the authored tail {authored:.0f}")


def validate_challenges(p, tables, levels, monsters, knives):
    by_id = {m["Id"]: m for m in monsters}
    for name, records in tables.items():
        _, _, _, _, allowed = CHALLENGES[name]
        validate_level_fields(p, name, records, monsters, knives,
                              {NONE, COIN, WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3})
        count = len(records)
        p.check(10 <= count <= 20, f"{name}: 10 to 20 levels")
        p.check([r["LevelId"] for r in records] == list(range(1, count + 1)),
                f"{name}: LevelIds must be 1..Count in order")
        for rec in records:
            p.check(rec["MonsterId"] in allowed,
                    f"{name} level {rec['LevelId']}: monster {rec['MonsterId']} is not of this mode")
            if rec["MonsterId"] not in by_id:
                continue
            for highest in (1, 30, 60, 200):
                hp = challenge_hp(by_id[rec["MonsterId"]]["HP"], rec["RatioBonusHp"], highest, levels)
                p.check(hp >= by_id[rec["MonsterId"]]["HP"] // 2,
                        f"{name} level {rec['LevelId']}: {hp} hp for highest level {highest} is too soft")
        coins = [r for r in records if r["RewardItem"]["REWARD_TYPE"] == COIN]
        p.check(len(coins) <= 1, f"{name}: one coin reward at most (the end popup shows one coin line)")
        p.check(records[-1]["RewardItem"]["REWARD_TYPE"] != NONE, f"{name}: finishing the challenge must pay")
        if name == "BonusModeConfig" and count >= 2:
            validate_bonus_mode_end(p, records, by_id)


def validate_bonus_mode_end(p, records, by_id):
    """The bonus mode ends only when a chest is beaten on its last level, and beating a
    treasure chest moves the challenge on by itself (one level more than a plain win)."""
    chest = [by_id.get(r["MonsterId"], {}).get("TYPE_MONSTER") == BONUS for r in records]
    treasure = {mid for mid, _, _ in BONUS_CHESTS}
    p.check(chest[-1], "BonusModeConfig: the bonus mode ends on a chest, so its last level is one")
    p.check(not chest[-2], "BonusModeConfig: a chest on the second-to-last level would end the mode early")
    p.check(all(r["MonsterId"] in treasure for r, c in zip(records, chest) if c),
            "BonusModeConfig: its chests are 5401-5405")
    for i in range(len(records) - 1):
        if chest[i]:
            after = records[i + 1]
            p.check(not chest[i + 1] and after["RewardItem"]["REWARD_TYPE"] == NONE,
                    f"BonusModeConfig level {i + 2}: the level after a chest is a plain monster with no reward")


def validate_tutorial(p, tutorial, monsters, knives):
    validate_level_fields(p, "TutorialModeConfig", tutorial, monsters, knives, {NONE})
    p.check([r["LevelId"] for r in tutorial] == TUTORIAL_IDS,
            f"TutorialModeConfig: LevelIds must be {TUTORIAL_IDS}")
    by_level = {r["LevelId"]: r for r in tutorial}
    p.check(by_level.get(2, {}).get("MonsterId") == 1041,
            "TutorialModeConfig: level 2 teaches the weak point with 1041")
    parts = {1: {1048, 1049}, 3: {1041, 1042}, 4: {1041, 1042}, 5: {1043}, 11: {1044, 1045}, 12: {1044, 1045},
             21: {1046, 1047}, 22: {1046, 1047}}
    for lid, wanted in parts.items():
        p.check(by_level.get(lid, {}).get("MonsterId") in wanted,
                f"TutorialModeConfig level {lid}: needs one of {wanted}")


def validate_knives(p, knives, users, sprites):
    ids = [k["Id"] for k in knives]
    p.check(set(ids) == set(EXPECTED_KNIVES) and len(ids) == len(EXPECTED_KNIVES),
            "KnifeConfig: ids differ from the team's list")
    kinds = {kid: kind for kid, _, kind, _ in KNIVES}
    for k in knives:
        where = f"KnifeConfig {k['Id']}"
        kind, rarity = EXPECTED_KNIVES.get(k["Id"], (None, None))
        p.check(k["KNIFE_RARITY"] == rarity and kinds.get(k["Id"]) == kind,
                f"{where}: kind or rarity differs from the team's list")
        p.check(k["RatioChanceToEarn"] > 0, f"{where}: draw weight must be positive")
        p.check(k["hasSkill"] == (kind != PLAIN), f"{where}: hasSkill must match its kind")
        p.check(bool(k["SkillDescription"]) == k["hasSkill"],
                f"{where}: a skill needs its line, a plain knife none")
        levels = k["ListKnifeLevelData"]
        p.check([lv["LevelId"] for lv in levels] == list(range(1, len(levels) + 1)),
                f"{where}: levels must be 1..max")
        p.check(all(a["Damage"] < b["Damage"] for a, b in zip(levels, levels[1:])),
                f"{where}: damage must rise")
        p.check(all(a["PieceNumberToUpgrade"] < b["PieceNumberToUpgrade"] for a, b in zip(levels, levels[1:])),
                f"{where}: prices must rise")
    by_id = {k["Id"]: k for k in knives}
    p.check(by_id.get(DEFAULT_KNIFE, {}).get("ListKnifeLevelData", [{}])[0].get("Damage") == 10,
            "KnifeConfig: the default knife deals 10 at level 1")
    for rarity in (UNCOMMON, RARE, EPIC, LEGENDARY):
        weaker = [k for k in knives if k["KNIFE_RARITY"] == rarity - 1]
        stronger = [k for k in knives if k["KNIFE_RARITY"] == rarity]
        p.check(min(k["ListKnifeLevelData"][0]["Damage"] for k in stronger)
                > max(k["ListKnifeLevelData"][0]["Damage"] for k in weaker)
                and min(k["ListKnifeLevelData"][-1]["Damage"] for k in stronger)
                > max(k["ListKnifeLevelData"][-1]["Damage"] for k in weaker),
                f"KnifeConfig: rarity {rarity} must out-hit rarity {rarity - 1}")
    t = draw_thresholds(knives)
    for reward_type in (WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3):
        numbers = draw_range(reward_type, t)
        p.check(len(numbers) > 0, f"KnifeConfig: the draw range of reward type {reward_type} is empty")
        drawn = {rarity_by_lucky_number(n, t) for n in numbers}
        for rarity in drawn:
            p.check(any(k["KNIFE_RARITY"] == rarity for k in knives),
                    f"KnifeConfig: reward type {reward_type} can draw rarity {rarity}, which has no knife")
        wanted = {WEAPON_TYPE1: {COMMON, UNCOMMON, RARE}, WEAPON_TYPE2: {RARE, EPIC, LEGENDARY},
                  WEAPON_TYPE3: {COMMON, UNCOMMON, RARE, EPIC, LEGENDARY}}[reward_type]
        p.check(wanted <= drawn, f"KnifeConfig: reward type {reward_type} can never draw {wanted - drawn}")
    p.check([u["KnifeId"] for u in users] == ids, "UserKnifeConfig: one record per knife, in catalogue order")
    for u in users:
        if u["KnifeId"] == DEFAULT_KNIFE:
            p.check(u["KnifeLevel"] >= 1, "UserKnifeConfig: the default knife must be owned")
        else:
            p.check(u["KnifeLevel"] == 0 and u["piece"] == 0,
                    f"UserKnifeConfig: {u['KnifeId']} starts locked with no pieces")
    p.check([s["IdKnife"] for s in sprites["ListKnivesSprites"]] == ids,
            "SpriteKnifeConfig: one sprite per knife")
    p.check(sorted(r["KNIFE_RARITY"] for r in sprites["ListRaritySprite"]) == sorted(RARITY_NAMES),
            "SpriteKnifeConfig: one background per rarity")


def validate_prizes(p, prizes, levels, monsters, knives):
    by_id = {m["Id"]: m for m in monsters}
    knife_ids = {k["Id"] for k in knives}
    unlocks = [x["LevelUnlock"] for x in prizes]
    p.check(len(prizes) >= 12, "LevelPrizeConfig: at least 12 prizes")
    p.check(all(a < b for a, b in zip(unlocks, unlocks[1:])), "LevelPrizeConfig: prize levels must ascend")
    kinds = {x["IdPrize"] for x in prizes}
    p.check(COIN_PRIZE in kinds and kinds - {COIN_PRIZE}, "LevelPrizeConfig: both coin and knife prizes")
    knife_prizes = [x["IdPrize"] for x in prizes if x["IdPrize"] != COIN_PRIZE]
    p.check(len(knife_prizes) == len(set(knife_prizes)), "LevelPrizeConfig: each knife is a prize once")
    for x in prizes:
        where = f"LevelPrizeConfig level {x['LevelUnlock']}"
        p.check(x["IdPrize"] == COIN_PRIZE or (x["IdPrize"] in knife_ids and x["IdPrize"] != DEFAULT_KNIFE),
                f"{where}: the prize must be coins or a knife the player does not start with")
        p.check(x["NumberPrize"] > 0 and x["IsReceived"] is False,
                f"{where}: a positive amount, not yet received")
        level = x["LevelUnlock"]
        if level <= len(levels):
            chest = by_id.get(levels[level - 1]["MonsterId"], {}).get("TYPE_MONSTER") == BONUS
        else:
            chest = (level - len(levels)) % 5 == 0
        p.check(not chest, f"{where}: a chest level opens its own popup, never the prize preview")


# ---------------------------------------------------------------------------------------------
# Output.

def dump_list(records):
    """One JSON array, one compact record per line: valid JSON that diffs well."""
    lines = [json.dumps(r, separators=(",", ":"), ensure_ascii=False) for r in records]
    return "[\n" + ",\n".join(lines) + "\n]\n"


def dump_sprites(table):
    parts = [f'"{key}":' + dump_list(records).rstrip("\n") for key, records in table.items()]
    return "{\n" + ",\n".join(parts) + "\n}\n"


def chest_reward_records():
    """What each chest monster pays: coins drawn in a range, and maybe one piece of a drawn knife."""
    def chest(monster_id, coins, knife=NONE, chance_out_of=0, chance_on=0):
        return {"MonsterId": monster_id, "CoinMin": coins[0], "CoinMax": coins[1], "KnifeReward": knife,
                "KnifeChanceOutOf": chance_out_of, "KnifeChanceOn": chance_on}
    return [
        chest(2110, (150, 200), WEAPON_TYPE1),
        chest(2111, (300, 1000)),
        chest(2112, (300, 500), WEAPON_TYPE1, chance_out_of=5, chance_on=3),
        chest(2113, (300, 500), WEAPON_TYPE2),
    ]


def validate_chest_rewards(p, chests, monsters):
    by_id = {m["Id"]: m for m in monsters}
    for r in chests:
        where = f"chest reward of {r['MonsterId']}"
        p.check(by_id.get(r["MonsterId"], {}).get("TYPE_MONSTER") == BONUS, f"{where}: not a chest monster")
        p.check(0 <= r["CoinMin"] <= r["CoinMax"], f"{where}: coin range {r['CoinMin']}..{r['CoinMax']}")
        p.check(r["KnifeReward"] in (NONE, WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3), f"{where}: knife kind")
        p.check(r["KnifeChanceOutOf"] == 0 or 0 <= r["KnifeChanceOn"] < r["KnifeChanceOutOf"],
                f"{where}: knife chance {r['KnifeChanceOn']} of {r['KnifeChanceOutOf']}")


def build():
    monsters = monster_records()
    knives = knife_records()
    users = user_knife_records()
    sprites = sprite_table()
    levels = normal_level_records(monsters)
    base_hp = {m["Id"]: m["HP"] for m in monsters}
    challenges = {name: challenge_records(plan, low, high, speed, levels[-1]["RatioBonusHp"], base_hp)
                  for name, (plan, low, high, speed, _) in CHALLENGES.items()}
    tutorial = tutorial_records()
    prizes = prize_records()
    chests = chest_reward_records()

    p = Problems()
    validate_monsters(p, monsters)
    validate_knives(p, knives, users, sprites)
    validate_normal_levels(p, levels, monsters, knives)
    validate_generated_levels(p, levels, monsters)
    validate_challenges(p, challenges, levels, monsters, knives)
    validate_tutorial(p, tutorial, monsters, knives)
    validate_prizes(p, prizes, levels, monsters, knives)
    validate_chest_rewards(p, chests, monsters)
    if p.items:
        raise SystemExit("Table validation failed:\n  " + "\n  ".join(p.items))

    files = {
        "MonsterConfig.json": dump_list(monsters),
        "LevelConfig.json": dump_list(levels),
        "KnifeConfig.json": dump_list(knives),
        "UserKnifeConfig.json": dump_list(users),
        "SpriteKnifeConfig.json": dump_sprites(sprites),
        "TutorialModeConfig.json": dump_list(tutorial),
        "LevelPrizeConfig.json": dump_list(prizes),
        "ChestRewardConfig.json": dump_list(chests),
    }
    files.update({f"{name}.json": dump_list(records) for name, records in challenges.items()})
    return files, (monsters, knives, levels, challenges)


def summary(monsters, knives, levels, challenges):
    by_id = {m["Id"]: m for m in monsters}
    print("level  monster              type  spin  speed  ratio  knives   hp  hits@10  hits@expected")
    for r in levels:
        m = by_id[r["MonsterId"]]
        hp = level_hp(m["HP"], r["RatioBonusHp"])
        expected = hp / expected_damage(r["LevelId"])
        print(f"{r['LevelId']:5}  {m['Name'][:20]:20} {m['TYPE_MONSTER']:4}  {r['SpinType']}"
              f"  {r['SpinSpeedIncrease']:5}  {r['RatioBonusHp']:5}  {r['KnifeNumber']:6}  {hp:3}"
              f"  {hp / 10:7.1f}  {expected:13.1f}")
    normal_bases = [m["HP"] for m in monsters if m["TYPE_MONSTER"] == NORMAL and 1001 <= m["Id"] <= 1040]
    boss_bases = [m["HP"] for m in monsters if 2001 <= m["Id"] <= 2008]
    chest_bases = [m["HP"] for m in monsters if m["TYPE_MONSTER"] == BONUS]
    average, boss_average = sum(normal_bases) / len(normal_bases), sum(boss_bases) / len(boss_bases)
    chest_average = sum(chest_bases) / len(chest_bases)
    print("\ngenerated levels (average monster of the type):")
    for level in range(len(levels) + 1, len(levels) + 26):
        r = (level - len(levels)) % 5
        base = boss_average if r == 4 else chest_average if r == 0 else average
        print(f"{level:5}  {'boss' if r == 4 else 'chest' if r == 0 else 'normal':6}"
              f"  ratio {bonus_hp_ratio(level, levels):4}  hp {level_hp(base, bonus_hp_ratio(level, levels)):4}")
    t = draw_thresholds(knives)
    print("\ndraw thresholds:", t)
    for reward_type in (WEAPON_TYPE1, WEAPON_TYPE2, WEAPON_TYPE3):
        numbers = draw_range(reward_type, t)
        drawn = [rarity_by_lucky_number(n, t) for n in numbers]
        shares = {RARITY_NAMES[r]: f"{100 * drawn.count(r) / len(drawn):.1f}%" for r in RARITY_NAMES}
        print(f"  WEAPON_TYPE{reward_type}: {shares}")
    print("\nchallenge hit points for a player whose highest level is 1 / 30 / 60 / 120:")
    for name, records in challenges.items():
        first, last = records[0], records[-1]
        row = [f"{challenge_hp(by_id[r['MonsterId']]['HP'], r['RatioBonusHp'], h, levels)}"
               for r in (first, last) for h in (1, 30, 60, 120)]
        print(f"  {name:24} first {'/'.join(row[:4]):18} last {'/'.join(row[4:])}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parents[2] / "assets" / "tables",
                        help="folder to write the tables to (default: assets/tables of this repository)")
    parser.add_argument("--check", action="store_true", help="write nothing; fail if the committed files differ")
    parser.add_argument("--summary", action="store_true", help="print the difficulty curve and the draw odds")
    args = parser.parse_args()

    files, data = build()
    if args.summary:
        summary(*data)
    if args.check:
        stale = [name for name, text in files.items()
                 if not (args.out / name).exists() or (args.out / name).read_text(encoding="utf-8") != text]
        if stale:
            raise SystemExit("Out of date (run tools/tables/generate_tables.py): " + ", ".join(stale))
        print(f"{len(files)} tables valid and up to date in {args.out}")
        return
    args.out.mkdir(parents=True, exist_ok=True)
    for name, text in files.items():
        (args.out / name).write_text(text, encoding="utf-8")
    print(f"{len(files)} tables valid, written to {args.out}")


if __name__ == "__main__":
    sys.exit(main())
