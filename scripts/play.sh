#!/usr/bin/env bash
# Sets up, builds and starts the game. With a display it opens a window; without one it plays
# a headless demo and writes screenshots to ./screenshots. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup-deps.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)"

game=build/release/src/tracklayer
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game" "$@"
fi
echo "play.sh: no display; playing a headless demo, screenshots in ./screenshots"
mkdir -p screenshots
exec "$game" --headless --autoplay --fresh --seed 1 --levels 3 --screenshot-dir screenshots "$@"
