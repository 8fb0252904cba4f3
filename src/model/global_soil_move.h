// The site-wide soil-movement profile (global Y and Z movements along depth)
// scaled for the current analysis and its load step, and laid onto one pile
// in its lateral axes.
//
// GlobalMoveProfile is column-major, point k of pile p at (k, p): storage
// [(p - 1) * MAX_GLOBAL_MOVE_POINTS + (k - 1)], one column per pile row of
// the run (size_global_move_profile). Each pile evaluation writes only its
// own column.
#pragma once

#include <cstdint>

#include "model/input_optional_types.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

struct GlobalMoveProfile {
    Mat1<double> depth;
    Mat1<double> move_1;  // first lateral direction
    Mat1<double> move_2;  // second lateral direction (3D)
    // The global movements of point k: scaled for the current analysis
    // (SMDATASCALE), and those of its current load step, which the piles take.
    Table1<double, MAX_GLOBAL_MOVE_POINTS> scaled_y;
    Table1<double, MAX_GLOBAL_MOVE_POINTS> scaled_z;
    Table1<double, MAX_GLOBAL_MOVE_POINTS> step_y;
    Table1<double, MAX_GLOBAL_MOVE_POINTS> step_z;
};

// Gives the profile one column per pile row 1..piles (at most MAX_PILES),
// every value 0, and starts the scaled and load-step movements at the
// movements as read; on the analysis thread once the pile count is read.
void size_global_move_profile(int piles);

// SMDATASCALE: scaled movements := movements as read x the scale factor of
// load case i (1.0 for i < 1, a combination).
void SMDATASCALE(std::int32_t i);
// The movements of the load step at load factor tcur: the scaled ones x tcur.
void SMDATASTEP(double tcur);
// SMDATAPILE: lays the current global movements onto pile p (its column of
// GlobalMoveProfile), the component along the pile axis dropped.
void SMDATAPILE(std::int32_t p);

}  // namespace pilecap::model
