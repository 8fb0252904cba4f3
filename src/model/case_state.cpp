// Renewal of the case state at the start of a run.
#include "model/case_state.h"

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_case_state() { renew(case_state); }

}  // namespace pilecap::model
