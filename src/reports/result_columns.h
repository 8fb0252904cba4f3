// The 29 result columns of a pile's distributions along its length: which
// columns a report prints, their heading rows and the distribution rows.
//
// A pile's result record (PileRecord) holds RESULT_COLUMNS columns of
// RECORD_SLOTS node slots, column-major: record(i, k) is node slot i of column k. The real node
// j = 0 .. n_increments (head to tip) sits in slot j + 4, so the tip is slot
// n_slots = n_increments + 4; the other slots are never read.
#pragma once

#include <cstdint>

#include "model/table.h"
#include "pile/pile_results.h"
#include "reports/layers.h"

namespace pilecap::reports {

// Print flag of every result column: flags(k) > 0 prints column k.
using ColumnFlags = Table1<std::int32_t, RESULT_COLUMNS>;

// Slot of the pile head in a result record.
inline constexpr int HEAD_SLOT = 4;
// Print flags the input gives (columns 1 to 25); 26 to 29 are never printed.
inline constexpr int N_INPUT_COLUMN_FLAGS = 25;

// Heading targets of COLHEADWR.
enum HeadingTarget : std::int32_t {
    HEAD_RESULTS = 0,        // ResultsReport, distribution table of a pile
    HEAD_SUMMARY = 1,        // SummaryReport, summary tables
    HEAD_CASE_SUMMARY = 2,   // CaseSummaryFile, summary tables
    HEAD_RESULTS_WIDE = 3,   // ResultsReport with a 7-blank lead and no row of stars
};

// True for the columns printed through LBTOKIPS (forces, moments, stresses
// and force-based quantities: columns 9 to 23).
inline bool force_column(int k) { return k >= 9 && k <= 23; }

// COLFLAGSET: the print flags of a report.
//   is_envelope          in  0 the current case or combination, else an envelope
//   user_axial_curve     in  > 0 when the axial response comes from user curves only
//   axial_load_variation in  the column switch of the current analysis
//   analysis_type        in  2 (2D) or 3 (3D)
//   flags                out the 29 print flags
// The source flags are those of the load case or combination named by
// case_control (analysis_index, combination_index), or of the series'
// envelope options.
void COLFLAGSET(std::int32_t is_envelope, std::int32_t user_axial_curve,
                std::int32_t axial_load_variation, std::int32_t analysis_type,
                ColumnFlags& flags);

// COLHEADWR: ends the open record of the target's file, then writes the
// heading rows (name, direction, unit, and for targets 0 to 2 a row of
// stars) of the flagged columns, 12 characters per column.
//   analysis_type  in  not used (the headings already match the analysis)
//   target         in  1 or 4 SummaryReport, 2 CaseSummaryFile, else ResultsReport
//   flags          in  the print flags
void COLHEADWR(std::int32_t analysis_type, std::int32_t target, const ColumnFlags& flags);

// DISTROWSWR: the distribution rows of one pile on ResultsReport: the head
// row, then every print_every_n-th node (the tip only when the step lands on
// it); each row holds the depth (feet or metres) and the flagged columns.
//   flags, n_slots, print_every_n, analysis_type (not used), increment_length, record  in
void DISTROWSWR(const ColumnFlags& flags, std::int32_t n_slots, std::int32_t print_every_n,
                std::int32_t analysis_type, double increment_length, const PileRecord& record);

}  // namespace pilecap::reports
