// The status of a run apart from its results: the timing cells, the detail
// lines below the run-status message and the message of an input error. One
// struct, renewed whole at the start of every run; each part keeps its plain
// name as a read-only reference into it (the input error message a writable
// one under the name the input reader gives it). The other layers charge
// time and record thread counts through the functions below; the driver and
// the run stage, which time the run, write through run_status_state itself.
//
// The types are declared in run_timing.h and run_status.h; a file that uses
// the instances includes this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/run_status.h"
#include "model/run_timing.h"
#include "model/layers.h"

namespace pilecap::model {

struct RunStatusState {
    RunTiming run_timing;
    std::vector<std::string> status_details;
    // Message of the input error that ended the reading (empty when the
    // input was read without error).
    std::string input_error_message;
};

inline RunStatusState run_status_state{};

// Renews the whole run status state (start of a run).
void reset_run_status_state();

inline const RunTiming& run_timing = run_status_state.run_timing;
inline const std::vector<std::string>& status_details = run_status_state.status_details;

inline void record_threads(std::int32_t n) {
    RunTiming& t = run_status_state.run_timing;
    if (n > t.step_threads) t.step_threads = n;
    if (n > t.run_threads) t.run_threads = n;
}

// Raises the largest team of the run alone to n (work outside any analysis
// step).
inline void record_run_threads(std::int32_t n) {
    RunTiming& t = run_status_state.run_timing;
    if (n > t.run_threads) t.run_threads = n;
}

// Charges dt seconds to the parallel pile loops, or to the writing of
// reports, of the current analysis.
inline void charge_parallel_time(double dt) { run_status_state.run_timing.t_parallel += dt; }
inline void charge_print_time(double dt) { run_status_state.run_timing.t_print += dt; }

}  // namespace pilecap::model
