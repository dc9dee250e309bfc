#!/bin/sh
# run_process.sh SIM GAME PNG_CHECK SOURCE_DIR WORKDIR
# SIGTERM, SIGINT and SIGHUP end the game as closing the window does: it pauses and saves
# first, so the gems given since the last save are on disk, in the sim and in the window.
# A second copy on a save folder that a running copy holds does not start: one line, and
# the same words in an alert in the window, also when it plays a script; once the first copy is
# gone (even killed) the folder is free again.
set -u
sim=$1 game=$2 check=$3 source=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
fail() { echo "run_process: $*" >&2; exit 1; }

# Waits (up to a minute) for a script's state line in OUT; kills PID and fails with WHY if
# it never comes.
await_state() {
  out=$1 pid=$2 why=$3
  i=0
  until grep -q '"frame"' "$out" 2>/dev/null; do
    i=$((i + 1))
    [ "$i" -lt 600 ] || { kill -KILL "$pid"; fail "$why"; }
    sleep 0.1
  done
}

# stop NAME SIGNAL EXPECTED_CODE PROGRAM ARGS...: plays until the script's state line, then
# sends the signal.
stop() {
  name=$1 signal=$2 expected=$3
  shift 3
  "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
  await_state "$work/$name.out" "$pid" "$name: the script never got to its state line"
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

# Two copies: the first plays on, the second says so and ends.
printf 'run 1\nstate\nrun 100000\n' >"$work/hold.txt"
"$sim" --save-dir "$work/save" --data "$source/assets/design" --world "$source/assets/world" \
  --script "$work/hold.txt" >"$work/hold.out" 2>"$work/hold.err" &
holder=$!
await_state "$work/hold.out" "$holder" "hold: the first copy never started"
line="Isleopolis is already running on the save folder $work/save (process $holder)"
printf 'state\n' | "$sim" --save-dir "$work/save" --data "$source/assets/design" --world "$source/assets/world" \
  >"$work/second_sim.out" 2>"$work/second_sim.err"
code=$?
[ "$code" -eq 2 ] || { kill -KILL "$holder"; fail "second_sim: exit code $code, expected 2"; }
grep -qF "$line" "$work/second_sim.err" || { kill -KILL "$holder"; fail "second_sim: no line \"$line\" in: $(cat "$work/second_sim.err")"; }
SDL_VIDEODRIVER=offscreen "$game" --windowed 1280x720 --save-dir "$work/save" --frames 30 \
  --screenshot "$work/second.png" >"$work/second.out" 2>"$work/second.err"
code=$?
[ "$code" -eq 1 ] || { kill -KILL "$holder"; fail "second: exit code $code, expected 1"; }
grep -qF "$line" "$work/second.err" || { kill -KILL "$holder"; fail "second: no line in: $(cat "$work/second.err")"; }
"$check" --alert "$work/second.png" || { kill -KILL "$holder"; fail "second: no alert in the screenshot"; }
# The same alert for a window that plays a script.
printf 'state\n' >"$work/second_script.txt"
SDL_VIDEODRIVER=offscreen "$game" --windowed 1280x720 --save-dir "$work/save" --script "$work/second_script.txt" \
  --frames 30 --screenshot "$work/second_script.png" >"$work/second_script.out" 2>"$work/second_script.err"
code=$?
[ "$code" -eq 2 ] || { kill -KILL "$holder"; fail "second_script: exit code $code, expected 2"; }
grep -qF "$line" "$work/second_script.err" ||
  { kill -KILL "$holder"; fail "second_script: no line in: $(cat "$work/second_script.err")"; }
"$check" --alert "$work/second_script.png" ||
  { kill -KILL "$holder"; fail "second_script: no alert in the screenshot"; }
# The first copy killed outright: its lock goes with it.
kill -KILL "$holder"
wait "$holder"
printf 'run 1\ngive hard 1\npause\n' | "$sim" --save-dir "$work/save" --data "$source/assets/design" \
  --world "$source/assets/world" >"$work/after.out" 2>"$work/after.err" || fail "after: $(cat "$work/after.err")"
[ "$(hard)" = "798.0" ] || fail "after: the save holds $(hard) gems, expected 798.0"
echo "run_process: all cases passed"
