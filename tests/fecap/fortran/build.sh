#!/usr/bin/env bash
# Builds the gfortran reference programs of the plate deck echo and the
# displacement tables and regenerates their expected texts in
# ../../expected/ (run by hand; not part of the build).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
gfortran -ffree-line-length-none deck_echo.f90 -o "$out/deck_echo"
"$out/deck_echo" > ../../expected/plate_deck_echo.txt
gfortran -ffree-line-length-none disp_listing.f90 -o "$out/disp_listing"
"$out/disp_listing" > ../../expected/plate_disp_listing.txt
rm -rf "$out"
