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
# median of each and the median of the per-round ratios, twice: for the whole run (start to exit after
# one frame, what hyperfine times) and for the time to the first picture on screen (each program says
# when it presented it: the minimal one on its output, the game in --report's first_present_unix_us).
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
# The game's raster cache is a scratch one, so that no other run of the game on this machine writes into
# it while it is emptied (and the player's own is left alone); the GL driver's stays the system's.
export MESA_SHADER_CACHE_DIR=${MESA_SHADER_CACHE_DIR:-$cache_home/mesa_shader_cache}
export XDG_CACHE_HOME=$data/cache
rasters="$XDG_CACHE_HOME/bladespin/rasters"
run() {
    if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
game="$build/bladespin --frames 1 --data-dir $data --log-level off"
game_args=("$build/bladespin" --frames 1 --data-dir "$data" --log-level off)
# One warm-up boot writes the saves; a half-second session fills the caches a returning player has.
"$build/bladespin" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
# Two figures in microseconds: the whole run of the command and from its start to its first present;
# its output dropped. The first present is its output line or report field "first_present_unix_us".
report=$data/report.json
timed() {
    local start end presented
    rm -f "$report"
    start=$(date +%s%N)
    presented=$("$@" 2> /dev/null | awk '/^first_present_unix_us/ { print $2 }') || true
    end=$(date +%s%N)
    [[ -z $presented && -f $report ]] &&
        presented=$(sed -n 's/.*"first_present_unix_us": \([0-9]*\).*/\1/p' "$report")
    echo "$(((end - start) / 1000)) $((${presented:-0} - start / 1000))"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
paired() {
    local rounds=$1 minimal warm cold i
    : > "$build/startup-paired.txt"
    for ((i = 0; i < rounds; i++)); do
        minimal=$(timed "$build/bench/startup_minimal")
        # A start right after another start of the game is quicker (by a tenth of the ratio here): the
        # two starts take turns going first.
        if ((i % 2)); then
            rm -rf "$rasters"
            cold=$(timed "${game_args[@]}" --report "$report")
            warm=$(timed "${game_args[@]}" --report "$report")
        else
            warm=$(timed "${game_args[@]}" --report "$report")
            rm -rf "$rasters"
            cold=$(timed "${game_args[@]}" --report "$report")
        fi
        echo "$minimal $warm $cold" >> "$build/startup-paired.txt"
    done
    # Columns: whole run and first present of the minimal program, the returning start, the first start.
    local column name what
    for what in "whole run:1" "first present:2"; do
        echo "${what%:*}"
        for column in 1 2 3; do
            name=$(echo "minimal-sdl bladespin bladespin-cold" | cut -d' ' -f$column)
            printf '  %-15s median %7.1f ms\n' "$name" \
                "$(awk -v c=$((2 * column - 2 + ${what#*:})) '{ print $c / 1000 }' "$build/startup-paired.txt" | median)"
        done
        printf '  returning / minimal: median of paired ratios %.2f\n' \
            "$(awk -v o=${what#*:} '{ print $(2 + o) / $o }' "$build/startup-paired.txt" | median)"
        printf '  first start / minimal: median of paired ratios %.2f\n' \
            "$(awk -v o=${what#*:} '{ print $(4 + o) / $o }' "$build/startup-paired.txt" | median)"
    done
}
if [[ $mode == paired ]]; then
    # Two rounds to warm the caches, then the measured ones.
    paired 2 > /dev/null
    paired "$runs"
    exit 0
fi
run hyperfine --warmup 3 --runs "$runs" --export-json "$build/startup.json" \
    --prepare true --prepare true --prepare "rm -rf '$rasters'" \
    -n minimal-sdl "$build/bench/startup_minimal" \
    -n bladespin "$game" \
    -n bladespin-cold "$game"
