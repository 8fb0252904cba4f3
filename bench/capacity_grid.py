#!/usr/bin/env python3
"""Loads around a group's capacity: how many loads below it stop short and
how far below C - L/64 a partial point past it lands.

    python3 bench/capacity_grid.py [--engine PATH] [--jobs N] [--increments N]
                                   [--groups 3d-y,3d-z,3d-45,2d] [--nudge]

The groups: a 2 x 2 group of fixed-head elastic 14 in pipes, 45 ft long, in
soft clay (c 400 to 900 psf, e50 0.01), 8 ft apart, pushed laterally along
y, along z or at 45 degrees (3D); and a 2D group of three rows of two such
piles, 8 ft apart along y. Load increment 0.25, smallest 0.01: a stepping
that halves down to the smallest increment stops within L/64 of the
capacity C. Each load is one run of one load case.

Below the capacity: loads from 300 kips up by 2.5 kips (72 loads; for the 2D
group 1.5 times those), those under C counted. C is the largest load of that
grid that completes (or --capacity in kips, one value per group), the
capacity to a grid spacing. Past it: 48 loads from 1.1 to 3 times C; a
partial point that reports more than C + L/64 is counted apart (the stepping
reached past what a load of C completes). With --nudge every load past the
capacity runs again times (1 + 1e-9), and the largest change of the
reported load is printed in halvings (L/64).
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

HEAD = """{title}
CAPACITY GRID
* CONTROL
1 {dim} 0 0 0 1 {torque} 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
* PILE CAP
10.0 10.0 3.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
1 0 1 1 0 100 100
1.0E-05 1.0E-05 0.25 0.01
Case 1
0 0 0 0 0 0 0 0
0 1 {scale!r} 0 0.0 0.0 0 0 0 0 0
0
25*1
1
0.0 {fy!r} 0.0 {fz!r} 0.0 0.0 0.0 0.0 0.0
0
0
0
0
* LOAD COMBINATIONS
0 0 0 0 0
* DISTRIBUTED LOAD SETS
0
* SOIL MOVEMENT SETS
0
* PILE GROUPS
{piles}* PILE PROPERTIES
1
1 1
{increments} 45.0 1
0.0 45.0 1
* CROSS SECTIONS: ELASTIC 14 IN PIPE, I = 450 IN4
1
1 1 0 0
'Elastic 14 in'
14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
11.2E6 21.0 450.0 450.0 0.0 1.0E10 0.0 0.0 29.0E6 0.0 44.0 0 0.0 0.0 0
0 0 0.0 0 0 0
NONE
* SOIL LAYERS: SOFT CLAY
1
1 1
0.0 80.0
2 9
50.0 400.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0
50.0 900.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0
* PILES WITH GENERATED LOAD-SETTLEMENT CURVES
0
{torque_gen}* USER AXIAL CURVES: LINEAR, 2E6 LB/IN
1
1 3
-2.0E7 -10.0
0.0 0.0
2.0E7 10.0
{torque_user}* MOMENT-CURVATURE SETS
0
* SECTION MOMENT-CURVATURE CURVES
1
1 0
{extra}* SECTION CHARACTERISTIC POINTS
1
1 0
{extra}"""

TORQUE_USER = """* USER TORQUE-ROTATION CURVES: LINEAR, 5E7 LB-IN/RAD
1
1 3
-5.0E7 -1.0
0.0 0.0
5.0E7 1.0
"""


def deck(group, load, increments):
    """The deck of one group pushed by `load` lb."""
    if group == "2d":
        piles = "3\n" + "".join(
            f"2 2 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 {y} 0.0 0.0\n" for y in ("8.0", "0.0", "-8.0"))
        return HEAD.format(title="3 ROWS OF 2 FIXED-HEAD PIPES IN SOFT CLAY, 2D", dim=2, torque=0, scale=load / 1e4,
                           fy=1e4, fz=0.0, piles=piles, increments=increments, torque_gen="", torque_user="",
                           extra="")
    piles = "4\n" + "".join(
        f"2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 {y} {z} 0.0 90.0 0.0 0.0\n"
        for y, z in (("4.0", "4.0"), ("-4.0", "4.0"), ("-4.0", "-4.0"), ("4.0", "-4.0")))
    direction = group.split("-")[1]
    fy, fz = {"y": (1e4, 0.0), "z": (0.0, 1e4), "45": (1e4 * 0.5 ** 0.5, 1e4 * 0.5 ** 0.5)}[direction]
    return HEAD.format(title="2 X 2 FIXED-HEAD PIPES IN SOFT CLAY, 3D", dim=3, torque=1, scale=load / 1e4, fy=fy,
                       fz=fz, piles=piles, increments=increments,
                       torque_gen="* PILES WITH GENERATED TORQUE-ROTATION CURVES\n0\n", torque_user=TORQUE_USER,
                       extra="1 0\n")


PERCENT = re.compile(r"SOLUTION AT\s+([0-9.]+) %")


def run_deck(engine, text, name="g"):
    """Analyses the deck `text` in a fresh folder: its status file and its
    results report, as texts ("" where the run left none)."""
    work = tempfile.mkdtemp(prefix="pilecap-grid-")
    path = os.path.join(work, name + ".dat")
    with open(path, "w") as f:
        f.write(text)
    env = dict(os.environ, OMP_NUM_THREADS="1")
    subprocess.run([engine, "-q", path, "-o", os.path.join(work, "run")], env=env, capture_output=True)
    texts = []
    for ext in ("status", "out"):
        try:
            texts.append(open(os.path.join(work, "run", name + "." + ext), errors="replace").read())
        except OSError:
            texts.append("")
    subprocess.run(["rm", "-rf", work])
    return texts[0], texts[1]


def reached(status, load):
    """The load in equilibrium a status file reports for a run of `load`,
    and whether it completed."""
    m = PERCENT.search(status)
    if m:
        return load * float(m.group(1)) / 100.0, False
    # Any other ending (a singular tangent at the first step, say) carries nothing.
    return (load, True) if "ANALYSIS COMPLETED" in status else (0.0, False)


def reported(engine, group, load, increments):
    """The load in equilibrium the run reports, and whether it completed."""
    return reached(run_deck(engine, deck(group, load, increments))[0], load)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--engine", default=os.path.join(ROOT, "build", "pilecap-run"))
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--increments", type=int, default=90)
    p.add_argument("--groups", default="3d-y,3d-z,3d-45,2d")
    p.add_argument("--nudge", action="store_true")
    p.add_argument("--capacity", default="", help="kips per group, comma separated (default: from the grid)")
    a = p.parse_args()
    pool = concurrent.futures.ThreadPoolExecutor(a.jobs)
    groups = a.groups.split(",")
    given = [float(x) * 1e3 for x in a.capacity.split(",")] if a.capacity else []
    for g, group in enumerate(groups):
        scale = 1.5 if group == "2d" else 1.0
        below = [scale * (300e3 + 2.5e3 * k) for k in range(72)]
        below_runs = list(pool.map(lambda L: reported(a.engine, group, L, a.increments), below))
        C = given[g] if given else max(L for L, (_, done) in zip(below, below_runs) if done)
        past = [C * (1.1 + 1.9 * k / 47) for k in range(48)]
        past_runs = list(pool.map(lambda L: reported(a.engine, group, L, a.increments), past))
        failed = [L for L, (r, done) in zip(below, below_runs) if L < C and not done]
        counted = sum(1 for L in below if L < C)
        short = [(r - (C - L / 64)) / C for L, (r, _) in zip(past, past_runs)]
        over = [r for L, (r, _) in zip(past, past_runs) if r > C + L / 64]
        low = sum(1 for x in short if x < 0)
        ratio = min(r for r, _ in past_runs) / C
        line = (f"{group}: C {C / 1e3:.2f} kips; below C {len(failed)} of {counted} stop short"
                f"{' (' + ', '.join(f'{L / 1e3:g}' for L in failed) + ')' if failed else ''}; past C (1.1 to 3 C) "
                f"{low} of 48 below C - L/64, the worst {min(short):+.4f} C from it, the least reported "
                f"{ratio:.3f} C; {len(over)} above C + L/64"
                f"{' (the most ' + format(max(over) / 1e3, '.1f') + ' kips)' if over else ''}")
        if a.nudge:
            nudged = list(pool.map(lambda L: reported(a.engine, group, L * (1 + 1e-9), a.increments), past))
            moves = [abs(n[0] - r[0]) / L for L, n, r in zip(past, nudged, past_runs)]
            line += f"; load x (1 + 1e-9) moves the report by up to {max(moves) * 64:.2f} halvings (L/64)"
        print(line, flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
