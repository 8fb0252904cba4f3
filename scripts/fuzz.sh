#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan, UBSan; -DPILECAP_FUZZ=ON) into
# build-fuzz/ and runs each for SECONDS on its kept corpus:
#   input_fuzz   the deck reader, conversion and echo, each deck run twice
#   record_fuzz  the record writer and the readers of the work files
#   plate_fuzz   the plate model deck of the flexible cap and its checks
# A crash, a sanitizer report, a hang (-timeout) or a runaway allocation
# (-rss_limit_mb) is a finding: the run stops, the input is left in
# build-fuzz/crashes/<target>/ and the script fails.
#
# Usage: scripts/fuzz.sh [--keep-going] SECONDS [TARGET...]
#   SECONDS       running time of each target (0: build only)
#   --keep-going  long runs: fuzz on after a finding (one process at a time,
#                 libFuzzer's fork mode), fail at the end if any was found
# Reproduce one input: build-fuzz/TARGET FILE (ASAN_OPTIONS=detect_leaks=0).
# New corpus entries gather in build-fuzz/corpus/<target>/; the kept corpus
# tests/fuzz/corpus/<target>/ changes only by hand (small, minimised files).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
keep_going=0
if [ "${1:-}" = "--keep-going" ]; then keep_going=1; shift; fi
seconds=${1:?usage: scripts/fuzz.sh [--keep-going] SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(input_fuzz record_fuzz plate_fuzz)

./scripts/deps.sh --fuzz
out=$root/build-fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS=-O1 \
  -DPILECAP_FUZZ=ON -DPILECAP_TESTS=OFF -DPILECAP_BENCH=OFF >/dev/null
cmake --build "$out" --target fuzz -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
[ "$seconds" -gt 0 ] || exit 0

# Parsed record formats stay cached for the life of the process on purpose,
# so leak reports at exit say nothing about the input.
export ASAN_OPTIONS=detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}
export OMP_NUM_THREADS=1
# One target's run; its exit status says whether it found anything.
run_target() {
  local t=$1 corpus=$out/corpus/$1 crashes=$out/crashes/$1 before
  mkdir -p "$corpus" "$crashes"
  local opts=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -artifact_prefix="$crashes/" -print_final_stats=1)
  local seeds=("$root/tests/fuzz/corpus/$t")
  if [ "$t" = input_fuzz ]; then
    opts+=(-max_len=65536 -dict="$root/tests/fuzz/input.dict")
    seeds+=("$root/examples" "$root/tests/decks" "$root/tests/fuzz/decks")  # valid decks seed the reader
  fi
  if [ "$keep_going" = 1 ]; then opts+=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1); fi
  before=$(ls "$crashes" | wc -l)
  # The harness works in a scratch folder of its own (named by its process),
  # so the targets run side by side, one core each.
  "$out/$t" "${opts[@]}" "$corpus" "${seeds[@]}" 2>"$out/$t.log" || return 1
  [ "$(ls "$crashes" | wc -l)" -eq "$before" ]
}
echo "== fuzzing ${targets[*]}: ${seconds} s each, side by side"
pids=()
for t in "${targets[@]}"; do
  run_target "$t" &
  pids+=($!)
done
failed=()
for k in "${!targets[@]}"; do
  t=${targets[$k]}
  wait "${pids[$k]}" || failed+=("$t")
  echo "== $t"
  grep -E '^stat::number_of_executed_units|^Done|SUMMARY' "$out/$t.log" || true
done
if [ ${#failed[@]} -gt 0 ]; then
  for t in "${failed[@]}"; do
    echo "FINDING in $t (log: build-fuzz/$t.log, inputs: build-fuzz/crashes/$t/):" >&2
    grep -E 'FUZZ FINDING|ERROR: |runtime error|SUMMARY' "$out/$t.log" | head -20 >&2 || true
  done
  exit 1
fi
