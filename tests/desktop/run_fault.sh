#!/bin/sh
# run_fault.sh PROGRAM PNG_CHECK WORKDIR
# The game started on design data or a park layout that cannot be loaded: one line
# naming the cause, the same words as an alert in the window, exit code 1; the alert's
# button ends the program.
set -u
program=$1 check=$2 work=$3
rm -rf "$work"
mkdir -p "$work/save"
fail() { echo "run_fault: $*" >&2; exit 1; }

expect_fault() {  # NAME EXPECTED_LINE OPTIONS...
  name=$1 line=$2
  shift 2
  SDL_VIDEODRIVER=offscreen "$program" --windowed 1280x720 --save-dir "$work/save" "$@" \
    >"$work/$name.out" 2>"$work/$name.err"
  code=$?
  [ "$code" -eq 1 ] || fail "$name: exit code $code, expected 1"
  grep -qF "$line" "$work/$name.err" || fail "$name: no line \"$line\" in: $(cat "$work/$name.err")"
}

# The alert stays up for as many frames as asked and is in the screenshot.
expect_fault data "isleopolis: /nonexistent/isleopolis-design: the design data folder does not exist" \
  --data /nonexistent/isleopolis-design --frames 30 --screenshot "$work/data.png"
"$check" --alert "$work/data.png" || fail "data: no alert in the screenshot"
expect_fault world "isleopolis: Cannot read /nonexistent/isleopolis-world/World01.json" \
  --world /nonexistent/isleopolis-world --frames 30 --screenshot "$work/world.png"
"$check" --alert "$work/world.png" || fail "world: no alert in the screenshot"

# A click beside the button leaves the alert up; pressing Quit ends the run long before its frames are done: no screenshot is written.
expect_fault quit "the design data folder does not exist" \
  --data /nonexistent/isleopolis-design --frames 100000 --click 937,475@5 --screenshot "$work/quit.png"
[ ! -e "$work/quit.png" ] || fail "quit: the alert's button did not end the program"
expect_fault beside "the design data folder does not exist" \
  --data /nonexistent/isleopolis-design --frames 30 --click 200,600@5 --screenshot "$work/beside.png"
"$check" --alert "$work/beside.png" || fail "beside: a click beside the button closed the alert"
echo "run_fault: all cases passed"
