#!/bin/sh
# run_script.sh offscreen|xvfb PROGRAM WORKDIR SCRIPT [PUT_SAVE SAVE_FILE]
# Plays a script of the sim's commands in the window at 1280x720 (the player's actions as
# mouse clicks), in WORKDIR with its save folder there; what the script prints goes to
# WORKDIR/out.txt. With PUT_SAVE and SAVE_FILE the game starts on that save. The script's
# own expectations decide; the caller checks the pictures it wrote.
set -eu
mode=$1 program=$2 work=$3 script=$4
rm -rf "$work"
mkdir -p "$work/save"
if [ $# -ge 6 ]; then
  "$5" "$work/save" "$6"
fi
# A script may ask for flags of its own on a line "# sim-flags: --quiz".
flags=$(sed -n 's/^# sim-flags: *//p' "$script" | head -n 1)
# "# sim-data: scratch" plays on a copy of the design folder (the sounds beside it linked), for
# scripts that write the design data.
if grep -q '^# sim-data: scratch' "$script"; then
  src=$(cd "$(dirname "$0")/../.." && pwd)
  mkdir -p "$work/assets"
  cp -r "$src/assets/design" "$work/assets/design"
  ln -s "$src/assets/audio" "$work/assets/audio"
  flags="$flags --data $work/assets/design"
fi
cd "$work"
if [ "$mode" = xvfb ]; then
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$program" --windowed 1280x720 --save-dir "$work/save" --seed 7 $flags --script "$script" > out.txt
else
  # shellcheck disable=SC2086
  SDL_VIDEODRIVER=offscreen "$program" --windowed 1280x720 --save-dir "$work/save" --seed 7 $flags \
    --script "$script" > out.txt
fi
