// Soil property lookups along depth.
#include "profiles/soil_lookups.h"

#include <cmath>

#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/units.h"
#include "profiles/pile_lookups.h"
#include "model/pile_warnings.h"
#include "model/pile_nodes.h"
#include "io/file_units.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

constexpr double TOL_6 = 1e-6;                       // shared tolerance of the input reader
constexpr double TOL_8 = f32(1e-8f);        // 1e-8 held in single precision
constexpr double TOL_20 = 1e-20;                     // a profile value counts as given above this
constexpr double PHI_REACH = 1e8;                    // extrapolation reach of the friction angle
constexpr double K_GIVEN = f32(0.0001f);     // 1e-4 held in single precision

using Column = Table1<double, SOIL_POINT_SLOTS>;

const SoilProfile& P() { return soil_profile; }

// Warning texts of the lookups (X is the depth).
constexpr const char* WARN_WEIGHT =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,'IS BEYOND THE EXTENT OF',/,5X,"
    "'THE INPUT CURVE FOR UNIT WEIGHT')";
constexpr const char* WARN_COHESION =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,' IS BEYOND THE EXTENT OF',/,5X,"
    "'THE INPUT FOR COHESION')";
constexpr const char* WARN_COHESION_AVG =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,'IS BEYOND THE EXTENT OF THE/',"
    "5X,'INPUT FOR AVERAGE COHESION')";
constexpr const char* WARN_PHI =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,' IS BEYOND THE EXTENT OF',/,5X,"
    "'THE INPUT PHI CURVE')";
constexpr const char* WARN_SKIN =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,' IS BEYOND THE EXTENT OF',/,5X,"
    "'THE INPUT MAXIMUM SKIN FRICTION')";
constexpr const char* WARN_TIP =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,'IS BEYOND THE EXTENT OF/',5X,"
    "'THE INPUT MAXIMUM TIP RESISTANCE')";
constexpr const char* WARN_BPHI =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF X =',E10.3,'IS BEYOND THE EXTENT OF/',5X,"
    "'THE INPUT STRENGTH CURVE, BPHI')";

// Writes a depth warning on the results report and, when asked, the runtime log.
void warn_depth(const char* format, double z, bool on_log = true) {
    const WarningValue item[] = {WarningValue(z)};
    warn_record(U_RESULTS_REPORT, format, item);
    if (on_log) warn_record(U_RUNTIME_LOG, format, item);
}

// First point k = 2..n with depth(k) >= z (at_or_below) or depth(k) > z; 0 when none.
int first_point(const Column& D, int n, double z, bool strictly_below) {
    for (int k = 2; k <= n; ++k) {
        if (strictly_below ? D(k) > z : D(k) >= z) return k;
    }
    return 0;
}

// Linear interpolation between points a and b of a column; a zero-width
// interval (a layer of no thickness) gives the value at a, not 0/0.
double interpolate(const Column& D, const Column& V, int a, int b, double z) {
    const double w = D(b) - D(a);
    if (w == 0.0) return V(a);
    return V(a) + (V(b) - V(a)) / w * (z - D(a));
}

// Point rule of k, Er, e50, J and phi; `beyond` tells the caller that no point
// lies at or below z (the result is then 0).
double point_rule(const Column& V, double z, bool& beyond) {
    const SoilProfile& s = P();
    const int n = s.n_points;
    beyond = false;
    // An empty profile has no extent: every depth lies beyond it.
    if (n < 2) {
        beyond = true;
        return 0.0;
    }
    const int k = first_point(s.depth, n, z, false);
    if (k == 0) {
        beyond = true;
        return 0.0;
    }
    if (z == s.depth(n)) return V(k);
    if (z == s.depth(k)) {
        if (s.depth(k + 1) != s.depth(k)) return V(k);
        const double v = V(k), w = V(k + 1);
        const bool has_v = v >= TOL_20, has_w = w >= TOL_20;
        if (has_v && has_w) return (v + w) / 2.0;
        if (has_w && !has_v) return w;
        return v;
    }
    return interpolate(s.depth, V, k - 1, k, z);
}

double point_lookup(const Column& V, double z) {
    bool beyond;
    return point_rule(V, z, beyond);
}

// Cohesion rule; `with_status` stores status 23 beyond the profile.
double cohesion_rule(double z, std::int32_t& status, bool with_status) {
    const SoilProfile& s = P();
    const int n = s.n_points;
    int k = n >= 2 ? first_point(s.depth, n, z, false) : 0;
    if (k == 0) {
        const double last = n >= 1 ? s.depth(n) : 0.0;
        if (n < 2 || z > last + TOL_8) {
            const WarningValue reach[] = {WarningValue(z), WarningValue(last + TOL_8)};
            warn_free(U_RUNTIME_LOG, reach);
            warn_depth(WARN_COHESION, z);
            const WarningValue extent[] = {WarningValue(std::int32_t{n}), WarningValue(last)};
            warn_free(U_RUNTIME_LOG, extent);
            if (with_status) status = ST_BEYOND_COHESION;
            return 0.0;
        }
        k = n;
    }
    if (z == s.depth(n)) return s.cohesion(k);
    if (z == s.depth(k)) {
        if (s.depth(k + 1) == s.depth(k) && s.cohesion(k + 1) >= TOL_20) return s.cohesion(k + 1);
        return s.cohesion(k);
    }
    return interpolate(s.depth, s.cohesion, k - 1, k, z);
}

// Interval rule of side friction, tip resistance and the interval friction angle.
double interval_rule(const Column& V, double z, double reach, const char* warning,
                     std::int32_t code, std::int32_t& status) {
    const SoilProfile& s = P();
    const int n = s.n_points;
    int k = n >= 2 ? first_point(s.depth, n, z, true) : 0;
    if (k == 0) {
        if (n < 2 || z > s.depth(n) + reach) {
            warn_depth(warning, z);
            status = code;
            return 0.0;
        }
        k = n;
    }
    const double w = s.depth(k) - s.depth(k - 1);
    if (w >= TOL_6) return V(k - 1) + (z - s.depth(k - 1)) * (V(k) - V(k - 1)) / w;
    return (V(k - 1) + V(k)) / 2.0;
}

// Trapezoidal average of a column from the ground surface g down to z, over
// the curve's points 1..n; `complete` is false when z lies below the last point.
double average_from_ground(const Column& D, const Column& V, int n, double z, double g,
                           bool& complete) {
    double sum = 0.0;
    complete = false;
    const double span = z - g;
    for (int k = 2; k <= n; ++k) {
        if (D(k) <= z) {
            sum += (V(k - 1) + V(k)) / 2.0 * (D(k) - D(k - 1)) / span;
            continue;
        }
        const double s = z - D(k - 1), w = D(k) - D(k - 1);
        if (w >= TOL_6) sum += s / span * (2.0 * V(k - 1) + s * (V(k) - V(k - 1)) / w) / 2.0;
        complete = true;
        return sum;
    }
    return sum;
}

double ground_surface() {
    return soil_layer_table.n_layers >= 1 ? soil_layer_table.top(1) : 0.0;
}

}  // namespace

// SOILTYPEAT: z in; the criterion of the first layer holding z, 0 above the
// ground, below the last layer, in a gap or without layers.
std::int32_t SOILTYPEAT(double z) {
    const SoilLayers& L = soil_layer_table;
    if (L.n_layers < 1 || z < L.top(1) || z > L.bottom(L.n_layers)) return 0;
    for (int l = 1; l <= L.n_layers; ++l) {
        if (L.top(l) <= z && z <= L.bottom(l)) return L.criterion(l);
    }
    return 0;
}

double SOILKAT(double z) { return point_lookup(P().subgrade_modulus, z); }
double SOILERAT(double z) { return point_lookup(P().rock_modulus, z); }
double SOILE50AT(double z) { return point_lookup(P().e50, z); }
double SOILJRQDAT(double z) { return point_lookup(P().j_factor, z); }

// SOILPHIAT: z in; status out (24 beyond the reach of the extrapolation).
// Below the last point the last interval is extrapolated.
double SOILPHIAT(double z, std::int32_t& status) {
    const SoilProfile& s = P();
    bool beyond;
    const double phi = point_rule(s.friction_angle, z, beyond);
    if (!beyond) return phi;
    const int n = s.n_points;
    if (n < 2 || z > s.depth(n) + PHI_REACH) {
        warn_depth(WARN_PHI, z);
        status = ST_BEYOND_FRICTION_ANGLE;
        return 0.0;
    }
    return interpolate(s.depth, s.friction_angle, n - 1, n, z);
}

// SOILCOHAT: z in; status out (23 beyond the profile).
double SOILCOHAT(double z, std::int32_t& status) { return cohesion_rule(z, status, true); }

// SOILKDEFAT: z in; the profile k, or when it is not given the default
// modulus of clay from the cohesion (0 above the first point).
double SOILKDEFAT(double z) {
    const SoilProfile& s = P();
    if (s.n_points < 1 || z < s.depth(1)) return 0.0;
    const double k = SOILKAT(z);
    if (std::fabs(k) > K_GIVEN) return k;
    std::int32_t no_status = 0;  // beyond the profile the cohesion is 0 without a status
    double c = cohesion_rule(z, no_status, false);
    // The default is given by the cohesion in psi, in pci.
    const std::int32_t units = run_control.units_system;
    c = c / stress_from_psi(1.0, units);
    double def;
    if (c <= f32(3.47f)) def = 50.0;
    else if (c <= f32(6.94f)) def = 100.0;
    else if (c <= f32(13.9f)) def = 500.0;
    else if (c <= f32(27.8f)) def = 1000.0;
    else def = 2000.0;
    return unit_weight_from_pci(def, units);
}

double SOILSKINAT(double z, std::int32_t& status) {
    return interval_rule(P().side_friction, z, TOL_8, WARN_SKIN, ST_BEYOND_SIDE_FRICTION, status);
}

double SOILTIPAT(double z, std::int32_t& status) {
    return interval_rule(P().tip_resistance, z, TOL_8, WARN_TIP, ST_BEYOND_TIP_RESISTANCE, status);
}

double SOILBPHIAT(double z, std::int32_t& status) {
    return interval_rule(P().friction_angle, z, 0.0, WARN_BPHI, ST_BEYOND_STRENGTH_PHI, status);
}

// SOILGAMAVGAT: z in; status out (22 beyond the unit-weight curve). Average
// effective unit weight from the ground surface down to z.
double SOILGAMAVGAT(double z, std::int32_t& status) {
    const SoilProfile& s = P();
    const int n = s.n_weight_points;
    const double g = ground_surface();
    if (n < 2) {  // no curve: every depth lies beyond it
        warn_depth(WARN_WEIGHT, z);
        status = ST_BEYOND_UNIT_WEIGHT;
        return 0.0;
    }
    if (z < g) return 0.0;
    if (z - g < TOL_6) {
        for (int k = 1; k <= n; ++k) {
            if (s.unit_weight(k) > 0.0) return s.unit_weight(k);
        }
        return s.unit_weight(n);
    }
    bool complete;
    const double sum = average_from_ground(s.weight_depth, s.unit_weight, n, z, g, complete);
    if (complete || z <= s.weight_depth(n) + TOL_8) return sum;
    warn_depth(WARN_WEIGHT, z);
    status = ST_BEYOND_UNIT_WEIGHT;
    return 0.0;
}

// SOILCOHAVGAT: z in; status out (23 only near the surface beyond the
// profile). Average cohesion from the ground surface down to z. Below the
// last point the profile is continued with the cohesion of its last point,
// so the average still covers the whole depth z - ground; a warning goes to
// the results report and the run goes on.
double SOILCOHAVGAT(double z, std::int32_t& status) {
    const SoilProfile& s = P();
    const int n = s.n_points;
    const double g = ground_surface();
    if (z < g) return 0.0;
    if (n < 2 || z - g < TOL_6) return cohesion_rule(z, status, true);
    bool complete;
    double sum = average_from_ground(s.depth, s.cohesion, n, z, g, complete);
    if (complete || z <= s.depth(n)) return sum;
    warn_depth(WARN_COHESION_AVG, z, false);
    sum += s.cohesion(n) * (z - s.depth(n)) / (z - g);
    return sum;
}

double chart_value(double r, const double* X, const double* Y, int n) {
    int k = n;
    for (int j = 2; j <= n; ++j) {
        if (X[j - 1] > r) {
            k = j;
            break;
        }
    }
    const double w = X[k - 1] - X[k - 2];
    // Two chart points at one ratio: no slope to follow, take the upper value.
    if (w == 0.0) return Y[k - 2];
    return Y[k - 2] + (Y[k - 1] - Y[k - 2]) / w * (r - X[k - 2]);
}

namespace {

// Ratio of depth below the pile's ground surface to the pile diameter at x.
double depth_ratio(std::int32_t i, std::int32_t p, double x) {
    const double D = PILEDIAMAT(i, p, x);
    // A member without a diameter (the cap member) reads the chart at the ground.
    if (!(D > 0.0)) return 0.0;
    return (x - pile_ground.ground_x(i)) / D;
}

constexpr double AS_X[6] = {0.0, 1.0, 2.0, 3.0, 4.0, 5.0};
constexpr double AS_Y[6] = {f32(0.223f), f32(0.46f), f32(0.55f),
                            f32(0.59f), f32(0.6f), f32(0.6f)};
constexpr double AC_X[4] = {0.0, 1.0, 2.0, 3.0};
constexpr double AC_Y[4] = {f32(0.2f), f32(0.29f), f32(0.3f),
                            f32(0.3f)};

}  // namespace

double CLAYASAT(std::int32_t i, std::int32_t p, double x) {
    return chart_value(depth_ratio(i, p, x), AS_X, AS_Y, 6);
}

double CLAYACAT(std::int32_t i, std::int32_t p, double x) {
    return chart_value(depth_ratio(i, p, x), AC_X, AC_Y, 4);
}

double CHARTFACAT(std::int32_t i, std::int32_t p, double x, const double* values,
                  const double* ratios) {
    return chart_value(depth_ratio(i, p, x), ratios, values, 10);
}

}  // namespace pilecap::profiles
