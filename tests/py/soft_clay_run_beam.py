# Beam on a Winkler foundation with modulus k z (free head, head shear H, no
# head moment, free tip): EI y'''' = -k z y, by shooting with RK4, to confirm
# the long-pile head deflection y0 = 2.435 H T^3 / EI, T = (EI / k)^(1/5), and
# that k z y stays under the soft clay cube-root curve at every depth.
EI = 29.0e6 * 300.0; k = 20.0; H = 500.0; L = 600.0
def rhs(z, s):
    return [s[1], s[2], s[3], -k * z * s[0] / EI]
def run(s0, keep=False):
    n = 12000; h = L / n; s = list(s0); z = 0.0; path = [(0.0, s[0])]
    for _ in range(n):
        k1 = rhs(z, s); k2 = rhs(z + h/2, [a + h/2*b for a, b in zip(s, k1)])
        k3 = rhs(z + h/2, [a + h/2*b for a, b in zip(s, k2)]); k4 = rhs(z + h, [a + h*b for a, b in zip(s, k3)])
        s = [a + h/6*(b1 + 2*b2 + 2*b3 + b4) for a, b1, b2, b3, b4 in zip(s, k1, k2, k3, k4)]
        z += h
        if keep: path.append((z, s[0]))
    return s, path
# y''(0) = 0; EI y'''(0) = -H (shear H pushing +y); unknown y(0), y'(0)
base, _ = run([0, 0, 0, -H / EI]); ea, _ = run([1, 0, 0, 0]); eb, _ = run([0, 1, 0, 0])
# y''(L) = y'''(L) = 0
a11, a12, a21, a22 = ea[2], eb[2], ea[3], eb[3]
det = a11 * a22 - a12 * a21
ya = (-base[2] * a22 + base[3] * a12) / det
yb = (-a11 * base[3] + a21 * base[2]) / det
_, path = run([ya, yb, 0, -H / EI], keep=True)
T = (EI / k) ** 0.2
print("T", T, "L/T", L / T)
print("y0 ode", ya, "closed 2.435 H T^3/EI", 2.435 * H * T**3 / EI)
c = 500.0 / 144.0; g = 110.0 / 1728.0; D = 12.0; y50 = 2.5 * 0.02 * D
worst = 0.0
for z, y in path[1:]:
    pu = min(3 + g * z / c + 0.5 * z / D, 9.0) * c * D
    pc = 0.5 * pu * (abs(y) / y50) ** (1 / 3)
    if pc > 0: worst = max(worst, k * z * abs(y) / pc)
print("max k z |y| / p_cube", worst)
