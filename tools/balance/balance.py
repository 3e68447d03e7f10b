#!/usr/bin/env python3
"""Plays the level list with the autoplay bot over many seeds and writes the balance table: per
level the bot's win rate and its trend, how it won, the game time, kills, money, hero level,
the hero's and the train's health left, and the money earned against the prices of that moment.

    tools/balance/balance.py --game build/dev/src/tracklayer [--seeds 40] [--from 1] [--to 20]
                             [--jobs N] [--saves DIR] [--out docs/balance.md]

Each seed is one player's evening: a fresh store, level 1 on, the bot buying upgrades and
soldiers between levels as it does in the demo. A lost level is played again, as in the game;
a seed stops when it has won the last level of the table or used its attempts. Every play is
its own run of the game on the seed's data folder, seeded from the seed, the level and the
attempt, so a level plays the same whichever run reaches it with the same store.

After each won level the seed's store is saved under --saves (seed-S/after-L.json), stamped
with the game and the assets the levels up to L are made of. --from L starts each seed from its
store after level L-1, as a player who got that far has it; a seed without a save that still
fits the stamp plays levels 1 to L-1 first (left out of the table). So a full run, then rounds
of `--from 12` while tuning levels 12 and on, replay only what changed.
"""
import argparse
import hashlib
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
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
# The win rate aimed at along the list, (level, rate) corners joined by straight lines: the
# teaching levels and first arenas all but always won, then a steady fall.
AIM_CURVE = [(1, 0.97), (6, 0.97), (8, 0.95), (12, 0.90), (16, 0.825), (20, 0.70)]
# Plays of one level by one seed before it gives up.
ATTEMPT_LIMIT = 99
# How far a level's rate may stray from the aimed curve before the table calls it off: this
# many standard errors of its plays.
NOISE_SIGMAS = 2


def aimed_rate(level):
    for (l0, r0), (l1, r1) in zip(AIM_CURVE, AIM_CURVE[1:]):
        if l0 <= level <= l1:
            return r0 + (r1 - r0) * (level - l0) / (l1 - l0)
    return AIM_CURVE[-1][1] if level > AIM_CURVE[-1][0] else AIM_CURVE[0][1]


class Saves:
    """The stores the seeds leave after each won level, with what they were made from."""

    def __init__(self, root, game, assets, levels):
        self.root = Path(root)
        self.stamps = self._stamps(Path(game), Path(assets), levels)

    @staticmethod
    def _stamps(game, assets, levels):
        """Per level L, a hash of the game and of every asset but the templates of the levels
        after L (a level template and its Ground and Puddles files share its name)."""
        names = [t["template"].rsplit("/", 1)[-1] for t in
                 json.loads((assets / "Resources/LevelManager.json").read_text())["_levels"]]
        files = sorted(p for p in assets.rglob("*") if p.is_file())
        digest = {p: hashlib.sha256(p.read_bytes()).hexdigest() for p in files}
        base = hashlib.sha256(game.read_bytes()).hexdigest()

        def owner(path):
            """The level whose template the file belongs to; the longest name wins, so that
            "Tutorial 1 Tile" belongs to "Tutorial 1", not to "Tutorial"."""
            if "Levels" not in path.parts:
                return None
            found = [(len(name), i + 1) for i, name in enumerate(names)
                     if path.stem == name or path.stem.startswith(name + " ")]
            return max(found)[1] if found else None

        stamps = {}
        for level in range(0, levels + 1):
            h = hashlib.sha256(base.encode())
            for p in files:
                if (owner(p) or 0) <= level:
                    h.update(f"{p.relative_to(assets)}:{digest[p]}\n".encode())
            stamps[level] = h.hexdigest()
        return stamps

    def _path(self, seed, level):
        return self.root / f"seed-{seed}" / f"after-{level}.json"

    def load(self, seed, level, prefs):
        """Copies the seed's store after `level` to `prefs`; False when there is none that fits."""
        path = self._path(seed, level)
        stamp = path.with_suffix(".stamp")
        if not path.is_file() or not stamp.is_file() or stamp.read_text() != self.stamps[level]:
            return False
        shutil.copyfile(path, prefs)
        return True

    def keep(self, seed, level, prefs):
        path = self._path(seed, level)
        path.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(prefs, path)
        path.with_suffix(".stamp").write_text(self.stamps[level])


def play_once(game, data, seed, seconds):
    """One level in the game on the store in `data`; its line, or None when the game ended
    without one or ran out of `seconds`."""
    cmd = [game, "--headless", "--autoplay", "--mute", "--log-level", "none",
           "--data-dir", str(data), "--seed", str(seed), "--levels", "1"]
    try:
        out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                             timeout=max(seconds, 1)).stdout
    except subprocess.TimeoutExpired:
        return None
    for raw in out.splitlines():
        try:
            line = json.loads(raw)
        except json.JSONDecodeError:
            continue
        if "level" in line and "result" in line:
            return line
    return None


def play(opts, saves, seed):
    """Runs one seed from level --from to --to, for at most --seconds of wall time; returns its
    level lines in play order and why it stopped early ('' when it won the last level)."""
    deadline = time.monotonic() + opts.seconds
    lines, tries = [], {}
    with tempfile.TemporaryDirectory(prefix="tracklayer-balance-") as data:
        prefs = Path(data) / "prefs.json"
        level = opts.first if opts.first > 1 and saves.load(seed, opts.first - 1, prefs) else 1
        counted = 0
        while True:
            if level > opts.last:
                return lines, ""
            if level >= opts.first and counted >= opts.attempts:
                return lines, f"used its {opts.attempts} plays in level {level}"
            tries[level] = tries.get(level, 0) + 1
            if tries[level] > ATTEMPT_LIMIT:
                return lines, f"lost level {level} {ATTEMPT_LIMIT} times"
            line = play_once(opts.game, data, seed * 10000 + level * 100 + tries[level],
                             deadline - time.monotonic())
            if line is None:
                return lines, f"ran out of its {opts.seconds:.0f} s in level {level}"
            if line["level"] != level:
                return lines, f"was in level {line['level']} where level {level} was due"
            if level >= opts.first:
                counted += 1
                line["seed"] = seed
                lines.append(line)
            if line["result"] == "win":
                saves.keep(seed, level, prefs)
                level += 1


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


def level_rows(lines, first, last):
    rows = []
    for level in range(first, last + 1):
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
    add_trend(rows)
    return rows


def add_trend(rows):
    """Beside each level's rate: the mean rate of it and its neighbours (wins over plays of the
    three levels), and the rate's standard error over its plays."""
    for i, r in enumerate(rows):
        near = [n for n in rows[max(i - 1, 0):i + 2] if n["tries"]]
        tries = sum(n["tries"] for n in near)
        r["trend"] = sum(n["wins"] for n in near) / tries if tries else float("nan")
        p = aimed_rate(r["level"])
        r["noise"] = (p * (1 - p) / r["tries"]) ** 0.5 if r["tries"] else float("nan")


def fitted_line(rows):
    """The least-squares line through the railway levels' rates: (rate at the first, at the
    last, change per level)."""
    pts = [(r["level"], r["rate"]) for r in rows if r["tries"] and r["level"] > TEACHING_LEVELS]
    if len(pts) < 2:
        return None
    mx = statistics.fmean(x for x, _ in pts)
    my = statistics.fmean(y for _, y in pts)
    slope = (sum((x - mx) * (y - my) for x, y in pts) / sum((x - mx) ** 2 for x, _ in pts))
    at = lambda x: my + slope * (x - mx)
    return pts[0][0], at(pts[0][0]), pts[-1][0], at(pts[-1][0]), slope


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
    if first["level"] == 1:
        out.append(f"Win rate {first['rate']:.0%} at level 1 (aim ≥ {AIM_FIRST_WIN_RATE:.0%}).")
    if last["level"] == 20:
        out.append(f"Win rate {last['rate']:.0%} at level 20 (aim {AIM_LAST_WIN_RATE[0]:.0%}–"
                   f"{AIM_LAST_WIN_RATE[1]:.0%}).")
    line = fitted_line(won)
    if line:
        l0, r0, l1, r1, slope = line
        out.append(f"The win rate's straight fit over levels {l0}–{l1} runs from {r0:.0%} to "
                   f"{r1:.0%}: {slope * 100:+.1f} points a level.")
    off = [r for r in won if abs(r["rate"] - aimed_rate(r["level"])) > NOISE_SIGMAS * r["noise"]]
    out.append(f"Every level's win rate lies within {NOISE_SIGMAS} standard errors of its plays "
               "of the aimed curve." if not off else
               "Off the aimed curve by more than seed noise: " +
               ", ".join(f"level {r['level']} ({r['rate']:.0%} for {aimed_rate(r['level']):.0%})"
                         for r in off) + ".")
    affordable = [r for r in won if r["price"] == r["price"] and r["money"] == r["money"]]
    if affordable:
        ratio = median([r["money"] / r["price"] for r in affordable if r["price"] > 0])
        out.append(f"A won level earns {ratio:.2f}× the cheapest upgrade or soldier of that "
                   "moment (median over levels; aim about 1).")
    return out


def table(rows, seeds):
    head = ("| level | seeds | tries | win rate | trend | aim | by train | minutes (median) "
            "| seconds (middle half) | kills | money | cheapest buy | hero level | hero health "
            "| train health | rails built |")
    out = [head, "|" + "---|" * (head.count("|") - 1)]
    for r in rows:
        out.append(f"| {r['level']} | {r['seeds']}/{seeds} | {r['tries']} | {fmt(r['rate'] * 100)} % "
                   f"| {fmt(r['trend'] * 100)} % | {aimed_rate(r['level']) * 100:.0f} ± "
                   f"{fmt(NOISE_SIGMAS * r['noise'] * 100)} % "
                   f"| {r['byTrain']}/{r['wins']} | {fmt(r['time'], 1)} | {r['timeSpread']} "
                   f"| {fmt(r['kills'])} | {fmt(r['money'])} | {fmt(r['price'])} "
                   f"| {fmt(r['heroLevel'])} | {fmt(r['heroHealth'])} | {fmt(r['trainHealth'])} "
                   f"| {fmt(r['rails'] * 100)} % |")
    return out


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", required=True)
    ap.add_argument("--assets", default="assets", help="the assets the game reads (for the stamps)")
    ap.add_argument("--seeds", type=int, default=40)
    ap.add_argument("--from", dest="first", type=int, default=1,
                    help="first level of the table; each seed starts from its saved store after "
                         "the level before, or plays up to it first")
    ap.add_argument("--to", "--levels", dest="last", type=int, default=20,
                    help="last level of the table")
    ap.add_argument("--attempts", type=int, default=0,
                    help="plays per seed of the table's levels (default 2 × their number)")
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--seconds", type=float, default=600, help="wall seconds a seed may take")
    ap.add_argument("--saves", default="build/balance-saves",
                    help="where the seeds' stores after each won level are kept")
    ap.add_argument("--out", default="docs/balance.md")
    ap.add_argument("--lines", help="also write every play's line here, one JSON object a line")
    a = ap.parse_args()
    if not 1 <= a.first <= a.last:
        ap.error("--from must be at least 1 and at most --to")
    a.attempts = a.attempts or 2 * (a.last - a.first + 1)
    saves = Saves(a.saves, a.game, a.assets, a.last)
    with ThreadPoolExecutor(a.jobs) as pool:
        runs = list(pool.map(lambda s: play(a, saves, s), range(1, a.seeds + 1)))
    lines = [l for run, _ in runs for l in run]
    stopped = [(seed, why) for seed, (_, why) in enumerate(runs, 1) if why]
    if a.lines:
        Path(a.lines).write_text("".join(json.dumps(l) + "\n" for l in lines))
    rows = level_rows(lines, a.first, a.last)
    start = ("a fresh store per seed" if a.first == 1 else
             f"each seed starting from the store its own run of levels 1–{a.first - 1} left")
    doc = ["# Balance", "",
           f"Made by `tools/balance/balance.py` (`scripts/balance.sh`): the autoplay bot over {a.seeds} "
           f"seeds, levels {a.first}–{a.last}, {start}, the bot's own purchases carried from "
           f"level to level, a lost level played again (at most {a.attempts} plays per seed).", "",
           "Win rate counts plays of the level; \"trend\" is the rate over the level and its "
           "neighbours; \"aim\" is the rate aimed at there, ± two standard errors of that many "
           "plays (seed noise). Time, kills and hero level are medians over its plays, money "
           "and health left over its wins. \"Cheapest buy\" is the lowest of the next hero "
           "upgrade, train upgrade and soldier price when the level ended.", ""]
    doc += table(rows, a.seeds) + ["", "## Against the aims", ""]
    doc += [f"- {v}" for v in verdicts(rows)]
    doc += [f"- Seed {seed} {why}." for seed, why in stopped] + [""]
    Path(a.out).write_text("\n".join(doc))
    print("\n".join(doc))
    return 0 if lines else 1


if __name__ == "__main__":
    sys.exit(main())
