#!/usr/bin/env bash
# Builds the gfortran reference programs of the echo tests and regenerates
# the expected texts in ../expected/ (run by hand; not part of the build).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
ff="-ffree-line-length-none -I$out -J$out"
gfortran $ff echo_writers.f90 echo_lines.f90 echo_head.f90 -o "$out/echo_head"
for s in h2d h3d b3d_off b3d_fhd b2d_springs b2d_opt1 b2d_load; do
  "$out/echo_head" "$s" > "../expected/echo_head_$s.txt"
done
for prog in echo_piles echo_props; do
  if [ -f "$prog.f90" ]; then
    gfortran $ff echo_writers.f90 echo_lines.f90 "$prog.f90" -o "$out/$prog"
    "$out/$prog" list | while read -r s; do "$out/$prog" "$s" > "../expected/${prog}_$s.txt"; done
  fi
done
# Printed p-y curves of the sand, API sand and silt criteria (CR LF records).
gfortran $ff py_granular_print.f90 -o "$out/py_granular_print"
(cd "$out" && python3 "$OLDPWD/py_granular_values.py" | ./py_granular_print)
# Profile and p-y blocks of the curve-data file.
gfortran $ff py_curve_data.f90 -o "$out/py_curve_data"
(cd "$out" && ./py_curve_data)
for f in "$out"/curve_data_*.txt; do sed 's/$/\r/' "$f" > "../expected/py_$(basename "$f")"; done
# Table N of the printed p-y curve tests.
gfortran $ff py_table_n.f90 -o "$out/py_table_n"
(cd "$out" && ./py_table_n)
for f in "$out"/tablen_*.txt; do sed 's/$/\r/' "$f" > "../expected/py_$(basename "$f")"; done
for f in "$out"/py_*_print_*.txt; do sed 's/$/\r/' "$f" > "../expected/$(basename "$f")"; done
rm -rf "$out"
