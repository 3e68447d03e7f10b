#!/usr/bin/env bash
# Plays two levels with the autoplayer and checks its line per level and the banked money.
set -euo pipefail
game="$1"
levels=2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
lines=$("$game" --headless --autoplay --fresh --seed 1 --levels "$levels" --data-dir "$data" \
  --frames 200000 --log-level error)
python3 - "$levels" "$lines" <<'PY'
import json, sys
levels, lines = int(sys.argv[1]), sys.argv[2].splitlines()
assert len(lines) == levels, f"expected {levels} lines, got {lines}"
win_bonus = [15, 60]
banked = 0
for number, line in enumerate(lines, 1):
    r = json.loads(line)
    keys = ["level", "result", "money", "storedMoney", "time", "kills", "railsBuilt",
            "railsNeeded", "heroLevel", "perks"]
    assert list(r) == keys, f"keys {list(r)}"
    assert r["level"] == number, line
    assert r["result"] in ("win", "lose"), line
    assert r["time"] > 0 and r["kills"] >= 0 and r["heroLevel"] >= 0, line
    assert r["railsNeeded"] > 0 and 0 < r["railsBuilt"] <= r["railsNeeded"], f"no gap built: {line}"
    assert all(isinstance(n, str) and isinstance(p, int) and p > 0 for n, p in r["perks"].items()), line
    if r["result"] == "win":
        assert r["money"] >= win_bonus[number - 1], f"no win bonus in {line}"
        banked += r["money"]
        assert r["storedMoney"] == banked, f"banked {banked}, stored {line}"
    banked = r["storedMoney"]
PY
echo "autoplay_levels: ok"
