#!/usr/bin/env python3
"""Plots and report of the balance runner's runs.

    balance_plots.py OUT RUNDIR [RUNDIR...]

Each RUNDIR holds the runner's milestones.csv, samples.csv and run.json. Writes into OUT
park_level.png, rate_vs_earned.png, idle_gaps.png, runs_after_prestige.png, targets.csv and
report.html (the plots and the design targets, each marked met or missed with its figure).
The same inputs give the same files byte for byte.
"""

import csv
import html
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

matplotlib.rcParams["svg.hashsalt"] = "isleopolis"
PNG_META = {"Software": None}


def read_run(folder):
    with open(os.path.join(folder, "run.json"), encoding="utf-8") as f:
        run = json.load(f)
    with open(os.path.join(folder, "milestones.csv"), newline="", encoding="utf-8") as f:
        milestones = list(csv.DictReader(f))
    with open(os.path.join(folder, "samples.csv"), newline="", encoding="utf-8") as f:
        samples = list(csv.DictReader(f))
    for m in milestones:
        for k in ("game_s", "real_s", "value"):
            m[k] = float(m[k])
        m["run"] = int(m["run"])
    for s in samples:
        for k in ("game_s", "real_s", "coins", "rate_shown", "earned", "experience", "longest_wait_s"):
            s[k] = float(s[k])
        # The rate shown averaged over the minute the coins were earned in (older runs: the
        # rate at the minute's end).
        s["rate_shown_avg"] = float(s.get("rate_shown_avg") or s["rate_shown"])
        for k in ("minute", "run", "park_level"):
            s[k] = int(s[k])
    run["folder"] = folder
    run["milestones"] = milestones
    run["samples"] = samples
    return run


def level_time(run, level, run_index=1):
    """Game seconds from the run's start to a park level (None: not reached)."""
    for m in run["milestones"]:
        if m["event"] == "park_level" and m["run"] == run_index and int(m["detail"]) == level:
            return m["value"]
    return None


def prestige_times(run, clock="game_s"):
    return [m[clock] for m in run["milestones"] if m["event"] == "prestige"]


def longest_wait(run, start, end):
    """The longest wait with nothing affordable that began within [start, end) game seconds."""
    waits = [m["value"] for m in run["milestones"]
             if m["event"] == "wait" and start <= float(m["detail"]) < end]
    return max(waits, default=0.0)


def fmt_time(seconds):
    if seconds is None:
        return "not reached"
    if seconds < 120:
        return f"{seconds:.0f} s"
    if seconds < 2 * 3600:
        return f"{seconds / 60:.1f} min"
    return f"{seconds / 3600:.2f} h"


RATE_TARGET = "rate shown (the minute's average) / coins earned, each minute after each run's first 5"


def targets(run):
    """(target, wanted, measured text, met) for one run; the greedy player's table."""
    rows = []

    def add(name, wanted, value, met, text=None):
        rows.append((name, wanted, text if text is not None else fmt_time(value), bool(met)))

    first = run.get("firstUpgradeFromEarnings", -1)
    add("first upgrade paid from earnings", "<= 60 s", first if first >= 0 else None, 0 <= first <= 60)
    for level, low, high, wanted in ((5, 10 * 60, 13 * 60, "10-13 min"), (10, 45 * 60, 55 * 60, "45-55 min"),
                                     (20, 2.7 * 3600, 3.2 * 3600, "2.7-3.2 h")):
        t = level_time(run, level)
        add(f"park level {level}", wanted, t, t is not None and low <= t <= high)
    p = prestige_times(run)
    add("first prestige", "2.6-3.4 h", p[0] if p else None, bool(p) and 2.6 * 3600 <= p[0] <= 3.4 * 3600)
    # Each run's first five minutes are a park filling with its first visitors: after a
    # prestige the park restarts empty, as the game does at its start.
    run_start = {}
    for s in run["samples"]:
        run_start.setdefault(s["run"], s["minute"] - 1)
    steady = [s for s in run["samples"] if s["minute"] - run_start[s["run"]] > 5]
    # Both sides over the same minute: the shown rate averaged over it against the coins paid in it.
    ratios = [s["rate_shown_avg"] * 60 / s["earned"] for s in steady if s["earned"] > 0]
    silent = sum(1 for s in steady if s["earned"] <= 0)
    if ratios:
        out = sum(1 for r in ratios if not 0.5 <= r <= 2)
        text = (f"{min(ratios):.2f}-{max(ratios):.2f} (median {sorted(ratios)[len(ratios) // 2]:.2f}); "
                f"{out} of {len(ratios) + silent} minutes outside, {silent} with no income")
        add(RATE_TARGET, "0.5-2", None, out == 0 and silent == 0, text)
    else:
        add(RATE_TARGET, "0.5-2", None, False, "no minutes sampled")
    ratio = run.get("hourAwayRatio", -1)
    at = run.get("hourAwayAt", run["gameSeconds"])
    where = run.get("hourAwayWhere") or "the run's end"
    add("one hour away / one hour of play (no video)", "0.3-0.6", None, 0.3 <= ratio <= 0.6,
        f"{ratio:.3g} ({run.get('hourAwayCoins', 0):.4g} against {run.get('hourOfPlayCoins', 0):.4g} coins, "
        f"from a save at {at / 3600:.2f} h, {where})" if ratio >= 0 else "not measured")
    windows = [("first 4 h", 0, 4 * 3600)] + [(f"2 h after prestige {i + 1}", t, t + 2 * 3600)
                                              for i, t in enumerate(p)]
    worst = max((longest_wait(run, a, b), name) for name, a, b in windows)
    add("longest time with nothing affordable (first 4 h, 2 h after each prestige)", "<= 3 min", None,
        worst[0] <= 180, f"{fmt_time(worst[0])} ({worst[1]})")
    first10 = level_time(run, 10, 1)
    second10 = level_time(run, 10, 2)
    if first10 and second10:
        add("second run to park level 10, against the first", "<= 0.7x", None, second10 / first10 <= 0.7,
            f"{second10 / first10:.2f}x ({fmt_time(second10)} against {fmt_time(first10)})")
    else:
        add("second run to park level 10, against the first", "<= 0.7x", None, False,
            "no second run reached park level 10" if first10 else "park level 10 not reached")
    return rows


def casual_targets(run):
    p = prestige_times(run, "real_s")
    return [("casual: first prestige", "<= 2 real days", fmt_time(p[0]) if p else
             f"not reached in {run['realSeconds'] / 3600:.1f} real hours", bool(p) and p[0] <= 2 * 86400)]


def label(run):
    return f"{run['player']} seed {run['seed']}"


def hours_of(xs):
    return [x / 3600 for x in xs]


def plot_levels(runs, path):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for run in runs:
        clock = "game_s" if run["player"] == "greedy" else "real_s"
        xs, ys = [0.0], [1]
        for s in run["samples"]:
            xs.append(s[clock])
            ys.append(s["park_level"])
        ax.step(hours_of(xs), ys, where="post", label=label(run), alpha=0.8 if len(runs) < 4 else 0.5)
    ax.set_xlabel("hours (game time for greedy, wall-clock time for casual and idle)")
    ax.set_ylabel("park level")
    ax.set_title("Park level over time")
    ax.grid(alpha=0.3)
    if len(runs) <= 8:
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90, metadata=PNG_META)
    plt.close(fig)


def plot_rate(runs, path):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for i, run in enumerate(runs):
        xs = hours_of([s["game_s"] for s in run["samples"]])
        shown = [max(s["rate_shown_avg"] * 60, 1e-3) for s in run["samples"]]
        earned = [max(s["earned"], 1e-3) for s in run["samples"]]
        alpha = 0.9 if len(runs) == 1 else 0.4
        ax.plot(xs, shown, color="tab:orange", alpha=alpha, lw=1, label="rate shown x 60 (minute's average)" if i == 0 else None)
        ax.plot(xs, earned, color="tab:blue", alpha=alpha, lw=1, label="coins earned in the minute" if i == 0 else None)
    ax.set_yscale("log")
    ax.set_xlabel("game hours")
    ax.set_ylabel("coins per minute")
    ax.set_title("Rate shown against income earned")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90, metadata=PNG_META)
    plt.close(fig)


def plot_gaps(runs, path):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for run in runs:
        waits = [m for m in run["milestones"] if m["event"] == "wait"]
        ax.scatter(hours_of([float(m["detail"]) for m in waits]), [m["value"] / 60 for m in waits], s=8,
                   alpha=0.6, label=label(run))
        for t in prestige_times(run):
            ax.axvline(t / 3600, color="grey", lw=0.6, ls="--")
    ax.axhline(3, color="red", lw=1, label="3 min")
    ax.set_xlabel("game hours (dashed: prestiges)")
    ax.set_ylabel("minutes with nothing affordable")
    ax.set_title("Idle gaps")
    ax.grid(alpha=0.3)
    if len(runs) <= 8:
        ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90, metadata=PNG_META)
    plt.close(fig)


def plot_runs(runs, path):
    fig, ax = plt.subplots(figsize=(9, 4.5))
    colors = plt.rcParams["axes.prop_cycle"].by_key()["color"]
    for run in runs:
        levels = {}
        for m in run["milestones"]:
            if m["event"] == "park_level":
                levels.setdefault(m["run"], [(0.0, 1)]).append((m["value"], int(m["detail"])))
        for index, points in sorted(levels.items()):
            xs, ys = zip(*points)
            ax.step([x / 60 for x in xs], ys, where="post", color=colors[(index - 1) % len(colors)],
                    alpha=0.8 if len(runs) == 1 else 0.4, label=f"run {index}" if run is runs[0] else None)
    ax.set_xlabel("minutes since the run began (the game's start, or the prestige before it)")
    ax.set_ylabel("park level")
    ax.set_title("Each run after a prestige")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=8)
    fig.tight_layout()
    fig.savefig(path, dpi=90, metadata=PNG_META)
    plt.close(fig)


def write_report(out, runs, table):
    plots = [("park_level.png", "Park level over time"), ("rate_vs_earned.png", "Rate shown against income earned"),
             ("idle_gaps.png", "Idle gaps"), ("runs_after_prestige.png", "Each run after a prestige")]
    names = [label(r) for r in runs]
    lines = ["<!DOCTYPE html>", "<html><head><meta charset=\"utf-8\"><title>Isleopolis balance</title>",
             "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
             "td,th{border:1px solid #ccc;padding:4px 8px;text-align:left}.met{color:#060}.missed{color:#b00}"
             "img{max-width:100%}</style></head><body>",
             "<h1>Isleopolis balance</h1>",
             "<p>" + html.escape(", ".join(f"{label(r)}: {r['gameSeconds'] / 3600:.1f} game h, "
                                           f"{r['realSeconds'] / 3600:.1f} real h, {r['prestiges']} prestiges"
                                           for r in runs)) + "</p>",
             "<h2>Targets</h2>", "<table><tr><th>target</th><th>wanted</th>" +
             "".join(f"<th>{html.escape(n)}</th>" for n in names) + "</tr>"]
    for name, wanted, cells in table:
        row = f"<tr><td>{html.escape(name)}</td><td>{html.escape(wanted)}</td>"
        for cell in cells:
            if cell is None:
                row += "<td>-</td>"
            else:
                text, met = cell
                cls = "met" if met else "missed"
                row += f"<td class=\"{cls}\">{'met' if met else 'missed'}: {html.escape(text)}</td>"
        lines.append(row + "</tr>")
    lines.append("</table>")
    for png, title in plots:
        lines.append(f"<h2>{html.escape(title)}</h2><img src=\"{png}\" alt=\"{html.escape(title)}\">")
    lines.append("</body></html>")
    with open(os.path.join(out, "report.html"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = argv[1]
    os.makedirs(out, exist_ok=True)
    runs = [read_run(folder) for folder in argv[2:]]
    plot_levels(runs, os.path.join(out, "park_level.png"))
    plot_rate(runs, os.path.join(out, "rate_vs_earned.png"))
    plot_gaps(runs, os.path.join(out, "idle_gaps.png"))
    plot_runs(runs, os.path.join(out, "runs_after_prestige.png"))
    # One table: each target a row, each run a column (greedy targets on greedy runs, the
    # casual one on casual runs).
    table, order = {}, []
    for i, run in enumerate(runs):
        rows = targets(run) if run["player"] == "greedy" else casual_targets(run) if run["player"] == "casual" else []
        for name, wanted, text, met in rows:
            if name not in table:
                table[name] = (wanted, [None] * len(runs))
                order.append(name)
            table[name][1][i] = (text, met)
    rows = [(name, table[name][0], table[name][1]) for name in order]
    with open(os.path.join(out, "targets.csv"), "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        w.writerow(["target", "wanted", "run", "measured", "met"])
        for name, wanted, cells in rows:
            for run, cell in zip(runs, cells):
                if cell is not None:
                    w.writerow([name, wanted, label(run), cell[0], "met" if cell[1] else "missed"])
    write_report(out, runs, rows)
    for name, wanted, cells in rows:
        for run, cell in zip(runs, cells):
            if cell is not None:
                print(f"{'met   ' if cell[1] else 'MISSED'} {name} ({wanted}): {cell[0]} [{label(run)}]")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
