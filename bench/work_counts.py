#!/usr/bin/env python3
"""Work of a run in instructions, repeatable on a loaded machine, from the
output file of valgrind --tool=callgrind on pilecap-run:

  pile responses   calls of the lateral pile solve (3D and 2D), one per
                   pile response
  instr/response   instructions of the whole run, and of the lateral pile
                   solves alone (inclusive), per pile response
  plane solves     finite-difference plane solves per response: planes solved
                   alone and planes solved in pairs that reduce their rows
                   once

Usage: work_counts.py CALLGRIND_OUT
   or: work_counts.py --run DECK [THREADS]   (runs build/pilecap-run of this
       tree, or PILECAP_RUN, under callgrind on a copy of the deck with every
       case at THREADS threads, default 1, and prints the counts)
"""
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Callee names as callgrind demangles them: the lateral pile solve is one
# template over its planes (LLPSOLVE<1> in 2D, LLPSOLVE<2> in 3D), its name
# then led by the return type.
RESPONSES = (r"(?:^|\s)pilecap::pile::LLPSOLVE<[12]>\(",)
FULL = r"(?:^|\s)pilecap::pile::FDSOLVE\("
PAIR = r"(?:^|\s)pilecap::pile::FDSOLVEPAIR\("


def read_counts(path):
    """Total instructions, and calls and inclusive instructions by callee name."""
    names = {}
    calls, inclusive = {}, {}
    total = 0
    callee = None
    pending = None
    # Position columns before the costs of a cost line: "line", or "instr
    # line" in a profile taken with --dump-instr=yes.
    positions = 1
    with open(path, encoding="latin-1") as f:
        for line in f:
            if line.startswith("positions:"):
                positions = len(line.split()) - 1
            elif line.startswith("summary:") or line.startswith("totals:"):
                total = max(total, int(line.split()[1]))
            elif line.startswith("cfn="):
                m = re.match(r"cfn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
                if m.group(2) is not None:
                    names[m.group(1)] = m.group(2)
                callee = names.get(m.group(1), "")
            elif line.startswith("fn="):
                m = re.match(r"fn=\((\d+)\)(?: (.*))?", line.rstrip("\n"))
                if m and m.group(2) is not None:
                    names[m.group(1)] = m.group(2)
            elif line.startswith("calls="):
                pending = int(line.split("=")[1].split()[0])
            elif pending is not None:
                # The cost line after a calls= line: positions, inclusive Ir.
                parts = line.split()
                cost = int(parts[positions]) if len(parts) > positions else 0
                calls[callee] = calls.get(callee, 0) + pending
                inclusive[callee] = inclusive.get(callee, 0) + cost
                pending = None
    return total, calls, inclusive


def matching(table, pattern):
    return sum(v for k, v in table.items() if re.search(pattern, k))


def report(path):
    total, calls, inclusive = read_counts(path)
    responses = sum(matching(calls, p) for p in RESPONSES)
    solve_ir = sum(matching(inclusive, p) for p in RESPONSES)
    full, pairs = matching(calls, FULL), matching(calls, PAIR)
    print(f"instructions {total:,}")
    print(f"pile responses {responses:,}")
    if responses:
        print(f"instructions per response: whole run {total / responses:,.0f}, lateral solve {solve_ir / responses:,.0f}")
        print(f"plane solves per response {(full + 2 * pairs) / responses:.2f} "
              f"(alone {full / responses:.2f}, in pairs that reduce their rows once {2 * pairs / responses:.2f})")


def with_threads(text, threads):
    out = []
    for line in text.splitlines(keepends=True):
        items = line.split()
        if len(items) == 7 and all(x.isdigit() for x in items) and items[1] == "0" and items[4] == "0":
            line = " ".join([items[0], "0", str(threads)] + items[3:]) + line[len(line.rstrip("\r\n")):]
        out.append(line)
    return "".join(out)


def run(deck, threads):
    engine = os.environ.get("PILECAP_RUN", os.path.join(ROOT, "build", "pilecap-run"))
    work = tempfile.mkdtemp(prefix="pilecap-work-")
    copy = os.path.join(work, os.path.basename(deck))
    with open(deck, encoding="latin-1") as f, open(copy, "w", encoding="latin-1") as g:
        g.write(with_threads(f.read(), threads))
    out = os.path.join(work, "callgrind.out")
    subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", engine, "-q", copy,
                    "-o", os.path.join(work, "run")], capture_output=True, check=False,
                   env=dict(os.environ, OMP_NUM_THREADS=str(threads)))
    print(f"callgrind output kept in {out}")
    report(out)


def main(argv):
    if len(argv) in (3, 4) and argv[1] == "--run":
        run(argv[2], int(argv[3]) if len(argv) == 4 else 1)
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    report(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
