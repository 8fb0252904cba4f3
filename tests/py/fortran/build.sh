#!/usr/bin/env bash
# Builds the gfortran reference of the printed stiff clay and rock curves and
# regenerates the expected texts in ../../expected/ (run by hand; not part of
# the build). Records end with CR LF, as the engine writes them.
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
gfortran -ffree-line-length-none py_print.f90 -o "$out/py_print"
for k in fw nfw lime rock; do
  for part in echo plot; do
    "$out/py_print" "$k" "$part" | sed 's/$/\r/' > "../../expected/py_${k}_print_${part}.txt"
  done
done
rm -rf "$out"
