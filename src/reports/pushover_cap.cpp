// Cap results of one incremental (pushover) point: the point and its load
// factor, the equivalent concentrated load and the cap displacement at the
// origin, on both reports and, in internal units, on the plot file.
#include <cstdint>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "reports/point_reports.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

// 7 blanks, then each value in `w` columns with `ndig` digits and `gap`
// blanks after it.
void value_row(int u, const double* v, int n, int w, int ndig, int gap, bool kips) {
    BLANKWR(u, 7);
    for (int k = 0; k < n; ++k) {
        REALWR(u, w, ndig, kips ? LBTOKIPS(v[k]) : v[k]);
        BLANKWR(u, gap);
    }
    LINEENDWR(u);
}

void report_block(int u, bool two_d, const double* load, const double* disp, int n) {
    const UnitLabels& L = unit_labels;
    io::write(u, "(/,6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    if (two_d)
        io::write(u, "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,2X,'   MZ,',A3,A1,A2,5X)",
                  {L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp});
    else
        io::write(u,
                  "(2X,'     ',5X,'   FX,',A3,6X,'   FY,',A3,6X,'   FZ,',A3,4X,'   MX,',A3,A1,A2,3X,'   MY,',A3,A1,"
                  "A2,3X,'   MZ,',A3,A1,A2,5X)",
                  {L.unit_force, L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp, L.unit_force,
                   L.sym_dash, L.unit_disp, L.unit_force, L.sym_dash, L.unit_disp});
    // Every component, moments included, passes through the force conversion.
    value_row(u, load, n, 15, 5, 0, true);
    io::write(u, "(/,6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    if (two_d)
        io::write(u, "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   RZ,',A3,6X)",
                  {L.unit_disp, L.unit_disp, L.unit_rad});
    else
        io::write(u, "(2X,'     ',5X,'   UX,',A2,7X,'   UY,',A2,7X,'   UZ,',A2,7X,'   RX,',A3,6X,'   RY,',A3,6X,'   RZ,',A3,6X)",
                  {L.unit_disp, L.unit_disp, L.unit_disp, L.unit_rad, L.unit_rad, L.unit_rad});
    value_row(u, disp, n, 15, 5, 0, false);
}

}  // namespace

// count: points of the incremental analysis (not used); analysis_type 2 for
// the 2D form (3 components), else 3D (6); point and factor: the point and
// its load factor; load, disp: at the cap origin, internal units.
void PUSHCAPWR(std::int32_t count, std::int32_t analysis_type, std::int32_t point, double factor,
               const double* load, const double* disp) {
    (void)count;
    const bool two_d = analysis_type == ANALYSIS_2D;
    const int n = two_d ? 3 : 6;
    for (int u : {U_SUMMARY_REPORT, U_RESULTS_REPORT}) io::write(u, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {point, factor});
    const int p = U_RESULTS_PLOT;
    io::write(p, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {point, factor});
    io::write(p, "(6X,'* COMPUTATION ON PILE CAP *')");
    io::write(p, "(6X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    value_row(p, load, n, 18, 8, 5, false);
    io::write(p, "(6X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    value_row(p, disp, n, 18, 8, 5, false);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) report_block(u, two_d, load, disp, n);
}

}  // namespace pilecap::reports
