// Stand-ins for the reports of pushover and estimation points: they write
// nothing yet.
#include "reports/point_reports.h"

namespace pilecap {

void PUSHCAPWR(std::int32_t count, std::int32_t analysis_type, std::int32_t point, double factor,
               const double* load, const double* disp) {
    (void)count, (void)analysis_type, (void)point, (void)factor, (void)load, (void)disp;
}
void ENVEWRP() {}
void ENVEWR2DP() {}
void EQVSTIFFWR() {}
void EQVSTIFFWR2D() {}

}  // namespace pilecap
