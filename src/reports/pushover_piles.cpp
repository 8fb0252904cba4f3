// The individual-pile report of a pushover point (2D and 3D): every pile's
// plot block and work-file records in the region of the result report, then
// only the extremes over the piles of the local pile-top values and of the
// values along the piles (with the depth of each), and the plastic hinges
// the point has formed.
#include <array>
#include <string>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/run_codes.h"
#include "model/case_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "reports/pile_report_region.h"
#include "reports/envelopes.h"
#include "reports/pile_results_file.h"
#include "reports/pile_top_summary.h"
#include "reports/plastic_hinges.h"
#include "reports/point_reports.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

constexpr PlotHeadings POINT_PLOT_HEADINGS{
    "(2X,'    * PILE GROUP *',I6)", "(2X,'    * PILE TOP DISP. AND REACT. GLOBAL')",
    "(2X,'    * PILE TOP DISP. AND REACT. LOCAL')", "(2X,'    * EFFECTS FOR LATERALLY LOADED PILE *')"};

constexpr const char* TITLE_DISP = "(/,7X,'* PILE TOP DISPLACEMENTS, LOCAL *')";
constexpr const char* TITLE_FORCE = "(/,7X,'* PILE TOP REACTIONS, LOCAL *')";
constexpr const char* HEAD_DISP_3D =
    "(5X,'             ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,"
    "'ROT. z,',A3,2X)";
constexpr const char* HEAD_FORCE_3D =
    "(5X,'            ','  AXIAL,',A3,4X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,"
    "'MOM z,',A3,A1,A2)";
constexpr const char* HEAD_DISP_2D = "(/,6X,' PILE GROUP ',' DISP. x,',A2,3X,'DISP. y,',A2,3X,'ROT. z,',A3,2X)";
constexpr const char* HEAD_FORCE_2D =
    "(/,6X,' PILE GROUP ','  AXIAL,',A3,3X,'LAT. y,',A3,3X,'MOM z,',A3,A1,A2,2X,'STRESS,',A3,A1,A2,A2,A1)";

// Units that get a part of the tables: SummaryReport always, ResultsReport
// when print_option is above `results_above`.
template <class Write>
void on_reports(std::int32_t print_option, std::int32_t results_above, Write write) {
    write(U_SUMMARY_REPORT);
    if (print_option > results_above) write(U_RESULTS_REPORT);
}

void local_heading(int unit, std::int32_t quantity, bool two_d) {
    const UnitLabels& u = unit_labels;
    io::write(unit, quantity == 1 ? TITLE_DISP : TITLE_FORCE);
    if (quantity == 1) {
        if (two_d) io::write(unit, HEAD_DISP_2D, {u.unit_disp, u.unit_disp, u.unit_rad});
        else io::write(unit, HEAD_DISP_3D, {u.unit_disp, u.unit_disp, u.unit_disp, u.unit_rad, u.unit_rad, u.unit_rad});
    } else if (two_d) {
        io::write(unit, HEAD_FORCE_2D,
                  {u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp, u.unit_force, u.sym_slash,
                   u.unit_disp, u.sym_pow, u.sym_2});
    } else {
        io::write(unit, HEAD_FORCE_3D,
                  {u.unit_force, u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp, u.unit_force,
                   u.sym_dash, u.unit_disp, u.unit_force, u.sym_dash, u.unit_disp});
    }
}

// Extremes over the piles of the local pile-top values: record 3
// (displacements) or 4 (reactions; in 2D with the stress).
void local_table(std::int32_t quantity, bool two_d, std::int32_t print_option, std::int32_t& status) {
    on_reports(print_option, 0, [&](int unit) { local_heading(unit, quantity, two_d); });
    const int n = two_d ? (quantity == 1 ? 3 : 4) : 6;
    std::array<double, 7> v{}, min{}, max{};
    std::array<std::int32_t, 7> pile_min{1, 1, 1, 1, 1, 1, 1}, pile_max{1, 1, 1, 1, 1, 1, 1};
    PileResultsReader reader;
    for (std::int32_t i = 1; i <= n_piles && reader.ok(); ++i) {
        std::int32_t pile = 0;
        reader.next_pile();
        reader.read_top(2 + quantity, pile, n, v.data());
        if (reader.ok()) PILEMINMAX(i, n, pile_min.data(), pile_max.data(), v.data(), min.data(), max.data());
    }
    if (!reader.ok()) {
        status = ST_WORK_FILE;
        add_status_detail(reader.message());
        return;
    }
    on_reports(print_option, 1, [&](int unit) {
        top_extreme_rows(unit, two_d ? ANALYSIS_2D : ANALYSIS_3D, 1, n, pile_min.data(), pile_max.data(),
                         min.data(), max.data());
    });
}

// Extremes over the piles of the minima (quantity 1) or maxima (2) along
// the piles, each with the depth where it occurs on the pile that holds it.
void along_table(std::int32_t quantity, const ColumnFlags& flags, std::int32_t print_option, std::int32_t& status) {
    const std::int32_t analysis_type = run_control.analysis_type;
    if (quantity == 1) {
        COLHEADWR(analysis_type, 4, flags);
        if (print_option > 1) COLHEADWR(analysis_type, HEAD_RESULTS_WIDE, flags);
    }
    std::array<double, RESULT_COLUMNS> v{}, depth{}, min{}, max{}, depth_min{}, depth_max{};
    std::array<std::int32_t, RESULT_COLUMNS> pile_min{}, pile_max{};
    pile_min.fill(1);
    pile_max.fill(1);
    std::string label;
    PileResultsReader reader;
    const int record = quantity == 1 ? 5 : 7;
    for (std::int32_t i = 1; i <= n_piles && reader.ok(); ++i) {
        std::int32_t pile = 0;
        reader.next_pile();
        reader.read_extremes(record, pile, v.data());
        reader.read_depths(record + 1, label, depth.data());
        if (reader.ok())
            PILEMINMAXV(i, RESULT_COLUMNS, pile_min.data(), pile_max.data(), v.data(), min.data(), max.data(),
                        depth.data(), depth_min.data(), depth_max.data());
    }
    if (!reader.ok()) {
        status = ST_WORK_FILE;
        add_status_detail(reader.message());
        return;
    }
    const bool minima = quantity == 1;
    const double* extreme = minima ? min.data() : max.data();
    const double* at = minima ? depth_min.data() : depth_max.data();
    const std::int32_t* piles = minima ? pile_min.data() : pile_max.data();
    on_reports(print_option, 1, [&](int unit) {
        along_extreme_rows(unit, minima ? "(10X,'Min.',\\)" : "(10X,'Max.',\\)", "(7X,'Pile N.  ',\\)", flags,
                           extreme, piles);
        io::write(unit, "(9X,A5,\\)", {label});
        for (int k = 1; k <= RESULT_COLUMNS; ++k)
            if (flags(k) > 0) REALWR(unit, 12, 4, at[k - 1]);
        LINEENDWR(unit);
    });
}

void point_table(std::int32_t axes, std::int32_t quantity, const ColumnFlags& flags, std::int32_t& status) {
    const std::int32_t print_option = case_control.print_option;
    if (axes == AXES_ALONG) along_table(quantity, flags, print_option, status);
    else local_table(quantity, run_control.analysis_type == ANALYSIS_2D, print_option, status);
}

// Hinge counters of one report: piles with z and with y hinges.
struct HingeCounters {
    std::int32_t z = 0;
    std::int32_t y = 0;
};

// Section 1 of a pile region: work-file records 1 to 8 and the pile's
// hinges (z, and y in 3D).
void records_and_hinges(const PileReportInput& in, HingeCounters& counters) {
    pile_top_records(in.pile, in.top, in.analysis_type);
    DISTEXTRWR(in.pile, in.n_slots, run_control.analysis_type, in.increment_length, *in.record);
    HINGEFIND2D(in.pile, counters.z, in.n_slots, *in.record);
    if (in.analysis_type == ANALYSIS_2D) return;
    HingeDirection& y = report_state.pile_hinges.y;
    const auto p = static_cast<std::size_t>(in.pile);
    y.zones[p] = find_hinge_zones(*in.record, HINGE_COLUMN_Y, in.n_slots, y.node[p]);
    if (y.zones[p] > 0) ++counters.y;
}

void point_region(const PileReportInput& in, HingeCounters& counters) {
    run_pile_sections([&] { plot_block(in, POINT_PLOT_HEADINGS); }, [&] { records_and_hinges(in, counters); });
}

// The report of ENVEWRP (analysis_type 2 or 3).
void point_report(std::int32_t analysis_type) {
    report_state.report_status = ST_OK;
    const std::int32_t all_user = all_user_curves();
    io::write(U_RESULTS_PLOT, "(2X,'    * COMPUTATION ON INDIVIDUAL PILE *')");
    pile_hinges_reset(n_piles);
    HingeCounters counters;
    PileReportInput in;
    in.analysis_type = analysis_type;
    // The regions of several piles run at once: each counts its own pile's hinges.
    report_state.report_status = pile_regions(0, in, [&](const PileReportInput& p) {
        HingeCounters mine;
        point_region(p, mine);
#pragma omp atomic
        counters.z += mine.z;
#pragma omp atomic
        counters.y += mine.y;
    });
    // No table from a work file that is not complete.
    if (report_status != ST_OK) return;

    ColumnFlags flags;
    COLFLAGSET(0, all_user, case_control.axial_load_variation, analysis_type, flags);
    const std::int32_t print_option = case_control.print_option;
    std::int32_t status = ST_OK;
    point_table(AXES_LOCAL, 1, flags, status);
    if (status == ST_OK) point_table(AXES_LOCAL, 2, flags, status);
    if (status == ST_OK) {
        on_reports(print_option, 1,
                   [](int unit) { io::write(unit, "(/,7X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')"); });
        point_table(AXES_ALONG, 1, flags, status);
    }
    if (status == ST_OK) point_table(AXES_ALONG, 2, flags, status);
    report_state.report_status = status;
    if (status != ST_OK || counters.z + counters.y <= 0) return;
    const bool two_d = analysis_type == ANALYSIS_2D;
    hinge_heading(!two_d, print_option);
    if (two_d) {
        HINGEWRZ();
    } else {
        hinge_rows(pile_hinges.z, "Z-DIR", print_option);
        hinge_rows(pile_hinges.y, "Y-DIR", print_option);
    }
}

}  // namespace

void TOPTABLEP(std::int32_t axes, std::int32_t quantity, const ColumnFlags& flags, std::int32_t& status) {
    point_table(axes, quantity, flags, status);
}

void ENVEWRP(std::int32_t analysis_type) { point_report(analysis_type); }

}  // namespace pilecap::reports
