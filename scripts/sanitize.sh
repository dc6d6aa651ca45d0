#!/usr/bin/env bash
# Builds masu with clang under AddressSanitizer and UndefinedBehaviorSanitizer (with the libFuzzer
# targets of tests/fuzz in the same build) and runs the tests under them. Arguments name the layers
# to test (for example kernel graphics); without any, every layer. --build-only stops after the
# build; --tests-only runs the tests of the build that is there (CI times the two apart). Like the
# gcc build of scripts/test.sh, this build treats warnings as errors: clang's warnings are not all
# gcc's.
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
tests=1
case "${1:-}" in
  --build-only) tests=0; shift ;;
  --tests-only) build=0; shift ;;
esac
# MASU_JOBS limits the compiler runs and test processes at a time (default: one a processor).
# MASU_UNITY_BATCH_SIZE, when set, is the number of test files a compiler run reads (CMakeLists.txt).
jobs=${MASU_JOBS:-$(nproc)}
batch=()
[ -z "${MASU_UNITY_BATCH_SIZE:-}" ] || batch=("-DMASU_UNITY_BATCH_SIZE=$MASU_UNITY_BATCH_SIZE")
if [ $build -eq 1 ]; then
  scripts/install-deps.sh
  export CC=clang CXX=clang++
  # The programs are linked as position-dependent executables with compressed line tables: under
  # the sanitizers a position-independent test program carried a fifth of its size in relocations,
  # and the build's programs together took 1.4 GB of disk.
  # The test code is compiled at -O0 (MASU_TEST_OPTIMIZE; the libraries keep -O1): under the
  # sanitizers the optimiser took more than half of a test file's compile, and the test code is glue
  # between calls into the libraries, where the tests spend their time.
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -no-pie -Wl,--compress-debug-sections=zlib" \
    -DMASU_FUZZ=ON -DMASU_BENCH=OFF -DMASU_WERROR=ON \
    -DMASU_TEST_OPTIMIZE=-O0 "${batch[@]}"
  cmake --build build-asan -j"$jobs"
fi
[ $tests -eq 1 ] || exit 0
source scripts/sanitizer-env.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cd build-asan
# Each layer's test program runs in one process (the leak checker's pass at the end of a process is
# slow under the sanitizers), except the game layers' programs (those of the game folders that start
# the whole program once a test), whose tests run in batches: a test that took 3 s or more in the gcc
# pass runs alone, the others in runs of neighbours in the program's order, up to 4 s or 40 tests a
# process (a program's start-up under the sanitizers costs about 0.4 s, as much as a short test).
# Each test also passes in a process of its own (the gcc pass runs it so): a test that fails in its
# batch with no sanitizer report runs again alone, and passes this pass if it passes there; the
# summary names it. The processes spread over all cores, the longest first by the gcc pass's times
# (build/Testing/Temporary/CTestCostData.txt) when they are there, so that no long run starts last.
layers=("$@")
if [ ${#layers[@]} -eq 0 ]; then
  for exe in tests/masu_test_*; do
    [[ -x $exe && -f $exe && ${exe##*/} != *.* ]] && layers+=("${exe##*/masu_test_}")
  done
fi
# Tests left to the gcc pass, listed in tests/sanitizer (gtest patterns, one a line, each with its
# reason): the tests that compare pixels of the renderer in the game layers (pixel-tests), which
# would draw whole scenes on llvmpipe under the sanitizers for no new finding, and whole games that
# another test of this pass already plays (repeated-games).
left_filter="-$(cat ../tests/sanitizer/pixel-tests ../tests/sanitizer/repeated-games | grep -v '^#' |
  grep -v '^$' | paste -sd:)"
game_layers=" game battle event title gamework "
costs=../build/Testing/Temporary/CTestCostData.txt
[ -f "$costs" ] || costs=/dev/null
expanded=()
others=()
for layer in "${layers[@]}"; do
  if [[ $game_layers == *" $layer "* ]]; then
    # An entry reads <gcc seconds> <layer>@<gtest filter of its tests>.
    mapfile -t -O "${#expanded[@]}" expanded < <(
      "tests/masu_test_$layer" --gtest_list_tests --gtest_filter="$left_filter" |
        awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }' |
        awk -v layer="$layer" '
          function flush() { if (n) print sum, layer "@" tests; n = 0; sum = 0; tests = "" }
          FILENAME != "-" { if (NF == 3) cost[$1] = $3; next }
          {
            c = ($1 in cost) ? cost[$1] : 1
            if (c >= 3) { flush(); print c, layer "@" $1; next }
            if (n && (sum + c > 4 || n >= 40)) flush()
            tests = n ? tests ":" $1 : $1; sum += c; ++n
          }
          END { flush() }' "$costs" -)
  else
    others+=("$layer")
  fi
done
# The game layers' runs first, longest first: they are the long runs, and the short ones fill the
# cores at the end. A run's log is sanitize-<layer>.<its place in this order>.log.
[ ${#expanded[@]} -eq 0 ] ||
  mapfile -t expanded < <(printf '%s\n' "${expanded[@]}" | sort -k1,1gr -s | awk '{ print $2 }')
layers=()
for ((i = 0; i < ${#expanded[@]}; ++i)); do
  entry=${expanded[i]}
  layers+=("${entry%%@*}.$i@${entry#*@}")
done
layers+=("${others[@]}")
run_layer() {
  local entry=$1 name=${1%%@*} start rc failed test alone=()
  start=$(date +%s)
  if [[ $entry == *@* ]]; then
    "tests/masu_test_${name%%.*}" --gtest_filter="${entry#*@}" > "sanitize-$name.log" 2>&1
  else
    "tests/masu_test_$name" --gtest_filter="$LEFT_FILTER" > "sanitize-$name.log" 2>&1
  fi
  rc=$?
  # A batch whose failures are only failed expectations (no sanitizer report, gtest's summary
  # printed): each failed test runs again alone, and the batch passes if each of them passes there.
  if [ "$rc" -ne 0 ] && [[ $entry == *@*:* ]] && grep -q '^\[==========\] .* ran\.' "sanitize-$name.log" &&
    ! grep -qE 'ERROR: [A-Za-z]+Sanitizer|runtime error:' "sanitize-$name.log"; then
    mapfile -t failed < <(awk '/^\[  FAILED  \] / && $4 !~ /^[0-9]+$/ { sub(/,$/, "", $4); print $4 }' \
      "sanitize-$name.log" | sort -u)
    rc=0
    for test in "${failed[@]}"; do
      if "tests/masu_test_${name%%.*}" --gtest_filter="$test" >> "sanitize-$name.alone.log" 2>&1; then
        alone+=("$test")
      else
        rc=1
      fi
    done
    [ ${#failed[@]} -gt 0 ] || rc=1
    [ "$rc" -ne 0 ] || printf '%s\n' "${alone[@]}" > "sanitize-$name.alone"
  fi
  echo "$name $rc $(( $(date +%s) - start ))" > "sanitize-$name.result"
}
export LEFT_FILTER=$left_filter
export -f run_layer
rm -f sanitize-*.result sanitize-*.log sanitize-*.alone
printf '%s\n' "${layers[@]}" | xargs -P "$jobs" -I{} bash -c 'run_layer {}'
passed=0
failures=()
alone=()
declare -A layer_passed layer_seconds
for entry in "${layers[@]}"; do
  name=${entry%%@*}
  layer=${name%%.*}
  log="sanitize-$name.log"
  rc=1
  seconds=0
  [ -f "sanitize-$name.result" ] && read -r _ rc seconds < "sanitize-$name.result"
  tests=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p' "$log" 2>/dev/null)
  tests=${tests:-0}
  # A run's failed tests are named in its "[  FAILED  ]" lines.
  mapfile -t names < <(awk '/^\[  FAILED  \] / && $4 !~ /^[0-9]+$/ { sub(/,$/, "", $4); print $4 }' \
    "$log" 2>/dev/null | sort -u)
  # A program that crashed in a test (the last one started) ends its log without gtest's summary.
  last=$(sed -n 's/^\[ RUN      \] \(.*\)/\1/p' "$log" 2>/dev/null | tail -n 1)
  if [ "$rc" -ne 0 ] && [ -n "$last" ] && ! grep -q '^\[==========\] .* ran\.' "$log" 2>/dev/null; then
    names+=("$last (crashed)")
  fi
  # None named: the leak checker's pass at the end of the program failed.
  [ ${#names[@]} -gt 0 ] || names=("(exit code $rc after its tests)")
  if [ "$rc" -eq 0 ] && [ -f "sanitize-$name.alone" ]; then
    while read -r test; do
      tests=$((tests + 1))
      alone+=("$layer $test (build-asan/$log)")
    done < "sanitize-$name.alone"
  fi
  [ -f "sanitize-$name.result" ] || names=("${names[0]} (no result)")
  passed=$((passed + tests))
  layer_passed[$layer]=$(( ${layer_passed[$layer]:-0} + tests ))
  layer_seconds[$layer]=$(( ${layer_seconds[$layer]:-0} + seconds ))
  if [ "$rc" -ne 0 ]; then
    echo "sanitizer tests $name: FAILED (exit code $rc, log build-asan/$log)"
    grep -E "ERROR: |runtime error|SUMMARY|^\[  FAILED" "$log" 2>/dev/null | head -n 20 || true
    for failed_test in "${names[@]}"; do failures+=("$layer $failed_test (build-asan/$log)"); done
  fi
done
for layer in "${!layer_passed[@]}"; do
  echo "sanitizer tests $layer: ${layer_passed[$layer]} passed, ${layer_seconds[$layer]} s of its processes"
done | sort
if [ ${#alone[@]} -gt 0 ]; then
  echo "sanitizer: tests that failed after others of their batch and passed alone (layer, test, log):"
  printf '  %s\n' "${alone[@]}"
fi
# The failing tests by name last, where the tail of a CI log shows them.
if [ ${#failures[@]} -gt 0 ]; then
  echo "sanitizer: failing tests (layer, test, log):"
  printf '  %s\n' "${failures[@]}"
fi
echo "sanitizer: $passed passed, ${#failures[@]} failed"
[ ${#failures[@]} -eq 0 ]
