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
//          point_slab_files, named after the run's deck and the case or
//          combination) and analyses them: its outcome line on the status
//          file and the pile-head results of the final pile pass on the
//          results report;
//   2      the cap model decks are written, nothing is analysed (outcome:
//          completed): "<deck>.slab_model.dat" and "<deck>.slab_model.key"
//          when the run analyses one point, else each point's own decks
//          under the names of option 1;
//   other  the plate program analyses the deck "slab_model.dat" as it
//          stands (written by hand or by a host), with its outcome and
//          pile results as for 1, the listing, step data and log of
//          given_deck_files, and a line on the results report saying that
//          the deck's own loads were analysed.
// The first call of a run removes what remove_earlier_plate_files removes,
// and, with an option other than 2, the plate program's trace, which the
// run writes afresh.
// status: a file or deck error of the plate model, a singular plate, or a
// pile's run status.
void SLABRUN(const CapVector& load, std::int32_t& status);

// Removes from the working directory the plate files that an earlier run
// of the same deck left (the files of plate_file_name for the run's deck,
// which every run of that deck may write), and the file list "zslab.dat"
// and the plate program's trace when the list names such files: a run
// leaves no plate file of its own deck that it did not write. It never
// removes a folder, a file of the run, a deck that an option above 2
// analyses ("slab_model.dat"), nor a file named after another deck.
void remove_earlier_plate_files();

}  // namespace pilecap::fecap
