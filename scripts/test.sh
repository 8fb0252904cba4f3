#!/usr/bin/env bash
# Builds the engine and runs every test, first in the normal build, then
# once more under AddressSanitizer and UndefinedBehaviorSanitizer.
# Usage: scripts/test.sh [--no-sanitize]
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
