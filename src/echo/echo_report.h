// What every table of the echo shares: the unit of the echo report and the
// test of a 3D analysis.
#pragma once

#include "io/file_units.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "echo/layers.h"

namespace pilecap::echo {

inline constexpr int ECHO = U_ECHO_REPORT;

inline bool three_d() { return run_control.analysis_type == ANALYSIS_3D; }

}  // namespace pilecap::echo
