// Soft clay p-y curves (plain, user-defined J, initial modulus k).
#include "py/soft_clay.h"

#include <algorithm>
#include <cmath>

#include "model/single_precision.h"
#include "model/run_codes.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "py/criteria.h"
#include "py/node_rule.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
// Exponents of the curve as single-precision values widened.
constexpr double CUBE_ROOT = f32(0.33333334f);
// Pairs with CUBE_ROOT: dividing the cube-root law by y leaves y to the power -2/3, the form in
// which es0 is written.
constexpr double TWO_THIRDS = f32(0.6666667f);
constexpr double ZR_MIN = 1e-6;       // smallest transition depth taken as computed

// Fractions of 8 y50 of the 17 default points (single precision widened).
constexpr double SOFT_CLAY_DEFAULT_FRACTION[17] = {
    0.0, f32(0.00025f), f32(0.0025f), f32(0.0075f),
    f32(0.02f), f32(0.04f), f32(0.06f),
    f32(0.1f), f32(0.15f), f32(0.225f),
    f32(0.3f), f32(0.4f), 0.5, f32(0.65f),
    f32(0.8f), 1.0, f32(1.2f)};

// Gives half of pu at y = y50 and, since the cube root of 8 is 2, reaches pu at y = 8 y50. y must
// not be negative, because pow with a fractional exponent would then return NaN.
double cube_root_law(const SoftClayCurve& c, double y) {
    return 0.5 * c.pu * std::pow(y / c.y50, CUBE_ROOT);
}
}  // namespace

// Works out what does not depend on the deflection, so the resistance functions only pick a
// branch. s.zeq and a positive s.y_min must be set beforehand.
SoftClayCurve soft_clay_curve(const SoftClaySoil& s) {
    SoftClayCurve c;
    c.kind = s.kind;
    c.static_loading = s.static_loading;
    c.zeq = s.zeq;
    // With e50 = 0.02 and D = 20 this gives y50 = 1, and the static curve then levels off at y =
    // 8.
    c.y50 = 2.5 * s.e50 * s.D;
    // Without cohesion there is no wedge: the transition depth falls back to
    // D (a 0/0 here would otherwise leave a NaN in the cyclic branch).
    double zr = s.c > 0.0 ? 6.0 * s.c * s.D / (s.J * s.c + s.g * s.D) : 0.0;
    // The negated test also catches a NaN, which a plain zr < ZR_MIN would let through to the
    // division in pz.
    if (!(zr >= ZR_MIN)) zr = s.D;
    c.zr = zr;
    // Starts at 3 for zeq = 0 and grows linearly with depth. It reaches 9 exactly at the computed
    // zr, since zr (g / c + J / D) = 6, so the cap below and the depth test of the cyclic branch
    // change at the same depth.
    double np = s.c > 0.0 ? 3.0 + s.g * s.zeq / s.c + s.J * s.zeq / s.D : 0.0;
    c.pu = std::min(np, 9.0) * s.c * s.D;
    c.pc = SOFT_CLAY_CYCLIC * c.pu;
    // Residual resistance after large cyclic deflections, 0 at zeq = 0 and growing to pc at zr.
    // Below zr it would exceed pc, but the curve reads it only where zeq < zr.
    c.pz = s.zeq * c.pc / c.zr;
    // A zero y50 only arises with a zero diameter: no curve, no modulus.
    c.y_min = s.y_min;
    // Secant of the cube-root law at y_min: 0.5 pu (y_min / y50)^(1/3) / y_min, rearranged. The
    // line y es0 therefore meets the curve at y_min without a jump, up to rounding.
    c.es0 = c.y50 > 0.0 ? 0.5 * c.pu * std::pow(c.y50 / s.y_min, TWO_THIRDS) / c.y50 : 0.0;
    c.kz = s.k * s.zeq;
    c.c = s.c;
    c.g = s.g;
    c.e50 = s.e50;
    c.J = s.J;
    c.D = s.D;
    return c;
}

namespace {
// Curve before any initial-modulus cap. Both loadings share the cube-root law up to 3 y50 and part
// only beyond it.
double soft_clay_curve_p(const SoftClayCurve& c, double y) {
    if (!(c.y50 > 0.0)) return 0.0;  // zero diameter: the curve is flat zero
    const double y50 = c.y50;
    if (y <= 3.0 * y50) return cube_root_law(c, y);
    // A loading code other than LOADING_STATIC takes the cyclic branches below.
    if (c.static_loading == LOADING_STATIC) return y <= 8.0 * y50 ? cube_root_law(c, y) : c.pu;
    if (c.zeq < c.zr) {
        // Straight fall from pc at 3 y50 to pz at 15 y50. With zeq = zr / 4, pz is 0.25 pc, and at
        // y = 9 y50, halfway, p = 0.625 pc.
        if (y <= 15.0 * y50) return c.pc + (y - 3.0 * y50) * (c.pz - c.pc) / (15.0 * y50 - 3.0 * y50);
        return c.pz;
    }
    // From zr downwards cyclic loading causes no further loss: the resistance stays at pc for
    // every y above 3 y50.
    return c.pc;
}
}  // namespace

double soft_clay_p(const SoftClayCurve& c, double y) {
    double p = soft_clay_curve_p(c, y);
    // The cube-root law has an infinite slope at the origin; the line kz y bounds it there. At zeq
    // = 0 the line is flat, so this kind gives no resistance.
    if (c.kind == SoftClayKind::initial_k) p = std::min(p, c.kz * y);
    return p;
}

double soft_clay_default_y(const SoftClayCurve& c, int j) {
    // j runs from 1 to 17 and is not checked. j = 13 gives 4 y50, j = 16 gives 8 y50, where the
    // static curve reaches pu, and j = 17 lies on the plateau at 9.6 y50.
    return 8.0 * c.y50 * SOFT_CLAY_DEFAULT_FRACTION[j - 1];
}

void soft_clay_small(const SoftClayCurve& c, double y, double& p, double& es) {
    if (c.kind == SoftClayKind::initial_k) {
        es = c.kz;
        // The curve still caps p when it lies below the line, while es stays kz, so p can be less
        // than y es.
        p = std::min(soft_clay_curve_p(c, y), c.kz * y);
        return;
    }
    es = c.es0;
    p = y * c.es0;
}

// ---------------------------------------------------------------- frame entries

namespace {
// Soil at the node, the depth used and the curve record of one soft-clay node.
bool soft_clay_prepare(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status, SoftClayKind kind) {
    const PySoilSource& soil = *site.view->soil;
    std::int32_t st = 0;
    SoftClaySoil s;
    s.kind = kind;
    // Cohesion is read first because the e50 and k defaults are derived from it. A failed lookup
    // returns before the site or the curve record is written.
    s.c = soil.cohesion(site.x, st);
    if (st != 0) {
        status = st;
        return false;
    }
    s.g = soil.unit_weight_avg(site.x, st);
    if (st != 0) {
        status = st;
        return false;
    }
    s.e50 = soil.e50(site.x);
    // Zero or a negative value counts as not given.
    if (s.e50 <= 0.0) s.e50 = soil.e50_soft_default(s.c);
    s.J = kind == SoftClayKind::plain ? 0.5 : soil.j(site.x);
    if (kind == SoftClayKind::initial_k) {
        s.k = soil.k(site.x);
        if (s.k <= 0.0) s.k = soil.k_clay_default(s.c);
    }
    s.D = site.D;
    s.static_loading = site.view->static_loading;
    // Kept in the curve record, so the deflection at which es0 is computed is also the one
    // small_below_soft_clay returns.
    s.y_min = min_deflection(site.view->units_system);
    EqDepthInputs eq;
    eq.D = s.D;
    eq.c = s.c;
    eq.ca = s.c;
    eq.g = s.g;
    eq.J = s.J;
    // Must come after c, g and J are set and before the curve is built, since pu, pz and kz all
    // depend on zeq.
    s.zeq = frame_zeq(site, eq);
    const SoftClayCurve c = soft_clay_curve(s);
    site.zeq = s.zeq;
    // Both ultimate values are stored whatever the loading of the run.
    site.pu_static = c.pu;
    site.pu_cyclic = c.pc;
    curve.put(c);
    return true;
}

// The three prepare entries differ only in the kind they pass on, which decides where J comes from
// and whether k is read.
bool prepare_plain(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return soft_clay_prepare(site, curve, status, SoftClayKind::plain);
}
bool prepare_user_j(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return soft_clay_prepare(site, curve, status, SoftClayKind::user_j);
}
bool prepare_initial_k(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    return soft_clay_prepare(site, curve, status, SoftClayKind::initial_k);
}
double resistance_soft_clay(const PyCurveParams& curve, double y) {
    return soft_clay_p(curve.view<SoftClayCurve>(), y);
}
void small_soft_clay(const PyCurveParams& curve, double y, double& p, double& es) {
    soft_clay_small(curve.view<SoftClayCurve>(), y, p, es);
}
double small_below_soft_clay(const PyCurveParams& curve) { return curve.view<SoftClayCurve>().y_min; }
double default_y_soft_clay(const PyCurveParams& curve, int j) {
    return soft_clay_default_y(curve.get<SoftClayCurve>(), j);
}

// Header of a printed soft-clay curve: depth, diameter, cohesion, unit
// weight, e50 (and J for the user-J and initial-k criteria), the depth used,
// and the column heads.
void print_header_soft_clay(const PyCurveParams& curve, double z, double zeq) {
    const SoftClayCurve c = curve.get<SoftClayCurve>();
    const UnitLabels& u = unit_labels;
    const bool with_j = c.kind != SoftClayKind::plain;
    io::write(U_ECHO_REPORT,
              with_j ? "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',11X,'J',/,15X,A2,13X,A2,7X,A3,"
                       "A1,A2,A2,A1,4X,A3,A1,A2,A2,A1)"
                     : "(/,9X,'DEPTH BELOW GS',6X,'DIAM',9X,'C',9X,'GAMMA',9X,'E50',/,15X,A2,13X,A2,7X,A3,A1,A2,"
                       "A2,A1,4X,A3,A1,A2,A2,A1)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow, u.sym_2, u.unit_force,
               u.sym_slash, u.unit_len, u.sym_pow, u.sym_3});
    // Converted for printing only; the curve record keeps its own units.
    const double c_printed = LBTOKIPS(PSITOPSF(c.c)), g_printed = LBTOKIPS(PCITOPCF(c.g));
    if (with_j)
        io::write(U_ECHO_REPORT, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4,E12.4)",
                  {INTOFT(z), MTOMM(c.D), c_printed, g_printed, c.e50, c.J});
    else
        io::write(U_ECHO_REPORT, "(8X,F10.2,6X,F10.3,3X,E11.4,2X,E11.4,1X,E12.4)",
                  {INTOFT(z), MTOMM(c.D), c_printed, g_printed, c.e50});
    io::write(U_ECHO_REPORT, "(13X,'EQ. DEPTH =',F8.2,1X,A2)", {INTOFT(zeq), u.unit_len});
    io::write(U_ECHO_REPORT, "(/,37X,'Y,',A2,13X,'P,',A3,A1,A2)", {u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

// The modulus below the minimum deflection: Es0, or k zeq for the initial-k criterion.
double small_modulus_soft_clay(const PyCurveParams& curve) {
    // Must make the same choice as the es of soft_clay_small, or the two would report different
    // moduli for one node.
    const SoftClayCurve c = curve.get<SoftClayCurve>();
    return c.kind == SoftClayKind::initial_k ? c.kz : c.es0;
}
}  // namespace

// The three criteria share every curve function and differ in prepare and in the solution_nodes
// instance, which is bound to the record itself.
const PyCriterion PYSOFTCLAY{.name = "SOFT CLAY CRITERIA", .kind = 1, .prepare = prepare_plain,
                             .resistance = resistance_soft_clay, .small = small_soft_clay,
                             .small_below = small_below_soft_clay,
                             .default_y = default_y_soft_clay, .print_header = print_header_soft_clay,
                             .small_modulus = small_modulus_soft_clay,
                             .solution_nodes = solution_nodes<PYSOFTCLAY>};
const PyCriterion PYSOFTCLAYJ{.name = "SOFT CLAY WITH USER DEFINED J CRITERIA", .kind = 1,
                              .prepare = prepare_user_j, .resistance = resistance_soft_clay, .small = small_soft_clay,
                             .small_below = small_below_soft_clay,
                              .default_y = default_y_soft_clay, .print_header = print_header_soft_clay,
                              .small_modulus = small_modulus_soft_clay,
                              .solution_nodes = solution_nodes<PYSOFTCLAYJ>};
const PyCriterion PYMODSOFTK{.name = "MOD. SOFT CLAY WITH INITIAL K VALUE CRITERIA", .kind = 1,
                             .prepare = prepare_initial_k, .resistance = resistance_soft_clay, .small = small_soft_clay,
                             .small_below = small_below_soft_clay,
                             .default_y = default_y_soft_clay, .print_header = print_header_soft_clay,
                             .small_modulus = small_modulus_soft_clay,
                             .solution_nodes = solution_nodes<PYMODSOFTK>};

}  // namespace pilecap::py
