// Start-of-run values of the input records.
#include "model/input_records.h"

#include "model/layers.h"

namespace pilecap::model {

void reset_input_records() {
    renew_zeroed(input_records.tables);
    renew(input_records.lists);
}

}  // namespace pilecap::model
