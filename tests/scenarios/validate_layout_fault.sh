#!/usr/bin/env bash
# validate_layout_fault.sh TOOLS WORKDIR: the shipped layout passes; a layout whose ride
# lane cannot fit, and one with a bridge to nowhere, are refused with a message that
# names the place.
set -euo pipefail
tools=$1 work=$2
cd "$(dirname "$0")/../.."
"$tools" validate assets/design --world assets/world > /dev/null
rm -rf "$work" && mkdir -p "$work"
expect_fault() {  # PYTHON_EDIT EXPECTED_TEXT
  python3 -c "import json,sys; w=json.load(open('assets/world/World01.json')); $1; json.dump(w, open('$work/World01.json','w'))"
  if "$tools" validate assets/design --world "$work" 2> "$work/err.txt"; then
    echo "validate accepted a broken layout ($1)"; exit 1
  fi
  grep -F "$2" "$work/err.txt" > /dev/null || { echo "expected '$2' in:"; cat "$work/err.txt"; exit 1; }
}
expect_fault "w['islands'][0]['structures'][1]['lane']={'slots': 9}" "Island0/Paths/ST00Branch: the queue lane of ST00"
expect_fault "w['islands'][0]['structures'][5]['to']='Island9'" "World01.json: /islands/0/structures/5/to: no island is named"
expect_fault "w['islands'][0]['structures'][0]['stop']=200" "Island0/walkway: PR00 (200 degrees) comes too close after"
