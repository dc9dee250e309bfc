#!/bin/sh
# check_shots.sh PNG_CHECK WORKDIR tutorial|panel|surprises|shop|skins|debug|quiz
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
# Fails unless the rectangle X,Y,W,H lies whole inside the 1280x720 window.
inside() {
  echo "$1" | awk -F, '{ if ($3 <= 0 || $4 <= 0 || $1 < 0 || $2 < 0 || $1 + $3 > 1280 || $2 + $4 > 720) {
    printf "the rectangle %s is not whole in the window\n", $0 > "/dev/stderr"; exit 1 } }'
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
  shop)
    # The shop and then the offer panel over it, each drawn whole in the window.
    inside "$(rect 1)"
    inside "$(rect 2)"
    "$check" shop.png 1280 720
    "$check" offer.png 1280 720
    "$check" --differ shop.png offer.png
    ;;
  skins)
    # A click apart, the ride viewed in its old skin and in its new one: the picture changes
    # in the ride's screen area, more than elsewhere; then the park showing it.
    "$check" list_classic.png 1280 720
    "$check" list_jets.png 1280 720
    "$check" --differ-in list_classic.png list_jets.png "$(rect 1)"
    "$check" park_jets.png 1280 720
    ;;
  debug)
    # The developer panel over the park with the game's own menu hidden, and the menu back
    # once it is closed.
    "$check" debug_panel.png 1280 720
    "$check" debug_panel_closed.png 1280 720
    "$check" --differ debug_panel.png debug_panel_closed.png
    ;;
  quiz)
    # Each of the quiz's screens drawn whole, and each different from the one before.
    for shot in quiz_start quiz_game quiz_short quiz_result; do "$check" "$shot.png" 1280 720; done
    "$check" --differ quiz_start.png quiz_game.png
    "$check" --differ quiz_game.png quiz_result.png
    ;;
esac
