#!/usr/bin/env bash
# Copies the files that git tracks in SOURCE (with their changes in the
# working tree) into a temporary folder, as a fresh clone has them, runs
# scripts/run-example.sh there and checks that the example completed and
# that no test program or benchmark was configured or built.
# Usage: fresh_clone_example.sh SOURCE
set -euo pipefail
src=$1
git -C "$src" rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout: skipped"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/pilecap-fresh-clone.XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd "$src" && git ls-files -z | while IFS= read -r -d '' f; do
   [ -e "$f" ] || continue  # deleted in the working tree
   mkdir -p "$work/$(dirname "$f")"
   cp -p "$f" "$work/$f"
 done)
cd "$work"
status=0
./scripts/run-example.sh > run.txt 2>&1 || status=$?
cat run.txt
fail() { echo "FAILED: $*"; exit 1; }
[ "$status" -eq 0 ] || fail "run-example.sh exited with $status"
grep -qx "3 of 3 load cases and combinations completed" run.txt || fail "the example's analyses did not all complete"
grep -qx "ANALYSIS COMPLETED" run.txt || fail "no ANALYSIS COMPLETED"
grep -q "^Building the engine and pilecap-run" run.txt || fail "the script does not say what it builds"
[ -s build/example-run/example.out ] || fail "no results report"
[ ! -e build/tests ] || fail "tests were configured"
[ ! -e build/bench ] || fail "benchmarks were configured"
! grep -q "test_\|bench" build/example-build.log || fail "a test or benchmark was built"
echo "run-example.sh on a fresh copy: passed"
