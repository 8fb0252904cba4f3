#!/usr/bin/env bash
# Builds the gfortran reference program of the plate deck echo and
# regenerates its expected text in ../../expected/ (run by hand; not part
# of the build).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
gfortran -ffree-line-length-none deck_echo.f90 -o "$out/deck_echo"
"$out/deck_echo" > ../../expected/plate_deck_echo.txt
rm -rf "$out"
