// t-z curve templates. The ratios are single-precision constants held at
// their widened double values.
#include "profiles/tz_templates.h"

#include <cassert>

#include "model/run_codes.h"

namespace pilecap {

namespace {

using Ratios = double[TZ_TEMPLATE_POINTS];

constexpr Ratios DRILL_Z_OVER_D = {0.0, 0.0010000000474974513, 0.0020000000949949026,
                                   0.003000000026077032, 0.004999999888241291,
                                   0.006000000052154064, 0.00800000037997961,
                                   0.012000000104308128, 0.01600000075995922,
                                   0.10000000149011612};
constexpr Ratios DRILL_CLAY_T = {0.0, 0.5099999904632568, 0.7200000286102295,
                                 0.8999999761581421, 0.925000011920929, 0.9449999928474426,
                                 0.9549999833106995, 0.925000011920929, 0.8999999761581421,
                                 0.8349999785423279};
constexpr Ratios DRILL_SAND_T = {0.0, 0.33500000834465027, 0.5799999833106995,
                                 0.7200000286102295, 0.8600000143051147, 0.9100000262260437,
                                 0.949999988079071, 0.9649999737739563, 0.9599999785423279,
                                 0.949999988079071};
constexpr Ratios DRIVE_NORM_T = {0.0, 0.30000001192092896, 0.5, 0.75, 0.8999999761581421, 1.0,
                                 0.800000011920929, 0.800000011920929, 0.800000011920929,
                                 0.800000011920929};
constexpr Ratios DRIVE_NORM_Z_OVER_D = {0.0, 0.0015999999595806003, 0.003100000089034438,
                                        0.00570000009611249, 0.00800000037997961,
                                        0.009999999776482582, 0.019999999552965164,
                                        0.029999999329447746, 0.05000000074505806,
                                        0.10000000149011612};
constexpr Ratios DRIVE_CLAY_T = {0.0, 0.18000000715255737, 0.3799999952316284,
                                 0.7900000214576721, 0.9700000286102295, 1.0,
                                 0.9700000286102295, 0.9300000071525574, 0.9300000071525574,
                                 0.9300000071525574};
// Movements in inches of the driven-pile clay curve (and of the sand
// hyperbola up to point 9; its point 10 is 2.5 in).
constexpr Ratios DRIVE_Z_INCHES = {0.0, 0.009999999776482582, 0.019999999552965164,
                                   0.03999999910593033, 0.05999999865889549,
                                   0.07999999821186066, 0.11999999731779099,
                                   0.1599999964237213, 0.5, 10.0};
constexpr Ratios DRIVE_CLAY_Z_METRES = {0.0, 0.00025399999125301845, 0.0005079999825060369,
                                        0.0010159999650120738, 0.0015239999475181107,
                                        0.0020319999300241476, 0.0030479998950362214,
                                        0.004063999860048295, 0.01269999984651804,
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
    constexpr double SLOPE = 1333.300048828125;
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
    if (tmax <= 1.0000000036274937e-15) tmax = 0.0010000000474974513;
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
    constexpr double A = 20.8799991607666;
    for (int j = 1; j < TZ_TEMPLATE_POINTS; ++j) T[j] = Z[j] / (Z[j] / (A * tmax) + 1.0 / ks) / A;
    for (int j = 1; j < TZ_TEMPLATE_POINTS - 1; ++j) Z[j] = Z[j] * 0.02539999969303608;
    Z[9] = 0.0634999992325902;
}

}  // namespace pilecap
