// Load factor of the next iteration of a target-deflection point.
#pragma once

#include "model/estimation_state.h"
#include "model/estimation_run.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

// Proposes `load_factor` from the history of (displacement, factor) pairs of
// the point and its `target` (reorders the newest pair into factor order).
void STFESTFACT(EstimationState& e);
inline void STFESTFACT() { STFESTFACT(estimation_run.estimation); }

}  // namespace pilecap::stiffness
