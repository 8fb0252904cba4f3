// Reports of the analysis points that pushover and stiffness estimation add
// to a case: the cap results and the individual-pile report of one pushover
// point, and the equivalent springs of every pile after the stiffness pass of
// an estimation point.
#pragma once

#include <cstdint>

#include "reports/result_columns.h"
#include "reports/layers.h"

namespace pilecap::reports {

// PUSHCAPWR(pushover count, analysis type, point index, load factor of the
// point, load at the origin, displacement at the origin): the cap results of
// one pushover point; three components each when the analysis type is 2,
// else six.
void PUSHCAPWR(std::int32_t count, std::int32_t analysis_type, std::int32_t point, double factor,
               const double* load, const double* disp);
// ENVEWRP: the individual-pile report of the current pushover point of a 3D
// or, with analysis_type 2, a 2D analysis, right after PUSHCAPWR: per pile the plot block and the
// work-file records (the region of the result report, with its thread
// rule), then on SummaryReport the extremes over the piles of the local
// pile-top values and of the values along the piles with their depths, and
// the plastic hinges of the point; ResultsReport gets the local headings
// when CaseControl.print_option > 0 and everything when it is above 1.
// Sets report_status (envelopes.h): ST_WORK_FILE with a detail line naming
// the file when the pile results work file cannot be opened, written or
// read back in full; no table is printed then.
void ENVEWRP(std::int32_t analysis_type);
// TOPTABLEP: one table of that report (the layout of RunControl.analysis_type).
//   axes      in  2 local pile-top values, 3 extremes along the piles
//   quantity  in  1 displacements or minima, 2 reactions or maxima
//   flags     in  the report's column flags
//   status    out ST_WORK_FILE when the work file cannot be read back;
//                 unchanged otherwise
void TOPTABLEP(std::int32_t axes, std::int32_t quantity, const ColumnFlags& flags, std::int32_t& status);
// EQVSTIFFWR: every pile's equivalent springs of the last stiffness pass to
// the equivalent stiffness file; one lateral plane in 2D (analysis_type 2:
// no torsion, no Z springs), two otherwise.
void EQVSTIFFWR(std::int32_t analysis_type);

}  // namespace pilecap::reports
