#!/bin/sh
# run_signals.sh SIM GAME SOURCE_DIR WORKDIR
# SIGTERM, SIGINT and SIGHUP end the game as closing the window does: it pauses and saves
# first, so the gems given since the last save are on disk, in the sim and in the window.
set -u
sim=$1 game=$2 source=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
fail() { echo "run_signals: $*" >&2; exit 1; }

# stop NAME SIGNAL EXPECTED_CODE PROGRAM ARGS...: plays until the script's state line, then
# sends the signal.
stop() {
  name=$1 signal=$2 expected=$3
  shift 3
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  i=0
  until grep -q '"frame"' "$work/$name.out" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -lt 600 ] || { kill -KILL "$pid"; fail "$name: the script never got to its state line"; }
    sleep 0.1
  done
  kill "-$signal" "$pid"
  wait "$pid"
  code=$?
  [ "$code" -eq "$expected" ] || fail "$name: exit code $code, expected $expected: $(cat "$work/$name.err")"
  grep -qF "SIG$signal: the game pauses and saves, as when the window is closed" "$work/$name.err" ||
    fail "$name: no line for SIG$signal in: $(cat "$work/$name.err")"
}

hard() {  # the gems of the save on disk
  printf 'prefs isleopolis\n' | "$sim" --save-dir "$work/save" --data "$source/assets/design" \
    --world "$source/assets/world" | grep -o 'hardCurrency[^}]*' | grep -o 'value[^,]*' | tr -dc '0-9.'
}

printf 'put-prefs isleopolis @%s/tests/scenarios/saves/park_everything.json\nrestart\nrun 2\ngive hard 777\nstate\nrun 100000\n' \
  "$source" >"$work/first.txt"
stop sim_term TERM 143 "$sim" --save-dir "$work/save" --data "$source/assets/design" --world "$source/assets/world" \
  --script "$work/first.txt"
[ "$(hard)" = "777.0" ] || fail "sim_term: the save holds $(hard) gems, expected 777.0"

printf 'run 2\ngive hard 10\nstate\nrun 100000\n' >"$work/more.txt"
stop sim_hup HUP 129 "$sim" --save-dir "$work/save" --data "$source/assets/design" --world "$source/assets/world" \
  --script "$work/more.txt"
[ "$(hard)" = "787.0" ] || fail "sim_hup: the save holds $(hard) gems, expected 787.0"

stop window_int INT 130 "$game" --windowed 1280x720 --save-dir "$work/save" --script "$work/more.txt"
[ "$(hard)" = "797.0" ] || fail "window_int: the save holds $(hard) gems, expected 797.0"
echo "run_signals: all cases passed"
