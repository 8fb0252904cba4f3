#!/usr/bin/env bash
# Builds the input-path fuzzer with clang (libFuzzer, ASan, UBSan, OpenMP)
# into build-fuzz/ and runs it for the given number of seconds.
#
# Usage: scripts/fuzz-input.sh SECONDS [JOBS] [extra libFuzzer options...]
#   SECONDS  total running time (0: build only)
#   JOBS     parallel fuzzing processes (default 1, at most 4)
# Reproduce one input: build-fuzz/input_fuzz FILE (ASAN_OPTIONS=detect_leaks=0).
# The corpus grows in build-fuzz/corpus (seeded with the example, the test
# decks and generated group decks); crash files land in build-fuzz/crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:?usage: scripts/fuzz-input.sh SECONDS [JOBS] [options...]}
jobs=${2:-1}
shift $(( $# >= 2 ? 2 : 1 ))
if [ "$jobs" -gt 4 ]; then jobs=4; fi

out=$root/build-fuzz
mkdir -p "$out/obj" "$out/corpus" "$out/crashes" "$out/seeds"
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fopenmp -fsanitize=fuzzer-no-link,address,undefined
       -fno-sanitize-recover=undefined -I"$root/include" -I"$root/src")

# Engine sources (every src/**/*.cpp but the host), then the host's run
# layout and the harness; objects are rebuilt only when their source is newer.
mapfile -t sources < <(find src -name '*.cpp' -not -path 'src/host/*' | sort)
sources+=(src/host/run_files.cpp tests/fuzz/input_fuzz.cpp)
objects=()
pids=()
for src in "${sources[@]}"; do
  obj=$out/obj/$(echo "$src" | tr '/' '_').o
  objects+=("$obj")
  if [ ! -f "$obj" ] || [ "$src" -nt "$obj" ] || [ -n "$(find src -name '*.h' -newer "$obj" -print -quit)" ]; then
    clang++ "${flags[@]}" -c "$src" -o "$obj" &
    pids+=($!)
    if [ "${#pids[@]}" -ge 4 ]; then wait "${pids[0]}"; pids=("${pids[@]:1}"); fi
  fi
done
for p in "${pids[@]}"; do wait "$p"; done
clang++ -fsanitize=fuzzer,address,undefined -fopenmp "${objects[@]}" -o "$out/input_fuzz"

# Seed decks: the example, the test decks and generated group decks.
cp examples/example.dat tests/decks/*.dat "$out/seeds/"
[ -f "$out/seeds/group2.dat" ] || python3 bench/make_group_deck 2 "$out/seeds/group2.dat" >/dev/null
[ -f "$out/seeds/group2c.dat" ] || python3 bench/make_group_deck 2 "$out/seeds/group2c.dat" --concrete >/dev/null
rm -f "$out"/seeds/*.mphi

[ "$seconds" -gt 0 ] || exit 0
cd "$out/crashes"
# Parsed record formats stay cached for the life of the process on purpose,
# so leak reports at exit say nothing about the deck.
export ASAN_OPTIONS=detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}
export OMP_NUM_THREADS=1
# Fork mode keeps fuzzing after a fault, leaving one crash file per fault.
exec "$out/input_fuzz" "$out/corpus" "$out/seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
  -dict="$root/tests/fuzz/input.dict" -artifact_prefix="$out/crashes/" -fork="$jobs" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 "$@"
