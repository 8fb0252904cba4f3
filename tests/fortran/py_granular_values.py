#!/usr/bin/env python3
"""Hand-worked p-y curves of the sand, API sand and silt criteria at one node
(English units, forces in pounds): z = zeq = 60 in, D = 24 in, unit weight
0.04 pci, k = 100 pci, static loading; sand and API sand phi = 35 deg, silt
phi = 30 deg and c = 2 psi. Prints, per criterion, the header values and the
17 default (y, p) points for py_granular_print.f90, one value per line."""
from math import atan, cos, radians, sin, tan, tanh

PI = 3.141592653589793
R = [0, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6]
A_ST = [2.8299999237060547, 2.4800000190734863, 2.109999895095825, 1.7599999904632568, 1.4800000190734863,
        1.2300000190734863, 1.059999942779541, 0.8999999761581421, 0.8799999952316284, 0.8799999952316284]
B_ST = [2.140000104904175, 1.8300000429153442, 1.5399999618530273, 1.2699999809265137, 1.0499999523162842,
        0.8600000143051147, 0.7099999785423279, 0.5299999713897705, 0.5, 0.5]
TAIL = 1.2000000476837158
Z, D, G, K = 60.0, 24.0, 0.04, 100.0


def chart(r, y):
    for i in range(9):
        if r < R[i + 1] or i == 8:
            return y[i] + (y[i + 1] - y[i]) * (r - R[i]) / (R[i + 1] - R[i])


def angles(phi):
    al, be = phi / 2, PI / 4 + phi / 2
    return al, be, tan(PI / 4 - phi / 2) ** 2


def wedge(phi, K0, zeq, lead):
    al, be, Ka = angles(phi)
    tp, ta, tb, sb, ca, tbp = tan(phi), tan(al), tan(be), sin(be), cos(al), tan(be - phi)
    return G * lead * (K0 * zeq * tp * sb / (tbp * ca) + tb / tbp * (D + zeq * tb * ta)
                       + K0 * zeq * tb * (tp * sb - ta) - Ka * D)


def flow(phi, K0, z):
    al, be, Ka = angles(phi)
    return D * z * G * (Ka * (tan(be) ** 8 - 1) + K0 * tan(phi) * tan(be) ** 4)


def emit(name, head, pts):
    print(name)
    for v in head:
        print(repr(v))
    for y, p in pts:
        print(repr(y), repr(p))


def sand():
    phi, K0 = radians(35), 0.4000000059604645
    pct, pcd = wedge(phi, K0, Z, Z), flow(phi, K0, Z)
    ps = min(pct, pcd)
    A, B = chart(Z / D, A_ST), chart(Z / D, B_ST)
    pu, pm, yu, ym, kz = A * ps, B * ps, 3 * D / 80, D / 60, K * Z
    m = (pu - pm) / (yu - ym)
    n = pm / (m * ym)
    C = pm / ym ** (1 / n)
    yk = (C / kz) ** (n / (n - 1))
    y1 = ym / 10 if yk > ym else yk
    ys = [0, y1 / 2, y1] + [y1 + j * (ym - y1) / 10 for j in range(1, 10)] + \
         [ym, (yu + 2 * ym) / 3, (2 * yu + ym) / 3, yu, TAIL * yu]

    def p(y):
        if y >= ym:
            v = pu if y >= yu else pm + m * (y - ym)
        elif y > yk:
            v = C * y ** (1 / n)
        else:
            v = kz * y
        return min(v, kz * y)
    emit('sand', [Z / 12, D, phi * 180 / PI, G * 12 * 12 * 12, A, B, pct, pcd, Z / 12, Z],
         [(y, kz * y if y < 1e-14 else p(y)) for y in ys])


def api_sand():
    phi, K0 = radians(35), 0.4
    al, be, Ka = angles(phi)
    tp, ta, tb, sb, ca = tan(phi), tan(al), tan(be), sin(be), cos(al)
    C1 = tb * (K0 * (tp * sb * (1 / ca + 1) - ta) + tb ** 2 * ta)
    C2 = tb ** 2 - Ka
    C3 = tb ** 4 * (tb ** 2 + K0 * tp) - Ka
    pct, pcd = (C1 * Z + C2 * D) * G * Z, C3 * D * G * Z
    pu = pct if Z <= (C3 - C2) * D / C1 else pcd
    A = max(0.8999999761581421, 3.0 - 0.800000011920929 * Z / D)
    kz = K * Z
    yr = A * pu / kz
    y95, y99, y9999 = 1.8317806720733643 * yr, 2.646652936935425 * yr, 4.951635837554932 * yr
    ys = [j * y95 / 10 for j in range(10)] + [y95, (y95 + y99) / 2, y99, (y9999 + 2 * y99) / 3,
                                              (2 * y9999 + y99) / 3, y9999, TAIL * y9999]
    emit('api', [Z / 12, D, phi * 180 / PI, G * 12 * 12 * 12, A, 0.0, pct, pcd, Z / 12, Z],
         [(y, kz * y if y < 1e-14 else A * pu * tanh(y / yr)) for y in ys])


def silt():
    phi, K0, c = radians(30), 0.4000000059604645, 2.0
    pct, pcd = wedge(phi, K0, Z, Z), flow(phi, K0, Z)
    ps = min(pct, pcd)
    Np = 3 + G * Z / c + 0.5 * Z / D
    puc = Np * c * D if Np < 9 else 9 * c * D
    A, B = chart(Z / D, A_ST), chart(Z / D, B_ST)
    pu, pm, yu, ym, kz = A * ps, 1.5 * ps + puc, 3 * D / 80, D / 60, K * Z
    m = (pu - pm) / (yu - ym)
    n = pm / (abs(m) * ym)
    C = pm / ym ** (1 / n)
    yk = (C / kz) ** (n / (n - 1))
    assert 0 <= yk < 0.75 * ym  # four segments, short initial line
    ys = [0, yk / 2, yk] + [yk + j * (ym - yk) / 10 for j in range(1, 10)] + \
         [ym, (yu + 2 * ym) / 3, (2 * yu + ym) / 3, yu, TAIL * yu]

    def p(y):
        line = kz * y
        if y <= yk:
            return line
        if y <= ym:
            return min(C * y ** (1 / n), line)
        if y <= yu:
            return min(pm + m * (y - ym), line)
        return min(pu, line)
    emit('silt', [Z / 12, D, phi * 180 / PI, G * 12 * 12 * 12, A, B, puc, ps, Z / 12, Z],
         [(y, kz * y if y < 1e-14 else p(y)) for y in ys])


sand()
api_sand()
silt()
