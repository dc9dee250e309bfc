#!/bin/sh
# run_window.sh offscreen|xvfb PROGRAM PNG_CHECK SCREENSHOT SAVE_DIR FRAMES [PUT_SAVE SAVE_FILE]
# Runs the window for FRAMES frames at 1280x720, writes a screenshot and checks it. With
# PUT_SAVE and SAVE_FILE the game starts as a returning player on that save.
set -eu
mode=$1 program=$2 check=$3 shot=$4 save=$5 frames=$6
rm -rf "$save" "$shot"
mkdir -p "$save"
if [ $# -ge 8 ]; then
  "$7" "$save" "$8"
fi
extra=""
case "$(basename "$program")" in
  isleopolis) extra="--save-dir $save --seed 7" ;;
  *) extra="--seed 7" ;;
esac
if [ "$mode" = xvfb ]; then
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1600x1000x24" \
    "$program" --frames "$frames" --windowed 1280x720 --screenshot "$shot" $extra
else
  SDL_VIDEODRIVER=offscreen "$program" --frames "$frames" --windowed 1280x720 --screenshot "$shot" $extra
fi
"$check" "$shot" 1280 720
