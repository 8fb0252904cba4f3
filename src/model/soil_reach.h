// The piles against the soil profile: where a pile's tip lies, the piles
// that reach below the deepest soil layer, and those that no layer reaches.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/layers.h"

namespace pilecap::model {

// Vertical coordinate of the tip of pile i where its node layout places it:
// the head, plus the pile length, or its vertical part when the node depths
// follow the batter (control switch 15).
double pile_tip_depth(std::int32_t i);

// Detail lines for the end of a run that stopped on a depth beyond the soil
// profile: the first pile whose tip lies below the bottom of the deepest
// layer, with both depths, and how many more do. `own_curves_too` false
// leaves out the piles with their own user p-y curves (their nodes are
// never compared with the layers). Empty when no pile reaches below.
std::vector<std::string> piles_below_soil(bool own_curves_too);

// Detail lines for the end of a run whose generated axial or torsional
// curves found no soil at a pile's tip: the first pile whose tip lies above
// the top of the first soil layer, with its depths, and how many more do.
// Empty when every pile reaches the soil.
std::vector<std::string> piles_above_soil();

// A warning on the results report and the runtime log for every pile whose
// tip lies above the top of the first soil layer (a pile wholly above the
// ground, or soil starting below its tip): no layer gives it any soil
// resistance, and a group of such piles has no lateral stiffness. Piles
// with their own user p-y curves are left out.
void warn_piles_above_soil();

}  // namespace pilecap::model
