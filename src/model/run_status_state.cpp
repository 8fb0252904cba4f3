// Renewal of the run status state at the start of a run.
#include "model/run_status_state.h"

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_run_status_state() { renew(run_status_state); }

}  // namespace pilecap::model
