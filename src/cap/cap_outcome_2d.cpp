// The ending of one 2D analysis point: the summary of the queued pile
// warnings, the case-status line, the endings of flexibility, pushover and
// target-deflection points, and the ordinary ending (reduction table, TABLE
// L, load reached, passive resistance, final pass with the pile results
// file and the result report). The record kernels are those of the 3D
// solver with three components.
#include "cap/cap_solve_work.h"
#include "cap/cap_point.h"
#include "cap/group_sums.h"
#include "cap/point_endings.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/run_codes.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/solver_state.h"
#include "reports/cap_tables.h"
#include "reports/case_report_3d.h"
#include "reports/envelopes.h"
#include "reports/point_reports.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// The final pass at u with the pile results file open; false when the file
// cannot be opened or a pile pass sets a status.
bool final_pile_pass(const CapSolveWork& w, std::int32_t& status) {
    return pile_results_pass(w.u.data(), 3, status) && status == 0;
}

void pushover_ending_2d(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out) {
    // With cap conditions: the force resultant of the last iteration.
    if (w.point_conditions)
        for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.pod_companion[k];
    load_out = CapVector{};
    disp_out = CapVector{};
    for (std::size_t k = 0; k < 3; ++k) {
        load_out[k] = w.step_load[k];
        disp_out[k] = w.u[k];
    }
    load_reached(w.t_converged);
    solver_state.pass_kind = PASS_FINAL;
    if (final_pile_pass(w, status)) {
        const EstimationState& e = estimation;
        PUSHCAPWR(e.pushover_count, 2, e.point_index, pushover_factor(), load_out.data(), disp_out.data());
        ENVEWRP(ANALYSIS_2D);
        if (report_status != ST_OK) status = report_status;
    }
    solver_state.pass_kind = PASS_ITERATION;
}

// Target test, then the stiffness pass with the springs of every pile.
void target_ending_2d(const CapSolveWork& w, std::int32_t& status) {
    if (!target_test(w.u.data(), 3, w.t_converged)) return;
    stiffness_matrix_rows(w.k_last.data(), 3);
    solver_state.pass_kind = PASS_STIFFNESS;
    if (!final_pile_pass(w, status)) return;
    report_print_option = case_control.print_option;
    report_print_every_n = case_control.print_every_n;
    EQVSTIFFWR(ANALYSIS_2D);
    solver_state.pass_kind = PASS_ITERATION;
    load_reached(w.t_converged);
}

// The case-status line and the endings of estimation and pushover points;
// true when the ordinary ending follows.
bool case_status_2d(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out) {
    const double p = flexibility_load(w.load_ref.data(), 3, w.t_converged);
    if (leading_point_ending(w.step, w.outcome, 3, p, w.u.data())) return false;
    const EstimationState& e = estimation;
    if (e.pushover_active > 0) {
        pushover_ending_2d(w, status, load_out, disp_out);
        return false;
    }
    if (e.target_mode == 1 && e.target_state >= 0) {
        // A single run with a target (state 0) takes the stiffness pass too:
        // the driver reads its springs back.
        target_ending_2d(w, status);
        return false;
    }
    return true;
}

void ordinary_ending_2d(CapSolveWork& w, std::int32_t& status, const CapVector& point_load) {
    if (run_control.group_reduction_option > 0) group_reduction_table(3);
    for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.load_ref[k] * w.t_converged;
    PointConditions point;
    if (w.point_conditions) {
        point.xyz = {w.point_xyz[0], w.point_xyz[1], 0.0};
        for (std::size_t k = 0; k < 3; ++k) {
            point.flags[k] = w.dof_flags[k];
            point.given_loads[k] = point_load[k] * w.t_converged;
            // The force resultant of the last iteration.
            point.origin_load[k] = w.pod_companion[k];
        }
    }
    // Three cap components of the working values (whose arrays hold six).
    table_l(std::span<double>(w.step_load).first(3), std::span<const double>(w.u).first(3), w.iteration,
            w.point_conditions ? &point : nullptr);
    load_reached(w.t_converged);
    solver_state.pass_kind = PASS_FINAL;
    // The passive resistance of the cap, its plot line always.
    const double forces[1] = {w.cap_force_y};
    passive_resistance_table(forces, w.cap_lever, pile_cap.width_zz, case_control.print_option);
    if (case_control.print_option > 0) {
        io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    if (!final_pile_pass(w, status)) return;
    report_print_option = case_control.print_option;
    report_print_every_n = case_control.print_every_n;
    pile_report(ENVELOPE_CURRENT, ENVELOPE_CURRENT, ANALYSIS_2D);
    if (status == 0) status = report_status;
    if (status == 0 && estimation.point_kind == POINT_TOTAL_LOAD) case_control.series_counter += 1;
}

}  // namespace

// Outcome of one 2D analysis point, after the stepping (or at once when no
// step ran). The ordinary ending leaves pass_kind at the final pass; the
// next call of the solver resets it.
void cap_outcome_2d(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                    const CapVector& load, const CapVector& point_load, const CapVector& point_disp,
                    const CapVector& point_xy, const DofKinds& dof_flags) {
    (void)load, (void)point_disp, (void)point_xy, (void)dof_flags;  // kept in the working values
    if (!pile_warning_summary(status, 2)) return;
    // Every ending reports the load in equilibrium at u: the given load times
    // the load factor reached, not the load of a step that failed after it.
    for (std::size_t k = 0; k < 3; ++k) w.step_load[k] = w.load_ref[k] * w.t_converged;
    if (estimation.target_mode == 1) {
        load_out = CapVector{};
        disp_out = CapVector{};
        for (std::size_t k = 0; k < 3; ++k) {
            load_out[k] = w.step_load[k];
            disp_out[k] = w.u[k];
        }
    }
    if (case_status_2d(w, status, load_out, disp_out)) ordinary_ending_2d(w, status, point_load);
}

}  // namespace pilecap::cap
