// t-z curve templates. The ratios are single-precision constants held at
// their widened double values.
#include "profiles/tz_templates.h"

#include <cassert>


#include "model/single_precision.h"
#include "model/run_codes.h"
#include "model/units.h"
#include "profiles/layers.h"


namespace pilecap::profiles {

namespace {

using Ratios = double[TZ_TEMPLATE_POINTS];

constexpr Ratios DRILL_Z_OVER_D = {0.0, f32(0.001f), f32(0.002f),
                                   f32(0.003f), f32(0.005f),
                                   f32(0.006f), f32(0.008f),
                                   f32(0.012f), f32(0.016f),
                                   f32(0.1f)};
constexpr Ratios DRILL_CLAY_T = {0.0, f32(0.51f), f32(0.72f),
                                 f32(0.9f), f32(0.925f), f32(0.945f),
                                 f32(0.955f), f32(0.925f), f32(0.9f),
                                 f32(0.835f)};
constexpr Ratios DRILL_SAND_T = {0.0, f32(0.335f), f32(0.58f),
                                 f32(0.72f), f32(0.86f), f32(0.91f),
                                 f32(0.95f), f32(0.965f), f32(0.96f),
                                 f32(0.95f)};
constexpr Ratios DRIVE_NORM_T = {0.0, f32(0.3f), 0.5, 0.75, f32(0.9f), 1.0,
                                 f32(0.8f), f32(0.8f), f32(0.8f),
                                 f32(0.8f)};
constexpr Ratios DRIVE_NORM_Z_OVER_D = {0.0, f32(0.0016f), f32(0.0031f),
                                        f32(0.0057f), f32(0.008f),
                                        f32(0.01f), f32(0.02f),
                                        f32(0.03f), f32(0.05f),
                                        f32(0.1f)};
constexpr Ratios DRIVE_CLAY_T = {0.0, f32(0.18f), f32(0.38f),
                                 f32(0.79f), f32(0.97f), 1.0,
                                 f32(0.97f), f32(0.93f), f32(0.93f),
                                 f32(0.93f)};
// Movements in inches of the driven-pile clay curve (and of the sand
// hyperbola up to point 9; its point 10 is 2.5 in).
constexpr Ratios DRIVE_Z_INCHES = {0.0, f32(0.01f), f32(0.02f),
                                   f32(0.04f), f32(0.06f),
                                   f32(0.08f), f32(0.12f),
                                   f32(0.16f), 0.5, 10.0};
void fixed_ratio_curve(std::span<double> T, std::span<double> Z, double tmax, const Ratios& t_ratio,
                       const Ratios& z_ratio, double z_scale) {
    assert(T.size() >= TZ_TEMPLATE_POINTS && Z.size() >= TZ_TEMPLATE_POINTS);
    T[0] = 0.0;
    Z[0] = 0.0;
    for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) {
        T[j] = t_ratio[j] * tmax;
        Z[j] = z_ratio[j] * z_scale;
    }
}

// Initial stiffness of the sand hyperbola (English template units) from phi in degrees.
double sand_stiffness(double phi) {
    constexpr double SLOPE = f32(1333.3f);
    if (phi <= 28.0) return 6000.0;
    if (phi <= 31.0) return 6000.0 + SLOPE * (phi - 28.0);
    if (phi <= 32.0) return 10000.0;
    if (phi <= 34.0) return 10000.0 + SLOPE * (phi - 32.0);
    if (phi <= 35.0) return 14000.0;
    if (phi <= 38.0) return 14000.0 + SLOPE * (phi - 35.0);
    return 18000.0;
}

}  // namespace

// TZDRILLCLAY: T, Z out (points 1..10), tmax and the diameter D in.
void TZDRILLCLAY(std::span<double> T, std::span<double> Z, double tmax, double D) {
    fixed_ratio_curve(T, Z, tmax, DRILL_CLAY_T, DRILL_Z_OVER_D, D);
}

// TZDRILLSAND: T, Z out (points 1..10), tmax and the diameter D in.
void TZDRILLSAND(std::span<double> T, std::span<double> Z, double tmax, double D) {
    fixed_ratio_curve(T, Z, tmax, DRILL_SAND_T, DRILL_Z_OVER_D, D);
}

// TZDRIVENORM: T, Z out (points 1..10), tmax and the diameter D in.
void TZDRIVENORM(std::span<double> T, std::span<double> Z, double tmax, double D) {
    fixed_ratio_curve(T, Z, tmax, DRIVE_NORM_T, DRIVE_NORM_Z_OVER_D, D);
}

// TZDRIVECLAY: T, Z out (points 1..10), tmax in; the movements are given in
// inches.
void TZDRIVECLAY(std::span<double> T, std::span<double> Z, double tmax, std::int32_t units_system) {
    fixed_ratio_curve(T, Z, tmax, DRIVE_CLAY_T, DRIVE_Z_INCHES, length_from_inches(1.0, units_system));
}

// TZDRIVESAND: T, Z out (points 1..10); tmax in/out (raised to 0.001 psi
// when it vanishes); phi_deg in. The hyperbola is given in English units
// (movements in inches, stiffness in psf per inch): an SI curve is the
// English one of the same tmax, converted exactly.
void TZDRIVESAND(std::span<double> T, std::span<double> Z, double& tmax, double phi_deg,
                 std::int32_t units_system) {
    assert(T.size() >= TZ_TEMPLATE_POINTS && Z.size() >= TZ_TEMPLATE_POINTS);
    const double psi = stress_from_psi(1.0, units_system);
    const double inch = length_from_inches(1.0, units_system);
    // A point without side friction still needs a curve through the origin
    // that the hyperbola can be built on.
    if (tmax <= f32(1e-15f)) tmax = f32(0.001f) * psi;
    const double tmax_psi = tmax / psi;
    const double ks = sand_stiffness(phi_deg) / 144.0;
    T[0] = 0.0;
    Z[0] = 0.0;
    for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) {
        const double z = j + 1 < TZ_TEMPLATE_POINTS ? DRIVE_Z_INCHES[j] : 2.5;
        T[j] = z / (z / tmax_psi + 1.0 / ks) * psi;
        Z[j] = z * inch;
    }
}

}  // namespace pilecap::profiles
