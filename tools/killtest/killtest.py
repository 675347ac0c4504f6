#!/usr/bin/env python3
"""Kill test: save-heavy headless play on one data folder, killed with SIGKILL at random moments.

Each round starts the game on the same data folder, lets it play and save, and kills it. Rounds alternate
between the autoplay bot (levels, coins, chest rewards, prizes: every stored file) and a scenario that
writes a profile value as fast as it can and prints each value once written. After every kill:

- every stored JSON file parses as a list, and the database passes SQLite's integrity check;
- nothing was moved aside (no "*.corrupt-*" file) and the next start logs no repaired or unusable file;
- temporary files of interrupted writes do not pile up (each start removes them);
- no value went back: the level, the prizes received and the knife progress (pieces plus the pieces
  spent on levels) never fall, and the scenario's value is at least the last one it printed.

Once the bot stops winning (eight autoplay rounds without a level), the folder starts over empty, so the
early levels' chests and prizes keep being saved.

Exit 0 when every round held; 1 with the faults listed otherwise.
"""

import argparse
import json
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

STORED_LISTS = ("UserKnifeConfig", "LevelPrizeConfig", "RewardChallengeModePath")
# What the game logs when it had to repair, set aside or give up on a stored file.
LOAD_FAULTS = ("Stored file", "unusable", "moved aside", "Moved corrupt", "repaired", "cannot be read")
COUNTER_KEY = "KillTestCounter"
# Autoplay rounds in a row without a level won before the folder starts over.
STUCK_ROUNDS = 8


def knife_prices(assets):
    """Pieces spent to reach each level of each knife, from the shipped catalogue."""
    catalogue = json.loads((assets / "tables" / "KnifeConfig.json").read_text())
    prices = {}
    for knife in catalogue:
        levels = sorted(knife["ListKnifeLevelData"], key=lambda r: r["LevelId"])
        price = {r["LevelId"]: r["PieceNumberToUpgrade"] for r in levels}
        spent, total = [0], 0
        for level in range(1, len(levels) + 1):
            # Leaving level k costs the price of level max(k, 1): unlocking and the first step cost alike.
            total += price.get(max(level - 1, 1), 0)
            spent.append(total)
        prices[knife["Id"]] = spent
    return prices


class Observation:
    def __init__(self):
        self.level = 0
        self.prizes = 0
        self.knife_progress = 0
        self.counter = 0


def observe(folder, prices, faults, where):
    """Loads every file of the folder as a fresh start would; returns what it found."""
    seen = Observation()
    for name in STORED_LISTS:
        path = folder / name
        if not path.exists():
            continue
        try:
            records = json.loads(path.read_text(encoding="utf-8"))
            if not isinstance(records, list):
                raise ValueError("not a list")
        except (ValueError, UnicodeDecodeError) as error:
            faults.append(f"{where}: {name} does not load: {error}")
            continue
        if name == "UserKnifeConfig":
            for r in records:
                spent = prices.get(r["KnifeId"], [0])
                seen.knife_progress += r["piece"] + spent[min(max(r["KnifeLevel"], 0), len(spent) - 1)]
        if name == "LevelPrizeConfig":
            seen.prizes = sum(1 for r in records if r["IsReceived"])
    database = folder / "preferences.db"
    if database.exists():
        try:
            with sqlite3.connect(f"file:{database}?mode=ro", uri=True) as db:
                check = db.execute("PRAGMA integrity_check").fetchone()[0]
                if check != "ok":
                    faults.append(f"{where}: preferences.db integrity check: {check}")
                # A kill during the very first start can leave a database without its table yet;
                # the next start creates it, and a regression would show in the values below.
                has_table = db.execute(
                    "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'prefs'").fetchone()[0]
                values = dict(db.execute("SELECT key, value FROM prefs").fetchall()) if has_table else {}
                seen.level = int(values.get("CurrentLevel", 1))
                seen.counter = int(values.get(COUNTER_KEY, 0))
        except sqlite3.Error as error:
            faults.append(f"{where}: preferences.db does not load: {error}")
    aside = sorted(p.name for p in folder.iterdir() if ".corrupt-" in p.name)
    if aside:
        faults.append(f"{where}: moved aside: {', '.join(aside)}")
    return seen


def scenario_text(start, count):
    lines = ["boot"]
    for value in range(start + 1, start + count + 1):
        lines += [f"pref {COUNTER_KEY} {value}", f"print pref {COUNTER_KEY}"]
    return "\n".join(lines) + "\n"


def run_round(binary, folder, scenario, kill_after, seed, round_index):
    """One start of the game, killed after `kill_after` seconds; returns (stdout, stderr, finished)."""
    command = [str(binary), "--headless", "--data-dir", str(folder), "--seed", str(seed)]
    if scenario:
        command += ["--script", str(scenario)]
    else:
        command += ["--autoplay", "--levels", "100000"]
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    time.sleep(kill_after)
    finished = process.poll() is not None
    if not finished:
        process.send_signal(signal.SIGKILL)
    out, err = process.communicate()
    return out.decode(errors="replace"), err.decode(errors="replace"), finished


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--binary", type=Path, required=True, help="the bladespin binary")
    parser.add_argument("--assets", type=Path, help="its assets folder (default: assets/ beside it)")
    parser.add_argument("--kills", type=int, default=1000)
    parser.add_argument("--max-delay", type=float, default=1.5, help="longest time to the kill, in seconds")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data-dir", type=Path, help="keep the data folder here (default: a temporary one)")
    args = parser.parse_args()

    assets = args.assets or args.binary.resolve().parent / "assets"
    prices = knife_prices(assets)
    rng = random.Random(args.seed)
    temporary = None
    if args.data_dir:
        folder = args.data_dir
        folder.mkdir(parents=True, exist_ok=True)
    else:
        temporary = tempfile.TemporaryDirectory(prefix="bladespin-killtest-")
        folder = Path(temporary.name)
    scenario = folder.parent / (folder.name + ".scn")

    faults = []
    last = Observation()
    printed = 0
    kills = finished_early = 0
    stuck = level_before = restarts = 0
    started = time.monotonic()
    for round_index in range(args.kills):
        where = f"round {round_index + 1}"
        use_scenario = round_index % 2 == 1
        if use_scenario:
            scenario.write_text(scenario_text(max(printed, last.counter), 50000))
        delay = rng.uniform(0.02, args.max_delay)
        out, err, finished = run_round(args.binary, folder, scenario if use_scenario else None, delay,
                                       rng.randrange(1 << 30), round_index)
        kills += 0 if finished else 1
        finished_early += 1 if finished else 0
        for line in err.splitlines():
            if any(fault in line for fault in LOAD_FAULTS):
                faults.append(f"{where}: the start logged: {line.strip()}")
        if use_scenario:
            values = [int(line.split()[-1]) for line in out.splitlines() if line.split() and line.split()[-1].isdigit()]
            printed = max([printed] + values)
        seen = observe(folder, prices, faults, where)
        for name, before, now in (("level", last.level, seen.level), ("prizes received", last.prizes, seen.prizes),
                                  ("knife progress", last.knife_progress, seen.knife_progress),
                                  ("counter", last.counter, seen.counter)):
            if now < before:
                faults.append(f"{where}: {name} went back from {before} to {now}")
        if seen.counter < printed:
            faults.append(f"{where}: counter {seen.counter} is behind the last completed write {printed}")
        last = seen
        # The bot wins fewer levels the further it gets; once it stops winning, its rounds save little.
        # Start over on an empty folder then, so the early levels' chests and prizes keep being saved.
        if not use_scenario:
            stuck = 0 if seen.level > level_before else stuck + 1
            level_before = max(level_before, seen.level)
        if stuck >= STUCK_ROUNDS:
            restarts += 1
            for entry in folder.iterdir():
                entry.unlink()
            last, printed, stuck, level_before = Observation(), 0, 0, 0
        if (round_index + 1) % 100 == 0:
            print(f"{round_index + 1} rounds, {kills} kills, level {last.level}, counter {last.counter}, "
                  f"{len(faults)} faults", flush=True)

    leftovers = sorted(p.name for p in folder.iterdir() if ".tmp-" in p.name)
    # Each start sweeps what earlier kills left; only the last kill's write may still be lying there.
    if len(leftovers) > 1:
        faults.append(f"temporary files pile up: {', '.join(leftovers)}")
    scenario.unlink(missing_ok=True)
    print(f"kills: {kills} (rounds {args.kills}, {finished_early} ended before the kill), "
          f"final level {last.level}, counter {last.counter}, fresh folders {restarts}, "
          f"leftover temporaries {len(leftovers)}, "
          f"faults {len(faults)}, {time.monotonic() - started:.0f} s")
    for fault in faults[:50]:
        print("FAULT", fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
