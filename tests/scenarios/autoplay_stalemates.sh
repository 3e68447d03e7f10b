#!/usr/bin/env bash
# Seeds whose runs once never ended: 11 on a Gunner holding at range that the split fan never
# hit (levels 2 and 5); 102, 125 and 181 on the first train attack (level 5), Gunners firing
# over the wagons from the edge of their reach while the bot kept by the locomotive, out of his
# shot. Every level of each run must end well within the frame budget.
set -euo pipefail
game="$1"
levels=5
for seed in 11 102 125 181; do
  lines=$("$game" --headless --autoplay --fresh --seed "$seed" --levels "$levels" --frames 120000 \
    --log-level error)
  count=$(grep -c '"result":' <<< "$lines" || true)
  [ "$count" -eq "$levels" ] || {
    echo "autoplay_stalemates: seed $seed: $count of $levels levels ended"
    echo "$lines"
    exit 1
  }
done
echo "autoplay_stalemates: ok"
