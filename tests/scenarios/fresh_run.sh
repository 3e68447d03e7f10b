#!/usr/bin/env bash
# A --fresh run plays in a new temporary data folder and leaves nothing behind at exit.
set -euo pipefail
game="$1"
log=$("$game" --headless --fresh --frames 30 --seed 1 --log-level info 2>&1)
dir=$(sed -n 's/.*Data folder: \(.*\)$/\1/p' <<< "$log" | head -n 1)
[ -n "$dir" ] || { echo "fresh_run: no data folder in the log"; echo "$log"; exit 1; }
[ ! -e "$dir" ] || { echo "fresh_run: $dir is left behind"; ls -la "$dir"; rm -rf "$dir"; exit 1; }
echo "fresh_run: ok"
