#!/usr/bin/env python3
"""Splits the wall time of one run into its phases, from the timing blocks
of the runtime log (one block per analysed case or combination, one for the
whole run), the wall time measured around the host program, and the run
time of the same deck with nothing analysed (make_group_deck --echo-only):

  input+echo  the run's start, the input and its echo with the generated
              axial and torsional curves: the whole run of the echo-only deck
  cap_serial  cap-solver work on the calling thread outside the pile loops
              (per-iteration sums, inversion, progress, stop check, dumps):
              the serial time of the analyses less input+echo, which the
              first analysis's serial time includes
  pile_loops  the parallel pile loops of the cap iterations
  reports     report writing, with the pile loops of the final passes, and
              the envelopes and closing outputs after the last analysis
  run_end     the end of the run (closing the files) and the host program
              around the engine: the wall time less the engine's run time

Usage: timing_breakdown.py LOG WALL_SECONDS ECHO_ONLY_SECONDS
       timing_breakdown.py --run-time LOG   (the run time of a log, seconds)
Prints one line: each phase in seconds and its share of the wall time."""
import re
import sys

LABEL = "Execution Time    :"


def seconds(text):
    """Seconds of an execution-time field: '  116 ms', '    1 sec  395 ms',
    '    2 min   10 sec  5 ms' or with hours."""
    total = 0.0
    for value, unit in re.findall(r"(\d+)\s*(hr|min|sec|ms)", text):
        total += int(value) * {"hr": 3600.0, "min": 60.0, "sec": 1.0, "ms": 0.001}[unit]
    return total


def run_seconds(path):
    """Execution time of the whole run: the last timing block of the log."""
    with open(path, encoding="ascii", errors="replace") as f:
        times = [seconds(line.split(LABEL, 1)[1]) for line in f if LABEL in line]
    return times[-1] if times else 0.0


def main(argv):
    if len(argv) == 3 and argv[1] == "--run-time":
        print(f"{run_seconds(argv[2]):.3f}")
        return 0
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    wall = float(argv[2])
    echo = float(argv[3])
    steps, runs = [], []
    sums = {"Serial": 0.0, "Paral.": 0.0, "Print.": 0.0}
    with open(argv[1], encoding="ascii", errors="replace") as f:
        lines = f.read().splitlines()
    for k, line in enumerate(lines):
        if LABEL in line:
            # The whole-run block has no phase lines after its processor line.
            has_phases = k + 2 < len(lines) and "Serial processing" in lines[k + 2]
            (steps if has_phases else runs).append(seconds(line.split(LABEL, 1)[1]))
        for key in sums:
            if line.strip().startswith(key + " processing :"):
                sums[key] += float(line.split(":", 1)[1].split()[0])
    run = runs[-1] if runs else sum(steps)
    phases = [
        ("input+echo", echo),
        ("cap_serial", max(sums["Serial"] - echo, 0.0)),
        ("pile_loops", sums["Paral."]),
        ("reports", sums["Print."] + max(run - sum(steps), 0.0)),
        ("run_end", max(wall - run, 0.0)),
    ]
    print(" ".join(f"{name}={t:.3f}s({100.0 * t / wall:.0f}%)" for name, t in phases))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
