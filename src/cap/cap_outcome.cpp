// The ending of one analysis point of the group solver, 3D or 2D: the
// summary of the pile warnings queued in the last evaluation of all piles,
// the case-status line, the endings of flexibility, pushover and
// target-deflection points, and the ordinary ending: the cap table (TABLE L)
// with the load reached, and the final pass in which every pile stores and
// prints its results at the converged displacement.
#include <string>

#include "cap/cap_branches.h"
#include "cap/cap_point.h"
#include "cap/cap_solve_work.h"
#include "cap/cap_state.h"
#include "cap/group_sums.h"
#include "cap/point_endings.h"
#include "model/case_state.h"
#include "model/run_codes.h"
#include "model/estimation_run.h"
#include "reports/pile_report_region.h"
#include "reports/point_reports.h"
#include "model/solver_state.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "pile/pile_results.h"
#include "reports/cap_tables.h"
#include "reports/envelopes.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

constexpr int WARNING_LINE = 256;             // characters of one queued warning line

struct PileWarningKind {
    const std::int32_t SolverState::*count;
    const char* report;    // on the results report
    const char* reached;   // on the runtime log with extended axial curves
    const char* may_fail;  // on the runtime log otherwise
};

const PileWarningKind PILE_WARNING_KINDS[] = {
    {&SolverState::n_bearing_warnings,
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN BEARING!',/,5X,15X,'AXIAL DISPLACEMENT ESTIMATED IS "
     "LARGER THAN',/,5X,15X,'MAXIMUM DISPLACEMENT DEFINED',' IN AXIAL LOAD-DISPLACEMENT CURVE')",
     "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN BEARING!')",
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN BEARING!')"},
    {&SolverState::n_pullout_warnings,
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN PULL OUT!',/,5X,15X,'AXIAL DISPLACEMENT ESTIMATED IS "
     "SMALLER THAN',/,5X,15X,'MINIMUM DISPLACEMENT DEFINED',' IN AXIAL LOAD-DISPLACEMENT CURVE')",
     "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN PULL OUT!')",
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN PULL OUT!')"},
    {&SolverState::n_torsion_warnings,
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN TORSION!',/,5X,15X,'TORSIONAL ROTATION ESTIMATED IS "
     "LARGER/SMALLER',/,5X,15X,'THAN MAXIMUM/MINIMUM ROTATION DEFINED',' IN TORQUE-ROTATION CURVE')",
     "(/,5X,'** WARNING **  ','SOME PILES REACHED MAXIMUM',' IN TORSION!')",
     "(/,5X,'** WARNING **  ','SOME PILES MAY FAIL IN TORSION!')"},
};

// The same in 2D (no torsion): other texts, and the runtime-log line does
// not depend on extended axial curves.
const PileWarningKind PILE_WARNING_KINDS_2D[] = {
    {&SolverState::n_bearing_warnings,
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN BEARING!',/,5X,15X,'AXIAL DISPLACEMENT ESTIMATED IS "
     "LARGER THAN',/,5X,15X,'MAXIMUM DISPLACEMENT DEFINED',' IN LOAD-SETTLEMENT CURVE')",
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN BEARING!')",
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN BEARING!')"},
    {&SolverState::n_pullout_warnings,
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN PULL OUT!',/,5X,15X,'AXIAL DISPLACEMENT ESTIMATED IS "
     "SMALLER THAN',/,5X,15X,'MINIMUM DISPLACEMENT DEFINED',' IN LOAD-SETTLEMENT CURVE')",
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN PULL OUT!')",
     "(/,5X,'** WARNING **  ','SOME PILES, MAY FAIL IN PULL OUT!')"},
};

// A work file that cannot be opened or read back ends the run with a status.
bool work_file_error(std::int32_t& status, const char* what, int line) {
    add_status_detail(std::string("    ") + what + ": " + file_path(line));
    status = ST_WORK_FILE;
    return false;
}

// Copies the queued warning records (three lines each) into the reports:
// the results report unless it is kept from them, then the runtime log.
bool copy_pile_warnings(std::int32_t& status, bool to_results) {
    const SolverState& s = solver_state;
    const int n_lines = 3 * (s.n_bearing_warnings + s.n_pullout_warnings + s.n_torsion_warnings);
    if (!io::open_read(U_PILE_WARNING, file_path(L_PILE_WARNING))) {
        const std::string why = "PILE WARNING FILE CANNOT BE OPENED" + io::open_failure();
        return work_file_error(status, why.c_str(), L_PILE_WARNING);
    }
    std::string line;
    for (int k = 0; k < n_lines; ++k) {
        if (!io::read_line(U_PILE_WARNING, line).ok()) {
            io::close(U_PILE_WARNING);
            return work_file_error(status, "PILE WARNING FILE CANNOT BE READ BACK", L_PILE_WARNING);
        }
        line.resize(WARNING_LINE, ' ');
        if (to_results) io::write(U_RESULTS_REPORT, "(A256)", {line});
        io::write(U_RUNTIME_LOG, "(A256)", {line});
    }
    io::close(U_PILE_WARNING);
    return true;
}

}  // namespace

bool pile_warning_summary(std::int32_t& status, std::int32_t analysis_type) {
    SolverState& s = solver_state;
    const bool two_d = analysis_type == ANALYSIS_2D;
    const bool extended = run_control.extend_axial_curves == 1;
    // In 2D the warnings reach the results report during an estimation too.
    const bool to_results = two_d || !estimation_active();
    const std::span<const PileWarningKind> kinds = two_d ? std::span<const PileWarningKind>(PILE_WARNING_KINDS_2D)
                                                         : std::span<const PileWarningKind>(PILE_WARNING_KINDS);
    for (const PileWarningKind& k : kinds) {
        if (s.*k.count <= 0) continue;
        if (to_results) io::write(U_RESULTS_REPORT, k.report);
        io::write(U_RUNTIME_LOG, extended ? k.reached : k.may_fail);
        s.fail_code = PF_AXIAL_LIMIT;
    }
    if (s.fail_code != PF_AXIAL_LIMIT) return true;
    // A target point goes on to its own ending: an analysis that carried its
    // load with warnings is tested like any other, and one that stopped
    // short is a trial of the search.
    return copy_pile_warnings(status, to_results);
}

void group_reduction_table(int n) {
    reduction_factor_table(n, run_control.group_reduction_option);
}

void table_l(std::span<double> load, std::span<const double> u, std::int32_t iteration,
             const PointConditions* point) {
    const int n = static_cast<int>(load.size());
    CapPointValues values;
    bool shifted = false;
    if (point != nullptr) {
        for (std::size_t k = 0; k < load.size(); ++k) load[k] = point->origin_load[k];
        std::int32_t differs = 0;
        PODSHIFT(u.data(), load.data(), point->xyz.data(), values.disps, values.loads, point->given_loads.data(),
                 point->flags.data(), differs, n);
        PODMARK(point->flags.data(), values.load_marks, values.disp_marks, n);
        for (std::size_t k = 0; k < 3; ++k) values.xyz[k] = point->xyz[k];
        shifted = differs != 0;
    }
    write_table_l({load, u, iteration, shifted ? &values : nullptr});
    EstimationState& e = estimation_run.estimation;
    if (e.target_dof >= 1 && e.target_dof <= n) e.computed_disp = u[static_cast<std::size_t>(e.target_dof - 1)];
    if (n == 3)
        CAPENV<1>(std::span<const double, 3>(load.data(), 3), std::span<const double, 3>(u.data(), 3));
    else
        CAPENV<2>(std::span<const double, 6>(load.data(), 6), std::span<const double, 6>(u.data(), 6));
}

void load_reached(double t_converged, bool target_missed) {
    const bool short_of_load = t_converged < FULL_LOAD_TOL;
    if (short_of_load) {
        const double pct = 100.0 * t_converged;
        const char* fmt =
            "(/,5X,'** WARNING **  ','  GROUP COULD NOT GET SOLUTION FOR 100% OF THE LOAD',/,5X,'               ',"
            "'  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)";
        io::write(U_RESULTS_REPORT, fmt, {pct});
        io::write(U_SUMMARY_REPORT, fmt, {pct});
    }
    if (target_missed) {
        STATUSWR(CS_TARGET_NOT_REACHED);
    } else if (short_of_load) {
        STATUSWR(CS_PARTIAL_LOAD, t_converged);
        // The envelopes of the series hold this state: their reports name it.
        if (estimation.point_kind == POINT_TOTAL_LOAD)
            note_stopped_short(case_control.analysis_index, 100.0 * t_converged);
    } else {
        STATUSWR(CS_COMPLETED);
    }
}

namespace {

// The passive resistance of an embedded cap (its block and plot line),
// written only where the cap is embedded and its side resistance modelled
// (lateral model 0 or 1); n forces: along y, and along z in 3D.
void embedded_cap_resistance(const CapSolveWork& w, int n) {
    const std::int32_t model = cap_passive_model.lateral_model;
    if (run_control.cap_passive_option <= 0 || (model != 0 && model != 1)) return;
    const double forces[2] = {w.cap_force_y, w.cap_force_z};
    passive_resistance_table(std::span<const double>(forces, static_cast<std::size_t>(n)), w.cap_lever,
                             pile_cap.width_zz, case_control.print_option);
}

// The pass at the converged displacement in 3D: every pile stores and
// prints its results, then the report of the analysis is written.
void final_pass_3d(const CapSolveWork& w, std::int32_t& status) {
    embedded_cap_resistance(w, 2);
    if (case_control.print_option > 0) {
        io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    if (!pile_results_pass(cap_job({PASS_FINAL}), w.u.data(), 6, status)) return;
    set_report_switches(case_control.print_option, case_control.print_every_n);
    std::int32_t kind = ENVELOPE_CURRENT, envelope = ENVELOPE_CURRENT;
    ENVEWR(kind, envelope);
    if (status == 0) status = report_status;
    if (estimation.point_kind == POINT_TOTAL_LOAD) advance_series_counter();
}

// The same in 2D (the embedded cap's resistance along y only), where a
// pile pass that sets a status ends the point.
void final_pass_2d(const CapSolveWork& w, std::int32_t& status) {
    embedded_cap_resistance(w, 1);
    if (case_control.print_option > 0) {
        io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    if (!pile_results_pass(cap_job({PASS_FINAL}), w.u.data(), 3, status) || status != 0) return;
    set_report_switches(case_control.print_option, case_control.print_every_n);
    pile_report(ENVELOPE_CURRENT, ENVELOPE_CURRENT, ANALYSIS_2D);
    if (status == 0) status = report_status;
    if (status == 0 && estimation.point_kind == POINT_TOTAL_LOAD) advance_series_counter();
}

// The n components of load and u as the load and displacement of a target
// point, the others zero.
void target_point_values(std::size_t n, const CapVector& load, const CapVector& u, CapVector& load_out,
                         CapVector& disp_out) {
    load_out = CapVector{};
    disp_out = CapVector{};
    for (std::size_t k = 0; k < n; ++k) {
        load_out[k] = load[k];
        disp_out[k] = u[k];
    }
}

// The branch of the case status; true when the cap table and the final pass follow.
bool case_status(const CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 const CapVector& load) {
    const double p = flexibility_load(w.load_ref.data(), w.n, w.t_converged);
    if (leading_point_ending(w.step, w.outcome, w.n, p, w.u.data())) return false;
    const EstimationState& e = estimation;
    if (e.pushover_active > 0) {
        pushover_ending(w, status, load_out, disp_out, load);
        return false;
    }
    if (e.target_mode == 1) {
        // In 2D the values were set before the leading endings.
        if (w.n == 6) target_point_values(6, load, w.u, load_out, disp_out);
        // A single run with a target (state 0) takes the stiffness pass too:
        // the driver reads its springs back.
        if (e.target_state >= 0) {
            target_ending(w, status);
            return false;
        }
    }
    return true;
}

// The ordinary ending: reduction table, TABLE L (with the conditions at the
// point of definition), load reached and the final pass.
void ordinary_ending(const CapSolveWork& w, std::int32_t& status, CapVector& load, const CapVector& point_load,
                     CapVector* point_disp) {
    const std::size_t n = static_cast<std::size_t>(w.n);
    const bool three_d = w.n == 6;
    if (run_control.group_reduction_option > 0) group_reduction_table(w.n);
    PointConditions point;
    if (w.point_conditions) {
        for (std::size_t k = 0; k < n; ++k) {
            if (point_disp != nullptr) (*point_disp)[k] = w.disp_ref[k] * w.t_converged;
            point.flags[k] = w.dof_flags[k];
            point.given_loads[k] = point_load[k] * w.t_converged;
            // The force resultant of the last iteration (in 3D the force on
            // the cap's supports, of the opposite sign).
            point.origin_load[k] = three_d ? -w.pod_companion[k] : w.pod_companion[k];
        }
        for (std::size_t k = 0; k < 3; ++k) point.xyz[k] = w.point_xyz[k];
    }
    table_l(std::span<double>(load).first(n), std::span<const double>(w.u).first(n), w.iteration,
            w.point_conditions ? &point : nullptr);
    load_reached(w.t_converged);
    // A run stopped at a peak or a plateau of the group's resistance names
    // the largest load it carried as that.
    if (w.outcome == OUTCOME_STOPPED && w.t_converged < FULL_LOAD_TOL)
        group_limit_warning(w.group_limit, w.t_converged);
    if (three_d)
        final_pass_3d(w, status);
    else
        final_pass_2d(w, status);
}

}  // namespace

// Outcome of one analysis point, after the stepping (or at once when no
// step ran).
void cap_outcome(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 CapVector& load, const CapVector& point_load, CapVector* point_disp) {
    const std::size_t n = static_cast<std::size_t>(w.n);
    const bool three_d = w.n == 6;
    // Every ending reports the load in equilibrium at u: the given load times
    // the load factor reached, not the load of a step that failed after it.
    for (std::size_t k = 0; k < n; ++k) load[k] = w.load_ref[k] * w.t_converged;
    if (pile_warning_summary(status, three_d ? ANALYSIS_3D : ANALYSIS_2D)) {
        if (!three_d && estimation.target_mode == 1) target_point_values(3, load, w.u, load_out, disp_out);
        if (case_status(w, status, load_out, disp_out, load)) ordinary_ending(w, status, load, point_load, point_disp);
    }
}

}  // namespace pilecap::cap
