#!/usr/bin/env bash
# Builds the optimised tree, runs the benchmarks the performance aims are judged by and prints
# one table of them, then the machine's load. Runs are pinned (taskset) and read as CPU time
# where wall time suffers from a shared machine.
#   scripts/bench.sh            the frame and level figures
#   scripts/bench.sh --build    also the cold build and the SceneObject.h rebuild on 2 cores,
#                               without ccache, in build/bench-buildtime (takes many minutes)
#   scripts/bench.sh --all      every benchmark's own table instead
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DTL_BUILD_TESTS=OFF > /dev/null
cmake --build build/bench -j "$(nproc)"
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
if [ "${1:-}" = "--all" ]; then
  for b in build/bench/bench/bench_*; do
    [ -x "$b" ] || continue
    echo "== $(basename "$b")"
    "$b" --benchmark_counters_tabular=true
  done
  exit 0
fi
exec python3 scripts/bench_table.py "${1:-}"
