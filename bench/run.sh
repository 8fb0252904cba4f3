#!/usr/bin/env bash
# Scale benchmark of the group analysis (3D, or 2D with --2d): builds in release mode, generates
# square groups of 4, 100, 400 and 2,500 piles (steel pipes, or with
# --concrete reinforced concrete shafts with nonlinear bending stiffness) in
# two soft clay layers, runs pilecap-run on each with 1, 2, 4 and all threads
# (the thread setting of every case and combination) and prints the section
# of the piles, then one table row per run:
#   piles, threads, wall time, time per pile solve (wall time divided by the
#   pile solves the run made: piles x cap iterations x solves per iteration),
#   peak memory (maximum resident set of the run's process), parallel efficiency
#   (t1 / (threads x t)), the wall time of the parallel pile loops and their
#   efficiency, and whether the reports match those of 1 thread.
# Then one breakdown line per run (bench/timing_breakdown.py): input and
# echo (timed on the same deck with nothing analysed), cap-solver work
# outside the pile loops, pile loops, report writing and run end, each in
# seconds and as a share of the wall time, from the fastest run.
# With --biaxial the wind of the lateral case blows along both horizontal
# axes at once (every pile bends in both planes); with --2d the same piles
# are analysed in 2D; with --plate the cap is a flexible plate meshed with
# two elements per pile spacing, at least 8 x 8 (bench/make_group_deck tells
# all three). A plate run counts the equilibrium iterations of its plate
# models (each takes every pile's head stiffness and force) in place of the
# cap iterations; its pile loops are timed as those of a rigid cap are (the
# loops of the plate iterations as pile loops, that of the reported pile
# results as report writing), and the plate model's own work counts in the
# breakdown's cap-solver work.
# Usage: [REPEAT=N] [THREADS="1 8"] bench/run.sh [--concrete] [--biaxial | --2d] [--plate] [SIDE ...]
#        (default sides 2 10 20 50; with --plate 2 5 10)
# The work of a run in instructions, repeatable where wall times scatter,
# is bench/work_counts.py --run DECK (under callgrind).
set -euo pipefail
section=()
section_name="steel pipe 16 in x 0.5 in, elastic bending"
layout=()
layout_name="3D, wind along Y"
plate=()
# Pile solves per cap iteration: the force resultant (one response) and the
# head stiffness by central differences (twelve responses in 3D, six in 2D).
SOLVES_PER_ITERATION=13
while [ $# -gt 0 ]; do
  case "$1" in
    --concrete)
      section=(--concrete)
      section_name="reinforced concrete shaft 36 in, 12 #8 bars, nonlinear bending" ;;
    --biaxial) layout=(--biaxial); layout_name="3D, wind along Y and Z" ;;
    --2d) layout=(--2d); layout_name="2D"; SOLVES_PER_ITERATION=7 ;;
    --plate) plate=(--plate) ;;
    *) break ;;
  esac
  shift
done
section+=("${layout[@]}" "${plate[@]}")
if [ ${#plate[@]} -gt 0 ]; then
  [ "$layout_name" != 2D ] || { echo "a flexible cap is analysed in 3D only" >&2; exit 2; }
  layout_name="$layout_name, flexible cap"
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${PILECAP_BUILD_DIR:-$root/build-bench}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target pilecap-run >/dev/null
work="${PILECAP_BENCH_DIR:-$(mktemp -d /tmp/pilecap-bench.XXXXXX)}"
mkdir -p "$work"
sides=("$@")
if [ ${#sides[@]} -eq 0 ]; then
  if [ ${#plate[@]} -gt 0 ]; then sides=(2 5 10); else sides=(2 10 20 50); fi
fi
all=$(nproc)
threads=(1 2 4)
[ "$all" -gt 4 ] && threads+=("$all")
# THREADS="1 8" runs only those counts (the first must be 1: the efficiency
# of each run is taken against it), for the long runs of the large groups.
if [ -n "${THREADS:-}" ]; then
  read -r -a threads <<<"$THREADS"
  [ "${threads[0]}" = 1 ] || { echo "THREADS must start with 1" >&2; exit 2; }
fi

# Report lines that name the run's folder, date and clock, wall times or
# thread counts, which differ between any two runs.
strip_run_lines() {
  grep -av -e 'Path to file locations' -e 'Date: ' -e 'Execution Time' -e 'Number Processors' \
    -e 'processing :' -e ' proc\.)' "$1" || true
}

breakdown=()
echo "section: $section_name; analysis: $layout_name"
printf '%7s %7s %9s %13s %9s %10s %8s %9s %9s %s\n' piles threads wall_s us_per_solve peak_MB efficiency loops_s loop_eff cap_iter reports
for n in "${sides[@]}"; do
  piles=$((n * n))
  t1=""
  for t in "${threads[@]}"; do
    dir="$work/g${piles}_t$t"
    rm -rf "$dir" && mkdir -p "$dir"
    python3 "$root/bench/make_group_deck" "$n" "$dir/group.dat" "$t" "${section[@]}"
    # The same deck with nothing analysed times the start, input and echo.
    mkdir -p "$dir/echo-only"
    python3 "$root/bench/make_group_deck" "$n" "$dir/echo-only/group.dat" "$t" "${section[@]}" --echo-only
    # The machine's other load shows as scatter between runs: each
    # configuration runs REPEAT times (default 3) and keeps its fastest wall
    # time and fastest loop time; peak memory is the largest of the runs.
    wall="" loops="" peak=0 rc=0
    for ((r = 1; r <= ${REPEAT:-3}; r++)); do
      # Wall time and peak memory of the run's own process, timed from
      # just before it starts to just after it ends (bench/timed_run.py).
      read -r w p_kb code < <(python3 "$root/bench/timed_run.py" "$dir/stdout.txt" \
        "$build/pilecap-run" "$dir/group.dat" -o "$dir")
      [ "$code" = 0 ] || rc=$code
      p=$(python3 -c "print(f'{$p_kb / 1024:.1f}')")
      # Wall time of the parallel pile loops, as the runtime log reports it
      # per case and combination.
      l=$(awk -F: '/Paral\. processing/ {s += $2} END {printf "%.3f", s}' "$dir/group.log")
      # The phases of the fastest run.
      if [ -z "$wall" ] || python3 -c "import sys; sys.exit(0 if $w < $wall else 1)"; then
        cp "$dir/group.log" "$dir/fastest.log"
      fi
      wall=$(python3 -c "print(min(x for x in ($w, ${wall:-$w})))")
      loops=$(python3 -c "print(min(x for x in ($l, ${loops:-$l})))")
      peak=$(python3 -c "print(max($p, $peak))")
    done
    echo_s=""
    for ((r = 1; r <= ${REPEAT:-3}; r++)); do
      "$build/pilecap-run" -q "$dir/echo-only/group.dat" -o "$dir/echo-only" >/dev/null 2>&1 || true
      e=$(python3 "$root/bench/timing_breakdown.py" --run-time "$dir/echo-only/group.log")
      echo_s=$(python3 -c "print(min(x for x in ($e, ${echo_s:-$e})))")
    done
    breakdown+=("$(printf '%7d %7d  ' "$piles" "$t")$(python3 "$root/bench/timing_breakdown.py" "$dir/fastest.log" "$wall" "$echo_s")")
    # Cap iterations of the run: the iteration blocks of the cap dump,
    # over all steps, cases and combinations.
    # A plate run: the equilibrium iterations of its plate models.
    if [ ${#plate[@]} -gt 0 ]; then
      iters=$(cat "$dir"/group.slab_*_log.txt 2>/dev/null | grep -c '^ITER =' || true)
    else
      iters=$(python3 "$root/bench/count_iterations.py" "$dir/group.capdump" 2>/dev/null || echo 0)
    fi
    [ -n "$t1" ] || { t1=$wall; l1=$loops; }
    leff=$(python3 -c "print(f'{100.0 * $l1 / (min($t, $piles) * $loops):.0f}%' if $loops > 0 else '-')")
    eff=$(python3 -c "print(f'{100.0 * $t1 / (min($t, $piles) * $wall):.0f}%')")
    per=$(python3 -c "s = $piles * $iters * $SOLVES_PER_ITERATION; print(f'{1e6 * $wall / s:.1f}' if s else '-')")
    same="-"
    if [ "$t" != 1 ]; then
      same=identical
      for f in "$work/g${piles}_t1"/group.* "$work/g${piles}_t1"/zslab.dat; do
        [ -e "$f" ] || continue
        b=$(basename "$f")
        # The deck and its echo carry the thread setting; the log and the
        # progress and status files the timing and thread counts.
        # The moment-curvature report of a concrete deck is an input.
        case "$b" in group.dat|group.mphi|group.echo|group.log|fastest.log|group.status|group.progress) continue ;; esac
        cmp -s <(strip_run_lines "$f") <(strip_run_lines "$dir/$b") || { same="differs:$b"; break; }
      done
    fi
    [ "$rc" = 0 ] || same="$same status=$rc"
    printf '%7d %7d %9s %13s %9s %10s %8s %9s %9s %s\n' "$piles" "$t" "$wall" "$per" "$peak" "$eff" "$loops" "$leff" "$iters" "$same"
  done
done
echo "phases of the fastest run (seconds, share of the wall time):"
printf '%7s %7s  %s\n' piles threads phases
printf '%s\n' "${breakdown[@]}"
echo "runs kept in $work"
