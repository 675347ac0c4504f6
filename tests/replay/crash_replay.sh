#!/bin/sh
# A session that dies of a fatal signal leaves its replay in the data folder and says where; the replay
# plays up to the frame it died in.
#   crash_replay.sh BINARY WORK
set -eu
binary=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# Long enough a run that it is still playing when the signal comes, however fast frames are.
"$binary" --headless --autoplay --seconds 36000 --seed 2 --data-dir "$work/data" --log-level warn 2>"$work/err" &
pid=$!
sleep 2
kill -SEGV "$pid"
if wait "$pid"; then echo "the game did not die"; exit 1; fi
replay=$(ls "$work"/data/crash-replay-*.bsreplay)
grep -q "the replay of this session is in $replay" "$work/err" || { echo "no word of where the replay is:"; cat "$work/err"; exit 1; }
if ls "$work"/data/replay-session-*.part 2>/dev/null; then echo "the scratch recording was left behind"; exit 1; fi
tail -n 1 "$replay" | grep -q "^[0-9]* crash 11$" || { echo "the replay does not end with the crash"; exit 1; }
"$binary" --headless --replay "$replay" --log-level warn >"$work/out"
grep -q "the recorded session died of signal 11 in frame [0-9]*; replayed to there, the state matched" "$work/out" ||
    { cat "$work/out"; exit 1; }
rm -rf "$work"
