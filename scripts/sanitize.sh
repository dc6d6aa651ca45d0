#!/usr/bin/env bash
# Builds masu with clang under AddressSanitizer and UndefinedBehaviorSanitizer (with the libFuzzer
# targets of tests/fuzz in the same build) and runs the tests under them. Arguments are passed to
# ctest (for example -L kernel). Warnings are gated by the gcc build of scripts/test.sh; clang has a
# few warnings of its own (style of forward declarations) that do not fail this build.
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
cd build-asan
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$jobs" --timeout 600 "$@"
