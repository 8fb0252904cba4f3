// Estimated ultimate unit side friction and tip resistance at one depth, for a
// driven pile and a drilled shaft at once, used where the soil profile gives
// none (the profile value is below 1e-10).
#pragma once

#include <cstdint>
#include "profiles/layers.h"

namespace pilecap::profiles {

// SKINTIPEST(code, z, side_flag, side_driven, side_drilled, tip_flag,
// tip_driven, tip_drilled, status)
//   code   in   criterion code (1..14) of the layer at z
//   z      in   depth (internal length)
//   side_flag out 1 when the profile side friction at z vanishes and the two
//                 side values are estimates, else 0 (estimates then 0)
//   tip_flag  out the same for the tip resistance
//   status in/out run status: a soil lookup beyond its curve stores its code
//                 and the routine returns with the outputs written so far.
void SKINTIPEST(std::int32_t code, double z, std::int32_t& side_flag, double& side_driven,
                double& side_drilled, std::int32_t& tip_flag, double& tip_driven,
                double& tip_drilled, std::int32_t& status);

// Adhesion factor alpha of a cohesive soil from the cohesion c and the
// effective vertical stress sv (units_system 1 English, 2 SI).
double adhesion_factor(double c, double sv, std::int32_t units_system);

}  // namespace pilecap::profiles
