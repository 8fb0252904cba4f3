// Default soil moduli k and e50 by strength range.
#include "profiles/default_moduli.h"

#include <numbers>

#include "model/single_precision.h"
#include "model/units.h"
#include "profiles/layers.h"


namespace pilecap::profiles {

namespace {

// Reference cohesions (1000 psf and 500 psf, in psi) and the unit weight
// (pci) that separates soil above the water table from submerged soil. The
// moduli below are in pci. All are given in English units and converted
// exactly for SI.
constexpr double C1000 = f32(6.9444447f);
constexpr double C500 = f32(3.4722223f);
constexpr double GAMMA_REF = f32(0.045f);

bool known_units(std::int32_t units) { return units == UNITS_ENGLISH || units == UNITS_SI; }

// Strength range of c against the reference r: 1 below r, 2 below 2r,
// 3 below 4r, 4 from 4r on (5 from 8r on when `split_top` asks for it).
int cohesion_range(double c, double r, bool split_top) {
    if (c < r) return 1;
    if (c < 2.0 * r) return 2;
    if (c < 4.0 * r) return 3;
    if (split_top && c >= 8.0 * r) return 5;
    return 4;
}

double degrees(double phi) { return phi * 180.0 / std::numbers::pi; }

}  // namespace

// KCLAYDEF: k of clay from the cohesion c (reference 1000 psf).
// c in; k out, unchanged for an unknown unit system or loading code.
void KCLAYDEF(double c, double& k, std::int32_t units_system, std::int32_t static_loading) {
    static constexpr double K[2][4] = {{100.0, 200.0, 400.0, 800.0}, {250.0, 500.0, 1000.0, 2000.0}};
    if (!known_units(units_system)) return;
    if (static_loading != LOADING_CYCLIC && static_loading != LOADING_STATIC) return;
    const int range = cohesion_range(c, stress_from_psi(C1000, units_system), false);
    k = unit_weight_from_pci(K[static_loading][range - 1], units_system);
}

// KCPHIDEF: k of a c-phi soil (silt): the clay value of c plus a sand part by
// phi and the unit weight gamma. k in/out.
void KCPHIDEF(double gamma, double c, double phi, double& k, std::int32_t units_system,
              std::int32_t static_loading) {
    if (!known_units(units_system)) return;
    KCLAYDEF(c, k, units_system, static_loading);
    const bool above_water = gamma > unit_weight_from_pci(GAMMA_REF, units_system);
    const double phi_deg = degrees(phi);
    const int band = phi_deg <= 30.0 ? 0 : (phi_deg <= 36.0 ? 1 : 2);
    static constexpr double WET[3] = {20.0, 60.0, 125.0};
    static constexpr double DRY[3] = {25.0, 90.0, 225.0};
    k += unit_weight_from_pci((above_water ? DRY : WET)[band], units_system);
}

// KAPISANDDEF: k of sand by the API rule from phi (radians) and gamma. k out,
// unchanged for an unknown unit system.
void KAPISANDDEF(double phi, double gamma, double& k, std::int32_t units_system) {
    if (!known_units(units_system)) return;
    constexpr double T = f32(27.6423f);
    const bool above_water = gamma > unit_weight_from_pci(GAMMA_REF, units_system);
    const double p = degrees(phi);
    if (p > 45.0) {
        k = unit_weight_from_pci(above_water ? f32(394.71298f) : f32(228.76556f), units_system);
        return;
    }
    double value;
    if (p < T) {
        value = (above_water ? f32(10.206787f) : f32(10.206726f)) * p / T;
    } else if (above_water) {
        value = (f32(0.4168f) * p - f32(8.1254f)) * p - f32(83.664f);
    } else {
        value = ((f32(0.0166f) * p - f32(1.55262f)) * p + f32(58.42955f)) * p -
                f32(769.18353f);
    }
    k = unit_weight_from_pci(value, units_system);
}

// E50SOFTDEF: e50 of soft clay from c (reference 500 psf). e50 out; an
// unknown unit system gives 0.001.
void E50SOFTDEF(double c, double& e50, std::int32_t units_system) {
    static constexpr double VALUES[5] = {f32(0.02f), f32(0.01f),
                                         f32(0.005f), f32(0.005f),
                                         f32(0.004f)};
    if (!known_units(units_system)) {
        e50 = f32(0.001f);
        return;
    }
    e50 = VALUES[cohesion_range(c, stress_from_psi(C500, units_system), true) - 1];
}

// E50STIFFDEF: e50 of stiff clay from c (reference 1000 psf). e50 out,
// unchanged for an unknown unit system.
void E50STIFFDEF(double c, double& e50, std::int32_t units_system) {
    static constexpr double VALUES[4] = {f32(0.011f), f32(0.007f),
                                         f32(0.005f), f32(0.004f)};
    if (!known_units(units_system)) return;
    e50 = VALUES[cohesion_range(c, stress_from_psi(C1000, units_system), false) - 1];
}

// E50CRITDEF: e50 by soil criterion: soft-clay rule for codes 1, 7, 13, 14,
// stiff-clay rule for 2, 3, 10; other codes leave e50 unchanged.
void E50CRITDEF(double c, double& e50, std::int32_t criterion, std::int32_t units_system) {
    switch (criterion) {
        case 1: case 7: case 13: case 14: E50SOFTDEF(c, e50, units_system); break;
        case 2: case 3: case 10: E50STIFFDEF(c, e50, units_system); break;
        default: break;
    }
}

// KUSED: the k used at one profile point. A positive k_given is used as it
// is (estimated 0); otherwise estimated is 1 and the criterion's default
// replaces it: static and cyclic clay values for 2, 10, 14 and c-phi values
// for 7 (cyclic 1), the API sand value as the static k for 4 and 8.
void KUSED(double c, double phi, double gamma, double k_given, double& k_static, double& k_cyclic,
           std::int32_t units_system, std::int32_t criterion, std::int32_t& estimated,
           std::int32_t& cyclic) {
    cyclic = 0;
    k_static = k_given;
    k_cyclic = k_given;
    if (k_given > 0.0) {
        estimated = 0;
        return;
    }
    estimated = 1;
    switch (criterion) {
        case 2: case 10: case 14:
            KCLAYDEF(c, k_static, units_system, LOADING_STATIC);
            cyclic = 1;
            KCLAYDEF(c, k_cyclic, units_system, LOADING_CYCLIC);
            break;
        case 7:
            KCPHIDEF(gamma, c, phi, k_static, units_system, LOADING_STATIC);
            cyclic = 1;
            KCPHIDEF(gamma, c, phi, k_cyclic, units_system, LOADING_CYCLIC);
            break;
        case 4: case 8:
            KAPISANDDEF(phi, gamma, k_static, units_system);
            break;
        default: break;
    }
}

// E50USED: the e50 used at one profile point. A positive e50_given is used
// as it is (estimated 0); otherwise estimated is 1 and clay criteria take
// their default from c.
void E50USED(double c, double e50_given, double& e50_used, std::int32_t units_system,
             std::int32_t criterion, std::int32_t& estimated) {
    e50_used = e50_given;
    if (e50_given > 0.0) {
        estimated = 0;
        return;
    }
    estimated = 1;
    E50CRITDEF(c, e50_used, criterion, units_system);
}

}  // namespace pilecap::profiles
