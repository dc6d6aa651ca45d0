#!/usr/bin/env bash
# Builds masu with clang under AddressSanitizer and UndefinedBehaviorSanitizer (with the libFuzzer
# targets of tests/fuzz in the same build) and runs the tests under them. Arguments name the layers
# to test (for example kernel graphics); without any, every layer. Warnings are gated by the gcc
# build of scripts/test.sh; clang has a few warnings of its own (the tag of a forward declaration)
# that do not fail this build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
export CC=clang CXX=clang++
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DMASU_FUZZ=ON -DMASU_BENCH=OFF -DMASU_WERROR=OFF
cmake --build build-asan -j"$jobs"
source scripts/sanitizer-env.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build-asan
# Each layer's test program runs whole, in one process (the game layer's in shards, below): the leak
# checker's pass at the end of a
# process is slow under the sanitizers, and one process a layer keeps the run to minutes. (ctest in
# build-asan runs the tests one process each, as in the main build.)
layers=("$@")
if [ ${#layers[@]} -eq 0 ]; then
  for exe in tests/masu_test_*; do
    [[ -x $exe && -f $exe && ${exe##*/} != *.* ]] && layers+=("${exe##*/masu_test_}")
  done
fi
# The game layer's program starts and stops the whole game once a test; it runs in shards of its
# own processes ("game.0" .. "game.3"), which also spreads it over the cores.
game_shards=4
expanded=()
for layer in "${layers[@]}"; do
  if [ "$layer" = game ]; then
    for ((i = 0; i < game_shards; ++i)); do expanded+=("game.$i"); done
  else
    expanded+=("$layer")
  fi
done
layers=("${expanded[@]}")
run_layer() {
  local layer=$1 start rc
  start=$(date +%s)
  if [[ $layer == *.* ]]; then
    GTEST_TOTAL_SHARDS=$GAME_SHARDS GTEST_SHARD_INDEX=${layer##*.} "tests/masu_test_${layer%%.*}" \
      > "sanitize-$layer.log" 2>&1
  else
    "tests/masu_test_$layer" > "sanitize-$layer.log" 2>&1
  fi
  rc=$?
  echo "$layer $rc $(( $(date +%s) - start ))" > "sanitize-$layer.result"
}
export GAME_SHARDS=$game_shards
export -f run_layer
printf '%s\n' "${layers[@]}" | xargs -P "$jobs" -I{} bash -c 'run_layer {}'
passed=0
failed=0
for layer in "${layers[@]}"; do
  read -r _ rc seconds < "sanitize-$layer.result"
  tests=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "sanitize-$layer.log")
  bad=$(sed -n 's/^\[  FAILED  \] \([0-9]*\) tests\?, listed below:.*/\1/p' "sanitize-$layer.log")
  passed=$((passed + ${tests:-0}))
  if [ "$rc" -ne 0 ]; then
    failed=$((failed + ${bad:-1}))
    echo "sanitizer tests $layer: FAILED (exit code $rc, log build-asan/sanitize-$layer.log)"
    grep -E "ERROR: |runtime error|SUMMARY|^\[  FAILED" "sanitize-$layer.log" | head -n 20 || true
  else
    echo "sanitizer tests $layer: ${tests:-0} passed, ${seconds} s"
  fi
done
echo "sanitizer: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
