// Stand-ins for the branches of the 3D group solver that have routines of
// their own: each adds nothing, so that a rigid cap on piles alone is
// analysed. The flexible cap does no analysis; the group factors stay as
// they are.
#include "cap/cap_branches.h"

namespace pilecap {

void SLABRUN(CapVector& load) { (void)load; }

void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion) {
    (void)u, (void)load, (void)iteration, (void)pure_torsion;
}

void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& du, const CapVector& load,
                 std::int32_t iteration, std::int32_t method_flag, std::int32_t pure_torsion, std::int32_t& status) {
    (void)u, (void)du, (void)load, (void)iteration, (void)method_flag, (void)pure_torsion, (void)status;
    for (int k = 0; k < 36; ++k) k_term[k] = 0.0;
}

}  // namespace pilecap
