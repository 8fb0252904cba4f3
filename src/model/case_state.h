// The state of the analysis in progress that the driver sets for each load
// case, combination and analysis point: the control values, the load at the
// cap origin and the specified cap conditions, the distributed loads and soil
// movements along the piles and the scaled global soil movement. One struct,
// renewed whole at the start of every run; each part keeps its plain name as
// a reference into it.
//
// The types are declared in the headers of their subjects (case_control.h,
// cap_load.h, pile_loads.h, global_soil_move.h), each of which ends by
// including this header, so that any of them gives the plain names.
#pragma once

#include "model/case_control.h"
#include "model/cap_load.h"
#include "model/global_soil_move.h"
#include "model/pile_loads.h"
#include "model/layers.h"

namespace pilecap::model {

struct CaseState {
    CaseControl case_control;
    CapLoad cap_load{};
    SpecifiedCapConditions cap_conditions;
    DistLoadProfile dist_load_profile;
    SoilMoveProfile soil_move_profile;
    GlobalMoveProfile global_move_profile;
};

inline CaseState case_state{};

// Renews the whole case state (start of a run): the profiles are left empty,
// no pile has a column.
void reset_case_state();

inline CaseControl& case_control = case_state.case_control;
inline CapLoad& cap_load = case_state.cap_load;
inline SpecifiedCapConditions& cap_conditions = case_state.cap_conditions;
inline DistLoadProfile& dist_load_profile = case_state.dist_load_profile;
inline SoilMoveProfile& soil_move_profile = case_state.soil_move_profile;
inline GlobalMoveProfile& global_move_profile = case_state.global_move_profile;

}  // namespace pilecap::model
