#!/usr/bin/env bash
# Builds masu with warnings as errors and runs every test headless. --build-only stops after the
# build; --tests-only runs the tests of the build that is there (CI times the two apart).
set -euo pipefail
cd "$(dirname "$0")/.."
build=1
tests=1
case "${1:-}" in
  --build-only) tests=0 ;;
  --tests-only) build=0 ;;
  "") ;;
  *) echo "usage: $0 [--build-only | --tests-only]" >&2; exit 2 ;;
esac
# MASU_JOBS limits the compiler runs and test processes at a time (default: one a processor).
# MASU_UNITY_BATCH_SIZE, when set, is the number of test files a compiler run reads (CMakeLists.txt).
jobs=${MASU_JOBS:-$(nproc)}
batch=()
[ -z "${MASU_UNITY_BATCH_SIZE:-}" ] || batch=("-DMASU_UNITY_BATCH_SIZE=$MASU_UNITY_BATCH_SIZE")
if [ $build -eq 1 ]; then
  scripts/install-deps.sh
  # Line tables only (-g1): backtraces and sanitizer reports still name files and lines, and the
  # build spends about a quarter less compiling and writes a third of the object files' size. lld
  # links a test program in a third of the processor time of the default linker.
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMASU_WERROR=ON \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
    -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "${batch[@]}"
  cmake --build build -j"$jobs"
fi
if [ $tests -eq 1 ]; then
  cd build
  export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
  ctest --output-on-failure -j"$jobs" --timeout 300
fi
