// The nodal equivalent springs of one pile for the beam-on-springs model of
// the equivalent stiffness at the cap origin.
#include "pile/pile_springs.h"

#include "model/estimation_run.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "pile/layers.h"

namespace pilecap::pile {

void PILESPRINGS(std::int32_t pile, double* springs) {
    const EquivalentSprings& e = equivalent_springs;
    const int n = pile_increments(pile);
    for (int k = 0; k <= n; ++k) springs[k] = e.holds(k, pile) ? e.spring(k, pile) : 0.0;
}

}  // namespace pilecap::pile
