#!/usr/bin/env bash
# Builds masu with clang under AddressSanitizer and UndefinedBehaviorSanitizer (with the libFuzzer
# targets of tests/fuzz in the same build) and runs the tests under them. Arguments name the layers
# to test (for example kernel graphics); without any, every layer. --build-only stops after the
# build; --tests-only runs the tests of the build that is there (CI times the two apart). Warnings
# are gated by the gcc build of scripts/test.sh; clang has a few warnings of its own (the tag of a
# forward declaration) that do not fail this build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
tests=1
case "${1:-}" in
  --build-only) tests=0; shift ;;
  --tests-only) build=0; shift ;;
esac
jobs=$(nproc)
if [ $build -eq 1 ]; then
  scripts/install-deps.sh
  export CC=clang CXX=clang++
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DMASU_FUZZ=ON -DMASU_BENCH=OFF -DMASU_WERROR=OFF
  cmake --build build-asan -j"$jobs"
fi
[ $tests -eq 1 ] || exit 0
source scripts/sanitizer-env.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build-asan
# Each layer's test program runs in one process (the leak checker's pass at the end of a process is
# slow under the sanitizers), except the game layers' programs (those of the game folders that start
# the whole program once a test), whose tests run one process each, as ctest runs them in the gcc
# pass: a test of a game layer starts from a fresh program, not from what the tests before it left.
# The processes spread over all cores.
layers=("$@")
if [ ${#layers[@]} -eq 0 ]; then
  for exe in tests/masu_test_*; do
    [[ -x $exe && -f $exe && ${exe##*/} != *.* ]] && layers+=("${exe##*/masu_test_}")
  done
fi
# The tests that compare pixels of the renderer in the game layers run in the gcc pass; here they
# would draw whole scenes on llvmpipe under the sanitizers for no new finding. They are listed in
# tests/sanitizer/pixel-tests (gtest patterns, one a line).
pixel_filter="-$(grep -v '^#' ../tests/sanitizer/pixel-tests | grep -v '^$' | paste -sd:)"
game_layers=" game battle event title gamework "
expanded=()
others=()
for layer in "${layers[@]}"; do
  if [[ $game_layers == *" $layer "* ]]; then
    # One shard a test: GoogleTest deals the filtered tests out in order, so with as many shards as
    # tests each shard process runs exactly one. An entry reads <layer>.<shard>.<shards>.
    count=$("tests/masu_test_$layer" --gtest_list_tests --gtest_filter="$pixel_filter" | grep -c '^  ' || true)
    for ((i = 0; i < count; ++i)); do expanded+=("$layer.$i.$count"); done
  else
    others+=("$layer")
  fi
done
# The game layers' tests first: they are the long runs, and the short ones fill the cores at the end.
layers=("${expanded[@]}" "${others[@]}")
run_layer() {
  local layer=$1 start rc
  start=$(date +%s)
  if [[ $layer == *.* ]]; then
    local shard=${layer#*.}
    GTEST_TOTAL_SHARDS=${shard#*.} GTEST_SHARD_INDEX=${shard%%.*} "tests/masu_test_${layer%%.*}" \
      --gtest_filter="$PIXEL_FILTER" > "sanitize-$layer.log" 2>&1
  else
    "tests/masu_test_$layer" --gtest_filter="$PIXEL_FILTER" > "sanitize-$layer.log" 2>&1
  fi
  rc=$?
  echo "$layer $rc $(( $(date +%s) - start ))" > "sanitize-$layer.result"
}
export PIXEL_FILTER=$pixel_filter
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
