// Analysis driver after the load cases: the envelopes of each series, the
// load-combination loop, the printed p-y curves and the curve export.
#include <string>

#include "model/solver_state.h"
#include "cap/cap_state.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "profiles/curve_data_records.h"
#include "py/py_state.h"
#include "driver/analysis_driver.h"
#include "driver/analysis_services.h"
#include "model/case_state.h"
#include "py/py_tables.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/pile_loads.h"
#include "model/run_codes.h"
#include "io/progress.h"
#include "driver/layers.h"

namespace pilecap::driver {

void series_envelopes(std::int32_t series) {
    const EnvelopeOptions& opt = series == 1 ? case_envelope : combination_envelope;
    if (opt.envelope <= 0) return;
    // An envelope of a series without any member (a combination envelope
    // without combinations) opens an empty series rather than show another
    // series' values.
    if ((series == 1 ? n_load_cases : n_combinations) <= 0) case_state.case_control.series_counter = 1;
    // A series none of whose members reached a final pass (the counter,
    // opened at 1, is advanced only by a final pass) has no envelope: its
    // tables are cleared, never left from another series or run, and the
    // report says so in place of them.
    if (case_state.case_control.series_counter <= 1) clear_envelopes();
    for (std::int32_t kind : {1, 2}) {
        std::int32_t s = series, k = kind;
        analysis_services.envelope_write(s, k);
    }
}

namespace {

void combination_series_opening() {
    io::write(U_CASE_SUMMARY, "(/,/,17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****')");
    write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT},
             "(/,/,/,/,17X,'*****',5X,'LOAD COMBINATIONS RESULTS ',5X,'*****')");
    write_on({U_RESULTS_PLOT, U_STATUS_FILE}, FMT_STATUS_COMBINATIONS);
    case_state.case_control.series_counter = 1;
    clear_envelopes();
}

bool stop_in_combination_loop(std::int32_t& status) {
    if (!STOPCHECK()) return false;
    status = ST_STOPPED_BY_USER;
    close_point_scratch();
    return true;
}

// The loads of combination c at the origin and along the piles.
void assemble_combination_loads(int c) {
    COMBRESULT(c, case_state.cap_load);
    DLOADCOMB(c);
    SMOVECOMB(c);
}

// One combination; false when the driver must return.
bool combination(int c, std::int32_t& status) {
    const int n = n_combinations;
    case_state.case_control.analysis_index = c;
    PROGRESSWR("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' STARTED',/,/)", {c, n});
    if (stop_in_combination_loop(status)) return false;
    case_state.case_control.combination_index = c;
    estimation_run.estimation.stiffness_mode = 0;
    if (c == 1) combination_series_opening();
    const LoadCombination& lc = load_combinations(c);
    write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RUNTIME_LOG},
             "(/,/,/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)", {c, lc.name.text()});
    flush_log();
    write_on({U_RESULTS_PLOT, U_STATUS_FILE}, FMT_STATUS_COMBINATION, {c});
    if (lc.not_analysed == 1) {
        write_on({U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RUNTIME_LOG}, "(5X,'NOTE: LOAD COMB WILL NOT BE ANALYZED')");
        io::write(U_STATUS_FILE, FMT_STATUS_NOT_RUN);
        io::write(U_STATUS_FILE, FMT_STATUS_NOT_PERFORMED);
        return true;
    }
    io::write(U_CASE_SUMMARY, "(/,5X,'LOAD COMB : ',I5)", {c});
    case_control_from_combination(c);
    LIQSANDCYCLES();
    EstimationState& e = estimation_run.estimation;
    e.n_points = 1;
    assemble_combination_loads(c);
    // The one point: total load of the combination.
    e.point_index = 1;
    e.point_kind = POINT_TOTAL_LOAD;
    e.level_index = 1;
    COMBRESULT(c, case_state.cap_load);
    DLOADCOMB(c);
    DLOADRESULT(case_state.cap_load);
    SMOVECOMB(c);
    take_base_load(work.base);
    set_applied(work.base);
    io::write(U_STATUS_FILE, FMT_STATUS_TOTAL_LOAD);
    if (!group_analysis(1, c, status)) return false;
    PROGRESSWR("('- ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED',/,/)", {c, n});
    io::write(U_RUNTIME_LOG, "('     ANALYSIS FOR LOAD COMB. ',I3,'/',I3,' FINISHED',/)", {c, n});
    flush_log();
    timing_step();
    // A report that could not be written ends the run after this combination.
    if (!WRITECHECK(status)) return false;
    return !stop_in_combination_loop(status);
}

// The header record of the curve-data file: piles, analysis type, units.
void curve_data_header() {
    const std::int32_t n = n_piles, type = run_control.analysis_type, units = run_control.units_system;
    curve_data_record(CURVE_FMT_HEADER, {n, type, units});
}

// Keeps the first error of the closing outputs as the run's status.
void keep_first(std::int32_t& status, std::int32_t cell) {
    if (status == 0 && cell != 0) status = cell;
}

// The curve blocks of every pile; each pile runs with its own status cell so
// that a failing pile neither cuts the blocks of the later piles short nor
// hides its error.
void curve_export(std::int32_t& status) {
    curve_data_header();
    const int n = n_piles;
    if (n <= 0) return;
    PileJob stored = cap::cap_job();
    stored.py_print_mode = 1;
    stored.store_points = 1;
    for (std::int32_t i = 1; i <= n; ++i) {
        std::int32_t pile = i, cell = 0;
        analysis_services.profile_export(pile, cell);
        analysis_services.py_curve_export(stored, pile, cell);
        analysis_services.ls_curve_export(pile, cell);
        if (run_control.analysis_type == ANALYSIS_3D) analysis_services.tr_curve_export(pile, cell);
        keep_first(status, cell);
    }
}

}  // namespace

bool combination_loop(std::int32_t& status) {
    work.analysed_in_series = 0;
    for (int c = 1; c <= n_combinations && c <= MAX_LOAD_COMBINATIONS; ++c)
        if (!combination(c, status)) return false;
    return true;
}

void closing_outputs(std::int32_t print_flag, std::int32_t& status) {
    if (print_flag != 0) {
        PileJob printed = cap::cap_job();
        printed.py_print_mode = print_flag;
        io::write(U_ECHO_REPORT, "(/,/,/,/,/,5X,'* TABLE N *   PRINTED P-Y CURVES')");
        std::int32_t cell = 0;
        analysis_services.py_curve_print(printed, cell);
        keep_first(status, cell);
    }
    if (run_control.curve_export == 1) curve_export(status);
}

}  // namespace pilecap::driver
