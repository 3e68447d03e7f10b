#!/usr/bin/env bash
# Seed 11 once ended on a Gunner holding at range that the split fan never hit: levels 2 and 5
# never ended. Every level of the run must end well within the frame budget.
set -euo pipefail
game="$1"
levels=5
lines=$("$game" --headless --autoplay --fresh --seed 11 --levels "$levels" --frames 120000 \
  --log-level error)
count=$(grep -c '"result":' <<< "$lines" || true)
[ "$count" -eq "$levels" ] || { echo "autoplay_seed11: $count of $levels levels ended"; echo "$lines"; exit 1; }
echo "autoplay_seed11: ok"
