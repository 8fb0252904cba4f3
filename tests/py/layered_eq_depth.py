#!/usr/bin/env python3
"""Equivalent depths and printed soft clay curves of the deck
tests/decks/layered_clay_2d.dat, worked from the criteria alone.

Clay in nine layers: eight of 18 in from the ground down, c alternating
300 and 900 psf, gamma 100 and 120 pcf, then 600 psf and 110 pcf to 60 ft;
e50 = 0.01 everywhere. Layers 3 and 6 are stiff clay without free water
(code 3), the others soft clay (code 1, J = 0.5). One pile of D = 24 in,
head at the ground, 80 increments of 6 in; the cyclic run has 10 cycles.
Below the first layer the depth used in the formulas is the equivalent
depth of the layer top plus the distance from the top; the equivalent depth
is the depth at which a uniform soil of the layer would hold the ultimate
resistance that the layers above hold on the pile, integrated over its
nodes (node length times pu; soft clay in cyclic loading times 0.72 pu).
Prints the equivalent depths (in) and, for every print request, the 17
default points (y in, p lb/in).
"""
import math

CYC = 0.7200000286102295
THIRD = 0.3333333432674408
FRACTIONS = [0.0, 0.0002500000118743628, 0.0024999999441206455, 0.007499999832361937, 0.019999999552965164,
             0.03999999910593033, 0.05999999865889549, 0.10000000149011612, 0.15000000596046448,
             0.22499999403953552, 0.30000001192092896, 0.4000000059604645, 0.5, 0.6499999761581421,
             0.800000011920929, 1.0, 1.2000000476837158]
D = 24.0
E50 = 0.01
H = 6.0
TOPS = [18.0 * k for k in range(8)] + [144.0]
BOTS = [18.0 * (k + 1) for k in range(8)] + [720.0]
C = [(300.0 if k % 2 == 0 else 900.0) / 12 / 12 for k in range(8)] + [600.0 / 12 / 12]
G = [(100.0 if k % 2 == 0 else 120.0) / 12 / 12 / 12 for k in range(8)] + [110.0 / 12 / 12 / 12]
CODE = [1, 1, 3, 1, 1, 3, 1, 1, 1]
CYCLES = 10.0
REQUESTS_FT = [2.25, 3.75, 5.25, 8.25, 11.25, 20.0]


def layer_of(x):  # the layer whose curve is evaluated at x: first bottom below x
    for L in range(len(TOPS)):
        if BOTS[L] > x:
            return L
    raise ValueError(x)


def g_avg(x):  # average effective unit weight from the ground (0) to x
    s = 0.0
    for L in range(len(TOPS)):
        over = min(BOTS[L], x) - TOPS[L]
        if over > 0:
            s += G[L] * over
    return s / x


def pu_of(c, g, zeq):
    np_ = 3.0 + g * zeq / c + 0.5 * zeq / D if c > 0 else 0.0
    return min(np_, 9.0) * c * D


def eq_depth(S, c, g, static, code):
    zr = 6 * c * D / (0.5 * c + g * D)  # stiff clay: (9 c - 3 ca) D / (0.5 c + g D) with ca = c
    A2 = 0.25 * c + 0.5 * g * D
    B = 3 * c * D
    R = 9 * c * D
    Fr = (A2 * zr + B) * zr
    if not static and code == 1:
        R *= CYC
        Fr *= CYC
    if S > Fr:
        return zr + (S - Fr) / R
    return (math.sqrt(B * B + 4 * S * A2) - B) / (2 * A2)


def analyse(static):
    eqd = [0.0] * len(TOPS)
    sums = [0.0] * len(TOPS)
    for L in range(len(TOPS)):
        nodes = [H * k for k in range(81) if TOPS[L] <= H * k < BOTS[L] or (L == 8 and H * k == 480.0)]
        if L > 0:
            x = nodes[0]
            eqd[L] = eq_depth(sum(sums[:L]), C[L], g_avg(x), static, CODE[L])
        for x in nodes:
            if x < 9.999999974752427e-07:
                continue
            zeq = x if L == 0 else eqd[L] + (x - TOPS[L])
            pu = pu_of(C[L], g_avg(x), zeq)
            a = x - TOPS[L] if x - H < TOPS[L] else H
            if x + H > BOTS[L]:
                a += BOTS[L] - x
            sums[L] += a * (pu if static or CODE[L] == 3 else CYC * pu)
    return eqd


def curve(x, eqd, static):
    L = layer_of(x)
    c, g = C[L], g_avg(x)
    zeq = x if L == 0 else eqd[L] + (x - TOPS[L])
    pu = pu_of(c, g, zeq)
    y50 = 2.5 * E50 * D
    zr = 6 * c * D / (0.5 * c + g * D)
    pc = CYC * pu
    pz = zeq * pc / zr
    pts = []
    if CODE[L] == 3:  # quarter-power parabola up to yr, pu beyond
        n_log = 0.0 if static else math.log10(CYCLES)
        yr = (16.0 + 9.600000381469727 * n_log) * y50
        for f in FRACTIONS:
            y = yr * f
            if static:
                p = 0.5 * pu * (y / y50) ** 0.25 if y <= yr else pu
            else:
                p = min(pu, 0.5 * pu * (y / ((1.0 + 0.6000000238418579 * n_log) * y50)) ** 0.25)
            pts.append((y, p))
        return zeq, pts
    for f in FRACTIONS:
        y = 8 * y50 * f
        if y < 1e-14:
            p = 0.0
        elif y <= 3 * y50:
            p = 0.5 * pu * (y / y50) ** THIRD
        elif static:
            p = 0.5 * pu * (y / y50) ** THIRD if y <= 8 * y50 else pu
        elif zeq < zr:
            p = pc + (y - 3 * y50) * (pz - pc) / (15 * y50 - 3 * y50) if y <= 15 * y50 else pz
        else:
            p = pc
        pts.append((y, p))
    return zeq, pts


for static in (True, False):
    eqd = analyse(static)
    print("static" if static else "cyclic")
    print("  equivalent depths (in):", ", ".join("%.12g" % e for e in eqd))
    for xf in REQUESTS_FT:
        zeq, pts = curve(xf * 12.0, eqd, static)
        print("  request %.2f ft: zeq %.12g in = %.4f ft" % (xf, zeq, zeq / 12.0))
        print("    p:", ", ".join("%.10g" % p for _, p in pts))
