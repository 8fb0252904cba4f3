// Timing block of the runtime log, written after every analysed case or
// combination and at the end of the run.
#pragma once

#include <cstdint>
#include "driver/layers.h"

namespace pilecap::driver {

// Timing block on the runtime log: flag 1 the whole run (t_start, run_threads),
// flag 0 the last analysed case or combination (t_step, step_threads, and the
// serial, parallel and print times; t_serial is worked out here).
void TIMINGWR(std::int32_t flag);

}  // namespace pilecap::driver
