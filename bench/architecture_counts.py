#!/usr/bin/env python3
"""Counts a few measures of how the engine's code is laid out, for comparing
a clean-up before and after (none of them is timed, so they repeat exactly):

  globals           objects of static storage of the engine (nm letters b,
                    B, d, D, u, V, v of libpilecap_static.a, type information
                    and virtual tables left out), by where they live:
                    writable, read-only once relocated (.rodata,
                    .data.rel.ro) or one per thread (.tbss, .tdata); named
                    ones at namespace scope apart from the objects of unnamed
                    namespaces and statics inside functions, the entries of
                    the p-y criteria apart; count and bytes. The writable
                    objects of unnamed namespaces and function statics are
                    told apart by whether tests/architecture/
                    state_globals_test.cpp lists them (LOCAL_OBJECTS)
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


def storage_of(section, kind):
    if kind == "TLS" or section.startswith((".tbss", ".tdata")):
        return "thread"
    if section.startswith((".rodata", ".data.rel.ro")):
        return "read-only"
    return "writable"


def local_key(name):
    """The name without argument lists ("f(int)::x" is "f()::x") and ABI tags."""
    name = re.sub(r"\[abi:[^\]]*\]", "", name)
    out, k = [], 0
    while k < len(name):
        if name[k] == "(" and not name.startswith("(anonymous namespace", k):
            depth = 0
            while k < len(name):
                depth += name[k] == "("
                depth -= name[k] == ")"
                if depth == 0:
                    break
                k += 1
            out.append("()")
        else:
            out.append(name[k])
        k += 1
    return "".join(out)


def globals_in(library):
    """{(name, storage): bytes} of the engine's objects, named and local apart."""
    out = subprocess.run(["nm", "-f", "sysv", "-C", "--defined-only", library],
                         capture_output=True, text=True, check=True).stdout
    named, local = {}, {}
    for line in out.splitlines():
        fields = line.rsplit("|", 6)
        if len(fields) != 7:
            continue
        name, _, letter, kind, size, _, section = (f.strip() for f in fields)
        if letter not in ("b", "B", "d", "D", "u", "V", "v") or kind not in ("OBJECT", "TLS"):
            continue
        if "pilecap::" not in name or name.startswith(("typeinfo", "vtable", "guard variable")):
            continue
        target = local if "(" in name else named
        target[(local_key(name) if target is local else re.sub(r"\[abi:[^\]]*\]", "", name),
                storage_of(section, kind))] = int(size or "0", 16)
    return named, local


def listed_locals():
    text = open(os.path.join(ROOT, "tests/architecture/state_globals_test.cpp"), encoding="utf-8").read()
    m = re.search(r"LOCAL_OBJECTS\[\] = \{(.*?)\n\};", text, re.S)
    return set(re.findall(r'\{"(pilecap::[^"]*)"', m.group(1))) if m else set()


def show(label, objects):
    print(f"{label}: {len(objects)} ({sum(objects.values())} bytes)")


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
    criteria = {k: v for k, v in named.items() if k[0].startswith("pilecap::py::PY")}
    writable = {k: v for k, v in named.items() if k[1] == "writable" and k not in criteria}
    show("writable globals, named at namespace scope", writable)
    by_layer = {}
    for n, _ in writable:
        layer = n.split("::")[1] if n.count("::") >= 2 else "?"
        by_layer[layer] = by_layer.get(layer, 0) + 1
    print("  by layer: " + ", ".join(f"{k} {v}" for k, v in sorted(by_layer.items())))
    show("  p-y criterion entries (read-only, apart)", criteria)
    show("  named thread-locals", {k: v for k, v in named.items() if k[1] == "thread"})
    local_writable = {k: v for k, v in local.items() if k[1] == "writable"}
    listed = listed_locals()
    show("writable objects of unnamed namespaces and function statics", local_writable)
    show("  listed with where each is renewed", {k: v for k, v in local_writable.items() if k[0] in listed})
    show("  not listed", {k: v for k, v in local_writable.items() if k[0] not in listed})
    show("  thread-locals (apart)", {k: v for k, v in local.items() if k[1] == "thread"})
    show("  constants (read-only once relocated)", {k: v for k, v in local.items() if k[1] == "read-only"})
    p = pairs()
    print(f"X / X2D function pairs: {len(p)}")
    for var, c in alone_lists().items():
        print(f"{var}: {c} files")
    built, total = rebuild_count(build)
    print(f"engine files recompiled after touching src/model/table.h: {built} of {total}")


if __name__ == "__main__":
    main()
