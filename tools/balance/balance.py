#!/usr/bin/env python3
"""Plays the whole level list with the autoplay bot over many seeds and writes the balance
table: per level the bot's win rate, how it won, the game time, kills, money, hero level, the
hero's and the train's health left, and the money earned against the prices of that moment.

    tools/balance/balance.py --game build/dev/src/tracklayer [--seeds 40] [--levels 20]
                             [--jobs N] [--out docs/balance.md]

Each seed is one player's evening: a fresh store, level 1 on, the bot buying upgrades and
soldiers between levels as it does in the demo. A lost level is played again, as in the game;
a seed stops when it has won the last level of the table or used its attempts.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import threading
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

# Aims the table is read against; the verdict column shows them.
AIM_MINUTES = (2.0, 4.0)
# The teaching levels that open the list are held to a shorter aim: a first game teaches one
# thing at a time and should be won quickly (see docs/decisions.md).
TEACHING_LEVELS = 3
AIM_TEACHING_MINUTES = (0.3, 2.0)
AIM_FIRST_WIN_RATE = 0.95
AIM_LAST_WIN_RATE = (0.60, 0.80)


def play(game, seed, levels, attempts, seconds):
    """Runs one seed, for at most `seconds` of wall time; returns its level lines in play order
    and whether it ran out of time (a level that does not end stops the seed)."""
    cmd = [game, "--headless", "--autoplay", "--fresh", "--mute", "--log-level", "none",
           "--seed", str(seed), "--levels", str(attempts)]
    lines = []
    with subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True) as p:
        timer = threading.Timer(seconds, p.kill)
        timer.start()
        for raw in p.stdout:
            try:
                line = json.loads(raw)
            except json.JSONDecodeError:
                continue
            if "level" not in line or "result" not in line:
                continue
            line["seed"] = seed
            lines.append(line)
            if line["level"] >= levels and line["result"] == "win":
                p.kill()
                break
        p.wait()
        timed_out = not timer.is_alive()
        timer.cancel()
    done = lines and lines[-1]["level"] >= levels and lines[-1]["result"] == "win"
    return [l for l in lines if l["level"] <= levels], timed_out and not done


def median(values):
    return statistics.median(values) if values else float("nan")


def spread(values):
    """The middle half of the values, as 'low–high'."""
    if len(values) < 2:
        return "–"
    q = statistics.quantiles(values, n=4)
    return f"{q[0]:.0f}–{q[2]:.0f}"


def fmt(v, digits=0):
    return "–" if v != v else f"{v:.{digits}f}"


def level_rows(lines, levels):
    rows = []
    for level in range(1, levels + 1):
        tries = [l for l in lines if l["level"] == level]
        wins = [l for l in tries if l["result"] == "win"]
        seeds_reached = len({l["seed"] for l in tries})
        times = [l["time"] for l in tries]
        rows.append({
            "level": level,
            "seeds": seeds_reached,
            "tries": len(tries),
            "wins": len(wins),
            "rate": len(wins) / len(tries) if tries else float("nan"),
            "byTrain": sum(1 for l in wins if l.get("winBy") == "train"),
            "time": median(times) / 60 if times else float("nan"),
            "timeSpread": spread(times),
            "kills": median([l["kills"] for l in tries]),
            "money": median([l["money"] for l in wins]),
            "heroLevel": median([l["heroLevel"] for l in tries]),
            "heroHealth": median([l["heroHealth"] for l in wins if "heroHealth" in l]),
            "trainHealth": median([l["trainHealth"] for l in wins if "trainHealth" in l]),
            "rails": median([l["railsBuilt"] / l["railsNeeded"] for l in tries
                             if l.get("railsNeeded")]),
            "price": median([min(p for p in (l.get("heroUpgradePrice"), l.get("trainUpgradePrice"),
                                             l.get("soldierPrice")) if p is not None)
                             for l in wins if any(k in l for k in
                                                  ("heroUpgradePrice", "trainUpgradePrice",
                                                   "soldierPrice"))]),
        })
    return rows


def verdicts(rows):
    out = []
    won = [r for r in rows if r["tries"]]
    if not won:
        return ["No level was played."]
    teaching = [r for r in won if r["level"] <= TEACHING_LEVELS]
    if teaching:
        lo, hi = AIM_TEACHING_MINUTES
        off = [r["level"] for r in teaching if not lo <= r["time"] <= hi]
        out.append(f"Teaching levels 1–{TEACHING_LEVELS} (aim {lo:g}–{hi:g} minutes): " +
                   ("all within." if not off else f"outside: levels {', '.join(map(str, off))}."))
    lo, hi = AIM_MINUTES
    rest = [r for r in won if r["level"] > TEACHING_LEVELS]
    off = [r["level"] for r in rest if not lo <= r["time"] <= hi]
    if rest:
        out.append(f"Levels {rest[0]['level']}–{rest[-1]['level']} (aim {lo:g}–{hi:g} minutes of "
                   "game time, median): " +
                   ("all within." if not off else f"outside: levels {', '.join(map(str, off))}."))
    railway = [r for r in rest if r["wins"]]
    by_waves = [r["level"] for r in railway if r["byTrain"] * 2 < r["wins"]]
    if railway:
        out.append("The train wins most plays of every railway level." if not by_waves else
                   f"Won mostly by the waves: levels {', '.join(map(str, by_waves))}.")
    never = [r["level"] for r in won if r["wins"] == 0]
    out.append("The bot wins every level on some seed." if not never else
               f"Never won: levels {', '.join(map(str, never))}.")
    first, last = won[0], won[-1]
    out.append(f"Win rate {first['rate']:.0%} at level {first['level']} "
               f"(aim ≥ {AIM_FIRST_WIN_RATE:.0%}) and {last['rate']:.0%} at level {last['level']} "
               f"(aim {AIM_LAST_WIN_RATE[0]:.0%}–{AIM_LAST_WIN_RATE[1]:.0%}).")
    affordable = [r for r in won if r["price"] == r["price"] and r["money"] == r["money"]]
    if affordable:
        ratio = median([r["money"] / r["price"] for r in affordable if r["price"] > 0])
        out.append(f"A won level earns {ratio:.2f}× the cheapest upgrade or soldier of that "
                   "moment (median over levels; aim about 1).")
    return out


def table(rows, seeds):
    head = ("| level | seeds | tries | win rate | by train | minutes (median) | seconds (middle half) "
            "| kills | money | cheapest buy | hero level | hero health | train health | rails built |")
    out = [head, "|" + "---|" * (head.count("|") - 1)]
    for r in rows:
        out.append(f"| {r['level']} | {r['seeds']}/{seeds} | {r['tries']} | {fmt(r['rate'] * 100)} % "
                   f"| {r['byTrain']}/{r['wins']} | {fmt(r['time'], 1)} | {r['timeSpread']} "
                   f"| {fmt(r['kills'])} | {fmt(r['money'])} | {fmt(r['price'])} "
                   f"| {fmt(r['heroLevel'])} | {fmt(r['heroHealth'])} | {fmt(r['trainHealth'])} "
                   f"| {fmt(r['rails'] * 100)} % |")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--seeds", type=int, default=40)
    ap.add_argument("--levels", type=int, default=20)
    ap.add_argument("--attempts", type=int, default=0, help="level plays per seed (default 2 × levels)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--seconds", type=float, default=600, help="wall seconds a seed may take")
    ap.add_argument("--out", default="docs/balance.md")
    a = ap.parse_args()
    attempts = a.attempts or 2 * a.levels
    with ThreadPoolExecutor(a.jobs) as pool:
        runs = list(pool.map(lambda s: play(a.game, s, a.levels, attempts, a.seconds),
                             range(1, a.seeds + 1)))
    lines = [l for run, _ in runs for l in run]
    stalled = [(seed, run[-1]["level"] + 1 if run else 1)
               for seed, (run, timed_out) in enumerate(runs, 1) if timed_out]
    rows = level_rows(lines, a.levels)
    doc = ["# Balance", "",
           f"Made by `tools/balance/balance.py` (`scripts/balance.sh`): the autoplay bot over {a.seeds} "
           f"seeds, levels 1–{a.levels}, a fresh store per seed, the bot's own purchases carried from "
           f"level to level, a lost level played again (at most {attempts} plays per seed).", "",
           "Win rate counts plays of the level; time, kills and hero level are medians over its plays, "
           "money and health left over its wins. \"Cheapest buy\" is the lowest of the next hero "
           "upgrade, train upgrade and soldier price when the level ended.", ""]
    doc += table(rows, a.seeds) + ["", "## Against the aims", ""]
    doc += [f"- {v}" for v in verdicts(rows)]
    doc += [f"- Seed {seed} ran out of its {a.seconds:.0f} s in level {level}: a level that went on "
            "too long." for seed, level in stalled] + [""]
    Path(a.out).write_text("\n".join(doc))
    print("\n".join(doc))
    return 0 if lines else 1


if __name__ == "__main__":
    sys.exit(main())
