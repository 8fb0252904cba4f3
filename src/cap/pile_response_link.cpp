// The single-pile routines that the group sums call by default.
#include "cap/group_sums.h"

#include "pile/pile_response.h"
#include "cap/layers.h"

namespace pilecap::cap {

PileResponseSeam default_pile_response_seam() { return PileResponseSeam{&PILERESP, &PILESTIFF}; }

}  // namespace pilecap::cap
