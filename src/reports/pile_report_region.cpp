// The result report of a 2D or 3D load case or combination, or of an
// envelope over a series: pile by pile the plot block, the work-file records
// and the pile text, each pile in a region of two sections on at most two
// threads, then the pile-top summary tables read back from the work file.
// The two analysis types differ in the pile-top values and their text only.
#include "reports/pile_report_region.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "pile/capacity_ratios.h"
#include "reports/cap_tables.h"
#include "reports/envelopes.h"
#include "reports/pile_top_summary.h"
#include "parallel/pile_loop.h"
#include "parallel/thread_count.h"
#include "model/case_state.h"
#include "model/run_codes.h"
#include "io/file_units.h"
#include "io/record_capture.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "reports/layers.h"

namespace pilecap::reports {

namespace {

constexpr const char* HEAD_DISP_GLOBAL =
    "(/,5X,' DISP. X,',A2,3X,'DISP. Y,',A2,3X,'DISP. Z,',A2,3X,'ROT. X,',A3,3X,'ROT. Y,',A3,3X,'ROT. Z,',A3,2X)";
constexpr const char* HEAD_FORCE_GLOBAL =
    "(/,5X,' FOR. X,',A3,3X,'FOR. Y,',A3,3X,'FOR. Z,',A3,2X,'MOM X,',A3,A1,A2,1X,'MOM Y,',A3,A1,A2,1X,'MOM Z,',"
    "A3,A1,A2)";
constexpr const char* HEAD_DISP_LOCAL =
    "(/,5X,' DISP. x,',A2,3X,'DISP. y,',A2,3X,'DISP. z,',A2,3X,'ROT. x,',A3,3X,'ROT. y,',A3,3X,'ROT. z,',A3,2X)";
constexpr const char* HEAD_FORCE_LOCAL =
    "(/,5X,'  AXIAL,',A3,3X,'LAT. y,',A3,3X,'LAT. z,',A3,2X,'MOM x,',A3,A1,A2,1X,'MOM y,',A3,A1,A2,1X,'MOM z,',"
    "A3,A1,A2)";
constexpr const char* NOTE_MOMENT_UNCHECKED =
    "(/,8X,'NOTE: SECTION',I4,' IS NOT ROUND AND GIVES ONE MOMENT CAPACITY: ITS DEM./CAP. MOMENT IS NOT CHECKED (0)')";
constexpr const char* HEAD_STRESS = "(/,5X,'STR,',A3,A1,A2,A2,A1)";

double top_value(const PileReportInput& in, int c) { return in.top[static_cast<std::size_t>(c - 1)]; }

// ---------------------------------------------------------------- section 0

// Columns of the pile-top values: n displacements and n reactions in each
// axes, and the stress, printed with both.
struct TopColumns {
    int n, disp_global, force_global, disp_local, force_local, stress;
};
constexpr TopColumns TOP_3D{6, 1, 7, 14, 20, 13};
constexpr TopColumns TOP_2D{3, 1, 4, 14, 17, 7};
const TopColumns& top_columns(const PileReportInput& in) {
    return in.analysis_type == ANALYSIS_2D ? TOP_2D : TOP_3D;
}

// One line of pile-top values on ResultsPlotFile: displacements and
// rotations, reactions, the stress; internal units.
void plot_top_line(const PileReportInput& in, int first_disp, int first_force) {
    const int u = U_RESULTS_PLOT;
    const TopColumns& t = top_columns(in);
    BLANKWR(u, 5);
    for (int c = first_disp; c < first_disp + t.n; ++c) {
        REALWR(u, 15, 8, top_value(in, c));
        BLANKWR(u, 2);
    }
    BLANKWR(u, 5);
    for (int c = first_force; c < first_force + t.n; ++c) {
        REALWR(u, 15, 8, top_value(in, c));
        BLANKWR(u, 2);
    }
    REALWR(u, 15, 8, top_value(in, t.stress));
    LINEENDWR(u);
}

constexpr PlotHeadings CASE_PLOT_HEADINGS{"('* PILE GROUP *',I6)", "(7X,'* PILE TOP DISP. AND REACT. GLOBAL')",
                                          "(7X,'* PILE TOP DISP. AND REACT. LOCAL')",
                                          "(8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ')"};

// ---------------------------------------------------------------- section 1

// 3 blanks and n values of width 13 with 4 digits, forces through LBTOKIPS.
void text_values(const PileReportInput& in, int first, int n, bool forces) {
    const int u = U_RESULTS_REPORT;
    BLANKWR(u, 3);
    for (int c = first; c < first + n; ++c) REALWR(u, 13, 4, forces ? LBTOKIPS(top_value(in, c)) : top_value(in, c));
    LINEENDWR(u);
}

void disp_heading(const char* fmt) {
    const UnitLabels& l = unit_labels;
    io::write(U_RESULTS_REPORT, fmt, {l.unit_disp, l.unit_disp, l.unit_disp, l.unit_rad, l.unit_rad, l.unit_rad});
}

void force_heading(const char* fmt) {
    const UnitLabels& l = unit_labels;
    io::write(U_RESULTS_REPORT, fmt,
              {l.unit_force, l.unit_force, l.unit_force, l.unit_force, l.sym_dash, l.unit_disp, l.unit_force,
               l.sym_dash, l.unit_disp, l.unit_force, l.sym_dash, l.unit_disp});
}

void stress_lines(const PileReportInput& in) {
    const UnitLabels& l = unit_labels;
    io::write(U_RESULTS_REPORT, HEAD_STRESS, {l.unit_force, l.sym_slash, l.unit_disp, l.sym_pow, l.sym_2});
    text_values(in, 13, 1, true);
}

// The 3D pile text of one set of axes: displacements, reactions and the
// stress, each under its heading.
void text_3d_axes(const PileReportInput& in, bool global) {
    disp_heading(global ? HEAD_DISP_GLOBAL : HEAD_DISP_LOCAL);
    text_values(in, global ? 1 : 14, 6, false);
    force_heading(global ? HEAD_FORCE_GLOBAL : HEAD_FORCE_LOCAL);
    text_values(in, global ? 7 : 20, 6, true);
    stress_lines(in);
}

// The 2D pile text of one set of axes: a heading of the seven columns and
// one line of 6 blanks, three displacements and three reactions in REALWR
// 12/4, 4 blanks and the stress.
void text_2d_axes(const PileReportInput& in, bool global) {
    const UnitLabels& l = unit_labels;
    const int u = U_RESULTS_REPORT;
    io::write(u,
              global ? "(8X,'DISP.X,',A2,3X,'DISP.Y,',A2,5X,'SLOPE',5X,'FOR.X,',A3,3X,'FOR.Y,',A3,3X,'BM,',A3,A1,A2,"
                       "3X,'STRESS,',A3,A1,A2,A2,A1,/)"
                     : "(8X,'DISP.x,',A2,3X,'DISP.y,',A2,5X,'SLOPE',5X,'AXIAL,',A3,4X,'LAT,',A3,4X,'BM,',A3,A1,A2,"
                       "3X,'STRESS,',A3,A1,A2,A2,A1,/)",
              {l.unit_disp, l.unit_disp, l.unit_force, l.unit_force, l.unit_force, l.sym_dash, l.unit_disp,
               l.unit_force, l.sym_slash, l.unit_disp, l.sym_pow, l.sym_2});
    const int first_disp = global ? TOP_2D.disp_global : TOP_2D.disp_local;
    const int first_force = global ? TOP_2D.force_global : TOP_2D.force_local;
    BLANKWR(u, 6);
    for (int c = first_disp; c < first_disp + 3; ++c) REALWR(u, 12, 4, top_value(in, c));
    for (int c = first_force; c < first_force + 3; ++c) REALWR(u, 12, 4, LBTOKIPS(top_value(in, c)));
    BLANKWR(u, 4);
    REALWR(u, 12, 4, LBTOKIPS(top_value(in, TOP_2D.stress)));
    LINEENDWR(u);
}

// The pile text (TABLE M) of one pile, in global and in pile axes.
void pile_text(const PileReportInput& in) {
    const int u = U_RESULTS_REPORT;
    io::write(u, "(/,/,7X,'* PILE GROUP *',I6)", {in.pile});
    io::write(u, "(/,/,8X,'* PILE TOP DISPLACEMENTS AND REACTIONS *',/)");
    io::write(u,
              "(/,7X,'THE GLOBAL STRUCTURAL COORDINATE SYSTEM',/,7X,'---------------------------------------',/)");
    const bool two_d = in.analysis_type == ANALYSIS_2D;
    if (two_d) text_2d_axes(in, true);
    else text_3d_axes(in, true);
    io::write(u,
              "(/,/,7X,'THE PILE COORDINATE SYSTEM (LOCAL AXES)',/,7X,'---------------------------------------',/)");
    if (two_d) text_2d_axes(in, false);
    else text_3d_axes(in, false);
}

// What the report prints of a pile on ResultsReport.
struct PrintChoice {
    bool text = false;
    bool table = false;
    std::int32_t every = 0;
};

PrintChoice print_choice(std::int32_t kind) {
    switch (kind) {
        case 0: return {report_print_option > 0, report_print_option > 0, report_print_every_n};
        case SERIES_LOAD_CASES:
            return {case_envelope.print_option > 0, case_envelope.print_option > 0, case_envelope.print_every_n};
        case SERIES_COMBINATIONS:
            return {combination_envelope.print_option > 0, combination_envelope.print_option > 1,
                    combination_envelope.print_every_n};
        default: return {};
    }
}

// Under the table of a pile bending in two planes that prints the moment
// ratio: a note for each section of the pile whose moment ratio is not
// checked (a section that is not round with one moment capacity), so that
// its 0 is not read as a section far from its capacity.
void unchecked_moment_notes(const PileReportInput& in, const ColumnFlags& flags) {
    if (in.analysis_type == ANALYSIS_2D || flags(RC_MOMENT_RATIO) <= 0) return;
    const std::int32_t p = pile_table.property_set(in.pile);
    if (p < 1 || p > n_property_sets) return;
    const int n = property_sets.n_segments(p);
    for (int j = 1; j <= n; ++j) {
        const std::int32_t section = property_segments.section(p, j);
        bool earlier = false;
        for (int k = 1; k < j; ++k) earlier = earlier || property_segments.section(p, k) == section;
        if (earlier || !pile::moment_ratio_unchecked(section)) continue;
        io::write(U_RESULTS_REPORT, NOTE_MOMENT_UNCHECKED, {section});
    }
}

void report_section(const PileReportInput& in, PileReportCells& cells) {
    pile_top_records(in.pile, in.top, in.analysis_type);
    const PrintChoice p = print_choice(in.kind);
    if (p.text) pile_text(in);
    if (p.table) {
        const std::int32_t analysis_type = run_control.analysis_type;
        io::write(U_RESULTS_REPORT, "(/,/,8X,'* EFFECTS FOR LATERALLY LOADED PILE *   ',/)");
        cells.envelope_flag = in.kind != 0 ? 1 : 0;
        COLFLAGSET(cells.envelope_flag, in.ls_curve, case_control.axial_load_variation, analysis_type, cells.flags);
        cells.heading_target = HEAD_RESULTS;
        COLHEADWR(analysis_type, cells.heading_target, cells.flags);
        cells.print_every_n = p.every;
        DISTROWSWR(cells.flags, in.n_slots, cells.print_every_n, analysis_type, in.increment_length, *in.record);
        unchecked_moment_notes(in, cells.flags);
    }
    DISTEXTRWR(in.pile, in.n_slots, run_control.analysis_type, in.increment_length, *in.record);
}

}  // namespace

// ---------------------------------------------------------------- report

void plot_block(const PileReportInput& in, const PlotHeadings& h) {
    const int u = U_RESULTS_PLOT;
    io::write(u, h.pile, {in.pile});
    const TopColumns& t = top_columns(in);
    io::write(u, h.global);
    plot_top_line(in, t.disp_global, t.force_global);
    io::write(u, h.local);
    plot_top_line(in, t.disp_local, t.force_local);
    io::write(u, h.effects);
    DISTNUMWR(in.n_slots, in.ls_curve, case_control.axial_load_variation, case_control.combination_index,
              run_control.analysis_type, in.increment_length, *in.record);
}

// +1 when every pile takes its axial response from a user curve, else -1.
std::int32_t all_user_curves() {
    for (int i = 1; i <= n_piles; ++i)
        if (pile_table.ls_curve(i) <= 0) return -1;
    return 1;
}

// The pile's nodes, spacing, curve and values for the report: current results
// (envelope <= 0), minimum (1) or maximum (> 1) side of the envelopes.
void prepare_pile(int i, std::int32_t envelope, PileReportInput& in, PileRecord& record) {
    const int set = pile_table.property_set(i);
    // A pile row always names a property set; a record holds at most RECORD_SLOTS slots.
    const bool has_set = set >= 1 && set <= MAX_PROPERTY_SETS;
    const int n_increments = has_set ? std::clamp(property_sets.n_increments(set), 0, RECORD_SLOTS - HEAD_SLOT) : 0;
    in.pile = i;
    in.n_slots = n_increments + HEAD_SLOT;
    in.increment_length = has_set ? property_sets.increment_length(set) : 0.0;
    in.ls_curve = pile_table.ls_curve(i);
    in.record = &record;
    for (int c = 1; c <= TOP_COLUMNS - 1; ++c) {
        double v = 0.0;
        if (envelope <= 0) v = pile_top_results.value(c, i);
        else if (envelope == ENVELOPE_MINIMUM) v = pile_top_envelope.min(c, i);
        else v = pile_top_envelope.max(c, i);
        in.top[static_cast<std::size_t>(c - 1)] = v;
    }
    const NodeResultTable& nodes = envelope <= 0                  ? pile_distribution.value
                                   : envelope == ENVELOPE_MINIMUM ? node_envelope.min
                                                                  : node_envelope.max;
    for (int c = 1; c <= RESULT_COLUMNS; ++c)
        for (int j = 0; j <= n_increments; ++j)
            // Nodes the result tables do not hold (never filled) read as 0.
            record(j + HEAD_SLOT, c) = nodes.holds(j, i) ? nodes(j, c, i) : 0.0;
}

// Runs the region of one pile; an exception inside a section is carried out
// of the region and raised again on the analysis thread. While a capture
// holds the calling thread's records, both sections run on this thread, in
// order, so that the capture takes the records of both.
void run_pile_sections(const std::function<void()>& section0, const std::function<void()>& section1) {
    if (io::capturing()) {
        section0();
        section1();
        return;
    }
    std::exception_ptr failed[2];
#pragma omp parallel
    {
#pragma omp for schedule(static, 1)
        for (int section = 0; section < 2; ++section) {
            try {
                if (section == 0) section0();
                else section1();
            } catch (...) {
                failed[section] = std::current_exception();
            }
        }
    }
    for (auto& e : failed)
        if (e) std::rethrow_exception(e);
}

namespace {

// Piles whose report text is prepared at once: the captured text of a pile
// (its plot block, work-file records, text and distribution table) reaches
// some hundred kilobytes on the longest piles, so a big group is prepared
// chunk by chunk.
constexpr int REGION_CHUNK = 32;

// The buffers of the regions, kept from one report to the next: the
// captured text of a pile grows to its full size once and then keeps that
// room, rather than growing again (and copying its text and bringing fresh
// pages into memory) for every pile of every report. Emptied before each
// report, so nothing of an earlier report, or run, is written again.
struct RegionBuffers {
    std::vector<io::CapturedRecords> text;
    std::vector<PileRecord> records;  // one per thread
};

RegionBuffers& region_buffers(std::size_t slots, std::size_t threads) {
    static RegionBuffers b;
    if (b.text.size() < slots) b.text.resize(slots);
    for (io::CapturedRecords& t : b.text) io::discard(t);
    if (b.records.size() < threads) b.records.resize(threads);
    return b;
}

}  // namespace

std::int32_t pile_regions(std::int32_t envelope, PileReportInput& in,
                          const std::function<void(const PileReportInput&)>& region) {
    std::int32_t status = ST_OK;
    auto failed = [&](const std::string& detail) {
        if (status != ST_OK) return;
        status = ST_WORK_FILE;
        add_status_detail(detail);
    };
    if (!pile_results_open())
        failed("the pile results work file cannot be opened: " + file_path(L_PILE_RESULTS) + io::open_failure());
    const double t0 = omp_get_wtime();
    set_pile_loop_threads(n_piles);
    const auto slots = static_cast<std::size_t>(chunk_slots(n_piles, REGION_CHUNK));
    // One pile record per thread: a pile's record lives while its region runs.
    RegionBuffers& buffers = region_buffers(slots, static_cast<std::size_t>(omp_get_max_threads()));
    std::vector<PileRecord>& records = buffers.records;
    std::vector<io::CapturedRecords>& text = buffers.text;
    std::vector<std::exception_ptr> raised(slots);
    auto prepare = [&](std::int32_t i, std::int32_t k) {
        try {
            io::CaptureScope capture(text[static_cast<std::size_t>(k)]);
            PileReportInput mine = in;
            prepare_pile(i, envelope, mine, records[static_cast<std::size_t>(omp_get_thread_num())]);
            region(mine);
        } catch (...) {
            raised[static_cast<std::size_t>(k)] = std::current_exception();
        }
    };
    // In pile order, as the regions would have written them one after the other.
    auto emit = [&](std::int32_t, std::int32_t k) {
        io::replay(text[static_cast<std::size_t>(k)]);
        if (raised[static_cast<std::size_t>(k)]) std::rethrow_exception(raised[static_cast<std::size_t>(k)]);
        return true;
    };
    chunks_in_order(n_piles, REGION_CHUNK, omp_get_max_threads(), prepare, emit);
    // The thread count that the regions of one pile set, as before the loop.
    set_region_threads(case_control.n_threads, n_piles, 1);
    charge_print_time(omp_get_wtime() - t0);
    // A write, flush or close that failed leaves the file short.
    if (!pile_results_close()) failed(write_failed_detail(U_PILE_RESULTS));
    return status;
}

void ENVEWRPAR(const PileReportInput& in, PileReportCells& cells) {
    run_pile_sections([&] { plot_block(in, CASE_PLOT_HEADINGS); }, [&] { report_section(in, cells); });
}

void pile_report(std::int32_t kind, std::int32_t envelope, std::int32_t analysis_type) {
    report_state.report_status = ST_OK;
    const std::int32_t all_user = all_user_curves();
    if (envelope > 0) {
        const bool minimum = envelope == ENVELOPE_MINIMUM;
        const double* loads = minimum ? cap_envelope.load_min.data() : cap_envelope.load_max.data();
        const double* disps = minimum ? cap_envelope.disp_min.data() : cap_envelope.disp_max.data();
        // A series opened (its counter set to 1) without a member that reached
        // a final pass (which advances it) has nothing to show.
        const bool empty = case_control.series_counter == 1;
        envelope_header(kind, envelope, empty);
        if (empty) return;
        envelope_members_stopped_short(kind);
        // Six components of each, or three in 2D.
        const std::size_t n = analysis_type == ANALYSIS_2D ? 3 : 6;
        envelope_cap_tables(std::span<const double>(loads, n), std::span<const double>(disps, n));
    }
    io::write(U_RESULTS_PLOT, "('* TABLE M *   COMPUTATION ON INDIVIDUAL PILE')");

    PileReportInput in;
    in.kind = kind;
    in.analysis_type = analysis_type;
    // Each pile's cells are its own: every region sets them before it reads them.
    report_state.report_status = pile_regions(envelope, in, [](const PileReportInput& p) {
        PileReportCells cells;
        ENVEWRPAR(p, cells);
    });
    if (report_status != ST_OK) return;

    const std::int32_t is_envelope = kind != 0 ? 1 : 0;
    ColumnFlags flags;
    COLFLAGSET(is_envelope, all_user, case_control.axial_load_variation, analysis_type, flags);
    std::int32_t status = ST_OK;
    TOPTABLES(n_piles, analysis_type, flags, status);
    report_state.report_status = status;
}

void ENVEWR(std::int32_t kind, std::int32_t envelope) { pile_report(kind, envelope, run_control.analysis_type); }

}  // namespace pilecap::reports
