// Renewal of the plate model's state at the start of a run.
#include "fecap/plate_state.h"

#include "model/table.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

void reset_plate_state() { renew(slab_run_state); }

}  // namespace pilecap::fecap
