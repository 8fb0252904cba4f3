// Plastic hinges of the piles at a pushover point: the zones along each pile
// where the hinge flags of its result record are positive, and the rows of
// the hinge table.
#pragma once

#include <cstdint>
#include <vector>

#include "pile/pile_results.h"
#include "reports/report_state.h"
#include "reports/layers.h"

namespace pilecap::reports {

// Hinge-flag columns of a pile record as the reports label them: "Z-DIR"
// (the only direction in 2D) is the hinge column of the deflection in plane
// y, that is bending about z (column 28); "Y-DIR" that of plane z (29).
inline constexpr int HINGE_COLUMN_Z = RC_HINGE_Y;
inline constexpr int HINGE_COLUMN_Y = RC_HINGE_Z;

// The hinges of the last reported point (HingeDirection, PileHinges) are
// held in the report state as pile_hinges (report_state.h).

// Clears both directions and sizes them for piles 1..n_piles.
void pile_hinges_reset(std::int32_t n_piles);

// The hinge zones of one pile in one direction from the record's column:
// copies slots 4 .. n_slots into the node flags, keeps only the first node
// of each run of consecutive positive flags and returns the number of runs
// (0 when n_slots < 4 or no flag is positive).
std::int32_t find_hinge_zones(const PileRecord& record, int column, std::int32_t n_slots, std::vector<double>& node);

// HINGEFIND2D: the z-direction hinges of pile p into pile_hinges.z; counter
// (piles with hinges) goes up by one when the pile has a hinge.
void HINGEFIND2D(std::int32_t pile, std::int32_t& counter, std::int32_t n_slots,
                 const PileRecord& record);

// Rows of one direction of the hinge table on SummaryReport, and on
// ResultsReport when print_option > 1: per pile with zones, per zone, 5
// blanks, the pile (I6), 5 blanks, the five-character direction, 5 blanks
// and the depth of the zone's first node (REALWR 13/4, feet or metres), the
// depth from that pile's own increment length.
void hinge_rows(const HingeDirection& d, const char* direction, std::int32_t print_option);
// HINGEWRZ: the rows of the 2D table (direction field blank).
void HINGEWRZ();
// Heading of the hinge table on SummaryReport, and on ResultsReport when
// print_option > 1; with_direction adds the DIR column of a 3D table.
void hinge_heading(bool with_direction, std::int32_t print_option);

}  // namespace pilecap::reports
