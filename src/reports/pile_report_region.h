// The per-pile parts of the result report of a 2D or 3D analysis (ENVEWR,
// envelopes.h): the pile's region of two sections and the
// envelope header and cap table.
#pragma once

#include <cstdint>
#include <functional>

#include "pile/pile_results.h"
#include "reports/pile_results_file.h"
#include "reports/result_columns.h"
#include "reports/layers.h"

namespace pilecap::reports {

// What the report hands the region of one pile; all read only there.
struct PileReportInput {
    std::int32_t pile = 0;
    PileTopValues top{};               // pile-top values, PileTopResults columns 1..25 (26 not read)
    std::int32_t n_slots = HEAD_SLOT;  // slot of the tip: n_increments + 4
    std::int32_t ls_curve = 0;         // > 0 a user load-settlement curve
    double increment_length = 0.0;
    const PileRecord* record = nullptr;
    std::int32_t kind = 0;           // ENVEWR's kind
    std::int32_t analysis_type = 3;  // 2: the 2D pile-top columns (1-7 global, 14-19 local)
};

// Cells of the caller that the second section fills.
struct PileReportCells {
    std::int32_t envelope_flag = 0;
    ColumnFlags flags{};
    std::int32_t heading_target = HEAD_RESULTS;
    std::int32_t print_every_n = 0;
};

// ENVEWRPAR: the region of one pile, on at most two threads. Section
// 0 writes the pile's block on ResultsPlotFile; section 1 writes records 1 to
// 4 of the pile on PileResultsFile, the pile text and its distribution table
// on ResultsReport when the report prints them, and records 5 to 8. With one
// thread section 0 runs first. No status: the writers report failures on
// their units.
void ENVEWRPAR(const PileReportInput& in, PileReportCells& cells);

// The parts of the region shared with the pile report of a pushover point.

// Heading records of a pile's block on ResultsPlotFile: the pile (with its
// number), the global and the local pile-top lines, the distributions.
struct PlotHeadings {
    const char* pile;
    const char* global;
    const char* local;
    const char* effects;
};
// Section 0 of a pile region: the pile's block on ResultsPlotFile, the
// pile-top lines in internal units and DISTNUMWR.
void plot_block(const PileReportInput& in, const PlotHeadings& h);
// Runs the two sections of a pile region, section0 writing ResultsPlotFile
// only, section1 the other files; one thread runs them in order, and so does
// a thread whose records a capture holds (io/record_capture.h). An
// exception inside a section is raised again on the calling thread.
void run_pile_sections(const std::function<void()>& section0, const std::function<void()>& section1);
// +1 when every pile takes its axial response from a user curve, else -1.
std::int32_t all_user_curves();
// Fills in (and record) with pile i's values: current results
// (envelope <= 0), minimum (1) or maximum (> 1) side of the envelopes.
void prepare_pile(int i, std::int32_t envelope, PileReportInput& in, PileRecord& record);
// Opens PileResultsFile, runs region for every pile, closes the file. The
// regions of many piles run at once on the threads of the pile loop, each
// pile's records captured and written in pile order, so the files are as if
// the regions ran one after the other; a region may therefore only write its
// own pile's cells. in gives the kind and the analysis type (read only).
// Time added to RunTiming.t_print. Returns ST_OK, or ST_WORK_FILE with a
// detail line naming the file when it could not be opened, written or closed.
std::int32_t pile_regions(std::int32_t envelope, PileReportInput& in,
                          const std::function<void(const PileReportInput&)>& region);

// Envelope header on ResultsReport, SummaryReport, ResultsPlotFile and
// StatusFile, then the status line of the envelope (envelopes.cpp). An empty
// envelope (no member of its series reached a final pass) gets status 9 and
// one warning line on the two reports in place of its tables.
void envelope_header(std::int32_t kind, std::int32_t envelope, bool empty);
// One warning line on ResultsReport and SummaryReport per member of the
// series that stopped short of its load (its state is in the envelope).
void envelope_members_stopped_short(std::int32_t kind);

// The report of ENVEWR (analysis_type 2 or 3): envelope header
// and cap table, the pile regions, the pile-top summary tables.
void pile_report(std::int32_t kind, std::int32_t envelope, std::int32_t analysis_type);

}  // namespace pilecap::reports
