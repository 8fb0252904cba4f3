#!/usr/bin/env bash
# What the machine itself allows a run at N threads: the same single-thread
# run of the group analysis made alone and as N copies at once (each copy in
# its own folder, nothing shared but the machine). The ratio
#   ceiling = t_alone / t_together
# is the parallel efficiency the machine gives N independent copies of the
# work: on a machine whose cores share their caches, memory bandwidth, clock
# or (virtual machines) physical cores, it lies below 100 %, and the
# efficiency that bench/run.sh reports for N threads cannot pass it by much.
# Runs are interleaved (alone, together, alone, ...) REPEAT times (default 3)
# so that a change of the machine's other load falls on both, and the
# fastest of each is kept.
# Usage: [REPEAT=R] bench/ceiling.sh [--2d | --biaxial] [--concrete] SIDE [N]
#        (N copies, default all processors)
set -euo pipefail
flags=()
while [ $# -gt 0 ]; do
  case "$1" in
    --2d|--biaxial|--concrete) flags+=("$1") ;;
    *) break ;;
  esac
  shift
done
[ $# -ge 1 ] || { echo "usage: bench/ceiling.sh [--2d | --biaxial] [--concrete] SIDE [N]" >&2; exit 2; }
side=$1
copies=${2:-$(nproc)}
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PILECAP_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target pilecap-run >/dev/null
work="$(mktemp -d /tmp/pilecap-ceiling.XXXXXX)"
for ((k = 1; k <= copies; k++)); do
  mkdir -p "$work/c$k"
  python3 "$root/bench/make_group_deck" "$side" "$work/c$k/group.dat" 1 "${flags[@]}"
done
run_copies() {
  local n=$1 start end
  start=${EPOCHREALTIME/,/.}
  for ((k = 1; k <= n; k++)); do
    "$build/pilecap-run" -q "$work/c$k/group.dat" -o "$work/c$k" >/dev/null 2>&1 &
  done
  wait
  end=${EPOCHREALTIME/,/.}
  python3 -c "print(f'{$end - $start:.3f}')"
}
alone="" together=""
for ((r = 1; r <= ${REPEAT:-3}; r++)); do
  a=$(run_copies 1)
  t=$(run_copies "$copies")
  alone=$(python3 -c "print(min($a, ${alone:-$a}))")
  together=$(python3 -c "print(min($t, ${together:-$t}))")
done
python3 -c "print(f'piles {$side * $side}, 1 thread each: alone {$alone:.3f} s, {$copies} copies at once {$together:.3f} s, ceiling {100.0 * $alone / $together:.0f}%')"
rm -rf "$work"
