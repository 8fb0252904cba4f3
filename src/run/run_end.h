// End of the run: status message, timing block, summary copy and the
// closing of the run's files.
#pragma once

#include <cstdint>
#include <string_view>

#include "driver/timing_lines.h"
#include "model/run_timing.h"
#include "run/layers.h"

namespace pilecap::run {

// n := position (1-based) of the last non-blank character of line, 1 for an
// all-blank or empty line.
void LASTNONBLANK(std::string_view line, std::int32_t& n);

// RUNEND(status) is declared with the other stages in run/stages.h.

}  // namespace pilecap::run
