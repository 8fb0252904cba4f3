// Lateral soil resistance on an embedded pile cap: the equivalent lateral
// load and the cap member on p-y springs, with their stiffnesses by central
// differences.
#include "cap/embedded_cap.h"
#include "cap/cap_state.h"
#include "cap/central_differences.h"

#include <array>
#include <cmath>

#include "cap/group_sums.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/pile_transform.h"
#include "model/run_status.h"
#include "model/small_linalg.h"
#include "model/soil_profile.h"
#include "model/single_precision.h"
#include "pile/lateral_pile.h"
#include "pile/pile_response.h"
#include "py/py_state.h"
#include "py/py_tables.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

constexpr double GROUND_ABOVE_ORIGIN = -f32(1e-6f);  // mean ground this far above the origin
constexpr double NO_LATERAL_MOVE = f32(1e-14f);      // a lateral movement this small is none

// K(:, j) = (F(u + s_j e_j) - F(u - s_j e_j)) / s_j * 0.5, the twelve
// evaluations in the order +1..+6, then -1..-6, with the steps of the pile
// head stiffness. The status is handed on and not tested between them.
template <class Force>
void cap_differences(Force force, double* k, const CapVector& u, std::int32_t& status) {
    double step[6];
    stiffness_steps(run_control.units_system, u.data(), false, step);
    auto F = [&](const CapVector& v) {
        CapVector f{};
        force(f.data(), v, status);
        return f;
    };
    cap::central_differences<6>(u, step, F, k, DifferenceOrder::PlusFirst);
}

}  // namespace

// ------------------------------------------------------- equivalent lateral load

PassiveLoad passive_load(double ground, double p_cap, double thickness, double x_ref) {
    PassiveLoad out;
    if (!(ground < GROUND_ABOVE_ORIGIN)) return out;
    const double a = std::fabs(ground);
    if (a > thickness) {
        out.depth = thickness;
        out.p_top = p_cap * (a - thickness) / a;
    } else {
        out.depth = a;
        out.p_top = 0.0;
    }
    const double d = out.depth, pt = out.p_top;
    out.force = (p_cap + pt) * 0.5 * d;
    out.moment = d * (pt * (0.5 * d - x_ref) + 0.5 * (p_cap - pt) * (d / 3.0 - x_ref));
    return out;
}

EmbeddedLoad2D embedded_cap_load_2d(double G, double Q, double x_b, double t, bool resists, double u_y) {
    EmbeddedLoad2D out;
    const PassiveLoad pl = resists ? passive_load(G, Q, t, x_b) : PassiveLoad{};
    const double R = pl.force, L = pl.depth, p_t = pl.p_top;
    // Against the cap's movement relative to the soil at the cap level.
    const double s = u_y - cap_level_soil_move(3).y >= 0.0 ? 1.0 : -1.0;
    out.signed_r = s * R;
    out.force = {0.0, -s * R, s * pl.moment};
    out.lever = std::fabs(out.signed_r) > 0.0
                    ? x_b - (p_t * L + (Q - p_t) * L / 3.0) * 0.5 * L / std::fabs(out.signed_r)
                    : x_b;
    return out;
}

void passive_means(double& ground, double& p_cap) {
    ground = 0.0;
    p_cap = 0.0;
    // Without piles there is no ground or resistance to average: no load.
    if (n_piles < 1) return;
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        ground += node_tables.pile_ground.ground_x(i);
        p_cap += py_eval_state.cap_level_p(i);
    }
    ground /= n_piles;
    p_cap /= n_piles;
}

LateralMove cap_level_soil_move(int n) {
    LateralMove s;
    if (n_piles < 1) return s;
    const PileJob job = cap_job();
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        double s1 = 0.0, s2 = 0.0;
        if (n == 6) {
            pile::head_soil_movement(job, i, 2, s1, s2);
            double X = 0.0, Y = 0.0, Z = 0.0;
            pile::LATRESOLVE(i, 0.0, s1, s2, X, Y, Z);
            s.y += Y;
            s.z += Z;
        } else {
            pile::head_soil_movement(job, i, 1, s1, s2);
            double T[9], Tt[9], R[9], Rt[9];
            PILETRANSF<1>(i, T, Tt, R, Rt);
            const double local[3] = {0.0, s1, 0.0};
            double global[3];
            MAT3MUL(global, R, local, 1);
            s.y += global[1];
        }
    }
    s.y /= n_piles;
    s.z /= n_piles;
    return s;
}

LateralMove cap_relative_move(const CapVector& u, int n) {
    const LateralMove s = cap_level_soil_move(n);
    return {u[1] - s.y, n == 6 ? u[2] - s.z : 0.0};
}

double cap_lateral_move(const CapVector& u, int n) {
    const LateralMove r = cap_relative_move(u, n);
    return n == 6 ? std::sqrt(r.y * r.y + r.z * r.z) : std::fabs(r.y);
}

void CAPPASSIVE(double* force, const CapVector& u, std::int32_t& status) {
    CapVector piles{};
    // Refreshes the ground and cap-level resistance of every pile, those on
    // their own curves at the cap level read at the cap's movement at u.
    cap_state.lateral_move = cap_lateral_move(u, 6);
    FVEC(cap_job(), piles.data(), u.data(), 6, status);
    passive_force(force, u);
}

void passive_force(double* force, const CapVector& u) {
    double ground = 0.0, p_cap = 0.0;
    passive_means(ground, p_cap);
    const double x_ref = n_piles >= 1 ? pile_table.cor_x(n_piles) : 0.0;
    const PassiveLoad pl = passive_load(ground, p_cap, pile_cap.thickness_xx, x_ref);
    const LateralMove r = cap_relative_move(u, 6);
    const double move = std::sqrt(r.y * r.y + r.z * r.z);
    cap_state.lateral_move = move;
    for (int k = 0; k < 6; ++k) force[k] = 0.0;
    if (!(move > NO_LATERAL_MOVE)) return;
    // The resistance read at the length of the relative movement, along its
    // direction and against it.
    const double d_y = -r.y / move, d_z = -r.z / move;
    force[1] = pl.force * d_y;
    force[5] = -pl.moment * d_y;
    force[2] = pl.force * d_z;
    force[4] = pl.moment * d_z;
}

void CAPPASSTIFF(double* k, const CapVector& u, std::int32_t& status) {
    cap_differences(CAPPASSIVE, k, u, status);
}

PassiveTableValues passive_table_values(const CapVector& c) {
    PassiveTableValues t;
    t.force_y = std::fabs(c[1]);
    t.force_z = std::fabs(c[2]);
    if (std::fabs(c[1]) > 0.0)
        t.lever = c[5] / c[1];
    else if (std::fabs(c[2]) > 0.0)
        t.lever = -(c[4] / c[2]);
    else
        t.lever = n_piles >= 1 ? pile_table.cor_x(n_piles) : 0.0;
    return t;
}

bool embedded_cap_force_3d(double* force, const CapVector& u, bool refresh_piles, std::int32_t& status) {
    const std::int32_t model = cap_passive_model.lateral_model;
    if (run_control.cap_passive_option <= 0 || (model != 0 && model != 1)) return false;
    for (int k = 0; k < 6; ++k) force[k] = 0.0;
    if (model == 1)
        CAPSPFORCE(force, u.data(), 6, status);
    else if (refresh_piles)
        CAPPASSIVE(force, u, status);
    else
        passive_force(force, u);
    return true;
}

void embedded_cap_stiffness_3d(double* k, const CapVector& u, std::int32_t& status) {
    if (cap_passive_model.lateral_model == 0)
        CAPPASSTIFF(k, u, status);
    else
        CAPSPSTIFF(k, u, status);
}

// ------------------------------------------------------------------ cap member

namespace {

std::int32_t member() { return n_piles + 1; }
std::int32_t member_set() { return n_property_sets + 1; }

// Lays out the member's nodes from its head down the cap thickness and
// finds the first and last node of every soil layer. At most one layer top
// is passed per node; layers the member does not reach hold no node.
void member_nodes(std::int32_t& status) {
    const std::int32_t m = member();
    const int n = cap_passive_model.increments;
    // The reader refuses other counts; a caller that bypasses it gets a status.
    if (n < 1 || n > MAX_INCREMENTS) {
        add_status_detail("    NUMBER OF INCREMENTS OF THE CAP MEMBER IS OUTSIDE THE RANGE 1 TO 200");
        status = ST_INPUT_INVALID;
        return;
    }
    const double L = pile_cap.thickness_xx, h = L / n;
    auto& depth = node_tables.pile_nodes.node_depth;
    auto& axis = node_tables.pile_nodes.node_axis;
    forget_pile_layout(m);
    depth(1, m) = pile_table.cor_x(m);
    axis(1, m) = depth(1, m);  // a vertical member: axis and depth coincide
    const SoilLayers& sl = soil_layer_table;
    const int N = sl.n_layers;
    if (run_control.user_py_curves == 1) {
        for (int k = 2; k <= n + 1; ++k) {
            depth(k, m) = depth(k - 1, m) + h;
            axis(k, m) = depth(k, m);
        }
        return;
    }
    // Without soil layers nothing holds the member: as below the deepest layer.
    if (N < 1) {
        write_pile_below_layers(L);
        status = ST_PILE_BELOW_LAYERS;
        return;
    }
    std::array<std::int32_t, LAYER_SLOTS + 1> first{}, last{};  // [L], L = 1..N + 1
    set_layer_sentinel();
    int layer = 1;
    for (int k = 1; k <= n + 1; ++k) {
        if (k >= 2) {
            depth(k, m) = depth(k - 1, m) + h;
            axis(k, m) = depth(k, m);
            if (depth(k, m) > sl.bottom(N)) {
                write_pile_below_layers(L);
                status = ST_PILE_BELOW_LAYERS;
                return;
            }
        }
        if (layer <= N && sl.top(layer) <= depth(k, m)) first[static_cast<std::size_t>(layer++)] = k;
    }
    first[static_cast<std::size_t>(layer)] = n + 1;
    const double x_tip = depth(n + 1, m);
    for (int L1 = 1; L1 <= N - 1; ++L1) {
        const auto a = static_cast<std::size_t>(L1);
        if (sl.bottom(L1) >= x_tip) {
            last[a] = n + 1;
            if (first[a + 1] == n + 1) first[a + 1] = 0;
        } else {
            last[a] = first[a + 1] - 1;
        }
    }
    last[static_cast<std::size_t>(N)] = n + 1;
    for (int L1 = 1; L1 <= N; ++L1) {
        const auto a = static_cast<std::size_t>(L1);
        // A layer that no node of the member reached holds none of its nodes;
        // without this it would hand every node of the member to its own
        // criterion once more (the p-y frame skips a layer only at 0 and 0).
        if (first[a] == 0) last[a] = 0;
        node_tables.layer_node_map.first_node(L1, m) = first[a];
        node_tables.layer_node_map.last_node(L1, m) = last[a];
    }
}

// Secant moduli at the member nodes for the deflections r (node j + 1 at
// [j]); none when the run has user-defined p-y curves, which give the
// member no curve set of its own.
void member_moduli(const double* r, double* es, std::int32_t& status) {
    const int n1 = cap_passive_model.increments + 1;
    for (int k = 0; k < n1; ++k) es[k] = 0.0;
    if (run_control.user_py_curves == 1) return;
    std::array<double, NODE_SLOTS> p{};
    PileJob job = cap_job();
    job.cap_member = true;
    PYCURVE(job, member_set(), status, member(), member(), r, es, p.data());
}

// Soil force and moment about the head of the reactions E_j d_j along the
// member: force = -sum(E d w), moment = -sum(E d w a).
void member_sums(const double* es, const double* d, double& force, double& moment) {
    const int n = cap_passive_model.increments;
    const double h = pile_cap.thickness_xx / n;
    force = moment = 0.0;
    for (int j = 0; j <= n; ++j) {
        double w = h, a = j * h;
        if (j == 0) {
            w = 0.5 * h;
            a = 0.25 * h;
        } else if (j == n) {
            w = 0.5 * h;
            a = n * h - 0.25 * h;
        }
        const double p = es[j] * d[j];
        force -= p * w;
        moment -= p * w * a;
    }
}

}  // namespace

void CAPSPNODES(std::int32_t& status) { member_nodes(status); }

void CAPSPLLP(const double* head, int planes, double* forces, std::int32_t& status, const double* soil) {
    for (int k = 0; k < 2 * planes; ++k) forces[k] = 0.0;
    const int n = cap_passive_model.increments;
    const double h = pile_cap.thickness_xx / n;
    // Deflections of plane p relative to the soil at node j + 1 at [p][j];
    // the plane z turns against its rotation (a positive ry moves the nodes
    // below toward -z).
    std::array<std::array<double, NODE_SLOTS>, 2> d{};
    std::array<double, NODE_SLOTS> r{}, es{};
    for (int p = 0; p < planes; ++p) {
        const double u = head[2 * p], rotation = head[2 * p + 1], sense = p == 0 ? 1.0 : -1.0;
        const double s = soil != nullptr ? soil[p] : 0.0;
        auto& dp = d[static_cast<std::size_t>(p)];
        for (int j = 0; j <= n; ++j) dp[static_cast<std::size_t>(j)] = u + sense * (j * h * rotation) - s;
    }
    // In one plane the moduli follow the signed deflection, in two the
    // magnitude of the deflection vector.
    if (planes == 1) {
        r = d[0];
    } else {
        for (std::size_t j = 0; j <= static_cast<std::size_t>(n); ++j)
            r[j] = std::sqrt(d[0][j] * d[0][j] + d[1][j] * d[1][j]);
    }
    member_moduli(r.data(), es.data(), status);
    if (status != 0) return;
    for (int p = 0; p < planes; ++p) {
        const double sense = p == 0 ? 1.0 : -1.0;
        double moment = 0.0;
        member_sums(es.data(), d[static_cast<std::size_t>(p)].data(), forces[2 * p], moment);
        forces[2 * p + 1] = sense * moment;
    }
}

void CAPSPMEMB(double* force, const double* head_disp, std::int32_t& status, const LateralMove& soil) {
    for (int k = 0; k < 6; ++k) force[k] = 0.0;
    double T[36], Tt[36], R[36], Rt[36];
    PILETRANSF<2>(member(), T, Tt, R, Rt);
    double d[6], m[6];
    MAT6MUL(d, Rt, head_disp, 1);
    const double soil_cap[6] = {0.0, soil.y, soil.z, 0.0, 0.0, 0.0};
    MAT6MUL(m, Rt, soil_cap, 1);
    CAPSPNODES(status);
    if (status != 0) return;
    const double head[4] = {d[1], d[5], d[2], d[4]}, soil_member[2] = {m[1], m[2]};
    double s[4] = {0.0, 0.0, 0.0, 0.0};  // fy, mz, fz, my
    CAPSPLLP(head, 2, s, status, soil_member);
    if (status != 0) return;
    const double g = pile_table.n_in_group(member());
    const double f[6] = {0.0, s[0] * g, s[2] * g, 0.0, s[3] * g, s[1] * g};
    MAT6MUL(force, R, f, 1);
}

namespace {

// The member's force on the cap at the origin in 3D: the cap displacement
// to the member head, the member head forces in cap axes, back to the origin.
void member_force_3d(double* force, const double* u, const LateralMove& soil, std::int32_t& status) {
    double T[36], Tt[36], R[36], Rt[36];
    PILETRANSF<2>(member(), T, Tt, R, Rt);
    double d[6], f[6];
    MAT6MUL(d, Tt, u, 1);
    CAPSPMEMB(f, d, status, soil);
    if (status != 0) return;
    MAT6MUL(force, T, f, 1);
}

// The same in the plane: one transform T R takes (N, V, M) at the member
// head to the origin (offset times rotation), its transpose the cap
// displacement to the head.
void member_force_2d(double* force, const double* u, const LateralMove& soil, std::int32_t& status) {
    double T[9], R[9], Tt[9], Rt[9], TR[9], TRt[9];
    PILETRANSF<1>(member(), T, Tt, R, Rt);
    MAT3MUL(TR, T, R, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) TRt[j + 3 * i] = TR[i + 3 * j];
    double d[3], m[3];
    MAT3MUL(d, TRt, u, 1);
    // The soil's movement is a translation: the rotation alone takes it to
    // the member's axes.
    const double soil_cap[3] = {0.0, soil.y, 0.0};
    MAT3MUL(m, Rt, soil_cap, 1);
    CAPSPNODES(status);
    if (status != 0) return;
    double s[2] = {0.0, 0.0};  // V, M
    CAPSPLLP(&d[1], 1, s, status, &m[1]);
    if (status != 0) return;
    const double g = pile_table.n_in_group(member());
    const double f[3] = {0.0, s[0] * g, s[1] * g};
    MAT3MUL(force, TR, f, 1);
}

}  // namespace

void CAPSPFORCE(double* force, const double* u, int n, std::int32_t& status) {
    for (int k = 0; k < n; ++k) force[k] = 0.0;
    // Once a status is set nothing more is evaluated (the member adds nothing).
    if (status != 0) return;
    // The member resists its deflection relative to the soil at the cap level.
    const LateralMove soil = cap_level_soil_move(n);
    if (n == 6)
        member_force_3d(force, u, soil, status);
    else
        member_force_2d(force, u, soil, status);
}

void CAPSPSTIFF(double* k, const CapVector& u, std::int32_t& status) {
    auto member_force = [](double* force, const CapVector& v, std::int32_t& st) { CAPSPFORCE(force, v.data(), 6, st); };
    cap_differences(member_force, k, u, status);
}

}  // namespace pilecap::cap
