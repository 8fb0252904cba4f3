// Renewal of the driver's state, the work vectors of the point, at the
// start of a run.
#include "driver/analysis_driver.h"

#include "model/table.h"
#include "driver/layers.h"

namespace pilecap::driver {

void reset_driver_state() { renew(work); }

}  // namespace pilecap::driver
