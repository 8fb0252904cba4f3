// The ending of one 3D analysis point: the summary of the pile warnings
// queued in the last evaluation of all piles, the case-status line, the cap
// table (TABLE L) with the load reached, and the final pass in which every
// pile stores and prints its results at the converged displacement.
#include <string>

#include "cap/cap_branches.h"
#include "cap/cap_solve_work.h"
#include "cap/group_sums.h"
#include "model/solver_state.h"
#include "model/group_factors.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "pile/pile_results.h"
#include "reports/envelopes.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

constexpr double ONE_LESS_TOL = 1.0 - 1e-14;  // a load factor this close to 1 is the full load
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
    const bool two_d = analysis_type == 2;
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
    if (!copy_pile_warnings(status, to_results)) return false;
    if (estimation.target_mode == 1) estimation.target_state = TARGET_FAILED;
    return true;
}

void reduction_factor_table(std::int32_t analysis_type) {
    const bool predefined = run_control.group_reduction_option == 3 || run_control.group_reduction_option == 4;
    const char* groups = analysis_type == 2 ? "GROUPS'" : "GROUPS, COMBINED Y AND Z DIRECTIONS'";
    const std::string head =
        std::string("(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE',1X,'") + groups + ",/,7X," +
        (predefined ? "'USING A PREDEFINED MOVEMENT',7X,"
                    : "'ESTIMATED USING MOVEMENT IN',1X,'THE DIRECTION OF PILE CAP DISPLACEMENTS',/,7X,") +
        "'                                 ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
    io::write(U_RESULTS_REPORT, head);
    io::write(U_SUMMARY_REPORT, head);
    io::write(U_RESULTS_PLOT, "(7X,'*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*')");
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            BLANKWR(u, 12);
            INTWR(u, 5, i);
            BLANKWR(u, 5);
            REALWR(u, 12, 4, group_factors.p_mult(i));
            BLANKWR(u, 1);
            REALWR(u, 12, 4, group_factors.y_mult(i));
            LINEENDWR(u);
        }
        const int p = U_RESULTS_PLOT;
        INTWR(p, 10, i);
        BLANKWR(p, 4);
        REALWR(p, 18, 8, group_factors.p_mult(i));
        BLANKWR(p, 4);
        REALWR(p, 18, 8, group_factors.y_mult(i));
        LINEENDWR(p);
    }
}

namespace {

// The load and the displacement at the origin, as on the results report.
void origin_block(int unit, const CapVector& load, const CapVector& u) {
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(unit, CAP_LOAD_HEAD, {l.unit_force4, l.unit_force4, l.unit_force4});
    cap_value_line(unit, &load[0], true);
    io::write(unit, CAP_MOMENT_HEAD,
              {l.unit_force, l.sym_dash, l.unit_disp, l.unit_force, l.sym_dash, l.unit_disp, l.unit_force,
               l.sym_dash, l.unit_disp});
    cap_value_line(unit, &load[3], true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(unit, CAP_DISP_HEAD, {l.unit_disp, l.unit_disp, l.unit_disp});
    cap_value_line(unit, &u[0], false);
    io::write(unit, CAP_ROTATION_HEAD, {l.unit_rad, l.unit_rad, l.unit_rad});
    cap_value_line(unit, &u[3], false);
}

void case_summary_block(const CapVector& load, const CapVector& u) {
    const UnitLabels& l = unit_labels;
    const int s = U_CASE_SUMMARY;
    io::write(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(s,
              "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,3X,'LOAD Z,',A3,2X,1X,' MOM X,',A3,A1,A2,1X,1X,' MOM Y,',"
              "A3,A1,A2,1X,1X,' MOM Z,',A3,A1,A2)",
              {l.unit_force, l.unit_force, l.unit_force, l.unit_force, l.sym_dash, l.unit_disp, l.unit_force,
               l.sym_dash, l.unit_disp, l.unit_force, l.sym_dash, l.unit_disp});
    BLANKWR(s, 7);
    for (double v : load) REALWR(s, 15, 5, LBTOKIPS(v));
    LINEENDWR(s);
    io::write(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(s,
              "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,4X,'DISP Z,',A2,2X,3X,' ROT X,',A3,2X,3X,' ROT Y,',A3,2X,"
              "3X,' ROT Z,',A3)",
              {l.unit_disp, l.unit_disp, l.unit_disp, l.unit_rad, l.unit_rad, l.unit_rad});
    BLANKWR(s, 7);
    for (double v : u) REALWR(s, 15, 5, v);
    LINEENDWR(s);
}

void plot_block(const CapVector& load, const CapVector& u) {
    const int p = U_RESULTS_PLOT;
    io::write(p, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(p, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    for (double v : load) {
        REALWR(p, 18, 8, v);
        BLANKWR(p, 5);
    }
    LINEENDWR(p);
    io::write(p, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    for (double v : u) {
        REALWR(p, 18, 8, v);
        BLANKWR(p, 5);
    }
    LINEENDWR(p);
}

void table_l(const CapSolveWork& w, CapVector& load, const CapVector& point_load) {
    io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    if (w.point_conditions) {
        CapVector given{};
        for (std::size_t k = 0; k < 6; ++k) given[k] = point_load[k] * w.t_converged;
        point_table(w, load, given);
    }
    origin_block(U_RESULTS_REPORT, load, w.u);
    io::write(U_RESULTS_REPORT, "(/,/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4)", {w.iteration});
    io::write(U_RUNTIME_LOG, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {w.iteration});
    io::flush(U_RUNTIME_LOG);
    case_summary_block(load, w.u);
    EstimationState& e = estimation;
    if (e.target_dof >= 1 && e.target_dof <= 6) e.computed_disp = w.u[static_cast<std::size_t>(e.target_dof - 1)];
    io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    origin_block(U_SUMMARY_REPORT, load, w.u);
    plot_block(load, w.u);
    CAPENV<2>(std::span<const double, 6>(load), std::span<const double, 6>(w.u));
}

}  // namespace

void load_reached(double t_converged) {
    if (t_converged < ONE_LESS_TOL) {
        const double pct = 100.0 * t_converged;
        const char* fmt =
            "(/,5X,'** WARNING **  ','  GROUP COULD NOT GET SOLUTION FOR 100% OF THE LOAD',/,5X,'               ',"
            "'  RESULTS ARE FOR ',F8.2,'% OF THE TOTAL LOAD',/)";
        io::write(U_RESULTS_REPORT, fmt, {pct});
        io::write(U_SUMMARY_REPORT, fmt, {pct});
        STATUSWR(CS_PARTIAL_LOAD, t_converged);
    } else {
        STATUSWR(CS_COMPLETED);
    }
}

namespace {

void passive_resistance_table(const CapSolveWork& w) {
    const std::int32_t model = cap_passive_model.lateral_model;
    if (run_control.cap_passive_option <= 0 || (model != 0 && model != 1)) return;
    const double forces[2] = {w.cap_force_y, w.cap_force_z};
    passive_resistance_rows(forces, w.cap_lever, case_control.print_option);
}

// The pass at the converged displacement: every pile stores and prints its
// results, then the report of the analysis is written.
void final_pass(const CapSolveWork& w, std::int32_t& status) {
    solver_state.pass_kind = PASS_FINAL;
    passive_resistance_table(w);
    if (case_control.print_option > 0) {
        io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
        io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    }
    if (!pile_results_pass(w.u.data(), 6, status)) return;
    report_print_option = case_control.print_option;
    report_print_every_n = case_control.print_every_n;
    std::int32_t kind = ENVELOPE_CURRENT, envelope = ENVELOPE_CURRENT;
    ENVEWR(kind, envelope);
    if (status == 0) status = report_status;
    if (estimation.point_kind == POINT_TOTAL_LOAD) case_control.series_counter += 1;
}

// The branch of the case status; true when the cap table and the final pass follow.
bool case_status(const CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 const CapVector& load) {
    const double p = flexibility_load(w.load_ref.data(), 6, w.t_converged);
    if (leading_point_ending(w.step, w.outcome, 6, p, w.u.data())) return false;
    EstimationState& e = estimation;
    if (e.pushover_active > 0) {
        pushover_ending(w, status, load_out, disp_out, load);
        return false;
    }
    if (e.target_mode == 1) {
        load_out = load;
        disp_out = w.u;
        // A single run with a target (state 0) takes the stiffness pass too:
        // the driver reads its springs back.
        if (e.target_state >= 0) return target_ending(w, status, load_out, disp_out, load);
    }
    return true;
}

}  // namespace

void passive_resistance_rows(std::span<const double> forces, double lever, std::int32_t print_option) {
    const bool two_d = forces.size() == 1;
    if (print_option >= 0) {
        const UnitLabels& l = unit_labels;
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            io::write(u, "(/,/,5X,'* PASSIVE RESISTANCE IN PILE CAP *')");
            if (two_d)
                io::write(u, "(/,5X,9X,'HORI. LOAD,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
                          {l.unit_force, l.unit_len3, l.unit_len});
            else
                io::write(u, "(/,5X,8X,'HOR. LOAD Y,',A3,4X,'HOR. LOAD Z,',A3,6X,'POSITION,',A3,6X,'EQ. DIAM,',A3)",
                          {l.unit_force, l.unit_force, l.unit_len3, l.unit_len});
            BLANKWR(u, 5);
            for (double f : forces) REALWR(u, 19, 5, LBTOKIPS(f));
            REALWR(u, 19, 5, INTOFT(lever));
            REALWR(u, 19, 5, INTOFT(pile_cap.width_zz));
            LINEENDWR(u);
        }
    }
    // The plot line: the forces and the lever, each followed by 5 blanks in
    // 3D; in 2D the lever ends the line.
    const int p = U_RESULTS_PLOT;
    io::write(p, "('* PASSIVE RESISTANCE IN PILE CAP *')");
    for (double f : forces) {
        REALWR(p, 18, 8, f);
        BLANKWR(p, 5);
    }
    REALWR(p, 18, 8, lever);
    if (!two_d) BLANKWR(p, 5);
    LINEENDWR(p);
}

void cap_value_line(int unit, const double* v, bool force) {
    BLANKWR(unit, 5);
    for (int k = 0; k < 3; ++k) REALWR(unit, 19, 5, force ? LBTOKIPS(v[k]) : v[k]);
    LINEENDWR(unit);
}

// Outcome of one analysis point, after the stepping (or at once when no
// step ran). Leaves pass_kind 0.
void cap_outcome(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                 CapVector& load, const CapVector& point_load, CapVector& point_disp, const CapVector& point_xyz) {
    (void)point_xyz;  // kept in the working values
    // Every ending reports the load in equilibrium at u: the given load times
    // the load factor reached, not the load of a step that failed after it.
    for (int k = 0; k < 6; ++k) load[k] = w.load_ref[k] * w.t_converged;
    if (pile_warning_summary(status, 3) && case_status(w, status, load_out, disp_out, load)) {
        if (run_control.group_reduction_option > 0) reduction_factor_table(3);
        if (w.point_conditions)
            for (int k = 0; k < 6; ++k) point_disp[k] = w.disp_ref[k] * w.t_converged;
        table_l(w, load, point_load);
        load_reached(w.t_converged);
        final_pass(w, status);
    }
    solver_state.pass_kind = PASS_ITERATION;
}

}  // namespace pilecap::cap
