// What the group solver keeps of the embedded cap between its evaluations,
// and the jobs it hands to the piles. One struct, renewed whole at the start
// of every run and written by the group solver alone.
#pragma once

#include "model/pile_job.h"
#include "cap/layers.h"

namespace pilecap::cap {

struct CapState {
    // Lateral movement of the cap relative to the soil at the cap level (its
    // length in 3D, its size in 2D) at which the piles' next evaluation reads
    // a pile's own user p-y curves at the cap level. The group solver sets it
    // to the movement of the displacement it is about to evaluate (each
    // difference point of the 2D tangent carries its own), so that the
    // equivalent lateral load formed from that resistance is the state's own
    // and its stiffness enters the tangent; the last evaluation leaves it.
    double lateral_move = 0.0;
};

inline CapState cap_state{};

// Renews the whole cap state (start of a run).
void reset_cap_state();

// The job of a pass over the piles made by the group solver or a solver
// above it: `job` with the cap's lateral movement of the last embedded-cap
// evaluation.
PileJob cap_job(PileJob job = ITERATION_JOB);

}  // namespace pilecap::cap
