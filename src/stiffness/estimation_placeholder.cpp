// Equivalent stiffness at the origin that computes nothing yet: the springs
// are not read back and the matrix is zero.
#include "stiffness/estimation.h"

namespace pilecap {

void EQVSTIFFREAD() {}

void CAPTSTF(std::int32_t& status, std::int32_t axial_flag, std::int32_t m, std::int32_t point_index, double level,
             const CapVector& cap_load, const CapVector& cap_disp, Matrix6& k_out) {
    k_out.fill(0.0);
}

}  // namespace pilecap
