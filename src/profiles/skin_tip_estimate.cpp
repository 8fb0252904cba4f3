// Estimated side friction and tip resistance from the strength of the soil.
#include "profiles/skin_tip_estimate.h"

#include <algorithm>
#include <cmath>

#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/units.h"
#include "profiles/soil_lookups.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

constexpr double GIVEN = f32(1e-10f);      // a profile value counts as given from here
constexpr double K_SAND = f32(0.8f);         // lateral earth pressure factor of driven piles
constexpr double DELTA_LOSS = f32(0.087f);   // friction angle reduction at the shaft (rad)
constexpr double DRILL_ALPHA = f32(0.55f);
constexpr double ROCK_SIDE = f32(0.1f);

bool cohesive(std::int32_t code) {
    return code == 1 || code == 2 || code == 3 || code == 10 || code == 11 || code == 13 ||
           code == 14;
}

}  // namespace

// Side-friction factor beta of a drilled shaft in sand at the depth dz below
// the ground; the rule reads the depth in feet.
double drilled_beta(double dz, std::int32_t units_system) {
    double zf = dz / length_from_inches(12.0, units_system);
    if (zf < f32(1e-7f)) zf = f32(1e-7f);
    const double beta = 1.5 - f32(0.135f) * std::sqrt(zf);
    return std::clamp(beta, 0.25, f32(1.2f));
}

// Unit tip resistance of a drilled shaft in sand from the friction angle
// (radians); below 30 degrees the bearing is nil, given as a small value.
double drilled_sand_tip(double phi, std::int32_t units_system) {
    if (phi < f32(0.5236f)) return stress_from_psi(f32(0.1f), units_system);
    if (phi < f32(0.628f)) return stress_from_psi(f32(222.2f), units_system);
    return stress_from_psi(f32(555.56f), units_system);
}

double surface_stress_depth(std::int32_t units_system) { return length_from_inches(1.0, units_system); }

// Bearing factor Nq of a driven pile from the friction angle in degrees.
double bearing_factor(double phi_deg) {
    if (phi_deg <= 20.0) return 8.0;
    if (phi_deg <= 25.0) return 8.0 + 4.0 * (phi_deg - 20.0) / 5.0;
    if (phi_deg <= 30.0) return 12.0 + 8.0 * (phi_deg - 25.0) / 5.0;
    if (phi_deg <= 35.0) return 20.0 + 20.0 * (phi_deg - 30.0) / 5.0;
    if (phi_deg <= 40.0) return 40.0 + 10.0 * (phi_deg - 35.0) / 5.0;
    return 50.0;
}

double adhesion_factor(double c, double sv, std::int32_t units_system) {
    // psi = c / sv. Without cohesion the ratio is 0 whatever the stress, so a
    // zero cohesion at zero stress gives the smallest ratio, not 0/0.
    double psi = c == 0.0 ? 0.0 : c / sv;
    if (!(psi >= 1e-10)) psi = 1e-10;
    double alpha = psi <= 1.0 ? 0.5 / std::sqrt(psi) : 0.5 / std::pow(psi, 0.25);
    const double c_low = stress_from_psi(f32(3.47f), units_system);
    if (alpha < 0.5 && c < c_low) alpha = 1.0;
    return alpha;
}

// SKINTIPEST: see the header for the arguments.
void SKINTIPEST(std::int32_t code, double z, std::int32_t& side_flag, double& side_driven,
                double& side_drilled, std::int32_t& tip_flag, double& tip_driven,
                double& tip_drilled, std::int32_t& status) {
    const std::int32_t units = run_control.units_system;
    const double ground = soil_layer_table.n_layers >= 1 ? soil_layer_table.top(1) : 0.0;
    double dz = z - ground;

    side_flag = 0;
    side_driven = side_drilled = 0.0;
    tip_flag = 0;
    tip_driven = tip_drilled = 0.0;

    const double tau = SOILSKINAT(z, status);
    if (status != 0) return;
    double gamma = 0.0;
    if (tau < GIVEN) {
        side_flag = 1;
        gamma = SOILGAMAVGAT(z, status);
        if (status != 0) return;
        const double phi = SOILPHIAT(z, status);
        if (status != 0) return;
        // At the ground surface the stress is taken over one inch of depth.
        if (dz < 1e-10) dz = surface_stress_depth(units);
        const double c = SOILCOHAT(z, status);
        if (status != 0) return;
        const double sv = gamma * dz;
        const double alpha = adhesion_factor(c, sv, units);
        const double sand_driven = K_SAND * sv * std::tan(phi - DELTA_LOSS);
        const double beta = drilled_beta(dz, units);
        if (cohesive(code)) {
            side_driven = alpha * c;
            side_drilled = DRILL_ALPHA * c;
        } else if (code == 6 || code == 9) {
            side_driven = side_drilled = ROCK_SIDE * c;
        } else if (code == 4 || code == 8) {
            side_driven = sand_driven;
            side_drilled = beta * sv;
        } else if (code == 7) {
            side_driven = sand_driven + alpha * c;
            side_drilled = DRILL_ALPHA * c + beta * sv;
        } else if (code == 5 || code == 12) {
            side_driven = side_drilled = tau;
        }
    }

    const double q = SOILTIPAT(z, status);
    if (status != 0) return;
    if (q >= GIVEN) return;
    const double c = SOILCOHAT(z, status);
    if (status != 0) return;
    const double phi = SOILPHIAT(z, status);
    if (status != 0) return;
    std::int32_t tip_code = code;
    // A cohesive layer without friction bears at its tip as a stiff clay.
    if (c > stress_from_psi(f32(0.1f), units) && phi < f32(0.0001f)) tip_code = 3;
    switch (tip_code) {
        case 1: case 2: case 3: case 10: case 13: case 14:
        case 5: case 6: case 9: case 11:
            tip_driven = tip_drilled = 9.0 * c;
            break;
        case 4: case 7: case 8: {
            const double phi_deg = phi * f32(57.296f);
            if (side_flag == 0) {
                gamma = SOILGAMAVGAT(z, status);
                if (status != 0) return;
            }
            tip_driven = bearing_factor(phi_deg) * gamma * dz;
            tip_drilled = drilled_sand_tip(phi, units);
            if (tip_code == 7) {
                tip_driven += 9.0 * c;
                tip_drilled += 9.0 * c;
            }
            break;
        }
        default:  // code 12 (and codes outside 1..14): no estimate
            break;
    }
    tip_flag = 1;
}

}  // namespace pilecap::profiles
