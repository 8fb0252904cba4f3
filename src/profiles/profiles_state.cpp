// Renewal of the state of the profiles at the start of a run: the
// load-transfer table by clearing its bytes, the curve lists whole.
#include "profiles/profiles_state.h"

#include "model/table.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

void reset_profiles_state() {
    renew_zeroed(profiles_state.tables);
    renew(profiles_state.lists);
}

}  // namespace pilecap::profiles
