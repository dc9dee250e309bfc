#!/usr/bin/env python3
"""Re-weights the experience sources and moves the park-level table with them, so that the
first run keeps its pace.

    build/release/app/isleopolis-tools balance --hours 4 --out DIR
    python3 scripts/balance_exp_table.py DIR assets/design/design.fods --upgrade 20 --other 1
    build/dev/app/isleopolis-tools import assets/design/design.fods

The runner logs, at each level-up, how many upgrades and builds the run has made and how much
experience guests and the passive timer brought (`level_experience`). With the upgrade worth
--upgrade and guests and the timer --other times what they are worth now, each level of the
first run up to --calibrate-to is set to what the same player holds, in the new weights, at
the moment it reached that level before (the upgrades that crossed the threshold, and the rest
as it was then), so the first run levels up at the same moments. Levels above that move by
their upgrade share. Experience unlocks and quest windows keep their place within their
level. The run must be made with the data the script is given.
"""
import argparse
import bisect
import csv
import math
import os
import re
import sys

CELL = re.compile(r"<table:table-cell(?: [^>]*)?(?:/>|>.*?</table:table-cell>)", re.S)
VALUE = re.compile(r'office:value="([^"]*)"')


class Sheet:
    def __init__(self, text, name):
        self.start = text.index(f'table:name="{name}"')
        self.end = text.index("</table:table>", self.start)
        self.body = text[self.start:self.end]
        self.rows = re.findall(r"<table:table-row>.*?</table:table-row>", self.body, re.S)
        header = [re.sub(r"<[^>]+>", "", c) for c in CELL.findall(self.rows[0])]
        self.columns = {h.replace(" ", "").lower(): i for i, h in enumerate(header)}
        for r in self.rows:
            if "number-columns-repeated" in r:
                raise SystemExit(f"{name}: repeated cells are not handled")

    def get(self, row, column):
        c = CELL.findall(self.rows[row])[self.columns[column.lower()]]
        m = VALUE.search(c)
        return float(m.group(1)) if m else None

    def set(self, row, column, value):
        old = self.rows[row]
        cells = CELL.findall(old)
        text = str(int(value)) if float(value).is_integer() else repr(float(value))
        cells[self.columns[column.lower()]] = (
            f'<table:table-cell office:value-type="float" office:value="{text}"><text:p>{text}</text:p>'
            "</table:table-cell>")
        new = "<table:table-row>" + "".join(cells) + "</table:table-row>"
        self.body = self.body.replace(old, new, 1)
        self.rows[row] = new

    def put(self, text):
        return text[:self.start] + self.body + text[self.end:]


def first_run_levels(folder):
    """{level: (upgrades, other experience)} at each level-up of the first run."""
    out = {}
    with open(os.path.join(folder, "milestones.csv"), newline="") as f:
        rows = list(csv.DictReader(f))
    for i, m in enumerate(rows):
        if m["event"] != "level_experience" or m["run"] != "1":
            continue
        level = next(int(p["detail"]) for p in reversed(rows[:i]) if p["event"] == "park_level")
        words = m["detail"].split()
        out[level] = (int(words[0]), float(words[2]))
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("run_folder")
    ap.add_argument("fods")
    ap.add_argument("--upgrade", type=float, required=True, help="experience of an upgrade or build")
    ap.add_argument("--other", type=float, default=1.0, help="factor on guests' and the timer's experience")
    ap.add_argument("--calibrate-to", type=int, default=20, help="the last level the first run sets")
    args = ap.parse_args()

    text = open(args.fods, encoding="utf-8").read()
    exp = Sheet(text, "Experience")
    sources = {re.sub(r"<[^>]+>", "", CELL.findall(r)[0]): i for i, r in enumerate(exp.rows)}
    old_upgrade = exp.get(sources["structure upgrade"], "Amount")
    exp.set(sources["structure upgrade"], "Amount", args.upgrade)
    for name in ("Passive", "guest enters park", "guest finish ride"):
        exp.set(sources[name], "Amount", exp.get(sources[name], "Amount") * args.other)
    text = exp.put(text)

    levels = Sheet(text, "ParkLevelData")
    old = [levels.get(i, "Experience_Needed") for i in range(1, len(levels.rows))]
    measured = first_run_levels(args.run_folder)
    new = [0.0]
    for index in range(1, len(old)):
        level = index + 1
        if level <= args.calibrate_to:
            if level not in measured:
                raise SystemExit(f"the first run of {args.run_folder} did not reach park level {level}")
            upgrades, other = measured[level]
            # The upgrade that crossed the threshold, and the rest as it stood then.
            crossing = min(upgrades, max(0, math.ceil((old[index] - other) / old_upgrade - 1e-9)))
            rest = max(0.0, min(other, old[index] - old_upgrade * crossing))
            value = args.upgrade * crossing + args.other * rest
        else:
            value = new[-1] + (old[index] - old[index - 1]) * args.upgrade / old_upgrade
        new.append(float(max(round(value), new[-1] + 1)))
    for index, value in enumerate(new):
        if index:
            levels.set(index + 1, "Experience_Needed", value)
    text = levels.put(text)

    def remap(x):
        """An experience total at the same place within its level in the new table."""
        i = max(0, min(bisect.bisect_right(old, x) - 1, len(old) - 2))
        share = (x - old[i]) / (old[i + 1] - old[i])
        return float(round(new[i] + share * (new[i + 1] - new[i])))

    unlocks = Sheet(text, "ExpUnlocks")
    for i in range(1, len(unlocks.rows)):
        unlocks.set(i, "EXP_requirement", remap(unlocks.get(i, "EXP_requirement")))
    text = unlocks.put(text)
    quests = Sheet(text, "QuestData")
    for i in range(1, len(quests.rows)):
        for column in ("StartExp", "EndExp"):
            v = quests.get(i, column)
            if v:
                quests.set(i, column, remap(v))
    text = quests.put(text)

    for index in range(1, len(old)):
        print(f"park level {index + 1}: {old[index]:.0f} -> {new[index]:.0f}")
    with open(args.fods, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
