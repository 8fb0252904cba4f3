// The single-pile routines that the group sums call by default. Until the
// pile solutions are linked in, a pile exerts no force and has no stiffness.
#include "cap/group_sums.h"

namespace pilecap {

namespace {

void no_response(std::int32_t, double* f, const double*, std::int32_t&) {
    for (int k = 0; k < 6; ++k) f[k] = 0.0;
}
void no_stiffness(std::int32_t, double* k, const double*, const double*, std::int32_t, std::int32_t,
                  std::int32_t&) {
    for (int m = 0; m < 36; ++m) k[m] = 0.0;
}

}  // namespace

PileResponseSeam default_pile_response_seam() { return PileResponseSeam{&no_response, &no_stiffness}; }

}  // namespace pilecap
