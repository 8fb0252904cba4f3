// The per-pile parts of the result report of a 2D or 3D analysis (ENVEWR,
// ENVEWR2D, envelopes.h): the pile's region of two sections and the
// envelope header and cap table.
#pragma once

#include <cstdint>

#include "pile/pile_results.h"
#include "reports/pile_results_file.h"
#include "reports/result_columns.h"

namespace pilecap {

// What the report hands the region of one pile; all read only there.
struct PileReportInput {
    std::int32_t pile = 0;
    PileTopValues top{};             // pile-top values, PileTopResults columns 1..25 (26 not read)
    std::int32_t n_slots = HEAD_SLOT;  // slot of the tip: n_increments + 4
    std::int32_t ls_curve = 0;       // > 0 a user load-settlement curve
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

// ENVEWRPAR: the region of one pile, on the threads set by THREADSET. Section
// 0 writes the pile's block on ResultsPlotFile; section 1 writes records 1 to
// 4 of the pile on PileResultsFile, the pile text and its distribution table
// on ResultsReport when the report prints them, and records 5 to 8. With one
// thread section 0 runs first. No status: the writers report failures on
// their units.
void ENVEWRPAR(const PileReportInput& in, PileReportCells& cells);
// ENVEWR2DPAR: the same region of a 2D pile (in.analysis_type 2).
void ENVEWR2DPAR(const PileReportInput& in, PileReportCells& cells);

// Envelope header on ResultsReport, SummaryReport, ResultsPlotFile and
// StatusFile, then the status line of the envelope (envelopes.cpp).
void envelope_header(std::int32_t kind, std::int32_t envelope);
// The cap table (TABLE L) of an envelope on ResultsReport and SummaryReport,
// the TABLE M headings of those files and of CaseSummaryFile, and the cap
// values on ResultsPlotFile (envelopes.cpp); six components of each, or
// three in 2D (analysis_type 2).
void envelope_cap_tables(const double* loads, const double* disps, std::int32_t analysis_type = 3);

// The report of ENVEWR (analysis_type 3) and ENVEWR2D (2): envelope header
// and cap table, the pile regions, the pile-top summary tables.
void pile_report(std::int32_t kind, std::int32_t envelope, std::int32_t analysis_type);

}  // namespace pilecap
