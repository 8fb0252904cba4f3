// The nodal equivalent springs of one pile.
#pragma once

#include <cstdint>
#include "pile/layers.h"

namespace pilecap::pile {

// springs[k] := spring(k, pile) of the equivalent springs for the nodes
// k = 0 (head) .. n of the pile (n increments of its property set); springs
// holds at least n + 1 values.
void PILESPRINGS(std::int32_t pile, double* springs);

}  // namespace pilecap::pile
