#!/usr/bin/env python3
"""Rotation targets across the turning rows: which are reached, and in how
many analyses.

    python3 bench/target_sweep.py [--engine PATH] [--limit N]
                                  [--targets -0.02,-0.004,...]

The decks are tests/stiffness/decks/turning_rows_targets_2d.dat (two rows of
two fixed-head pipes in soft clay under 1000 kN down, the cap's rotation
turning back once the stiff row yields) and turning_rows_curve_end_2d.dat
(the same with the stiff row's axial curve ending at 0.01 m, past which the
rotation jumps and large factors stop short). Each target becomes one load
case of its deck (the first case of the deck with its rotation target and
iteration limit replaced), all in one run per deck. Printed per target: the
analyses of its point, the status line that ends it and the rotation the
point reports. A target between the rotation on either side of a jump
cannot be reached and ends on 11; every other should end on 1.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DECKS = ["turning_rows_targets_2d.dat", "turning_rows_curve_end_2d.dat"]
TARGETS = "-0.02,-0.008,-0.004,-0.002,-0.001,-0.0005,0.0002,0.0005,0.001,0.002,0.005,0.01,0.02,0.05"


def deck_with_targets(text, targets, limit):
    """The deck with one load case per target, made from its first case."""
    head, rest = text.split("* LOAD CASES\n", 1)
    cases, tail = rest.split("* LOAD COMBINATIONS", 1)
    lines = cases.split("\n")
    # The first case ends where the second begins, with the same first record.
    first = "\n".join(lines[1:lines.index(lines[1], 2)]) + "\n"
    # The first case's parameter block: 13 values after the count of 13;
    # the rotation about z is its ninth, the iteration limit its twelfth.
    out = []
    for t in targets:
        case = first.split("\n")
        at = case.index("13")
        case[at + 9] = repr(t)
        case[at + 12] = str(limit)
        case[2] = "TARGET RZ %s" % t
        out.append("\n".join(case))
    return head + "* LOAD CASES\n%d 0 1 1 0\n" % len(targets) + "".join(out) + "* LOAD COMBINATIONS" + tail


def point_outcomes(status_text, results_text):
    """Per load case: the analyses of its point and the line that ends it;
    the reported rotation of each point in case order."""
    cases, now = {}, None
    for line in status_text.splitlines():
        m = re.match(r"LOAD CASE :\s+(\d+)", line)
        if m:
            now = int(m.group(1))
            cases[now] = [0, ""]
        elif now is None or "POINT :" in line:
            continue
        elif "ITER :" in line:
            cases[now][0] += 1
        elif "TOTAL LOAD" in line:
            now = None
        elif line.strip():
            cases[now][1] = line.strip()
    computed = [float(m.group(1)) for m in re.finditer(r"COMPUTED =\s*(\S+)", results_text)]
    return cases, computed


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--engine", default=os.path.join(ROOT, "build", "pilecap-run"))
    p.add_argument("--limit", type=int, default=20)
    p.add_argument("--targets", default=TARGETS)
    a = p.parse_args()
    targets = [float(t) for t in a.targets.split(",")]
    for name in DECKS:
        with open(os.path.join(ROOT, "tests", "stiffness", "decks", name)) as f:
            text = deck_with_targets(f.read(), targets, a.limit)
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, "sweep.dat")
            with open(path, "w") as f:
                f.write(text)
            subprocess.run([a.engine, "-q", path], check=False)
            with open(os.path.join(d, "sweep.status")) as f:
                status = f.read()
            with open(os.path.join(d, "sweep.out")) as f:
                results = f.read()
        cases, computed = point_outcomes(status, results)
        print(name)
        print("  %10s %9s  %-36s %s" % ("target", "analyses", "ending", "computed"))
        for k, t in enumerate(targets, 1):
            n, ending = cases.get(k, [0, "?"])
            c = computed[k - 1] if k - 1 < len(computed) else float("nan")
            print("  %10g %9d  %-36s %g" % (t, n, ending, c))
    return 0


if __name__ == "__main__":
    sys.exit(main())
