#!/usr/bin/env python3
"""Work of the runs past a group's capacity, engine against engine: for each
deck, the cap iterations of the whole run (the blocks of the cap iteration
dump, as bench/count_iterations.py counts them), the user CPU seconds, and
how every analysis of the run ended (its status lines: completed, or the
share of the load reached).

    python3 bench/overload_costs.py [--engine PATH]... [--jobs N] [DECK ...]

Without decks: the overload decks of tests/decks (*overload*.dat), the
proportional pipes past their capacity, the mixed group of
../shared/repro when it is there, and the 10 x 10 group of
bench/make_group_deck with its wind case alone, the case's vertical and
lateral loads times six (wind_six_100.dat, written to a scratch folder). Each --engine (default build/pilecap-run
of this tree) needs its libpilecap.so beside it. Two engines side by side
show where one does more work to stop at the same load, or reaches a
different one.
"""
import argparse
import concurrent.futures
import glob
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DECKS = os.path.join(ROOT, "tests", "decks")
ENDING = re.compile(r"ANALYSIS COMPLETED|SOLUTION AT\s+([0-9.]+)\s*%")


def default_decks():
    decks = sorted(glob.glob(os.path.join(DECKS, "*overload*.dat")))
    decks.append(os.path.join(DECKS, "proportional_pipes_stiff_clay_3d.dat"))
    repro = os.path.join(os.path.dirname(ROOT), "shared", "repro", "mixed_group_past_capacity.dat")
    if os.path.exists(repro):
        decks.append(repro)
    decks.append(wind_only_deck(10, 6.0))
    return decks


def wind_only_deck(side, factor):
    """The group deck of bench/make_group_deck with SIDE piles a side, its
    wind case alone (no gravity case, no combination), the case's loads
    times FACTOR; written to a scratch folder, its path returned."""
    work = tempfile.mkdtemp(prefix="pilecap-wind-")
    full = os.path.join(work, "group.dat")
    subprocess.run([sys.executable, os.path.join(ROOT, "bench", "make_group_deck"), str(side), full],
                   check=True, capture_output=True)
    lines = open(full, encoding="ascii").read().split("\n")
    cases = next(k for k, l in enumerate(lines) if l.startswith("* LOAD CASES"))
    combinations = next(k for k, l in enumerate(lines) if l.startswith("* LOAD COMBINATIONS"))
    sets = next(k for k, l in enumerate(lines) if l.startswith("* DISTRIBUTED LOAD SETS"))
    count = lines[cases + 1].split()
    count[0] = "1"
    body = lines[cases + 3:combinations]
    wind = body[next(k for k, l in enumerate(body) if l.split()[:1] == ["2"] and len(l.split()) == 7):]
    wind[0] = "1" + wind[0][1:]
    wind[2] += f", LOADS TIMES {factor:g}"
    for k, l in enumerate(wind):
        v = l.split()
        if k > 2 and len(v) == 9 and float(v[0]) > 0.0:  # the concentrated load
            wind[k] = " ".join(f"{float(x) * factor:.1f}" for x in v)
    deck = lines[:cases + 1] + [" ".join(count), lines[cases + 2]] + wind + [lines[combinations], "0 0 1 1 0"] + lines[sets:]
    path = os.path.join(work, f"wind_six_{side * side}.dat")
    with open(path, "w", encoding="ascii") as f:
        f.write("\n".join(deck))
    return path


def endings(status):
    """Each analysis's ending: 'done' or the percentage of the load reached."""
    out = []
    for m in ENDING.finditer(status):
        out.append(m.group(1) + "%" if m.group(1) else "done")
    return " ".join(out)


def run(engine, deck):
    """Runs the deck in a fresh folder: (cap iterations, CPU seconds, endings)."""
    work = tempfile.mkdtemp(prefix="pilecap-costs-")
    try:
        name = os.path.splitext(os.path.basename(deck))[0]
        shutil.copy(deck, work)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime
        env = dict(os.environ, OMP_NUM_THREADS="1")
        subprocess.run([engine, "-q", name + ".dat"], cwd=work, env=env, capture_output=True)
        cpu = resource.getrusage(resource.RUSAGE_CHILDREN).ru_utime - before
        try:
            with open(os.path.join(work, name + ".capdump"), encoding="ascii", errors="replace") as f:
                iterations = sum(1 for line in f if line.startswith("SS  1 "))
        except OSError:
            iterations = 0
        try:
            status = open(os.path.join(work, name + ".status"), errors="replace").read()
        except OSError:
            status = ""
        return iterations, cpu, endings(status)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--engine", action="append", default=[])
    p.add_argument("--jobs", type=int, default=1, help="decks run at once (CPU seconds stay per run)")
    p.add_argument("decks", nargs="*")
    a = p.parse_args()
    engines = [os.path.abspath(e) for e in a.engine] or [os.path.join(ROOT, "build", "pilecap-run")]
    decks = a.decks or default_decks()
    # Each run in a process of its own, so that its CPU seconds are its own.
    with concurrent.futures.ProcessPoolExecutor(max_workers=a.jobs) as pool:
        jobs = {(d, e): pool.submit(run, e, d) for d in decks for e in engines}
        for d in decks:
            cells = []
            for e in engines:
                iterations, cpu, ends = jobs[(d, e)].result()
                cells.append(f"{iterations:5d} it {cpu:7.2f} s  {ends:<24}")
            print(f"{os.path.basename(d):<40} " + " | ".join(cells))
    return 0


if __name__ == "__main__":
    sys.exit(main())
