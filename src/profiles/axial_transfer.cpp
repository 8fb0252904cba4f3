// Load transfer along one pile: the tip-to-head march and the axial solution.
#include "profiles/axial_transfer.h"

#include <cmath>

#include "model/single_precision.h"
#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/units.h"
#include "profiles/profiles_state.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

double curve_at(const double* Z, const double* T, int n, double u) {
    for (int j = 1; j < n; ++j) {
        if (Z[j] > u) {
            const double dz = Z[j] - Z[j - 1];
            if (!(dz > 0.0)) return T[j];  // coincident points: take the upper one
            return T[j - 1] + (u - Z[j - 1]) * (T[j] - T[j - 1]) / dz;
        }
    }
    return T[n - 1];  // the curve does not soften beyond its last point
}

double profile_at(const double* x, const double* v, int n, double s) {
    for (int k = 1; k < n; ++k) {
        if (x[k] >= s) {
            const double dx = x[k] - x[k - 1];
            if (!(dx > 0.0)) return v[k];  // zero-length entry pair: the value at its end
            return v[k - 1] + (s - x[k - 1]) * (v[k] - v[k - 1]) / dx;
        }
    }
    // Below the last segment (segments that end above the pile length): the
    // section of the last segment's bottom carries on to the tip.
    return v[n - 1];
}

bool midpoints_above(const TransferColumn& c, const double* v, double floor) {
    const double h = c.length / c.n;
    for (int j = 1; j <= c.n; ++j) {
        const double s = c.length - (j - 0.5) * h;
        if (!(profile_at(c.x, v, c.n_profile, s) > floor)) return false;  // a NaN never passes
    }
    return true;
}

double tip_load_at(const double* W, const double* Q, int n, double m) {
    int k = n;
    for (int j = 1; j <= n; ++j) {
        if (W[j - 1] >= m) {
            k = j;
            break;
        }
    }
    if (k == 1) return 0.0;
    const double dw = W[k - 1] - W[k - 2];
    if (!(dw > 0.0)) return Q[k - 1];
    return Q[k - 2] + (m - W[k - 2]) * (Q[k - 1] - Q[k - 2]) / dw;
}

namespace {

// Side value of the node curves at depth z for movement u. The node bracket
// comes straight from the node spacing and is only corrected by a step or
// two for rounding of the node depths.
double side_at(const TransferColumn& c, double z, double u) {
    const int last = c.n + 1;
    const double* D = c.node_depth;
    const double h_v = c.vertical_length / c.n;
    int a = 1;  // first node k (1-based) with depth(k) > z
    if (h_v > 0.0) {
        const double r = std::floor((z - D[0]) / h_v) + 2.0;
        a = r < 1.0 ? 1 : (r > last + 1 ? last + 1 : static_cast<int>(r));
    }
    while (a > 1 && D[a - 2] > z) --a;
    while (a <= last && D[a - 1] <= z) ++a;
    auto value = [&](int k) {
        const int np = c.n_points ? c.n_points[k - 1] : TZ_TEMPLATE_POINTS;
        const std::size_t off = static_cast<std::size_t>(k - 1) * TZ_TEMPLATE_POINTS;
        return curve_at(c.Z + off, c.T + off, np, u * c.lever);
    };
    if (a == 1) return 0.0;           // above the head node
    if (a > last) return value(last);  // no node below: the tip node's curve
    if (D[a - 2] == z) return value(a - 1);
    if (a == last && c.tip_node_alone) return value(last);
    const double t0 = value(a - 1), t1 = value(a);
    return t0 + (z - D[a - 2]) * (t1 - t0) / (D[a - 1] - D[a - 2]);
}

}  // namespace

// MARCH: see the header.
bool MARCH(const TransferColumn& c, double tip_force, double tip_move, double* force, double* move,
           double& head_force, double& head_move) {
    const double h = c.length / c.n;
    const double h_v = c.vertical_length / c.n;
    double F = tip_force, M = tip_move;
    bool settled = true;
    if (force) force[c.n] = F;
    if (move) move[c.n] = M;
    for (int j = 1; j <= c.n; ++j) {
        const double s = c.length - (j - 0.5) * h;
        const double z = c.head_depth + c.vertical_length - (j - 0.5) * h_v;
        const double p_s = profile_at(c.x, c.perimeter, c.n_profile, s);
        const double R = profile_at(c.x, c.rigidity, c.n_profile, s);
        double u = M, F_top = F, M_top = M;
        for (int rep = 0;; ++rep) {
            const double dF = side_at(c, z, u) * h * p_s * c.lever;
            F_top = F + dF;
            M_top = M + (F + dF / 2.0) * h / R;
            const double u_new = M + (F + (F + F_top) / 2.0) * h / (4.0 * R);
            if (std::fabs(u_new - u) <= c.tolerance) break;  // a NaN never counts as settled
            // Bounded: an increment whose mid-point movement keeps changing is given up.
            if (rep + 1 >= MAX_INCREMENT_REPEATS) {
                settled = false;
                break;
            }
            u = u_new;
        }
        F = F_top;
        M = M_top;
        if (force) force[c.n - j] = F;
        if (move) move[c.n - j] = M;
    }
    head_force = F;
    head_move = M;
    return settled;
}

TransferColumn axial_column(std::int32_t pile, std::int32_t set, const AxialWork& w) {
    TransferColumn c;
    c.length = property_sets.length(set);
    c.n = property_sets.n_increments(set);
    c.head_depth = pile_table.head_depth(pile);
    c.vertical_length =
        run_control.batter_depth_adjust == 1 ? c.length * std::cos(pile_table.slope(pile)) : c.length;
    c.node_depth = w.depth.ptr();
    c.T = w.T.ptr();
    c.Z = w.Z.ptr();
    c.n_points = w.n_points.ptr();
    c.n_profile = w.n_profile;
    c.x = w.x.ptr();
    c.rigidity = w.EA.ptr();
    c.perimeter = w.perimeter.ptr();
    c.tolerance = length_from_inches(INCREMENT_TOL, run_control.units_system);
    return c;
}

namespace {

constexpr double HEAD_ZERO = f32(1e-14f);
constexpr double CLOSE_TOL = f32(0.0001f);  // relative; absolute (inches) for a head at rest
constexpr double LOOSE_TOL = 0.0009999999747378752;
constexpr double STEP_INCHES = f32(1e-6f);  // step of the tip movement of the three marches
constexpr int MAX_TIP_UPDATES = 25;

struct Point {
    double head = 0.0;  // head movement
    double tip = 0.0;   // tip movement
};

// Three marches around tip movement w; the last (at |w|) fills the node arrays.
struct Evaluation {
    double h_minus = 0.0, h_plus = 0.0, h = 0.0, delta = 0.0;
    bool settled = true;
};

Evaluation evaluate(const TransferColumn& c, const AxialWork& w, double tip, double* move,
                    double* force) {
    Evaluation e;
    const double a = std::fabs(tip);
    const double step = length_from_inches(STEP_INCHES, run_control.units_system);
    e.delta = a < step ? 0.5 * a : step;
    const double sign = tip > 0.0 ? 1.0 : -1.0;
    const double trial[3] = {a - e.delta, a + e.delta, a};
    double heads[3];
    for (int r = 0; r < 3; ++r) {
        const double q = tip_load_at(w.W.ptr(), w.Q.ptr(), QW_POINTS, trial[r]);
        double hf = 0.0, hm = 0.0;
        const bool last = r == 2;
        e.settled = MARCH(c, q, trial[r], last ? force + 3 : nullptr, last ? move + 3 : nullptr, hf, hm) &&
                    e.settled;
        heads[r] = sign * hm;
    }
    for (int k = 0; k <= c.n; ++k) {
        move[k + 3] *= sign;
        force[k + 3] *= sign;
    }
    e.h_minus = heads[0];
    e.h_plus = heads[1];
    e.h = heads[2];
    return e;
}

}  // namespace

// TZSOLVE: see the header.
bool TZSOLVE(std::int32_t pile, std::int32_t set, double u_head, double* node_move,
             double* node_force, const AxialWork& work) {
    const TransferColumn c = axial_column(pile, set, work);
    const LoadTransferTable& LT = load_transfer_table;
    auto A = [&](int k) { return LT.top_movement(k, set); };
    auto C = [&](int k) { return LT.tip_movement(k, set); };
    const int n = LS_POINTS;

    double w;
    bool outside = false;
    Point lo, hi;
    if (u_head < A(1)) {
        w = C(1);
        outside = true;
    } else if (u_head > A(n)) {
        w = C(n);
        outside = true;
    } else {
        int k = n;
        for (int j = 2; j <= n; ++j) {
            if (A(j) > u_head) {
                k = j;
                break;
            }
        }
        lo = {A(k - 1), C(k - 1)};
        hi = {A(k), C(k)};
        const double dA = A(k) - A(k - 1);
        w = dA != 0.0 ? C(k - 1) + (u_head - A(k - 1)) * (C(k) - C(k - 1)) / dA : C(k - 1);
    }

    for (int updates = 0;;) {
        const Evaluation e = evaluate(c, work, w, node_move, node_force);
        if (!e.settled) break;
        if (outside) return true;
        const double r = u_head - e.h;
        bool converged;
        if (std::fabs(u_head) < HEAD_ZERO) {
            converged = std::fabs(r) <= length_from_inches(CLOSE_TOL, run_control.units_system);
        } else {
            const double rho = std::fabs(r / u_head);
            converged = rho <= CLOSE_TOL || (updates > 10 && rho <= LOOSE_TOL);
        }
        if (converged) return true;
        if (++updates > MAX_TIP_UPDATES) break;
        if (e.h > u_head) hi = {e.h, w};
        else lo = {e.h, w};
        // Regula falsi in the bracket, or the secant step of the three
        // marches when it stays inside the bracket.
        const double dA = hi.head - lo.head;
        const double w_r = dA != 0.0 ? lo.tip + (u_head - lo.head) * (hi.tip - lo.tip) / dA : lo.tip;
        double next = w_r;
        if (e.h_plus != e.h_minus) {
            const double s = u_head >= 0.0 ? 1.0 : -1.0;
            const double w_n = s * (std::fabs(w) + r * 2.0 * e.delta / (e.h_plus - e.h_minus));
            if (lo.tip <= w_n && w_n <= hi.tip) next = w_n;
        }
        w = next;
    }
    store_fail_code(PF_AXIAL_TRANSFER);
    return false;
}

}  // namespace pilecap::profiles
