#!/usr/bin/env bash
# A headless run opens no sound device: no connection to a sound server, whatever the
# environment asks for (the test environment's ALSOFT_DRIVERS=null is taken away on purpose).
set -euo pipefail
game="$1"
command -v strace > /dev/null || { echo "headless_silence: strace is missing, skipped"; exit 77; }
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
# LeakSanitizer cannot run under ptrace; the sanitizer build checks leaks in every other test.
env -u ALSOFT_DRIVERS ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f -e trace=connect -o "$trace" \
  "$game" --headless --fresh --frames 10 --seed 1 --log-level error > /dev/null
if grep -iE "pulse|pipewire|jack|esound|sndio" "$trace"; then
  echo "headless_silence: the headless run reached for a sound server"; exit 1
fi
echo "headless_silence: ok"
