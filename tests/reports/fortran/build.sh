#!/usr/bin/env bash
# Builds the gfortran reference of the 3D pile results report and regenerates
# the expected texts tests/expected/report_3d_<scenario>_<file>.txt (run by
# hand; not part of the build).
set -euo pipefail
cd "$(dirname "$0")"
exp="$(pwd)/../../expected"
out=$(mktemp -d)
gfortran -O0 -ffree-line-length-none -J"$out" report_oracle.f90 -o "$out/report_oracle"
for s in case combmax casemin; do
  (cd "$out" && ./report_oracle "$s")
  for f in results summary plot casesum status work; do cp "$out/$f.txt" "$exp/report_3d_${s}_$f.txt"; done
done
rm -rf "$out"
# The tail of the summary report of a 3D pushover point.
out=$(mktemp -d)
gfortran -O0 -J"$out" pushover_oracle.f90 -o "$out/pushover_oracle"
(cd "$out" && ./pushover_oracle)
cp "$out/pushover_tail.txt" "$exp/pushover_3d_summary_tail.txt"
rm -rf "$out"
