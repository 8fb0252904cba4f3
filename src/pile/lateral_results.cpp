// Results along the laterally loaded pile over one or two planes: slopes,
// moments, shears and soil reactions of the converged solution, the head
// forces, and what the final pass (pile-top results, the packed record along
// the pile and its envelopes) and the stiffness pass (the equivalent springs
// of its planes) store.
#include <algorithm>
#include <cmath>
#include <span>

#include "model/small_linalg.h"
#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "pile/axial_head.h"
#include "pile/bending_stiffness.h"
#include "pile/capacity_ratios.h"
#include "pile/lateral_pile.h"
#include "pile/lateral_work.h"
#include "pile/pile_results.h"
#include "pile/torsion_head.h"
#include "profiles/pile_lookups.h"
#include "model/case_state.h"
#include "model/case_control.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

constexpr double TINY = RESULT_GUARD;

// The slopes, moments, shears and soil reactions of one plane; with `whole`
// false only what the head outputs read: the soil reactions and the head
// moment m(4).
void plane_distribution(const LateralWork& w, bool whole, const SlotArray& y, const SlotArray& EI, SlotArray& theta,
                        SlotArray& m, SlotArray& V, SlotArray& p) {
    const double h = w.h;
    const int n = w.n;
    if (!whole) {
        m(4) = EI(4) * (y(3) - 2.0 * y(4) + y(5)) / (h * h);
        for (int s = 4; s <= n + 4; ++s) p(s) = w.Es(s) * y(s);
        return;
    }
    for (int s = 4; s <= n + 5; ++s) {
        theta(s) = (y(s + 1) - y(s - 1)) / (2.0 * h);
        m(s) = EI(s) * (y(s - 1) - 2.0 * y(s) + y(s + 1)) / (h * h);
    }
    V(4) = w.Q(4) * theta(4) + (m(5) - m(4)) / h;
    for (int s = 5; s <= n + 4; ++s) V(s) = w.Q(s) * theta(s) + (m(s + 1) - m(s - 1)) / (2.0 * h);
    for (int s = 4; s <= n + 4; ++s) p(s) = w.Es(s) * y(s);
}

// Trapezoidal integral over the pile of (soil reaction - load term).
double head_shear(const LateralWork& w, const SlotArray& p, const SlotArray& f) {
    const int t = w.n + 4;
    double sum = 0.5 * (p(4) - f(4)) + 0.5 * (p(t) - f(t));
    for (int s = 5; s <= t - 1; ++s) sum += p(s) - f(s);
    return w.h * sum;
}

struct NodeStress {
    double sigma = 0.0;
    double moment_ratio = 0.0;
    double shear_ratio = 0.0;
};

// Bending stress of a linear section at slot s. Two planes: a tapered
// section adds the stresses of both planes over its depths, any other takes
// the resultant over its diameter. One plane: the moment over the depth h_z
// of a tapered section, else over its diameter.
double bending_stress(std::int32_t i, const LateralWork& w, int s, double x) {
    const std::int32_t p = w.p;
    if (w.planes == 1) {
        const double depth = PILETAPERAT(i, p, x) >= 2 ? PILEHZAT(i, p, x) : PILEDIAMAT(i, p, x);
        return ratio_or_zero(std::fabs(w.m_y(s)) * depth, 2.0 * PILEIZAT(i, p, x));
    }
    const double my = w.m_y(s), mz = w.m_z(s);
    const double iz = PILEIZAT(i, p, x), iy = PILEIYAT(i, p, x);
    if (PILETAPERAT(i, p, x) >= 2)
        return std::fabs(ratio_or_zero(my * PILEHZAT(i, p, x), 2.0 * iz)) +
               std::fabs(ratio_or_zero(mz * PILEHYAT(i, p, x), 2.0 * iy));
    const double D = PILEDIAMAT(i, p, x);
    const double a = ratio_or_zero(my * D, 2.0 * iz), b = ratio_or_zero(mz * D, 2.0 * iy);
    return std::sqrt(a * a + b * b);
}

// The cross section whose capacities a node reads (the segment of the
// interpolation rule); 0 off the input sets (the cap member).
std::int32_t capacity_section(const PilePoint& at) {
    if (at.set < 1 || at.set > n_property_sets) return 0;
    return property_segments.section(at.set, at.value_segment);
}

// Moment and shear capacity ratios at slot s: in one plane against the
// section's moment and shear capacities; in two planes the sum of the
// planes' ratios, each plane against its own capacity (capacity_ratios.h).
void capacity_ratios(std::int32_t i, const LateralWork& w, int s, double x, NodeStress& r) {
    const PilePoint at = pile_point(i, w.p, x);
    const double brf = case_control.bending_rf, srf = case_control.shear_rf;
    if (w.planes == 1) {
        const double mn = PILEMNAT(at), vn = PILEVNAT(at);
        if (mn > TINY) r.moment_ratio = ratio_or_zero(std::fabs(w.m_y(s)), mn * brf);
        if (vn > TINY) r.shear_ratio = ratio_or_zero(std::fabs(w.V_y(s)), vn * srf);
        return;
    }
    const bool round = round_section(capacity_section(at));
    r.moment_ratio = two_plane_ratio(w.m_y(s), w.m_z(s), plane_moment_capacities(PILEMNZAT(at), PILEMNYAT(at), round), brf);
    r.shear_ratio = two_plane_ratio(w.V_y(s), w.V_z(s), plane_shear_capacities(PILEVNYAT(at), PILEVNZAT(at)), srf);
}

// Total stress (axial plus bending; no bending stress in a nonlinear
// section) and capacity ratios at slot s.
NodeStress node_stress(std::int32_t i, const LateralWork& w, int s) {
    NodeStress r;
    const double x = pile_nodes.node_axis(s - 3, i);
    const double sigma_b = PILENONLINAT(i, w.p, x) == 0 ? bending_stress(i, w, s, x) : 0.0;
    r.sigma = ratio_or_zero(std::fabs(w.Q(s)), PILEAREAAT(i, w.p, x)) + sigma_b;
    capacity_ratios(i, w, s, x, r);
    return r;
}

using Columns = double[RESULT_COLUMNS][RECORD_SLOTS];

// Soil reaction of a plane at slot s as the record shows it: Es times the
// plane's deflection relative to the soil, y - s (without soil movement Es
// y), so its sign follows the relative deflection whether the soil moves or
// not, and the resultant of the planes is the curve's resistance at the
// length of the relative deflection.
double plane_reaction(const LateralWork& w, const SlotArray& y, const double* move, int s) {
    return w.Es(s) * (y(s) - move[s - 4]);
}

// Record columns of plane z at slot s (row r) and the resultants of both
// planes.
void second_plane_columns(std::int32_t i, const LateralWork& w, int s, double ax_disp, Columns& col) {
    const int r = s - 1;
    const double py = plane_reaction(w, w.plane_y.y, w.s_y, s), pz = plane_reaction(w, w.plane_z.y, w.s_z, s);
    const double p_res = RESULTANT2(py, pz);
    double X = 0.0, Y = 0.0, Z = 0.0;
    LATRESOLVE(i, ax_disp, w.plane_y.y(s), w.plane_z.y(s), X, Y, Z);
    col[RC_DEFL_Z - 1][r] = w.plane_z.y(s);
    col[RC_DEFL_RES - 1][r] = RESULTANT2(w.plane_y.y(s), w.plane_z.y(s));
    col[RC_DISP_X - 1][r] = X;
    col[RC_DISP_Y - 1][r] = Y;
    col[RC_DISP_Z - 1][r] = Z;
    col[RC_DISP_YZ - 1][r] = RESULTANT2(Y, Z);
    col[RC_MOMENT_Z - 1][r] = w.m_z(s);
    col[RC_MOMENT_RES - 1][r] = RESULTANT2(w.m_y(s), w.m_z(s));
    col[RC_SHEAR_Z - 1][r] = w.V_z(s);
    col[RC_SHEAR_RES - 1][r] = RESULTANT2(w.V_y(s), w.V_z(s));
    col[RC_SOIL_Y - 1][r] = py;
    col[RC_SOIL_Z - 1][r] = pz;
    col[RC_SOIL_RES - 1][r] = p_res;
    col[RC_EI_Z - 1][r] = w.EI_z(s);
    col[RC_LOAD_Z - 1][r] = w.w_z(s);
    col[RC_ROTATION_Z - 1][r] = w.theta_z(s);
}

// Record columns of a pile bending in one plane at slot s that the plane's
// own columns leave: the displacement in the plane of the group (the pile
// battered by beta from the vertical) and the soil reaction.
void single_plane_columns(const LateralWork& w, int s, double ax_disp, double cb, double sb, Columns& col) {
    const int r = s - 1;
    const double y = w.plane_y.y(s);
    col[RC_DISP_X - 1][r] = ax_disp * cb - y * sb;
    col[RC_DISP_Y - 1][r] = ax_disp * sb + y * cb;
    col[RC_SOIL_Y - 1][r] = plane_reaction(w, w.plane_y.y, w.s_y, s);
}

// Pile-top values of the final pass: head displacement and forces in
// structure axes (3D through to_structure; 2D the displacement turned by the
// batter, the forces through the pile-axes to cap-origin transform, the
// moment as it is) and in pile axes.
template <int P>
void head_results(std::int32_t i, const LateralWork& w, double head_sigma, double axial_force, double torque,
                  std::span<const double, P> shear, std::span<const double, 3 * P> head_disp_local,
                  std::span<const double, 9 * P * P> to_structure) {
    if constexpr (P == 2) {
        const double f_loc[6] = {axial_force, shear[0], shear[1], torque, w.m_z(4), -w.m_y(4)};
        double f_glob[6], d_glob[6];
        MAT6MUL(f_glob, to_structure.data(), f_loc, 1);
        MAT6MUL(d_glob, to_structure.data(), head_disp_local.data(), 1);
        TOPENV<2>(i, head_sigma, d_glob, head_disp_local, f_glob, f_loc);
    } else {
        (void)torque;
        const double beta = pile_table.slope(i);
        const double cb = std::cos(beta), sb = std::sin(beta);
        const double moment = -w.m_y(4);
        const double f_loc[3] = {axial_force, shear[0], moment};
        double F[3];
        MAT3MUL(F, to_structure.data(), f_loc, 1);
        const double u = head_disp_local[0], y_t = head_disp_local[1], theta = head_disp_local[2];
        const double d_glob[3] = {u * cb - y_t * sb, u * sb + y_t * cb, theta};
        const double f_glob[3] = {F[0], F[1], moment};
        TOPENV<1>(i, head_sigma, d_glob, head_disp_local, f_glob, f_loc);
    }
}

}  // namespace

void lateral_distributions(LateralWork& w, bool whole, double& shear_y, double& shear_z, double& moment_y,
                           double& moment_z) {
    plane_distribution(w, whole, w.plane_y.y, w.EI_y, w.theta_y, w.m_y, w.V_y, w.p_y);
    shear_y = head_shear(w, w.p_y, w.f_y);
    moment_y = -w.m_y(4);
    shear_z = moment_z = 0.0;
    if (w.planes == 1) return;
    plane_distribution(w, whole, w.plane_z.y, w.EI_z, w.theta_z, w.m_z, w.V_z, w.p_z);
    shear_z = head_shear(w, w.p_z, w.f_z);
    moment_z = -w.m_z(4);
}

template <int P>
void lateral_final_pass(std::int32_t i, const LateralWork& w, double axial_force, double torque,
                        std::span<const double, P> shear, std::span<const double, 3 * P> head_disp_local,
                        std::span<const double, 9 * P * P> to_structure) {
    const int t = w.n + 4;
    // Record columns by slot (index s - 1); a pile of one plane leaves the
    // columns of plane z and of the resultants 0.
    static thread_local Columns col;
    for (auto& c : col) std::fill(std::begin(c), std::end(c), 0.0);
    const bool varying = case_control.axial_load_variation == 1 && pile_table.ls_curve(i) <= 0;
    const bool combination = case_control.combination_index != 0;
    double cb = 0.0, sb = 0.0;
    if constexpr (P == 1) {
        const double beta = pile_table.slope(i);
        cb = std::cos(beta);
        sb = std::sin(beta);
    }
    double head_sigma = 0.0;
    for (int s = 4; s <= t; ++s) {
        const int r = s - 1;
        const double ax_disp = varying ? w.axial_disp(s) : 0.0;
        const NodeStress st = node_stress(i, w, s);
        if (s == 4) head_sigma = st.sigma;
        col[RC_AXIAL_DISP - 1][r] = ax_disp;
        col[RC_DEFL_Y - 1][r] = w.plane_y.y(s);
        // EI times curvature: the sign opposite to the head moment M.
        col[RC_MOMENT_Y - 1][r] = w.m_y(s);
        col[RC_SHEAR_Y - 1][r] = w.V_y(s);
        col[RC_AXIAL_FORCE - 1][r] = varying ? w.axial_force(s) : axial_force;
        col[RC_STRESS - 1][r] = st.sigma;
        col[RC_EI_Y - 1][r] = w.EI_y(s);
        // The record shows the applied distributed load, also with soil movement.
        col[RC_LOAD_Y - 1][r] = w.w_y(s);
        col[RC_MOMENT_RATIO - 1][r] = combination ? st.moment_ratio : 0.0;
        col[RC_SHEAR_RATIO - 1][r] = combination ? st.shear_ratio : 0.0;
        col[RC_ROTATION_Y - 1][r] = w.theta_y(s);
        if constexpr (P == 2) second_plane_columns(i, w, s, ax_disp, col);
        else single_plane_columns(w, s, ax_disp, cb, sb, col);
    }
    head_results<P>(i, w, head_sigma, axial_force, torque, shear, head_disp_local, to_structure);

    static thread_local PileRecord record;
    const double* q[RESULT_COLUMNS];
    for (int c = 0; c < RESULT_COLUMNS; ++c) q[c] = col[c];
    static thread_local std::int32_t hinge_y[RECORD_SLOTS], hinge_z[RECORD_SLOTS];
    for (int s = 1; s <= RECORD_SLOTS; ++s) {
        hinge_y[s - 1] = w.flag_y(s);
        hinge_z[s - 1] = P == 2 ? w.flag_z(s) : 0;
    }
    PILEREC(record, q, hinge_y, hinge_z);
    NODEENV(i, t, record);
}

template void lateral_final_pass<1>(std::int32_t, const LateralWork&, double, double, std::span<const double, 1>,
                                    std::span<const double, 3>, std::span<const double, 9>);
template void lateral_final_pass<2>(std::int32_t, const LateralWork&, double, double, std::span<const double, 2>,
                                    std::span<const double, 6>, std::span<const double, 36>);

template <int P>
void lateral_stiffness_pass(std::int32_t i, const LateralWork& w, double axial_force, double torque,
                            std::span<const double, 3 * P> head_disp_local) {
    auto& e = pile_results_state.equivalent_spring_results;
    const auto& d = head_disp_local;
    e.head_axial_force(i) = axial_force;
    // A head that does not move axially (or twist) keeps the initial slope of its curve.
    double slope = 0.0;
    if (std::fabs(d[0]) > TINY) e.axial_stiffness(i) = axial_force / d[0];
    else {
        AXIALSLOPE(i, slope);
        e.axial_stiffness(i) = slope;
    }
    if constexpr (P == 2) {
        // A pinned head has no torsional stiffness, twisted or not, as it
        // carries no torque in the analysis.
        if (!head_transmits_torque(i)) e.torsional_stiffness(i) = 0.0;
        else if (std::fabs(d[3]) > TINY) e.torsional_stiffness(i) = torque / d[3];
        else {
            TORSSLOPE(i, slope);
            e.torsional_stiffness(i) = slope;
        }
    } else {
        (void)torque;
    }
    e.increment_length(i) = w.h;
    e.n_nodes(i) = w.n + 1;
    for (int j = 0; j <= w.n; ++j) {
        // Node rows the table was not laid out for are not stored.
        if (!e.holds(j, i)) continue;
        const int s = j + 4;
        e.node_distance(j, i) = j * w.h;
        const double yy = w.plane_y.y(s);
        const double yz = P == 2 ? w.plane_z.y(s) : 0.0;
        // The solve reads one modulus per node at the combined deflection of
        // both planes: a node that deflects in either plane keeps that modulus
        // in both; only a node that does not deflect at all takes the
        // small-deflection spring of its curve.
        const double spring = std::fabs(yy) > TINY || std::fabs(yz) > TINY ? w.Es(s) : w.small_spring[j];
        e.node_spring_y(j, i) = std::fabs(yy) > TINY ? w.p_y(s) / yy : spring;
        // The bending stiffness the pile was solved with in this state.
        e.node_ei_y(j, i) = w.EI_y(s);
        if constexpr (P == 2) {
            e.node_spring_z(j, i) = std::fabs(yz) > TINY ? w.p_z(s) / yz : spring;
            e.node_ei_z(j, i) = w.EI_z(s);
        }
    }
}

template void lateral_stiffness_pass<1>(std::int32_t, const LateralWork&, double, double, std::span<const double, 3>);
template void lateral_stiffness_pass<2>(std::int32_t, const LateralWork&, double, double, std::span<const double, 6>);

void lateral_clear_results(std::int32_t i, std::int32_t pass_kind) {
    if (pass_kind == PASS_FINAL) {
        for (int c = 1; c <= TOP_COLUMNS; ++c) pile_results_state.pile_top_results.value(c, i) = 0.0;
        auto& dist = pile_results_state.pile_distribution.value;
        for (int j = 0; j < dist.node_rows; ++j)
            if (dist.holds(j, i))
                for (int c = 1; c <= RESULT_COLUMNS; ++c) dist(j, c, i) = 0.0;
    } else if (pass_kind == PASS_STIFFNESS) {
        auto& e = pile_results_state.equivalent_spring_results;
        e.head_axial_force(i) = e.axial_stiffness(i) = e.torsional_stiffness(i) = e.increment_length(i) = 0.0;
        for (int j = 0; j < e.node_rows; ++j)
            if (e.holds(j, i))
                e.node_distance(j, i) = e.node_spring_y(j, i) = e.node_spring_z(j, i) = e.node_ei_y(j, i) =
                    e.node_ei_z(j, i) = 0.0;
    }
}

}  // namespace pilecap::pile
