// Endings of the analysis points that stiffness estimation and pushover add
// to a case: the flexibility records of the estimation work files, the note
// of a pushover point that failed, the final pass of a pushover point and
// the target-deflection ending with its stiffness pass.
//
// The record kernels take the number of components n (6 in 3D, 3 in 2D).
#include "cap/point_endings.h"

#include <cmath>
#include <vector>

#include "cap/cap_branches.h"
#include "cap/cap_state.h"
#include "cap/group_sums.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/case_state.h"
#include "model/run_codes.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "model/estimation_run.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/solver_state.h"
#include "model/single_precision.h"
#include "reports/envelopes.h"
#include "reports/point_reports.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {
constexpr double ZERO_FORCE = f32(1e-14f);  // an applied force this small is none

// The relative error of the computed displacement against the target; that
// of a zero target is not defined: taken as 0.
double target_error(const EstimationState& e) {
    return e.target != 0.0 ? std::fabs((e.computed_disp - e.target) / e.target) : 0.0;
}
}  // namespace

void flexibility_failure_rows(int n, std::int32_t level, std::int32_t dof) {
    const std::vector<double> zeros(static_cast<std::size_t>(n + 1), 0.0);
    write_cap_point(U_POINT_SCRATCH, -level, zeros);
    write_cap_point(U_POINT_SCRATCH, -level, std::span<const double>(zeros.data(), static_cast<std::size_t>(n)));
    std::vector<double> unit(static_cast<std::size_t>(n), 0.0);
    if (dof >= 1 && dof <= n) unit[static_cast<std::size_t>(dof - 1)] = 1.0;
    write_cap_point(U_FLEXIBILITY_SCRATCH, level, unit);
}

void flexibility_point_rows(int n, std::int32_t level, double p, const double* u) {
    std::vector<double> row{p};
    row.insert(row.end(), u, u + n);
    write_cap_point(U_POINT_SCRATCH, level, row);
    // Displacement per unit force; the raw displacement when no force is applied.
    std::vector<double> flex(u, u + n);
    if (!(std::fabs(p) < ZERO_FORCE))
        for (double& v : flex) v /= p;
    write_cap_point(U_POINT_SCRATCH, level, flex);
    write_cap_point(U_FLEXIBILITY_SCRATCH, level, flex);
}

double pushover_factor() {
    const EstimationState& e = estimation;
    const std::int32_t p = e.point_index;
    return p >= 1 && p <= MAX_PUSHOVER_FACTORS ? e.push_factor(p) : 0.0;
}

void pushover_failure_note() {
    io::write(U_SUMMARY_REPORT, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {estimation.point_index, pushover_factor()});
    const char* note = "('    ** SOLUTION NOT ACHIEVED ',/,'    ** NO CONVERGENCE ON PILE CAP')";
    io::write(U_SUMMARY_REPORT, note);
    io::write(U_RESULTS_REPORT, note);
}

bool target_test(const double* u, std::int32_t n, double t_reached) {
    EstimationState& e = estimation_run.estimation;
    const std::int32_t d = e.target_dof;
    e.computed_disp = d >= 1 && d <= n ? u[d - 1] : 0.0;
    const bool short_of_load = t_reached < FULL_LOAD_TOL;
    e.factor_reached = short_of_load ? t_reached : 1.0;
    if (e.target_state == TARGET_SINGLE_NO_TEST || e.target_state == TARGET_DONE) {
        // A single run: no test against the target.
        e.target_state = TARGET_DONE;
        return true;
    }
    const double err = target_error(e);
    // The last analysis allowed that stopped short, once the point has an
    // analysis that carried its whole load, is a trial too: the point ends
    // with one more analysis at the best factor found, never at this state.
    if (e.target_state == TARGET_LAST && short_of_load && e.converged_analyses > 0) e.target_state = TARGET_MORE;
    if (e.target_state == TARGET_MORE) {
        io::write(U_RUNTIME_LOG,
                  "(/,5X,'STIFFNESS ESTIMATION, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',F11.4,' ERROR(%): ',"
                  "F11.4)",
                  {e.computed_disp, e.target, 100.0 * err});
        if (short_of_load) {
            // A trial: the point goes on, so its line says completed; the
            // part of the load reached is told on the log.
            io::write(U_RUNTIME_LOG, "(5X,'STIFFNESS ESTIMATION, ',' SOLUTION AT ',F8.2,' % OF THE ITERATION LOAD')",
                      {100.0 * t_reached});
            STATUSWR(CS_ESTIMATION_COMPLETED);
            return false;
        }
        if (err > e.tolerance_pct / 100.0) {
            STATUSWR(CS_ESTIMATION_COMPLETED);
            return false;
        }
        e.target_state = TARGET_DONE;
        return true;
    }
    const char* fmt = e.target_state == TARGET_BEST
                          ? "(/,5X,'STIFFNESS ESTIMATION, ',' BEST FACTOR, ',' COMPUTED DEF.: ',F11.4,' TARGET DEF.: ',"
                            "F11.4,' ERROR(%): ',F11.4)"
                          : "(/,5X,'STIFFNESS ESTIMATION, ',' MAX. ITER. REACHED, ',' COMPUTED DEF.: ',F11.4,"
                            "' TARGET DEF.: ',F11.4,' ERROR(%): ',F11.4)";
    io::write(U_RUNTIME_LOG, fmt, {e.computed_disp, e.target, 100.0 * err});
    return true;
}

void stiffness_matrix_rows(const double* k, int n) {
    const int u = U_EQUIVALENT_STIFFNESS;
    io::write(u, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    for (int i = 0; i < n; ++i) {
        BLANKWR(u, 5);
        for (int j = 0; j < n; ++j) REALWR(u, 19, 5, k[i + n * j]);
        LINEENDWR(u);
    }
}

bool open_pile_results(std::int32_t& status) {
    if (io::open_replace(U_PILE_RESULTS, file_path(L_PILE_RESULTS))) return true;
    add_status_detail("    PILE RESULTS FILE CANNOT BE OPENED: " + file_path(L_PILE_RESULTS) + io::open_failure());
    status = ST_WORK_FILE;
    return false;
}

bool pile_results_pass(const PileJob& job, const double* u, int n, std::int32_t& status) {
    if (!open_pile_results(status)) return false;
    double f[6] = {0, 0, 0, 0, 0, 0};
    FVEC(job, f, u, n, status);
    io::close(U_PILE_RESULTS);
    return true;
}

double flexibility_load(const double* load, int n, double t_converged) {
    const std::int32_t d = estimation.point_index;
    return d >= 1 && d <= n ? load[d - 1] * t_converged : 0.0;
}

bool leading_point_ending(std::int32_t step, std::int32_t outcome, int n, double p, const double* u) {
    EstimationState& e = estimation_run.estimation;
    const bool flexibility = e.point_kind == POINT_FLEXIBILITY;
    const std::int32_t code = solver_state.fail_code;
    const bool first_step_failed = step == 1 && outcome == OUTCOME_STOPPED;
    // A point whose stepping stopped on a pile that did not close or a
    // singular matrix after steps converged reports its converged part like
    // one stopped by the iteration limit (the cause is on the report and the
    // log); only a point with no converged step ends here.
    if (first_step_failed && (code == PF_NO_LLP_CLOSURE || code == PF_ZERO_DETERMINANT)) {
        STATUSWR(code == PF_NO_LLP_CLOSURE ? CS_NO_PILE_CONVERGENCE : CS_SINGULAR_MATRIX);
        if (flexibility) flexibility_failure_rows(n, e.level_index, e.point_index);
        if (e.target_mode == 1) e.target_state = TARGET_FAILED;
        return true;
    }
    if (first_step_failed) {
        if (flexibility) flexibility_failure_rows(n, e.level_index, e.point_index);
        STATUSWR(CS_NO_CAP_CONVERGENCE);
        if (e.pushover_active > 0) pushover_failure_note();
        if (e.target_mode == 1) e.target_state = TARGET_FAILED;
        return true;
    }
    if (flexibility) {
        flexibility_point_rows(n, e.level_index, p, u);
        STATUSWR(CS_COMPLETED);
        return true;
    }
    return false;
}

// ------------------------------------------------ pushover and target points

void pushover_ending(const CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                     const CapVector& load) {
    const std::size_t n = static_cast<std::size_t>(w.n);
    const bool three_d = w.n == 6;
    // The load of the point is the load in equilibrium at u: the given load
    // times the load factor reached (not that of a step that failed after it).
    CapVector reached = load;
    // With cap conditions: the load at the origin in equilibrium with the
    // piles, from the force resultant of the last iteration (in 3D the force
    // on the cap's supports, of the opposite sign).
    if (w.point_conditions)
        for (std::size_t k = 0; k < n; ++k) reached[k] = three_d ? -w.pod_companion[k] : w.pod_companion[k];
    load_out = CapVector{};
    disp_out = CapVector{};
    for (std::size_t k = 0; k < n; ++k) {
        load_out[k] = reached[k];
        disp_out[k] = w.u[k];
    }
    load_reached(w.t_converged);
    // In 2D a pile pass that sets a status writes no pushover report.
    if (pile_results_pass(cap_job({PASS_FINAL}), w.u.data(), w.n, status) && (three_d || status == 0)) {
        EstimationState& e = estimation_run.estimation;
        const std::int32_t type = three_d ? 3 : ANALYSIS_2D;
        PUSHCAPWR(e.pushover_count, type, e.point_index, pushover_factor(), load_out.data(), disp_out.data());
        ENVEWRP(three_d ? run_control.analysis_type : ANALYSIS_2D);
        if (report_status != ST_OK) status = report_status;
    }
}

void target_ending(const CapSolveWork& w, std::int32_t& status) {
    const bool three_d = w.n == 6;
    if (!target_test(w.u.data(), w.n, w.t_converged)) return;
    // The last analysis of the point (the last allowed, or the one at the
    // best factor found) still off the tolerance, or stopped short of its
    // load: the point gets its stiffness at the state reached, and a status
    // line that says the target was not reached.
    const EstimationState& e = estimation;
    const bool last = e.target_state == TARGET_LAST || e.target_state == TARGET_BEST;
    const bool missed = last && (target_error(e) > e.tolerance_pct / 100.0 || w.t_converged < FULL_LOAD_TOL);
    stiffness_matrix_rows(w.k_last.data(), w.n);
    if (pile_results_pass(cap_job({PASS_STIFFNESS}), w.u.data(), w.n, status) && (three_d || status == 0)) {
        set_report_switches(case_control.print_option, case_control.print_every_n);
        EQVSTIFFWR(three_d ? ANALYSIS_3D : ANALYSIS_2D);
    } else if (!three_d) {
        // A 2D point whose pile pass failed ends here, at the stiffness pass.
        return;
    }
    load_reached(w.t_converged, missed);
}

}  // namespace pilecap::cap
