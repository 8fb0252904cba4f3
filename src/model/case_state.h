// The state of the analysis in progress that the driver sets for each load
// case, combination and analysis point: the control values, the load at the
// cap origin and the specified cap conditions. One struct, renewed whole at
// the start of every run; each part keeps its plain name as a read-only
// reference into it, and only this layer and the driver write through
// case_state itself. (The loads and movements along the piles are the pile load state,
// pile_load_state.h.)
//
// The types are declared in case_control.h and cap_load.h; a file that uses
// the instances includes this header.
#pragma once

#include "model/case_control.h"
#include "model/cap_load.h"
#include "model/layers.h"

namespace pilecap::model {

struct CaseState {
    CaseControl case_control;
    CapLoad cap_load{};
    SpecifiedCapConditions cap_conditions;
};

inline CaseState case_state{};

// Renews the whole case state (start of a run).
void reset_case_state();

inline const CaseControl& case_control = case_state.case_control;
inline const CapLoad& cap_load = case_state.cap_load;
inline const SpecifiedCapConditions& cap_conditions = case_state.cap_conditions;

}  // namespace pilecap::model
