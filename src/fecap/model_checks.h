// Checks of a plate model read from its deck: the control counts right after
// they are echoed (CHECK1), the geometry, materials and restraints after the
// whole deck is read (CHECK2, which also sets the front capacity of the
// frontal solver). A failed check writes its diagnoses, copies the unread
// rest of the deck to the listing and ends the plate analysis with the run
// status ST_PLATE_DECK_CHECK.
#pragma once

#include <cstdint>

#include "fecap/plate_model.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// CHECK1: clears the 24 error counters and tests the counts (errors 1, 2, 3,
// 6, 8, 10); a node count other than 4, 8 or 9 is error 6, as the shape
// functions know no other. Each failed test writes its diagnosis to the
// plate log, the listing and the standard error stream.
void CHECK1(PlateModel& m, std::int32_t& status);

// CHECK2: tests coincident nodes (13), element materials (14), element node
// numbers (15, 16), repeated nodes within an element (17), unused nodes (18
// to 20), materials whose thickness is 0 or whose Poisson's ratio is +1 or
// -1 (21), restraints (22 to 24); writes the maximum front width and sets
// front_capacity to 60, or to the width plus 1 when it exceeds 60. On
// success element_nodes is as read.
void CHECK2(PlateModel& m, std::int32_t& status);

// Maximum front width, in variables, of the frontal solution in element
// order (NDOFN per node from its first element to its last); marks nothing.
std::int32_t max_front_width(const PlateModel& m);

// The end of a plate analysis after failed checks: the post-disaster heading
// and the rest of the deck, line by line as 80 characters, on the listing.
void post_disaster_listing();

}  // namespace pilecap::fecap
