#!/usr/bin/env python3
"""Where a program's resident memory goes, sampled over its whole run.

Runs COMMAND, reads /proc/PID/smaps every --interval seconds and keeps the sample with the most resident
memory (the peak RSS getrusage reports is that moment, to within a sample). Mappings are grouped by owner:
each file by its name (libraries' code and data, fonts, assets), the brk heap, thread stacks (anonymous
mappings of the stack size with a guard page below), the C library's extra arenas (64 MiB reservations),
other anonymous mappings (big blocks the C heap maps one by one, the GL driver's buffers) and the rest.
The table gives each group's resident and anonymous KiB at the peak, and its own maximum over the run.

Usage (windowed runs need a display):
  xvfb-run -a -s "-screen 0 1280x1024x24" bench/memory_breakdown.py -- build/release/bench/bench_frame \
      --benchmark_filter=Windowed
  bench/memory_breakdown.py --json out.json -- build/release/bladespin --frames 600 --data-dir /tmp/x
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

HEADER = re.compile(r"^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \d+\s*(.*)$")
MIB = 1024 * 1024


def read_mappings(pid):
    """[(start, end, perms, name, {field: kB})] of one process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/smaps") as f:
            lines = f.readlines()
    except OSError:
        return None
    maps = []
    for line in lines:
        m = HEADER.match(line)
        if m:
            maps.append((int(m[1], 16), int(m[2], 16), m[3], m[4].strip(), {}))
        elif maps and line.endswith("kB\n"):
            key, value = line.split(":", 1)
            maps[-1][4][key] = int(value.split()[0])
    return maps


def owner(maps, i):
    start, end, perms, name, _ = maps[i]
    size = end - start
    if name == "[heap]":
        return "heap (brk)"
    if name.startswith("[stack"):
        return "main thread stack"
    if name.startswith("["):
        return name
    if name:
        base = os.path.basename(name.replace(" (deleted)", ""))
        if name.startswith("/memfd:") or name.startswith("/dev/") or name.startswith("/SYSV"):
            return "shared: " + base
        return base
    below = maps[i - 1] if i > 0 else None
    guarded = below is not None and below[1] == start and below[2].startswith("---") and below[3] == ""
    if guarded and abs(size - 8 * MIB) <= 64 * 1024:
        return "thread stacks"
    if perms.startswith("rw") and start % (64 * MIB) == 0 and size <= 64 * MIB:
        return "malloc arenas"
    if perms.startswith("---") and size >= 32 * MIB:
        return "malloc arenas"  # the arena's reserved, untouched rest
    return "anonymous mappings"


def tally(maps):
    groups = {}
    for i, mapping in enumerate(maps):
        fields = mapping[4]
        g = groups.setdefault(owner(maps, i), {"rss": 0, "anon": 0, "count": 0})
        g["rss"] += fields.get("Rss", 0)
        g["anon"] += fields.get("Anonymous", 0)
        g["count"] += 1
    return groups


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--interval", type=float, default=0.1)
    parser.add_argument("--json", help="also write the peak sample and the per-group maxima here")
    parser.add_argument("--top", type=int, default=25, help="groups shown (largest at the peak first)")
    parser.add_argument("--baseline", help="a --json file of another program (the minimal SDL one): "
                        "each group is also shown against it")
    parser.add_argument("--series", help="also write every sample (seconds, then KiB by group) as CSV here")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")

    child = subprocess.Popen(command, stdout=subprocess.DEVNULL if args.json == "-" else None)
    peak_total, peak_groups, peak_time, maxima = 0, {}, 0.0, {}
    started = time.monotonic()
    samples = []
    while child.poll() is None:
        maps = read_mappings(child.pid)
        if maps:
            groups = tally(maps)
            total = sum(g["rss"] for g in groups.values())
            samples.append((time.monotonic() - started, total, {k: g["rss"] for k, g in groups.items()}))
            for name, g in groups.items():
                maxima[name] = max(maxima.get(name, 0), g["rss"])
            if total > peak_total:
                peak_total, peak_groups, peak_time = total, groups, time.monotonic() - started
        time.sleep(args.interval)
    code = child.wait()

    anon = sum(g["anon"] for g in peak_groups.values())
    out = sys.stderr
    print(f"\npeak sampled RSS {peak_total / 1024:.1f} MiB at {peak_time:.1f} s "
          f"(anonymous {anon / 1024:.1f} MiB, file-backed {(peak_total - anon) / 1024:.1f} MiB)", file=out)
    base = {}
    if args.baseline:
        with open(args.baseline) as f:
            base = json.load(f)["groups"]
        print(f"baseline peak {sum(g['rss'] for g in base.values()) / 1024:.1f} MiB", file=out)
    extra = f" {'baseline':>9} {'beyond':>9}" if base else ""
    print(f"{'owner':40} {'rss KiB':>9} {'anon KiB':>9} {'max KiB':>9} {'maps':>5}{extra}", file=out)
    ordered = sorted(peak_groups.items(), key=lambda item: -item[1]["rss"])
    for name, g in ordered[: args.top]:
        line = f"{name[:40]:40} {g['rss']:9d} {g['anon']:9d} {maxima[name]:9d} {g['count']:5d}"
        if base:
            before = base.get(name, {}).get("rss", 0)
            line += f" {before:9d} {g['rss'] - before:9d}"
        print(line, file=out)
    rest = ordered[args.top:]
    if rest:
        print(f"{'(' + str(len(rest)) + ' more)':40} {sum(g['rss'] for _, g in rest):9d}", file=out)
    if args.series:
        columns = [name for name, _ in ordered[:8]]
        with open(args.series, "w") as f:
            f.write(",".join(["seconds", "total"] + columns) + "\n")
            for seconds, total, kib in samples:
                f.write(",".join([f"{seconds:.2f}", str(total)] + [str(kib.get(c, 0)) for c in columns]) + "\n")
    if args.json and args.json != "-":
        with open(args.json, "w") as f:
            json.dump({"peak_kib": peak_total, "peak_seconds": peak_time, "groups": peak_groups,
                       "max_kib": maxima, "exit_code": code}, f, indent=1)
    return code


if __name__ == "__main__":
    sys.exit(main())
