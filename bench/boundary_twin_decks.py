#!/usr/bin/env python3
"""Writes English decks whose pile nodes fall on soil layer boundaries, and
their exact SI twins, from the unit-twin group decks of the physics layer.

A 40 ft pile of 40 increments in soft clay, sand, stiff clay and sand with
boundaries at 11, 23 and 36 ft (12.192 m and 3.3528, 7.0104, 10.9728 m in
SI): every boundary falls on a node, and in SI the head plus k increments
of 0.3048 m lands an ulp off each of them. Variants: 2D, 3D, and 2D with the middle
layers given by user p-y curves (criterion 5) whose depths are the
boundaries. Conversions are exact decimals (the inch 0.0254 m, the
pound-force 4.4482216152605 N).

A third pair: three piles on their own user p-y set under an embedded cap,
cap tolerance 1e-6 and pile tolerance 1e-8 in; with --sweep the pair is run
at cap tolerances 1e-5 to 1e-8 (build/pilecap-run), English beside SI.

A family: three piles on their own user p-y set at the ground (no embedded
cap) and under a cap embedded 4 ft, 2D, pinned or fixed heads, a lateral
load (20 and 60 kip) or a combined one (each case followed by its mirror
image); with --family the whole family is run
at cap tolerances 1e-5 to 1e-8 and pile tolerances 1e-6 to 1e-9 in (their
exact equivalents in metres), and every twin pair whose outcomes, cap
iteration counts or states (displacements at the origin, relative to their
size) differ by more than 1e-6 is listed.

The pairs of the family that the cap tests run (FAMILY_TEST_DECKS, each at
its own tolerances) are written into tests/decks with --test-decks.

Decks with a point of each table along a pile on a node (global soil
movement, movement and distributed-load sets, factors along depth, length
sections), their SI twins and the same tables with the point off the node
are written into tests/physics/decks/table_points with --table-points, and
run side by side with --table-sweep.

    boundary_twin_decks.py OUTPUT_FOLDER [--sweep] [--family] [--test-decks] [--table-points] [--table-sweep]
"""
import sys
from decimal import Decimal, getcontext
from pathlib import Path

getcontext().prec = 40
FT = Decimal("0.3048")
IN = Decimal("0.0254")
LBF_KN = Decimal("4.4482216152605") / 1000
PCF = LBF_KN / FT ** 3          # lb/ft3 -> kN/m3
PSF = LBF_KN / FT ** 2          # lb/ft2 -> kPa
PLI = LBF_KN / IN               # lb/in -> kN/m

HERE = Path(__file__).resolve().parent.parent / "tests" / "physics" / "decks"


def fmt(x):
    return repr(float(x))


# One layer: criterion, top, bottom (ft), two rows of nine values.
LAYERS = [
    (1, "0.0", "11.0", [["110.0", "400.0"] + ["0.0"] * 3 + ["0.02", "0.5", "0.0", "0.0"],
                        ["110.0", "500.0"] + ["0.0"] * 3 + ["0.02", "0.5", "0.0", "0.0"]]),
    (4, "11.0", "23.0", [["62.5", "0.0", "34.0"] + ["0.0"] * 6] * 2),
    (3, "23.0", "36.0", [["60.0", "2000.0"] + ["0.0"] * 3 + ["0.005", "0.0", "0.0", "0.0"]] * 2),
    (4, "36.0", "60.0", [["62.5", "0.0", "36.0"] + ["0.0"] * 6] * 2),
]
# Row units: unit weight, cohesion, then degrees and numbers (k, Er, side, tip are 0).
ROW_FACTORS = [PCF, PSF, None, None, None, None, None, None, None]

USER_CURVE = [("0.0", "0.0"), ("150.0", "0.02"), ("600.0", "0.2"), ("1200.0", "1.0"), ("1500.0", "5.0")]


def layer_text(english, user_layers):
    out = ["* SOIL LAYERS: SOFT CLAY, SAND, STIFF CLAY, SAND; BOUNDARIES AT 11, 23 AND 36 FT, ON NODES",
           str(len(LAYERS))]
    for n, (code, top, bottom, rows) in enumerate(LAYERS, 1):
        if user_layers and n in (2, 3):
            code = 5
        out.append(f"{n} {code}")
        out.append(f"{top} {bottom}" if english else f"{fmt(Decimal(top) * FT)} {fmt(Decimal(bottom) * FT)}")
        out.append("2 9")
        for row in rows:
            if english:
                out.append(" ".join(row))
            else:
                out.append(" ".join(v if f is None else fmt(Decimal(v) * f) for v, f in zip(row, ROW_FACTORS)))
    if user_layers:
        out += ["* USER P-Y CURVES: ONE SET FOR THE LAYERS OF CRITERION 5, CURVES AT THE BOUNDARIES 11, 23, 36 FT",
                "1", "1 3"]
        for depth, scale in (("11.0", 1), ("23.0", 2), ("36.0", 3)):
            out.append(depth if english else fmt(Decimal(depth) * FT))
            out.append(str(len(USER_CURVE)))
            for p, y in USER_CURVE:
                p = Decimal(p) * scale
                out.append(f"{fmt(p)} {y}" if english else f"{fmt(p * PLI)} {fmt(Decimal(y) * IN)}")
    return out


def properties_text(english):
    length = "40.0" if english else fmt(Decimal("40.0") * FT)
    out = ["* PILE PROPERTIES: 40 FT, 40 INCREMENTS, DRIVEN AND DRILLED", "2"]
    for n, install in ((1, 1), (2, 2)):
        out += [f"{n} 1", f"40 {length} {install}", f"0.0 {length} 1"]
    return out


def replace_section(lines, head, new_lines):
    start = next(i for i, l in enumerate(lines) if l.startswith(head))
    end = next(i for i in range(start + 1, len(lines)) if lines[i].startswith("*"))
    return lines[:start] + new_lines + lines[end:]


def own_set_text(english):
    out = ["* USER P-Y CURVES: ONE SET, EACH PILE ON IT, CURVES AT -4 AND 60 FT", "1", "1 2"]
    for depth, scale in (("0.0", 1), ("60.0", 4)):
        out.append(depth if english else fmt(Decimal(depth) * FT))
        out.append(str(len(USER_CURVE)))
        for p, y in USER_CURVE:
            p = Decimal(p) * scale
            out.append(f"{fmt(p)} {y}" if english else f"{fmt(p * PLI)} {fmt(Decimal(y) * IN)}")
    return out


def make(template, english, user_layers, title, second, own_set=False, cap_tol=None, embedded=True):
    lines = template.read_text().splitlines()
    lines[0] = title
    lines[1] = second
    lines = replace_section(lines, "* PILE PROPERTIES", properties_text(english))
    lines = replace_section(lines, "* SOIL LAYERS", layer_text(english, user_layers))
    if own_set:
        k = next(i for i, l in enumerate(lines) if l.startswith("* PILES WITH GENERATED"))
        lines = lines[:k] + own_set_text(english) + lines[k:]
    if own_set and embedded:
        # Under a cap embedded 4 ft: heads 4 ft below the top of the soil
        # (stick-up -4 ft), the first curve of the set at the soil's top.
        down = "-4.0" if english else fmt(Decimal("-4.0") * FT)
        c = next(i for i, l in enumerate(lines) if l.startswith("* CONTROL")) + 1
        sw = lines[c].split()
        sw[2] = "1"
        lines[c] = " ".join(sw)
        g = next(i for i, l in enumerate(lines) if l.startswith("* PILE GROUPS")) + 2
        for j in range(3):
            head = lines[g + 3 * j + 2].split()
            head[3] = down
            lines[g + 3 * j + 2] = " ".join(head)
        top = next(i for i, l in enumerate(lines) if l.startswith("* SOIL LAYERS")) + 3
        lines[top] = down + " " + lines[top].split()[1]
        first = next(i for i, l in enumerate(lines) if l.startswith("* USER P-Y")) + 3
        lines[first] = down
    if cap_tol is not None:
        lines = [cap_tol + l[l.index(" "):] if l.startswith("1.0E-6 ") else l for l in lines]
    if user_layers or own_set:
        c = next(i for i, l in enumerate(lines) if l.startswith("* CONTROL")) + 1
        sw = lines[c].split()
        sw[4] = "1"
        lines[c] = " ".join(sw)
        g = next(i for i, l in enumerate(lines) if l.startswith("* PILE GROUPS")) + 2
        for k in range(3):
            head = lines[g + 3 * k].split()
            head[3] = "1" if own_set else "-1"
            lines[g + 3 * k] = " ".join(head)
    return "\n".join(lines) + "\n"


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    folder = Path(args[0]) if args else HERE
    title = "THREE PILES WITH NODES ON THE LAYER BOUNDARIES, EVERY ANALYSIS COMPLETES"
    for dim in ("2d", "3d"):
        for user in (False, True):
            if user and dim == "3d":
                continue
            stem = f"boundary_nodes{'_user_layers' if user else ''}_{dim}"
            en = make(HERE / f"units_twin_{dim}.dat", True, user, title, "THE DECK IN ENGLISH UNITS")
            si_deck = make(HERE / f"units_twin_si_{dim}.dat", False, user, title,
                           f"SI TWIN OF {stem}.dat: THE SAME PILES AND SOIL IN SI UNITS")
            (folder / f"{stem}.dat").write_text(en)
            (folder / f"{stem}_si.dat").write_text(si_deck)
    # Three piles on their own user p-y set under an embedded cap.
    stem = "own_set_embedded_cap_2d"
    first = "THREE PILES ON THEIR OWN USER P-Y SET UNDER A CAP EMBEDDED 4 FT, EVERY ANALYSIS COMPLETES"
    en = make(HERE / "units_twin_2d.dat", True, False, first, "THE DECK IN ENGLISH UNITS", True)
    si_deck = make(HERE / "units_twin_si_2d.dat", False, False, first,
                   f"SI TWIN OF {stem}.dat: THE SAME PILES AND SOIL IN SI UNITS", True)
    (folder / f"{stem}.dat").write_text(en)
    (folder / f"{stem}_si.dat").write_text(si_deck)
    if "--sweep" in sys.argv:
        sweep(folder)
    if "--family" in sys.argv:
        family_sweep(folder)
    if "--test-decks" in sys.argv:
        write_family_test_decks(HERE.parent.parent / "decks")
    if "--table-points" in sys.argv:
        write_table_point_decks(TABLE_POINT_FOLDER)
    if "--table-sweep" in sys.argv:
        table_point_sweep(folder)


def sweep(folder):
    """The embedded own-set twins at cap tolerances 1e-5 to 1e-8: each run's
    outcome and cap iteration counts, English beside SI."""
    import subprocess
    run = Path(__file__).resolve().parent.parent / "build" / "pilecap-run"
    for tol in ("1.0E-5", "1.0E-6", "1.0E-7", "1.0E-8"):
        line = []
        for si_deck in (False, True):
            stem = f"sweep_{tol[-1]}{'_si' if si_deck else ''}"
            base = folder / ("own_set_embedded_cap_2d" + ("_si" if si_deck else "") + ".dat")
            text = base.read_text().replace("\n1.0E-6 ", f"\n{tol} ")
            d = folder / stem
            d.mkdir(exist_ok=True)
            (d / f"{stem}.dat").write_text(text)
            subprocess.run([str(run), f"{stem}.dat"], cwd=d, capture_output=True)
            status = (d / f"{stem}.status").read_text()
            log = (d / f"{stem}.log").read_text().splitlines()
            its = [l.split("=")[1].strip() for l in log if "NUMBER OF GLOBAL ITERATIONS" in l]
            line.append(f"{'SI' if si_deck else 'English'}: {status.count('ANALYSIS COMPLETED')} completed, "
                        f"iterations {' '.join(its)}")
        print(f"cap tolerance {tol}: " + "; ".join(line))

# Loads of the family (English: lb, lb-in): vertical, along y, moment about z.
FAMILY_LOADS = {
    "lateral": ("0.0", "20000.0", "0.0"),
    "combined": ("150000.0", "20000.0", "-2400000.0"),
    "heavy": ("0.0", "60000.0", "0.0"),
}
FAMILY_HEADS = {"pinned": "1", "fixed": "2"}


def family_deck(english, head, load, cap_tol, pile_tol, embedded=False):
    """Three piles on their own user p-y set, heads at the ground, the load
    of FAMILY_LOADS and then its mirror image along y; cap tolerance as
    written, pile tolerance in inches (converted exactly in SI)."""
    stem = f"own_set_{head}_{load}{'_embedded' if embedded else ''}_2d"
    title = "THREE PILES ON THEIR OWN USER P-Y SET, 2D, EVERY ANALYSIS COMPLETES"
    text = make(HERE / f"units_twin{'' if english else '_si'}_2d.dat", english, False, title,
                "THE DECK IN ENGLISH UNITS" if english else f"SI TWIN OF {stem}.dat", True, embedded=embedded)
    lines = text.splitlines()
    lines = [f"* PILE GROUPS: DRIVEN, DRILLED, DRIVEN AND BATTERED, 3 FT APART ALONG Y, {head.upper()} HEADS"
             if l.startswith("* PILE GROUPS") else
             f"* USER P-Y CURVES: ONE SET, EACH PILE ON IT, CURVES AT {'-4' if embedded else '0'} AND 60 FT"
             if l.startswith("* USER P-Y") else
             "* LOAD CASES: A LOAD, THEN ITS MIRROR IMAGE ALONG Y" if l.startswith("* LOAD CASES") else
             "The mirror image along y" if l.startswith("Uplift on one row") else
             "Vertical, lateral along y and moment" if l.startswith("Vertical, lateral along y and z") else l
             for l in lines]
    g = next(i for i, l in enumerate(lines) if l.startswith("* PILE GROUPS")) + 2
    for k in range(3):
        row = lines[g + 3 * k].split()
        row[0] = FAMILY_HEADS[head]
        lines[g + 3 * k] = " ".join(row)
    v, h, m = (Decimal(x) for x in FAMILY_LOADS[load])
    if not english:
        v, h, m = v * LBF_KN, h * LBF_KN, m * LBF_KN * IN
    pile = Decimal(pile_tol) * (1 if english else IN)
    flags = [i for i, l in enumerate(lines) if l.startswith("1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1")]
    for case, sign in zip(flags, (1, -1)):
        lines[case + 2] = f"{fmt(v)} {fmt(sign * h)} {fmt(sign * m)} 0.0 0.0 0.0 0.0 0.0 0.0"
        b = case - 5
        lines[b] = f"{cap_tol} {fmt(pile)} " + " ".join(lines[b].split()[2:])
    return stem, "\n".join(lines) + "\n"


# Members of the family the cap tests run: head, load, cap and pile tolerance.
FAMILY_TEST_DECKS = [
    ("pinned", "lateral", "1.0E-6", "1e-08"),
    ("pinned", "combined", "1.0E-5", "1e-06"),
    ("pinned", "heavy", "1.0E-6", "1e-06"),
    ("fixed", "combined", "1.0E-8", "1e-07"),
]


def write_family_test_decks(folder):
    for head, load, cap_tol, pile_tol in FAMILY_TEST_DECKS:
        for english in (True, False):
            stem, text = family_deck(english, head, load, cap_tol, pile_tol)
            (folder / f"{stem}{'' if english else '_si'}.dat").write_text(text)


def run_deck(folder, stem, text):
    """Runs one deck with build/pilecap-run: the number of completed
    analyses, the cap iterations per case and the displacements at the
    origin (translations in the deck's length unit)."""
    import subprocess
    run = Path(__file__).resolve().parent.parent / "build" / "pilecap-run"
    d = folder / stem
    d.mkdir(parents=True, exist_ok=True)
    (d / f"{stem}.dat").write_text(text)
    subprocess.run([str(run), "-q", f"{stem}.dat"], cwd=d, capture_output=True)
    status = (d / f"{stem}.status").read_text()
    log = (d / f"{stem}.log").read_text().splitlines()
    its = [l.split("=")[1].strip() for l in log if "NUMBER OF GLOBAL ITERATIONS" in l]
    # The cap's displacement at the origin on ten digits: the last DV line of
    # each load case in the diagnostic dump of the cap iterations.
    disp = []
    for l in (d / f"{stem}.capdump").read_text().splitlines():
        if l.startswith("LOAD CASE"):
            disp.append([])
        elif l.startswith("DV ") and disp:
            disp[-1] = [float(x) for x in l.split()[1:]]
    return status.count("ANALYSIS COMPLETED"), its, disp


def family_sweep(folder):
    worst = 0.0
    for embedded, head, load in ((e, h, l) for e in (False, True) for h in FAMILY_HEADS for l in FAMILY_LOADS):
            for cap_tol in ("1.0E-5", "1.0E-6", "1.0E-7", "1.0E-8"):
                for pile_tol in ("1e-06", "1e-07", "1e-08", "1e-09"):
                    runs = []
                    for english in (True, False):
                        stem, text = family_deck(english, head, load, cap_tol, pile_tol, embedded)
                        tag = f"{stem}_{cap_tol[-1]}_{pile_tol[-1]}{'' if english else '_si'}"
                        runs.append(run_deck(folder / "family", tag, text))
                    (ce, ie, de), (cs, is_, ds) = runs
                    diff = 0.0
                    for a, b in zip(de, ds):
                        for k, (x, y) in enumerate(zip(a, b)):
                            y = y / 0.0254 if k < 2 else y
                            diff = max(diff, abs(x - y) / max(abs(x), 1e-12))
                    worst = max(worst, diff if ce == cs else float("inf"))
                    flag = "" if ce == cs and ie == is_ and diff <= 1e-6 else "  <-- DIFFERS"
                    print(f"{head:6} {load:8} {'embedded ' if embedded else ''}cap {cap_tol} pile {pile_tol} in: English {ce} completed, "
                          f"iterations {' '.join(ie)}; SI {cs} completed, iterations {' '.join(is_)}; "
                          f"largest relative difference {diff:.2e}{flag}", flush=True)
    print(f"largest relative difference over the family: {worst:.2e}")


# ---------------------------------------------------------------- table points on nodes
#
# Every table along a pile with a point on a node, one row per table: the
# global soil movement (a step, an end, two points 1e-5 ft apart), a pile's own soil-movement set, a
# distributed-load set, the factors along depth and the length sections of a
# property set. Two fixed-head 16 in x 0.5 in pipes at y = -3 and +3 ft in
# soft clay, 40 ft of 40 increments (node 4 at 3 ft lies an ulp deeper in SI)
# or 45 ft of 45 increments (an ulp shallower), 2D and 3D. Each deck has its
# exact SI twin (_si) and an English deck whose point stands half an
# increment off the node with the same values at every node (_between): the
# value each table's rule gives a node on its point. --table-points writes
# them into tests/physics/decks/table_points.
TABLE_POINT_FOLDER = HERE / "table_points"
PSI = LBF_KN / IN ** 2          # psi -> kPa
LBIN2 = LBF_KN * IN ** 2        # lb-in2 -> kN-m2

# Elastic pipes: name, diameter and perimeter (in), area (in2), inertia (in4), GJ (lb-in2).
PIPES = {
    16: ("'Pipe 16 x 0.5'", "16.0", "50.265", "24.347", "731.9", "1.6395E10"),
    30: ("'Pipe 30 x 0.75'", "30.0", "94.248", "68.918", "7375.4", "1.6521E11"),
}

# Rows: the table's points on the node (depths in ft) and half an increment
# off it, and the loads (vertical, along y; lb).
TABLE_POINT_ROWS = {
    # Global movement (depth ft, y in): a node on a repeated depth takes the
    # first of its two points (1.0 at 3 ft).
    "global_step": ([("0.0", "1.0"), ("3.0", "1.0"), ("3.0", "0.0"), ("100.0", "0.0")],
                    [("0.0", "1.0"), ("3.0", "1.0"), ("3.5", "0.0"), ("100.0", "0.0")], ("100000.0", "0.0")),
    # The profile ends on the node, which takes its last point.
    "global_end": ([("0.0", "1.0"), ("3.0", "1.0")], [("0.0", "1.0"), ("3.5", "1.0")], ("100000.0", "0.0")),
    # Two points 1e-5 ft apart are two points in either unit system (their
    # mean only closer than 1e-5 in): the node at 10 ft takes the second.
    "global_close": ([("0.0", "1.0"), ("9.99999", "1.0"), ("10.0", "0.0"), ("100.0", "0.0")],
                     [("0.0", "1.0"), ("9.0", "1.0"), ("9.5", "0.0"), ("100.0", "0.0")], ("100000.0", "0.0")),
    # A pile's own set (distance ft, in): a node on a repeated depth takes the
    # second of its two points (0 at 3 ft).
    "move_set": ([("0.0", "1.0"), ("3.0", "1.0"), ("3.0", "0.0"), ("100.0", "0.0")],
                 [("0.0", "1.0"), ("2.5", "1.0"), ("3.0", "0.0"), ("100.0", "0.0")], ("100000.0", "0.0")),
    # A distributed-load set (distance ft, lb/in), the same rule.
    "load_set": ([("0.0", "50.0"), ("3.0", "50.0"), ("3.0", "0.0"), ("100.0", "0.0")],
                 [("0.0", "50.0"), ("2.5", "50.0"), ("3.0", "0.0"), ("100.0", "0.0")], ("100000.0", "0.0")),
    # Factors along depth (depth ft, p, y): a node on a repeated depth takes
    # the factors of the interval above it (0.5 and 1.0 at 3 ft).
    "factors": ([("0.0", "0.5", "1.0"), ("3.0", "0.5", "1.0"), ("3.0", "1.0", "2.0"), ("9.0", "0.4", "1.4"),
                 ("100.0", "0.4", "1.4")],
                [("0.0", "0.5", "1.0"), ("3.0", "0.5", "1.0"), ("3.5", "0.95", "1.95"), ("9.0", "0.4", "1.4"),
                 ("100.0", "0.4", "1.4")], ("150000.0", "40000.0")),
    # Length sections (from, to ft, pipe): a node on the shared boundary takes
    # the bottom of the upper section (the 30 in pipe at 3 ft).
    "sections": ([("0.0", "3.0", 30), ("3.0", None, 16)], [("0.0", "3.5", 30), ("3.5", None, 16)],
                 ("100000.0", "40000.0")),
}


def table_point_deck(kind, length, dim, variant):
    """One deck of a row: variant "en" (the point on the node), "si" (its
    exact SI twin) or "between" (English, the point off the node)."""
    english = variant != "si"
    three_d = dim == "3d"
    on_node, between, (vertical, lateral) = TABLE_POINT_ROWS[kind]
    points = between if variant == "between" else on_node
    stem = f"table_{kind}_{length}_{dim}"

    def ft(x):
        return x if english else fmt(Decimal(x) * FT)

    def conv(x, factor):
        return x if english else fmt(Decimal(x) * factor)

    sections = points if kind == "sections" else [("0.0", None, 16)]
    pipes = sorted({p for _, _, p in sections}, key=lambda p: (p != 16, p))
    section_no = {p: n for n, p in enumerate(pipes, 1)}
    ctrl = ["1" if english else "2", "3" if three_d else "2", "0", "0", "0", "1", "1" if three_d else "0"] + ["0"] * 13
    ctrl += ["1" if kind == "factors" else "0", "1" if kind.startswith("global") else "0", "0", "0"]
    second = {"en": "THE DECK IN ENGLISH UNITS",
              "si": f"SI TWIN OF {stem}.dat: THE SAME PILES AND SOIL IN SI UNITS",
              "between": f"{stem}.dat WITH ITS TABLE POINT HALF AN INCREMENT OFF THE NODE"}[variant]
    title = f"TWO FIXED PIPES IN SOFT CLAY, {kind.upper().replace('_', ' ')} ON A NODE, EVERY ANALYSIS COMPLETES"
    out = [title, second,
           "* CONTROL", " ".join(ctrl), "* PILE CAP", " ".join(ft(x) for x in ("8.0", "8.0", "2.0")) + " 0.0 0.0 0",
           "* LOAD CASES", "1 0 0 0 0", "1 0 1 1 0 100 1000", f"1.0E-6 {conv('1.0E-7', IN)} 0.25 0.01",
           f"{kind.replace('_', ' ')} on a node", "0 0 0 0 0 0 0 0", "1 1 1.0 0 0.0 0.0 0 0 0 0 0", "0", "25*1",
           "1", f"{conv(vertical, LBF_KN)} {conv(lateral, LBF_KN)} 0.0 0.0 0.0 0.0 0.0 0.0 0.0"]
    out += ["1", "1 1 1 2 1 1 1.0 0 0.0"] if kind == "load_set" else ["0"]
    out += ["0", "0"]
    out += ["1", "1 0 1 2 1 1 1.0 0 0.0"] if kind == "move_set" else ["0"]
    out += ["* LOAD COMBINATIONS", "0 0 0 0 0"]
    for head, here, unit in (("* DISTRIBUTED LOAD SETS", "load_set", PLI), ("* SOIL MOVEMENT SETS", "move_set", IN)):
        out.append(head)
        out += ["1", str(len(points))] + [f"{ft(d)} {conv(v, unit)}" for d, v in points] if kind == here else ["0"]
    out += ["* PILE GROUPS", "2"]
    factors = "1" if kind == "factors" else "0"
    for y in ("-3.0", "3.0"):
        if three_d:
            out += [f"2 2 1 0 1 1 {factors} 0 0 0", "0.0 0.0 1.0 1.0 1.0 1.0 1.0",
                    f"0.0 {ft(y)} 0.0 0.0 90.0 0.0 0.0"]
        else:
            out += [f"2 1 1 0 1 {factors} 0", f"0.0 {ft('6.0')} 1.0 1.0 1.0", f"0.0 {ft(y)} 0.0 0.0"]
    total = f"{length}.0"
    out += ["* PILE PROPERTIES", "1", f"1 {len(sections)}", f"{length} {ft(total)} 1"]
    out += [f"{ft(a)} {ft(b or total)} {section_no[p]}" for a, b, p in sections]
    out += ["* CROSS SECTIONS", str(len(pipes))]
    mm = Decimal("25.4")
    for n, p in enumerate(pipes, 1):
        name, dia, perim, area, inertia, gj = PIPES[p]
        out += [f"{n} {n} 0 0", name, f"{conv(dia, mm)} 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                f"{conv('11.2E6', PSI)} {conv(area, mm ** 2)} {conv(inertia, mm ** 4)} {conv(inertia, mm ** 4)} 0.0 "
                f"{conv(gj, LBIN2)} 0.0 0.0 {conv('29.0E6', PSI)} 0.0 {conv(perim, mm)} 0 0.0 0.0 0",
                "0 0 0.0 0 0 0", "NONE"]
    clay = ["110.0", "500.0"] + ["0.0"] * 3 + ["0.01", "0.5", "0.0", "0.0"]
    row = " ".join(v if f is None else conv(v, f) for v, f in zip(clay, ROW_FACTORS))
    out += ["* SOIL LAYERS: SOFT CLAY", "1", "1 1", f"{ft('0.0')} {ft('100.0')}", "2 9", row, row]
    out += ["* PILES WITH GENERATED LOAD-SETTLEMENT CURVES", "0"]
    if three_d:
        out += ["* PILES WITH GENERATED TORQUE-ROTATION CURVES", "0"]
    out += ["* USER AXIAL CURVES: LINEAR, 1E6 LB/IN", "1", "1 3"]
    out += [f"{conv(f, LBF_KN)} {conv(w, IN)}" for f, w in (("-1.0E7", "-10.0"), ("0.0", "0.0"), ("1.0E7", "10.0"))]
    if three_d:
        out += ["* USER TORQUE-ROTATION CURVES: LINEAR, 1E8 LB-IN/RAD", "1", "1 3"]
        out += [f"{conv(t, LBF_KN * IN)} {r}" for t, r in (("-1.0E8", "-1.0"), ("0.0", "0.0"), ("1.0E8", "1.0"))]
    out += ["* MOMENT-CURVATURE SETS", "0"]
    for head in ("* SECTION MOMENT-CURVATURE CURVES", "* SECTION CHARACTERISTIC POINTS"):
        out += [head, str(len(pipes))]
        for n in range(1, len(pipes) + 1):
            out += [f"{n} 0"] * (2 if three_d else 1)
    if kind == "factors":
        out += ["* REDUCTION FACTORS ALONG DEPTH", "1", f"1 {len(points)}"]
        out += [f"{ft(d)} {p} {y}" for d, p, y in points]
    if kind.startswith("global"):
        out += ["* GLOBAL SOIL MOVEMENT", str(len(points))]
        out += [f"{ft(d)} {conv(m, IN)} 0.0" for d, m in points]
    return stem + {"en": "", "si": "_si", "between": "_between"}[variant], "\n".join(out) + "\n"


def table_point_sweep(folder):
    """Runs every row (build/pilecap-run): the cap's lateral displacement at
    the origin of the English deck, its SI twin (in inches) and the deck with
    the point off the node, and the largest relative difference (in 3D the
    cap dump holds five digits of the English state: the test of the rows,
    tests/physics/table_points_on_nodes_test.cpp, reads nine)."""
    for kind in TABLE_POINT_ROWS:
        for length in (40, 45):
            for dim in ("2d", "3d"):
                runs = [run_deck(folder / "table_points", *table_point_deck(kind, length, dim, v))
                        for v in ("en", "si", "between")]
                (ce, _, de), (cs, _, ds), (cb, _, db) = runs
                ds = [[x / 0.0254 if k < (2 if len(c) == 3 else 3) else x for k, x in enumerate(c)] for c in ds]
                diff = lambda a, b: max((abs(x - y) / max(abs(x), 1e-12) for p, q in zip(a, b) for x, y in zip(p, q)),
                                        default=float("inf"))
                print(f"{kind:12} {length}/{length} {dim}: completed {ce} {cs} {cb}; uy English {de[-1][1]:.9g}, "
                      f"SI {ds[-1][1]:.9g}, off the node {db[-1][1]:.9g}; SI {diff(de, ds):.1e}, "
                      f"off the node {diff(de, db):.1e}", flush=True)


def write_table_point_decks(folder):
    folder.mkdir(parents=True, exist_ok=True)
    for kind in TABLE_POINT_ROWS:
        for length in (40, 45):
            for dim in ("2d", "3d"):
                for variant in ("en", "si", "between"):
                    name, text = table_point_deck(kind, length, dim, variant)
                    (folder / f"{name}.dat").write_text(text)


if __name__ == "__main__":
    main()
