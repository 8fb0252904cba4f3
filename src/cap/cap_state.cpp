// Renewal of the cap state at the start of a run; the jobs of the group
// solver.
#include "cap/cap_state.h"

#include "model/table.h"
#include "cap/layers.h"

namespace pilecap::cap {

void reset_cap_state() { renew(cap_state); }

PileJob cap_job(PileJob job) {
    job.cap_move = cap_state.lateral_move;
    return job;
}

}  // namespace pilecap::cap
