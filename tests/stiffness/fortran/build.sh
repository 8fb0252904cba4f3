#!/usr/bin/env bash
# Builds the gfortran oracle of the stiffness-estimation tables and
# regenerates tests/expected/estimation_<scenario>_<file>.txt.
set -euo pipefail
cd "$(dirname "$0")"
exp="$(pwd)/../../expected"
out=$(mktemp -d)
gfortran -O0 -ffree-line-length-none -J"$out" estimation_oracle.f90 -o "$out/estimation_oracle"
for s in head2d head3d dofskip3d flex2d flexdiag3d points2d points3d report3d report2d pushcap2d pushcap3d; do
  (cd "$out" && ./estimation_oracle "$s")
  for f in results summary plot status log; do
    if [ -s "$out/$f.txt" ]; then cp "$out/$f.txt" "$exp/estimation_${s}_$f.txt"; else rm -f "$exp/estimation_${s}_$f.txt"; fi
  done
done
rm -rf "$out"
