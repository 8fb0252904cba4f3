#!/usr/bin/env python3
"""Worked expected texts of TABLE F for the decks tests/decks/tablef_*.dat.

Written from the layouts and rules of the soil table, the soil lookups, the
default moduli and the side-friction and tip estimates, independently of the
engine code. SI decks only: every print conversion is then the identity.
Run: python3 tests/echo/tablef_expected.py [OUTDIR] (default tests/expected);
CTest runs it as the oracle test oracle_table_f.
"""
import math
import os
import re
import struct
import sys

F32 = lambda x: struct.unpack('f', struct.pack('f', x))[0]
PI = math.pi


def read_layers(path):
    lines = open(path).read().split('\n')
    k = lines.index('* SOIL LAYERS') + 1
    n = int(lines[k]); k += 1
    layers = []
    for _ in range(n):
        code = int(lines[k].split()[1]); top, bot = map(float, lines[k + 1].split())
        rt = list(map(float, lines[k + 3].split())); rb = list(map(float, lines[k + 4].split()))
        layers.append((code, top, bot, rt, rb)); k += 5
    return layers


def read_piles(path):
    lines = open(path).read().split('\n')
    k = lines.index('* PILE GROUPS') + 1
    piles = []
    for _ in range(int(lines[k])):
        pset = int(lines[k + 1].split()[2]); ls = int(lines[k + 1].split()[4])
        cor_x = float(lines[k + 3].split()[0]); piles.append((pset, ls, cor_x)); k += 3
    k = lines.index('* PILE PROPERTIES') + 1
    sets = []
    for _ in range(int(lines[k])):
        _, length, inst = lines[k + 2].split(); sets.append((float(length), int(inst))); k += 3
    return piles, sets


# ---------------------------------------------------------------- profile
KEEP = {1: 'c....e.', 2: 'c.k..e.', 3: 'c....e.', 4: '.pk....', 5: '.......', 6: 'c......',
        7: 'cpk..e.', 8: '.pk....', 9: 'c..r.ej', 10: 'c.k..e.', 11: '.......',
        13: 'c....ej', 14: 'c.k..ej'}


def build(layers):
    P = []  # points: dict
    for code, top, bot, rt, rb in layers:
        keep = KEEP.get(code, 'cpkr.ej')
        for depth, r in ((top, rt), (bot, rb)):
            uw, c, phi, k, er, e50, j, side, tip = r
            P.append(dict(d=depth, uw=uw, side=side, tip=tip,
                          c=c if 'c' in keep else 0.0,
                          phi=phi * PI / 180.0 if 'p' in keep else 0.0,
                          k=k if 'k' in keep else 0.0,
                          er=er if 'r' in keep else 0.0,
                          e50=(F32(0.0005) if code == 6 else (e50 if 'e' in keep else 0.0)),
                          j=j if 'j' in keep else 0.0))
    return P


def point_rule(P, col, z):
    n = len(P); D = [p['d'] for p in P]; V = [p[col] for p in P]
    ks = [k for k in range(1, n) if D[k] >= z]
    if not ks:
        return None
    k = ks[0]
    if z == D[n - 1]:
        return V[k]
    if z == D[k]:
        if D[k + 1] == D[k]:
            v, w = V[k], V[k + 1]
            if v >= 1e-20 and w >= 1e-20: return (v + w) / 2
            if w >= 1e-20: return w
            return v
        return V[k]
    return V[k - 1] + (V[k] - V[k - 1]) / (D[k] - D[k - 1]) * (z - D[k - 1])


def phi_at(P, z):
    v = point_rule(P, 'phi', z)
    assert v is not None
    return v


def coh_at(P, z):
    n = len(P); D = [p['d'] for p in P]; V = [p['c'] for p in P]
    ks = [k for k in range(1, n) if D[k] >= z]
    assert ks
    k = ks[0]
    if z == D[n - 1]: return V[k]
    if z == D[k]:
        if D[k + 1] == D[k] and V[k + 1] >= 1e-20: return V[k + 1]
        return V[k]
    return V[k - 1] + (V[k] - V[k - 1]) / (D[k] - D[k - 1]) * (z - D[k - 1])


def interval(P, col, z):
    n = len(P); D = [p['d'] for p in P]; V = [p[col] for p in P]
    ks = [k for k in range(1, n) if D[k] > z]
    k = ks[0] if ks else n - 1
    w = D[k] - D[k - 1]
    if w >= 1e-6: return V[k - 1] + (z - D[k - 1]) * (V[k] - V[k - 1]) / w
    return (V[k - 1] + V[k]) / 2


def gamma_avg(P, z):
    g = P[0]['d']; D = [p['d'] for p in P]; V = [p['uw'] for p in P]
    if z < g: return 0.0
    if z - g < 1e-6:
        return next((v for v in V if v > 0), V[-1])
    s = 0.0
    for k in range(1, len(P)):
        if D[k] <= z:
            s += (V[k - 1] + V[k]) / 2 * (D[k] - D[k - 1]) / (z - g)
        else:
            a, w = z - D[k - 1], D[k] - D[k - 1]
            if w >= 1e-6: s += a / (z - g) * (2 * V[k - 1] + a * (V[k] - V[k - 1]) / w) / 2
            return s
    return s


# ---------------------------------------------------------------- defaults (SI)
# The rules are given in psi and pci and converted exactly: the inch is
# 0.0254 m, the pound-force 4.4482216152605 N.
IN = 0.0254
PSI = 4.4482216152605e-3 / IN ** 2
PCI = PSI / IN
C1000 = F32(6.9444447) * PSI
C500 = F32(3.4722223) * PSI
WATER = F32(0.045) * PCI

def krange(c, r, split=False):
    if c < r: return 1
    if c < 2 * r: return 2
    if c < 4 * r: return 3
    if split and c >= 8 * r: return 5
    return 4


def kclay_si(c, static):
    tab = {0: [100.0, 200.0, 400.0, 800.0], 1: [250.0, 500.0, 1000.0, 2000.0]}
    return tab[static][krange(c, C1000) - 1] * PCI


def kcphi_si(gamma, c, phi, static):
    k = kclay_si(c, static); d = phi * 180 / PI
    band = 0 if d <= 30 else (1 if d <= 36 else 2)
    dry = [25.0, 90.0, 225.0]
    wet = [20.0, 60.0, 125.0]
    return k + (dry if gamma > WATER else wet)[band] * PCI


def kapi_si(phi, gamma):
    d = phi * 180 / PI; t = 27.64229965209961; dry = gamma > WATER
    if d > 45: return (F32(394.71298) if dry else F32(228.76556)) * PCI
    if d < t: v = (10.206787109375 if dry else 10.20672607421875) * d / t
    elif dry: v = (0.41679999232292175 * d - 8.125399589538574) * d - 83.66400146484375
    else: v = ((0.016599999740719795 * d - 1.5526200532913208) * d + 58.42955017089844) * d - 769.1835327148438
    return v * PCI


def kused(p, code):
    if p['k'] > 0: return p['k'], p['k'], 0
    ks = kc = p['k']
    if code in (2, 10, 14): ks, kc = kclay_si(p['c'], 1), kclay_si(p['c'], 0)
    elif code == 7: ks, kc = kcphi_si(p['uw'], p['c'], p['phi'], 1), kcphi_si(p['uw'], p['c'], p['phi'], 0)
    elif code in (4, 8): ks = kapi_si(p['phi'], p['uw'])
    return ks, kc, 1


def e50used(p, code):
    if p['e50'] > 0: return p['e50'], 0
    c = p['c']
    if code in (1, 7, 13, 14):
        return [0.019999999552965164, 0.009999999776482582, 0.004999999888241291,
                0.004999999888241291, 0.004000000189989805][krange(c, C500, True) - 1], 1
    if code in (2, 3, 10):
        return [0.010999999940395355, 0.007000000216066837, 0.004999999888241291,
                0.004000000189989805][krange(c, C1000) - 1], 1
    return p['e50'], 1


# ---------------------------------------------------------------- estimates (SI)
def skintip(P, code, z):
    dz = z - P[0]['d']
    sf, sd, sl = 0, 0.0, 0.0
    tau = interval(P, 'side', z)
    gamma = None
    if tau < F32(1e-10):
        sf = 1
        gamma = gamma_avg(P, z); phi = phi_at(P, z)
        if dz < F32(1e-10): dz = IN  # one inch
        c = coh_at(P, z); sv = gamma * dz
        psi = c / sv if c != 0 else 0.0
        psi = max(psi, 1e-10)
        alpha = 0.5 / math.sqrt(psi) if psi <= 1 else 0.5 / psi ** 0.25
        if alpha < 0.5 and c < F32(3.47) * PSI: alpha = 1.0
        zf = max(dz / (12 * IN), F32(1e-7))
        beta = min(max(1.5 - F32(0.135) * math.sqrt(zf), 0.25), F32(1.2))
        sand = F32(0.8) * sv * math.tan(phi - F32(0.087))
        if code in (1, 2, 3, 10, 11, 13, 14): sd, sl = alpha * c, F32(0.55) * c
        elif code in (6, 9): sd = sl = F32(0.1) * c
        elif code in (4, 8): sd, sl = sand, beta * sv
        elif code == 7: sd, sl = sand + alpha * c, F32(0.55) * c + beta * sv
        elif code in (5, 12): sd = sl = tau
    tf, td, tl = 0, 0.0, 0.0
    q = interval(P, 'tip', z)
    if q < F32(1e-10):
        c = coh_at(P, z); phi = phi_at(P, z); tc = code
        if c > F32(0.1) * PSI and phi < F32(1e-4): tc = 3
        if tc in (1, 2, 3, 10, 13, 14, 5, 6, 9, 11): td = tl = 9 * c
        elif tc in (4, 7, 8):
            d = phi * F32(57.296)
            nq = (8 if d <= 20 else 8 + 4 * (d - 20) / 5 if d <= 25 else 12 + 8 * (d - 25) / 5 if d <= 30
                  else 20 + 20 * (d - 30) / 5 if d <= 35 else 40 + 10 * (d - 35) / 5 if d <= 40 else 50)
            if gamma is None: gamma = gamma_avg(P, z)
            td = nq * gamma * dz
            tl = (F32(0.1) if phi < F32(0.5236) else (F32(222.2) if phi < F32(0.628) else F32(555.56))) * PSI
            if tc == 7: td += 9 * c; tl += 9 * c
        tf = 1
    return sf, sd, sl, tf, td, tl


# ---------------------------------------------------------------- writers
def realwr(w, nd, x):
    if x == 0 or abs(x) < 1e-50:
        return '%*.*f' % (w, nd, 0.0)
    lower, upper = F32(10.0 ** (1 - nd)), F32(10.0 ** nd)
    sci = abs(x) <= lower or abs(x) >= upper
    if not sci:
        k = int(math.log10(abs(x)))
        if k < 0: k -= 1
        d = nd - k
        if d > nd + 2: sci = True
    if sci:
        return '%*.*E' % (w, nd, x)
    return '%*.*f' % (w, d, x)


V = lambda x: realwr(14, 5, x)
UNIT_F, UNIT_L, UNIT_D, UNIT_L3 = ' KN', ' M', ' M', '  M'


def unit(length, power): return '(' + UNIT_F + '/' + length + '**' + power + ') '


TEXTS = {1: 'THE SOIL IS A SOFT CLAY', 2: 'THE SOIL IS A STIFF CLAY WITH FREE WATER',
         3: 'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER', 4: 'THE SOIL IS A SAND',
         5: 'THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER', 6: 'THE LAYER IS A VUGGY LIMESTONE',
         7: 'THE SOIL IS A SILT', 8: 'THE SOIL IS A SAND USING API CRITERIA', 9: 'THE LAYER IS A WEAK ROCK',
         10: 'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER, USING INITIAL K VALUE',
         11: 'THE SOIL IS A LIQUEFIED SAND', 13: 'THE SOIL IS A SOFT CLAY WITH USER DEFINED J',
         14: 'THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE'}
NOTES = [('E', 'STRAIN AT 50% STRESS'), ('K', 'P-Y SUBGRADE MODULUS for Static Loading'),
         ('C', 'P-Y SUBGRADE MODULUS for Cyclic Loading'), ('P', 'ULTIMATE UNIT SIDE FRICTION for Driven Piles'),
         ('S', 'ULTIMATE UNIT SIDE FRICTION for Drilled Shafts'), ('R', 'ULTIMATE UNIT TIP RESISTANCE for Driven Piles'),
         ('T', 'ULTIMATE UNIT TIP RESISTANCE for Drilled Shafts')]


def table_f(deck, ls_override=None):
    layers = read_layers(deck); piles, sets = read_piles(deck)
    if ls_override is not None: piles = [(p, ls_override, x) for p, _, x in piles]
    P = build(layers)
    out = ['', '', '', '     * TABLE F *   SOIL DATA', '', '', '     SOILS INFORMATION', '',
           '         GROUND SURFACE          =' + realwr(13, 5, layers[0][1]) + ' ' + UNIT_L3, '',
           '         ' + (str(len(layers)) if len(layers) < 10 else '*') + ' LAYER(S) OF SOIL']
    marks = set()
    driven = any(sets[p - 1][1] == 1 for p, _, _ in piles)
    drilled = any(sets[p - 1][1] == 2 for p, _, _ in piles)
    generated = any(ls == 0 for _, ls, _ in piles)

    def line(label, unitf, a, ma, b, mb):
        s = '        ' + label + unitf + V(a) + (' (%s)' % ma if ma else '    ') + V(b) + (' (%s)' % mb if mb else '') + ' '
        for m in (ma, mb):
            if m: marks.add(m)
        out.append(s)

    def cont_top(a, m, b=None):
        s = ' ' * 51 + V(a) + ' (%s)' % m + ((V(b) + ' (%s)' % m) if b is not None else '') + ' '
        marks.add(m); out.append(s)

    def cont_bottom(b, m):
        out.append(' ' * 51 + ' ' * 18 + V(b) + ' (%s)' % m + ' '); marks.add(m)

    for n, (code, top, bot, rt, rb) in enumerate(layers, 1):
        t, b = P[2 * n - 2], P[2 * n - 1]
        out += ['', '         LAYER%3d' % n]
        if code == 12:
            out.append('         ' + ('THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS TRANSFER'
                                      if t['c'] > 0 or b['c'] > 0 else 'THE SOIL IS AN ELASTIC SUBGRADE'))
        elif code in TEXTS:
            out.append('         ' + TEXTS[code])
        out.append('         ' + ' ' * 30 + ' ' * 15 + ' TOP OF LAYER    BOTTOM OF LAYER ')
        line(' X COORDINATE                  ', '       (' + UNIT_L + ') ', top, None, bot, None)
        line(' EFFECTIVE UNIT WEIGHT         ', unit(UNIT_L, '3'), t['uw'], None, b['uw'], None)
        if code in (1, 2, 3, 7, 10, 13, 14):
            line(' UNDRAINED COHESION, C         ', unit(UNIT_L, '2'), t['c'], None, b['c'], None)
        if code in (6, 9):
            line(' UNIAXIAL COMPRESSIVE STRENGTH ', unit(UNIT_D, '2'), t['c'], None, b['c'], None)
        if code in (4, 7, 8):
            line(' FRICTION ANGLE                ', '  (DEGREES) ', t['phi'] * 180 / PI, None, b['phi'] * 180 / PI, None)
        if code in (2, 4, 7, 8, 10, 14):
            kT, cT, eT = kused(t, code); kB, cB, eB = kused(b, code)
            lab, u = ' P-Y SUBGRADE MODULUS          ', unit(UNIT_D, '3')
            if not eT and not eB:
                line(lab, u, t['k'], None, b['k'], None)
            else:
                line(lab, u, kT, 'K' if eT else None, kB, 'K' if eB else None)
                if code not in (4, 8):
                    if eT and eB: cont_top(cT, 'C', cB)
                    elif eT: cont_top(cT, 'C')
                    else: cont_bottom(cB, 'C')
        if code in (1, 2, 3, 7, 10, 13, 14):
            eT, fT = e50used(t, code); eB, fB = e50used(b, code)
            line(' STRAIN AT 50% STRESS          ', ' ' * 12, eT if fT else t['e50'], 'E' if fT else None,
                 eB if fB else b['e50'], 'E' if fB else None)
        if code == 9:
            line(' YOUNG MODULUS,ER              ', unit(UNIT_D, '2'), t['er'], None, b['er'], None)
            line(' KRM                           ', ' ' * 12, t['e50'], None, b['e50'], None)
            line(' RQD                           ', ' ' * 8 + '(%) ', t['j'], None, b['j'], None)
        if code == 12:
            if t['c'] > 0 or b['c'] > 0:
                line(' MAXIMUM STRESS TRANSFER       ', unit(UNIT_L, '2'), t['c'], None, b['c'], None)
            line(' ELASTIC SUBGRADE MODULUS      ', unit(UNIT_D, '3'), t['k'], None, b['k'], None)
        if code in (13, 14):
            line(' J FACTOR                      ', ' ' * 12, t['j'], None, b['j'], None)
        est_t = skintip(P, code, top) if generated else (0, 0, 0, 0, 0, 0)
        est_b = skintip(P, code, bot) if generated else (0, 0, 0, 0, 0, 0)
        tip_in = any(top <= x + sets[p - 1][0] <= bot for p, _, x in piles)
        for kind in ('side', 'tip'):
            if kind == 'side':
                lab = ' ULTIMATE UNIT SIDE FRICTION   '; fT, dT, lT = est_t[0:3]; fB, dB, lB = est_b[0:3]
                md, ml, sT, sB = 'P', 'S', t['side'], b['side']
            else:
                lab = ' ULTIMATE UNIT TIP RESISTANCE  '; fT, dT, lT = est_t[3:6]; fB, dB, lB = est_b[3:6]
                md, ml, sT, sB = 'R', 'T', t['tip'], b['tip']
                if not tip_in: fT = fB = 0
            u = unit(UNIT_L, '2')
            if not fT and not fB:
                line(lab, u, sT, None, sB, None); continue
            m = md if driven else ml
            vT, vB = (dT, dB) if driven else (lT, lB)
            if fT and fB: line(lab, u, vT, m, vB, m)
            elif fT: line(lab, u, vT, m, sB, None)
            else: line(lab, u, sT, None, vB, m)
            if driven and drilled:
                if fT and fB: cont_top(lT, ml, lB)
                elif fT: cont_top(lT, ml)
                else: cont_bottom(lB, ml)
    if marks:
        out += ['', '       Notes :  Program estimated values for listed parameters',
                '                if zero input values were entered:']
        for m, text in NOTES:
            if m in marks: out.append('                (%s) %s' % (m, text))
    return '\r\n'.join(out) + '\r\n'


if __name__ == '__main__':
    # Usage: tablef_expected.py [OUTDIR]   (default: tests/expected beside this folder)
    here = os.path.dirname(os.path.abspath(__file__))
    decks = os.path.join(here, '..', 'decks')
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'expected')
    def write(name, text):
        open(os.path.join(out, name), 'w', newline='').write(text)
    write('tablef_mixed.txt', table_f(os.path.join(decks, 'tablef_mixed.dat')))
    write('tablef_drilled.txt', table_f(os.path.join(decks, 'tablef_drilled.dat')))
    write('tablef_user_curves.txt', table_f(os.path.join(decks, 'tablef_drilled.dat'), ls_override=1))
