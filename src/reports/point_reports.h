// Reports of the analysis points that pushover and stiffness estimation add
// to a case: the cap results and the individual-pile report of one pushover
// point, and the equivalent springs of every pile after the stiffness pass of
// an estimation point.
#pragma once

#include <cstdint>

namespace pilecap {

// PUSHCAPWR(pushover count, analysis type, point index, load factor of the
// point, load at the origin, displacement at the origin): the cap results of
// one pushover point; three components each when the analysis type is 2,
// else six.
void PUSHCAPWR(std::int32_t count, std::int32_t analysis_type, std::int32_t point, double factor,
               const double* load, const double* disp);
// ENVEWRP, ENVEWR2DP: the individual-pile report of the current 3D and 2D
// pushover point, right after PUSHCAPWR.
void ENVEWRP();
void ENVEWR2DP();
// EQVSTIFFWR, EQVSTIFFWR2D: every pile's equivalent springs of the last
// stiffness pass to the equivalent stiffness file.
void EQVSTIFFWR();
void EQVSTIFFWR2D();

}  // namespace pilecap
