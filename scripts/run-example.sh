#!/usr/bin/env bash
# Builds only the engine and the host program pilecap-run (no tests, no
# benchmarks: scripts/test.sh builds those), then runs the example deck.
# The reports are written beside a copy of the deck in build/example-run/.
# Usage: scripts/run-example.sh [DECK]
set -euo pipefail
cd "$(dirname "$0")/.."
deck="${1:-examples/example.dat}"
./scripts/deps.sh --engine
if [ ! -f build/CMakeCache.txt ]; then
  echo "Configuring build/ for the engine and pilecap-run only ..."
  cmake -S . -B build -G Ninja -DPILECAP_TESTS=OFF -DPILECAP_BENCH=OFF >/dev/null
fi
# The first build takes about 3 minutes of CPU time: about 2 minutes of wall
# time on two cores (measured, see the README).
echo "Building the engine and pilecap-run in build/ (the first time about 3 minutes of CPU time:"
echo "about 2 minutes on two cores; longer on a busy machine) ..."
mkdir -p build
if ! cmake --build build -j "$(nproc)" --target pilecap-run > build/example-build.log 2>&1; then
  tail -n 40 build/example-build.log
  echo "The build failed; its whole output is in build/example-build.log." >&2
  exit 1
fi
out=build/example-run
mkdir -p "$out"
cp "$deck" "$out/"
echo "Running pilecap-run on $deck in $out/ ..."
status=0
./build/pilecap-run "$out/$(basename "$deck")" || status=$?
exit "$status"
