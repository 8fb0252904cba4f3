// Load factor of the next iteration of a target-deflection point.
#pragma once

#include "model/estimation_state.h"
#include "model/estimation_run.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

// What the search over the history found.
enum class TargetSearch {
    NewFactor,        // load_factor is a factor not analysed yet
    BracketNarrowed,  // the target lies in a jump of the displacement: the
                      // pairs on either side are closer than the resolution
                      // of the factor; load_factor is the best factor found
    NoApproach        // no pair brackets the target and no secant leads to a
                      // factor not analysed yet; load_factor is the best one
};

// Two factors closer than this, relative to the larger, count as the same
// analysis: the search never proposes one again.
constexpr double FACTOR_RESOLUTION = 1e-6;

// Proposes `load_factor` from the history of (displacement, factor) pairs of
// the point and its `target` (reorders the newest pair into factor order).
TargetSearch STFESTFACT(EstimationState& e);

}  // namespace pilecap::stiffness
