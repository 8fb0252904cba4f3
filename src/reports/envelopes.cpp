// Envelope parts of the result reports: the header of an envelope, its cap
// table (2D and 3D), and the reset of the 3D envelopes at the start of a series.
#include "reports/envelopes.h"

#include <algorithm>
#include <cstddef>

#include "model/input_foundation.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "pile/pile_results.h"
#include "reports/case_report_3d.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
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

// Three cap values on one line: ResultsReport 8 blanks and width 18 with 5
// digits, SummaryReport 5 blanks and width 19 with 4 digits.
void cap_values(int unit, double a, double b, double c) {
    const bool results = unit == U_RESULTS_REPORT;
    BLANKWR(unit, results ? 8 : 5);
    for (double v : {a, b, c}) REALWR(unit, results ? 18 : 19, results ? 5 : 4, v);
    LINEENDWR(unit);
}

void cap_table(int unit, const double* f, const double* u) {
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(unit, "(/,/,11X,'VERT. LOAD,',A4,4X,'HOR. LOAD Y,',A4,3X,'HOR. LOAD Z,',A4)",
              {l.unit_force4, l.unit_force4, l.unit_force4});
    cap_values(unit, LBTOKIPS(f[0]), LBTOKIPS(f[1]), LBTOKIPS(f[2]));
    io::write(unit, "(/,10X,'MOMENT X ,',A3,A1,A2,4X,'MOMENT Y,',A3,A1,A2,4X,'MOMENT Z,',A3,A1,A2)",
              {l.unit_force, l.sym_dash, l.unit_disp, l.unit_force, l.sym_dash, l.unit_disp, l.unit_force,
               l.sym_dash, l.unit_disp});
    cap_values(unit, LBTOKIPS(f[3]), LBTOKIPS(f[4]), LBTOKIPS(f[5]));
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(unit, "(/,/,10X,'  VERTICAL ,',A2,6X,'HORIZONTAL Y,',A2,5X,'HORIZONTAL Z,',A2)",
              {l.unit_disp, l.unit_disp, l.unit_disp});
    cap_values(unit, u[0], u[1], u[2]);
    io::write(unit, "(/,10X,'ANGLE ROT. X,',A3,4X,'ANGLE ROT. Y,',A3,4X,'ANGLE ROT. Z,',A3)",
              {l.unit_rad, l.unit_rad, l.unit_rad});
    cap_values(unit, u[3], u[4], u[5]);
}

// The 2D cap table: three loads and three displacements, 8 blanks and
// width 18 with 5 digits on both reports.
void cap_table_2d(int unit, const double* f, const double* u) {
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(unit, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
              {l.unit_force4, l.unit_force4, l.unit_force, l.sym_dash, l.unit_disp});
    auto line = [unit](const double* v, bool force) {
        BLANKWR(unit, 8);
        for (int k = 0; k < 3; ++k) REALWR(unit, 18, 5, force ? LBTOKIPS(v[k]) : v[k]);
        LINEENDWR(unit);
    };
    line(f, true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(unit, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,4X,'ROTATION,',A3)",
              {l.unit_disp, l.unit_disp, l.unit_rad});
    line(u, false);
}

// Cap values on ResultsPlotFile, internal units (n of them).
void plot_cap_values(const double* v, int n) {
    for (int k = 0; k < n; ++k) {
        REALWR(U_RESULTS_PLOT, 18, 8, v[k]);
        BLANKWR(U_RESULTS_PLOT, 5);
    }
    LINEENDWR(U_RESULTS_PLOT);
}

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

void envelope_cap_tables(const double* loads, const double* disps, std::int32_t analysis_type) {
    const bool two_d = analysis_type == 2;
    for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        if (two_d) cap_table_2d(unit, loads, disps);
        else cap_table(unit, loads, disps);
    }
    io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    io::write(U_CASE_SUMMARY, "(/,5X,'* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");
    io::write(U_RESULTS_PLOT, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(U_RESULTS_PLOT, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    const int n = two_d ? 3 : 6;
    plot_cap_values(loads, n);
    io::write(U_RESULTS_PLOT, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    plot_cap_values(disps, n);
}

}  // namespace pilecap::reports
