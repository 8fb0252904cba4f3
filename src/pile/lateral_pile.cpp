// Laterally loaded pile in 3D: set-up and iteration.
#include "pile/lateral_pile.h"

#include <algorithm>
#include <cmath>

#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "pile/lateral_work.h"
#include "pile/node_loads.h"
#include "profiles/pile_lookups.h"
#include "model/pile_warnings.h"
#include "profiles/soil_lookups.h"
#include "py/py_tables.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "io/file_units.h"
#include "model/global_soil_move.h"
#include "model/pile_loads.h"

namespace pilecap {

namespace {

constexpr const char* FMT_NO_CLOSURE =
    "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)";

void zero_slots(LateralWork& w) {
    const int last = std::min(w.n + 7, NODE_SLOTS);
    SlotArray* arrays[] = {&w.plane_y.y, &w.plane_y.A, &w.plane_y.B, &w.plane_y.C, &w.plane_z.y, &w.plane_z.A,
                           &w.plane_z.B, &w.plane_z.C, &w.EI_y, &w.EI_z, &w.EI2_y, &w.EI2_z, &w.Q, &w.Es,
                           &w.w_y, &w.w_z, &w.f_y, &w.f_z, &w.prev_y, &w.prev_z, &w.theta_y, &w.theta_z,
                           &w.m_y, &w.m_z, &w.V_y, &w.V_z, &w.p_y, &w.p_z};
    for (SlotArray* a : arrays)
        for (int s = 1; s <= last; ++s) (*a)(s) = 0.0;
    for (int s = 1; s <= last; ++s) w.flag_y(s) = w.flag_z(s) = 0;
    for (int j = 0; j <= w.n; ++j) w.s_y[j] = w.s_z[j] = w.p_node[j] = w.r[j] = w.es_node[j] = w.es_move[j] = 0.0;
}

// Soil movement at the nodes: the case's own profile replaces the site-wide one.
void soil_movement(std::int32_t i, LateralWork& w) {
    w.soil_movement = false;
    if (global_soil_movement.n_points > 0) {
        SMDATAPILE(i);
        NODEZERO(i, w.p_node);
        NODEZERO(i, w.s_y);
        NODEZERO(i, w.s_z);
        SMDATANODEY(i, w.s_y);
        SMDATANODEZ(i, w.s_z);
        w.soil_movement = true;
    }
    if (soil_move_profile.points(i) > 0) {
        NODEZERO(i, w.p_node);
        NODEZERO(i, w.s_y);
        NODEZERO(i, w.s_z);
        SMOVENODEY(0.0, i, w.s_y);
        SMOVENODEZ(0.0, i, w.s_z);
        w.soil_movement = true;
    }
}

void distributed_loads(std::int32_t i, LateralWork& w) {
    if (dist_load_profile.points(i) == 0) return;
    double load[MAX_NODES];
    DLOADNODEY(0.0, i, load);
    for (int j = 0; j <= w.n; ++j) w.w_y(j + 4) = w.f_y(j + 4) = load[j];
    DLOADNODEZ(0.0, i, load);
    for (int j = 0; j <= w.n; ++j) w.w_z(j + 4) = w.f_z(j + 4) = load[j];
}

// Initial moduli: k times the depth below the ground, from the node where
// the walk has reached the top of the first soil layer.
void initial_moduli(std::int32_t i, LateralWork& w) {
    const SoilLayers& sl = soil_layer_table;
    const double ground = pile_table.head_depth(i) + pile_table.stick_up(i);
    int L = 1;
    for (int k = 1; k <= w.n + 1; ++k) {
        const double x = pile_nodes.node_depth(k, i);
        if (L <= sl.n_layers && sl.top(L) <= x) ++L;
        if (L > 1) w.Es(k + 3) = SOILKDEFAT(x) * (x - ground);
    }
}

bool bending_stiffness(std::int32_t i, LateralWork& w, double axial_force) {
    for (int s = 3; s <= w.n + 6; ++s) {
        const int k = std::clamp(s - 3, 1, w.n + 1);
        const double x = pile_nodes.node_axis(k, i);
        w.EI_y(s) = PILEEIZAT(i, w.p, x);
        w.EI_z(s) = PILEEIYAT(i, w.p, x);
    }
    if (run_control.nonlinear_ei <= 0) return true;
    const bool ok_y = EISECANT(i, 0, axial_force, w.EI_y, w.plane_y.y, w.flag_y);
    const bool ok_z = EISECANT(i, 1, axial_force, w.EI_z, w.plane_z.y, w.flag_z);
    return ok_y && ok_z;
}

void axial_forces(std::int32_t i, LateralWork& w, double axial_force) {
    for (int s = 3; s <= w.n + 6; ++s) w.Q(s) = axial_force;
    if (case_control.axial_load_variation != 1 || pile_table.ls_curve(i) > 0) return;
    const int t = w.n + 4;
    for (int s = 4; s <= t; ++s) w.Q(s) = w.axial_force(s);
    w.Q(3) = w.axial_force(4);
    w.Q(t + 1) = w.Q(t + 2) = w.axial_force(t);
}

// Secant stiffness of the deflections just solved, into the second pair.
bool secant_pair(std::int32_t i, LateralWork& w, double axial_force) {
    w.EI2_y = w.EI_y;
    w.EI2_z = w.EI_z;
    const bool ok_y = EISECANT(i, 0, axial_force, w.EI2_y, w.plane_y.y, w.flag_y);
    const bool ok_z = EISECANT(i, 1, axial_force, w.EI2_z, w.plane_z.y, w.flag_z);
    return ok_y && ok_z;
}

bool converged(const LateralWork& w) {
    const double tol = case_control.pile_tolerance;
    for (int s = 4; s <= w.n + 4; ++s) {
        if (!(std::fabs(w.plane_y.y(s) - w.prev_y(s)) < tol)) return false;
        if (!(std::fabs(w.plane_z.y(s) - w.prev_z(s)) < tol)) return false;
    }
    return true;
}

void warn_no_closure(std::int32_t i) {
    const WarningValue items[2] = {WarningValue(case_control.max_pile_iterations), WarningValue(i)};
    const bool estimation_point = estimation.stiffness_mode > 0 || estimation.pushover_active > 0;
    if (!estimation_point) warn_record(U_RESULTS_REPORT, FMT_NO_CLOSURE, items);
    warn_record(U_RUNTIME_LOG, FMT_NO_CLOSURE, items);
}

// The pile failed: its failure code, and no stale results on a final pass.
void fail_pile(std::int32_t i) {
    store_fail_code(PF_NO_LLP_CLOSURE);
    lateral_clear_results(i, solver_state.pass_kind);
}

}  // namespace

void LLPSOLVE(std::int32_t i, double y_head_y, double theta_y, double y_head_z, double theta_z,
              double axial_force, double torque, double& shear_y, double& shear_z, double& moment_y,
              double& moment_z, std::int32_t& status, const double* head_disp_local, const double* to_structure,
              const double* axial_disp_nodes, const double* axial_force_nodes) {
    thread_local LateralWork w;
    thread_local py::PyPileSolve py_solve;

    // Set-up.
    w.p = pile_table.property_set(i);
    w.n = std::clamp(property_sets.n_increments(w.p), 1, MAX_NODES - 1);
    w.h = property_sets.increment_length(w.p);
    zero_slots(w);
    for (int s = 1; s <= NODE_SLOTS; ++s) {
        w.axial_disp(s) = axial_disp_nodes[s - 1];
        w.axial_force(s) = axial_force_nodes[s - 1];
    }
    soil_movement(i, w);
    distributed_loads(i, w);
    initial_moduli(i, w);
    bool sound = bending_stiffness(i, w, axial_force);
    axial_forces(i, w, axial_force);
    sound = FDHEAD(w.plane_y, pile_table.connection(i), y_head_y, theta_y, pile_table.spring_z(i), w.EI_y(4), w.h) &&
            sound;
    sound = FDHEAD(w.plane_z, pile_table.connection_y(i), y_head_z, theta_z, pile_table.spring_y(i), w.EI_z(4),
                   w.h) &&
            sound;
    if (!sound) {
        fail_pile(i);
        return;
    }

    const bool nonlinear = run_control.nonlinear_ei > 0;
    const bool ei_from_previous = case_control.ei_from_previous == 1;
    bool py_prepared = false;
    for (int counter = 1;; ) {
        // A zero pivot leaves the difference equations without a unique
        // solution: the pile fails as one that does not close.
        const bool regular_y = FDSOLVE(w.plane_y, w.EI_y, w.Q, w.Es, w.f_y, w.n, w.h, w.prev_y);
        const bool regular_z = FDSOLVE(w.plane_z, w.EI_z, w.Q, w.Es, w.f_z, w.n, w.h, w.prev_z);
        if (!regular_y || !regular_z) {
            fail_pile(i);
            return;
        }
        if (nonlinear && !ei_from_previous && !secant_pair(i, w, axial_force)) {
            fail_pile(i);
            return;
        }
        if (counter >= 2 && converged(w)) break;
        ++counter;
        if (counter > case_control.max_pile_iterations) {
            warn_no_closure(i);
            fail_pile(i);
            return;
        }

        // New soil moduli at the resultant deflection.
        for (int j = 0; j <= w.n; ++j) w.r[j] = std::sqrt(w.plane_y.y(j + 4) * w.plane_y.y(j + 4) +
                                                          w.plane_z.y(j + 4) * w.plane_z.y(j + 4));
        if (!py_prepared) {
            PYPREPARE(py_solve, w.p, i, status);
            py_prepared = true;
        }
        if (status != 0) return;
        PYEVALUATE(py_solve, status, w.r, w.es_node, w.s_y, w.s_z, w.es_move, w.p_node);
        for (int j = 0; j <= w.n; ++j) w.Es(j + 4) = w.es_node[j];
        if (w.soil_movement) {
            for (int j = 0; j <= w.n; ++j) {
                w.f_y(j + 4) = w.w_y(j + 4) + w.Es(j + 4) * w.s_y[j];
                w.f_z(j + 4) = w.w_z(j + 4) + w.Es(j + 4) * w.s_z[j];
            }
        }
        if (nonlinear) {
            if (ei_from_previous) {
                if (!secant_pair(i, w, axial_force)) {
                    fail_pile(i);
                    return;
                }
            }
            for (int s = 4; s <= w.n + 5; ++s) {
                w.EI_y(s) = w.EI2_y(s);
                w.EI_z(s) = w.EI2_z(s);
            }
        }
    }

    double sy = 0.0, sz = 0.0, my = 0.0, mz = 0.0;
    lateral_distributions(w, sy, sz, my, mz);
    // Values that are not numbers would poison the cap equilibrium: the pile fails instead.
    if (!std::isfinite(sy) || !std::isfinite(sz) || !std::isfinite(my) || !std::isfinite(mz)) {
        fail_pile(i);
        return;
    }
    shear_y = sy;
    shear_z = sz;
    moment_y = my;
    moment_z = mz;
    if (solver_state.pass_kind == PASS_FINAL) lateral_final_pass(i, w, axial_force, torque, sy, sz, head_disp_local, to_structure);
    else if (solver_state.pass_kind == PASS_STIFFNESS) lateral_stiffness_pass(i, w, axial_force, torque, head_disp_local);
}

void LATRESOLVE(std::int32_t i, double u, double v, double w, double& X, double& Y, double& Z) {
    const double th = pile_table.theta(i), be = pile_table.beta(i), al = pile_table.alpha(i);
    const double t1 = v * std::cos(th) - w * std::sin(th);
    const double t2 = v * std::sin(th) + w * std::cos(th);
    X = u * std::sin(be) - t1 * std::cos(be);
    const double r = u * std::cos(be) + t1 * std::sin(be);
    Y = r * std::cos(al) - t2 * std::sin(al);
    Z = r * std::sin(al) + t2 * std::cos(al);
}

}  // namespace pilecap
