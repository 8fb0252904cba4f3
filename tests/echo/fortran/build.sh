#!/usr/bin/env bash
# Builds the gfortran references of the echo tables and regenerates their
# expected texts in ../../expected/ (run by hand, not part of the build):
# TABLES J1, J2 and K (LF line ends, as the echo fixture compares them) and
# the curve tables G, H, I and J of user and generated curves.
set -euo pipefail
cd "$(dirname "$0")"
out=$(mktemp -d)
ff="-ffree-line-length-none -I$out -J$out"
gfortran $ff ../../fortran/echo_writers.f90 table_k.f90 -o "$out/table_k"
for s in a b c d f; do
  "$out/table_k" "$s" > "../../expected/echo_table_k_$s.txt"
done
gfortran $ff ../../fortran/echo_writers.f90 table_hi_generated.f90 -o "$out/table_hi_generated"
"$out/table_hi_generated" echo > ../../expected/tableh_generated_echo.txt
"$out/table_hi_generated" plot > ../../expected/tableh_generated_plot.txt
gfortran $ff ../../fortran/echo_writers.f90 table_g_user.f90 -o "$out/table_g_user"
"$out/table_g_user" > ../../expected/tableg_user.txt
gfortran $ff ../../fortran/echo_writers.f90 table_j_user.f90 -o "$out/table_j_user"
"$out/table_j_user" > ../../expected/tablej_user.txt
rm -rf "$out"
