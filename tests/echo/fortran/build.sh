#!/usr/bin/env bash
# Builds the gfortran reference of TABLES J1, J2 and K and regenerates the
# expected texts in ../../expected/ (LF line ends, as the echo fixture
# compares them; run by hand, not part of the build).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
ff="-ffree-line-length-none -I$out -J$out"
gfortran $ff ../../fortran/echo_writers.f90 table_k.f90 -o "$out/table_k"
for s in a b c d f; do
  "$out/table_k" "$s" > "../../expected/echo_table_k_$s.txt"
done
rm -rf "$out"
