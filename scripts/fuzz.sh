#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan + UBSan) and runs each for a bounded time, starting
# from a corpus of the real files in assets/ and the examples in docs/. The corpora grow under
# build/fuzz/corpus; whatever crashes, leaks or hangs lands in build/fuzz/findings.
#   FUZZ_SECONDS  run time per target (default 60)    FUZZ_JOBS  targets run at once (default 2)
#   FUZZ_BUILD_JOBS  parallel compile jobs (default: every core)
#   scripts/fuzz.sh [target...]   (default: every target, e.g. fuzz_preferences)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-2}
build=build/fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(ls fuzz/fuzz_*.cpp | xargs -n1 basename | sed 's/\.cpp$//')
fi
cmake --preset fuzz > /dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}"

# Seeds: real files, the JSON examples of the docs, and the automation lines quoted in them.
seed() {  # target, files...
  local dir="$build/corpus/$1"
  mkdir -p "$dir"
  shift
  for f in "$@"; do [ -f "$f" ] && cp -n "$f" "$dir/$(echo "$f" | tr '/ ' '__')"; done
  return 0
}
doc_examples() {  # doc, target: every ```json block of the doc as one seed
  awk -v out="$build/corpus/$2/doc-$(basename "$1" .md)" \
    '/^```json/ {n++; on=1; next} /^```/ {on=0} on {print > (out "-" n ".json")}' "$1"
}
resources=assets/Resources
mapfile -d '' prefabs < <(find "$resources/Prefabs" -name '*.json' -print0)
mapfile -d '' materials < <(find "$resources/Materials" -name '*.json' -print0)
# The music loops take seconds to render under the sanitizers, which would stall the fuzzer on
# every mutation of them; the short clips and the docs' loop example cover the same fields.
mapfile -d '' sounds < <(find "$resources/Audio" -name '*.json' -not -path '*/Music/*' -print0)
mapfile -d '' clips < <(find "$resources/Animations" -name '*.clip.json' -print0)
mapfile -d '' controllers < <(find "$resources/Animations" -name '*.controller.json' -print0)
seed fuzz_template "${prefabs[@]}"
seed fuzz_scene assets/Scenes/*.json
seed fuzz_layers assets/Settings/layers.json
seed fuzz_material "${materials[@]}"
seed fuzz_mesh "$resources"/Meshes/*.json
seed fuzz_sprite "$resources"/Sprites/*.json
seed fuzz_audio_clip "${sounds[@]}"
seed fuzz_animation_clip "${clips[@]}"
seed fuzz_animator_controller "${controllers[@]}"
seed fuzz_preferences fuzz/seeds/prefs.json
seed fuzz_level_save fuzz/seeds/level-save.json
seed fuzz_automation_line
doc_examples docs/animation-format.md fuzz_animation_clip
doc_examples docs/animation-format.md fuzz_animator_controller
doc_examples docs/audio-clips.md fuzz_audio_clip
doc_examples docs/sprites.md fuzz_sprite
n=0
grep -o '{"cmd"[^`'"'"']*}' docs/automation.md | while IFS= read -r line; do
  n=$((n + 1))
  printf '%s' "$line" > "$build/corpus/fuzz_automation_line/doc-$n.json"
done

run() {  # target: prints one summary line
  local t=$1 log="$build/logs/$1.log"
  mkdir -p "$build/logs" "$build/findings/$t"
  if nice -n 10 "$build/fuzz/$t" "$build/corpus/$t" -max_total_time="$seconds" -timeout=20 \
      -rss_limit_mb=2048 -max_len=262144 -print_final_stats=1 -dict=fuzz/json.dict \
      -artifact_prefix="$build/findings/$t/" > "$log" 2>&1; then
    result=clean
  else
    result="FOUND SOMETHING (see $log)"
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  echo "$t: ${runs:-?} executions in ${seconds}s, $result"
}
export -f run
export build seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' | tee "$build/summary.txt"
! grep -q "FOUND" "$build/summary.txt"
