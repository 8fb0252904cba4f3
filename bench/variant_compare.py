#!/usr/bin/env python3
"""Compares the runs of deck variants (bench/deck_variants.py) with the runs
of their decks, where the physics says what the variant must give:

    python3 bench/variant_compare.py RUNS

RUNS holds one folder per run, named as the physics layer keeps them
(build/physics_runs: <deck>/<deck>.*, <deck>_vplane/<deck>_vplane.*, ...).

  plane  the problem turned 90 degrees about x gives the same outcome on every
         status line and, at every load case and combination point (not the
         envelopes), the cap displacement turned alike: (x, y, z, rx, ry, rz)
         -> (x, -z, y, rx, -rz, ry), within 1e-4 of the value and 1e-6 of
         the largest translation (a rotation: of it over 100 length units);
  rerun  the last load case, load case 1 read again, prints the block of
         load case 1 of the results report line for line (but its name).

Prints one line per deck that breaks either, and the counts. Exit status 1
when any does.
"""
import difflib
import glob
import os
import re
import sys


def lines(path):
    return open(path, errors="replace").read().replace("\r", "").split("\n")


def cap_displacements(path):
    out, envelope = [], False
    L = lines(path)
    for i, l in enumerate(L):
        if l.startswith("LOAD CASE :") or l.startswith("LOAD COMB. :"):
            envelope = False
        if " ENV " in l or "ENVELOPE" in l:
            envelope = True
        if "DISPLACEMENT OF PILE CAP AT ORIGIN" in l and not envelope:
            try:
                out.append([float(x) for x in L[i + 1].split()])
            except (ValueError, IndexError):
                out.append(None)
    return out


def plane(runs, stem, base):
    a_dir, b_dir = os.path.join(runs, base), os.path.join(runs, stem)
    faults = []
    if lines(os.path.join(a_dir, base + ".status"))[2:] != lines(os.path.join(b_dir, stem + ".status"))[2:]:
        faults.append("outcomes differ")
    A = cap_displacements(os.path.join(a_dir, base + ".rplot"))
    B = cap_displacements(os.path.join(b_dir, stem + ".rplot"))
    if len(A) != len(B):
        return faults + ["%d points against %d" % (len(A), len(B))], 0
    n = 0
    for k, (a, b) in enumerate(zip(A, B)):
        if a is None or b is None or len(a) != 6 or len(b) != 6:
            continue
        n += 1
        turned = [a[0], -a[2], a[1], a[3], -a[5], a[4]]
        move = max(abs(v) for v in a[:3])
        turn = max([abs(v) for v in a[3:]] + [move / 100.0])
        for j in range(6):
            allowed = 1e-4 * max(abs(turned[j]), abs(b[j])) + 1e-6 * (move if j < 3 else turn) + 1e-300
            if abs(b[j] - turned[j]) > allowed:
                faults.append("point %d, displacement %d: %.6g turned, %.6g" % (k + 1, j + 1, turned[j], b[j]))
                break
    return faults, n


def case_blocks(path):
    L = lines(path)
    heads = [i for i, l in enumerate(L) if re.match(r"\s+LOAD CASE :\s+\d+", l)]
    blocks = []
    for k, h in enumerate(heads):
        end = heads[k + 1] if k + 1 < len(heads) else next(
            (i for i in range(h + 1, len(L)) if re.match(r"\s+LOAD CASE ENV|\s+LOAD COMB|.*LOAD COMBINATIONS", L[i])),
            len(L))
        blocks.append([x for x in L[h + 1:end] if x.strip() and "CASE NAME" not in x])
    return blocks


def rerun(runs, stem):
    blocks = case_blocks(os.path.join(runs, stem, stem + ".out"))
    if len(blocks) < 2:
        return []
    diff = [x for x in difflib.unified_diff(blocks[0], blocks[-1], lineterm="", n=0)
            if x[:1] in "+-" and x[:3] not in ("+++", "---")]
    return ["case 1 and its rerun differ: " + diff[0].strip()] if diff else []


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    runs = argv[1]
    bad = checked = points = 0
    for d in sorted(glob.glob(os.path.join(runs, "*_vplane"))):
        stem = os.path.basename(d)
        base = stem[: -len("_vplane")]
        if not os.path.exists(os.path.join(runs, base, base + ".rplot")) or not os.path.exists(
                os.path.join(d, stem + ".rplot")):
            continue
        faults, n = plane(runs, stem, base)
        checked += 1
        points += n
        if faults:
            bad += 1
            print("%s: %s" % (stem, "; ".join(faults[:3])))
    for d in sorted(glob.glob(os.path.join(runs, "*_vrerun"))):
        stem = os.path.basename(d)
        if not os.path.exists(os.path.join(d, stem + ".out")):
            continue
        checked += 1
        faults = rerun(runs, stem)
        if faults:
            bad += 1
            print("%s: %s" % (stem, faults[0]))
    print("%d variant runs compared (%d turned points), %d break" % (checked, points, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
