#!/usr/bin/env bash
# Builds the engine and runs every test, first in the normal build (after
# which the engine's layers are linked one by one, each against the layers
# below it alone), then once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the tests labelled tsan under
# ThreadSanitizer, and last fuzzes the readers and the record writer for a
# bounded time (scripts/fuzz.sh). Each phase prints its time.
# Usage: scripts/test.sh [--no-sanitize] [--no-fuzz]
set -euo pipefail
cd "$(dirname "$0")/.."
phase() {  # phase NAME COMMAND...: runs the command and prints its time
  local name=$1 start=$SECONDS
  shift
  "$@"
  echo "== $name: $((SECONDS - start)) s"
}
./scripts/deps.sh
# The normal build treats warnings as errors: a warning fails CI.
phase "normal build" ./scripts/build.sh --werror
# Each layer of the engine linked on its own against the layers below it:
# a call that climbs a layer fails this link (libraries only, no tests).
phase "layer check" ./scripts/build.sh --layers
# The test that builds the engine again from a fresh clone of the tracked
# files is the long one: it runs beside the ThreadSanitizer phase, out of the
# way of the normal and sanitizer passes, and is waited for before the
# fuzzing, whose hang limit assumes the fuzzers have the machine to themselves.
fresh=HostScripts.RunExampleOnAFreshClone
sanitize=1
[[ " $* " != *" --no-sanitize "* ]] || sanitize=0
phase "normal tests" bash -c "cd build && ctest --output-on-failure -j \"\$(nproc)\" -E '^$fresh\$'"
start_fresh() {
  start_fresh=$SECONDS
  (cd build && ctest --output-on-failure -R "^$fresh\$" > fresh-clone.log 2>&1) &
  fresh_pid=$!
}
wait_fresh() {
  if wait "$fresh_pid"; then
    echo "== $fresh: $((SECONDS - start_fresh)) s (in the background)"
  else
    cat build/fresh-clone.log
    exit 1
  fi
}
if [ "$sanitize" = 1 ]; then
  phase "asan build" ./scripts/build.sh --sanitize
  phase "asan tests" bash -c 'cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
     ctest --output-on-failure -j "$(nproc)"'
  ./scripts/deps.sh --tsan
  start_fresh
  phase "tsan build" ./scripts/build.sh --tsan
  phase "tsan tests" bash -c 'cd build-tsan && ctest -L tsan --output-on-failure -j "$(nproc)"'
else
  start_fresh
fi
wait_fresh
# Fuzzing: clang build of the three fuzz targets, 45 s each on the kept corpus.
if [[ " $* " != *" --no-fuzz "* ]]; then
  phase "fuzz" ./scripts/fuzz.sh 45
fi
