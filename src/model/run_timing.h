// Wall-clock cells and thread counts of the run and of the current analysis.
#pragma once

#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

struct RunTiming {
    double t_step = 0.0;      // duration of the last analysed case or combination, s
    double t_start = 0.0;     // wall clock at the start; the elapsed run time at the end
    double t_mark = 0.0;      // elapsed time at the end of the last analysed case
    double t_parallel = 0.0;  // time in parallel pile loops during the current analysis
    double t_serial = 0.0;    // t_step - t_parallel - t_print, worked out when printed
    double t_print = 0.0;     // time writing reports during the current analysis
    std::int32_t max_threads = 1;   // OpenMP maximum thread count, recorded once per run
    // The same count as the bound of every team of the run (OMP_NUM_THREADS
    // or the host's setting); 0 before a run records it: no bound.
    std::int32_t thread_limit = 0;
    std::int32_t step_threads = 1;  // largest team used so far in the analysis
    std::int32_t run_threads = 1;   // largest team used in the run
};

// Raises the recorded thread counts to n when n is larger (defined with the
// run status state, with the functions that charge time to the current
// analysis).
inline void record_threads(std::int32_t n);

// Wall-clock seconds (omp_get_wtime unless a test installed another source;
// nullptr restores it). Set the source only while no run is in progress.
using WallClock = double (*)();
void set_wall_clock(WallClock clock);
double wall_clock();

}  // namespace pilecap::model
