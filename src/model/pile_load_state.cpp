// Renewal of the pile load state at the start of a run.
#include "model/pile_load_state.h"

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_pile_load_state() { renew(pile_load_state); }

}  // namespace pilecap::model
