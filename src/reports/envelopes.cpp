// Envelope parts of the result reports: the header of an envelope and the
// reset of the 3D envelopes at the start of a series.
#include "reports/envelopes.h"

#include <algorithm>
#include <cstddef>

#include "model/input_foundation.h"
#include "model/solver_state.h"
#include "pile/pile_results.h"
#include "reports/pile_report_region.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// Format records for one series and envelope side. The wording and the envelope number are
// literals inside each format, so the writes pass no values with them.
struct HeaderTexts {
    const char* report;  // ResultsReport and SummaryReport
    const char* plot;    // ResultsPlotFile
    const char* status;  // StatusFile
};

// The digit in each text repeats the EnvelopeKind code, 1 for minimum and 2 for maximum, so a
// change to those codes has to be made here too.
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

// Called by pile_report only for envelope > 0, ahead of the tables. The four header records go out
// even when the envelope is empty; only what follows them differs.
void envelope_header(std::int32_t kind, std::int32_t envelope, bool empty) {
    const bool minimum = envelope == ENVELOPE_MINIMUM;
    const bool cases = kind == SERIES_LOAD_CASES;
    // Any kind other than 1 takes the combination texts and any envelope other than 1 the maximum:
    // kind 2 with envelope 1 gives COMB_MIN.
    const HeaderTexts& h = cases ? (minimum ? CASE_MIN : CASE_MAX) : (minimum ? COMB_MIN : COMB_MAX);
    io::write(U_RESULTS_REPORT, h.report);
    io::write(U_SUMMARY_REPORT, h.report);
    io::write(U_RESULTS_PLOT, h.plot);
    io::write(U_STATUS_FILE, h.status);
    if (!empty) {
        io::write(U_STATUS_FILE, FMT_STATUS_ENVELOPE_PRINTED);
        return;
    }
    // pile_report returns right after this branch, so the warning closes the report.
    io::write(U_STATUS_FILE, FMT_STATUS_NOT_PERFORMED);
    const char* why = cases ? "(/,5X,'** WARNING **  ','NO LOAD CASE HAS RESULTS: NO ENVELOPE')"
                            : "(/,5X,'** WARNING **  ','NO LOAD COMBINATION HAS RESULTS: NO ENVELOPE')";
    io::write(U_RESULTS_REPORT, why);
    io::write(U_SUMMARY_REPORT, why);
}

// Here kind selects the wording only; the list is not filtered by it, so it must already hold just
// this series' members. An empty list writes nothing.
void envelope_members_stopped_short(std::int32_t kind) {
    const char* fmt = kind == SERIES_LOAD_CASES
                          ? "(5X,'** WARNING **  ','LOAD CASE ',I5,' STOPPED AT ',F8.2,"
                            "' % OF THE TOTAL LOAD: ITS STATE IS IN THIS ENVELOPE')"
                          : "(5X,'** WARNING **  ','LOAD COMB. ',I5,' STOPPED AT ',F8.2,"
                            "' % OF THE TOTAL LOAD: ITS STATE IS IN THIS ENVELOPE')";
    for (const StoppedMember& m : stopped_short_members) {
        // The values follow the order of the format: index into I5, percent into F8.2, where 62.5
        // prints as 62.50.
        io::write(U_RESULTS_REPORT, fmt, {m.index, m.percent});
        io::write(U_SUMMARY_REPORT, fmt, {m.index, m.percent});
    }
}

}  // namespace pilecap::reports
