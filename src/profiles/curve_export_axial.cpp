// Axial and torsional node springs of one pile on the curve-data file.
#include "profiles/curve_export_axial.h"

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/single_precision.h"
#include "profiles/axial_transfer.h"
#include "profiles/curve_data_records.h"
#include "profiles/pile_lookups.h"
#include "profiles/soil_lookups.h"
#include "profiles/tz_curves.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

constexpr double PI_SPRINGS = f32(3.1415927f);  // pi of the spring curves (single precision)
constexpr double IN_SOIL = f32(1e-6f);          // a division middle this far below the ground is in the soil
constexpr int NP = TZ_TEMPLATE_POINTS;

// A ten-point spring curve: movement (or twist) x, force (or torque) f.
struct Spring {
    double x[NP]{};
    double f[NP]{};
};

// Sum of two half-division springs on the points of the one that ends first
// (the current one when both end together).
Spring sum_springs(const Spring& current, const Spring& previous) {
    const bool current_base = current.x[NP - 1] <= previous.x[NP - 1];
    const Spring& base = current_base ? current : previous;
    const Spring& other = current_base ? previous : current;
    Spring s;
    for (int m = 0; m < NP; ++m) {
        s.x[m] = base.x[m];
        s.f[m] = base.f[m] + tip_load_at(other.x, other.f, NP, base.x[m]);
    }
    return s;
}

// 19 points: the pull-out side mirrored from points 10 down to 2, then
// points 1 to 10; `tip` (optional) adds the tip curve to the compression side.
void write_points(const Spring& s, const Spring* tip) {
    double f_pos[NP];
    for (int m = 0; m < NP; ++m) f_pos[m] = s.f[m] + (tip ? tip_load_at(tip->x, tip->f, NP, s.x[m]) : 0.0);
    write_mirrored_curve(NP, s.x, s.f, f_pos);
}

// Criterion of the first layer whose bottom lies below z, else of layer 1.
std::int32_t division_code(double z) {
    const SoilLayers& L = soil_layer_table;
    for (int l = 1; l <= L.n_layers; ++l)
        if (L.bottom(l) > z) return L.criterion(l);
    return L.n_layers >= 1 ? L.criterion(1) : 0;
}

// t-z curve of the division middle z: movements z and unit side friction t.
bool division_curve(std::int32_t i, std::int32_t p, double z, std::int32_t code, double* t, double* zz,
                    std::int32_t& status) {
    SideFrictionRule rule = pile_side_rule(i, p);
    rule.beta_origin = rule.ground;
    double tmax = 0.0, phi = 0.0;
    return POINTCURVE(z, code, tmax, phi, t, zz, rule, -1.0, status);
}

// Tip curve of the axial block, built at the last division (code of that division).
bool tip_spring(std::int32_t i, std::int32_t p, double x_tip, std::int32_t code, Spring& tip,
                std::int32_t& status) {
    const PropertySegment& S = property_segments;
    const int last = property_sets.n_segments(p);
    const double g0 = pile_table.head_depth(i) + pile_table.stick_up(i);
    double e50 = 0.0;
    const std::int32_t install = property_sets.install_type(p);
    const double q = TIPCAPACITY(install, code, x_tip, x_tip - g0, S.area(p, last).bottom,
                                 run_control.units_system, TipRule{false, false}, e50, status);
    if (status != ST_OK) return false;
    const double phi_deg = SOILBPHIAT(x_tip, status) * 180.0 / PI_DEGREES;
    if (status != ST_OK) return false;
    QWFAMILY(install, code, q, e50, S.diameter(p, 1).top, S.diameter(p, last).bottom, phi_deg,
             run_control.units_system, tip.f, tip.x, ST_LS_E50_ZERO, ST_LS_COHESION_ZERO, status);
    return status == ST_OK;
}

}  // namespace

// LSCURVEEXP: see the header.
void LSCURVEEXP(std::int32_t i, std::int32_t& status) {
    const ExportDivisions d = export_divisions(i);
    // A block needs at least one division of a valid set; nothing is written otherwise.
    if (!d.usable()) return;
    curve_data_record(CURVE_FMT_HEADER, {i, d.n + 1, 2});
    Spring previous, tip;
    bool have_previous = false, have_tip = false;
    for (int k = 1; k <= d.n + 1; ++k) {
        const double x_k = d.x0 + (k - 1) * d.dz;
        curve_data_record(CURVE_FMT_NODE, {k, x_k});
        const double x_m = x_k + d.dz / 2.0;
        const std::int32_t s = x_m - d.ground >= IN_SOIL ? 1 : 0;
        curve_data_record(CURVE_FMT_HEADER, {s, 19 * s});
        if (s == 0) {
            have_previous = false;
            continue;
        }
        if (k == d.n + 1) {
            // The tip node carries the last division's half spring; without one
            // (the last division above the ground) its curve is all zeros.
            const Spring half = have_previous ? previous : Spring{};
            write_points(half, have_tip ? &tip : nullptr);
            break;
        }
        const std::int32_t code = division_code(x_m);
        const double D = PILEDIAMAT(i, d.set, x_m);
        double t[NP], z[NP];
        if (!division_curve(i, d.set, x_m, code, t, z, status)) return;
        if (k == d.n) {
            if (!tip_spring(i, d.set, d.x0 + d.n * d.dz, code, tip, status)) return;
            have_tip = true;
        }
        Spring current;
        for (int j = 0; j < NP; ++j) {
            current.x[j] = z[j];
            current.f[j] = t[j] * PI_SPRINGS * D * d.dz * 0.5;
        }
        write_points(have_previous ? sum_springs(current, previous) : current, nullptr);
        previous = current;
        have_previous = true;
    }
}

// TRCURVEEXP: see the header.
void TRCURVEEXP(std::int32_t i, std::int32_t& status) {
    const ExportDivisions d = export_divisions(i);
    // A block needs at least one division of a valid set; nothing is written otherwise.
    if (!d.usable()) return;
    curve_data_record(CURVE_FMT_HEADER, {i, d.n + 1, 3});
    Spring previous;
    bool have_previous = false;
    for (int k = 1; k <= d.n + 1; ++k) {
        curve_data_record(CURVE_FMT_NODE, {k, d.x0 + (k - 1) * d.dz});
        const double y_k = d.x0 + (k - 0.5) * d.dz;
        const std::int32_t b = y_k - d.ground >= IN_SOIL ? 1 : 0;
        curve_data_record(CURVE_FMT_HEADER, {b, 19 * b});
        if (b == 0) {
            have_previous = false;
            continue;
        }
        if (k == d.n + 1) {
            // The tip node repeats the last division's half spring (zeros when it had none).
            write_points(have_previous ? previous : Spring{}, nullptr);
            break;
        }
        const double D = PILEDIAMAT(i, d.set, y_k);
        const double r = D / 2.0;
        double t[NP], z[NP];
        if (!division_curve(i, d.set, y_k, division_code(y_k), t, z, status)) return;
        Spring current;
        for (int j = 0; j < NP; ++j) {
            current.x[j] = z[j] / r;
            current.f[j] = t[j] * PI_SPRINGS * D * d.dz * r / 2.0;
        }
        write_points(have_previous ? sum_springs(current, previous) : current, nullptr);
        previous = current;
        have_previous = true;
    }
}

}  // namespace pilecap::profiles
