// The tables every later stage reads, built from the input records before
// the input is echoed.
#pragma once

#include <cstdint>

#include "run/layers.h"

namespace pilecap::run {

// DERIVEDTABLES(status): the default stiffness levels and pushover factors
// of the load cases, the per-pile tables laid out for the pile-group rows
// and the cap member (every value 0), then the derived cap width, the pile
// table, the property sets (with their segment faults, which the echo
// reports), the first computed group reduction factors (sound sets only),
// the moment-curvature sets (with their fault, which the echo reports), the
// soil profile and the copies of the user p-y and pile-head curves. Returns
// at once when the status is not 0 on entry; a soil layer count above the
// table capacity sets ST_INPUT_CAPACITY.
void DERIVEDTABLES(std::int32_t& status);

// Lays out the tables with one column per pile row 1..piles: the pile nodes
// and their layer map, the laid-on soil movement, the per-pile state of the
// p-y evaluation and the pile-head results; every value 0.
void size_pile_tables(int piles);

}  // namespace pilecap::run
