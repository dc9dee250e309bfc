#!/bin/sh
# check_shots.sh PNG_CHECK WORKDIR tutorial|panel|surprises|quiz
# After run_script.sh: checks the pictures a window script wrote, at the rectangles it
# printed ("rect PATH" lines in out.txt).
set -eu
check=$1 work=$2 what=$3
cd "$work"
# The rectangle of the n-th "rect" line: X,Y,W,H.
rect() {
  grep '"path"' out.txt | sed -n "${1}p" | sed 's/.*"x":\([0-9-]*\),"y":\([0-9-]*\),"w":\([0-9]*\),"h":\([0-9]*\).*/\1,\2,\3,\4/'
}
# A rectangle X,Y,W,H made smaller by N pixels on every side.
inset() {
  echo "$1" | awk -F, -v n="$2" '{ printf "%d,%d,%d,%d", $1 + n, $2 + n, $3 - 2 * n, $4 - 2 * n }'
}
case "$what" in
  tutorial)
    # The welcome page over a dimmed park, then the first ride's card clear in the dimmed
    # upgrade list.
    "$check" welcome.png 1280 720
    "$check" --dim-outside welcome.png "$(rect 1)"
    "$check" overlay.png 1280 720
    "$check" --dim-outside overlay.png "$(rect 2)"
    ;;
  panel)
    # The offline panel hides the park moving on under it (inside its rounded corners).
    "$check" panel_a.png 1280 720
    "$check" --same-in panel_a.png panel_b.png "$(inset "$(rect 1)" 10)"
    ;;
  surprises)
    # The emoji and chest panels opened by clicks on the park, drawn whole.
    "$check" emoji_panel.png 1280 720
    "$check" chest_panel.png 1280 720
    ;;
  quiz)
    # Each of the quiz's screens drawn whole, and each different from the one before.
    for shot in quiz_start quiz_game quiz_short quiz_result; do "$check" "$shot.png" 1280 720; done
    "$check" --differ quiz_start.png quiz_game.png
    "$check" --differ quiz_game.png quiz_result.png
    ;;
esac
