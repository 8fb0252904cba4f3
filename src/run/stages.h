// Stages of one run, called in order by the run driver with the run-status
// cell by reference; each returns at once when it finds the status not 0.
// The stages of the lower layers are declared with their own code.
#pragma once

#include <cstdint>

#include "driver/analysis_driver.h"
#include "echo/echo_tables.h"
#include "input/input_stages.h"
#include "run/derived_tables.h"
#include "run/input_echo_stage.h"
#include "run/layers.h"

namespace pilecap::run {

// FILESOPEN: reads "Names.dat" and opens the input data file, the reports
// and the case summary (emptied); writes the start message on the progress
// file. status := ST_NAMES_MISSING (no file touched), ST_STARTUP_FILE (a file
// cannot be opened) or ST_STOPPED_BY_USER (a stop request is already there).
void FILESOPEN(std::int32_t& status);
// RUNEND: runs whatever the status: the stop notice on the reports after a
// stop, the case summary copied into the summary report, every file closed,
// then the status message and the timing on the runtime log. A file that
// could not be written, flushed or closed sets ST_STARTUP_FILE when the
// status was 0 (WRITECHECK).
void RUNEND(std::int32_t& status);

void reset_tables();

}  // namespace pilecap::run
