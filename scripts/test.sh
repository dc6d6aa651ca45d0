#!/usr/bin/env bash
# Builds masu with warnings as errors and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMASU_WERROR=ON
cmake --build build -j"$jobs"
cd build
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j"$jobs" --timeout 300
