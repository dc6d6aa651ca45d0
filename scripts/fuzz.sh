#!/usr/bin/env bash
# Runs the libFuzzer targets of the sanitizer build (scripts/sanitize.sh builds them in build-asan)
# for a fixed number of inputs with a fixed seed. Each target starts from the seeds it takes from the
# generated data folder (and the ones it builds itself); a crash or a broken oracle fails the run and
# leaves the input in build-asan/fuzz-crashes.
#   scripts/fuzz.sh                    # every target, the short count CI runs (1,500 inputs, 300
#                                      # for the slowest readers)
#   scripts/fuzz.sh 1000000 Image Save # a longer run of some targets
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-}
[ $# -gt 0 ] && shift
# The short count of CI: fewer inputs for the readers that are slow under the sanitizers.
short_runs() {
  case "$1" in
    Save | Total | Ini | Movie | Font) echo 300 ;;
    *) echo 1500 ;;
  esac
}
# Targets that draw through the graphics device: its objects and the OpenGL driver's live for the
# whole process, which libFuzzer's leak check after each input cannot tell from leaks; the leak
# checker of the sanitizer test run covers them.
leak_check() {
  case "$1" in
    Image | TextureDictionary | Font | SpriteAnime | Model | Map | Movie) echo 0 ;;
    *) echo 1 ;;
  esac
}
source scripts/sanitizer-env.sh
bin=build-asan/fuzz
if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for exe in "$bin"/fuzz_*; do targets+=("${exe##*/fuzz_}"); done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $bin: run scripts/sanitize.sh first" >&2; exit 1; }
mkdir -p build-asan/fuzz-crashes
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
failed=0
passed=0
for name in "${targets[@]}"; do
  corpus=build-asan/fuzz-corpus/$name
  rm -rf "$corpus" && mkdir -p "$corpus"
  start=$(date +%s)
  # Standard output and error of the readers are closed (-close_fd_mask=3); libFuzzer and the
  # sanitizers report on their own copy of standard error.
  count=${runs:-$(short_runs "$name")}
  if MASU_FUZZ_SEEDS="$corpus" "$bin/fuzz_$name" -runs="$count" -seed=1 -close_fd_mask=3 -rss_limit_mb=4096 \
      -timeout=60 -detect_leaks="$(leak_check "$name")" -artifact_prefix="build-asan/fuzz-crashes/$name-" \
      "$corpus" > "build-asan/fuzz-$name.log" 2>&1; then
    echo "fuzz $name: $count inputs, $(( $(date +%s) - start )) s"
    passed=$((passed + 1))
  else
    echo "fuzz $name: FAILED after $(( $(date +%s) - start )) s (log build-asan/fuzz-$name.log)"
    tail -n 40 "build-asan/fuzz-$name.log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
