#!/usr/bin/env bash
# The engine library exports one symbol, IZORVA, as a defined function:
# nothing of the code inside it (standard-library instantiations included)
# is seen from outside.
# Usage: library_exports.sh NM LIBRARY
set -euo pipefail
nm_tool=$1
lib=$2
defined=$("$nm_tool" -D --defined-only "$lib" | awk '{print $NF " " $(NF-1)}' | sort)
if [ "$defined" != "IZORVA T" ]; then
  echo "libpilecap.so must export IZORVA alone (a defined function); it exports:"
  "$nm_tool" -D --defined-only "$lib"
  exit 1
fi
