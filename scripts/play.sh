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
# No display: the same game draws off screen (SDL's offscreen driver, Mesa's software
# renderer) and an autoplaying player plays a demo, with a screenshot at every change of state.
echo "play.sh: no display; playing an autoplay demo, screenshots in ./screenshots"
mkdir -p screenshots
SDL_VIDEODRIVER=offscreen exec "$game" --autoplay --fresh --seed 1 --frames 5400 \
  --screenshot-dir screenshots "$@"
