#!/usr/bin/env python3
"""Suggests the per-level hit-point multipliers (LEVEL_TUNE in tools/tables/generate_tables.py) that
move the authored levels' first-try rates toward their role's aim, from a balance report:

    tools/balance/suggest_tune.py build/balance/balance.json --current "{24: 0.93}"

Each step moves a level by a third of its miss (rate - aim), at most 8 %, only when it misses by
more than 10 points (twenty seeds do not tell finer), and leaves levels before --from (the eased
first levels) alone. Paste the printed dict over LEVEL_TUNE and measure again.
"""

import argparse
import ast
import json

AIM = {"normal": 0.8, "boss": 0.55, "chest": 0.95}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("report", help="balance.json of a run")
    parser.add_argument("--skill", default="median")
    parser.add_argument("--authored", type=int, default=60, help="levels of the authored table")
    parser.add_argument("--from", dest="first", type=int, default=8)
    parser.add_argument("--current", default="{}", help="the LEVEL_TUNE the run was made with")
    args = parser.parse_args()
    current = ast.literal_eval(args.current)
    rows = [r for r in json.load(open(args.report))["levels"] if r["skill"] == args.skill]
    tune = dict(current)
    for r in rows:
        level = r["level"]
        if level < args.first or level > args.authored or r["first_try_rate"] is None:
            continue
        miss = r["first_try_rate"] - AIM[r["role"]]
        if abs(miss) <= 0.1:
            continue
        step = max(-0.08, min(0.08, miss / 3))
        value = round(current.get(level, 1.0) * (1 + step), 2)
        if value != 1.0:
            tune[level] = value
        else:
            tune.pop(level, None)
    print("{" + ", ".join(f"{k}: {v}" for k, v in sorted(tune.items())) + "}")


if __name__ == "__main__":
    main()
