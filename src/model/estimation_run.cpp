// Renewal of the estimation state at the start of a run.
#include "model/estimation_run.h"

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_estimation_state() { renew(estimation_run); }

}  // namespace pilecap::model
