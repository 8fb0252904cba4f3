// Result reports of a 3D analysis: the report of the current load case or
// combination and the envelopes over a series of load cases or combinations.
#pragma once

#include <cstdint>

#include "reports/report_state.h"
#include "reports/layers.h"

namespace pilecap::reports {

// Series and envelope codes of the envelope reports.
enum EnvelopeSeries : std::int32_t { SERIES_LOAD_CASES = 1, SERIES_COMBINATIONS = 2 };
enum EnvelopeKind : std::int32_t { ENVELOPE_CURRENT = 0, ENVELOPE_MINIMUM = 1, ENVELOPE_MAXIMUM = 2 };

// The print switches of the current report (report_print_option,
// report_print_every_n) and the status of the last ENVEWR call
// (report_status) are held in the report state.

// ENVEWR: the pile results report of a 3D or, when RunControl.analysis_type
// is 2, a 2D analysis.
//   kind      in  0 the current case or combination (the group solver, with
//                 envelope 0), 1 the load-case series, 2 the combination series
//   envelope  in  <= 0 current results, 1 minimum envelope, > 1 maximum envelope
// An envelope report first writes its header on ResultsReport, SummaryReport,
// ResultsPlotFile and StatusFile and the cap table (TABLE L); every report
// then writes, pile by pile, the plot block, the work-file records and the
// pile text (TABLE M), and last the pile-top summary tables. Sets
// report_status; adds the time of the pile regions to RunTiming.t_print.
void ENVEWR(std::int32_t kind, std::int32_t envelope);
// MINUPDATE(x, y): x := y when x > y; MAXUPDATE(x, y): x := y when y > x;
// otherwise (equal values, or y not a number) x stays.
inline void MINUPDATE(double& x, double y) {
    if (x > y) x = y;
}
inline void MAXUPDATE(double& x, double y) {
    if (y > x) x = y;
}

}  // namespace pilecap::reports
