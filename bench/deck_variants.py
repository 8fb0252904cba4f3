#!/usr/bin/env python3
"""Neighbour variants of the project's input decks, for hunting faults one step
outside the cases the decks test.

    python3 bench/deck_variants.py OUTDIR [DECK ...] [--kinds=half,plane,...|--kinds=pairs]

Without DECK arguments every deck of tests/decks, examples/ and
tests/physics/decks is taken. For each deck and kind that applies, OUTDIR gets
<deck>_v<kind>.dat. The kinds:

  half, up15, double  every concentrated load (record h) and every
                      distributed-load factor of every load case scaled by
                      0.5, 1.5 or 2 (loads given at a point, record k, too);
  plane               3D decks only: the whole problem turned 90 degrees about
                      the vertical axis x (y -> z, z -> -y), so a load along y
                      becomes one along z: forces (Fx, Fy, Mz, Fz, My, Mx) ->
                      (Fx, -Fz, My, Fy, -Mz, Mx), points and pile heads
                      (y, z) -> (-z, y), alpha + 90, the head connections,
                      springs and multipliers of the two planes exchanged, the
                      cap's length and width exchanged;
  stiff, soft         every soil layer's cohesion (rock strength), side
                      friction and tip resistance times 1.5 or 2/3, its k and
                      Er times 2 or 1/2, its friction angle 3 degrees up or
                      down (what is 0, estimated, stays 0);
  mesh                every pile property set's increment count made a
                      non-round one (about 1.37 times, at most 200);
  steps               every load increment of cases and combinations made a
                      non-round fraction (0.73 times);
  rerun               load case 1 read again as one more, last load case;
  combo               one more load combination: case 1 times 1.0 (and case 2
                      times 0.5 when there is one);
  pinned              every fixed pile head (connection 2) pinned (1);
  cyclic              every static load case made cyclic, 100 cycles;
  stickup             every pile head 1 ft (m) higher above the ground;
  kips                English decks: forces reported in kips switched on
                      (or off);
  print               every case and combination prints along the piles,
                      at every node;
  envelope            envelopes over the cases and over the combinations;
  a+b                 (only when asked for; --kinds=pairs: a few such
                      pairs) both steps at once, written <deck>_va_b.dat;
  same                (only when asked for) the deck read and written again
                      unchanged: its reports must equal the deck's own.

The title's declarations are carried along: "3D TWIN OF name.dat" names the
same variant of the twin (dropped when the title would pass 80 columns); a
turned deck declares "3D TURN OF deck.dat" instead (in place of its twin,
whose plane it leaves, or after the second title line); a declared outcome
is dropped where the variant may rightly change it (loads up, softer soil;
"ALL BUT CASE n" with any scaled load, a rerun or a combination). A deck whose sections this
script cannot follow, or whose variant would change nothing, gets no variant
of that kind (said on stderr). Section headers are the lines that begin with
'*', as in every deck of this project.
"""
import glob
import math
import os
import re
import sys

KINDS = ["half", "up15", "double", "plane", "stiff", "soft", "mesh", "steps", "rerun", "combo", "pinned", "cyclic",
         "stickup", "kips", "print", "envelope"]
# Two steps at once, asked for with --kinds (e.g. --kinds=plane+double).
PAIRS = ["plane+double", "plane+soft", "plane+combo", "mesh+steps", "rerun+combo", "double+stiff", "half+soft",
         "plane+pinned", "plane+cyclic", "pinned+double", "cyclic+double", "stickup+plane"]


class Skip(Exception):
    pass


def split_values(line):
    """The values of one line of a free-format record: blanks and commas
    separate, quotes hold a text value, r*v repeats, a slash ends."""
    out, i, n = [], 0, len(line)
    while i < n:
        c = line[i]
        if c in " \t,":
            i += 1
            continue
        if c == "/":
            out.append("/")
            break
        if c in "'\"":
            j = line.find(c, i + 1)
            if j < 0:
                j = n
            out.append(line[i:j + 1])
            i = j + 1
            continue
        j = i
        while j < n and line[j] not in " \t,":
            j += 1
        tok = line[i:j]
        m = re.fullmatch(r"(\d+)\*(.+)", tok)
        if m:
            out.extend([m.group(2)] * int(m.group(1)))
        else:
            out.append(tok)
        i = j
    return out


class Reader:
    def __init__(self, lines):
        self.lines, self.pos = lines, 0

    def rec(self, n):
        vals = []
        while len(vals) < n:
            if self.pos >= len(self.lines):
                raise Skip("section ends inside a record")
            v = split_values(self.lines[self.pos])
            self.pos += 1
            if "/" in v or "" in v:
                raise Skip("slash or empty value")
            vals.extend(v)
        return vals[:n]

    def text(self):
        if self.pos >= len(self.lines):
            raise Skip("section ends before a text line")
        self.pos += 1
        return self.lines[self.pos - 1]

    def done(self):
        rest = [l for l in self.lines[self.pos:] if l.strip()]
        if rest:
            raise Skip("unread lines in a section: %r" % rest[0])


def num(s):
    return float(s.replace("D", "E").replace("d", "e"))


def fmt(x):
    if x == int(x) and abs(x) < 1e15:
        return "%.1f" % x
    return repr(float(x))


def line(vals):
    return " ".join(str(v) for v in vals)


class Deck:
    """A deck cut into its title, control line and sections; the sections
    this script changes are parsed into records."""

    def __init__(self, text):
        lines = text.replace("\r", "").split("\n")
        while lines and not lines[-1].strip():
            lines.pop()
        self.title = lines[0:2]
        heads = [i for i in range(2, len(lines)) if lines[i].startswith("*")]
        if len(heads) < 10:
            raise Skip("fewer than ten section headers")
        self.sections = []
        for k, h in enumerate(heads):
            end = heads[k + 1] if k + 1 < len(heads) else len(lines)
            self.sections.append([lines[h], lines[h + 1:end]])
        r = Reader(self.sections[0][1])
        self.control = [int(v) for v in r.rec(24)]
        self.premove = r.rec(2) if self.control[7] in (3, 4) else None
        r.done()
        self.dim = self.control[1]
        self.parse_cap()
        self.parse_cases()
        self.parse_combos()
        self.parse_piles()
        self.parse_props()
        self.parse_soil()

    # ---- section 3: the cap
    def parse_cap(self):
        r = Reader(self.sections[1][1])
        self.cap = r.rec(6)
        rest = r.lines[r.pos:]
        self.cap_rest = rest
        self.plate = None
        if self.control[3] > 0 and self.cap[5] == "0":
            # the embedded cap's records stand before the plate's record
            if self.control[2] == 2:
                r.rec(2)
            elif self.control[2] > 2:
                r.rec(6)
            at = r.pos
            self.plate = (at, r.rec(6))
            r.done()

    def cap_lines(self):
        if self.plate is None:
            return [line(self.cap)] + self.cap_rest
        at, vals = self.plate
        body = [line(self.cap)] + self.sections[1][1][1:at] + [line(vals)]
        return body

    # ---- section 4: load cases
    def parse_cases(self):
        r = Reader(self.sections[2][1])
        self.cases_head = r.rec(5)
        self.cases_env = r.rec(25) if int(self.cases_head[1]) > 0 else None
        self.cases = []
        for _ in range(max(0, int(self.cases_head[0]))):
            c = {}
            c["a"], c["b"], c["c"], c["d"] = r.rec(7), r.rec(4), r.text(), r.rec(8)
            c["e"], c["f"], c["g"] = r.rec(11), r.rec(1), r.rec(25)
            n = int(r.rec(1)[0])
            c["h"] = [r.rec(9) for _ in range(max(0, n))]
            n = int(r.rec(1)[0])
            c["i"] = [r.rec(9) for _ in range(max(0, n))]
            n = int(r.rec(1)[0])
            c["j"] = [r.rec(1)[0] for _ in range(max(0, n))]
            c["k"] = (r.rec(6) + r.rec(6) + r.rec(6) + r.rec(3)) if int(c["d"][7]) == 1 else None
            n = int(r.rec(1)[0])
            c["l"] = ([r.rec(1)[0] for _ in range(n)], r.rec(8)) if n > 0 else ([], None)
            n = int(r.rec(1)[0])
            c["m"] = [r.rec(9) for _ in range(max(0, n))]
            self.cases.append(c)
        r.done()

    def case_lines(self):
        out = [line([len(self.cases)] + self.cases_head[1:])]
        if self.cases_env is not None:
            out.append(line(self.cases_env))
        for c in self.cases:
            out += [line(c["a"]), line(c["b"]), c["c"], line(c["d"]), line(c["e"]), line(c["f"]), line(c["g"])]
            out.append(str(len(c["h"])))
            out += [line(v) for v in c["h"]]
            out.append(str(len(c["i"])))
            out += [line(v) for v in c["i"]]
            out.append(str(len(c["j"])))
            out += list(c["j"])
            if c["k"] is not None:
                k = c["k"]  # four records: flags, x-y-rz pairs, z-ry-rx pairs, the point
                out += [line(k[0:6]), line(k[6:12]), line(k[12:18]), line(k[18:21])]
            factors, flags = c["l"]
            out.append(str(len(factors)))
            if factors:
                out += list(factors) + [line(flags)]
            out.append(str(len(c["m"])))
            out += [line(v) for v in c["m"]]
        return out

    # ---- section 5: load combinations
    def parse_combos(self):
        r = Reader(self.sections[3][1])
        self.combos_head = r.rec(5)
        self.combos_env = r.rec(25) if int(self.combos_head[1]) > 0 else None
        self.combos = []
        for _ in range(max(0, int(self.combos_head[0]))):
            c = {}
            c["a"], c["b"], c["c"], c["d"] = r.rec(7), r.rec(4), r.text(), r.rec(3)
            c["e"], c["f"], c["g"] = r.rec(8), r.rec(1), r.rec(25)
            n = int(r.rec(1)[0])
            c["i"] = [r.rec(2) for _ in range(max(0, n))]
            self.combos.append(c)
        r.done()

    def combo_lines(self):
        out = [line([len(self.combos)] + self.combos_head[1:])]
        if self.combos_env is not None:
            out.append(line(self.combos_env))
        for c in self.combos:
            out += [line(c["a"]), line(c["b"]), c["c"], line(c["d"][:2] + [len(c["i"])]), line(c["e"]),
                    line(c["f"]), line(c["g"]), str(len(c["i"]))]
            out += [line(v) for v in c["i"]]
        return out

    # ---- section 8: pile rows
    def parse_piles(self):
        r = Reader(self.sections[6][1])
        self.rows = []
        if self.dim in (2, 3):
            n = int(r.rec(1)[0])
            sizes = (10, 7, 7) if self.dim == 3 else (7, 5, 4)
            self.rows = [[r.rec(s) for s in sizes] for _ in range(max(0, n))]
        r.done()

    def pile_lines(self):
        if self.dim not in (2, 3):
            return self.sections[6][1]
        out = [str(len(self.rows))]
        for row in self.rows:
            out += [line(v) for v in row]
        return out

    # ---- section 9: pile properties
    def parse_props(self):
        r = Reader(self.sections[7][1])
        self.props = []
        for _ in range(max(0, int(r.rec(1)[0]))):
            head = r.rec(2)
            mesh = r.rec(3)
            secs = [r.rec(3) for _ in range(int(head[1]))]
            self.props.append([head, mesh, secs])
        r.done()

    def prop_lines(self):
        out = [str(len(self.props))]
        for head, mesh, secs in self.props:
            out += [line(head), line(mesh)] + [line(s) for s in secs]
        return out

    # ---- section 11: soil layers
    def parse_soil(self):
        r = Reader(self.sections[9][1])
        self.layers = []
        for _ in range(max(0, int(r.rec(1)[0]))):
            head, span, shape = r.rec(2), r.rec(2), r.rec(2)
            rows = [r.rec(int(shape[1])) for _ in range(int(shape[0]))]
            self.layers.append([head, span, shape, rows])
        r.done()

    def soil_lines(self):
        out = [str(len(self.layers))]
        for head, span, shape, rows in self.layers:
            out += [line(head), line(span), line(shape)] + [line(v) for v in rows]
        return out

    def text(self):
        body = [line(self.control)] + ([line(self.premove)] if self.premove else [])
        new = {0: body, 1: self.cap_lines(), 2: self.case_lines(), 3: self.combo_lines(), 6: self.pile_lines(),
               7: self.prop_lines(), 9: self.soil_lines()}
        out = list(self.title)
        for k, (head, lines) in enumerate(self.sections):
            out.append(head)
            out += new.get(k, lines)
        return "\n".join(out) + "\n"


# ---------------------------------------------------------------- variants
def scale_loads(d, f):
    changed = False
    for c in d.cases:
        for h in c["h"]:
            for k in range(6):
                if num(h[k]) != 0.0:
                    h[k] = fmt(num(h[k]) * f)
                    changed = True
        for i in c["i"]:
            for k in (6, 8):
                if num(i[k]) != 0.0:
                    i[k] = fmt(num(i[k]) * f)
                    changed = True
        if c["k"] is not None:
            for k in (7, 9, 11, 13, 15, 17):
                if num(c["k"][k]) != 0.0:
                    c["k"][k] = fmt(num(c["k"][k]) * f)
                    changed = True
    return changed


def turn_yz(y, z):
    """(y, z) turned 90 degrees about x: y -> z, z -> -y."""
    return -z, y


def plane(d):
    if d.dim != 3:
        raise Skip("not a 3D deck")
    if d.control[21] == 1:
        raise Skip("global soil movement")
    if d.premove is not None:
        y, z = turn_yz(num(d.premove[0]), num(d.premove[1]))
        d.premove = [fmt(y), fmt(z)]
    d.cap[0], d.cap[1] = d.cap[1], d.cap[0]
    if d.plate is not None:
        at, p = d.plate
        oy, oz = num(p[0]), num(p[1])
        # the plan's centre (oy, -oz) turns to (oz, oy)
        d.plate = (at, [fmt(oz), fmt(-oy), p[3], p[2], p[4], p[5]])
    for c in d.cases:
        for h in c["h"]:
            fx, fy, mz, fz, my, mx, x, y, z = [num(v) for v in h]
            ny, nz = turn_yz(y, z)
            h[:] = [fmt(v) for v in (fx, -fz, my, fy, -mz, mx, x, ny, nz)]
        for lst in (c["i"], c["m"]):
            for i in lst:
                if int(i[1]) == (0 if lst is c["i"] else 1):
                    raise Skip("loads or movements in local axes")
                i[5], i[6], i[7], i[8] = i[7], fmt(-num(i[8])), i[5], i[6]
        if c["k"] is not None:
            k = c["k"]
            fl = k[0:6]
            v = [num(s) for s in k[6:18]]
            # pairs (displacement, load) of x, y, rz, z, ry, rx
            px, py, prz, pz, pry, prx = [v[2 * n:2 * n + 2] for n in range(6)]
            nv = px + [-pz[0], -pz[1]] + pry + py + [-prz[0], -prz[1]] + prx
            ny, nz = turn_yz(num(k[19]), num(k[20]))
            c["k"] = [fl[0], fl[3], fl[4], fl[1], fl[2], fl[5]] + [fmt(x) for x in nv] + [k[18], fmt(ny), fmt(nz)]
        factors, flags = c["l"]
        if flags is not None:
            c["l"] = (factors, [flags[i] for i in (0, 3, 4, 1, 2, 5, 6, 7)])
        if int(c["d"][1]) >= 11 and len(c["j"]) > 12:
            p = c["j"][-12:]
            dof = {1: 1, 2: 3, 3: 2, 4: 4, 5: 6, 6: 5}[int(float(p[1]))]
            t = [num(s) for s in p[2:8]]  # x, y, z, rx, ry, rz
            nt = [t[0], -t[2], t[1], t[3], -t[5], t[4]]
            c["j"] = c["j"][:-12] + [p[0], str(dof)] + [fmt(x) for x in nt] + p[8:]
    for row in d.rows:
        a, b, g = row
        a[0], a[1] = a[1], a[0]
        row[1] = [b[1], b[0], b[4], b[5], b[2], b[3], b[6]]
        ny, nz = turn_yz(num(g[1]), num(g[2]))
        alpha = num(g[3]) + 90.0
        if alpha > 180.0:
            alpha -= 360.0
        row[2] = [g[0], fmt(ny), fmt(nz), fmt(alpha), g[4], g[5], g[6]]
    return True


def soil(d, up):
    changed = False
    for head, span, shape, rows in d.layers:
        for r in rows:
            def mul(k, f):
                nonlocal changed
                if len(r) > k and num(r[k]) > 0.0:
                    r[k] = fmt(num(r[k]) * f)
                    changed = True
            mul(1, 1.5 if up else 2.0 / 3.0)
            mul(3, 2.0 if up else 0.5)
            mul(4, 2.0 if up else 0.5)
            mul(7, 1.5 if up else 2.0 / 3.0)
            mul(8, 1.5 if up else 2.0 / 3.0)
            if len(r) > 2 and num(r[2]) > 0.0:
                r[2] = fmt(min(45.0, num(r[2]) + 3.0) if up else max(1.0, num(r[2]) - 3.0))
                changed = True
    return changed


def mesh(d):
    changed = False
    for head, m, secs in d.props:
        n = int(m[0])
        nn = min(200, max(3, int(round(n * 1.37))))
        if nn == n or nn % 10 == 0:
            nn = nn - 3 if nn > 10 else nn + 1
        m[0] = str(nn)
        changed = True
    return changed


def steps(d):
    changed = False
    for c in d.cases + d.combos:
        inc = num(c["b"][2])
        new = max(0.0001, round(inc * 0.73, 4))
        if new < num(c["b"][3]):
            new = num(c["b"][3])
        if new != inc:
            c["b"][2] = repr(new)
            changed = True
    return changed


def rerun(d):
    if not d.cases or len(d.cases) >= 100:
        raise Skip("no case to rerun")
    import copy
    c = copy.deepcopy(d.cases[0])
    c["a"][0] = str(len(d.cases) + 1)
    c["c"] = (c["c"].rstrip() + " (again)")[:80]
    d.cases.append(c)
    return True


def combo(d):
    if not d.cases or len(d.combos) >= 100:
        raise Skip("no case to combine")
    c0 = d.cases[0]
    terms = [["1", "1.0"]] + ([["2", "0.5"]] if len(d.cases) > 1 else [])
    c = {"a": [str(len(d.combos) + 1)] + c0["a"][1:], "b": list(c0["b"]), "c": "Case 1 plus half of case 2",
         "d": ["0.9", "0.75", str(len(terms))], "e": ["1", "1", "0", "0.0", "0.0", c0["e"][6], "0", "0"],
         "f": ["0"], "g": ["1"] * 25, "i": terms}
    d.combos.append(c)
    return True


def make(kind, d):
    """Applies every part of a kind such as plane+double; true when the
    deck changed."""
    changed = False
    for part in kind.split("+"):
        changed = make_one(part, d) or changed
    return changed


def pinned(d):
    changed = False
    for row in d.rows:
        for k in ((0, 1) if d.dim == 3 else (0,)):
            if row[0][k] == "2":
                row[0][k] = "1"
                changed = True
    return changed


def cyclic(d):
    changed = False
    for c in d.cases:
        if c["a"][3] == "1":
            c["a"][3], c["a"][4] = "0", "100"
            changed = True
    return changed


def stickup(d):
    for row in d.rows:
        g = row[2]
        g[-1] = fmt(num(g[-1]) + 1.0)
    return bool(d.rows)


def kips(d):
    if d.control[0] != 1:
        raise Skip("not in English units")
    d.control[19] = 0 if d.control[19] == 1 else 1
    return True


def print_all(d):
    changed = False
    for c in d.cases + d.combos:
        if c["e"][0] != "2" or c["e"][1] != "1":
            c["e"][0], c["e"][1] = "2", "1"
            changed = True
    return changed


def envelopes(d):
    changed = False
    for head, env, name in ((d.cases_head, "cases_env", "cases"), (d.combos_head, "combos_env", "combos")):
        if getattr(d, name) and int(head[1]) <= 0:
            head[1] = "1"
            setattr(d, env, ["1"] * 25)
            changed = True
    return changed


def make_one(kind, d):
    return {"half": lambda: scale_loads(d, 0.5), "up15": lambda: scale_loads(d, 1.5),
            "double": lambda: scale_loads(d, 2.0), "plane": lambda: plane(d), "stiff": lambda: soil(d, True),
            "soft": lambda: soil(d, False), "mesh": lambda: mesh(d), "steps": lambda: steps(d),
            "rerun": lambda: rerun(d), "combo": lambda: combo(d), "pinned": lambda: pinned(d),
            "cyclic": lambda: cyclic(d), "stickup": lambda: stickup(d), "kips": lambda: kips(d),
            "print": lambda: print_all(d), "envelope": lambda: envelopes(d), "same": lambda: True}[kind]()


def file_kind(kind):
    return kind.replace("+", "_")


def carry_title(d, kind, stem):
    parts = kind.split("+")
    out = []
    if "plane" in parts:
        # A turned deck declares the deck it is the turn of, in place of
        # its twin or after the second title line when that fits.
        # The deck turned is the variant of the other parts (plane+double:
        # the turn of <deck>_vdouble.dat, which must be run beside it).
        rest = [k for k in parts if k != "plane"]
        turn = "3D TURN OF %s.dat" % (stem + ("_v" + "_".join(rest) if rest else ""))
        t0, t1 = d.title
        if re.search(r"3D (TWIN|TURN) OF \S+\.dat", t0 + t1):
            d.title = [re.sub(r"3D (TWIN|TURN) OF \S+\.dat", turn, t) for t in (t0, t1)]
        elif len(t1.rstrip() + " " + turn) <= 80:
            d.title = [t0, (t1.rstrip() + " " + turn).lstrip()]
    for t in d.title:
        m = re.search(r"3D TWIN OF (\S+)\.dat", t)
        if m and "plane" not in parts:
            t = t.replace(m.group(0), "3D TWIN OF %s_v%s.dat" % (m.group(1), file_kind(kind)))
            if len(t) > 80:
                t = t.replace("3D TWIN OF ", "3D TWIN (DROPPED) ")
        drop_all = any(k in ("up15", "double", "soft", "pinned", "cyclic", "stickup") for k in parts)
        if drop_all:
            t = t.replace("EVERY ANALYSIS COMPLETES", "EVERY ANALYSIS (NOT DECLARED)")
        if drop_all or any(k in ("half", "rerun", "combo") for k in parts):
            t = re.sub(r"ALL BUT CASE (\d+) COMPLETE", r"CASE \1 SHORT, OTHERS NOT DECLARED", t)
        out.append(t)
    d.title = out


def main(argv):
    kinds = KINDS
    args = []
    for a in argv[1:]:
        if a.startswith("--kinds="):
            kinds = a.split("=", 1)[1].split(",")
            if kinds == ["pairs"]:
                kinds = PAIRS
        else:
            args.append(a)
    if not args:
        print(__doc__)
        return 2
    outdir, decks = args[0], args[1:]
    if not decks:
        root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
        for sub in ("tests/decks", "examples", "tests/physics/decks"):
            # variants written into a deck folder are not varied again
            decks += sorted(p for p in glob.glob(os.path.join(root, sub, "*.dat")) if "_v" not in os.path.basename(p))
    os.makedirs(outdir, exist_ok=True)
    written = 0
    for path in decks:
        stem = os.path.splitext(os.path.basename(path))[0]
        text = open(path).read()
        for kind in kinds:
            try:
                d = Deck(text)
                if not make(kind, d):
                    raise Skip("nothing to change")
                carry_title(d, kind, stem)
            except Skip as e:
                print("%s %s: skipped (%s)" % (stem, kind, e), file=sys.stderr)
                continue
            except (ValueError, IndexError) as e:
                print("%s %s: skipped (cannot follow: %s)" % (stem, kind, e), file=sys.stderr)
                continue
            with open(os.path.join(outdir, "%s_v%s.dat" % (stem, file_kind(kind))), "w") as f:
                f.write(d.text())
            written += 1
    print("%d variants written to %s" % (written, outdir), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
