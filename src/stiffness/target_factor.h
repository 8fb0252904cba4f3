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
    NoApproach        // no pair brackets the target, and neither a secant nor
                      // a wider range of factors leads to a factor not
                      // analysed yet; load_factor is the best one
};

// Two factors closer than this, relative to the larger, count as the same
// analysis: the search never proposes one again, so a step smaller than
// this part of the factor ends the search.
constexpr double FACTOR_RESOLUTION = 1e-4;

// The factor of the pair nearest the target among the analyses that carried
// their whole load (of all pairs when none did; 0 for an empty history):
// the factor at which a point that cannot reach its target ends.
double best_whole_factor(const EstimationState& e);

// Proposes `load_factor` from the history of (displacement, factor) pairs of
// the point and its `target` (reorders the newest pair into factor order).
TargetSearch STFESTFACT(EstimationState& e);

}  // namespace pilecap::stiffness
