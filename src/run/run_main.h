// The run driver: the stages of one analysis in their fixed order.
#pragma once

#include <cstdint>
#include "run/layers.h"

namespace pilecap::run {

// status: the run-status cell of the call (by reference); on return it
// holds the run's result. Every file of the run is closed on return.
void RUNMAIN(std::int32_t& status);

}  // namespace pilecap::run
