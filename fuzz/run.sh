#!/usr/bin/env bash
# Builds every libFuzzer target of fuzz/ (one per reader of stored, received
# or hand-written text) with clang, libFuzzer and the address and
# undefined-behaviour sanitizers under build-fuzz/, then runs them side by
# side, each for the same time; not part of the default build.
#   bash fuzz/run.sh [SECONDS] [TARGET...]     # default: 300 s, every target
#   JOBS=4 bash fuzz/run.sh 1200               # at most JOBS at once (default 6)
# Each target starts from its seed corpus fuzz/corpus/<target>/ (real files)
# and grows build-fuzz/corpus/<target>/; an input that breaks a reader is kept
# as build-fuzz/<target>/crash-* (or leak-*, timeout-*, oom-*), and its log is
# build-fuzz/<target>.log. The last line of each log gives its inputs.
# (apt-get install -y clang where clang++ is missing.)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_EACH="${1:-300}"
shift || true
JOBS="${JOBS:-6}"
RUNS="${RUNS:--1}"

# clang 14 cannot emit -fsanitize=function's checks beside ASan's (a
# "difference across sections"); the other undefined-behaviour checks stay.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DGROVANTA_TESTS=OFF -DGROVANTA_BENCH=OFF -DGROVANTA_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-O1 -g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
TARGETS=("$@")
if [[ ${#TARGETS[@]} -eq 0 ]]; then
  for src in fuzz/*.cpp; do TARGETS+=("$(basename "$src" .cpp)"); done
fi
cmake --build build-fuzz -j"$JOBS" --target "${TARGETS[@]/#/fuzz_}"

# A second per input (ten for a whole game's driver, five for a whole scene
# checked or a whole text table, which a busy machine can slow past one) and
# a 64 MB cap on any one allocation catch a hang or a runaway early.
run() {
  local t="$1" timeout=1 len=8192
  [[ "$t" == driver_line ]] && timeout=10
  [[ "$t" == scene_files || "$t" == text_table ]] && timeout=5
  # Long texts show a reader that slows down with length; a store file is a
  # few pages (4 KB each), and one opens in a few milliseconds.
  [[ "$t" == scene_files || "$t" == text_table || "$t" == rich_text ]] && len=65536
  [[ "$t" == store_file ]] && len=32768
  mkdir -p "build-fuzz/corpus/$t" "build-fuzz/$t"
  local start=$SECONDS status=0
  "build-fuzz/fuzz_$t" -artifact_prefix="build-fuzz/$t/" -malloc_limit_mb=64 -timeout="$timeout" -max_len="$len" \
    -max_total_time="$SECONDS_EACH" -runs="$RUNS" -print_final_stats=1 "build-fuzz/corpus/$t" "fuzz/corpus/$t" \
    >"build-fuzz/$t.log" 2>&1 || status=$?
  echo "$((SECONDS - start))" >"build-fuzz/$t.seconds"
  return "$status"
}
status=0
running=0
for t in "${TARGETS[@]}"; do
  run "$t" &
  running=$((running + 1))
  if ((running >= JOBS)); then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || status=1
  running=$((running - 1))
done
for t in "${TARGETS[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$' || echo "?")
  found=$(ls "build-fuzz/$t" | wc -l)
  took=$(cat "build-fuzz/$t.seconds" 2>/dev/null || echo "?")
  printf '%-16s %12s inputs  %6s s  %3s findings\n' "$t" "$runs" "$took" "$found"
done
exit "$status"
