#!/usr/bin/env python3
"""Scans the group of tests/decks/local_peak_lateral_share_3d.dat (nine pipes
whose corners and centre soften past 0.5 in while the edge mids stiffen: by
hand a local peak of 240 units down alone, a capacity of 315) through its
local peak: loads of 200 to 340 units by 2.5, one load case each, with a
lateral share along y, along z or at 45 degrees, in load increments of 0.25
and 0.1, on the rigid cap and on the very stiff plate. For each run it
counts the loads from 240 to 315 units that stop, and the loads past the
capacity that stop more than one halving below it.

    python3 bench/local_peak_scan.py [--engine PATH] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DECK = os.path.join(ROOT, "tests", "decks", "local_peak_lateral_share_3d.dat")
LOADS = [200.0 + 2.5 * k for k in range(57)]
CAPACITY = 315.0
# (name, share along y, share along z) of the 10 kips down a unit
SHARES = [("2% y", 0.02, 0.0), ("5% y", 0.05, 0.0), ("10% y", 0.10, 0.0), ("5% z", 0.0, 0.05),
          ("5% at 45", 0.05 / 2 ** 0.5, 0.05 / 2 ** 0.5)]


def scan_deck(share_y, share_z, increment, plate):
    d = open(DECK, encoding="ascii").read()
    head, rest = d.split("* LOAD CASES\n")
    case, tail = rest.split("* LOAD COMBINATIONS")
    case = case.split("\n", 1)[1]  # the case records after the count record
    case = case.replace("\n1e-05 1e-06 0.25 0.01\n", "\n1e-05 1e-06 %r 0.01\n" % increment)
    case = case.replace("\n10000.0 500.0 0.0 0.0 ", "\n10000.0 %r 0.0 %r " % (1e4 * share_y, 1e4 * share_z))
    cases = []
    for n, v in enumerate(LOADS, 1):
        c = case.replace("1 0 1 1 0 100 100\n", "%d 0 1 1 0 100 100\n" % n, 1)
        c = c.replace("\n1 1 1.0 0 0.0", "\n1 1 %r 0 0.0" % v, 1)
        cases.append(c)
    text = head + "* LOAD CASES\n%d 0 0 0 0\n" % len(LOADS) + "".join(cases) + "* LOAD COMBINATIONS" + tail
    if plate:
        text = text.replace("\n1 3 0 0 0 1 1 ", "\n1 3 0 1 0 1 1 ", 1)
        text = text.replace("\n12.0 12.0 3.0 0.0 0.0 0\n", "\n12.0 12.0 2.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E9 0.2\n", 1)
    return text


ENDING = re.compile(r"LOAD CASE :\s+(\d+)\s+ANALYSIS DUE TO TOTAL LOAD\s+\d (ANALYSIS COMPLETED|SOLUTION AT\s+([0-9.]+) %)")


def run(engine, name, text):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "scan.dat")
        open(path, "w", encoding="ascii").write(text)
        subprocess.run([engine, "-q", path], capture_output=True, check=False)
        status = open(os.path.join(folder, "scan.status"), encoding="ascii", errors="replace").read()
    reached = {}
    for case, _, pct in ENDING.findall(status):
        load = LOADS[int(case) - 1]
        reached[load] = load * float(pct) / 100.0 if pct else load
    between = [v for v in LOADS if 240.0 <= v <= CAPACITY and reached.get(v, 0.0) < v]
    past = [v for v in LOADS if v > CAPACITY and reached.get(v, 0.0) < CAPACITY - v / 64.0]
    return name, between, past


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--engine", default=os.path.join(ROOT, "build", "pilecap-run"))
    p.add_argument("--jobs", type=int, default=os.cpu_count())
    a = p.parse_args()
    jobs = []
    for name, y, z in SHARES:
        for inc in (0.25, 0.1):
            for plate in (False, True):
                label = "%-9s %-4s %-9s" % (name, inc, "plate" if plate else "rigid cap")
                jobs.append((label, scan_deck(y, z, inc, plate)))
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as ex:
        for name, between, past in ex.map(lambda j: run(a.engine, *j), jobs):
            print("%s  240-315 stopped %2d/%d %s  past far short %2d" %
                  (name, len(between), sum(1 for v in LOADS if 240.0 <= v <= CAPACITY), between, len(past)))


if __name__ == "__main__":
    main()
