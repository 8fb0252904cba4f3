#!/usr/bin/env python3
"""Counts a few measures of how the engine's code is laid out, for comparing
a clean-up before and after (none of them is timed, so they repeat exactly):

  mutable globals   objects of static storage in the engine's writable data
                    (nm letters b, B, d, D, u of libpilecap_static.a, type
                    information and virtual tables left out), named ones at
                    namespace scope apart from function-local statics and
                    constant tables of unnamed namespaces; count and bytes
  X / X2D pairs     functions named both NAME and NAME2D (or name and
                    name_2d) in src/
  compile-alone     files of the sanitizer batches' compile-alone lists
  rebuild           engine files recompiled after touching src/model/table.h
                    (the header dependencies ninja recorded in the build
                    folder; nothing is built)

Usage: architecture_counts.py [BUILD_DIR]   (default build/)
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def globals_in(library):
    out = subprocess.run(["nm", "-C", "-S", "--defined-only", library],
                         capture_output=True, text=True, check=True).stdout
    seen = {}
    for line in out.splitlines():
        parts = line.split(None, 3)
        if len(parts) != 4 or parts[2] not in "bBdDu":
            continue
        name = parts[3]
        if "pilecap::" not in name or name.startswith(("typeinfo", "vtable", "guard variable")):
            continue
        seen[name] = int(parts[1], 16)
    named = {n: s for n, s in seen.items() if "(" not in n and "(anonymous namespace)" not in n}
    local = {n: s for n, s in seen.items() if n not in named}
    return named, local


def pairs():
    names = set()
    for folder, _, files in os.walk(os.path.join(ROOT, "src")):
        for f in files:
            if f.endswith((".h", ".cpp")):
                text = open(os.path.join(folder, f), encoding="utf-8", errors="replace").read()
                names.update(re.findall(r"\b([A-Za-z_]\w*)\s*\(", text))
    found = []
    for n in sorted(names):
        for suffix in ("2D", "_2d"):
            if n.endswith(suffix) and n[: -len(suffix)] in names:
                found.append(n[: -len(suffix)])
    return found


def alone_lists():
    counts = {}
    for rel, var in (("CMakeLists.txt", "PILECAP_ENGINE_ALONE"), ("tests/CMakeLists.txt", "PILECAP_TEST_ALONE")):
        text = open(os.path.join(ROOT, rel), encoding="utf-8").read()
        m = re.search(r"set\(" + var + r"\s+([^)]*)\)", text)
        counts[var] = len(m.group(1).split()) if m else 0
    return counts


def rebuild_count(build):
    """Engine objects whose recorded header dependencies name table.h, of all."""
    out = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True).stdout
    built = total = 0
    current = None
    hit = False
    for line in out.splitlines() + [""]:
        if line and not line.startswith(" "):
            if current is not None:
                built += hit
            current = line.split(":")[0]
            hit = False
            if "pilecap_layer_" in current:
                total += 1
            else:
                current = None
        elif current is not None and line.strip().endswith("src/model/table.h"):
            hit = True
    if current is not None:
        built += hit
    return built, total


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    named, local = globals_in(os.path.join(build, "libpilecap_static.a"))
    print(f"mutable globals, named at namespace scope: {len(named)} ({sum(named.values())} bytes)")
    by_layer = {}
    for n in named:
        layer = n.split("::")[1] if n.count("::") >= 2 else "?"
        by_layer[layer] = by_layer.get(layer, 0) + 1
    print("  by layer: " + ", ".join(f"{k} {v}" for k, v in sorted(by_layer.items())))
    print(f"static objects inside functions or unnamed namespaces: {len(local)} ({sum(local.values())} bytes)")
    p = pairs()
    print(f"X / X2D function pairs: {len(p)}")
    for var, c in alone_lists().items():
        print(f"{var}: {c} files")
    built, total = rebuild_count(build)
    print(f"engine files recompiled after touching src/model/table.h: {built} of {total}")


if __name__ == "__main__":
    main()
