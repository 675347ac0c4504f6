#!/usr/bin/env bash
# Times the game's start to its first presented frame against a minimal SDL2 program that only opens a
# window, creates a renderer and presents once. Needs a display (or xvfb-run) and hyperfine.
# Usage: bench/measure_startup.sh [build-dir]   (default build/release)
set -euo pipefail
build=${1:-build/release}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() {
    if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
# One warm-up boot writes the saves, so the timed runs measure a returning player's start.
"$build/bladespin" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
run hyperfine --warmup 3 --runs 20 --export-json "$build/startup.json" \
    -n minimal-sdl "$build/bench/startup_minimal" \
    -n bladespin "$build/bladespin --frames 1 --data-dir $data --log-level off"
