// Analysis points of a stiffness estimation and of a pushover analysis: the
// flexibility points per degree of freedom, the stiffness points per load
// level with the target-deflection iteration, the pushover points per load
// factor. The total-load point that ends every case is in analysis_run.cpp.
#include <cmath>
#include <string>

#include "model/run_status.h"
#include "model/run_codes.h"
#include "model/solver_state.h"
#include "model/input_records.h"
#include "driver/analysis_driver.h"
#include "driver/analysis_services.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/pile_loads.h"
#include "stiffness/target_factor.h"
#include "model/case_state.h"
#include "driver/layers.h"

namespace pilecap::driver {

namespace {

// Parameter k (1..12) of the stiffness estimation of the current case.
double parameter(int k) {
    const EstimationState& e = estimation;
    const int at = stiffness_level_count(e.n_levels) + k;
    return at >= 1 && at <= MAX_STIFFNESS_LEVELS ? e.levels(at) : 0.0;
}


// Target degree of freedom of the parameters in the analysis' numbering (2D: 6 is 3).
int target_dof_of(double value) {
    const int d = truncated(value);
    return two_d() && d == 6 ? 3 : d;
}

// Index of the load component that pushover keep flag k (1..6) names: the
// flags are ordered UX/FX, UY/FY, RZ/MZ, UZ/FZ, RY/MY, RX/MX; in 2D the load
// vector is (Fx, Fy, Mz), in 3D (Fx, Fy, Fz, Mx, My, Mz).
int keep_flag_component(int k) {
    static constexpr int COMPONENT_3D[6] = {1, 2, 6, 3, 5, 4};
    return two_d() ? k : COMPONENT_3D[k - 1];
}

}  // namespace

void PUSHTITLEWR() {
    write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT}, "(/,/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    io::write(U_RESULTS_PLOT, "(5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    io::write(U_RUNTIME_LOG, "(/,5X,'* INCREMENTAL/PUSHOVER ANALYSIS *')");
    flush_log();
}


bool close_estimation_files() {
    close_point_scratch();
    io::close(U_FLEXIBILITY_SCRATCH);
    io::close(U_STIFFNESS_MATRIX);
    return false;
}

bool work_file_failed(const char* what, int names_line, std::int32_t& status) {
    status = ST_WORK_FILE;
    add_status_detail(std::string(what) + ": " + file_path(names_line) + io::open_failure());
    return close_estimation_files();
}

void estimation_from_case(int i) {
    const LoadCase& lc = load_cases(i);
    EstimationState& e = estimation_run.estimation;
    e.n_levels = lc.n_stiffness_levels < MAX_STIFFNESS_LEVELS ? lc.n_stiffness_levels : MAX_STIFFNESS_LEVELS;
    if (e.n_levels < 0) e.n_levels = 0;
    e.stiffness_mode = lc.stiffness_mode;
    // Values past the case's own count read as 0, never as an earlier
    // case's levels or parameters.
    e.levels.clear();
    if (e.stiffness_mode > 0)
        for (int k = 1; k <= e.n_levels; ++k) e.levels(k) = lc.stiffness_levels(k);
    e.pushover_flag = lc.pushover;
    e.pushover_count = lc.n_pushover_factors < MAX_PUSHOVER_FACTORS ? lc.n_pushover_factors : MAX_PUSHOVER_FACTORS;
    if (e.pushover_count < 0) e.pushover_count = 0;
    if (e.pushover_flag > 0) {
        for (int k = 1; k <= e.pushover_count; ++k) e.push_factor(k) = lc.pushover_factors(k);
        for (int k = 1; k <= N_PUSH_KEEP; ++k) e.push_keep(k) = lc.pushover_fixed[k - 1];
    }
    int points = 1;
    if (e.stiffness_mode >= 1 && e.stiffness_mode <= 10)
        points += work.ndof;
    else if (e.stiffness_mode >= 11)
        points += stiffness_level_count(e.n_levels);
    if (e.pushover_flag > 0) points += e.pushover_count;
    e.n_points = points;
    e.target_mode = 0;
    e.pushover_active = 0;
    e.history_count = 0;
}

bool estimation_headings(int i, std::int32_t& status) {
    const int mode = estimation.stiffness_mode;
    if (mode >= 1 && mode <= 10) {
        write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT}, "(/,/,5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
        write_on({U_RESULTS_PLOT, U_RUNTIME_LOG}, "(5X,'* PILE CAP FLEXIBILITY ESTIMATION *')");
        flush_log();
        // Emptied for every flexibility case: its tables count rows from the start.
        if (!io::open_replace(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH)))
            return work_file_failed("the flexibility work file cannot be opened", L_FLEXIBILITY_SCRATCH, status);
    } else if (mode >= 11) {
        io::write(U_STIFFNESS_MODEL_DUMP, "(5X,'LOAD CASE=',I5,5X,'NPOINTS=',I5)", {i, estimation.n_points - 1});
    }
    return true;
}

namespace {

// Flexibility point p: the case load's component p alone at every level.
bool flexibility_point(int i, int p, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    e.point_kind = POINT_FLEXIBILITY;
    e.pushover_active = 0;
    DLOADZERO();
    SMOVEZERO();
    std::int32_t skip = 0;
    analysis_services.estimation_dof(POINT_FLEXIBILITY, p, run_control.analysis_type, e.n_levels, work.ndof,
                                     work.case_base.data(), skip);
    if (skip == 1) return true;
    if (!io::open_replace(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH)))
        return work_file_failed("the point work file cannot be opened", L_POINT_SCRATCH, status);
    work.scratch_open = 1;
    for (int l = 1; l <= e.n_levels; ++l) {
        e.level_index = l;
        CapVector v{};
        v[p - 1] = e.levels(l) * work.case_base[p - 1];
        set_applied(v);
        io::write(U_RUNTIME_LOG, "(5X,'DOF : ',I5,' POINT : ',I5)", {p, l});
        flush_log();
        io::write(U_STATUS_FILE, FMT_STATUS_DOF_POINT, {p, l});
        if (!group_analysis(0, i, status)) return false;
    }
    analysis_services.estimation_point_tables(e.point_kind, p, e.n_levels, run_control.analysis_type, work.ndof,
                                              work.scratch_open, status);
    return status == 0;
}

// The base load of stiffness point p scaled by `factor`: every component,
// or only the target component when scale_all is set.
CapVector scaled_base(double factor) {
    const EstimationState& e = estimation;
    CapVector v = work.base;
    if (e.scale_all == 0) {
        for (int k = 0; k < work.ndof; ++k) v[k] *= factor;
    } else if (e.target_dof >= 1 && e.target_dof <= work.ndof) {
        v[e.target_dof - 1] *= factor;
    }
    return v;
}

struct TargetSetup {
    int method = 0;
    int iterations = 1;
};

// Target and iteration settings of stiffness point p.
TargetSetup target_setup(int p) {
    EstimationState& e = estimation_run.estimation;
    TargetSetup s;
    s.method = truncated(parameter(1));
    e.target_mode = 1;
    if (s.method == 1) {
        s.iterations = truncated(parameter(10));
        e.tolerance_pct = parameter(9);
    } else {
        s.iterations = 1;
        e.tolerance_pct = 1.0;
    }
    // An iteration limit below 1 allows one analysis.
    if (s.iterations < 1) s.iterations = 1;
    size_target_history(e, s.iterations);
    if (p == 1) {
        e.history_count = 0;
    } else {
        e.history_count = 1;
        e.history_disp(1) = e.first_pair_disp;
        e.history_factor(1) = e.first_pair_factor;
        e.history_tried(1) = e.first_pair_factor;
    }
    e.target_dof = target_dof_of(parameter(2));
    e.scale_all = s.method == 0 ? 0 : truncated(parameter(12));
    const double level = e.levels(p);
    e.load_factor = level;
    // Target displacements: parameters 3..8 for x, y, z, rx, ry, rz; in 2D
    // the rotation about z (degree of freedom 3) is parameter 8.
    int at = 0;
    if (e.target_dof >= 1 && e.target_dof <= 6) at = two_d() && e.target_dof == 3 ? 8 : 2 + e.target_dof;
    e.target = at > 0 ? parameter(at) * level : 0.0;
    // A zero target cannot be iterated towards (the relative error has no
    // measure): the point is one analysis without a target test.
    if (s.method == 1 && e.target == 0.0) s.iterations = 1;
    return s;
}

void log_target_iteration(const EstimationState& e) {
    io::write(U_RUNTIME_LOG, "(/,5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
              {e.history_count, e.load_factor});
    io::write(U_RUNTIME_LOG, "(/,5X,'LOAD : ',6E13.5)",
              {cap_load[0], cap_load[1], cap_load[2], cap_load[3], cap_load[4], cap_load[5]});
    flush_log();
    io::write(U_CAP_ITERATION_DUMP, "(5X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)",
              {e.history_count, e.load_factor});
    io::flush(U_CAP_ITERATION_DUMP);
}

// Why the search ends, on the runtime log and the results report, before
// the last analysis at the best factor found.
void search_ended_note(const std::string& text, double best) {
    io::write(U_RUNTIME_LOG,
              "(/,5X,'STIFFNESS ESTIMATION, ',A,/,5X,'STIFFNESS ESTIMATION, ',"
              "' LAST ANALYSIS AT THE BEST FACTOR FOUND : ',F12.5)",
              {text, best});
    flush_log();
    io::write(U_RESULTS_REPORT,
              "(/,5X,'** WARNING **  ',A,/,5X,'               ','LAST ANALYSIS AT THE BEST FACTOR FOUND : ',F12.5)",
              {text, best});
}

// Records the analysis just run at `load_factor` in the history: its pair
// at the factor it reached (an analysis whose stepping stopped short enters
// at the part of the load it carried), and a factor that stopped short
// among the stops of the search.
void record_analysis(EstimationState& e) {
    const bool whole = e.factor_reached == 1.0;
    const double reached = whole ? e.load_factor : e.load_factor * e.factor_reached;
    if (e.history_count == 0) {
        e.first_pair_disp = e.computed_disp;
        e.first_pair_factor = reached;
    }
    e.history_count += 1;
    e.history_disp(e.history_count) = e.computed_disp;
    e.history_factor(e.history_count) = reached;
    e.history_tried(e.history_count) = e.load_factor;
    if (whole)
        e.converged_analyses += 1;
    else
        e.stopped_factor(++e.stopped_count) = e.load_factor;
}

// The load of one iteration at `load_factor`, its log lines and its status line.
void iteration_load(const TargetSetup& s, bool first_of_point) {
    EstimationState& e = estimation_run.estimation;
    if (s.method != 1) {
        set_applied(work.base);
    } else {
        set_applied(first_of_point ? work.base : scaled_base(e.load_factor));
        log_target_iteration(e);
    }
    io::write(U_STATUS_FILE, FMT_STATUS_ESTIMATION_ITER, {e.history_count, e.load_factor});
}

// The analysis that ends a point at the best factor found, saying why.
bool best_factor_analysis(int i, const TargetSetup& s, const std::string& why, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    search_ended_note(why, e.load_factor);
    iteration_load(s, false);
    e.target_state = TARGET_BEST;
    e.factor_reached = 1.0;
    return group_analysis(0, i, status);
}

// Iterations of stiffness point p: one analysis per iteration until the
// solver reports the point finished or the iterations are used up. When no
// new factor can bring the target nearer, one last analysis at the best
// factor found ends the point. An analysis that stops short of its load,
// once one of the point has carried its whole load, is a trial of the
// search: it bounds the factors that follow and never ends the point; when
// the last iteration is such a trial, one analysis at the best factor
// found follows it.
bool stiffness_iterations(int i, const TargetSetup& s, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    e.stopped_count = 0;
    e.converged_analyses = 0;
    e.kept_steps = 0;
    for (int k = 1; k <= s.iterations; ++k) {
        e.level_index = k;
        const bool first_of_point = e.history_count == 1 && e.stopped_count == 0;
        if (s.method == 1) {
            e.load_factor = 1.0;
            if (!first_of_point) {
                const TargetSearch found = STFESTFACT(e);
                if (found != TargetSearch::NewFactor)
                    return best_factor_analysis(i, s,
                                                found == TargetSearch::BracketNarrowed
                                                    ? "THE DISPLACEMENT JUMPS ACROSS THE TARGET BETWEEN TWO LOAD FACTORS"
                                                    : "NO LOAD FACTOR BRACKETS THE TARGET AND NO NEW FACTOR IS LEFT TO TRY",
                                                status);
            }
        }
        iteration_load(s, first_of_point);
        if (s.iterations <= 1)
            e.target_state = s.method == 0 ? TARGET_SINGLE_NO_TEST : TARGET_DONE;
        else
            e.target_state = k < s.iterations ? TARGET_MORE : TARGET_LAST;
        e.factor_reached = 1.0;
        if (!group_analysis(0, i, status)) return false;
        if (e.target_state == TARGET_FAILED) {
            // No step converged: the point ends unless an analysis of it
            // carried its whole load; then the factor only bounds the search.
            if (s.method != 1 || e.converged_analyses == 0) return true;
            e.stopped_factor(++e.stopped_count) = e.load_factor;
            continue;
        }
        if (e.target_state != TARGET_MORE) return true;
        record_analysis(e);
    }
    if (e.converged_analyses == 0) return true;
    e.level_index = s.iterations + 1;
    e.load_factor = best_whole_factor(e);
    return best_factor_analysis(i, s, "THE LAST ANALYSIS ALLOWED STOPPED SHORT OF ITS LOAD", status);
}

// Stiffness point p: the case load at level p, by total load or by a load
// factor iterated towards the target deflection, then the equivalent
// stiffness matrix at the origin.
bool stiffness_point(int i, int p, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    e.point_kind = POINT_TOTAL_LOAD;
    assemble_case_loads(i);
    take_base_load(work.base);
    if (p == 1) {
        e.target_mode = 0;
        analysis_services.estimation_head(truncated(parameter(1)), run_control.analysis_type);
    }
    const TargetSetup s = target_setup(p);
    work.base = scaled_base(e.levels(p));
    const int n_est = e.n_points - 1;
    io::write(U_RUNTIME_LOG, "(/,5X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
              {p, n_est, e.levels(p)});
    flush_log();
    io::write(U_STATUS_FILE, FMT_STATUS_ESTIMATION_POINT, {p, n_est, e.levels(p)});
    io::write(U_RESULTS_REPORT, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {p, e.levels(p)});
    if (!stiffness_iterations(i, s, status)) return false;
    analysis_services.estimation_point_tables(e.point_kind, p, 1, run_control.analysis_type, work.ndof,
                                              work.scratch_open, status);
    if (status != 0) return false;
    if (e.target_state < 0) {
        io::write(U_RESULTS_PLOT, "(4X,'   -1','   N:',I5,'  FACTOR :',F10.4)", {p, e.levels(p)});
        return true;
    }
    // The reader opens the file itself and ends the run when it cannot read it.
    analysis_services.equivalent_springs_read(status);
    io::close(U_EQUIVALENT_STIFFNESS);
    if (status != 0) return close_estimation_files();
    io::write(U_STIFFNESS_MODEL_DUMP, "(5X,'POINT=',I5)", {p});
    Matrix6 k{};
    const std::int32_t axial = parameter(11) > 0.0 ? 1 : 0;
    analysis_services.equivalent_stiffness(status, axial, stiffness_level_count(e.n_levels), p, e.levels(p),
                                           work.load_out, work.disp_out, k);
    return status == 0;
}

// Pushover point p: the case load at pushover factor p, components kept
// constant where the case says so.
bool pushover_point(int i, int p, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    e.pushover_active = 1;
    if (p == 1) PUSHTITLEWR();
    e.point_kind = POINT_TOTAL_LOAD;
    assemble_case_loads(i);
    take_base_load(work.base);
    const double f = e.push_factor(p);
    e.level_index = 1;
    CapVector v = work.base;
    case_state.cap_conditions.displacements = work.disp_copy;
    const bool has_conditions = load_cases(i).has_cap_conditions == 1;
    for (int k = 1; k <= work.ndof; ++k) {
        if (e.push_keep(k) != 0) continue;
        const int c = keep_flag_component(k);
        v[c - 1] *= f;
        if (has_conditions) case_state.cap_conditions.displacements[c - 1] *= f;
    }
    set_applied(v);
    if (e.push_keep(7) == 0) DLOADSCALE(f);
    if (e.push_keep(8) == 0) SMOVESCALE(f);
    const int n_push = e.n_points - 1;
    io::write(U_RUNTIME_LOG, "(/,5X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)",
              {p, n_push, f});
    flush_log();
    io::write(U_STATUS_FILE, FMT_STATUS_PUSHOVER_POINT, {p, n_push, f});
    flush_log();
    if (!group_analysis(0, i, status)) return false;
    analysis_services.estimation_point_tables(e.point_kind, p, 1, run_control.analysis_type, work.ndof,
                                              work.scratch_open, status);
    if (status != 0) return false;
    io::write(U_STIFFNESS_MODEL_DUMP, "(5X,'POINT=',I5)", {p});
    return true;
}

}  // namespace

bool estimation_point(int i, int p, std::int32_t& status) {
    const int mode = estimation.stiffness_mode;
    if (mode >= 1 && mode <= 10) return flexibility_point(i, p, status);
    if (mode >= 11) return stiffness_point(i, p, status);
    return pushover_point(i, p, status);
}

}  // namespace pilecap::driver
