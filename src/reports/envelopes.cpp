// Envelope parts of the result reports: the header of an envelope and the
// reset of the 3D envelopes at the start of a series.
#include "reports/envelopes.h"

#include <algorithm>
#include <cstddef>

#include "model/input_foundation.h"
#include "pile/pile_results.h"
#include "reports/pile_report_region.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

struct HeaderTexts {
    const char* report;  // ResultsReport and SummaryReport
    const char* plot;    // ResultsPlotFile
    const char* status;  // StatusFile
};

constexpr HeaderTexts CASE_MIN{
    "(/,/,/,5X,'LOAD CASE ENV : ','1',/,5X,'CASE NAME     : ','MINIMUM ENVELOPE')",
    "('LOAD CASE ENV : ','1')", "('LOAD CASE ENV : ','1',/,6X,'MINIMUM ENVELOPE')"};
constexpr HeaderTexts CASE_MAX{
    "(/,/,/,5X,'LOAD CASE ENV : ','2',/,5X,'CASE NAME     : ','MAXIMUM ENVELOPE')",
    "('LOAD CASE ENV : ','2')", "('LOAD CASE ENV : ','2',/,6X,'MAXIMUM ENVELOPE')"};
constexpr HeaderTexts COMB_MIN{
    "(/,/,/,5X,'LOAD COMB. ENV : ','1',/,5X,'COMB. NAME     : ','MINIMUM ENVELOPE')",
    "('LOAD COMB. ENV : ','1')", "('LOAD COMB. ENV : ','1',/,6X,'MINIMUM ENVELOPE')"};
constexpr HeaderTexts COMB_MAX{
    "(/,/,/,5X,'LOAD COMB. ENV : ','2',/,5X,'COMB. NAME     : ','MAXIMUM ENVELOPE')",
    "('LOAD COMB. ENV : ','2')", "('LOAD COMB. ENV : ','2',/,6X,'MAXIMUM ENVELOPE')"};

}  // namespace

void envelope_header(std::int32_t kind, std::int32_t envelope) {
    const bool minimum = envelope == ENVELOPE_MINIMUM;
    const HeaderTexts& h = kind == SERIES_LOAD_CASES ? (minimum ? CASE_MIN : CASE_MAX) : (minimum ? COMB_MIN : COMB_MAX);
    io::write(U_RESULTS_REPORT, h.report);
    io::write(U_SUMMARY_REPORT, h.report);
    io::write(U_RESULTS_PLOT, h.plot);
    io::write(U_STATUS_FILE, h.status);
    io::write(U_STATUS_FILE, "('    1 CALCULATED AND PRINTED')");
}

}  // namespace pilecap::reports
