// Headings of a foundation stiffness estimation: the estimation heading with
// its unit tables (STFESTHEAD) and the heading of one degree of freedom of a
// flexibility estimation, which also skips a degree of freedom that the
// case does not load (STFESTDOF).
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/run_status.h"
#include "model/solver_state.h"
#include "model/unit_labels.h"
#include "model/single_precision.h"
#include "model/run_codes.h"
#include "stiffness/estimation.h"
#include "stiffness/estimation_units.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// The force below which a flexibility degree of freedom counts as unloaded:
// 1e-12 in single precision.
constexpr double ZERO_FORCE = f32(1e-12f);

void both_reports(std::string_view fmt, std::initializer_list<io::Item> items = {}) {
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::write(u, fmt, items);
}

// Load and displacement unit rows of the estimation heading.
void load_disp_units(int u, bool two_d) {
    const UnitLabels& L = unit_labels;
    if (two_d) {
        io::write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X)",
                  {L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp});
        io::write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A3,6X)", {L.unit_disp, L.unit_disp, L.unit_rad});
        return;
    }
    io::write(u, "(2X,' LOAD',3X,6X,A3,6X,6X,A3,6X,6X,A3,6X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X,4X,A3,A1,A2,5X)",
              {L.unit_force, L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp, L.unit_force,
               L.sym_dash, L.unit_disp, L.unit_force, L.sym_dash, L.unit_disp});
    io::write(u, "(2X,' DISP',3X,6X,A2,7X,6X,A2,7X,6X,A2,7X,6X,A3,6X,6X,A3,6X,6X,A3,6X)",
              {L.unit_disp, L.unit_disp, L.unit_disp, L.unit_rad, L.unit_rad, L.unit_rad});
}

}  // namespace

void estimation_stiffness_units(int u, bool two_d) {
    const UnitLabels& L = unit_labels;
    if (two_d) {
        io::write(u, "(2X,'  DOF',6(I11,4X))", {1, 2, 3});
        for (std::int32_t i = 1; i <= 2; ++i)
            io::write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3)",
                      {i, L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_disp,
                       L.unit_force, L.sym_slash, L.unit_rad});
        io::write(u, "(2X,I5,3X,6X,A3,12X,A3,8X,A3,A1,A2,A1,A3)",
                  {3, L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash,
                   L.unit_rad});
        return;
    }
    io::write(u, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
    for (std::int32_t i = 1; i <= 3; ++i)
        io::write(u, "(2X,I5,3X,4X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A3,8X,A3,A1,A3,8X,A3,A1,A3)",
                  {i, L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_disp,
                   L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_rad,
                   L.unit_force, L.sym_slash, L.unit_rad, L.unit_force, L.sym_slash, L.unit_rad});
    for (std::int32_t i = 4; i <= 6; ++i)
        io::write(u,
                  "(2X,I5,3X,6X,A3,12X,A3,12X,A3,8X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)",
                  {i, L.unit_force, L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp,
                   L.sym_slash, L.unit_rad, L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash, L.unit_rad,
                   L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash, L.unit_rad});
}

void estimation_work_file_failed(std::int32_t& status, const std::string& what, int names_line) {
    status = ST_WORK_FILE;
    // The system's reason when an open of this thread failed just before.
    add_status_detail(what + ": " + file_path(names_line) + io::open_failure());
}

// method: 0 based on total applied load, any other value target deflection;
// analysis_type: 2 for 2D, any other value 3D.
void STFESTHEAD(std::int32_t method, std::int32_t analysis_type) {
    const bool two_d = analysis_type == ANALYSIS_2D;
    both_reports("(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    io::write(U_RESULTS_PLOT, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    io::write(U_RUNTIME_LOG, "(/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    io::flush(U_RUNTIME_LOG);
    both_reports(method == 0 ? "(5X,'- BASED ON TOTAL APPLIED LOAD  ')" : "(5X,'- BASED ON TARGET DEFLECTION   ')");
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(u, "(/,4X,'UNITS, LOAD AND DISP')");
        load_disp_units(u, two_d);
    }
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write(u, "(/,4X,'UNITS, STIFFNESS')");
        estimation_stiffness_units(u, two_d);
    }
}

namespace {

struct DofHeading {
    std::string_view report;
    std::string_view plot;
};

DofHeading dof_heading(std::int32_t d, bool two_d) {
    switch (d) {
    case 1: return {"(5X,'DOF   : 1 (FORCE X)')", "(5X,'CAP FLEX., 1, FORCE X')"};
    case 2: return {"(5X,'DOF   : 2 (FORCE Y)')", "(5X,'CAP FLEX., 2, FORCE Y')"};
    case 3:
        if (two_d) return {"(5X,'DOF   : 3 (MOMENT Z)')", "(5X,'CAP FLEX., 3, MOMENT Z')"};
        return {"(5X,'DOF   : 3 (FORCE Z)')", "(5X,'CAP FLEX., 3, FORCE Z')"};
    case 4: return {"(5X,'DOF   : 4 (MOMENT X)')", "(5X,'CAP FLEX., 4, MOMENT X')"};
    case 5: return {"(5X,'DOF   : 5 (MOMENT Y)')", "(5X,'CAP FLEX., 5, MOMENT Y')"};
    case 6: return {"(5X,'DOF   : 6 (MOMENT Z)')", "(5X,'CAP FLEX., 6, MOMENT Z')"};
    default: return {};
    }
}

// The rows of a skipped degree of freedom d: the status lines of every
// level, a unit flexibility row per level on the flexibility work file and
// the zero series on the plot file.
void skipped_dof_rows(std::int32_t d, std::int32_t n_levels, std::int32_t ndof) {
    for (std::int32_t k = 1; k <= n_levels; ++k) {
        io::write(U_STATUS_FILE, FMT_STATUS_DOF_POINT, {d, k});
        io::write(U_STATUS_FILE, FMT_STATUS_SKIPPED);
    }
    std::vector<double> unit_row(static_cast<std::size_t>(ndof), 0.0);
    if (d >= 1 && d <= ndof) unit_row[static_cast<std::size_t>(d - 1)] = 1.0;
    for (std::int32_t k = 1; k <= n_levels; ++k) {
        write_cap_point(U_FLEXIBILITY_SCRATCH, k, unit_row);
        io::write(U_RESULTS_PLOT, "(5X,I5,2X,\\)", {-k});
        BLANKWR(U_RESULTS_PLOT, 2);
        REALWR(U_RESULTS_PLOT, 18, 8, 0.0);
        LINEENDWR(U_RESULTS_PLOT);
    }
}

}  // namespace

// point_kind: always a flexibility point; point_index: the degree of
// freedom d of the point (1..ndof); base_load: the case's reference load at
// the origin (ndof components). skip := 1 when component d is zero.
void STFESTDOF(std::int32_t /*point_kind*/, std::int32_t point_index, std::int32_t analysis_type,
               std::int32_t n_levels, std::int32_t ndof, const double* base_load, std::int32_t& skip) {
    skip = 0;
    // A degree of freedom outside the cap's has no load to apply.
    if (point_index < 1 || point_index > ndof) return;
    const DofHeading h = dof_heading(point_index, analysis_type == ANALYSIS_2D);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        io::write_free(u, {});
        io::write(u, h.report);
    }
    io::write(U_RESULTS_PLOT, h.plot);
    if (std::fabs(base_load[point_index - 1]) >= ZERO_FORCE) return;
    both_reports("(/,'             DOF NOT CONSIDERED',' SINCE APPLIED FORCE AT CAP IS ZERO')");
    skipped_dof_rows(point_index, n_levels, ndof);
    skip = 1;
}

}  // namespace pilecap::stiffness
