// One vertical elastic pile under a head shear, with no head moment, in
// soil that may move and under loads along it, worked on its own as an
// oracle for whole runs of a cap on one pile (or on piles that share the
// load equally): what the cap carries when its piles' heads are pinned, or
// fixed to a cap free to rotate that carries no moment.
//
// The pile is the beam EI y'''' + p = w on n increments of length h, in one
// plane or two, written by central differences at every node below the
// head (nodes 1 .. n, with two fictitious nodes below the tip and one above
// the head):
//   EI (y[j-2] - 4 y[j-1] + 6 y[j] - 4 y[j+1] + y[j+2]) + h^4 p[j] = h^4 w[j],
// with zero moment at the head (y[-1] - 2 y[0] + y[1] = 0) and zero moment
// and shear at the tip; the head deflection is an unknown, fixed by the head
// shear: the reactions less the loads along the pile, integrated by
// trapezoids, carry the shear,
//   h (p[0] - w[0]) / 2 + h sum_{j=1}^{n-1} (p[j] - w[j]) + h (p[n] - w[n]) / 2 = H.
// The soil resists the pile's deflection relative to the soil, r = y - s:
// p = P(z, |r|) r / |r|, with P the curve at depth z (a node at the ground,
// z = 0, carries no soil). The curves are worked by hand from the soil's
// data (below). The nonlinear system is solved by repeated linear solves
// with the secant moduli P / |r| of the last state (the same modulus in
// both planes), each a dense elimination with partial pivoting, until the
// deflections no longer change.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace pilecap::oracle {

// Soft clay in static loading (c, unit weight, e50 and J of the deck, D the
// pile's width; lb and in): pu = min(3 + g z / c + J z / D, 9) c D,
// y50 = 2.5 e50 D, P = 0.5 pu (y / y50)^(1/3) up to 8 y50, pu past it; with
// an initial modulus k (lb/in^3) the curve is min(P, k z y).
struct SoftClay {
    double c = 0.0;  // psi
    double g = 0.0;  // lb/in^3
    double e50 = 0.0;
    double J = 0.5;
    double D = 0.0;  // in
    double k = 0.0;  // lb/in^3; 0 for plain soft clay

    double pu(double z) const { return std::min(3.0 + g * z / c + J * z / D, 9.0) * c * D; }
    double y50() const { return 2.5 * e50 * D; }
    double cube_root(double z, double y) const {
        return y <= 8.0 * y50() ? 0.5 * pu(z) * std::cbrt(y / y50()) : pu(z);
    }
    double operator()(double z, double y) const {
        const double p = cube_root(z, y);
        return k > 0.0 ? std::min(p, k * z * y) : p;
    }
};

// A depth profile of one plane: value at depth z (in).
using Profile = std::function<double(double)>;
inline double nothing(double) { return 0.0; }

// A straight line from v0 at the ground to 0 at depth `to` (in), 0 below;
// the point at `to` itself is 0.
inline Profile tapering(double v0, double to) {
    return [v0, to](double z) { return z < to ? v0 * (1.0 - z / to) : 0.0; };
}
// v over the depths 0 .. to (in), the node at `to` included; 0 below.
inline Profile uniform_to(double v, double to) {
    return [v, to](double z) { return z <= to * (1.0 + 1e-12) ? v : 0.0; };
}

struct Pile {
    double EI = 0.0;  // lb in^2
    double h = 0.0;   // in
    int n = 0;        // increments
    std::function<double(double, double)> curve;  // P(z, |r|), lb/in
    Profile move[2] = {nothing, nothing};          // soil movement along y, z (in)
    Profile load[2] = {nothing, nothing};          // load along the pile along y, z (lb/in)
};

struct PileState {
    std::vector<double> y[2];  // node deflections 0 .. n, each plane
    std::vector<double> es;    // secant moduli, lb/in^2
    int solves = 0;
    bool converged = false;
};

namespace detail {

// Dense elimination with partial pivoting; a is m x m row by row.
inline std::vector<double> solve_dense(std::vector<double> a, std::vector<double> b) {
    const std::size_t m = b.size();
    for (std::size_t c = 0; c < m; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < m; ++r)
            if (std::fabs(a[r * m + c]) > std::fabs(a[piv * m + c])) piv = r;
        for (std::size_t k = 0; k < m; ++k) std::swap(a[c * m + k], a[piv * m + k]);
        std::swap(b[c], b[piv]);
        for (std::size_t r = c + 1; r < m; ++r) {
            const double f = a[r * m + c] / a[c * m + c];
            for (std::size_t k = c; k < m; ++k) a[r * m + k] -= f * a[c * m + k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(m);
    for (std::size_t c = m; c-- > 0;) {
        double s = b[c];
        for (std::size_t k = c + 1; k < m; ++k) s -= a[c * m + k] * x[k];
        x[c] = s / a[c * m + c];
    }
    return x;
}

// One plane with the secant moduli es: unknowns y[-1] .. y[n+2] (column
// j + 1 holds node j); rows: head moment, nodes 1 .. n, tip moment, tip
// shear, head shear. Returns the node deflections 0 .. n.
inline std::vector<double> solve_plane(const Pile& pile, const std::vector<double>& es, int plane, double shear) {
    const int n = pile.n;
    const std::size_t m = static_cast<std::size_t>(n) + 4;
    const double h = pile.h, h4 = h * h * h * h;
    std::vector<double> a(m * m, 0.0), b(m, 0.0);
    auto at = [&](std::size_t row, int node) -> double& { return a[row * m + static_cast<std::size_t>(node + 1)]; };
    at(0, -1) = 1.0, at(0, 0) = -2.0, at(0, 1) = 1.0;
    for (int j = 1; j <= n; ++j) {
        const std::size_t row = static_cast<std::size_t>(j);
        const double z = j * h;
        const double w = pile.load[plane](z) + es[static_cast<std::size_t>(j)] * pile.move[plane](z);
        const double stencil[5] = {1.0, -4.0, 6.0, -4.0, 1.0};
        for (int k = 0; k < 5; ++k) at(row, j - 2 + k) += pile.EI * stencil[k];
        at(row, j) += h4 * es[static_cast<std::size_t>(j)];
        b[row] = h4 * w;
    }
    const std::size_t tip_m = static_cast<std::size_t>(n) + 1, tip_v = tip_m + 1, head_v = tip_m + 2;
    at(tip_m, n - 1) = 1.0, at(tip_m, n) = -2.0, at(tip_m, n + 1) = 1.0;
    at(tip_v, n - 2) = -1.0, at(tip_v, n - 1) = 2.0, at(tip_v, n + 1) = -2.0, at(tip_v, n + 2) = 1.0;
    // Head shear: trapezoids of es (y - s) - w over the nodes 0 .. n.
    b[head_v] = shear / h;
    for (int j = 0; j <= n; ++j) {
        const double weight = j == 0 || j == n ? 0.5 : 1.0;
        const double z = j * h, e = es[static_cast<std::size_t>(j)];
        at(head_v, j) += weight * e;
        b[head_v] += weight * (e * pile.move[plane](z) + pile.load[plane](z));
    }
    const std::vector<double> x = solve_dense(std::move(a), std::move(b));
    return std::vector<double>(x.begin() + 1, x.begin() + 2 + n);
}

// Secant moduli of the state's relative deflections; nodes at rest
// relative to the soil take the secant at 1e-12 in.
inline std::vector<double> secants(const Pile& pile, const PileState& s) {
    std::vector<double> es(static_cast<std::size_t>(pile.n) + 1, 0.0);
    for (int j = 1; j <= pile.n; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        const double z = j * pile.h;
        const double r = std::max(std::hypot(s.y[0][k] - pile.move[0](z), s.y[1][k] - pile.move[1](z)), 1e-12);
        es[k] = pile.curve(z, r) / r;
    }
    return es;
}

}  // namespace detail

// The state of the pile under the head shears (shear_y, shear_z), lb.
// Starts from the pile at rest in the ground's plane of movement with the
// secants at 0.1 in; stops when no deflection changes by more than 1e-13 in
// (or after 5000 solves, converged false).
inline PileState solve(const Pile& pile, double shear_y, double shear_z) {
    PileState s;
    const std::size_t nodes = static_cast<std::size_t>(pile.n) + 1;
    s.y[0].assign(nodes, 0.0);
    s.y[1].assign(nodes, 0.0);
    s.es.assign(nodes, 0.0);
    for (int j = 1; j <= pile.n; ++j) s.es[static_cast<std::size_t>(j)] = pile.curve(j * pile.h, 0.1) / 0.1;
    const double shear[2] = {shear_y, shear_z};
    for (s.solves = 1; s.solves <= 5000; ++s.solves) {
        double change = 0.0;
        for (int plane = 0; plane < 2; ++plane) {
            const std::vector<double> y = detail::solve_plane(pile, s.es, plane, shear[plane]);
            for (std::size_t k = 0; k < nodes; ++k) change = std::max(change, std::fabs(y[k] - s.y[plane][k]));
            s.y[plane] = y;
        }
        s.es = detail::secants(pile, s);
        if (change <= 1e-13) {
            s.converged = true;
            break;
        }
    }
    return s;
}

}  // namespace pilecap::oracle
