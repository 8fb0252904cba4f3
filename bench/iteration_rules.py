#!/usr/bin/env python3
"""Lists the named constants and the bare literals that decide the cap
iteration (the load stepping, the step iteration, its search, its test of
acceptance, stability and the peak search) of both caps, so that a change
that retires a rule shows as a shorter list.

    python3 bench/iteration_rules.py [--list]

Named: every `constexpr` number of src/cap, src/fecap, src/pile/pile_response.*
and src/model/matinv.h, less those that do not decide an iteration (units of
files, table capacities, plate deck counts, point location, report layouts:
NOT_ITERATION below, each with its reason). Literals: a number compared with
an iteration's count, a load factor, a merit or a pivot in the files of the
iteration itself (ITERATION_FILES), other than 0, 1 and 2 used as counts of
nothing, one and two: each is listed with its line.
"""
import glob
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCANNED = (glob.glob(os.path.join(ROOT, "src/cap/*.[ch]*")) + glob.glob(os.path.join(ROOT, "src/fecap/*.[ch]*")) +
           glob.glob(os.path.join(ROOT, "src/pile/pile_response.*")) + [os.path.join(ROOT, "src/model/matinv.h")])
# Constants of the scanned files that decide no iteration, and why.
NOT_ITERATION = {
    "WARNING_LINE": "record length of a queued warning",
    "SLAB_PATH_WIDTH": "a path's width in the plate's file list",
    "U_ZSLAB": "file unit", "U_FIXED_DECK": "file unit", "U_KEYWORD_DECK": "file unit",
    "TORQUE_THRESHOLD": "a torque the plate deck writer leaves out",
    "PLATE_NDOFN": "plate model count", "PLATE_NDIME": "plate model count", "PLATE_NSTRE": "plate model count",
    "PLATE_NPROP": "plate model count", "MAX_ELEM_NODES": "capacity", "MAX_GAUSS_POINTS": "capacity",
    "FRONT_MIN_CAPACITY": "capacity", "MAX_PLATE_NODES": "capacity", "MAX_PLATE_ELEMENTS": "capacity",
    "MAX_PLATE_RECORDS": "capacity", "MAX_INVERSE_ORDER": "capacity",
    "PLATE_LOAD_SKIP": "a load term the assembly leaves out",
    "LOCATE_TOL": "point location in the mesh", "LOCATE_MAX_ITER": "point location in the mesh",
    "LOCATE_EDGE_TOL": "point location in the mesh", "LOCATE_ROUNDING_TOL": "point location in the mesh",
    "GROUND_ABOVE_ORIGIN": "embedded cap geometry", "NO_LATERAL_MOVE": "embedded cap geometry",
    "ZERO_FORCE": "the ending of a target point", "STEP_T": "alias of DIFFERENCE_STEP_IN",
    "STEP_T_SI": "alias of DIFFERENCE_STEP_M", "STEP_R": "alias of DIFFERENCE_STEP_RAD",
    "DIFFERENCE_STEP_M": "DIFFERENCE_STEP_IN in metres",
}
ITERATION_FILES = ["src/cap/" + f for f in (
    "cap_solve.cpp", "load_stepping.h", "load_steps.h", "line_search.h", "nonlinear_iteration.h",
    "step_iteration.h", "state_acceptance.h", "stability.h", "stability.cpp", "peak_passing.h", "peak_search.h",
    "group_direction.cpp")] + ["src/fecap/plate_driver.cpp", "src/fecap/plate_balance.cpp",
                               "src/pile/pile_response.cpp", "src/model/matinv.h"]
# A constant given by `= value` or, for a struct of bounds, by `{values}`.
NAMED = re.compile(r"constexpr\s+[\w:]+\s+([A-Z][A-Z0-9_]+)\s*(?:=\s*([^;]+)|(\{[^;]*\}));")
# A literal compared: `x > 40`, `k >= 2`, `20 < k`; a literal floor or
# ceiling in max/min of a lever.
COMPARED = re.compile(r"([\w.]+)\s*(?:[<>]=?|==|!=)\s*(-?\d+(?:\.\d*)?(?:[eE]-?\d+)?)\b(?!\s*\*)")
FLOOR = re.compile(r"std::(?:f?max|f?min)\(\{?[^;]*?,\s*(\d+\.\d*)\}?\)")
# Sizes of the cap's vectors and matrices, and nothing or one.
NOTHING = {"0", "0.0", "1.0", "3", "6", "9", "36"}
# A count of iterations or corrections compared with 1 or 2 decides when the
# iteration may judge a state; elsewhere 1 and 2 are counts of one and two.
COUNTS = re.compile(r"(^k$|iter|ITER|corrections)")


def named():
    out = []
    for path in sorted(set(SCANNED)):
        for n, line in enumerate(open(path, encoding="utf-8"), 1):
            for name, value, braced in NAMED.findall(line):
                if name not in NOT_ITERATION:
                    out.append((name, (value or braced).strip(), os.path.relpath(path, ROOT), n))
    return out


def literals():
    out = []
    for rel in ITERATION_FILES:
        path = os.path.join(ROOT, rel)
        if not os.path.exists(path):
            continue
        for n, line in enumerate(open(path, encoding="utf-8"), 1):
            code = line.split("//")[0]
            if "constexpr" in code or "'" in code or '"' in code:
                continue
            if code.lstrip().startswith("for ("):  # a loop over a vector's components
                continue
            # The codes of a deck's option are no rule; 1 and 2 count only
            # against an iteration's count.
            found = [v for left, v in COMPARED.findall(code)
                     if "option" not in left and (v not in ("1", "2") or COUNTS.search(left))]
            for value in found + FLOOR.findall(code):
                if value not in NOTHING:
                    out.append((value, rel, n, code.strip()))
    return out


def main():
    nm, lit = named(), literals()
    print(f"named constants: {len(nm)}")
    for name, value, path, n in nm:
        print(f"  {name} = {value}   {path}:{n}")
    print(f"literals: {len(lit)}")
    for value, path, n, code in lit:
        print(f"  {value}   {path}:{n}   {code[:90]}")
    print(f"together: {len(nm) + len(lit)}")


if __name__ == "__main__":
    sys.exit(main())
