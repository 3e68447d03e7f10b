#!/usr/bin/env bash
# Drives the real binary through the automation protocol and checks every answer.
set -euo pipefail
game="$1"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
answers=$(printf '%s\n' \
  '{"cmd":"step","frames":3,"id":1}' \
  '{"cmd":"snapshot"}' \
  '{"cmd":"get","path":"Global Objects"}' \
  '{"cmd":"prefs_set","key":"level","value":4}' \
  '{"cmd":"prefs_get","key":"level"}' \
  '{"cmd":"pause"}' '{"cmd":"resume"}' \
  'this is not json' \
  '{"cmd":"quit"}' |
  "$game" --headless --automation --data-dir "$data" --seed 1 --log-level error)
expect() {
  if ! grep -qF -- "$1" <<< "$answers"; then
    echo "missing answer: $1"; echo "$answers"; exit 1
  fi
}
expect '{"ok":true,"id":1,"frame":3}'
expect '"scene":"Game"'
expect '"name":"Global Objects"'
expect '{"ok":true,"key":"level","value":4}'
expect '{"ok":false,"error":"not JSON'
[ "$(wc -l <<< "$answers")" -eq 9 ] || { echo "expected 9 answers"; echo "$answers"; exit 1; }
grep -q '"level": *4' "$data/prefs.json" || { echo "level not stored"; cat "$data/prefs.json"; exit 1; }
echo "automation_cli: ok"
