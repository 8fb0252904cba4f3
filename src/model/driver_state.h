// Reset of the analysis state that the driver owns: the case control record,
// the estimation state, the cap load and the specified cap conditions.
#pragma once

namespace pilecap {

void reset_driver_state();

}  // namespace pilecap
