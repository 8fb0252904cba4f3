// What the 3D group solver writes while it steps and iterates: the progress
// lines for the host, the step and iteration lines of the runtime log, the
// stiffness and increment rows of the cap iteration dump, and the warning
// when the stepping stops short of the full load.
#include <string>

#include "cap/cap_point.h"
#include "cap/cap_solve_work.h"
#include "model/solver_state.h"
#include "model/global_soil_move.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "model/case_state.h"
#include "model/run_status.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// The second number pair of a progress line, or none.
enum class ProgressVariant { Plain, Point, Dof };

// Sets first in every case but second only when the result is not Plain, so a caller that gets
// Plain must leave second unread.
ProgressVariant progress_variant(std::int32_t& first, std::int32_t& second) {
    const EstimationState& e = estimation;
    first = e.point_index;
    // A run of one point, and the last point of any series, gets the plain record whatever the
    // estimation mode, so this test has to come before the pushover and target tests.
    if (e.n_points == 1 || e.point_index == e.n_points) return ProgressVariant::Plain;
    if (e.pushover_active == 1) {
        // The last point is already handled as Plain, so it is left out of the total: with
        // n_points 11, point 3 shows as 3/10 and point 11 carries no pair.
        second = e.n_points - 1;
        return ProgressVariant::Point;
    }
    second = e.level_index;
    // Both labels show the same pair of point_index and level_index; target_mode only decides
    // whether it is headed POINT or DOF.
    return e.target_mode == 1 ? ProgressVariant::Point : ProgressVariant::Dof;
}

}  // namespace

bool estimation_active() { return estimation.stiffness_mode > 0 || estimation.pushover_active > 0; }

// Builds the format and the item list side by side. Each piece added to one needs its counterpart
// in the other, in the same order: an Iteration record with a number pair has nine fields and nine
// items.
void progress_record(std::int32_t mode, ProgressKind kind, std::int32_t step, double t, std::int32_t iteration,
                     bool two_d) {
    const bool comb = mode == 1;
    std::string fmt = comb ? "('- ANALYSIS FOR LOAD COMB ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,"
                           : "('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";
    std::int32_t first = 0, second = 0;
    const ProgressVariant v = progress_variant(first, second);
    // These four items fill the four integer fields of the heading, so the total must follow the
    // same comb choice as the heading text.
    std::vector<io::Item> items{case_control.analysis_index, comb ? n_combinations : n_load_cases,
                                run_timing.step_threads, run_timing.max_threads};
    if (v != ProgressVariant::Plain) {
        fmt += v == ProgressVariant::Point ? "' POINT:',I3,'/',I3," : "' DOF:',I3,'/',I3,";
        items.emplace_back(first);
        items.emplace_back(second);
    }
    // The 2D DOF record keeps the wide load factor of the plain record.
    const bool wide = v == ProgressVariant::Plain || (two_d && v == ProgressVariant::Dof);
    const char* tcur = wide ? "F10.4" : "F9.3";
    // Added before the switch because all three endings open with the STEP field; the load factor
    // and iteration follow only where the ending has fields for them.
    items.emplace_back(step);
    switch (kind) {
        case ProgressKind::Iteration:
            fmt += std::string("' STEP:',I5,' TCUR:',") + tcur + ",' ITERATION:',I5,/)";
            items.emplace_back(t);
            items.emplace_back(iteration);
            break;
        case ProgressKind::StepDone:
            fmt += std::string("' STEP:',I5,' TCUR:',") + tcur + ",' COMPLETED',/)";
            items.emplace_back(t);
            break;
        case ProgressKind::Finished:
            fmt += "' STEP:',I5,' COMPLETED',/)";
            break;
    }
    PROGRESSWR(fmt, std::span<const io::Item>(items));
}

void cap_progress(const CapSolveWork& w, ProgressKind kind) {
    // A completed step reports the load factor it converged at, not the working tcur. For Finished
    // the value passed is unused, since that record has no TCUR field.
    const double t = kind == ProgressKind::StepDone ? w.t_converged : w.tcur;
    progress_record(w.mode, kind, w.step, t, w.iteration, false);
}

void log_step_start(const CapSolveWork& w) { log_step_line(w.step, w.tcur, w.dtcur); }

void log_iteration(const CapSolveWork& w) {
    // The norms are given by position, so their order here must follow that of IterationNorms:
    // increments, totals, largest components, errors, each as a translation and rotation pair.
    const IterationNorms n{w.inc_dsp, w.inc_rot, w.tot_dsp, w.tot_rot, w.max_dsp, w.max_rot, w.err_dsp, w.err_rot};
    log_iteration_lines(w.iteration, n);
}

bool begin_warned_evaluation(double tcur, std::int32_t& status) {
    // Runs before the file is opened, so the soil movements already stand at tcur when a failed
    // opening returns false.
    SMDATASTEP(tcur);
    // A pile-warning file that cannot be opened ends the run with a status,
    // not the process.
    if (!io::open_replace(U_PILE_WARNING, file_path(L_PILE_WARNING))) {
        add_status_detail("    PILE WARNING FILE CANNOT BE OPENED: " + file_path(L_PILE_WARNING) + io::open_failure());
        status = ST_WORK_FILE;
        return false;
    }
    return true;
}

void end_warned_evaluation() { io::close(U_PILE_WARNING); }

// t_before is a fraction of the full load and is printed as a percentage: 0.625 gives 62.50.
void peak_passed_warning(double t_before) {
    const char* fmt = "(/,5X,'** WARNING **  ','THE GROUP PASSED A PEAK OF ITS RESISTANCE',/,5X,'               ',"
                      "'  LARGEST LOAD CARRIED BEFORE THE PEAK ',F8.2,'% OF THE TOTAL LOAD',/)";
    const double pct = 100.0 * t_before;
    if (!estimation_active()) io::write(U_RESULTS_REPORT, fmt, {pct});
    io::write(U_RUNTIME_LOG, fmt, {pct});
    // Flushed at once so that the warning is in the log file even if the run ends abruptly
    // afterwards.
    io::flush(U_RUNTIME_LOG);
}

void group_limit_warning(GroupLimit limit, double t) {
    // With None gone, the choice below needs only one test: what is not Peak is worded as a
    // plateau.
    if (limit == GroupLimit::None) return;
    const char* fmt =
        limit == GroupLimit::Peak
            ? "(/,5X,'** WARNING **  ','THE GROUP REACHED A PEAK OF ITS RESISTANCE',/,5X,'               ',"
              "'  LARGEST LOAD CARRIED, AT THE PEAK ',F8.2,'% OF THE TOTAL LOAD',/)"
            : "(/,5X,'** WARNING **  ','THE GROUP REACHED A PLATEAU OF ITS RESISTANCE',/,5X,'               ',"
              "'  LARGEST LOAD CARRIED, ON THE PLATEAU ',F8.2,'% OF THE TOTAL LOAD',/)";
    const double pct = 100.0 * t;
    if (!estimation_active()) io::write(U_RESULTS_REPORT, fmt, {pct});
    io::write(U_RUNTIME_LOG, fmt, {pct});
    io::flush(U_RUNTIME_LOG);
}

void singular_matrix_warning() {
    io::write(U_RESULTS_REPORT, "(5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO',/)");
    io::write(U_RUNTIME_LOG, "(/,/,5X,'** WARNING **  ','DETERMINANT OF STIFFNESS MATRIX IS ZERO',/)");
    io::flush(U_RUNTIME_LOG);
    // This code is what later makes stepping_stopped_warning return without a second message for
    // the same failure.
    solver_state.fail_code = PF_ZERO_DETERMINANT;
}

// Both increments must be positive. The test is written as what is accepted, so a NaN in either
// one is refused as well.
bool stepping_bounded(std::int32_t& status) {
    if (case_control.load_increment > 0.0 && case_control.min_load_increment > 0.0) return true;
    add_status_detail("    LOAD INCREMENT AND MINIMUM LOAD INCREMENT MUST BE GREATER THAN ZERO");
    status = ST_INPUT_INVALID;
    return false;
}

// Picks one message by rank: unstable first, then the pile or matrix failure in fail_code, and the
// ending of the iterations only when no listed fail code applies. An unstable step is therefore
// reported even if fail_code holds PF_ZERO_DETERMINANT.
void stepping_stopped_warning(bool unstable, StepEnding ending) {
    std::string_view fmt;
    std::vector<io::Item> items;
    if (unstable)
        fmt = "(/,/,5X,'** WARNING **  ','PILE CAP REACHES NO STABLE STATE UNDER THE LOAD OF THE STEP',/)";
    else
        switch (solver_state.fail_code) {
        case PF_NO_LLP_CLOSURE:
            fmt = "(/,/,5X,'** WARNING **  ','NO CLOSURE ON LATERAL PILE ANALYSIS    ',/)";
            break;
        case PF_PY_TOO_SHORT:
            fmt = "(/,/,5X,'** WARNING **  ','P-Y CURVES DO NOT EXTEND LENGTH OF PILE(S)',/)";
            break;
        case PF_ZERO_DETERMINANT:
            return;  // written when the singular matrix was met
        default:
            // The ending names what stopped the last step, not an iteration
            // limit it never reached.
            switch (ending) {
            case StepEnding::NotLowered:
                fmt = "(/,/,5X,'** WARNING **  ','CAP ITERATIONS DO NOT LOWER THE UNBALANCED LOAD',/)";
                break;
            case StepEnding::Wandered:
                // The doubled apostrophe stands for a single one inside a quoted format string.
                fmt = "(/,/,5X,'** WARNING **  ','CAP CORRECTIONS CARRY THE CAP FAR FROM THE STEP''S LOAD',/)";
                break;
            case StepEnding::Limit:
                fmt = "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER,',I5,2X,'ITERATIONS',/)";
                // The only message with a number field, hence the only one that adds an item. It
                // prints the case's iteration limit, not a count taken from the step.
                items.emplace_back(case_control.max_cap_iterations);
                break;
            }
            break;
    }
    const std::span<const io::Item> it(items);
    if (!estimation_active()) io::write(U_RESULTS_REPORT, fmt, it);
    io::write(U_RUNTIME_LOG, fmt, it);
    io::flush(U_RUNTIME_LOG);
}

}  // namespace pilecap::cap
