#!/usr/bin/env bash
# The validator lays out every level of the list: a copy of the assets with three levels broken
# the ways a designer breaks them must fail, naming each level's file, object and field; a
# value spelled out at its default is warned about and not counted.
set -uo pipefail
validate="$1" assets="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
levels="$work/assets/Resources/Prefabs/Levels"
python3 - "$levels" <<'PY' || exit 1
import json, sys
levels = sys.argv[1]
def edit(name, change):
    path = f"{levels}/{name}.json"
    level = json.load(open(path))
    change({c.get("name"): c for c in level["children"]})
    json.dump(level, open(path, "w"))
def finish_past_the_end(kids):
    next(x for x in kids["Train"]["components"] if x["type"] == "Train")["_finishDistance"] = 5000
def no_gap(kids):
    segments = next(c for c in kids["Railway"]["children"] if c["name"] == "Segments")
    for s in segments["children"]:
        s["components"][0]["_active"] = True
def too_few_carriers(kids):
    next(x for x in kids["Railway"]["components"] if x["type"] == "EnemyRailsDealer")["_everyEnemy"] = 500
def default_spelled_out(kids):
    next(x for x in kids["Railway"]["components"] if x["type"] == "EnemyRailsDealer")["_everyEnemy"] = 3
edit("Level 7", default_spelled_out)
edit("Arena 2", finish_past_the_end)
edit("Level 8", no_gap)
edit("Level 12", too_few_carriers)
PY
out=$("$validate" "$work/assets" 2>&1)
code=$?
fail() { echo "validate_levels: $1"; echo "$out"; exit 1; }
[ "$code" -eq 1 ] || fail "exit code $code, expected 1"
for line in "Levels/Arena 2.json: object 'Train': component 'Train': field '_finishDistance'" \
    "Levels/Level 8.json: object 'Railway/Segments': component 'Rails': field '_active'" \
    "Levels/Level 12.json: object 'Railway': component 'EnemyRailsDealer': field '_everyEnemy'"; do
  grep -qF -- "$line" <<< "$out" || fail "no line about $line"
done
grep -qF -- "[warning] $work/assets/Resources/Prefabs/Levels/Level 7.json: object 'Railway': component 'EnemyRailsDealer': field '_everyEnemy': equals its default" <<< "$out" ||
  fail "no warning about the default spelled out"
counted=$(sed -n 's/^validate: [0-9]* files, \([0-9]*\) problems$/\1/p' <<< "$out")
[ "$counted" = 3 ] || fail "counted '$counted' problems, expected 3"
echo "validate_levels: ok"
