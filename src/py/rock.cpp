// Rock p-y curves: vuggy limestone and weak rock.
#include "py/rock.h"

#include <algorithm>
#include <cmath>

#include "model/pile_warnings.h"
#include "model/run_status.h"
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
// Computes the resistance curves of vuggy limestone and weak rock and connects them to the common
// p-y frame. For a node, a prepare function looks up the soil, tests the strength and stores a
// small set of curve constants; the resistance, default-deflection and print functions later read
// those constants back without further soil lookups. The type stored by prepare must be the type
// the other functions of that criterion ask for. A failed lookup or a missing strength is reported
// by returning false with the run status set.
constexpr double LIMESTONE_Y1 = f32(0.0004f);     // y1 / D
// The literals are single precision widened to double; writing one as a double literal would shift
// results at about the eighth significant digit.
constexpr double RQD_FACTOR = f32(0.006666667f);  // 1 / 150, per cent of RQD
// The two factors meet at a depth of 3 D: 2 (1.4 * 3 D + D) = 10.4 D. Changing one alone would put
// a jump into pu there.
constexpr double WR_SHALLOW = f32(1.4f);
constexpr double WR_DEEP = f32(10.4f);

// Fractions of yrm of the 17 default weak-rock points.
constexpr double WR_FRACTION[17] = {f32(0.0005f), f32(0.001f), f32(0.003f), f32(0.006f), f32(0.009f), f32(0.02f),
                                    f32(0.04f),   f32(0.06f),  f32(0.08f),  f32(0.1f),   0.25,        0.5,
                                    0.75,         1.0,         4.0,         8.0,         12.0};
}  // namespace

// With qu = 2000 and D = 100: su = 1000, y1 = 0.04, es1 = 2,000,000 and p1 = 80,000. The second
// line must still gain 20,000 at a slope of 100,000, so y2 = 0.04 + 0.2 = 0.24, which is 6 y1.
LimestoneCurve limestone_curve(double qu, double D) {
    LimestoneCurve c;
    c.D = D;
    c.y1 = LIMESTONE_Y1 * D;
    const double su = qu / 2.0;
    // The negated comparison also catches a NaN. It has to come before y2 is computed, where su is
    // a divisor; the fields not set here stay 0.
    if (!(su >= ROCK_STRENGTH_MIN)) {
        c.y2 = 6.0 * c.y1;  // no strength: a flat zero curve over the usual points
        return c;
    }
    c.su = su;
    c.es1 = 2000.0 * su;
    c.p1 = c.es1 * c.y1;
    c.y2 = c.y1 + (D * su - c.p1) / (100.0 * su);
    return c;
}

// Expects the magnitude of the deflection. For su = 1000 and D = 100, y = 0.1 lies on the second
// line: 80,000 + 100,000 * 0.06 = 86,000. Neighbouring pieces agree at y1 and y2, so the curve has
// no jump.
double limestone_p(const LimestoneCurve& c, double y) {
    if (y < c.y1) return c.es1 * y;
    if (y < c.y2) return c.p1 + 100.0 * c.su * (y - c.y1);
    // Beyond y2 the resistance stays at the value the second line reaches there.
    return c.D * c.su;
}

// Point 1 is 0, point 16 is y2 and point 17 lies one step beyond, which shows the constant part.
// With y2 = 0.24 the step is 0.016, and y1 = 0.04 falls between points 3 and 4.
double limestone_default_y(const LimestoneCurve& c, int j) { return (j - 1) * c.y2 / 15.0; }

WeakRockCurve weak_rock_curve(const WeakRockSoil& s) {
    WeakRockCurve c;
    c.s = s.s;
    c.g = s.g;
    c.krm = s.krm;
    c.D = s.D;
    // Poorer rock quality lowers the reduction: a quality of 0 gives 1, 60 gives 0.6 and 100 gives
    // about 1/3.
    const double alpha_r = 1.0 - s.rqd * RQD_FACTOR;
    const double D = s.D, xr = s.xr;
    // Both branches agree at xr = 3 D, pu as well as kir, whose depth factor reaches 400 + 100 =
    // 500 there.
    if (xr <= 3.0 * D) {
        c.pu = alpha_r * 2.0 * (WR_SHALLOW * xr + D) * s.s_avg;
        c.kir = (400.0 * xr / 3.0 / D + 100.0) * s.er;
    } else {
        c.pu = alpha_r * WR_DEEP * s.s_avg * D;
        c.kir = 500.0 * s.er;
    }
    c.yrm = s.krm * D;
    // Solves kir y = 0.5 pu (y / yrm)^0.25 for y, hence the power 4/3. With pu = 2000, yrm = 1 and
    // kir = 8000 the base is 0.125 and ya = 0.0625; line and curve both give 500 there. If pu and
    // kir are both 0 the result is NaN, which weak_rock_line_end allows for.
    c.ya = std::pow(0.5 * c.pu / std::pow(c.yrm, 0.25) / c.kir, 1.3333333333333333);
    return c;
}

double weak_rock_p(const WeakRockCurve& c, double y) {
    if (y < c.ya) return c.kir * y;
    // The cap takes hold at y = 16 yrm, where the fourth root is 2 and half of pu has doubled.
    return std::min(0.5 * c.pu * std::pow(y / c.yrm, 0.25), c.pu);
}

// The comparison is written out because any comparison with NaN is false, which selects Y_MIN;
// std::max would give a result that depends on the order of its arguments.
double weak_rock_line_end(const WeakRockCurve& c) {
    // A NaN (no strength and no modulus) or a point below the curve's
    // minimum deflection leaves the line to the smallest deflections.
    return c.ya > Y_MIN ? c.ya : Y_MIN;
}

// The last point is 12 yrm, where the resistance is about 0.93 pu, so the default points stop
// short of the ultimate value.
double weak_rock_default_y(const WeakRockCurve& c, int j) { return c.yrm * WR_FRACTION[j - 1]; }

// ---------------------------------------------------------------- frame entries

namespace {
// The zero-strength warning on the echo report and then on the runtime log.
void strength_warning(std::string_view format) {
    warn_record(U_ECHO_REPORT, format, {});
    warn_record(U_RUNTIME_LOG, format, {});
}

constexpr std::string_view WEAK_ROCK_ZERO =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE UNIAXIAL COMPRESION STRENGTH IS 0 FOR "
    "WEAK ROCK ',/,7X,'ACCORDING TO THE INPUT DATA.',/,7X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";
constexpr std::string_view LIMESTONE_ZERO =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE UNIAXIAL COMPRESSIVE STRENGTH IS 0 FOR "
    "VUGGY LIMESTONE ',/,7X,'ACCORDING TO THE INPUT DATA.',/,7X,'PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";

// Returns false when the node cannot be used, with nothing stored in curve. A first node without
// strength passes and receives the flat zero curve of limestone_curve.
bool prepare_limestone(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    const PySoilSource& soil = *site.view->soil;
    std::int32_t st = 0;
    const double qu = soil.cohesion(site.x, st);
    if (lookup_stopped(st, status)) return false;
    (void)soil.cohesion_avg(site.x, st);  // read for its range check; seen with the unit weight's
    (void)soil.unit_weight_avg(site.x, st);
    // One test covers both lookups above, since they share st.
    if (lookup_stopped(st, status)) return false;
    // Without strength the second line has no slope to reach D su by: the
    // first node of a layer carries no resistance, a later one stops the run.
    if (!site.first_in_layer && !(qu / 2.0 >= ROCK_STRENGTH_MIN)) {
        strength_warning(LIMESTONE_ZERO);
        status = ST_LIMESTONE_STRENGTH_ZERO;
        return false;
    }
    site.zeq = site.z;
    curve.put(limestone_curve(qu, site.D));
    return true;
}

// Average half strength over the layer at the node (see weak_rock_curve).
bool weak_rock_average(PyNodeSite& site, double s, double& s_avg, double& g, std::int32_t& status) {
    const PyPileView& v = *site.view;
    const PySoilSource& soil = *v.soil;
    std::int32_t st = 0;
    // The average is found in one of three ways: from the profile in layer 1, from two strengths
    // in curve output, and from the state in site.run in solution.
    if (site.layer == 1) {
        s_avg = soil.cohesion_avg(site.x, st) / 2.0;  // from the ground, in curve output too
    } else if (v.mode == 1) {
        // Curve output takes the mean of the strengths at the node and at the layer top: 300 and
        // 100 give 200. That equals the true average where strength varies linearly in between.
        const double s_top = soil.cohesion(v.top[site.layer - 1], st) / 2.0;
        if (lookup_stopped(st, status)) return false;
        s_avg = (s + s_top) / 2.0;
    } else {
        s_avg = running_layer_average(*site.run, site.x, s);
    }
    g = soil.unit_weight_avg(site.x, st);
    // In layer 1 and in solution this is the first test of st, so it also reports a failed average
    // lookup.
    return !lookup_stopped(st, status);
}

bool prepare_weak_rock(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    const PyPileView& v = *site.view;
    const PySoilSource& soil = *v.soil;
    std::int32_t st = 0;
    WeakRockSoil s;
    s.s = soil.cohesion(site.x, st) / 2.0;
    if (lookup_stopped(st, status)) return false;
    // The first node of a layer may lack strength and still be prepared; a deeper one warns and
    // stops. The test precedes the averaging, so a refused node does not enter the running
    // average.
    if (!site.first_in_layer && s.s < ROCK_STRENGTH_MIN) {
        strength_warning(WEAK_ROCK_ZERO);
        status = ST_ROCK_STRENGTH_ZERO;
        return false;
    }
    if (!weak_rock_average(site, s.s, s.s_avg, s.g, status)) return false;
    // Weak rock draws on lookups named for other soils: j supplies the rock quality and e50 the
    // strain factor krm.
    s.rqd = soil.j(site.x);
    s.er = soil.rock_modulus(site.x);
    s.krm = soil.e50(site.x);
    // The small offset keeps xr just above 0 at the ground, where rounding in the subtractions
    // could otherwise leave it slightly negative.
    s.xr = site.x + f32(1e-8f) - v.stick_up - v.head_depth;
    s.D = site.D;
    const WeakRockCurve c = weak_rock_curve(s);
    site.zeq = site.z;
    // Static and cyclic values are equal because this curve has no term for the kind of loading.
    site.pu_static = site.pu_cyclic = c.pu;
    curve.put(c);
    return true;
}

double limestone_resistance(const PyCurveParams& curve, double y) {
    return limestone_p(curve.get<LimestoneCurve>(), y);
}
double limestone_modulus(const PyCurveParams& curve) { return curve.get<LimestoneCurve>().es1; }
double limestone_default(const PyCurveParams& curve, int j) {
    return limestone_default_y(curve.get<LimestoneCurve>(), j);
}

void print_limestone_header(const PyCurveParams& curve, double z, double) {
    const LimestoneCurve c = curve.get<LimestoneCurve>();
    const UnitLabels& u = unit_labels;
    // The arguments follow the format's fields in order, labels and numbers mixed, so a new column
    // needs a change in both places.
    io::write(U_ECHO_REPORT,
              "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'C',7X,/,16X,A2,12X,A2,5X,A3,A1,A2,A2,A1,1X,/,10X,F10.2,5X,"
              "F10.3,E10.1,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_disp, u.sym_pow, u.sym_2, INTOFT(z),
               MTOMM(c.D), LBTOKIPS(c.su), u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

void print_limestone_point(double y, double p) {
    print_echo_row(y, p);
    io::write(U_PLOT_FILE, "(1P,1X,2(G15.8,2X))", {y, p});
}

double weak_rock_resistance(const PyCurveParams& curve, double y) {
    return weak_rock_p(curve.get<WeakRockCurve>(), y);
}
// The initial line: p = Kir y, Es = Kir without group factor or modifier.
void weak_rock_small(const PyCurveParams& curve, double y, double& p, double& es) {
    const WeakRockCurve c = curve.get<WeakRockCurve>();
    p = c.kir * y;
    es = c.kir;
}
double weak_rock_small_below(const PyCurveParams& curve) { return weak_rock_line_end(curve.get<WeakRockCurve>()); }
double weak_rock_default(const PyCurveParams& curve, int j) {
    return weak_rock_default_y(curve.get<WeakRockCurve>(), j);
}

void print_weak_rock_header(const PyCurveParams& curve, double z, double) {
    const WeakRockCurve c = curve.get<WeakRockCurve>();
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT,
              "(/,/,14X,'DEPTH',5X,'DIAM',7X,'C',8X,' PU ',3X,'GAMMA AVG',6X,'KRM',/,16X,A2,7X,A2,4X,3(A3,A1,A2,"
              "A2,A1,1X),/,10X,F10.2,F10.3,3E10.2,E12.3,/,37X,'Y',19X,'P',/,37X,A2,16X,A3,A1,A2)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_disp, u.sym_pow, u.sym_2, u.unit_force,
               u.sym_slash, u.unit_disp, u.sym_blank, u.sym_blank, u.unit_force, u.sym_slash, u.unit_len,
               u.sym_pow, u.sym_3, INTOFT(z), MTOMM(c.D), LBTOKIPS(c.s), LBTOKIPS(c.pu),
               LBTOKIPS(PCITOPCF(c.g)), c.krm, u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

void print_weak_rock_point(double y, double p) {
    // The report receives p through LBTOKIPS, whereas the plot file gets the unconverted value
    // with more digits.
    io::write(U_ECHO_REPORT, "(21X,2E20.3)", {y, LBTOKIPS(p)});
    io::write(U_PLOT_FILE, "(1P,2(2X,G15.8))", {y, p});
}
}  // namespace

// Limestone supplies its initial modulus separately because the secant p / y cannot be formed at
// zero deflection.
const PyCriterion PYLIMESTONE{.name = "VUGGY LIMESTONE CRITERIA", .kind = 6, .cap_pass = false,
                              .stores_cap_p = false, .integration = PyIntegration::none,
                              .prepare = prepare_limestone, .resistance = limestone_resistance,
                              .zero_modulus = limestone_modulus, .zero_modulus_below_min = true,
                              .default_y = limestone_default, .print_header = print_limestone_header,
                              .print_point = print_limestone_point,
                              .solution_nodes = solution_nodes<PYLIMESTONE>};
// Weak rock supplies its initial line and the deflection where that line ends, so that p and Es
// near zero come from kir and not from a division by y.
const PyCriterion PYWEAKROCK{.name = "WEAK ROCK CRITERIA", .kind = 9, .cap_pass = false,
                             .x_before_header = true, .stores_cap_p = false,
                             .integration = PyIntegration::rock_spacing, .prepare = prepare_weak_rock,
                             .resistance = weak_rock_resistance, .small = weak_rock_small,
                             .small_below = weak_rock_small_below, .default_y = weak_rock_default,
                             .print_header = print_weak_rock_header, .print_point = print_weak_rock_point,
                             .solution_nodes = solution_nodes<PYWEAKROCK>};

}  // namespace pilecap::py
