// Stiff clay p-y curves (with free water, without free water, without free
// water with an initial modulus k).
#include "py/stiff_clay.h"

#include <algorithm>
#include <cmath>

#include "model/unit_labels.h"
#include "model/units.h"
#include "model/single_precision.h"
#include "py/criteria.h"
#include "py/node_rule.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
// Curve constants as single-precision values widened.
constexpr double STIFF_CLAY_FW_WEIGHT = f32(2.83f);  // unit weight term of the free-water wedge
constexpr double FW_SEG2 = f32(0.055f);
// Loss below the parabola at the end of the second static segment: there y / (As y50) - 1 = 5, and
// 0.055 * 5^1.25 = 0.411. It is tied to FW_SEG2, so changing one alone opens a jump in the curve
// at 6 As y50.
constexpr double FW_DROP = f32(0.411f);
// 0.5 * 6^0.5 = 1.225, the parabola's value at 6 As y50 with As^0.5 taken out.
constexpr double FW_F_ROOT = f32(1.225f);
constexpr double FW_YP = f32(4.1f);
constexpr double FW_CYC_TOP = f32(0.45f);
constexpr double FW_CYC_1 = f32(0.6f);
constexpr double FW_CYC_2 = f32(1.8f);
// Share of the peak left at 0.6 yp, where the first cyclic segment ends: the distance from 0.45 yp
// is a third of 0.45 yp, and 1 - (1/3)^2.5 = 0.936.
constexpr double FW_CYC_PLATEAU = f32(0.936f);
constexpr double FW_CYC_SLOPE = f32(0.085f);
// Drop over the whole falling segment from 0.6 yp to 1.8 yp: 1.2 * 0.085 = 0.102, so the last
// segment starts where the line ends.
constexpr double FW_CYC_RESIDUAL = f32(0.102f);
constexpr double FW_F_CYCLIC_AS = f32(0.418f);
constexpr double FW_CYC_STEP = f32(0.05f);
// 16 times NFW_CYCLES_REF, so that yr stays at 16 times y_ref for cyclic loading.
constexpr double NFW_CYCLES = f32(9.6f);      // growth of the static reach with log10 N
constexpr double NFW_CYCLES_REF = f32(0.6f);  // growth of the cyclic reference deflection

// Fractions of yr of the 17 default points without free water.
constexpr double NFW_FRACTION[17] = {0.0,        f32(0.00025f), f32(0.0025f), f32(0.0075f), f32(0.02f), f32(0.04f),
                                     f32(0.06f), f32(0.1f),     f32(0.15f),   f32(0.225f),  f32(0.3f),  f32(0.4f),
                                     0.5,        f32(0.65f),    f32(0.8f),    1.0,          f32(1.2f)};
// Multiples of As y50 of the static free-water points 14 to 17.
constexpr double FW_STATIC_TAIL[4] = {10.0, 14.0, 18.0, 26.0};
// Multiples of yp of the cyclic free-water points 14 to 17.
constexpr double FW_CYCLIC_TAIL[4] = {1.0, f32(1.4f), f32(1.8f), 10.0};

bool free_water(const StiffClayCurve& c) { return c.kind == StiffClayKind::free_water; }

// Four segments joined at As y50, 6 As y50 and 18 As y50, tested in rising order so that each test
// relies on the one before it. y must not be negative, since the square root would give NaN.
double fw_static_p(const StiffClayCurve& c, double y) {
    const double A = c.As, y50 = c.y50, pu = c.pu;
    if (y <= A * y50) return 0.5 * pu * std::pow(y / y50, 0.5);
    // The loss term is zero at y = As y50, so this segment leaves the parabola without a step. Its
    // base y / (As y50) - 1 cannot be negative here because smaller y returned above; a negative
    // base would give NaN with the power 1.25.
    if (y <= 6.0 * A * y50)
        return 0.5 * pu * std::pow(y / y50, 0.5) - FW_SEG2 * pu * std::pow(y / (A * y50) - 1.0, 1.25);
    // Falls linearly by 0.0625 pu for each y50 of deflection. Over the 12 As y50 of this segment
    // that makes 0.75 As pu, the term the constant residual below subtracts.
    if (y <= 18.0 * A * y50) return 0.5 * pu * std::pow(6.0 * A, 0.5) - FW_DROP * pu - 0.0625 * pu * (y - 6.0 * A * y50) / y50;
    return pu * (0.5 * std::pow(6.0 * A, 0.5) - 0.75 * A - FW_DROP);
}

// A hump that is zero at y = 0 and peaks at Ac pu at 0.45 yp, then a falling line from 0.6 yp to
// 1.8 yp, then a constant residual.
double fw_cyclic_p(const StiffClayCurve& c, double y) {
    const double yp = c.yp, pu = c.pu;
    if (y <= FW_CYC_1 * yp) {
        // The absolute value is needed on the rising side: below 0.45 yp the ratio is negative,
        // and its power 2.5 would be NaN.
        const double r = std::fabs((y - FW_CYC_TOP * yp) / (FW_CYC_TOP * yp));
        return c.Ac * pu * (1.0 - std::pow(r, 2.5));
    }
    if (y <= FW_CYC_2 * yp) return FW_CYC_PLATEAU * c.Ac * pu - FW_CYC_SLOPE * pu * (y - FW_CYC_1 * yp) / c.y50;
    return FW_CYC_PLATEAU * c.Ac * pu - FW_CYC_RESIDUAL * pu * yp / c.y50;
}

// Quarter-power parabola without free water: static up to yr then pu;
// cyclic about the reference deflection that grows with the cycles.
double nfw_p(const StiffClayCurve& c, double y) {
    // Any nonzero loading value is static here, while the free-water curve takes only 1 as static.
    // At y = yr = 16 y50 the parabola gives 0.5 * 16^0.25 = 1 times pu, so it meets the plateau
    // without a step.
    if (c.static_loading != 0) return y <= c.yr ? 0.5 * c.pu * std::pow(y / c.y50, 0.25) : c.pu;
    // The cap at pu takes over at 16 y_ref. With N = 100 the reference is 2.2 y50 and the plateau
    // starts at 35.2 y50, which is the yr worked out for the same case.
    return std::min(c.pu, 0.5 * c.pu * std::pow(y / c.y_ref, 0.25));
}

double curve_p(const StiffClayCurve& c, double y) {
    // The negated test also catches a NaN y50, and it must stay ahead of the branches below
    // because they divide by y50 or y_ref.
    if (!(c.y50 > 0.0)) return 0.0;  // zero diameter: the curve is flat zero
    if (!free_water(c)) return nfw_p(c, y);
    return c.static_loading == 1 ? fw_static_p(c, y) : fw_cyclic_p(c, y);
}
}  // namespace

// Fields that do not belong to the kind or loading keep their defaults, so a reader of the curve
// has to check kind first: yp stays 0 without free water, and yr, y_ref and es0 stay 0 with it.
StiffClayCurve stiff_clay_curve(const StiffClaySoil& s) {
    StiffClayCurve c;
    c.kind = s.kind;
    c.static_loading = s.static_loading;
    c.As = s.As;
    c.Ac = s.Ac;
    c.y_min = s.y_min;
    c.c = s.c;
    c.ca = s.ca;
    c.g = s.g;
    c.e50 = s.e50;
    c.D = s.D;
    const double D = s.D, z = s.zeq;
    if (s.kind == StiffClayKind::free_water) {
        c.y50 = s.e50 * D;
        // The lesser of the shallow wedge, which uses the average cohesion, and the deep flow
        // limit, which uses the cohesion at the node. With c = ca and no unit weight the limit
        // governs from 2 + 2.83 z / D = 11, a depth of about 3.2 D.
        c.pu = std::min(2.0 * s.ca * D + s.g * D * z + STIFF_CLAY_FW_WEIGHT * s.ca * z, 11.0 * s.c * D);
        c.yp = FW_YP * s.Ac * c.y50;
    } else {
        c.y50 = 2.5 * s.e50 * D;
        // Same choice with other coefficients: with c = ca and no unit weight, 3 + 0.5 z / D
        // reaches 9 at a depth of 12 D.
        c.pu = std::min(3.0 * s.ca * D + s.g * D * z + 0.5 * s.ca * z, 9.0 * s.c * D);
        // One cycle gives 0, which makes the cyclic yr and y_ref equal to the static 16 y50 and
        // y50. A count below 1 would shrink both, and zero has no finite logarithm.
        const double log_n = std::log10(s.n_cycles);
        c.yr = s.static_loading != 0 ? 16.0 * c.y50 : (16.0 + NFW_CYCLES * log_n) * c.y50;
        c.y_ref = (1.0 + NFW_CYCLES_REF * log_n) * c.y50;
        // The secant p / y of the law 0.5 pu (y / y50)^0.25 at y_min, rearranged into a single
        // power. The test keeps a zero diameter from dividing by zero; es0 then stays 0.
        if (c.y50 > 0.0) c.es0 = 0.5 * c.pu * std::pow(c.y50 / s.y_min, 0.75) / c.y50;
    }
    if (s.kind != StiffClayKind::no_free_water) c.kz = s.k * z;
    return c;
}

// The parabolas start with an infinite slope, so near y = 0 the line k zeq y is the lesser and
// sets the stiffness. At zeq = 0 the line is flat and the capped criteria give no resistance at
// any deflection.
double stiff_clay_p(const StiffClayCurve& c, double y) {
    const double p = curve_p(c, y);
    return c.kind == StiffClayKind::no_free_water ? p : std::min(p, c.kz * y);
}

// The modulus is a stored constant here, not p / y, so y = 0 needs no division.
void stiff_clay_small(const StiffClayCurve& c, double y, double& p, double& es) {
    switch (c.kind) {
        case StiffClayKind::free_water:
            es = c.kz;
            p = y * c.kz;
            return;
        case StiffClayKind::no_free_water:
            es = c.es0;
            p = curve_p(c, y);
            return;
        case StiffClayKind::no_free_water_k:
            es = c.kz;
            p = stiff_clay_p(c, y);
            return;
    }
}

// j counts from 1 and is not checked; a value outside 1 to 17 reads past the tables. Without free
// water point 16 falls on yr and point 17 at 1.2 yr, on the plateau.
double stiff_clay_default_y(const StiffClayCurve& c, int j) {
    if (!free_water(c)) return c.yr * NFW_FRACTION[j - 1];
    if (j == 1) return 0.0;
    // Multiples of As times y50, in that order, so that the point at 6 As y50
    // falls on the segment boundary exactly as the curve computes it.
    if (c.static_loading == 1) return (j <= 13 ? 0.5 * (j - 1) : FW_STATIC_TAIL[j - 14]) * c.As * c.y50;
    // Steps of 0.05 yp put point 10 at the peak, 0.45 yp, and point 13 at the segment end, 0.6 yp.
    // The tail then reaches the residual at 1.8 yp (point 16).
    return j <= 13 ? FW_CYC_STEP * (j - 1) * c.yp : FW_CYCLIC_TAIL[j - 14] * c.yp;
}

double stiff_clay_fw_weight(double As, double Ac, std::int32_t static_loading) {
    // Equals the residual resistance of the static curve divided by pu. For As = 0.6 it is 0.949 -
    // 0.411 - 0.45 = 0.088.
    if (static_loading == 1) return FW_F_ROOT * std::pow(As, 0.5) - FW_DROP - 0.75 * As;
    if (static_loading == 0) return FW_CYC_PLATEAU * Ac - FW_F_CYCLIC_AS * As;
    return 0.0;
}

// ---------------------------------------------------------------- frame entries

namespace {
// Average cohesion at the node: from the ground in layer 1 (its status is
// tested with the unit weight's, which follows); over the layer in deeper
// layers: the mean with the layer top in curve output, the running
// trapezoid average of the nodes in solution.
bool average_cohesion(PyNodeSite& site, double c, double& ca, double& g, std::int32_t& status) {
    const PyPileView& v = *site.view;
    const PySoilSource& soil = *v.soil;
    std::int32_t st = 0;
    if (site.layer == 1) {
        ca = soil.cohesion_avg(site.x, st);
        g = soil.unit_weight_avg(site.x, st);
        return !lookup_stopped(st, status);
    }
    if (v.mode == 1) {
        // The top of the node's own layer; layers count from 1 and the array from 0. Cohesions of
        // 20 at the top and 40 at the node average to 30.
        const double c_top = soil.cohesion(v.top[site.layer - 1], st);
        if (lookup_stopped(st, status)) return false;
        ca = (c + c_top) / 2.0;
    } else {
        ca = running_layer_average(*site.run, site.x, c);
    }
    // Unlike the cohesion, the unit weight is averaged from the ground in deeper layers too.
    g = soil.unit_weight_avg(site.x, st);
    return !lookup_stopped(st, status);
}

// The order of steps matters: the cohesion feeds the averages and the defaults, these feed the
// equivalent depth, and that depth feeds As, Ac and the curve. A stopped lookup returns false
// before the site's results and the curve record are written.
bool stiff_clay_prepare(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status, StiffClayKind kind) {
    const PyPileView& v = *site.view;
    const PySoilSource& soil = *v.soil;
    std::int32_t st = 0;
    StiffClaySoil s;
    s.kind = kind;
    s.c = soil.cohesion(site.x, st);
    if (lookup_stopped(st, status)) return false;
    if (!average_cohesion(site, s.c, s.ca, s.g, status)) return false;
    s.e50 = soil.e50(site.x);
    // Zero or a negative value means no e50 was given, and the default is chosen from the cohesion
    // at the node. The modulus k follows the same rule.
    if (s.e50 <= 0.0) s.e50 = soil.e50_stiff_default(s.c);
    if (kind != StiffClayKind::no_free_water) {
        s.k = soil.k(site.x);
        if (s.k <= 0.0) s.k = soil.k_clay_default(s.c);
    }
    s.D = site.D;
    s.static_loading = v.static_loading;
    s.n_cycles = v.n_cycles;
    s.y_min = min_deflection(v.units_system);
    EqDepthInputs eq;
    eq.D = s.D;
    eq.c = s.c;
    eq.ca = s.ca;
    eq.g = s.g;
    s.zeq = frame_zeq(site, eq);
    if (kind == StiffClayKind::free_water) {
        // The factors depend on zeq / D: read at the ground coordinate plus zeq.
        const double xk = v.head_depth + v.stick_up + s.zeq;
        s.As = soil.clay_as(xk);
        s.Ac = soil.clay_ac(xk);
        site.pu_weight = stiff_clay_fw_weight(s.As, s.Ac, v.static_loading);
    }
    const StiffClayCurve c = stiff_clay_curve(s);
    site.zeq = s.zeq;
    // Both loadings share one pu, because cyclic loading changes the shape of the curve through
    // Ac, yp or y_ref and not this value.
    site.pu_static = site.pu_cyclic = c.pu;
    // The record holds two 32-bit integers and 15 doubles, 128 bytes, so it fits the 160-byte
    // limit with room for four more doubles.
    curve.put(c);
    return true;
}

// The criterion's prepare entry has no argument for the kind, so each of these three wrappers
// fixes it. The kind then travels in the curve record, which lets the later entries serve all
// three criteria.
bool prepare_fw(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return stiff_clay_prepare(site, curve, status, StiffClayKind::free_water);
}
bool prepare_nfw(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return stiff_clay_prepare(site, curve, status, StiffClayKind::no_free_water);
}
bool prepare_nfw_k(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return stiff_clay_prepare(site, curve, status, StiffClayKind::no_free_water_k);
}
double resistance_stiff_clay(const PyCurveParams& curve, double y) {
    return stiff_clay_p(curve.get<StiffClayCurve>(), y);
}
void small_stiff_clay(const PyCurveParams& curve, double y, double& p, double& es) {
    stiff_clay_small(curve.get<StiffClayCurve>(), y, p, es);
}
double small_below_stiff_clay(const PyCurveParams& curve) { return curve.view<StiffClayCurve>().y_min; }
double default_y_stiff_clay(const PyCurveParams& curve, int j) {
    return stiff_clay_default_y(curve.get<StiffClayCurve>(), j);
}

// The first block of a printed header: the soil values of the node (depth,
// diameter, cohesion, average cohesion, unit weight, e50) under their units,
// in the layout `fmt` of the criterion.
void write_soil_block(const char* fmt, const StiffClayCurve& c, double z) {
    const UnitLabels& u = unit_labels;
    // The list must follow the format item by item: 17 unit labels, then six values. Both headers'
    // formats take them in this order, so a change here has to be made in both.
    io::write(U_ECHO_REPORT, fmt,
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow, u.sym_2, u.unit_force,
               u.sym_slash, u.unit_len, u.sym_pow, u.sym_2, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow,
               u.sym_3, INTOFT(z), MTOMM(c.D), LBTOKIPS(PSITOPSF(c.c)), LBTOKIPS(PSITOPSF(c.ca)),
               LBTOKIPS(PCITOPCF(c.g)), c.e50});
}

void print_header_fw(const PyCurveParams& curve, double z, double zeq) {
    const StiffClayCurve c = curve.get<StiffClayCurve>();
    const UnitLabels& u = unit_labels;
    write_soil_block("(/,9X,'DEPTH BELOW GS',6X,'DIAM',8X,'C',9X,'CAVG',6X,'GAMMA',8X,'E50',/,15X,A2,13X,A2,5X,"
                     "2(A3,A1,2A2,A1,2X),A3,A1,2A2,A1,/,9X,F10.2,5X,F10.3,3(1X,E10.2),E12.4)",
                     c, z);
    io::write(U_ECHO_REPORT, "(9X,'AS =',F5.2,',',4X,'AC =',F5.2,',',4X,'EQ. DEPTH =',F8.2,1X,A2)",
              {c.As, c.Ac, INTOFT(zeq), u.unit_len});
    io::write(U_ECHO_REPORT, "(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)", {u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

// Serves both criteria without free water; the initial modulus is not printed.
void print_header_nfw(const PyCurveParams& curve, double z, double zeq) {
    const StiffClayCurve c = curve.get<StiffClayCurve>();
    const UnitLabels& u = unit_labels;
    write_soil_block("(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,'CAVG',6X,'GAMMA',7X,'E50',/,16X,A2,12X,A2,5X,"
                     "3(A3,A1,A2,A2,A1,1X),/,10X,F10.2,5X,F10.3,3E10.2,E12.4)",
                     c, z);
    io::write(U_ECHO_REPORT, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {INTOFT(zeq), u.unit_len});
    io::write(U_ECHO_REPORT, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
              {u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

// The modulus below the minimum deflection: k zeq, or Es0 without free water and k.
double small_modulus_stiff_clay(const PyCurveParams& curve) {
    // Must give the same modulus as stiff_clay_small sets for each kind.
    const StiffClayCurve c = curve.get<StiffClayCurve>();
    return c.kind == StiffClayKind::no_free_water ? c.es0 : c.kz;
}
}  // namespace

// The weighted integration goes with this criterion alone, as only its prepare step sets the
// site's pu_weight. Designated initializers have to keep the order in which PyCriterion declares
// its members.
const PyCriterion PYSTCLAYFW{.name = "STIFF CLAY WITH FREE WATER CRITERIA", .kind = 2,
                             .integration = PyIntegration::weighted_trapezoid, .prepare = prepare_fw,
                             .resistance = resistance_stiff_clay, .small = small_stiff_clay,
                             .small_below = small_below_stiff_clay,
                             .default_y = default_y_stiff_clay, .print_header = print_header_fw,
                             .small_modulus = small_modulus_stiff_clay,
                             .solution_nodes = solution_nodes<PYSTCLAYFW>};
const PyCriterion PYSTCLAYNFW{.name = "STIFF CLAY WITHOUT FREE WATER CRITERIA", .kind = 3,
                              .x_before_header = true, .integration = PyIntegration::static_pile_spacing,
                              .prepare = prepare_nfw, .resistance = resistance_stiff_clay, .small = small_stiff_clay,
                             .small_below = small_below_stiff_clay,
                              .default_y = default_y_stiff_clay, .print_header = print_header_nfw,
                              .small_modulus = small_modulus_stiff_clay,
                              .solution_nodes = solution_nodes<PYSTCLAYNFW>};
// Differs from the plain criterion without free water in its prepare entry, name, number and node
// routine; the cap by k zeq y comes from the kind stored in the curve.
const PyCriterion PYSTCLAYNFWK{.name = "STIFF CLAY W/O FREE WATER, WITH INITIAL K VALUE", .kind = 10,
                               .x_before_header = true, .integration = PyIntegration::static_pile_spacing,
                               .prepare = prepare_nfw_k, .resistance = resistance_stiff_clay, .small = small_stiff_clay,
                             .small_below = small_below_stiff_clay,
                               .default_y = default_y_stiff_clay, .print_header = print_header_nfw,
                               .small_modulus = small_modulus_stiff_clay,
                               .solution_nodes = solution_nodes<PYSTCLAYNFWK>};

}  // namespace pilecap::py
