// Sand and API sand p-y curves.
#include "py/sand.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/single_precision.h"
#include "py/criteria.h"
#include "py/node_rule.h"
#include "py/layers.h"

namespace pilecap::py {

// Builds the p-y curves of sand and API sand and connects them to the common p-y frame.
// granular_node gathers the soil values of a node, its equivalent depth and its chart factors;
// sand_curve or api_sand_curve then reduces them to constants, which the resistance,
// default-deflection and print functions read later. The order inside granular_node matters,
// because the charts are read at the equivalent depth, which itself needs the strengths and the
// unit weight. A node without depth, friction or initial modulus is marked dead and yields zero
// resistance instead of a division by zero.
const double SAND_CHART_RATIO[10] = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
// Each chart pairs its entries with SAND_CHART_RATIO by index, so the arrays must keep the same
// length and order. At a ratio of 2, index 4, static A is 1.48 and cyclic A is 1.03.
const double SAND_A_STATIC_CHART[10] = {f32(2.83f), f32(2.48f), f32(2.11f), f32(1.76f), f32(1.48f),
                                        f32(1.23f), f32(1.06f), f32(0.9f),  f32(0.88f), f32(0.88f)};
const double SAND_B_STATIC_CHART[10] = {f32(2.14f), f32(1.83f), f32(1.54f), f32(1.27f), f32(1.05f),
                                        f32(0.86f), f32(0.71f), f32(0.53f), 0.5,        0.5};
// From a ratio of 4 on, these values equal the static ones, so the kind of loading changes A at
// shallower depths. The two B charts still differ there.
const double SAND_A_CYCLIC_CHART[10] = {0.75,       f32(0.93f), f32(1.07f), f32(1.11f), f32(1.03f),
                                        f32(0.98f), f32(0.94f), f32(0.9f),  f32(0.88f), f32(0.88f)};
const double SAND_B_CYCLIC_CHART[10] = {f32(0.53f), f32(0.72f), f32(0.83f), f32(0.86f), f32(0.82f),
                                        f32(0.77f), f32(0.7f),  f32(0.55f), f32(0.55f), f32(0.55f)};

namespace {
constexpr double API_A_FLOOR = f32(0.9f);
// The static factor 3 - 0.8 zeq / D falls to the floor of 0.9 at zeq / D = 2.625.
constexpr double API_A_SLOPE = f32(0.8f);
constexpr double API_ZEQ_MIN = f32(1e-10f);
constexpr double SAND_TAIL_FACTOR = f32(1.2f);  // last default point, beyond the end of the curve
// Deflections, in reference deflections, where tanh reaches 95 %, 99 % and
// very nearly 100 % of A pu.
constexpr double Y95 = f32(1.8317807f), Y99 = f32(2.646653f), Y9999 = f32(4.951636f);
}  // namespace

// Angles are in radians. For a friction angle of 30 degrees alpha is 15 and beta 60 degrees, Ka is
// 1/3 and T is 3. Ka and T are reciprocal, since their angles add up to 90 degrees.
SandAngles sand_angles(double phi) {
    SandAngles a;
    a.phi = phi;
    a.alpha = phi / 2.0;
    a.beta = PI / 4.0 + phi / 2.0;
    const double t = std::tan(PI / 4.0 - phi / 2.0);
    a.Ka = t * t;
    const double tb = std::tan(a.beta);
    a.T = tb * tb;
    return a;
}

// Resistance of a wedge of soil near the surface. The depth that multiplies the whole bracket is a
// separate argument, lead, so it can differ from the zeq inside; sand_curve passes zeq for both.
double sand_wedge(const SandAngles& a, double K0, double g, double D, double zeq, double lead) {
    const double tp = std::tan(a.phi), ta = std::tan(a.alpha), tb = std::tan(a.beta);
    const double sb = std::sin(a.beta), ca = std::cos(a.alpha), tbp = std::tan(a.beta - a.phi);
    // Without friction the K0 terms vanish, both remaining tangents of beta and beta - phi are 1
    // and Ka is 1, so the bracket is D - D = 0.
    return g * lead *
           (K0 * zeq * tp * sb / (tbp * ca) + tb / tbp * (D + zeq * tb * ta) + K0 * zeq * tb * (tp * sb - ta) -
            a.Ka * D);
}

// Packs the values that the equivalent-depth search needs, with one cohesion serving as both c and
// ca. Fields not assigned here keep their initial values.
EqDepthInputs granular_eq_inputs(const SandAngles& a, double K0, double D, double c, double g) {
    EqDepthInputs eq;
    eq.D = D;
    eq.c = eq.ca = c;
    eq.g = g;
    eq.phi = a.phi;
    eq.alpha = a.alpha;
    eq.beta = a.beta;
    eq.K0 = K0;
    eq.Ka = a.Ka;
    eq.T = a.T;
    std::copy(SAND_CHART_RATIO, SAND_CHART_RATIO + 10, eq.ratios);
    return eq;
}

// Resistance of soil flowing around the pile at depth. T is already a squared tangent, so T2 is
// its fourth power and T2 * T2 its eighth: for 30 degrees they are 9 and 81, and the first term is
// 80/3. It uses the true depth z, not zeq.
double sand_flow(const SandAngles& a, double K0, double g, double D, double z) {
    const double tp = std::tan(a.phi), T2 = a.T * a.T;
    return D * z * g * (a.Ka * (T2 * T2 - 1.0) + K0 * tp * T2);
}

SandCurve sand_curve(const SandSoil& s) {
    SandCurve c;
    const SandAngles a = sand_angles(s.phi);
    // Must come first: the tests and formulas below read kz, ym and yu from c.
    granular_common(s, c);
    c.pct = sand_wedge(a, SAND_K0, s.g, s.D, s.zeq, s.zeq);
    c.pcd = sand_flow(a, SAND_K0, s.g, s.D, s.z);
    // The weaker of the two mechanisms governs, and both chart factors apply to that same value.
    const double ps = std::min(c.pct, c.pcd);
    c.pu = s.A * ps;
    c.pm = s.B * ps;
    // At the ground, or without friction (where PCT and PCD vanish and the
    // parabola would form 0/0), the node has no resistance.
    c.dead = !(s.zeq > 0.0) || s.phi < PHI_MIN || !(c.kz > 0.0);
    if (c.dead) {
        // A yk beyond ym makes sand_default_y start from ym / 10, so the points of a dead node are
        // still spread out.
        c.yk = 2.0 * s.D;
        return c;
    }
    // Fits a parabola that meets the straight part at ym with equal value and slope, then finds
    // where it leaves the initial line. With ym = 0.5, yu = 1, pm = 100, pu = 150 and kz = 1000: m
    // = 100, n = 2, C = 141.4 and yk = 0.02, where line and parabola both give 20.
    c.m = (c.pu - c.pm) / (c.yu - c.ym);
    c.n = c.pm / (c.m * c.ym);
    c.C = c.pm / std::pow(c.ym, 1.0 / c.n);
    c.yk = std::pow(c.C / c.kz, c.n / (c.n - 1.0));
    return c;
}

// Expects y as a magnitude. For the numbers traced in sand_curve, y = 0.01 gives 10 on the initial
// line, y = 0.75 gives 125 on the straight part, and from y = 1 the resistance stays at 150.
double sand_p(const SandCurve& c, double y) {
    if (c.dead) return 0.0;
    double p;
    if (y >= c.ym) p = y >= c.yu ? c.pu : c.pm + c.m * (y - c.ym);
    else if (y > c.yk) p = c.C * std::pow(y, 1.0 / c.n);
    else p = c.kz * y;
    // When the initial line is so flat that it meets the curve late or beyond ym, the pieces above
    // would exceed it; the minimum keeps the resistance on the line until the curve is lower.
    return std::min(p, c.kz * y);
}

double sand_default_y(const SandCurve& c, int j) {
    // A yk beyond ym would put the points out of ascending order, so a tenth of ym replaces it.
    const double y1 = c.yk > c.ym ? c.ym / 10.0 : c.yk;
    if (j == 1) return 0.0;
    if (j == 2) return y1 / 2.0;
    // Points 3 to 12 run from y1 in tenths of the way to ym, which point 13 completes. With y1 =
    // 0.02 and ym = 0.5 the step is 0.048; with yu = 1, points 14 to 17 are 0.667, 0.833, 1 and
    // 1.2.
    if (j <= 12) return y1 + (j - 3) * (c.ym - y1) / 10.0;
    switch (j) {
        case 13: return c.ym;
        case 14: return (c.yu + 2.0 * c.ym) / 3.0;
        case 15: return (2.0 * c.yu + c.ym) / 3.0;
        case 16: return c.yu;
        default: return SAND_TAIL_FACTOR * c.yu;
    }
}

ApiSandCurve api_sand_curve(const ApiSandSoil& s) {
    ApiSandCurve c;
    const SandAngles a = sand_angles(s.phi);
    const double K0 = API_SAND_K0;
    const double tp = std::tan(a.phi), ta = std::tan(a.alpha), tb = std::tan(a.beta);
    const double sb = std::sin(a.beta), ca = std::cos(a.alpha);
    const double C1 = tb * (K0 * (tp * sb * (1.0 / ca + 1.0) - ta) + a.T * ta);
    const double C2 = a.T - a.Ka;
    const double C3 = a.T * a.T * (a.T + K0 * tp) - a.Ka;
    c.D = s.D;
    c.phi = s.phi;
    c.g = s.g;
    c.kz = s.k * s.zeq;
    c.pct = (C1 * s.zeq + C2 * s.D) * s.g * s.z;
    c.pcd = C3 * s.D * s.g * s.z;
    // The limit is the zeq at which C1 zeq + C2 D equals C3 D, so this picks the smaller of pct
    // and pcd. The common factor g z drops out of the comparison.
    c.pu = s.zeq <= (C3 - C2) * s.D / C1 ? c.pct : c.pcd;
    // Static loading at zeq = D gives 3 - 0.8 = 2.2; other loading uses 0.9 at all depths.
    c.A = s.static_loading == 1 ? std::max(API_A_FLOOR, 3.0 - API_A_SLOPE * s.zeq / s.D) : API_A_FLOOR;
    // At the ground, without friction (C1 = 0 and pu of either sign) or
    // without an initial modulus (A pu / 0) the node has no resistance.
    c.dead = s.zeq < API_ZEQ_MIN || s.phi < PHI_MIN || !(c.kz > 0.0);
    // This choice makes the slope of A pu tanh(y / yr) at zero deflection equal to kz. With A pu =
    // 90 and kz = 1000, yr is 0.09, and the resistance at that deflection is about 68.5.
    c.yr = c.dead ? 0.0 : c.A * c.pu / c.kz;
    return c;
}

double api_sand_p(const ApiSandCurve& c, double y) {
    // The test must precede the formula, because a dead curve has yr = 0.
    if (c.dead) return 0.0;
    return c.A * c.pu * std::tanh(y / c.yr);
}

// Points 1 to 11 divide the range up to 95 % of the limit into tenths, and the rest follow the
// flat end. With yr = 0.09, point 11 is about 0.165, point 16 about 0.446 and point 17 about
// 0.535. A dead curve gives 0 for each point.
double api_sand_default_y(const ApiSandCurve& c, int j) {
    const double y95 = Y95 * c.yr, y99 = Y99 * c.yr, y9999 = Y9999 * c.yr;
    if (j <= 10) return (j - 1) * y95 / 10.0;
    switch (j) {
        case 11: return y95;
        case 12: return (y95 + y99) / 2.0;
        case 13: return y99;
        case 14: return (y9999 + 2.0 * y99) / 3.0;
        case 15: return (2.0 * y9999 + y99) / 3.0;
        case 16: return y9999;
        default: return SAND_TAIL_FACTOR * y9999;
    }
}

// ---------------------------------------------------------------- frame entries

namespace {
constexpr const char* SAND_PHI_WARNING =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO "
    "THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

// A zero friction angle below a layer's first node ends the run.
bool refuse_zero_friction(const PyNodeSite& site, double phi, std::int32_t& status) {
    // True means the node is refused. The first node of a layer passes even without friction and
    // later becomes a dead curve.
    if (site.first_in_layer || phi >= PHI_MIN) return false;
    warn_record(U_RUNTIME_LOG, SAND_PHI_WARNING, {});
    warn_record(U_ECHO_REPORT, SAND_PHI_WARNING, {});
    status = ST_SAND_PHI_ZERO;
    return true;
}

}  // namespace

void print_depth_used_and_heads(double zeq, const char* heads_format) {
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {INTOFT(zeq), u.unit_len});
    io::write(U_ECHO_REPORT, heads_format, {u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

// Shared by the granular criteria, with kind choosing the variations and refuse deciding what a
// missing friction angle means. On false, n may be partly filled and must not be used.
bool granular_node(const PyNodeSite& site, Granular kind, FrictionTest refuse, GranularSoil& n, std::int32_t& status) {
    const PyPileView& v = *site.view;
    const PySoilSource& soil = *v.soil;
    std::int32_t st = 0;
    n.g = soil.unit_weight_avg(site.x, st);
    if (lookup_failed(st, status)) return false;
    if (kind != Granular::sand) {
        n.c = soil.cohesion(site.x, st);  // API sand: for the equivalent depth only
        if (lookup_failed(st, status)) return false;
    }
    n.phi = soil.phi(site.x, st);
    if (lookup_failed(st, status)) return false;
    if (refuse(site, n.phi, status)) return false;
    const SandAngles a = sand_angles(n.phi);
    n.k = soil.k(site.x);
    // A k of 0 or less in the input asks for a default, which needs the friction angle, unit
    // weight and, for silt, cohesion read above.
    if (n.k <= 0.0) n.k = kind == Granular::silt ? soil.k_cphi_default(n.phi, n.c, n.g) : soil.k_sand_default(n.phi, n.g);
    const double K0 = kind == Granular::api_sand ? API_SAND_K0 : SAND_K0;
    n.D = site.D;
    n.z = site.z;
    n.static_loading = v.static_loading;
    n.zeq = frame_zeq(site, granular_eq_inputs(a, K0, site.D, n.c, n.g));
    const bool st_charts = v.static_loading == 1;
    // Chart lookups take a coordinate along the pile, not a depth below ground, so the ground's x
    // is added: ground at 24 and zeq = 96 give 120. That is why PYPREPARE stores the ground even
    // when it reuses records.
    const double xc = pile_ground.ground_x(v.pile) + n.zeq;
    n.A = soil.chart(xc, st_charts ? SAND_A_STATIC_CHART : SAND_A_CYCLIC_CHART, SAND_CHART_RATIO);
    n.B = soil.chart(xc, st_charts ? SAND_B_STATIC_CHART : SAND_B_CYCLIC_CHART, SAND_CHART_RATIO);
    return true;
}

namespace {

bool prepare_sand(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    SandSoil s;
    if (!granular_node(site, Granular::sand, refuse_zero_friction, s, status)) return false;
    const SandCurve c = sand_curve(s);
    site.zeq = s.zeq;
    site.pu_static = site.pu_cyclic = c.pu;  // the charts of the loading are already in pu
    curve.put(c);
    return true;
}

bool prepare_api_sand(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    ApiSandSoil s;
    if (!granular_node(site, Granular::api_sand, refuse_zero_friction, s, status)) return false;
    const ApiSandCurve cv = api_sand_curve(s);
    site.zeq = s.zeq;
    // The API curve keeps pu without its factor A, so A is applied here; in prepare_sand it is
    // already part of pu.
    site.pu_static = site.pu_cyclic = cv.A * cv.pu;
    curve.put(cv);
    return true;
}

double resistance_sand(const PyCurveParams& curve, double y) { return sand_p(curve.get<SandCurve>(), y); }
double resistance_api_sand(const PyCurveParams& curve, double y) {
    return api_sand_p(curve.get<ApiSandCurve>(), y);
}
double default_y_sand(const PyCurveParams& curve, int j) { return sand_default_y(curve.get<SandCurve>(), j); }
double default_y_api_sand(const PyCurveParams& curve, int j) {
    return api_sand_default_y(curve.get<ApiSandCurve>(), j);
}

double degrees(double phi) { return phi * 180.0 / PI; }

void print_header_sand(const PyCurveParams& curve, double z, double zeq) {
    const SandCurve c = curve.get<SandCurve>();
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT,
              "(/,11X,'DEPTH BELOW GS',6X,'DIAM',6X,'PHI',5X,'GAMMA',10X,'A',9X,'B',15X,'PCT',7X,'PCD',/,17X,A2,"
              "13X,A2,13X,A3,A1,A2,A2,A1,/,10X,F10.2,5X,2F10.2,E10.2,2F10.2,10X,2E10.2)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow, u.sym_3, INTOFT(z),
               MTOMM(c.D), degrees(c.phi), LBTOKIPS(PCITOPCF(c.g)), c.A, c.B, LBTOKIPS(c.pct), LBTOKIPS(c.pcd)});
    print_depth_used_and_heads(zeq, "(/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)");
}

void print_header_api_sand(const PyCurveParams& curve, double z, double zeq) {
    const ApiSandCurve c = curve.get<ApiSandCurve>();
    const UnitLabels& u = unit_labels;
    // The heading shares its columns with the plain sand output, so the B column is printed as
    // 0.0: the API curve has a single factor.
    io::write(U_ECHO_REPORT,
              "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'PCT',7X,'PCD',/,7X,A2,8X,A2,"
              "12X,A3,A1,A2,A2,A1,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow, u.sym_3, INTOFT(z),
               MTOMM(c.D), degrees(c.phi), LBTOKIPS(PCITOPCF(c.g)), c.A, 0.0, LBTOKIPS(c.pct), LBTOKIPS(c.pcd)});
    print_depth_used_and_heads(zeq, GRANULAR_HEADS_37);
}
}  // namespace

// The functions listed here must agree on SandCurve as the stored type, the template argument of
// the small-deflection entry included. The entry below does the same with ApiSandCurve.
const PyCriterion PYSAND{.name = "SAND CRITERIA", .kind = 4, .integration = PyIntegration::any_loading,
                         .prepare = prepare_sand, .resistance = resistance_sand,
                         .small = initial_line_small<SandCurve>, .default_y = default_y_sand,
                         .print_header = print_header_sand,
                         .solution_nodes = solution_nodes<PYSAND>};
const PyCriterion PYAPISAND{.name = "API SAND CRITERIA", .kind = 8, .integration = PyIntegration::any_loading,
                            .prepare = prepare_api_sand, .resistance = resistance_api_sand,
                            .small = initial_line_small<ApiSandCurve>, .store_unfactored = true,
                            .default_y = default_y_api_sand, .print_header = print_header_api_sand,
                            .print_point = print_point_rows_2x,
                            .solution_nodes = solution_nodes<PYAPISAND>};

}  // namespace pilecap::py
