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

void FILESOPEN(std::int32_t& status);
void RUNEND(std::int32_t& status);

void reset_tables();

}  // namespace pilecap::run
