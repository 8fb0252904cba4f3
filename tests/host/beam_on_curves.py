# Reference figures of tests/host/manual_increments_test.cpp and of the
# manual's advice on increments (docs/input-deck.md, sections 9 and 11):
# a laterally loaded pile, EI y'''' + P y'' + Es(y) y = 0, solved by central
# differences on a fine mesh with fictitious nodes at the head and the tip
# (head: given shear, free or fixed; tip: free), secant iteration on the
# soil moduli. Every node carries soil, the head node included, and the
# node nearest a layer boundary takes each layer's modulus for its share of
# its increment. Pure Python; prints the figures the test uses.
import math

def solve_banded(rows, b):
    n = len(b); m = [dict(r) for r in rows]; b = list(b)
    for i in range(n):
        for r in range(i + 1, min(n, i + 5)):
            f = m[r].get(i, 0.0)
            if f == 0.0: continue
            f /= m[i][i]
            for c, v in m[i].items():
                if c >= i: m[r][c] = m[r].get(c, 0.0) - f * v
            b[r] -= f * b[i]
    x = [0.0] * n
    for i in range(n - 1, -1, -1):
        x[i] = (b[i] - sum(v * x[c] for c, v in m[i].items() if c > i)) / m[i][i]
    return x

def pile(EI, L, n, H, fixed, es_at, P=0.0, tol=1e-11, maxit=500):
    """Head deflection and head moment; es_at(x, h, y) is the secant modulus
    of the node at x (below the head) of increment h at deflection y."""
    h = L / n; N = n + 1; r = P * h * h / EI; q = -2 * h**3 * H / EI
    y = [0.0] * N
    for _ in range(maxit):
        A = [dict() for _ in range(N)]; b = [0.0] * N
        def add(i, j, v):
            if 0 <= j < N: A[i][j] = A[i].get(j, 0.0) + v
            elif j == -1:  # zero slope (fixed) or zero moment (free)
                if fixed: add(i, 1, v)
                else: add(i, 0, 2 * v); add(i, 1, -v)
            elif j == -2:  # given shear H, with the axial force
                add(i, 2, v); add(i, 1, -2 * v + v * r); add(i, -1, 2 * v - v * r); b[i] -= v * q
            elif j == N:  # zero moment at the tip
                add(i, N - 1, 2 * v); add(i, N - 2, -v)
            elif j == N + 1:  # zero shear at the tip
                add(i, N - 3, v); add(i, N - 2, -2 * v + v * r); add(i, N, 2 * v - v * r)
        for i in range(N):
            for j, w in ((i - 2, 1), (i - 1, -4), (i, 6), (i + 1, -4), (i + 2, 1)):
                add(i, j, EI / h**4 * w)
            for j, w in ((i - 1, 1), (i, -2), (i + 1, 1)):
                add(i, j, P / h**2 * w)
            A[i][i] += es_at(i * h, h, y[i])
        new = solve_banded(A, b)
        change = max(abs(a - c) for a, c in zip(new, y)); y = new
        if change < tol: break
    ym1 = y[1] if fixed else 2 * y[0] - y[1]
    return abs(y[0]), abs(EI * (ym1 - 2 * y[0] + y[1]) / h**2)

def secant(p, y):
    y = max(abs(y), 1e-12)
    return p(y) / y

def soft_clay(c, g, e50, J, D, z):
    pu = min(3 + g * z / c + J * z / D, 9.0) * c * D; y50 = 2.5 * e50 * D
    return lambda y: 0.5 * pu * (y / y50)**(1 / 3) if y <= 8 * y50 else pu

def api_sand(phi_deg, g, k, D, z):
    phi = math.radians(phi_deg); K0 = 0.4; al = phi / 2; be = math.pi / 4 + phi / 2
    Ka = math.tan(math.pi / 4 - phi / 2)**2; tb = math.tan(be)
    C1 = tb * (K0 * (math.tan(phi) * math.sin(be) * (1 / math.cos(al) + 1) - math.tan(al)) + tb**2 * math.tan(al))
    C2 = tb**2 - Ka; C3 = tb**4 * (tb**2 + K0 * math.tan(phi)) - Ka
    if z < 1e-10: return lambda y: 0.0
    pu = (C1 * z + C2 * D) * g * z if z <= (C3 - C2) * D / C1 else C3 * D * g * z
    A = max(0.9, 3.0 - 0.8 * z / D)
    return lambda y: A * pu * math.tanh(y * k * z / (A * pu))

# The manual's SI example: 406 mm pipe, 18 m, fixed head, 40 kN, 400 kN
# down, soft clay c 20 + 1.6 z kPa, unit weight 17 + z/25 kN/m3 (its mean
# from the ground 17 + z/50), e50 0.02 - 0.0004 z, J 0.5.
def si_example(n=1800):
    D = 0.406
    def es_at(x, h, y):
        return secant(soft_clay(20.0 + 1.6 * x, 17.0 + x / 50.0, 0.02 - 0.01 * x / 25.0, 0.5, D, x), y)
    return pile(2.0e8 * 3.034e-4, 18.0, n, 40.0, True, es_at, P=400.0)

# 16 in elastic pipe, 60 ft (inches, pounds), 10 ft of soft clay over API
# sand, the ground 0.001 ft above the head, 20,000 lb at a free head.
def clay_over_sand(boundary_ft, n=2400, fixed=False):
    D = 16.0; g = 60.0 / 1728.0; xb = boundary_ft * 12.0; ground = -0.012
    def es_at(x, h, y):
        z = x - ground
        share = 1.0 if x == 0.0 and xb > 0 else min(1.0, max(0.0, (xb - (x - h / 2)) / h))
        clay = secant(soft_clay(400.0 / 144.0, g, 0.02, 0.5, D, z), y)
        sand = secant(api_sand(35.0, g, 60.0, D, z), y)
        return share * clay + (1.0 - share) * sand
    return pile(29.0e6 * 731.9, 720.0, n, 20000.0, fixed, es_at)

if __name__ == "__main__":
    # The solver against the closed form of a long beam on an elastic
    # foundation (16 in, 100 lb/in3, 10,000 lb): 2 H beta / ks and H beta / ks.
    EI = 29.0e6 * 731.9; ks = 1600.0; beta = (ks / (4 * EI))**0.25
    for fixed in (False, True):
        y, m = pile(EI, 720.0, 800, 10000.0, fixed, lambda x, h, y: ks)
        print("elastic, %s head: y %.6f in, closed form %.6f" % ("fixed" if fixed else "free", y, (1 if fixed else 2) * 10000.0 * beta / ks))
    y, m = si_example()
    print("SI example, soil up to the head: y %.6e m, moment %.5f kN-m" % (y, m))
    for fixed in (False, True):
        print("clay over sand, fixed" if fixed else "clay over sand, free")
        for name, b in (("on a node", 10.0), ("0.001 ft below", 10.001),
                        ("midway, 90", 10.0 + 60.0 / 90 / 2), ("midway, 180", 10.0 + 60.0 / 180 / 2)):
            print("  boundary %-14s y %.6f in" % (name, clay_over_sand(b, fixed=fixed)[0]))
