#!/usr/bin/env bash
# Builds the engine and runs every test, first in the normal build, then
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# tests labelled tsan under ThreadSanitizer. Each phase prints its time.
# Usage: scripts/test.sh [--no-sanitize]
set -euo pipefail
cd "$(dirname "$0")/.."
phase() {  # phase NAME COMMAND...: runs the command and prints its time
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}
./scripts/deps.sh
phase "normal build" ./scripts/build.sh
phase "normal tests" bash -c 'cd build && ctest --output-on-failure -j "$(nproc)"'
if [ "${1:-}" != "--no-sanitize" ]; then
  phase "asan build" ./scripts/build.sh --sanitize
  phase "asan tests" bash -c 'cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$(nproc)"'
  ./scripts/deps.sh --tsan
  phase "tsan build" ./scripts/build.sh --tsan
  phase "tsan tests" bash -c 'cd build-tsan && ctest -L tsan --output-on-failure -j "$(nproc)"'
fi
