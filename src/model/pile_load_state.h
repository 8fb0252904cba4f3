// The loads along the piles of the analysis point in progress: the
// distributed loads and soil movements of the load case or combination and
// the scaled global soil movement, sampled at the nodes of every pile. One
// struct, renewed whole at the start of every run; each part keeps its plain
// name as a read-only reference into it; only this layer writes, through
// pile_load_state itself.
//
// The types are declared in pile_loads.h and global_soil_move.h; a file
// that uses the instances includes this header.
#pragma once

#include "model/global_soil_move.h"
#include "model/pile_loads.h"
#include "model/layers.h"

namespace pilecap::model {

struct PileLoadState {
    DistLoadProfile dist_load_profile;
    SoilMoveProfile soil_move_profile;
    GlobalMoveProfile global_move_profile;
};

inline PileLoadState pile_load_state{};

// Renews the whole pile load state (start of a run): the profiles are left
// empty, no pile has a column.
void reset_pile_load_state();

inline const DistLoadProfile& dist_load_profile = pile_load_state.dist_load_profile;
inline const SoilMoveProfile& soil_move_profile = pile_load_state.soil_move_profile;
inline const GlobalMoveProfile& global_move_profile = pile_load_state.global_move_profile;

}  // namespace pilecap::model
