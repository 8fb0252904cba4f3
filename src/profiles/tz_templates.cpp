// t-z curve templates. The ratios are single-precision constants held at
// their widened double values.
#include "profiles/tz_templates.h"

#include <cassert>


#include "model/single_precision.h"
#include "model/run_codes.h"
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
constexpr Ratios DRIVE_CLAY_Z_METRES = {0.0, 0.00025399999125301845, 0.0005079999825060369,
                                        0.0010159999650120738, 0.0015239999475181107,
                                        0.0020319999300241476, 0.0030479998950362214,
                                        0.004063999860048295, f32(0.0127f),
                                        0.2539999969303608};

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

// TZDRIVECLAY: T, Z out (points 1..10), tmax in; movements in inches for
// English units, in metres otherwise.
void TZDRIVECLAY(std::span<double> T, std::span<double> Z, double tmax, std::int32_t units_system) {
    const bool si = units_system == UNITS_SI;
    fixed_ratio_curve(T, Z, tmax, DRIVE_CLAY_T, si ? DRIVE_CLAY_Z_METRES : DRIVE_Z_INCHES, 1.0);
}

// TZDRIVESAND: T, Z out (points 1..10); tmax in/out (raised to 0.001 when it
// vanishes); phi_deg in. In SI units the curve is built in English units
// (tmax scaled by 20.88 psf per kPa) and converted back.
void TZDRIVESAND(std::span<double> T, std::span<double> Z, double& tmax, double phi_deg,
                 std::int32_t units_system) {
    assert(T.size() >= TZ_TEMPLATE_POINTS && Z.size() >= TZ_TEMPLATE_POINTS);
    // A point without side friction still needs a curve through the origin
    // that the hyperbola can be built on.
    if (tmax <= f32(1e-15f)) tmax = f32(0.001f);
    double ks = sand_stiffness(phi_deg);
    T[0] = 0.0;
    Z[0] = 0.0;
    for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) Z[j] = DRIVE_Z_INCHES[j];
    Z[9] = 2.5;
    if (units_system != UNITS_SI) {
        ks = ks / 144.0;
        for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) T[j] = Z[j] / (Z[j] / tmax + 1.0 / ks);
        return;
    }
    constexpr double A = f32(20.88f);
    for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) T[j] = Z[j] / (Z[j] / (A * tmax) + 1.0 / ks) / A;
    for (int j = 1; j < TZ_TEMPLATE_POINTS - 1; ++j) Z[j] = Z[j] * f32(0.0254f);
    Z[9] = 0.0634999992325902;
}

}  // namespace pilecap::profiles
