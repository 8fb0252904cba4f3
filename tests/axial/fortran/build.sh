#!/usr/bin/env bash
# Builds the gfortran reference programs of the curve-table tests and
# regenerates their expected texts in tests/expected/ (run by hand).
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
ff="-ffree-line-length-none -I$out -J$out"
gfortran $ff ../../fortran/echo_writers.f90 table_hi_generated.f90 -o "$out/table_hi_generated"
"$out/table_hi_generated" echo > ../../expected/tableh_generated_echo.txt
"$out/table_hi_generated" plot > ../../expected/tableh_generated_plot.txt
if [ -f table_g_user.f90 ]; then
  gfortran $ff ../../fortran/echo_writers.f90 table_g_user.f90 -o "$out/table_g_user"
  "$out/table_g_user" > ../../expected/tableg_user.txt
fi
if [ -f table_j_user.f90 ]; then
  gfortran $ff ../../fortran/echo_writers.f90 table_j_user.f90 -o "$out/table_j_user"
  "$out/table_j_user" > ../../expected/tablej_user.txt
fi
rm -rf "$out"
