// Start-of-run values of the derived tables.
#include "model/derived_tables.h"

#include "model/layers.h"

namespace pilecap::model {

void reset_derived_tables() {
    renew_zeroed(derived_tables.tables);
    renew(derived_tables.lists);
}

}  // namespace pilecap::model
