#!/usr/bin/env python3
"""Runs every deck of tests/decks and examples/ and the generated bench decks
at 1 and 8 threads and keeps, or compares with kept ones, every file each
run writes: a change meant to make the engine faster must leave every report
byte of every deck as it was.

  report_identity.py save DIR    run everything, keep the files in DIR
  report_identity.py check DIR   run everything again, compare with DIR

The engine is build/pilecap-run of this tree, or PILECAP_RUN. Left out of the
comparison: the run-folder list ("Names.dat", which names the folder), the
copy of the deck, and the records that carry the folder, the date, the clock
or the thread count (as bench/run.sh leaves them out). Each run also has its
8-thread files compared with its 1-thread files. Exit status 1 on any
difference, with the first differing record of each file.
"""
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THREADS = (1, 8)
# Generated decks: name, then the arguments of bench/make_group_deck after
# the output file's place (sides and options).
GROUP_DECKS = [
    ("group4", ["2"]),
    ("group49", ["7"]),
    ("group400", ["20"]),
    ("biaxial49", ["7", "--biaxial"]),
    ("group2d49", ["7", "--2d"]),
    ("plate25", ["5", "--plate"]),
]
RUN_LINE = re.compile(r"Path to file locations|Date: |Execution Time|Number Processors|processing :| proc\.\)")
SKIPPED_FILES = {"Names.dat"}


def case_record(line):
    """The seven numbers of a load-case or combination record, or None."""
    items = line.split()
    if len(items) != 7 or not all(x.isdigit() for x in items) or items[1] != "0" or items[4] != "0":
        return None
    return items


def with_threads(text, threads):
    out = []
    for line in text.splitlines(keepends=True):
        v = case_record(line)
        if v is not None:
            end = line[len(line.rstrip("\r\n")):]
            line = " ".join([v[0], "0", str(threads)] + v[3:]) + end
        out.append(line)
    return "".join(out)


def decks(scratch):
    """(name, path) of every deck, the generated ones written into scratch."""
    found = []
    for folder in ("tests/decks", "examples"):
        for f in sorted(os.listdir(os.path.join(ROOT, folder))):
            if f.endswith(".dat"):
                found.append((os.path.splitext(f)[0], os.path.join(ROOT, folder, f)))
    maker = os.path.join(ROOT, "bench", "make_group_deck")
    for name, args in GROUP_DECKS:
        path = os.path.join(scratch, name + ".dat")
        side, options = args[0], args[1:]
        r = subprocess.run([sys.executable, maker, side, path] + options, capture_output=True, text=True)
        if r.returncode != 0:
            print(f"{name}: cannot generate ({r.stderr.strip()}); left out")
            continue
        found.append((name, path))
    return found


def run(engine, name, deck, threads, out):
    """Runs the deck with every case at `threads` threads; its files go to out."""
    work = tempfile.mkdtemp(prefix="pilecap-identity-")
    try:
        with open(deck, encoding="latin-1") as f:
            text = with_threads(f.read(), threads)
        base = os.path.join(work, os.path.basename(deck))
        with open(base, "w", encoding="latin-1") as f:
            f.write(text)
        # A moment-curvature report beside the deck goes with it.
        side = os.path.splitext(deck)[0] + ".mphi"
        if os.path.exists(side):
            shutil.copy(side, work)
        run_dir = os.path.join(work, "run")
        env = dict(os.environ, OMP_NUM_THREADS=str(threads))
        r = subprocess.run([engine, "-q", base, "-o", run_dir], capture_output=True, text=True, env=env)
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, "exit-status"), "w") as f:
            f.write(f"{r.returncode}\n")
        for f in sorted(os.listdir(run_dir)):
            src = os.path.join(run_dir, f)
            if f in SKIPPED_FILES or not os.path.isfile(src) or f == os.path.basename(deck):
                continue
            with open(src, "rb") as a, open(os.path.join(out, f), "wb") as b:
                for line in a:
                    if not RUN_LINE.search(line.decode("latin-1")):
                        b.write(line.replace(work.encode(), b"<work>"))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def first_difference(a, b):
    with open(a, "rb") as fa, open(b, "rb") as fb:
        la, lb = fa.readlines(), fb.readlines()
    for k, (x, y) in enumerate(zip(la, lb), start=1):
        if x != y:
            return f"record {k}:\n      - {x!r}\n      + {y!r}"
    return f"{len(la)} against {len(lb)} records"


def compare(kept, fresh, label):
    """Differences between two folders of run files, as printable lines."""
    out = []
    names = sorted(set(os.listdir(kept)) | set(os.listdir(fresh)))
    for f in names:
        a, b = os.path.join(kept, f), os.path.join(fresh, f)
        if not os.path.exists(a) or not os.path.exists(b):
            out.append(f"{label} {f}: only in {'the new run' if not os.path.exists(a) else 'the kept run'}")
        elif not filecmp.cmp(a, b, shallow=False):
            out.append(f"{label} {f} differs at {first_difference(a, b)}")
    return out


def main(argv):
    if len(argv) != 3 or argv[1] not in ("save", "check"):
        sys.stderr.write(__doc__)
        return 2
    mode, target = argv[1], os.path.abspath(argv[2])
    engine = os.environ.get("PILECAP_RUN", os.path.join(ROOT, "build", "pilecap-run"))
    scratch = tempfile.mkdtemp(prefix="pilecap-identity-decks-")
    fresh = target if mode == "save" else tempfile.mkdtemp(prefix="pilecap-identity-runs-")
    if mode == "save":
        shutil.rmtree(target, ignore_errors=True)
    problems = []
    try:
        for name, deck in decks(scratch):
            for t in THREADS:
                run(engine, name, deck, t, os.path.join(fresh, f"{name}_t{t}"))
            problems += compare(os.path.join(fresh, f"{name}_t1"), os.path.join(fresh, f"{name}_t{THREADS[-1]}"),
                                f"{name} 1 against {THREADS[-1]} threads:")
            if mode == "check":
                for t in THREADS:
                    kept = os.path.join(target, f"{name}_t{t}")
                    if not os.path.isdir(kept):
                        problems.append(f"{name} at {t} threads: nothing kept")
                        continue
                    problems += compare(kept, os.path.join(fresh, f"{name}_t{t}"), f"{name} at {t} threads:")
            print(f"{name}: done", flush=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
        if mode == "check":
            shutil.rmtree(fresh, ignore_errors=True)
    for p in problems:
        print(p)
    print("identical" if not problems else f"{len(problems)} differences")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
