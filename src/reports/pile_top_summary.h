// Pile-top summary tables of a 3D result report, read back from the pile
// results work file: pile-top displacements and reactions in global and pile
// axes, the stress, and the extremes along the piles, each closed by the
// minimum and the maximum over the piles and the pile that holds each.
#pragma once

#include <cstdint>

#include "reports/result_columns.h"
#include "reports/layers.h"

namespace pilecap::reports {

// The axes argument of the pile-top tables: global axes, pile axes, the
// extremes along the piles.
enum TopAxes : std::int32_t { AXES_GLOBAL = 1, AXES_LOCAL = 2, AXES_ALONG = 3 };

// PILEMINMAX: running extremes of n values over the piles. pile 1 starts
// them; later piles replace an extreme only when strictly beyond it, so on
// ties the lowest pile stays and a value that is not a number changes
// nothing. Nothing happens when n < 1.
void PILEMINMAX(std::int32_t pile, std::int32_t n, std::int32_t* pile_of_min,
                std::int32_t* pile_of_max, const double* values, double* minimum, double* maximum);

// PILEMINMAXV: as PILEMINMAX, and keeps a second value (a depth) with each
// extreme.
void PILEMINMAXV(std::int32_t pile, std::int32_t n, std::int32_t* pile_min, std::int32_t* pile_max,
                 const double* values, double* min, double* max, const double* second, double* second_min,
                 double* second_max);

// MINIMUM and MAXIMUM rows of a pile-top table, each followed by its pile
// row: values first..last (1-based) of min and max and the piles that hold
// them; REALWR 13/4 and "Pile N." rows in 3D, REALWR 11/4 each followed by
// 2 blanks and "Pile G." rows in 2D (analysis_type 2).
void top_extreme_rows(int unit, std::int32_t analysis_type, int first, int last, const std::int32_t* pile_min,
                      const std::int32_t* pile_max, const double* min, const double* max);
// Extreme row of a table along the piles: label (an edit list that leaves
// the record open), the value of every flagged column in REALWR 12/4, then
// pile_label (likewise) and the pile of each as INTWR 6 and 6 blanks.
void along_extreme_rows(int unit, const char* label, const char* pile_label, const ColumnFlags& flags,
                        const double* v, const std::int32_t* piles);

// TOPTABLE: one summary table on SummaryReport (and its heading and extreme
// rows on CaseSummaryFile).
//   axes      in  1 global, 2 pile axes, 3 extremes along the piles
//   quantity  in  1 displacements or minima, 2 reactions or maxima, 3 the
//                 stress (axes 2, 3D only: the 2D reaction tables carry it)
//   n_piles   in  pile groups to read
//   analysis_type, flags  in  the layout (2: the 2D tables) and the printed columns
//   status    out ST_WORK_FILE when the work file cannot be read back (the
//                 table stops at that record); unchanged otherwise
void TOPTABLE(std::int32_t axes, std::int32_t quantity, std::int32_t n_piles, std::int32_t analysis_type,
              const ColumnFlags& flags, std::int32_t& status);

// TOPTABLES: the section headings and the tables (seven in 3D, six in 2D);
// stops after a table that sets status, and writes nothing when status is
// set already. The work file is read once for all of them; the rows of all
// the tables are prepared in one pass on the case's threads and written
// table by table in pile order.
void TOPTABLES(std::int32_t n_piles, std::int32_t analysis_type, const ColumnFlags& flags, std::int32_t& status);

}  // namespace pilecap::reports
