// Bookkeeping shared by the group solvers and the single-pile solutions:
// why the current analysis failed, how many
// pile warnings were queued; the pile failure codes, the case-status codes
// that begin every line of the status file, and the rows of the two
// estimation work files.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>
#include "model/pile_job.h"
#include "model/layers.h"

namespace pilecap::model {

// Pile failure codes, SolverState::fail_code.
enum PileFailCode : std::int32_t {
    PF_NONE = 0,
    PF_NO_LLP_CLOSURE = 1,    // a lateral pile solution did not close
    PF_ZERO_DETERMINANT = 2,  // the cap stiffness matrix is singular
    PF_AXIAL_LIMIT = 3,       // bearing, pull-out or torsion warnings were queued
    PF_AXIAL_TRANSFER = 4,    // the axial load-transfer march did not converge
    PF_PY_TOO_SHORT = 5,      // user p-y curves do not reach the pile tip
};

// Case-status codes: the number that begins each status-file line.
enum CaseStatusCode : std::int32_t {
    CS_COMPLETED = 1,             // the analysis point reached the full load
    CS_PARTIAL_LOAD = 2,          // the stepping stopped below the full load
    CS_NO_CAP_CONVERGENCE = 3,    // not even the first load step converged
    CS_SKIPPED_ZERO_FORCE = 5,    // estimation DOF skipped: its applied force is zero
    CS_NO_PILE_CONVERGENCE = 6,   // stepping stopped on PF_NO_LLP_CLOSURE
    CS_SINGULAR_MATRIX = 7,       // stepping stopped on PF_ZERO_DETERMINANT
    CS_NOT_PERFORMED = 9,         // case or combination marked not to be analysed
    CS_ESTIMATION_COMPLETED = 10, // target-deflection point ended an iteration off tolerance
    CS_TARGET_NOT_REACHED = 11,   // target-deflection point used up its iterations off tolerance
    CS_DECKS_WRITTEN = 12,        // flexible cap, option 2: the plate decks written, not analysed
};

// One instance, solver_state. fail_code and the three warning counters are
// written from the parallel pile loops: use the helpers below there (single
// indivisible stores, atomic increments). What a pass over the piles is for
// is no part of it: the group solver hands it to the piles (model/pile_job.h).
struct SolverState {
    std::int32_t fail_code = PF_NONE;
    std::int32_t n_bearing_warnings = 0;
    std::int32_t n_pullout_warnings = 0;
    std::int32_t n_torsion_warnings = 0;
    // 1 when a pile of the last evaluation failed the load step (no lateral
    // closure, p-y curves too short), whichever pile's code fail_code keeps.
    std::int32_t step_failure = 0;
};

inline SolverState solver_state{};

// Renews the solver state (start of a run).
void reset_solver_state();

// The failure-code slot of the pile this thread is evaluating inside a
// parallel pile loop (set by the loop, nullptr elsewhere); the loop merges
// the slots in pile order afterwards with merge_fail_codes. Kept per thread,
// so outside the solver state: it holds no value between pile loops, and a
// run has nothing of it to renew.
inline thread_local std::int32_t* pile_fail_slot = nullptr;

// Stores a pile failure code: into the evaluating pile's slot inside a pile
// loop, else as one indivisible store of fail_code.
inline void store_fail_code(std::int32_t code) {
    if (pile_fail_slot != nullptr) {
        *pile_fail_slot = code;
        return;
    }
    std::atomic_ref<std::int32_t>(solver_state.fail_code).store(code, std::memory_order_relaxed);
}
inline std::int32_t load_fail_code() {
    return std::atomic_ref<std::int32_t>(solver_state.fail_code).load(std::memory_order_relaxed);
}
// Atomic increments of the queued-warning counters.
inline void count_bearing_warning() {
    std::atomic_ref<std::int32_t>(solver_state.n_bearing_warnings).fetch_add(1, std::memory_order_relaxed);
}
inline void count_pullout_warning() {
    std::atomic_ref<std::int32_t>(solver_state.n_pullout_warnings).fetch_add(1, std::memory_order_relaxed);
}
inline void count_torsion_warning() {
    std::atomic_ref<std::int32_t>(solver_state.n_torsion_warnings).fetch_add(1, std::memory_order_relaxed);
}
// Clears fail_code and the three counters: start of every analysis and of every iteration.
inline void clear_pile_outcomes() {
    solver_state.fail_code = PF_NONE;
    solver_state.step_failure = 0;
    solver_state.n_bearing_warnings = 0;
    solver_state.n_pullout_warnings = 0;
    solver_state.n_torsion_warnings = 0;
}

// True for a pile failure code that fails the load step.
inline bool fails_step(std::int32_t code) { return code == PF_NO_LLP_CLOSURE || code == PF_PY_TOO_SHORT; }

// Runs one evaluation of a pile on this thread and returns the code that
// fails the step it stored (0 where it stored none): the caller decides what
// the failure means, so it is taken off the pile's code, which keeps what
// it held before; any other code stays as the evaluation stored it.
template <class Eval>
std::int32_t step_failure_in(Eval eval) {
    std::int32_t& cell = pile_fail_slot != nullptr ? *pile_fail_slot : solver_state.fail_code;
    const std::int32_t before = cell;
    cell = PF_NONE;
    eval();
    const std::int32_t code = cell;
    const bool failed = fails_step(code);
    cell = failed || code == PF_NONE ? before : code;
    return failed ? code : PF_NONE;
}

// Merges failure codes kept per pile by a parallel loop (pile_codes[i - 1]
// for pile i, 0 when the pile did not fail): the lowest-numbered failed
// pile's code becomes fail_code, so the outcome does not depend on thread
// timing; fail_code is left as it was when no pile failed. step_failure
// notes a code that fails the step from any pile, so a later pile's
// non-closure is never hidden behind an earlier pile's milder code.
inline void merge_fail_codes(std::span<const std::int32_t> pile_codes) {
    bool kept = false;
    for (std::int32_t code : pile_codes) {
        if (code == PF_NONE) continue;
        if (!kept) solver_state.fail_code = code;
        kept = true;
        if (fails_step(code)) solver_state.step_failure = 1;
    }
}

// ---------------------------------------------------------------- status file
// Lines of the status file, as edit-descriptor formats. The group solvers
// write the case-status lines through STATUSWR; the driver, the estimation
// and the envelope reports write the others around them.
inline constexpr const char* FMT_STATUS_COMPLETED = "('    1 ANALYSIS COMPLETED')";
inline constexpr const char* FMT_STATUS_PARTIAL = "('    2 SOLUTION AT ',F8.2,' % OF THE TOTAL LOAD')";
inline constexpr const char* FMT_STATUS_NO_CAP = "('    3 NO CONVERGENCE ON PILE CAP')";
inline constexpr const char* FMT_STATUS_SKIPPED = "('    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO')";
inline constexpr const char* FMT_STATUS_NO_PILES = "('    6 NO CONVERGENCE ON PILES   ')";
inline constexpr const char* FMT_STATUS_SINGULAR = "('    7 SINGULAR STIFFNESS MATRIX ')";
inline constexpr const char* FMT_STATUS_NOT_PERFORMED = "('     9 ANALYSIS NOT PERFORMED')";
inline constexpr const char* FMT_STATUS_ESTIMATION = "('    10 ANALYSIS COMPLETED')";
inline constexpr const char* FMT_STATUS_TARGET_MISSED = "('    11 TARGET DEFLECTION NOT REACHED')";
inline constexpr const char* FMT_STATUS_DECKS_WRITTEN = "('    12 PLATE DECKS WRITTEN, NOT ANALYSED')";

inline constexpr const char* FMT_STATUS_HEAD = "('COMPUTATION RESULTS')";
inline constexpr const char* FMT_STATUS_TITLE = "(20A4)";
inline constexpr const char* FMT_STATUS_CASES = "('LOAD CASES RESULTS ')";
inline constexpr const char* FMT_STATUS_COMBINATIONS = "('LOAD COMBINATIONS RESULTS ')";
inline constexpr const char* FMT_STATUS_CASE = "('LOAD CASE : ',I5)";
inline constexpr const char* FMT_STATUS_COMBINATION = "('LOAD COMB. : ',I5)";
inline constexpr const char* FMT_STATUS_TOTAL_LOAD = "(6X,'ANALYSIS DUE TO TOTAL LOAD')";
inline constexpr const char* FMT_STATUS_ESTIMATION_POINT =
    "(6X,'STIFFNESS ESTIMATION, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)";
inline constexpr const char* FMT_STATUS_ESTIMATION_ITER =
    "(6X,'STIFFNESS ESTIMATION, ','ITER : ',I5,' FACTOR : ',F12.5)";
inline constexpr const char* FMT_STATUS_DOF_POINT = "(6X,'DOF : ',I5,' POINT : ',I5)";
inline constexpr const char* FMT_STATUS_PUSHOVER_POINT =
    "(6X,'INCREMENTAL/PUSHOVER ANALYSIS, ','POINT : ',I4,'/',I4,' FACTOR : ',F12.5)";
inline constexpr const char* FMT_STATUS_NOT_RUN = "('       ANALYSIS TO NOT RUN   ')";
inline constexpr const char* FMT_STATUS_ENVELOPE_PRINTED = "('    1 CALCULATED AND PRINTED')";

// Format of the status-file line of a case-status code, or nullptr for a
// code that has no line of its own.
const char* status_line_format(std::int32_t code);

// Writes the status-file line of case-status code `code` on the status file;
// load_factor (the load factor reached) is used by CS_PARTIAL_LOAD only and
// printed as a percentage. Returns false for a code without a line (nothing
// written) or when the write fails.
bool STATUSWR(std::int32_t code, double load_factor = 0.0);

// ---------------------------------------------------------------- estimation rows
// One row of the flexibility and point work files: the point (level) number,
// negative for a level that failed, then up to seven values.
constexpr int CAP_POINT_VALUES = 7;
inline constexpr const char* FMT_CAP_POINT = "(5X,I5,2X,1P,7(G18.8,3X))";

struct CapPointRecord {
    std::int32_t point = 0;
    std::int32_t n_values = 0;  // 0..CAP_POINT_VALUES
    std::array<double, CAP_POINT_VALUES> values{};
};

// Writes the row (point, values) on a text unit; at most CAP_POINT_VALUES
// values (more are refused: nothing written, false). The record ends after
// the last value. Returns false when the write fails.
bool write_cap_point(int unit, std::int32_t point, std::span<const double> values);
// Reads one row back free-format: the point number, then n_values values
// (1..CAP_POINT_VALUES). Returns false at the end of the file or on a read error.
bool read_cap_point(int unit, std::int32_t n_values, CapPointRecord& row);

}  // namespace pilecap::model
