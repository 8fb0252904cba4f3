// The flexible cap's entry for the analysis driver.
#pragma once

#include <cstdint>

#include "model/cap_load.h"
#include "fecap/plate_state.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// SLABRUN(load, status): the plate model of the cap in place of the
// rigid-cap analysis of a point, by flexible_cap_option:
//   1      the point writes its own cap model decks for `load` (files of
//          point_slab_files, named after the case or combination) and
//          analyses them: its outcome line on the status file and the
//          pile-head results of the final pile pass on the results report;
//   2      the cap model decks are written, nothing is analysed (outcome:
//          completed): "slab_model.dat" and "slab_model.key" when the run
//          analyses one point, else each point's own decks under the names
//          of option 1;
//   other  the plate program analyses the deck that the file list names
//          ("slab_model.dat", written by hand or by a host), with its
//          outcome and pile results as for 1, and a line on the results
//          report saying that the deck's own loads were analysed.
// The first call of a run removes the plate files that an earlier run left
// in the working directory (never the deck that a value above 2 analyses).
// status: a file or deck error of the plate model, a singular plate, or a
// pile's run status.
void SLABRUN(const CapVector& load, std::int32_t& status);

}  // namespace pilecap::fecap
