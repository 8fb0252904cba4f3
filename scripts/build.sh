#!/usr/bin/env bash
# Configures and builds everything (engine, host, tests, benchmarks) into
# build/, or into build-asan/ with --sanitize (no benchmarks there).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
extra=(-DPILECAP_TESTS=ON -DPILECAP_BENCH=ON)
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  extra=(-DPILECAP_TESTS=ON -DPILECAP_SANITIZE=ON -DPILECAP_BENCH=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1)
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "$(nproc)"
echo "$dir"
