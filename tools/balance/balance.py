#!/usr/bin/env python3
"""The balance lab: plays the game with the autoplay bot over seeds x skills from fresh profiles and
reports, level by level, how hard each level was.

    tools/balance/balance.py --binary build/release/bladespin            # 20 seeds x 3 skills x 120 levels
    tools/balance/balance.py --binary B --seeds 4 --skills median --levels 30 --check walls
    tools/balance/balance.py --binary B --report tools/balance/report     # also the HTML report and plots

Every run is `bladespin --headless --autoplay --skill S --seed K --levels N` on its own fresh data
folder; the bot writes a per-level log (`--level-log`) that this tool gathers. Runs go in parallel
(`--jobs`, default: the machine's cores). The same seeds give the same figures.

Output (in --out): balance.json and balance.csv, one row per skill and level; with --report the HTML
page and its PNG plots (matplotlib, python3-matplotlib from Debian; use /usr/bin/python3).
"""

import argparse
import csv
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SKILLS = ("novice", "median", "expert")
# Simulated seconds a run may take per level asked: far more than any fair level needs, so a run
# that stops short has met a wall.
SECONDS_PER_LEVEL = 240

# The goals the tables are tuned to (median skill unless said).
GOALS = {
    "mean_attempts_max": 3.0,
    "attempts_max": 8,
    "first_try": {"normal": (0.65, 0.90), "boss": (0.35, 0.65), "chest": (0.85, 1.0)},
    "expert_normal_first_try_min": 0.90,
    "novice_clears": 30,
    "wall_fraction": 0.5,  # a level's first-try rate below this share of the mean of the five before it
}


# ---------------------------------------------------------------------------------------------
# Level roles, as the game builds them: authored levels by their monster's type, generated ones by the
# five-level rhythm (boss at N+4, chest at N+5).

def authored_count(tables):
    return len(json.loads((tables / "LevelConfig.json").read_text()))


def level_roles(tables, levels):
    monsters = {m["Id"]: m["TYPE_MONSTER"] for m in json.loads((tables / "MonsterConfig.json").read_text())}
    authored = json.loads((tables / "LevelConfig.json").read_text())
    roles = {}
    for level in range(1, levels + 1):
        if level <= len(authored):
            kind = monsters.get(authored[level - 1]["MonsterId"], 1)
        else:
            r = (level - len(authored)) % 5
            kind = 2 if r == 4 else 3 if r == 0 else 1
        roles[level] = {1: "normal", 2: "boss", 3: "chest"}[kind]
    return roles


# ---------------------------------------------------------------------------------------------
# Running.

def play(binary, skill, seed, levels, keep, assets):
    """One run from a fresh profile; returns its per-level log and whether it finished."""
    folder = Path(tempfile.mkdtemp(prefix=f"balance-{skill}-{seed}-"))
    try:
        log = folder / "levels.json"
        command = [str(binary), "--headless", "--autoplay", "--skill", skill, "--seed", str(seed),
                   "--levels", str(levels), "--seconds", str(levels * SECONDS_PER_LEVEL),
                   "--data-dir", str(folder / "data"), "--level-log", str(log), "--log-level", "off"]
        if assets:
            command += ["--assets-dir", str(assets)]
        result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        if not log.exists():
            raise SystemExit(f"{' '.join(command)} wrote no level log (exit {result.returncode}):\n"
                             f"{result.stderr[-2000:]}")
        records = json.loads(log.read_text())
        if keep:
            shutil.copy(log, keep / f"{skill}-{seed}.json")
        return {"skill": skill, "seed": seed, "finished": result.returncode == 0, "levels": records}
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def run_all(binary, skills, seeds, levels, jobs, keep, assets):
    work = [(skill, seed) for skill in skills for seed in seeds]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda job: play(binary, job[0], job[1], levels, keep, assets), work))


# ---------------------------------------------------------------------------------------------
# Figures.

def mean(values):
    return statistics.fmean(values) if values else None


def per_level(runs, skill, levels, roles):
    """One row per level: the figures over the runs of a skill that reached it."""
    mine = [r for r in runs if r["skill"] == skill]
    rows = []
    for level in range(1, levels + 1):
        reached = [next((x for x in r["levels"] if x["level"] == level), None) for r in mine]
        reached = [x for x in reached if x is not None]
        won = [x for x in reached if x["won"]]
        attempts = [x["attempts_lost"] + 1 for x in won]
        tries = [x["attempts_lost"] + (1 if x["won"] else 0) for x in reached]
        rows.append({
            "skill": skill, "level": level, "role": roles[level],
            "runs_reached": len(reached), "runs_cleared": len(won),
            "first_try_rate": mean([1.0 if x["won"] and x["attempts_lost"] == 0 else 0.0 for x in reached]),
            "attempts_mean": mean(attempts), "attempts_max": max(attempts) if attempts else None,
            "throws_per_attempt": mean([x["throws"] / max(1, t) for x, t in zip(reached, tries)]),
            "seconds_per_attempt": mean([x["seconds"] / max(1, t) for x, t in zip(reached, tries)]),
            "coins_earned": mean([x["coins_earned"] for x in reached]),
            "coins_spent": mean([x["coins_spent"] for x in reached]),
            "coins_held": mean([x["coins_held"] for x in won]),
            "chests_opened": mean([x["chests_opened"] for x in reached]),
            "knife_damage": mean([x["knife_damage"] for x in won]),
            "knife_level": mean([x["knife_level"] for x in won]),
            "second_chances": mean([x["second_chances"] for x in reached]),
            "reset_offers": mean([x["reset_offers"] for x in reached]),
            "rare_owned": mean([1.0 if x["best_rarity_owned"] >= 3 else 0.0 for x in won]),
        })
    return rows


def economy(runs, skill, upto):
    """Chests opened per level over the first `upto` levels, and the level where a rare knife is first
    owned, per run."""
    mine = [r for r in runs if r["skill"] == skill]
    chests, rare_at = [], []
    for r in mine:
        levels = [x for x in r["levels"] if x["level"] <= upto]
        chests.append(sum(x["chests_opened"] for x in levels))
        rare_at.append(next((x["level"] for x in r["levels"] if x["won"] and x["best_rarity_owned"] >= 3), None))
    total = mean(chests) or 0.0
    reached_rare = [x for x in rare_at if x is not None]
    return {"levels": upto, "chests_mean": total, "levels_per_chest": upto / total if total else None,
            "first_rare_level_median": statistics.median(reached_rare) if reached_rare else None,
            "first_rare_level_max": max(reached_rare) if reached_rare else None,
            "runs_without_rare": len(rare_at) - len(reached_rare)}


def generated_by(runs, skill, authored, roles, field):
    """First-try rate and worst attempts of the generated levels by role and a field of the level log
    (`spin_type`: a random draw is fair only if no spin stands out; `monster_id`: nor any monster)."""
    cells = {}
    for r in runs:
        if r["skill"] != skill:
            continue
        for x in r["levels"]:
            if x["level"] > authored and x["won"] and x["level"] in roles:
                cells.setdefault((roles[x["level"]], x.get(field, 0)), []).append(x["attempts_lost"] + 1)
    return {f"{role} {key}": {"levels": len(tries), "first_try_rate": mean([1.0 if t == 1 else 0.0 for t in tries]),
                              "attempts_max": max(tries)}
            for (role, key), tries in sorted(cells.items())}


def rate_by_role(rows, upto):
    out = {}
    for role in ("normal", "boss", "chest"):
        rates = [r["first_try_rate"] for r in rows if r["role"] == role and r["level"] <= upto
                 and r["first_try_rate"] is not None]
        out[role] = mean(rates)
    return out


def walls(rows):
    """Levels whose first-try rate is below half the mean of the five levels before them, or that some
    run never cleared."""
    found = []
    for i, row in enumerate(rows):
        if row["runs_cleared"] < row["runs_reached"] or row["runs_reached"] == 0:
            found.append((row["level"], "not cleared by every run"))
            continue
        before = [r["first_try_rate"] for r in rows[max(0, i - 5):i] if r["first_try_rate"] is not None]
        if len(before) == 5 and row["first_try_rate"] < GOALS["wall_fraction"] * mean(before):
            found.append((row["level"], f"first try {row['first_try_rate']:.0%} after {mean(before):.0%}"))
    return found


def goal_report(table, levels):
    """Every goal with whether it holds."""
    lines = []

    def goal(ok, text):
        lines.append((ok, text))

    median = table.get("median")
    if median:
        worst = max(median, key=lambda r: r["attempts_mean"] or 99)
        goal(all(r["attempts_mean"] is not None and r["attempts_mean"] <= GOALS["mean_attempts_max"] for r in median),
             f"median: every level cleared within {GOALS['mean_attempts_max']:g} attempts on average "
             f"(worst: level {worst['level']}, {worst['attempts_mean'] or float('nan'):.2f})")
        top = max((r["attempts_max"] or 99 for r in median), default=99)
        goal(top <= GOALS["attempts_max"], f"median: no level needs more than {GOALS['attempts_max']} (max {top})")
        rates = rate_by_role(median, levels)
        for role, (low, high) in GOALS["first_try"].items():
            value = rates[role]
            goal(value is not None and low <= value <= high,
                 f"median first-try rate, {role} levels: {fmt(value)} (goal {low:.0%}-{high:.0%})")
        found = walls(median)
        goal(not found, "median: no wall" + ("" if not found else ": " + ", ".join(f"{l} ({w})" for l, w in found)))
    if "expert" in table:
        value = rate_by_role(table["expert"], levels)["normal"]
        goal(value is not None and value >= GOALS["expert_normal_first_try_min"],
             f"expert first-try rate, normal levels: {fmt(value)} (goal >= {GOALS['expert_normal_first_try_min']:.0%})")
    if "novice" in table:
        upto = min(levels, GOALS["novice_clears"])
        rows = table["novice"][:upto]
        goal(all(r["runs_reached"] and r["runs_cleared"] == r["runs_reached"] for r in rows),
             f"novice clears the first {upto} levels in every run")
    return lines


def fmt(value):
    return "n/a" if value is None else f"{value:.0%}"


# ---------------------------------------------------------------------------------------------
# Writing.

def write_tables(out, table, summary):
    out.mkdir(parents=True, exist_ok=True)
    rows = [row for skill in table for row in table[skill]]
    (out / "balance.json").write_text(json.dumps({"summary": summary, "levels": rows}, indent=1) + "\n")
    with open(out / "balance.csv", "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=list(rows[0]))
        writer.writeheader()
        for row in rows:
            writer.writerow({k: (f"{v:.4g}" if isinstance(v, float) else v) for k, v in row.items()})


def plot(out, table):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        raise SystemExit("the plots need matplotlib: scripts/install-deps, then run with /usr/bin/python3")
    colours = {"novice": "tab:orange", "median": "tab:blue", "expert": "tab:green"}
    # Fixed metadata keeps the PNGs byte-identical for identical figures.
    meta = {"Software": None}

    def figure(name, title, ylabel, key, roles=False):
        fig, ax = plt.subplots(figsize=(10, 4), dpi=100)
        for skill, rows in table.items():
            xs = [r["level"] for r in rows if r[key] is not None]
            ys = [r[key] for r in rows if r[key] is not None]
            ax.plot(xs, ys, label=skill, color=colours.get(skill), linewidth=1.4)
            if roles:
                for role, marker in (("boss", "v"), ("chest", "s")):
                    pts = [(r["level"], r[key]) for r in rows if r["role"] == role and r[key] is not None]
                    if pts:
                        ax.scatter(*zip(*pts), marker=marker, s=14, color=colours.get(skill))
        ax.set_title(title)
        ax.set_xlabel("level")
        ax.set_ylabel(ylabel)
        ax.grid(alpha=0.3)
        ax.legend()
        fig.tight_layout()
        fig.savefig(out / name, metadata=meta)
        plt.close(fig)

    figure("win_rate.png", "First-try win rate per level (triangles: bosses, squares: chests)",
           "first-try win rate", "first_try_rate", roles=True)
    figure("attempts.png", "Attempts to clear a level (mean over seeds)", "attempts", "attempts_mean", roles=True)
    figure("coins_held.png", "Coins held after each level", "coins", "coins_held")
    figure("coins_earned.png", "Coins earned at each level", "coins", "coins_earned")
    figure("knife_damage.png", "Damage of the knife held at each win", "damage per hit", "knife_damage")
    figure("seconds.png", "Seconds per attempt", "seconds", "seconds_per_attempt")


def write_html(out, summary):
    goals = "".join(f"<li class={'ok' if ok else 'bad'}>{'holds' if ok else 'FAILS'}: {text}</li>"
                    for ok, text in summary["goals"])
    econ = "".join(f"<li>{skill}: {e['chests_mean']:.1f} chests in {e['levels']} levels "
                   f"(one every {e['levels_per_chest'] or float('nan'):.1f}); first rare knife at level "
                   f"{e['first_rare_level_median']} (median; latest {e['first_rare_level_max']}; "
                   f"{e['runs_without_rare']} runs without)</li>" for skill, e in summary["economy"].items())
    roles = "".join(f"<li>{skill}: " + ", ".join(f"{role} {fmt(v)}" for role, v in r.items()) + "</li>"
                    for skill, r in summary["first_try_by_role_60"].items())
    def cell_rows(key, shown):
        return "".join(f"<tr><td>{skill}</td><td>{cell}</td><td>{c['levels']}</td><td>{fmt(c['first_try_rate'])}</td>"
                       f"<td>{c['attempts_max']}</td></tr>"
                       for skill, cells in summary[key].items() for cell, c in cells.items() if shown(cell))
    spins = cell_rows("generated_by_spin", lambda cell: not cell.startswith("chest"))
    bosses = cell_rows("generated_by_monster", lambda cell: cell.startswith("boss"))
    plots = "".join(f'<h2>{title}</h2><img src="{name}" alt="{title}">' for name, title in (
        ("win_rate.png", "First-try win rate"), ("attempts.png", "Attempts to clear"),
        ("coins_held.png", "Economy: coins held"), ("coins_earned.png", "Economy: coins earned"),
        ("knife_damage.png", "Knife held"), ("seconds.png", "Seconds per attempt")))
    html = f"""<!doctype html>
<html><head><meta charset="utf-8"><title>Bladespin balance report</title>
<style>body{{font-family:sans-serif;max-width:1040px;margin:auto}} .ok{{color:#060}} .bad{{color:#b00}}
img{{max-width:100%}}</style></head><body>
<h1>Bladespin balance report</h1>
<p>{summary['seeds']} seeds x {', '.join(summary['skills'])} x {summary['levels']} levels from fresh profiles;
figures per level in <a href="balance.csv">balance.csv</a> and <a href="balance.json">balance.json</a>.</p>
<h2>Goals</h2><ul>{goals}</ul>
<h2>First 60 levels</h2><p>First-try win rate by role:</p><ul>{roles}</ul><p>Economy:</p><ul>{econ}</ul>
<h2>Generated levels by drawn spin</h2><table><tr><th>skill</th><th>role, spin</th><th>levels played</th>
<th>first try</th><th>most attempts</th></tr>{spins}</table>
<h2>Generated bosses by monster</h2><table><tr><th>skill</th><th>role, monster</th><th>levels played</th>
<th>first try</th><th>most attempts</th></tr>{bosses}</table>
{plots}
</body></html>
"""
    (out / "index.html").write_text(html)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", type=Path, required=True)
    parser.add_argument("--skills", default=",".join(SKILLS))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--levels", type=int, default=120)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--assets-dir", type=Path, help="the game's assets (default: the binary's own)")
    parser.add_argument("--out", type=Path, default=ROOT / "build" / "balance")
    parser.add_argument("--report", type=Path, help="also write the HTML report and its plots here")
    parser.add_argument("--keep-logs", action="store_true", help="keep every run's level log in --out/runs")
    parser.add_argument("--check", choices=("walls", "goals"),
                        help=f"fail when a run cannot clear a level within {GOALS['attempts_max']} attempts "
                             "(walls) or when any goal misses (goals)")
    args = parser.parse_args()

    skills = [s for s in args.skills.split(",") if s]
    seeds = list(range(args.first_seed, args.first_seed + args.seeds))
    keep = args.out / "runs" if args.keep_logs else None
    if keep:
        keep.mkdir(parents=True, exist_ok=True)
    started = time.monotonic()
    runs = run_all(args.binary.resolve(), skills, seeds, args.levels, args.jobs, keep, args.assets_dir)
    elapsed = time.monotonic() - started

    tables = (args.assets_dir or args.binary.resolve().parent / "assets") / "tables"
    roles = level_roles(tables, args.levels)
    table = {skill: per_level(runs, skill, args.levels, roles) for skill in skills}
    upto = min(60, args.levels)
    summary = {
        "skills": skills, "seeds": len(seeds), "levels": args.levels, "wall_seconds": round(elapsed, 1),
        "runs_unfinished": [f"{r['skill']} seed {r['seed']}" for r in runs if not r["finished"]],
        "first_try_by_role_60": {s: rate_by_role(table[s], upto) for s in skills},
        "first_try_by_role": {s: rate_by_role(table[s], args.levels) for s in skills},
        "economy": {s: economy(runs, s, upto) for s in skills},
        "walls": {s: walls(table[s]) for s in skills},
        "generated_by_spin": {s: generated_by(runs, s, authored_count(tables), roles, "spin_type") for s in skills},
        "generated_by_monster": {s: generated_by(runs, s, authored_count(tables), roles, "monster_id")
                                 for s in skills},
        "goals": goal_report(table, args.levels),
    }
    write_tables(args.out, table, summary)
    if args.report:
        args.report.mkdir(parents=True, exist_ok=True)
        write_tables(args.report, table, summary)
        plot(args.report, table)
        write_html(args.report, summary)

    print(f"{len(runs)} runs ({len(skills)} skills x {len(seeds)} seeds x {args.levels} levels) "
          f"in {elapsed:.0f} s with {args.jobs} jobs")
    for s in skills:
        e = summary["economy"][s]
        print(f"  {s}: first try (levels 1-{upto}) " +
              ", ".join(f"{k} {fmt(v)}" for k, v in summary["first_try_by_role_60"][s].items()) +
              f"; a chest every {e['levels_per_chest'] or float('nan'):.1f} levels; first rare knife at "
              f"{e['first_rare_level_median']}; walls: {summary['walls'][s] or 'none'}")
    for ok, text in summary["goals"]:
        print(("  holds: " if ok else "  FAILS: ") + text)
    if summary["runs_unfinished"]:
        print("  unfinished runs: " + ", ".join(summary["runs_unfinished"]))
    if args.check == "walls":
        # A wall for a few seeds: a level some run could not clear within the attempts allowed.
        stuck = [f"{row['skill']} level {row['level']}" for rows in table.values() for row in rows
                 if row["runs_cleared"] < row["runs_reached"] or (row["attempts_max"] or 0) > GOALS["attempts_max"]]
        if stuck or summary["runs_unfinished"]:
            print("  walls: " + ", ".join(stuck or summary["runs_unfinished"]))
            return 1
    if args.check == "goals" and not all(ok for ok, _ in summary["goals"]):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
