#!/usr/bin/env bash
# Builds the gfortran reference of the point-of-definition block and writes
# the expected texts tests/expected/cap_point_block_{results,summary}.txt
# (run by hand; not part of the build).
set -euo pipefail
cd "$(dirname "$0")"
exp="$(pwd)/../../expected"
out=$(mktemp -d)
gfortran -O0 -ffree-line-length-none -J"$out" point_block.f90 -o "$out/point_block"
(cd "$out" && ./point_block)
cp "$out/point_results.txt" "$exp/cap_point_block_results.txt"
cp "$out/point_summary.txt" "$exp/cap_point_block_summary.txt"
rm -rf "$out"
