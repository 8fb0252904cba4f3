#!/usr/bin/env bash
# Configures and builds everything (engine, host, tests, benchmarks) into
# build/, or into build-asan/ with --sanitize (no benchmarks there), or,
# with --tsan, the library and the programs of the tests labelled tsan into
# build-tsan/ (clang-14, ThreadSanitizer, LLVM's OpenMP runtime), or, with
# --layers, only the engine's layers as shared libraries, each linked with
# --no-undefined against the layers below it, into build-layers/ (without
# optimisation: the link, not the code, is checked).
# --werror: the normal build with warnings as errors (what scripts/test.sh
# builds); the setting stays in build/'s cache until configured otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
extra=(-DPILECAP_TESTS=ON -DPILECAP_BENCH=ON)
if [ "${1:-}" = "--werror" ]; then
  extra+=(-DPILECAP_WERROR=ON)
fi
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan
  extra=(-DPILECAP_TESTS=ON -DPILECAP_SANITIZE=ON -DPILECAP_BENCH=OFF -DPILECAP_WERROR=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1)
fi
target=()
if [ "${1:-}" = "--tsan" ]; then
  dir=build-tsan
  extra=(-DPILECAP_TESTS=ON -DPILECAP_TSAN=ON -DPILECAP_BENCH=OFF -DPILECAP_WERROR=OFF -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1
         -DCMAKE_CXX_COMPILER=clang++-14)
  target=(--target pilecap_tsan_tests)
fi
if [ "${1:-}" = "--layers" ]; then
  dir=build-layers
  extra=(-DPILECAP_LAYER_CHECK=ON -DPILECAP_TESTS=OFF -DPILECAP_BENCH=OFF -DCMAKE_BUILD_TYPE=None)
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "${target[@]}"
echo "$dir"
