// The estimation state of a run: the analysis points of the load case in
// progress (stiffness estimation, pushover, target deflection) and the
// equivalent springs read back from the last stiffness-estimation point. One
// struct, renewed whole at the start of every run; each part keeps its plain
// name as a read-only reference into it. This layer, the driver (which
// walks the points), the group solver (which ends them) and the stiffness
// estimation (which reads the springs back) write through estimation_run.
//
// The types are declared in estimation_state.h and equivalent_springs.h,
// each of which ends by including this header.
#pragma once

#include "model/equivalent_springs.h"
#include "model/estimation_state.h"
#include "model/layers.h"

namespace pilecap::model {

struct EstimationRun {
    EstimationState estimation;
    EquivalentSprings equivalent_springs;
};

inline EstimationRun estimation_run{};

// Renews the whole estimation state (start of a run).
void reset_estimation_state();

inline const EstimationState& estimation = estimation_run.estimation;
inline const EquivalentSprings& equivalent_springs = estimation_run.equivalent_springs;

}  // namespace pilecap::model
