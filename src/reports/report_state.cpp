// Renewal of the report state at the start of a run.
#include "reports/report_state.h"

#include "model/table.h"
#include "reports/layers.h"

namespace pilecap::reports {

void reset_report_state() { renew(report_state); }

}  // namespace pilecap::reports
