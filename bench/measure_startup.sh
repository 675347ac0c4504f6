#!/usr/bin/env bash
# Times the game's start to its first presented frame against a minimal SDL2 program that only opens a
# window, creates a renderer and presents once. Needs a display (or xvfb-run) and hyperfine.
#
# "bladespin" is a returning player's start: the caches an earlier session filled (the game's sprite
# rasters, the GL driver's shaders) are there. "bladespin-cold" is the first start after install: the
# game's raster cache is emptied before every run (the GL driver's shader cache is left alone; it is the
# system's, shared with every other program).
# On a loaded machine the load drifts between hyperfine's blocks of runs: "paired" runs the minimal
# program, the returning start and the first start one after another in every round and reports the
# median of each and the median of the per-round ratios.
# Usage: bench/measure_startup.sh [build-dir] [runs] [paired]   (default build/release, 20)
set -euo pipefail
build=${1:-build/release}
runs=${2:-20}
mode=${3:-hyperfine}
# The paired rounds time each program directly, so the whole script runs inside one display.
if [[ $mode == paired && -z "${DISPLAY:-}" ]]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$build" "$runs" paired
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
[[ $cache_home == /* ]] || cache_home=$HOME/.cache
rasters="$cache_home/bladespin/rasters"
run() {
    if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
game="$build/bladespin --frames 1 --data-dir $data --log-level off"
game_args=("$build/bladespin" --frames 1 --data-dir "$data" --log-level off)
# One warm-up boot writes the saves; a half-second session fills the caches a returning player has.
"$build/bladespin" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
# Microseconds one command takes, its output dropped.
elapsed_us() {
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1 || true
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paired() {
    local rounds=$1 minimal warm cold i
    : > "$build/startup-paired.txt"
    for ((i = 0; i < rounds; i++)); do
        minimal=$(elapsed_us "$build/bench/startup_minimal")
        warm=$(elapsed_us "${game_args[@]}")
        rm -rf "$rasters"
        cold=$(elapsed_us "${game_args[@]}")
        echo "$minimal $warm $cold" >> "$build/startup-paired.txt"
    done
    local column name
    for column in 1 2 3; do
        name=$(echo "minimal-sdl bladespin bladespin-cold" | cut -d' ' -f$column)
        printf '%-15s median %7.1f ms\n' "$name" \
            "$(awk -v c=$column '{ print $c / 1000 }' "$build/startup-paired.txt" | median)"
    done
    printf 'returning / minimal: median of paired ratios %.2f\n' \
        "$(awk '{ print $2 / $1 }' "$build/startup-paired.txt" | median)"
    printf 'first start / minimal: median of paired ratios %.2f\n' \
        "$(awk '{ print $3 / $1 }' "$build/startup-paired.txt" | median)"
}
if [[ $mode == paired ]]; then
    # Two rounds to warm the caches, then the measured ones.
    paired 2 > /dev/null
    paired "$runs"
    run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
    exit 0
fi
run hyperfine --warmup 3 --runs "$runs" --export-json "$build/startup.json" \
    --prepare true --prepare true --prepare "rm -rf '$rasters'" \
    -n minimal-sdl "$build/bench/startup_minimal" \
    -n bladespin "$game" \
    -n bladespin-cold "$game"
# Leave the cache as a returning player would find it.
run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
