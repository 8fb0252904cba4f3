// What the laterally loaded pile of a 2D group stores on the final pass (the
// pile-top results, the packed record along the pile and its envelopes) and
// on a stiffness pass (the equivalent springs of its plane).
#include <algorithm>
#include <cmath>

#include "model/case_control.h"
#include "model/pile_table.h"
#include "model/small_linalg.h"
#include "pile/axial_head.h"
#include "pile/lateral_work.h"
#include "pile/pile_results.h"
#include "profiles/pile_lookups.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

struct NodeStress2D {
    double sigma = 0.0;
    double moment_ratio = 0.0;
    double shear_ratio = 0.0;
};

// Total stress and capacity ratios at slot s: no bending stress in a
// nonlinear section; a tapered section bends over its depth h_z, any other
// over its diameter.
NodeStress2D node_stress_2d(std::int32_t i, const LateralWork& w, int s) {
    NodeStress2D r;
    const double x = pile_nodes.node_axis(s - 3, i);
    const std::int32_t p = w.p;
    const double m = std::fabs(w.m_y(s));
    double bending = 0.0;
    if (PILENONLINAT(i, p, x) == 0) {
        const double depth = PILETAPERAT(i, p, x) >= 2 ? PILEHZAT(i, p, x) : PILEDIAMAT(i, p, x);
        bending = ratio_or_zero(m * depth, 2.0 * PILEIZAT(i, p, x));
    }
    r.sigma = ratio_or_zero(std::fabs(w.Q(s)), PILEAREAAT(i, p, x)) + bending;
    const double mn = PILEMNAT(i, p, x), vn = PILEVNAT(i, p, x);
    if (mn > RESULT_GUARD) r.moment_ratio = ratio_or_zero(m, mn * case_control.bending_rf);
    if (vn > RESULT_GUARD) r.shear_ratio = ratio_or_zero(std::fabs(w.V_y(s)), vn * case_control.shear_rf);
    return r;
}

// Columns of the 2D record in the order PILEREC2D takes them.
enum Column2D : int {
    C_AXIAL_DISP, C_DEFL, C_DISP_X, C_DISP_Y, C_MOMENT, C_SHEAR, C_SOIL, C_AXIAL_FORCE, C_STRESS, C_EI, C_LOAD,
    C_MOMENT_RATIO, C_SHEAR_RATIO, C_SLOPE, C_COUNT
};

}  // namespace

void lateral_final_pass_2d(std::int32_t i, const LateralWork& w, double axial_force, double shear, double moment,
                           const double* head_disp_local, const double* T) {
    const int t = w.n + 4;
    const double beta = pile_table.slope(i);
    const double cb = std::cos(beta), sb = std::sin(beta);
    static thread_local double col[C_COUNT][RECORD_SLOTS];
    for (auto& c : col) std::fill(std::begin(c), std::end(c), 0.0);
    const bool varying = case_control.axial_load_variation == 1 && pile_table.ls_curve(i) <= 0;
    const bool combination = case_control.combination_index != 0;
    double head_sigma = 0.0;
    for (int s = 4; s <= t; ++s) {
        const int r = s - 1;
        const NodeStress2D st = node_stress_2d(i, w, s);
        if (s == 4) head_sigma = st.sigma;
        const double u = varying ? w.axial_disp(s) : 0.0;
        const double y = w.plane_y.y(s);
        col[C_AXIAL_DISP][r] = u;
        col[C_DEFL][r] = y;
        col[C_DISP_X][r] = u * cb - y * sb;
        col[C_DISP_Y][r] = u * sb + y * cb;
        col[C_MOMENT][r] = w.m_y(s);  // EI times curvature: the sign opposite to the head moment M
        col[C_SHEAR][r] = w.V_y(s);
        // With soil movement the soil resistance the last p-y evaluation gave.
        col[C_SOIL][r] = w.soil_movement ? w.p_node[s - 4] : w.p_y(s);
        col[C_AXIAL_FORCE][r] = varying ? w.axial_force(s) : axial_force;
        col[C_STRESS][r] = st.sigma;
        col[C_EI][r] = w.EI_y(s);
        col[C_LOAD][r] = w.w_y(s);  // the applied distributed load, also with soil movement
        col[C_MOMENT_RATIO][r] = combination ? st.moment_ratio : 0.0;
        col[C_SHEAR_RATIO][r] = combination ? st.shear_ratio : 0.0;
        col[C_SLOPE][r] = w.theta_y(s);
    }

    const double f_loc[3] = {axial_force, shear, moment};
    double F[3];
    MAT3MUL(F, T, f_loc, 1);
    const double u = head_disp_local[0], y_t = head_disp_local[1], theta = head_disp_local[2];
    const double top[13] = {u * cb - y_t * sb, u * sb + y_t * cb, theta, u, y_t, theta, F[0], F[1], moment,
                            axial_force, shear, moment, head_sigma};
    TOPENV2D(i, top);

    static thread_local PileRecord record;
    const double* q[C_COUNT];
    for (int c = 0; c < C_COUNT; ++c) q[c] = col[c];
    std::int32_t hinge[RECORD_SLOTS];
    for (int s = 1; s <= RECORD_SLOTS; ++s) hinge[s - 1] = w.flag_y(s);
    PILEREC2D(record, q, hinge);
    NODEENV(i, t, record);
}

void lateral_stiffness_pass_2d(std::int32_t i, const LateralWork& w, double axial_force,
                               const double* head_disp_local) {
    auto& e = equivalent_spring_results;
    const double u = head_disp_local[0];
    e.head_axial_force(i) = axial_force;
    // A head that does not move axially keeps the initial slope of its curve.
    double slope = 0.0;
    if (std::fabs(u) > RESULT_GUARD) {
        e.axial_stiffness(i) = axial_force / u;
    } else {
        AXIALSLOPE(i, slope);
        e.axial_stiffness(i) = slope;
    }
    e.increment_length(i) = w.h;
    e.n_nodes(i) = w.n + 1;
    for (int j = 0; j <= w.n; ++j) {
        if (!e.holds(j, i)) continue;  // node rows the table was not laid out for
        const int s = j + 4;
        const double y = w.plane_y.y(s);
        e.node_distance(j, i) = j * w.h;
        // A node that does not deflect keeps the initial spring of its curve.
        e.node_spring_y(j, i) = std::fabs(y) > RESULT_GUARD ? w.p_y(s) / y : w.small_spring[j];
        // The bending stiffness the pile was solved with in this state.
        e.node_ei_y(j, i) = w.EI_y(s);
    }
}

}  // namespace pilecap::pile
