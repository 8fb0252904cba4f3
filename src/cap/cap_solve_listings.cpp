// What the 3D group solver writes while it steps and iterates: the progress
// lines for the host, the step and iteration lines of the runtime log, the
// stiffness and increment rows of the cap iteration dump, and the warning
// when the stepping stops short of the full load.
#include <string>

#include "cap/cap_point.h"
#include "cap/cap_solve_work.h"
#include "model/solver_state.h"
#include "model/input_records.h"
#include "model/run_timing.h"
#include "model/case_control.h"
#include "model/estimation_state.h"
#include "io/file_units.h"
#include "io/progress.h"
#include "io/record_io.h"

namespace pilecap {

namespace {

// The second number pair of a progress line, or none.
enum class ProgressVariant { Plain, Point, Dof };

ProgressVariant progress_variant(std::int32_t& first, std::int32_t& second) {
    const EstimationState& e = estimation;
    first = e.point_index;
    if (e.n_points == 1 || e.point_index == e.n_points) return ProgressVariant::Plain;
    if (e.pushover_active == 1) {
        second = e.n_points - 1;
        return ProgressVariant::Point;
    }
    second = e.level_index;
    return e.target_mode == 1 ? ProgressVariant::Point : ProgressVariant::Dof;
}

}  // namespace

bool estimation_active() { return estimation.stiffness_mode > 0 || estimation.pushover_active > 0; }

void cap_progress(const CapSolveWork& w, ProgressKind kind) {
    const bool comb = w.mode == 1;
    std::string fmt = comb ? "('- ANALYSIS FOR LOAD COMB ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,"
                           : "('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' (',I2,'/',I2,' proc.)',/,";
    std::int32_t first = 0, second = 0;
    const ProgressVariant v = progress_variant(first, second);
    std::vector<io::Item> items{case_control.analysis_index, comb ? n_combinations : n_load_cases,
                                run_timing.step_threads, run_timing.max_threads};
    if (v != ProgressVariant::Plain) {
        fmt += v == ProgressVariant::Point ? "' POINT:',I3,'/',I3," : "' DOF:',I3,'/',I3,";
        items.emplace_back(first);
        items.emplace_back(second);
    }
    const char* tcur = v == ProgressVariant::Plain ? "F10.4" : "F9.3";
    items.emplace_back(w.step);
    switch (kind) {
        case ProgressKind::Iteration:
            fmt += std::string("' STEP:',I5,' TCUR:',") + tcur + ",' ITERATION:',I5,/)";
            items.emplace_back(w.tcur);
            items.emplace_back(w.iteration);
            break;
        case ProgressKind::StepDone:
            fmt += std::string("' STEP:',I5,' TCUR:',") + tcur + ",' COMPLETED',/)";
            items.emplace_back(w.t_converged);
            break;
        case ProgressKind::Finished:
            fmt += "' STEP:',I5,' COMPLETED',/)";
            break;
    }
    PROGRESSWR(fmt, std::span<const io::Item>(items));
}

void log_step_start(const CapSolveWork& w) {
    io::write(U_RUNTIME_LOG, "(5X,'STEP ',I5,', TCUR ',F10.4,', DTCUR ',F10.4)", {w.step, w.tcur, w.dtcur});
    io::flush(U_RUNTIME_LOG);
}

void log_iteration(const CapSolveWork& w) {
    io::write(U_RUNTIME_LOG, "(5X,'ITERATION ',I4)", {w.iteration});
    io::flush(U_RUNTIME_LOG);
    io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- ErrDsp ',E13.5,', IncDsp ',E13.5,', TotDsp ',E13.5)",
              {w.err_dsp, w.inc_dsp, w.tot_dsp});
    io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- ErrRot ',E13.5,', IncRot ',E13.5,', TotRot ',E13.5)",
              {w.err_rot, w.inc_rot, w.tot_rot});
    if (case_control.alt_tolerance_mode == 1)
        io::write(U_RUNTIME_LOG, "(5X,'          ',4X,'- MaxDsp ',E13.5,', MaxRot ',E13.5)", {w.max_dsp, w.max_rot});
}

void dump_stiffness(const CapSolveWork& w) {
    const int u = U_CAP_ITERATION_DUMP;
    io::write_free(u, {});
    io::write_free(u, {w.iteration});
    for (int i = 1; i <= 6; ++i) {
        const double* k = w.k_last.data();
        io::write(u, "('SS  ',I1,7E13.5)",
                  {i, k[i - 1], k[i - 1 + 6], k[i - 1 + 12], k[i - 1 + 18], k[i - 1 + 24], k[i - 1 + 30]});
    }
}

void dump_increment(const CapSolveWork& w, const CapVector& load) {
    if (w.point_conditions) {
        dump_point_increment(w);
        return;
    }
    const int u = U_CAP_ITERATION_DUMP;
    auto row = [u](const char* fmt, const CapVector& v) { io::write(u, fmt, {v[0], v[1], v[2], v[3], v[4], v[5]}); };
    row("('DDV  ',7E13.5)", w.du);
    row("('DFV  ',7E13.5)", w.r);
    row("('UDV  ',7E13.5)", w.du_step);
    row("('DV   ',7E13.5)", w.u);
    row("('FV   ',7E13.5)", load);
    row("('RV   ',7E13.5)", w.f);
}

void stepping_stopped_warning() {
    std::string_view fmt;
    std::vector<io::Item> items;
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
            fmt = "(/,/,5X,'** WARNING **  ','PILE CAP DISPL DOES NOT CONVERGE AFTER,',I5,2X,'ITERATIONS',/)";
            items.emplace_back(case_control.max_cap_iterations);
            break;
    }
    const std::span<const io::Item> it(items);
    if (!estimation_active()) io::write(U_RESULTS_REPORT, fmt, it);
    io::write(U_RUNTIME_LOG, fmt, it);
    io::flush(U_RUNTIME_LOG);
}

}  // namespace pilecap
