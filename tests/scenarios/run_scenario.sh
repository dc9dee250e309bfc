#!/usr/bin/env bash
# Runs one sim scenario in a fresh save folder: run_scenario.sh SIM SCRIPT WORKDIR [EXPECTED_OUTPUT]
# With EXPECTED_OUTPUT, the printed JSON must match it byte for byte.
set -euo pipefail
sim=$1 script=$2 work=$3 expected=${4:-}
rm -rf "$work"
mkdir -p "$work"
cd "$(dirname "$0")/../.."
# A script may ask for sim flags of its own on a line "# sim-flags: --quiz".
read -r -a flags <<< "$(sed -n 's/^# sim-flags: *//p' "$script" | head -n 1)"
# "# sim-data: scratch" runs the game on a copy of the design folder (the sounds beside it
# linked), for scripts that write the design data.
data=assets/design
if grep -q '^# sim-data: scratch' "$script"; then
  mkdir -p "$work/assets"
  cp -r assets/design "$work/assets/design"
  ln -s "$PWD/assets/audio" "$work/assets/audio"
  data="$work/assets/design"
fi
"$sim" --data "$data" --world assets/world --save-dir "$work/save" "${flags[@]}" --script "$script" > "$work/out.json"
if [ -n "$expected" ]; then
  diff -u "$expected" "$work/out.json"
fi
