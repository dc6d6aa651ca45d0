#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running masu need (clang, lld and
# the compiler-rt libraries for the sanitizer build and the libFuzzer targets).
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libegl-mesa0
  libpng-dev zlib1g-dev libogg-dev libopus-dev libvorbis-dev libtheora-dev libfreetype-dev
  fonts-dejavu-core fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  clang lld libclang-rt-14-dev llvm
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
