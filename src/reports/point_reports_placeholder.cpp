// Stand-ins for the reports of pushover and estimation points: they write
// nothing yet.
#include "reports/point_reports.h"

namespace pilecap {

void ENVEWRP() {}
void ENVEWR2DP() {}

}  // namespace pilecap
