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

// The constants of the rules below are given in English units and converted
// exactly for SI (model/units.h).

// Depth over which the stress at the ground surface is taken (one inch).
double surface_stress_depth(std::int32_t units_system);

// Side-friction factor beta of a drilled shaft in sand, dz below the ground.
double drilled_beta(double dz, std::int32_t units_system);

// Unit tip resistance of a drilled shaft in sand from the friction angle phi
// (radians): 0.1 psi below 30 degrees, 222.2 psi below 36, 555.56 psi beyond.
double drilled_sand_tip(double phi, std::int32_t units_system);

// Bearing factor Nq of a driven pile from the friction angle in degrees.
double bearing_factor(double phi_deg);

// Adhesion factor alpha of a cohesive soil from the cohesion c and the
// effective vertical stress sv (units_system 1 English, 2 SI).
double adhesion_factor(double c, double sv, std::int32_t units_system);

}  // namespace pilecap::profiles
