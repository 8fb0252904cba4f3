#!/usr/bin/env python3
"""Families of groups pushed around their capacity C, whole runs of the decks
tests/decks/capacity_*.dat, each deck carrying a load of one kip (one kN)
that the scale factor of its load case multiplies.

    python3 bench/capacity_families.py [--engine PATH] [--jobs N]
                                       [--families NAME,NAME,...] [--list]

For each family (a deck, the direction of its load, a rigid cap or the very
stiff plate twin):
  - C: the largest load of the family's grid whose run completes. The grid
    brackets C by doubling, then fills the bracket with 24 loads from half
    its lower end, then 12 loads between the largest completed load and the
    first stopped one above it;
  - below: the loads of that grid under C that stop (none should);
  - past: 12 loads from 1.05 C to 3 C; each partial point should report a
    load within one halving of C (L/64, increments 0.25 halved to 0.01).
    "low" counts those below C - L/64, "high" those above C + L/64; the
    worst is printed in halvings (L/64) from C;
  - nudge: the loads just below C and the past loads times (1 + 1e-9): the
    largest change of the reported load in halvings, and of the state of a
    completed point (cap displacements at the origin and pile-head forces,
    relative to their largest) ;
  - incr: C and four past loads again with increments 0.1 and 0.5: the same
    figures against the runs with 0.25;
  - balance: the largest misfit of the pile-head forces (global, summed
    over the piles) against the load reached, over every run of the past,
    nudge and increment sets, relative to the load reached;
  - plate (plateau layouts): the rigid cap's C and past loads on the very
    stiff plate twin (a 2.5 m slab, E 3e9 kPa, 8 x 8 elements): the largest
    difference of the reported loads in halvings, and C over the axial bound
    of the layout (its piles times the 500 kN of their plateau: no state
    carries more vertically; the nine piles carry 4,000 kN with one pile at
    0 and eight at 500, and 4,500 kN with all nine at 500, their fixed heads
    taking the eccentricity in bending).
A check that fails is named at the end of the family's line; the script
exits 1 when any check fails.
"""
import argparse
import concurrent.futures
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from capacity_grid import ROOT, reached, run_deck  # noqa: E402

DECKS = os.path.join(ROOT, "tests", "decks")


def lateral(angle, size=1000.0):
    """A horizontal load of `size` at `angle` degrees from y towards z."""
    a = math.radians(angle)
    return (0.0, size * math.cos(a), 0.0, size * math.sin(a), 0.0, 0.0)


# Load components: Fx (down), Fy, Mz, Fz, My, Mx (lb, lb-in or kN, kN-m) of one
# unit of the scale factor, at the deck's own load point.
MOSTLY_VERTICAL = (1000.0, 86.602540378444, 0.0, 50.0, 0.0, 0.0)
COMBINED = (1000.0, 259.80762113533, 2.0e4, 150.0, -1.5e4, 1.0e4)
PULLED_OUT = (-1000.0, 50.0, 0.0, 0.0, 0.0, 0.0)

# name, deck, load (None: the deck's own), piles a row stands for (2D), plate twin, first guess of C
FAMILIES = [
    ("hex-soft-0", "capacity_hexagon_soft_clay_3d.dat", lateral(0), 1, False, 300),
    ("hex-soft-30", "capacity_hexagon_soft_clay_3d.dat", lateral(30), 1, False, 300),
    ("hex-soft-120", "capacity_hexagon_soft_clay_3d.dat", lateral(120), 1, False, 300),
    ("hex-soft-210", "capacity_hexagon_soft_clay_3d.dat", lateral(210), 1, False, 300),
    ("hex-soft-vertical", "capacity_hexagon_soft_clay_3d.dat", MOSTLY_VERTICAL, 1, False, 600),
    ("hex-soft-pulled", "capacity_hexagon_soft_clay_3d.dat", PULLED_OUT, 1, False, 600),
    ("hex-soft-si-30", "capacity_hexagon_soft_clay_si_3d.dat", lateral(30, 4.4482216152605), 1, False, 300),
    ("hex-stiff-30", "capacity_hexagon_stiff_clay_3d.dat", lateral(30), 1, False, 600),
    ("hex-stiff-combined", "capacity_hexagon_stiff_clay_3d.dat", COMBINED, 1, False, 600),
    ("rows-2d", "capacity_battered_rows_2d.dat", None, 2, False, 300),
    ("sand-pinned-210", "capacity_pinned_sand_3d.dat", lateral(210), 1, False, 300),
    ("row-multipliers", "capacity_row_multipliers_3d.dat", None, 1, False, 300),
    ("plateau-four", "capacity_plateau_four_3d.dat", None, 1, True, 1600),
    ("plateau-six", "capacity_plateau_six_3d.dat", None, 1, True, 3000),
    ("plateau-nine", "capacity_plateau_nine_3d.dat", None, 1, True, 4000),
]

SCALE = re.compile(r"^0 1 1\.0 0 0\.0 0\.0 0 0 0 0 0$", re.M)
INCREMENT = re.compile(r"^(\S+ \S+) 0\.25 0\.01$", re.M)
LOAD = re.compile(r"^(\S+ \S+ \S+ \S+ \S+ \S+) (\S+ \S+ \S+)$", re.M)
NUMBER = re.compile(r"[-+]?\d+\.?\d*(?:[Ee][-+]?\d+)?")


def one_sub(pattern, repl, text):
    out, n = pattern.subn(repl, text, count=1)
    if n != 1:
        raise ValueError(f"the deck has no record {pattern.pattern}")
    return out


def load_record(text):
    """The deck's concentrated-load record: the line after the record count of
    the loads, after the 25 column flags."""
    at = text.index("25*1\n1\n") + len("25*1\n1\n")
    end = text.index("\n", at)
    return at, end


def family_deck(text, unit, scale, increment=0.25, plate=False):
    """The deck of a family at `scale` (kips or kN), pile heads printed."""
    text = one_sub(SCALE, f"1 1 {scale!r} 0 0.0 0.0 0 0 0 0 0", text)
    if increment != 0.25:
        text = one_sub(INCREMENT, lambda m: f"{m.group(1)} {increment!r} 0.01", text)
    if unit is not None:
        at, end = load_record(text)
        point = text[at:end].split()[6:]
        text = text[:at] + " ".join(repr(float(v)) for v in unit) + " " + " ".join(point) + text[end:]
    if plate:
        control = text.index("* CONTROL\n") + len("* CONTROL\n")
        switches = text[control:text.index("\n", control)].split()
        switches[3] = "1"
        text = text[:control] + " ".join(switches) + text[text.index("\n", control):]
        cap = text.index("* PILE CAP\n") + len("* PILE CAP\n")
        dims = text[cap:text.index("\n", cap)].split()
        dims[2] = "2.5"
        text = text[:cap] + " ".join(dims) + "\n0.0 0.0 8 8 3.0E9 0.2" + text[text.index("\n", cap):]
    return text


def unit_load(text, unit):
    if unit is not None:
        return unit
    at, end = load_record(text)
    return tuple(float(v) for v in text[at:end].split()[:6])


class Run:
    """One run: the load reached, whether it completed, its state and the
    misfit of its pile-head forces against the load reached."""

    def __init__(self, status, out, load, unit, per_row, plane):
        self.load = load
        self.reached, self.completed = reached(status, load)
        self.state = state(out)
        heads = head_forces(out, plane)
        applied = [unit[0] * self.reached, unit[1] * self.reached, unit[3] * self.reached]
        self.misfit = None
        if heads and self.reached > 0.0:
            sums = [per_row * sum(h[k] for h in heads) for k in range(3)]
            size = math.sqrt(sum(a * a for a in applied))
            self.misfit = max(abs(s - a) for s, a in zip(sums, applied)) / size


def numbers(line):
    return [float(x) for x in NUMBER.findall(line)]


def state(out):
    """Cap displacements at the origin and pile-head global forces, as printed."""
    lines = out.splitlines()
    disp, forces = [], []
    for k, line in enumerate(lines):
        if "HORIZONTAL" in line and "VERTICAL" in line and k + 1 < len(lines):
            disp += numbers(lines[k + 1])
        if "ANGLE ROT. X" in line and k + 1 < len(lines):
            disp += numbers(lines[k + 1])
        if ("FOR. X" in line or "FOR.X" in line) and k + 1 < len(lines):
            forces += numbers(next((lines[j] for j in range(k + 1, min(k + 3, len(lines))) if lines[j].strip()), ""))
    return disp, forces


def head_forces(out, plane):
    """Fx, Fy, Fz of each pile head in global axes."""
    lines = out.splitlines()
    heads = []
    for k, line in enumerate(lines):
        if "FOR. X" in line or "FOR.X" in line:
            v = numbers(next((lines[j] for j in range(k + 1, min(k + 3, len(lines))) if lines[j].strip()), ""))
            if plane and len(v) == 7:
                heads.append((v[3], v[4], 0.0))
            elif not plane and len(v) == 6:
                heads.append((v[0], v[1], v[2]))
    return heads


def state_change(a, b):
    """The largest change between two states, relative to the largest value of its kind."""
    worst = 0.0
    for x, y in zip(a, b):
        if len(x) != len(y) or not x:
            return math.inf if len(x) != len(y) else 0.0
        size = max(max(abs(v) for v in x), 1e-30)
        worst = max(worst, max(abs(u - v) for u, v in zip(x, y)) / size)
    return worst


def study(engine, pool, family):
    name, deck_file, unit, per_row, plate, guess = family
    text = open(os.path.join(DECKS, deck_file)).read()
    control = text.index("* CONTROL\n") + len("* CONTROL\n")
    plane = text[control:].split()[1] == "2"
    load_unit = unit_load(text, unit)

    def runs(loads, increment=0.25, on_plate=False):
        def one(L):
            status, out = run_deck(engine, family_deck(text, unit, L, increment, on_plate))
            return Run(status, out, L, load_unit, per_row, plane)
        return list(pool.map(one, loads))

    done = {}

    def grid(loads):
        for r in runs([L for L in loads if L not in done]):
            done[r.load] = r

    grid([guess * 2.0 ** k for k in range(-3, 5)])
    ok = [L for L, r in done.items() if r.completed]
    if not ok:
        return f"{name}: nothing completes from {guess / 8:g}", ["no capacity"]
    a = max(ok)
    b = min([L for L, r in done.items() if L > a and not r.completed] or [2 * a])
    grid([0.5 * a + (b - 0.5 * a) * k / 24 for k in range(1, 24)])
    c1 = max(L for L, r in done.items() if r.completed)
    s = min([L for L, r in done.items() if L > c1 and not r.completed] or [c1 * 1.04])
    grid([c1 + (s - c1) * k / 13 for k in range(1, 13)])
    C = max(L for L, r in done.items() if r.completed)
    below = sorted(L for L, r in done.items() if L < C and not r.completed)

    past = runs([C * (1.05 + 1.95 * k / 11) for k in range(12)])
    halvings = [(r.reached - C) / (r.load / 64) for r in past]
    low = [h for h in halvings if h < -1.0]
    high = [h for h in halvings if h > 1.0]

    just_below = sorted(L for L, r in done.items() if r.completed)[-4:]
    base = [done[L] for L in just_below] + past
    nudged = runs([r.load * (1 + 1e-9) for r in base])
    nudge_h = max(abs(n.reached - r.reached) / (r.load / 64) for n, r in zip(nudged, base))
    nudge_s = max((state_change(n.state, r.state) for n, r in zip(nudged, base) if r.completed and n.completed),
                  default=0.0)

    chosen = [done[C]] + past[:4]
    incr_h, incr_s = 0.0, 0.0
    others = []
    for increment in (0.1, 0.5):
        again = runs([r.load for r in chosen], increment)
        others += again
        incr_h = max([incr_h] + [abs(n.reached - r.reached) / (r.load / 64) for n, r in zip(again, chosen)])
        incr_s = max([incr_s] + [state_change(n.state, r.state) for n, r in zip(again, chosen)
                                 if r.completed and n.completed])
    misfits = [r.misfit for r in past + nudged + others + chosen if r.misfit is not None]
    balance = max(misfits) if misfits else math.inf

    failed = []
    if below:
        failed.append("below")
    if low or high:
        failed.append("past")
    if nudge_h > 1.0 or nudge_s > 1e-3:
        failed.append("nudge")
    if incr_h > 1.0 or incr_s > 1e-3:
        failed.append("incr")
    if balance > 1e-3:
        failed.append("balance")
    line = (f"{name:18s} C {C:9.2f}  below {len(below):2d}/{sum(1 for L in done if L < C):2d}"
            f"{' (' + ' '.join(f'{L:.1f}' for L in below[:6]) + ')' if below else ''}"
            f"  past low {len(low):2d} high {len(high):2d} of 12 worst {min(halvings):+7.2f} {max(halvings):+7.2f}"
            f"  nudge {nudge_h:6.2f} h {nudge_s:8.1e}  incr {incr_h:6.2f} h {incr_s:8.1e}  balance {balance:8.1e}")
    if plate:
        twins = runs([r.load for r in chosen], on_plate=True)
        plate_h = max(abs(t.reached - r.reached) / (r.load / 64) for t, r in zip(twins, chosen))
        piles = int(text[text.index("* PILE GROUPS\n"):].split("\n")[1])
        line += f"  C / {piles} x 500 kN {C / (piles * 500.0):.4f}"
        line += f"  plate {plate_h:6.2f} h ({', '.join(f'{t.reached / t.load:.4f}' for t in twins)} of the load)"
        if plate_h > 1.0:
            failed.append("plate")
    return line + ("  FAILS: " + ", ".join(failed) if failed else ""), failed


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--engine", default=os.path.join(ROOT, "build", "pilecap-run"))
    p.add_argument("--jobs", type=int, default=3)
    p.add_argument("--families", default="", help="names, comma separated (default: all)")
    p.add_argument("--list", action="store_true")
    a = p.parse_args()
    chosen = [f for f in FAMILIES if not a.families or f[0] in a.families.split(",")]
    if a.list:
        for f in FAMILIES:
            print(f[0], f[1])
        return 0
    pool = concurrent.futures.ThreadPoolExecutor(a.jobs)
    any_failed = False
    for family in chosen:
        line, failed = study(a.engine, pool, family)
        any_failed = any_failed or bool(failed)
        print(line, flush=True)
    return 1 if any_failed else 0


if __name__ == "__main__":
    sys.exit(main())
