#!/usr/bin/env python3
"""One game hour of the greedy player through `isleopolis-tools balance`: the outputs are
complete (CSV headers, a sample for every game minute, the milestones, the plots and the
report) and the early game meets its design targets.

    check_balance.py TOOLS SOURCE_DIR OUT_DIR
"""

import csv
import json
import math
import os
import shutil
import subprocess
import sys

SAMPLES_HEADER = ["minute", "game_s", "real_s", "run", "park_level", "coins", "rate_shown", "earned", "experience",
                  "longest_wait_s", "rate_shown_avg"]
MILESTONES_HEADER = ["game_s", "real_s", "run", "event", "detail", "value"]
PLOTS = ["park_level.png", "rate_vs_earned.png", "idle_gaps.png", "runs_after_prestige.png"]
# The early game's targets: (what, limit in game seconds).
FIRST_UPGRADE_LIMIT = 60
LEVEL_5_LIMIT = 13 * 60

failures = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message)


def main(tools, source, out):
    shutil.rmtree(out, ignore_errors=True)
    cmd = [tools, "balance", "--hours", "1", "--player", "greedy", "--seed", "1", "--out", out,
           "--data", os.path.join(source, "assets/design"), "--world", os.path.join(source, "assets/world"),
           "--plots-script", os.path.join(source, "scripts/balance_plots.py")]
    done = subprocess.run(cmd, capture_output=True, text=True, timeout=900)
    sys.stdout.write(done.stdout)
    if done.returncode != 0:
        sys.stdout.write(done.stderr)
        fail(f"the runner exited with {done.returncode}")
        return
    if "[balance greedy seed 1] game 1 h" not in done.stderr:
        fail("no progress line for the first game hour")

    with open(os.path.join(out, "samples.csv"), newline="") as f:
        rows = list(csv.reader(f))
    if rows[0] != SAMPLES_HEADER:
        fail(f"samples.csv header is {rows[0]}")
    minutes = [int(r[0]) for r in rows[1:]]
    if minutes != list(range(1, 61)):
        fail(f"samples.csv should hold minutes 1 to 60, holds {minutes[:3]}...{minutes[-3:]} ({len(minutes)} rows)")
    for r in rows[1:]:
        if len(r) != len(SAMPLES_HEADER) or not all(math.isfinite(float(v)) for v in r):
            fail(f"samples.csv row {r} is incomplete or not finite")
            break
    earned = [float(r[7]) for r in rows[6:]]
    if not earned or min(earned) <= 0:
        fail("a minute after the first five earned no coins")
    averaged = [float(r[10]) for r in rows[6:] if len(r) == len(SAMPLES_HEADER)]
    if not averaged or min(averaged) <= 0:
        fail("a minute after the first five has no average shown rate")

    with open(os.path.join(out, "milestones.csv"), newline="") as f:
        milestones = list(csv.DictReader(f))
        header = list(milestones[0].keys()) if milestones else []
    if header != MILESTONES_HEADER:
        fail(f"milestones.csv header is {header}")
    events = {m["event"] for m in milestones}
    for event in ("first_play_end", "first_upgrade_from_earnings", "park_level", "ride_bought", "hour_away", "end"):
        if event not in events:
            fail(f"milestones.csv has no {event} row")
    levels = [int(m["detail"]) for m in milestones if m["event"] == "park_level"]
    if levels != list(range(2, 2 + len(levels))) or len(levels) < 4:
        fail(f"park levels should climb one by one from 2, are {levels}")
    # Each level-up's experience by source adds up to the experience held (the level table's
    # calibration reads it), with the upgrade worth what the design data say.
    with open(os.path.join(source, "assets/design/database/experienceDatas.json")) as f:
        upgrade = json.load(f)["structuresUpgradeExp"]
    sources = [m for m in milestones if m["event"] == "level_experience"]
    if len(sources) != len(levels):
        fail(f"{len(sources)} level_experience rows for {len(levels)} level-ups")
    for m in sources:
        words = m["detail"].split()
        held = float(m["value"])
        total = int(words[0]) * upgrade + float(words[2])
        if len(words) != 4 or int(words[0]) <= 0 or abs(total - held) > 1e-4 * held + 1:
            fail(f"level_experience {m['detail']!r} does not add up to the {held:g} experience held")
            break

    for png in PLOTS:
        path = os.path.join(out, png)
        if not os.path.exists(path):
            fail(f"{png} is missing")
            continue
        with open(path, "rb") as f:
            data = f.read()
        if not data.startswith(b"\x89PNG\r\n\x1a\n") or len(data) < 5000:
            fail(f"{png} is not a plot ({len(data)} bytes)")
    with open(os.path.join(out, "report.html"), encoding="utf-8") as f:
        report = f.read()
    for png in PLOTS:
        if f'src="{png}"' not in report:
            fail(f"report.html does not show {png}")
    for target in ("first upgrade paid from earnings", "park level 5", "first prestige", "one hour away"):
        if target not in report:
            fail(f"report.html's table has no row for {target}")

    # The early targets.
    with open(os.path.join(out, "run.json")) as f:
        run = json.load(f)
    # The hour away is measured from a branched save: both sides earned something.
    if not (run.get("hourOfPlayCoins", 0) > 0 and run.get("hourAwayCoins", 0) > 0 and run.get("hourAwayWhere")):
        fail(f"the hour away was not measured from a branched save: {run.get('hourOfPlayCoins')} coins played, "
             f"{run.get('hourAwayCoins')} away, at {run.get('hourAwayWhere')!r}")
    first = run["firstUpgradeFromEarnings"]
    if not 0 <= first <= FIRST_UPGRADE_LIMIT:
        fail(f"target: the first upgrade paid from earnings within {FIRST_UPGRADE_LIMIT} s of the first play's "
             f"end; measured {first:.0f} s")
    level5 = [float(m["value"]) for m in milestones if m["event"] == "park_level" and m["detail"] == "5"]
    if not level5 or level5[0] > LEVEL_5_LIMIT:
        got = f"{level5[0] / 60:.1f} min" if level5 else "not reached"
        fail(f"target: park level 5 within {LEVEL_5_LIMIT // 60} min of the game's start; measured {got}")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        print(__doc__.strip())
        sys.exit(2)
    main(*sys.argv[1:])
    print(f"{0 if failures else 1} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)
