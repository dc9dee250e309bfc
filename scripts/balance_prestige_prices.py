#!/usr/bin/env python3
"""Re-prices the prestige rows from the second on in the design spreadsheet from a balance run.

    build/release/app/isleopolis-tools balance --hours 16 --out DIR
    python3 scripts/balance_prestige_prices.py DIR assets/design/design.fods [--run-minutes 80]
    build/dev/app/isleopolis-tools import assets/design/design.fods

After a prestige the coins kept from the run before (a few seconds of its income, which is
thousands of times the new run's early prices) buy the first islands at once, and the ticket
multiplier grows each run, so a run reaches its required park level sooner every time. What
is left to make a run last is its price: the greedy player stops buying once the prestige is
offered and saves the price from a flat income. Each row is priced at the balance the run
that pays it holds --run-minutes after its start (read off the run's samples while it saves,
carried on at its last income past their end), and never less than what --min-saving minutes
of saving bring. The price does not change how a run starts (the coins
kept are what the last visit's income overshoots it by), so the measured times stay valid.
Rows the run did not reach follow the last measured growth of the price per row.
The first row is left alone: it paces the first run, whose targets are met.
"""
import argparse
import csv
import math
import os
import re
import sys


def read_csv(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def round3(x):
    if x <= 0:
        return 0.0
    digits = 3 - int(math.floor(math.log10(x))) - 1
    return float(round(x, digits)) if digits > 0 else float(round(x / 10 ** -digits) * 10 ** -digits)


def measure(folder, requirements):
    """For each run that reached its row's required level: (row, minutes to the level, coins a minute)."""
    milestones = read_csv(os.path.join(folder, "milestones.csv"))
    samples = read_csv(os.path.join(folder, "samples.csv"))
    starts = {1: 0.0}
    ends = {}
    reached = {}
    last_level = {}
    for m in milestones:
        run = int(m["run"])
        t = float(m["game_s"])
        if m["event"] == "prestige":
            starts[run] = t
            ends[run - 1] = t
        elif m["event"] == "park_level":
            last_level[run] = t
            row = run - 1
            if row < len(requirements) and int(m["detail"]) >= requirements[row] and row not in reached:
                reached[row] = t
    # The last level is not logged as reached; a run that paid its prestige reached it by its
    # last level-up.
    for run, end in ends.items():
        if run - 1 < len(requirements) and run - 1 not in reached and run in last_level:
            reached[run - 1] = last_level[run]
    out = {}
    for row, t in reached.items():
        run = row + 1
        end = ends.get(run, float("inf"))
        # The player holds every purchase from here on, so the balance only grows: with ticket
        # income, and with the rewards and new rides of the levels its guests still bring.
        saving = [(float(s["game_s"]), float(s["coins"]), float(s["earned"])) for s in samples
                  if int(s["run"]) == run and t + 60 <= float(s["game_s"]) < end]
        if saving:
            out[row] = ((t - starts[run]) / 60, starts[run], saving)
    return out


def balance_at(saving, when):
    """The coins held at game time `when`, read off the saving phase or carried on from its end."""
    for (t0, c0, _), (t1, c1, _) in zip(saving, saving[1:]):
        if t0 <= when <= t1:
            return c0 + (c1 - c0) * (when - t0) / (t1 - t0)
    t, coins, _ = saving[-1]
    if when <= saving[0][0]:
        return saving[0][1]
    last = sorted(e for _, _, e in saving[-5:])
    return coins + (when - t) / 60 * last[len(last) // 2]


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("run_folder")
    ap.add_argument("fods")
    ap.add_argument("--run-minutes", type=float, default=80)
    ap.add_argument("--min-saving", type=float, default=12)
    args = ap.parse_args()

    text = open(args.fods, encoding="utf-8").read()
    start = text.index('table:name="PrestigeLevelData"')
    end = text.index("</table:table>", start)
    rows = re.findall(r"<table:table-row>.*?</table:table-row>", text[start:end], re.S)[1:]
    cell = re.compile(r"<table:table-cell(?: [^>]*)?(?:/>|>.*?</table:table-cell>)", re.S)
    value = re.compile(r'office:value="([^"]*)"')

    def cells(row):
        return cell.findall(row)

    def number(c):
        m = value.search(c)
        return float(m.group(1)) if m else None

    costs = [number(cells(r)[2]) for r in rows]
    requirements = [int(number(cells(r)[4])) for r in rows]
    measured = measure(args.run_folder, requirements)

    new = list(costs)
    growth = None
    for i in range(1, len(rows)):
        if i in measured:
            minutes, run_start, saving = measured[i]
            total = max(args.run_minutes, minutes + args.min_saving)
            new[i] = round3(balance_at(saving, run_start + total * 60))
            print(f"row {i + 1}: level {requirements[i]} after {minutes:.0f} min, saving {total - minutes:.0f} min: "
                  f"{costs[i]:.3g} -> {new[i]:.3g}")
            if i - 1 >= 1 and (i - 1) in measured:
                growth = new[i] / new[i - 1]
        else:
            step = growth if growth else costs[i] / costs[i - 1]
            new[i] = round3(new[i - 1] * max(step, 1.01))
            print(f"row {i + 1}: not reached; x{step:.3g} of the row before: {costs[i]:.3g} -> {new[i]:.3g}")
    for i in range(1, len(new)):
        if new[i] <= new[i - 1]:
            new[i] = round3(new[i - 1] * 1.01)

    section = text[start:end]
    for i, r in enumerate(rows):
        if i == 0 or new[i] == costs[i]:
            continue
        c = cells(r)[2]
        v = repr(new[i])
        fresh = f'<table:table-cell office:value-type="float" office:value="{v}"><text:p>{v}</text:p></table:table-cell>'
        section = section.replace(r, r.replace(c, fresh, 1), 1)
    with open(args.fods, "w", encoding="utf-8", newline="") as f:
        f.write(text[:start] + section + text[end:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
