// End of the run: status message, timing blocks, summary copy and the
// closing of the run's files; and the wall clock that the timing reads.
#pragma once

#include <cstdint>
#include <string_view>

namespace pilecap {

// Wall-clock seconds (omp_get_wtime unless a test installed another source;
// nullptr restores it). Set the source only while no run is in progress.
using WallClock = double (*)();
void set_wall_clock(WallClock clock);
double wall_clock();

// Timing block on the runtime log: flag 1 the whole run (t_start, run_threads),
// flag 0 the last analysed case or combination (t_step, step_threads, and the
// serial, parallel and print times; t_serial is worked out here).
void TIMINGWR(std::int32_t& flag);

// n := position (1-based) of the last non-blank character of line, 1 for an
// all-blank or empty line.
void LASTNONBLANK(std::string_view line, std::int32_t& n);

// RUNEND(status) is declared with the other stages in run/stages.h.

}  // namespace pilecap
