#!/usr/bin/env bash
# Builds the engine and runs every test, first in the normal build, then
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, and last
# fuzzes the readers and the record writer for a bounded time (scripts/fuzz.sh).
# Usage: scripts/test.sh [--no-sanitize] [--no-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
./scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)")
if [ "${1:-}" != "--no-sanitize" ]; then
  ./scripts/build.sh --sanitize
  (cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$(nproc)")
fi
# Fuzzing: clang build of the three fuzz targets, 45 s each on the kept corpus.
if [[ " $* " != *" --no-fuzz "* ]]; then
  ./scripts/fuzz.sh 45
fi
