#!/usr/bin/env bash
# Plays three levels of a fresh install with the autoplayer and checks its line per level (each
# won, with most of its railway built), the banked money (less what it spent between levels)
# and that the lines match the stored keys.
set -euo pipefail
game="$1"
levels=3
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
lines=$("$game" --headless --autoplay --seed 1 --levels "$levels" --data-dir "$data" \
  --frames 300000 --log-level error)
python3 - "$levels" "$lines" "$data/prefs.json" <<'PY'
import json, sys
levels, lines = int(sys.argv[1]), sys.argv[2].splitlines()
prefs = json.load(open(sys.argv[3]))
assert len(lines) == levels, f"expected {levels} lines, got {lines}"
win_bonus = [15, 60, 60]
banked = 0
for number, line in enumerate(lines, 1):
    r = json.loads(line)
    keys = ["level", "result", "money", "storedMoney", "time", "kills", "railsBuilt",
            "railsNeeded", "heroLevel", "perks", "skin", "heroUpgradeLevel", "trainUpgradeLevel",
            "boardLevels", "trainDistance", "trainFinish", "trainHealth", "winBy", "heroHealth",
            "heroUpgradePrice", "trainUpgradePrice", "soldierPrice"]
    assert list(r) == keys, f"keys {list(r)}"
    assert r["level"] == number, line
    assert r["result"] in ("win", "lose"), line
    assert r["time"] > 0 and r["kills"] >= 0 and r["heroLevel"] >= 0, line
    assert r["railsNeeded"] > 0 and 0 < r["railsBuilt"] <= r["railsNeeded"], f"no gap built: {line}"
    assert 2 * r["railsBuilt"] > r["railsNeeded"], f"less than half the railway built: {line}"
    assert r["result"] == "win", f"a first level lost: {line}"
    assert r["trainFinish"] > 0 and r["trainHealth"] >= 0, f"no train: {line}"
    assert r["winBy"] in ("train", "waves") if r["result"] == "win" else r["winBy"] is None, line
    assert r["winBy"] != "train" or r["trainDistance"] >= r["trainFinish"], line
    assert all(isinstance(n, str) and isinstance(p, int) and p > 0 for n, p in r["perks"].items()), line
    if r["result"] == "win":
        assert r["money"] >= win_bonus[number - 1], f"no win bonus in {line}"
        banked += r["money"]
        assert 0 <= r["storedMoney"] <= banked, f"banked {banked} less spending, stored {line}"
    banked = r["storedMoney"]
last = json.loads(lines[-1])
board = ",".join(str(n) for n in last["boardLevels"])
assert board == prefs["merge_itemsData"], f"board {board} against {prefs}"
assert last["skin"] == prefs.get("selectedSkinId", 0) and last["skin"] > 0, f"no merge in {prefs}"
assert last["heroUpgradeLevel"] == prefs.get("HeroUpgradeLevel", 0), prefs
assert last["trainUpgradeLevel"] == prefs.get("TrainManagerUpgradeLevel", 0), prefs
assert last["storedMoney"] == prefs["coins"], prefs
PY
echo "autoplay_levels: ok"
