#!/usr/bin/env python3
"""Runs whole analyses on mutated copies of valid decks (3D and 2D, with
stiffness estimation, pushover and flexible cap among them) and sorts out the
runs that end badly.

Not part of CI. Each mutant changes one or two numeric fields of a valid deck
(to 0, -1, a tiny or a huge value, ten times or a tenth of the value; integer
fields also to 1, 200 or a large count) or scales a whole line of numbers
(the load lines among them) by 10, 100 or 1000. Every mutant runs with the
sanitizer build of the host program in a private folder under a time limit,
and is classed as:

  sanitizer   AddressSanitizer or UndefinedBehaviorSanitizer report
  signal      killed by a signal
  timeout     still running at the time limit (the sanitizer build is several
              times slower, and a case that does not converge runs every
              iteration of every halved step: rerun such a mutant with the
              plain build and a longer limit before calling it a hang)
  nan         "NaN" or "Infinity" in a report the run wrote
  noresults   status 0 but fewer case result blocks than the valid deck gives
              and no warning on the results report
  status N    the exit status of pilecap-run (0 every analysis completed,
              60 some analysis did not complete, else the run status of a
              fatal input error, a pile failure and so on): not a fault by
              itself

Usage: mutate_decks.py [--host PATH] [--count N] [--jobs J] [--seed S]
                       [--keep DIR] [--timeout SEC] [--extra FILE]... DECK...

Decks are valid decks; a deck's companion files with the same stem (for
example the moment-curvature report STEM.mphi) and every --extra file (for
example the plate model deck slab_model.dat that a flexible-cap deck of
option 1 analyses) are copied beside it. Valid decks of each kind:
tests/decks/*.dat and examples/example.dat (3D and 2D), tests/fuzz/decks/
(estimation of the cap flexibility and of the foundation stiffness,
pushover, flexible cap writing its plate model, flexible cap analysing the
plate model tests/fuzz/decks/slab_model.dat). Faulty
mutants are kept in the --keep folder (default /tmp/pilecap-mutants) with a
note of what was changed.
"""
import argparse
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

NUM = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eEdD][-+]?\d+)?$")
INT = re.compile(r"^[-+]?\d+$")
REPORT_EXT = (".echo", ".out", ".sum", ".plot", ".log", ".status", ".rplot",
              ".ltr", ".axial", ".curves", ".kdump", ".capdump", ".tz")
# Every case or combination that reaches a solution prints the cap table of
# the results report; counted to see that every case produced its results.
# A flexible cap prints the pile table of its plate analysis instead.
CASE_MARK = re.compile(r"TABLE L \*|\* TABLE I \*   COMPUTATION ON INDIVIDUAL PILE")


def numeric_fields(lines):
    """(line, token index) of every number on lines made of numbers only."""
    fields = []
    for i, line in enumerate(lines):
        s = line.strip()
        if not s or s.startswith("*") or "'" in s or '"' in s:
            continue
        toks = s.split()
        if not all(NUM.match(t) for t in toks):
            continue
        for j in range(len(toks)):
            fields.append((i, j))
    return fields


def new_value(tok, rng):
    if INT.match(tok):
        v = int(tok)
        return str(rng.choice([0, -1, 1, 200, v * 10, 1000000, -v]))
    v = float(tok.replace("d", "e").replace("D", "e"))
    return repr(rng.choice([0.0, -1.0, 1e-30, 1e30, v * 10, v * 0.1, -v]))


def mutate(lines, rng):
    """A mutated copy of the deck's lines and a note of the change."""
    lines = list(lines)
    fields = numeric_fields(lines)
    notes = []
    if rng.random() < 0.2:
        # Scale every number of one line of reals (load lines among them).
        rows = sorted({i for i, _ in fields
                       if any(not INT.match(t) for t in lines[i].split())})
        i = rng.choice(rows)
        f = rng.choice([10.0, 100.0, 1000.0])
        toks = [t if INT.match(t) else repr(float(t.replace("D", "e").replace("d", "e")) * f)
                for t in lines[i].split()]
        notes.append(f"line {i + 1} x{f:g}: {lines[i].strip()}")
        lines[i] = " ".join(toks)
        return lines, notes
    for _ in range(rng.choice([1, 1, 2])):
        i, j = rng.choice(fields)
        toks = lines[i].split()
        old = toks[j]
        toks[j] = new_value(old, rng)
        notes.append(f"line {i + 1} field {j + 1}: {old} -> {toks[j]}  [{lines[i].strip()}]")
        lines[i] = " ".join(toks)
    return lines, notes


def companions(deck):
    stem = os.path.splitext(deck)[0]
    d = os.path.dirname(deck) or "."
    base = os.path.basename(stem)
    return [os.path.join(d, f) for f in os.listdir(d)
            if f.startswith(base + ".") and os.path.join(d, f) != deck
            and not f.endswith(".dat")]


def run_one(host, deck_path, text, extra, timeout):
    """Runs the host on `text` as a deck; returns (class, detail, folder)."""
    work = tempfile.mkdtemp(prefix="pcmut-")
    name = os.path.basename(deck_path)
    with open(os.path.join(work, name), "w", newline="") as f:
        f.write(text)
    for c in extra:
        shutil.copy(c, work)
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0",
               UBSAN_OPTIONS="print_stacktrace=1", OMP_NUM_THREADS="2")
    try:
        p = subprocess.run([host, os.path.join(work, name)], cwd=work, env=env,
                           capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return "timeout", "", work, 0
    err = p.stderr.decode(errors="replace")
    if "Sanitizer" in err or "runtime error:" in err:
        first = next((l for l in err.splitlines() if "ERROR" in l or "runtime error" in l), "")
        return "sanitizer", first.strip(), work, 0
    if p.returncode < 0:
        return "signal", str(-p.returncode), work, 0
    cases = 0
    for f in os.listdir(work):
        if not f.endswith(REPORT_EXT):
            continue
        data = open(os.path.join(work, f), "rb").read().decode(errors="replace")
        if "NaN" in data or "Infinity" in data:
            return "nan", f, work, 0
        if f.endswith(".out"):
            cases = len(CASE_MARK.findall(data))
            # A case that stops on a pile failure or a singular cap says so
            # on the results report: not a silent loss of results.
            if "** WARNING **" in data or "FAIL" in data:
                cases = 10**6
    # The first line of the run's status message (pilecap-run indents it on
    # standard error when the run did not complete).
    message = [l.strip() for l in err.splitlines() if l.startswith("  ")]
    return f"status {p.returncode}", message[:1], work, cases


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("decks", nargs="+")
    ap.add_argument("--host", default="build-asan/pilecap-run")
    ap.add_argument("--count", type=int, default=100, help="mutants per deck")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--keep", default="/tmp/pilecap-mutants")
    ap.add_argument("--extra", action="append", default=[],
                    help="file copied beside every deck (repeatable)")
    a = ap.parse_args()
    os.makedirs(a.keep, exist_ok=True)
    host = os.path.abspath(a.host)
    tally = {}
    for deck in a.decks:
        lines = open(deck).read().splitlines()
        extra = companions(deck) + [os.path.abspath(f) for f in a.extra]
        base_cls, _, base_work, base_cases = run_one(host, deck, "\n".join(lines) + "\n", extra, a.timeout)
        shutil.rmtree(base_work, ignore_errors=True)
        print(f"== {deck}: valid deck gives {base_cls}, {base_cases} case marks", flush=True)
        rng = random.Random(f"{a.seed}:{deck}")
        mutants = [mutate(lines, rng) for _ in range(a.count)]

        def job(k):
            text = "\n".join(mutants[k][0]) + "\n"
            return k, run_one(host, deck, text, extra, a.timeout)

        with ThreadPoolExecutor(max_workers=min(a.jobs, 4)) as ex:
            for k, (cls, detail, work, cases) in ex.map(job, range(len(mutants))):
                # A valid deck that already warns gives no count to compare with.
                if cls == "status 0" and cases < base_cases < 10**6:
                    cls, detail = "noresults", f"{cases} of {base_cases} case marks"
                tally[(deck, cls)] = tally.get((deck, cls), 0) + 1
                bad = cls in ("sanitizer", "signal", "timeout", "nan", "noresults")
                if bad:
                    keep = os.path.join(a.keep, f"{os.path.basename(deck)}.{k}")
                    shutil.rmtree(keep, ignore_errors=True)
                    shutil.copytree(work, keep)
                    with open(os.path.join(keep, "MUTATION.txt"), "w") as f:
                        f.write("\n".join(mutants[k][1]) + "\n")
                    print(f"  {cls:10s} #{k} {detail} :: {' | '.join(mutants[k][1])}", flush=True)
                shutil.rmtree(work, ignore_errors=True)
    print("== tally")
    for (deck, cls), n in sorted(tally.items()):
        print(f"  {os.path.basename(deck):28s} {cls:12s} {n}")


if __name__ == "__main__":
    sys.exit(main())
