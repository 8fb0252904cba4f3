// Reset of the analysis state that the driver owns: the case control record,
// the estimation state, the cap load and the specified cap conditions.
#pragma once

#include "model/layers.h"

namespace pilecap::model {

void reset_driver_state();

}  // namespace pilecap::model
