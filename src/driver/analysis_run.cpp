// Analysis driver: the opening headings of the results, the load-case loop
// with its progress and stop protocol, the plain point and the group
// analysis shared by every point, then the combinations and the closing
// outputs.
#include <array>
#include <string>

#include "cap/cap_branches.h"
#include "model/solver_state.h"
#include "model/load_resultant.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "driver/analysis_driver.h"
#include "driver/analysis_services.h"
#include "model/case_state.h"
#include "py/py_tables.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/global_soil_move.h"
#include "model/pile_loads.h"
#include "io/progress.h"
#include "driver/timing_lines.h"
#include "stiffness/estimation.h"
#include "driver/layers.h"

namespace pilecap::driver {

bool two_d() { return run_control.analysis_type == ANALYSIS_2D; }

void write_on(std::initializer_list<int> units, std::string_view fmt, std::initializer_list<io::Item> items) {
    for (int u : units) io::write(u, fmt, items);
}

void flush_log() { io::flush(U_RUNTIME_LOG); }

void take_base_load(CapVector& base) {
    base.fill(0.0);
    if (two_d()) {
        base[0] = cap_load[0];
        base[1] = cap_load[1];
        base[2] = cap_load[5];
    } else {
        base = cap_load;
    }
    work.disp_copy = cap_conditions.displacements;
}

void set_applied(const CapVector& v) {
    for (int k = 0; k < work.ndof; ++k) case_state.cap_load[k] = v[k];
}

namespace {

// Specified cap conditions of a 2D case carry the rotation in place 3, where
// the 2D solver reads it.
void conditions_to_2d() {
    if (!two_d()) return;
    case_state.cap_conditions.displacements[2] = case_state.cap_conditions.displacements[5];
    case_state.cap_conditions.dof_kinds[2] = case_state.cap_conditions.dof_kinds[5];
}

void case_cap_load(int i) {
    LCRESULT(i, case_state.cap_load);
    if (load_cases(i).has_cap_conditions == 1) {
        SpecifiedCapConditions& c = case_state.cap_conditions;
        LCCAPCOND(i, case_state.cap_load, c.point_loads, c.displacements, c.location, c.dof_kinds);
        conditions_to_2d();
    }
}

}  // namespace

void assemble_case_loads(int i) {
    case_cap_load(i);
    DLOADCASE(i);
    DLOADRESULT(case_state.cap_load);
    SMOVECASE(i);
}

void close_point_scratch() {
    if (work.scratch_open != 0) io::close(U_POINT_SCRATCH);
    work.scratch_open = 0;
}

namespace {

// A 3D point with a flexible cap: the plate model of the cap under the cap
// load at the origin, in place of the rigid-cap analysis, after the start
// that every 3D point makes; the pile passes that follow are iteration
// passes again.
void flexible_cap_point(std::int32_t& status) {
    begin_point_3d();
    analysis_services.flexible_cap(cap_load, status);
}

}  // namespace

bool group_analysis(std::int32_t kind, int index, std::int32_t& status) {
    const bool load_case = kind == 0;
    if (load_case) {
        if (!io::open_replace(U_EQUIVALENT_STIFFNESS, file_path(L_EQUIVALENT_STIFFNESS)))
            return work_file_failed("the equivalent springs work file cannot be opened", L_EQUIVALENT_STIFFNESS,
                                    status);
        io::write(U_EQUIVALENT_STIFFNESS, "('LOAD CASE : ',I5)", {index});
    }
    status = 0;
    if (global_soil_movement.n_points > 0) SMDATASCALE(load_case ? index : 0);
    std::int32_t print_cell = 0;
    SpecifiedCapConditions& c = case_state.cap_conditions;
    if (!two_d() && run_control.flexible_cap_option > 0) {
        flexible_cap_point(status);
    } else {
        analysis_services.cap_solve(two_d() ? 3 : 6, kind, print_cell, status, work.load_out, work.disp_out,
                                    case_state.cap_load, c.point_loads, c.displacements, c.location, c.dof_kinds);
        if (two_d()) flush_log();
    }
    ++work.analysed_in_series;
    if (load_case) io::close(U_EQUIVALENT_STIFFNESS);
    if (status == 0) return true;
    close_point_scratch();
    if (load_case) io::close(U_STIFFNESS_MATRIX);
    return false;
}

bool total_load_point(int i, int p, std::int32_t& status) {
    EstimationState& e = estimation_run.estimation;
    if (e.stiffness_mode >= 1 && e.stiffness_mode <= 10) {
        analysis_services.estimation_tables(load_cases(i).stiffness_print, load_cases(i).stiffness_print2,
                                            e.n_levels, work.ndof, 6, e.levels.ptr(), status);
        if (status != 0) return false;
    }
    e.target_mode = 0;
    e.point_kind = POINT_TOTAL_LOAD;
    e.pushover_active = 0;
    assemble_case_loads(i);
    take_base_load(work.base);
    const bool by_levels = e.stiffness_mode >= 11;
    if (p > 1 || by_levels) {
        io::write(U_RUNTIME_LOG, "(/,5X,'ANALYSIS DUE TO TOTAL LOAD')");
        flush_log();
        if (!by_levels) {
            io::write(U_CAP_ITERATION_DUMP, "(5X,'ANALYSIS DUE TO TOTAL LOAD')");
            io::flush(U_CAP_ITERATION_DUMP);
        }
        write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT}, "(/,/,5X,'* ANALYSIS DUE TO TOTAL LOAD *',/)");
    }
    io::write(U_STATUS_FILE, FMT_STATUS_TOTAL_LOAD);
    // One level: the total load with the specified displacements as given.
    e.level_index = 1;
    set_applied(work.base);
    case_state.cap_conditions.displacements = work.disp_copy;
    if (!group_analysis(0, i, status)) return false;
    analysis_services.estimation_point_tables(e.point_kind, p, 1, run_control.analysis_type, work.ndof,
                                              work.scratch_open, status);
    return status == 0;
}

namespace {

std::string title_piece(int k) {
    std::string t = input_title.title;
    t.resize(80, ' ');
    return t.substr(static_cast<std::size_t>(4 * k), 4);
}

void write_title(int unit, std::string_view fmt) {
    std::array<std::string, 20> pieces;
    for (int k = 0; k < 20; ++k) pieces[k] = title_piece(k);
    std::array<io::Item, 20> items{pieces[0],  pieces[1],  pieces[2],  pieces[3],  pieces[4],
                                   pieces[5],  pieces[6],  pieces[7],  pieces[8],  pieces[9],
                                   pieces[10], pieces[11], pieces[12], pieces[13], pieces[14],
                                   pieces[15], pieces[16], pieces[17], pieces[18], pieces[19]};
    io::write(unit, fmt, std::span<const io::Item>(items));
}

// Headings of the analysis; false when the stiffness matrix work file
// cannot be opened.
bool opening() {
    io::write(U_RUNTIME_LOG, "(/,/,/,5X,'COMPUTATION IS PROCEEDING......')");
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(u, "(/,/,/,/,17X,'*****',5X,'COMPUTATION RESULTS',5X,'*****',/)");
        write_title(u, "(/,/,5X,20A4)");
    }
    io::write(U_RESULTS_PLOT, "('** COMPUTATION RESULTS **')");
    write_title(U_RESULTS_PLOT, "(20A4)");
    io::write(U_STATUS_FILE, FMT_STATUS_HEAD);
    write_title(U_STATUS_FILE, FMT_STATUS_TITLE);
    case_state.case_control.series_counter = 0;
    work = PointWork{};
    work.ndof = two_d() ? 3 : 6;
    return io::open_replace(U_STIFFNESS_MATRIX, file_path(L_STIFFNESS_MATRIX));
}

void load_case_series_opening() {
    io::write(U_CASE_SUMMARY, "(/,/,17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****')");
    write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT}, "(/,/,/,/,17X,'*****',5X,'LOAD CASES RESULTS ',5X,'*****')");
    write_on({U_RESULTS_PLOT, U_STATUS_FILE}, FMT_STATUS_CASES);
    case_state.case_control.series_counter = 1;
    clear_envelopes();
}

void case_headings(int i) {
    const LoadCase& lc = load_cases(i);
    std::string type;
    LOADTYPENAME(lc.load_type, type);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(u, "(/,/,/,5X,'LOAD CASE : ',I5,/,5X,'CASE NAME : ',A80)", {i, lc.name.text()});
        io::write(u, "(5X,'LOAD TYPE : ',A32)", {type});
    }
    io::write(U_RUNTIME_LOG, "(/,/,/,5X,'LOAD CASE : ',I5,/,5X,'CASE NAME : ',A80)", {i, lc.name.text()});
    flush_log();
    write_on({U_RESULTS_PLOT, U_STATUS_FILE}, FMT_STATUS_CASE, {i});
}

void not_analysed_note(std::string_view note) {
    write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RUNTIME_LOG}, note);
    io::write(U_STATUS_FILE, FMT_STATUS_NOT_RUN);
    io::write(U_STATUS_FILE, FMT_STATUS_NOT_PERFORMED);
}

// The stop protocol of the load-case loop: status 4, files of the loop closed.
bool stop_in_load_case_loop(std::int32_t& status) {
    if (!STOPCHECK()) return false;
    status = ST_STOPPED_BY_USER;
    io::close(U_STIFFNESS_MATRIX);
    close_point_scratch();
    return true;
}

// Refuses a case whose points cannot be analysed, with the reason on the
// results report, the runtime log and the end-of-run message.
bool refuse_case(int i, std::int32_t& status) {
    std::string why;
    if (check_case_points(i, why)) return true;
    for (int u : {U_RESULTS_REPORT, U_RUNTIME_LOG}) {
        io::write(u, "(/,5X,'**** FATAL ERROR ****')");
        io::write(u, "(5X,A)", {why});
    }
    add_status_detail(why);
    status = ST_INPUT_INVALID;
    io::close(U_STIFFNESS_MATRIX);
    close_point_scratch();
    return false;
}

// Base load of the case (step before its points): the flexibility points
// use it; every other point assembles its loads again.
void case_base_load(int i) {
    case_cap_load(i);
    if (estimation.stiffness_mode > 0) {
        DLOADZERO();
        SMOVEZERO();
    } else {
        DLOADCASE(i);
        SMOVECASE(i);
    }
    take_base_load(work.case_base);
}

}  // namespace

void clear_envelopes() { analysis_services.envelope_init(two_d() ? 1 : 2); }

// Timing block of the analysed case or combination, measured from the end
// of the previous one.
void timing_step() {
    RunTiming& t = run_status_state.run_timing;
    const double e = wall_clock() - t.t_start;
    t.t_step = e - t.t_mark;
    std::int32_t flag = 0;
    TIMINGWR(flag);
    t.t_mark = e;
    t.t_parallel = t.t_serial = t.t_print = 0.0;
}

namespace {

// One load case; false when the driver must return.
bool load_case(int i, std::int32_t& status) {
    const int n = n_load_cases;
    case_state.case_control.analysis_index = i;
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' STARTED',/,/)", {i, n});
    if (stop_in_load_case_loop(status)) return false;
    case_state.case_control.combination_index = 0;
    estimation_run.estimation.stiffness_mode = 0;
    if (i == 1) load_case_series_opening();
    case_headings(i);
    if (load_cases(i).not_analysed == 1) {
        not_analysed_note("(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
        return true;
    }
    io::write(U_CASE_SUMMARY, "(/,5X,'LOAD CASE : ',I5)", {i});
    io::write(U_CAP_ITERATION_DUMP, "('LOAD CASE : ',I5)", {i});
    if (!refuse_case(i, status)) return false;
    case_control_from_case(i);
    LIQSANDCYCLES();
    estimation_from_case(i);
    case_base_load(i);
    if (!estimation_headings(i, status)) return false;
    for (int p = 1; p <= estimation.n_points; ++p) {
        estimation_run.estimation.point_index = p;
        const bool ok = p == estimation.n_points ? total_load_point(i, p, status) : estimation_point(i, p, status);
        if (!ok) return false;
    }
    PROGRESSWR("('- ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',/,/)", {i, n});
    io::write(U_RUNTIME_LOG, "('     ANALYSIS FOR LOAD CASE ',I3,'/',I3,' FINISHED',/)", {i, n});
    flush_log();
    timing_step();
    // A report that could not be written ends the run after this case.
    if (!WRITECHECK(status)) return false;
    return !stop_in_load_case_loop(status);
}

}  // namespace

// ANALYSISRUN: print_flag holds the saved p-y print switch of the control
// line; status is the run-status cell. Analyses every load case, then every
// combination, writes the envelopes asked for, the printed p-y curves and the
// curve export. Returns at once on a non-zero status or a stop request.
void ANALYSISRUN(std::int32_t print_flag, std::int32_t& status) {
    if (!opening()) {
        work_file_failed("the stiffness matrix work file cannot be opened", L_STIFFNESS_MATRIX, status);
        return;
    }
    for (int i = 1; i <= n_load_cases && i <= MAX_LOAD_CASES; ++i)
        if (!load_case(i, status)) return;
    io::close(U_STIFFNESS_MATRIX);
    series_envelopes(1);
    if (!combination_loop(status)) return;
    series_envelopes(2);
    closing_outputs(print_flag, status);
}

}  // namespace pilecap::driver
