#!/usr/bin/env bash
# The validator counts every problem it prints, whichever loader found it, and fails on them.
set -uo pipefail
validate="$1" assets="$2"
out=$("$validate" "$assets" 2>&1)
code=$?
fail() { echo "validate_faults: $1"; echo "$out"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
for problem in "Materials/Bad.json" "Meshes/Bad.json" "field 'segments'" "layers.json" \
    "Audio/Overflow.json" "Animations/Overflow.clip.json" "number overflow"; do
  grep -qF -- "$problem" <<< "$out" || fail "no line about $problem"
done
printed=$(grep -c "\[error\]" <<< "$out" || true)
counted=$(sed -n 's/^validate: [0-9]* files, \([0-9]*\) problems$/\1/p' <<< "$out")
[ -n "$counted" ] && [ "$counted" -ge 3 ] || fail "counted '${counted}' problems"
[ "$printed" -eq 0 ] || [ "$printed" -eq "$counted" ] || fail "printed $printed, counted $counted"
echo "validate_faults: ok"
