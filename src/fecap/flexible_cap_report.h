// What an analysis point of a flexible cap leaves in the run's reports:
// its outcome line on the status file and the pile-head results of the
// final pass of the piles at the plate's converged displacements.
#pragma once

#include <cstdint>

#include "fecap/cap_model_decks.h"
#include "fecap/plate_driver.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// The outcome line of the point: completed when the load steps reached the
// full load; the load factor reached (with the warning on the results and
// summary reports) when they stopped after a converged step, with the
// piles' capacity on the results and summary reports when the last failed
// step met a singular system; when no step converged, a singular stiffness
// matrix or no convergence on the cap, by the last failed step's cause.
void plate_outcome_lines(const PlateOutcome& o);

// The outcome of a point whose plate decks were only written (option 2):
// its line on the status file (not a failure for the host) and a note
// naming the decks on the results report.
void decks_written_lines(const SlabFiles& files);

// The outcome of a point whose plate deck has a concentrated load point
// `k` in no element of the mesh (the point is not analysed): its line on
// the status file (a failure for the host) and a line on the results
// report and the runtime log.
void load_point_error(std::int32_t k);

// Opens the final pass of the piles as the pass of the results report: the
// heading of the pile table and the pile results work file open, for a pass
// whose piles store their results (a final job). False (status
// ST_WORK_FILE) when the work file cannot be opened; the pass is then not
// made.
bool begin_reported_pile_pass(std::int32_t& status);

// Closes that pass: the pile results report of the point from the work
// file.
//   status  the report's status when it is the first failure
void end_reported_pile_pass(std::int32_t& status);

}  // namespace pilecap::fecap
