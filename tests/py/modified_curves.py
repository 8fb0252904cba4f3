#!/usr/bin/env python3
"""Printed and exported p-y curves of tests/decks/modified_curves_2d.dat,
worked from the criteria alone.

Soft clay c = 500 psf, gamma = 110 pcf, e50 = 0.01 from the ground; a pile
of D = 24 in with the p-multiplier 0.8 and the y-multiplier 1.25 and depth
modifiers from (p 0.5, y 2.0) at the ground to (1.0, 1.0) at 20 ft, linear
between, 1.0 and 1.0 outside. A curve point at the working deflection yw is
printed (and exported) at (yw x 1.25 x ym, p(yw) x 0.8 x pm). The export
cuts the 40 ft pile into two divisions of 240 in; each half division
carries its curve at the division middle times 120 in, and a node between
two divisions adds the force of the upper curve interpolated at the
deflections of the lower one (whose last deflection is the smaller).
"""
THIRD = 0.3333333432674408
FRACTIONS = [0.0, 0.0002500000118743628, 0.0024999999441206455, 0.007499999832361937, 0.019999999552965164,
             0.03999999910593033, 0.05999999865889549, 0.10000000149011612, 0.15000000596046448,
             0.22499999403953552, 0.30000001192092896, 0.4000000059604645, 0.5, 0.6499999761581421,
             0.800000011920929, 1.0, 1.2000000476837158]
D, E50 = 24.0, 0.01
C = 500.0 / 12 / 12
G = 110.0 / 12 / 12 / 12
PM, YM = 0.8, 1.25
Y50 = 2.5 * E50 * D


def modifiers(x):
    if x < 0.0 or x > 240.0:
        return 1.0, 1.0
    return 0.5 + 0.5 * x / 240.0, 2.0 - x / 240.0


def p_clay(z, y):
    pu = min(3.0 + G * z / C + 0.5 * z / D, 9.0) * C * D
    if y < 1e-14:
        return 0.0
    return 0.5 * pu * (y / Y50) ** THIRD if y <= 8 * Y50 else pu


def point(z, yw):
    pm, ym = modifiers(z)
    return yw * YM * ym, p_clay(z, yw) * PM * pm


def interp(ys, ps, v):
    m = 1
    while m < len(ys) - 1 and ys[m] < v:
        m += 1
    return ps[m - 1] + (ps[m] - ps[m - 1]) / (ys[m] - ys[m - 1]) * (v - ys[m - 1])


print("request 1 (60 in):", [point(60.0, y) for y in (0.1, 0.5)])
print("request 2 (360 in):", [point(360.0, 8 * Y50 * f) for f in FRACTIONS])
half = [[point(xm, y) for y in (0.1, 1.0)] for xm in (120.0, 360.0)]
half = [[(y, p * 120.0) for y, p in h] for h in half]
a, e = half
ya, pa = [q[0] for q in a], [q[1] for q in a]
ye, pe = [q[0] for q in e], [q[1] for q in e]
if ye[-1] > ya[-1]:
    node2 = [(y, p + interp(ye, pe, y)) for y, p in a]
else:
    node2 = [(y, p + interp(ya, pa, y)) for y, p in e]
print("export node 1:", a)
print("export node 2:", node2)
print("export node 3:", e)
