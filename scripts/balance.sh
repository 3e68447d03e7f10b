#!/usr/bin/env bash
# Builds the game and plays every level with the autoplay bot over many seeds, rewriting
# docs/balance.md: scripts/balance.sh [--seeds N] [--from L] [--to L] [--jobs N] [--seconds S]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev > /dev/null
cmake --build --preset dev -j "$(nproc)" --target tracklayer
exec python3 tools/balance/balance.py --game build/dev/src/tracklayer --out docs/balance.md "$@"
