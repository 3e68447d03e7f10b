#!/usr/bin/env bash
# Sets up, builds and runs every test: the optimised build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null

for preset in dev asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" > /dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done

# A short pass of every fuzz target from its seed corpus; scripts/fuzz.sh alone runs longer.
echo "== fuzz: a few seconds per target"
FUZZ_SECONDS=${FUZZ_SECONDS:-4} FUZZ_JOBS=$jobs scripts/fuzz.sh
