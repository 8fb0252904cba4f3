// Report of one stiffness point of a stiffness estimation: its number and
// level, the target and computed displacement of a target-deflection
// estimation, and the equivalent load and cap displacement at the origin of
// the point's final pass (STFESTPTWR, STFESTTGTWR).
#include <cstdint>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/estimation_state.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "stiffness/estimation.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

void plot_vector_line(const double* v, int n) {
    const int u = U_RESULTS_PLOT;
    BLANKWR(u, 7);
    for (int i = 0; i < n; ++i) {
        REALWR(u, 18, 8, v[i]);
        BLANKWR(u, 5);
    }
    LINEENDWR(u);
}

void report_rows(int u, const double* load, const double* disp, int n) {
    io::write(u, "(2X,' LOAD',\\)");
    for (int i = 0; i < n; ++i) REALWR(u, 15, 5, LBTOKIPS(load[i]));
    LINEENDWR(u);
    io::write(u, "(2X,' DISP',\\)");
    for (int i = 0; i < n; ++i) REALWR(u, 15, 5, disp[i]);
    LINEENDWR(u);
}

}  // namespace

// unit: ResultsReport or SummaryReport; m: the case's number of levels (the
// parameter block starts after levels(m)); dof_dim 2 for 2D; dof := the
// target degree of freedom (2D: 6 is the rotation, 3). Nothing for a point
// based on total applied load.
void STFESTTGTWR(int unit, std::int32_t m, std::int32_t dof_dim, std::int32_t& dof, double computed, double target,
                 const double* levels) {
    const auto parameter = [&](int k) { return m + k >= 1 && m + k <= MAX_STIFFNESS_LEVELS ? levels[m + k - 1] : 0.0; };
    if (truncated(parameter(1)) == 0) return;
    const bool two_d = dof_dim == 2;
    dof = truncated(parameter(2));
    if (two_d && dof == 6) dof = 3;
    const std::string& disp = unit_labels.unit_disp;
    const auto target_value = [&](bool with_unit) {
        io::write(unit, "('  TARGET =',\\)");
        REALWR(unit, 13, 5, target);
        if (with_unit) io::write(unit, "(' ',A2,\\)", {disp});
    };
    switch (dof) {
    case 1: io::write(unit, "(5X,'  DISPLACEMENT X,',\\)"); target_value(true); break;
    case 2: io::write(unit, "(5X,'  DISPLACEMENT Y,',\\)"); target_value(true); break;
    case 3:
        if (two_d) {
            io::write(unit, "(5X,'      ROTATION Z,',\\)");
            target_value(false);
        } else {
            io::write(unit, "(5X,'  DISPLACEMENT Z,',\\)");
            target_value(true);
        }
        break;
    case 4: io::write(unit, "(5X,'      ROTATION X,',\\)"); target_value(false); break;
    case 5: io::write(unit, "(5X,'      ROTATION Y,',\\)"); target_value(false); break;
    case 6: io::write(unit, "(5X,'      ROTATION Z,',\\)"); target_value(false); break;
    default: break;  // a degree of freedom outside the cap's: only the computed value
    }
    io::write(unit, "(' , COMPUTED =',\\)");
    REALWR(unit, 13, 5, computed);
    if (dof == 1 || dof == 2 || (dof == 3 && !two_d)) io::write(unit, "(' ',A2,\\)", {disp});
    LINEENDWR(unit);
}

// m, dof_dim, levels as for STFESTTGTWR; point and factor: the point and its
// level; computed and target: the target iteration's values; load and disp:
// the equivalent load and the cap displacement at the origin of the point's
// final pass (3 values in 2D, 6 in 3D), internal units.
void STFESTPTWR(std::int32_t m, std::int32_t dof_dim, std::int32_t point, double factor, double computed,
                double target, const double* levels, const double* load, const double* disp) {
    const int n = dof_dim == 2 ? 3 : 6;
    io::write(U_SUMMARY_REPORT, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {point, factor});
    io::write(U_RESULTS_PLOT, "(4X,'    1','   N:',I5,'  FACTOR :',F10.4)", {point, factor});
    std::int32_t dof = 0;
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) STFESTTGTWR(u, m, dof_dim, dof, computed, target, levels);
    io::write(U_RESULTS_PLOT, "(7X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    plot_vector_line(load, n);
    io::write(U_RESULTS_PLOT, "(7X,'* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    plot_vector_line(disp, n);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) report_rows(u, load, disp, n);
}

}  // namespace pilecap::stiffness
