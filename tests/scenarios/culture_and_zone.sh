#!/usr/bin/env bash
# Plays culture_and_zone.sim plainly and again under LC_ALL=de_DE.UTF-8 (decimal comma) and
# TZ=Asia/Kathmandu (+05:45): the saved texts and the sim's output must be the same bytes.
# culture_and_zone.sh SIM WORKDIR. Exits 77 (skipped) where the machine cannot make the locale.
set -euo pipefail
sim=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  # A private copy of the locale, so that nothing on the machine changes.
  mkdir -p "$work/locale"
  if ! command -v localedef > /dev/null ||
     ! localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2> "$work/localedef.log"; then
    echo "the de_DE.UTF-8 locale cannot be made here (install the locales package)"
    exit 77
  fi
  export LOCPATH=$work/locale
  # With LOCPATH set, glibc keeps the path list that p11-kit's start-up newlocale() builds.
  echo "leak:__argz_add_sep" > "$work/lsan.supp"
  export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$work/lsan.supp:print_suppressions=0"
fi
if [ ! -e /usr/share/zoneinfo/Asia/Kathmandu ]; then
  echo "no Asia/Kathmandu zone here (install tzdata)"
  exit 77
fi
# The locale must really be in force: the shell's own printf then writes a decimal comma.
[ "$(LC_ALL=de_DE.UTF-8 printf '%.1f' 1,5)" = "1,5" ] || { echo "de_DE.UTF-8 is not in force"; exit 1; }
[ "$(TZ=Asia/Kathmandu date -d @1700000000 +%z)" = "+0545" ] || { echo "TZ=Asia/Kathmandu is not +0545"; exit 1; }

env -u LC_ALL -u LANG -u TZ "$here/run_scenario.sh" "$sim" "$here/culture_and_zone.sim" "$work/plain"
env LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 TZ=Asia/Kathmandu \
  "$here/run_scenario.sh" "$sim" "$here/culture_and_zone.sim" "$work/de_kathmandu" "$work/plain/out.json"
# The preferences store as the runs left it, entry by entry.
printf 'prefs isleopolis\nprefs isleopolis.bak\n' > "$work/prefs.sim"
for run in plain de_kathmandu; do
  "$sim" --data "$here/../../assets/design" --world "$here/../../assets/world" --save-dir "$work/$run/save" \
    --script "$work/prefs.sim" > "$work/$run/prefs.json"
done
diff -u "$work/plain/prefs.json" "$work/de_kathmandu/prefs.json"
echo "the same bytes under de_DE.UTF-8 and Asia/Kathmandu"
