#!/usr/bin/env bash
# Times the game's start to its first presented frame against a minimal SDL2 program that only opens a
# window, creates a renderer and presents once. Needs a display (or xvfb-run) and hyperfine.
#
# "bladespin" is a returning player's start: the caches an earlier session filled (the game's sprite
# rasters, the GL driver's shaders) are there. "bladespin-cold" is the first start after install: the
# game's raster cache is emptied before every run (the GL driver's shader cache is left alone; it is the
# system's, shared with every other program).
# Usage: bench/measure_startup.sh [build-dir] [runs]   (default build/release, 20)
set -euo pipefail
build=${1:-build/release}
runs=${2:-20}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
cache_home=${XDG_CACHE_HOME:-$HOME/.cache}
[[ $cache_home == /* ]] || cache_home=$HOME/.cache
rasters="$cache_home/bladespin/rasters"
run() {
    if [[ -n "${DISPLAY:-}" ]]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}
game="$build/bladespin --frames 1 --data-dir $data --log-level off"
# One warm-up boot writes the saves; a half-second session fills the caches a returning player has.
"$build/bladespin" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
run hyperfine --warmup 3 --runs "$runs" --export-json "$build/startup.json" \
    --prepare true --prepare true --prepare "rm -rf '$rasters'" \
    -n minimal-sdl "$build/bench/startup_minimal" \
    -n bladespin "$game" \
    -n bladespin-cold "$game"
# Leave the cache as a returning player would find it.
run "$build/bladespin" --frames 30 --data-dir "$data" --log-level off > /dev/null 2>&1
