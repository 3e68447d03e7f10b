#!/bin/sh
# Screenshots of every panel at the screen shapes the game supports, drawn offscreen through
# the automation protocol: scripts/screens.sh [OUT_DIR] [WxH ...]
# Default: docs/screens at 540x960 1080x2400 1280x720 1920x1080 2560x1080.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
bin="$root/build/dev/src/tracklayer"
out=${1:-"$root/docs/screens"}
[ $# -gt 0 ] && shift
sizes=${*:-"540x960 1080x2400 1280x720 1920x1080 2560x1080"}
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}

ui='"path":"UI","component":"UIController"'
for size in $sizes; do
  shot() { printf '{"cmd":"screenshot","path":"%s/%s-%s.png"}\n{"cmd":"step","frames":2}\n' \
    "$out" "$size" "$1"; }
  {
    echo '{"cmd":"step","frames":30}'
    shot menu
    echo "{\"cmd\":\"invoke\",$ui,\"method\":\"OnStartClick\"}"
    echo '{"cmd":"joystick","x":0.3,"y":1}'
    echo '{"cmd":"step","frames":420}'
    echo '{"cmd":"joystick_release"}'
    shot fight
    echo '{"cmd":"invoke","path":"Hero","component":"HeroExperience","method":"AddXP","arg":"100"}'
    echo '{"cmd":"step","frames":40}'
    shot perks
    echo '{"cmd":"click","path":"UI/Safe Area/Upgrade Panel/Window/Cards/Card 1"}'
    echo '{"cmd":"step","frames":2}'
    echo '{"cmd":"click","path":"UI/Safe Area/Game Panel/Pause Button"}'
    echo '{"cmd":"step","frames":20}'
    shot pause
    echo '{"cmd":"click","path":"UI/Safe Area/Pause Panel/Settings Button"}'
    echo '{"cmd":"step","frames":5}'
    shot settings
    echo '{"cmd":"click","path":"UI/Safe Area/Settings Panel/Card/Back Button"}'
    echo '{"cmd":"click","path":"UI/Safe Area/Pause Panel/Resume Button"}'
    echo '{"cmd":"invoke","path":"Game","component":"Game","method":"PlayerDie"}'
    echo '{"cmd":"step","frames":230}'
    shot lose
    echo '{"cmd":"click","path":"UI/Safe Area/Lose Panel/Card/Button"}'
    echo '{"cmd":"step","frames":5}'
    echo "{\"cmd\":\"invoke\",$ui,\"method\":\"OnStartClick\"}"
    echo '{"cmd":"step","frames":40}'
    echo '{"cmd":"invoke","path":"Game","component":"Game","method":"CompleteLevel"}'
    echo '{"cmd":"step","frames":230}'
    shot win
    echo '{"cmd":"click","path":"UI/Safe Area/Win Panel/Card/Button"}'
    echo '{"cmd":"step","frames":120}'
    shot soldiers
    echo '{"cmd":"quit"}'
  } | "$bin" --automation --fresh --seed 3 --mute --window "$size" --log-level error \
      | grep -v '"ok":true' || true
  echo "$size done"
done
