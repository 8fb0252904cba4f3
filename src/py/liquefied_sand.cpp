// Liquefied sand p-y curve.
#include "py/liquefied_sand.h"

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
#include "io/writers.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
// Constants of the law (SI: metres, kN, kPa, millimetres of deflection) and
// the factors of an English run, single-precision values widened.
constexpr double A0 = f32(3e-7f), A1 = f32(6.05f);
constexpr double B0 = f32(2.8f), B1 = f32(0.11f);
constexpr double C0 = f32(2.85f), C1 = -f32(0.41f);
constexpr double REF_WIDTH = f32(0.3f);      // m
constexpr double PD_SLOPE = f32(3.81f), PD_ZERO = f32(5.6f);
constexpr double CAP_P = 15.0;                          // kN/m
constexpr double CAP_V = 150.0;                         // mm
constexpr double IN_TO_M = f32(0.0254f);
constexpr double GZ_TO_KPA10 = f32(0.6894f);      // pcI x in, to kPa / 10
constexpr double HALF_D_TO_MM = f32(12.7f);     // half a diameter in inches, to mm
constexpr double IN_TO_MM = f32(25.4f);
constexpr double KNM_TO_LBIN = f32(5.7143f);

constexpr double LIQUEFIED_SAND_DEFAULT_FRACTION[17] = {
    f32(0.0001f), f32(0.02f), f32(0.04f),
    f32(0.08f), f32(0.1f), f32(0.15f),
    f32(0.2f), 0.25, f32(0.3f), f32(0.4f), 0.5,
    f32(0.6f), f32(0.7f), f32(0.8f),
    f32(0.9f), 1.0, f32(1.1f)};

// An English run converts its inches, pounds and pci into the SI values of
// the law with the factors above; an SI run converts its values exactly into
// English ones first, so that the two systems build the same curve. Other
// unit codes give the law its values as they stand.
bool english_rule(std::int32_t units) { return units == UNITS_ENGLISH || units == UNITS_SI; }
double inch(std::int32_t units) { return length_from_inches(1.0, units); }
double pci(std::int32_t units) { return unit_weight_from_pci(1.0, units); }

// The capped reference law at v millimetres, in the run's force units.
double scaled_law(const LiquefiedSandCurve& c, double v) {
    const double at_cap_v = liquefied_sand_p0(c, CAP_V);
    const std::int32_t u = c.units_system;
    if (english_rule(u)) {
        // The law's values take its factor to pounds per inch; its bound,
        // 15 kN/m, is converted exactly, so that one bound holds in both
        // systems.
        const double cap_lb_in = CAP_P / line_load_from_pounds_per_inch(1.0, UNITS_SI);
        return c.pd * std::min({KNM_TO_LBIN * at_cap_v, cap_lb_in, KNM_TO_LBIN * liquefied_sand_p0(c, v)}) *
               line_load_from_pounds_per_inch(1.0, u);
    }
    if (u >= 2) return c.pd * std::min({at_cap_v, CAP_P, liquefied_sand_p0(c, v)});
    return c.pd * std::min(at_cap_v, liquefied_sand_p0(c, v));
}
}  // namespace

double liquefied_sand_p0(const LiquefiedSandCurve& c, double v) {
    return c.A * std::pow(c.B * v, c.C);
}

LiquefiedSandCurve liquefied_sand_curve(const LiquefiedSandSoil& s) {
    LiquefiedSandCurve c;
    const std::int32_t u = s.units_system;
    c.units_system = u;
    const bool english = english_rule(u);
    double zl;
    if (s.top_layer) zl = english ? IN_TO_M * (s.z / inch(u)) : s.z;
    else zl = english ? GZ_TO_KPA10 * (s.g / pci(u)) * (s.z / inch(u)) : s.g * s.z / 10.0;
    c.A = A0 * std::pow(zl + 1.0, A1);
    c.B = B0 * std::pow(zl + 1.0, B1);
    c.C = C0 * std::pow(zl + 1.0, C1);
    const double dm = english ? IN_TO_M * (s.D / inch(u)) : s.D;
    c.pd = dm < REF_WIDTH ? dm / REF_WIDTH : PD_SLOPE * std::log(dm) + PD_ZERO;
    // The ultimate value is the law at half a diameter of deflection.
    c.pu = scaled_law(c, english ? HALF_D_TO_MM * (s.D / inch(u)) : 500.0 * s.D);
    c.yl = std::min(CAP_V, std::pow(CAP_P / c.A, 1.0 / c.C) / c.B) / 1000.0;
    c.g = s.g;
    c.D = s.D;
    return c;
}

double liquefied_sand_p(const LiquefiedSandCurve& c, double y) {
    const std::int32_t u = c.units_system;
    const double v = english_rule(u) ? IN_TO_MM * (y / inch(u)) : 1000.0 * y;
    return std::min(c.pu, scaled_law(c, v));
}

double liquefied_sand_default_y(const LiquefiedSandCurve& c, int j) {
    double y = c.yl * LIQUEFIED_SAND_DEFAULT_FRACTION[j - 1];
    const std::int32_t u = c.units_system;
    if (english_rule(u)) y = y * 1000.0 / IN_TO_MM * inch(u);
    return y;
}

// ---------------------------------------------------------------- frame entry

namespace {
bool prepare_liquefied_sand(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    const PySoilSource& soil = *site.view->soil;
    std::int32_t st = 0;
    LiquefiedSandSoil s;
    s.g = soil.unit_weight_avg(site.x, st);
    if (st != 0) {
        status = st;
        return false;
    }
    // The cohesion columns are read for their range checks only.
    (void)soil.cohesion(site.x, st);
    if (st != 0) {
        status = st;
        return false;
    }
    (void)soil.cohesion_avg(site.x, st);
    if (st != 0) {
        status = st;
        return false;
    }
    s.units_system = site.view->units_system;
    s.top_layer = site.layer == 1;
    s.z = site.z;
    s.D = site.D;
    const LiquefiedSandCurve c = liquefied_sand_curve(s);
    site.zeq = site.z;
    site.pu_static = site.pu_cyclic = c.pu;
    curve.put(c);
    return true;
}
double resistance_liquefied_sand(const PyCurveParams& curve, double y) {
    return liquefied_sand_p(curve.get<LiquefiedSandCurve>(), y);
}
double default_y_liquefied_sand(const PyCurveParams& curve, int j) {
    return liquefied_sand_default_y(curve.get<LiquefiedSandCurve>(), j);
}

void print_header_liquefied_sand(const PyCurveParams& curve, double z, double) {
    const LiquefiedSandCurve c = curve.get<LiquefiedSandCurve>();
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT,
              "(/,9X,'Depth below ground surface       = ',F12.3,1X,A2,/,9X,'Diameter                         = "
              "',F12.3,1X,A2,/,9X,'Gamma Avg                        = ',F12.5,1X,A3,A1,2A2,A1,/,9X,'Pu            "
              "                   = ',F12.3,1X,A3,A1,A2,/,26X,'         y, ',A2,'            p, ',A3,A1,A2,/,30X,"
              "'------------       -------------')",
              {INTOFT(z), u.unit_len, MTOMM(c.D), u.unit_dim, LBTOKIPS(PCITOPCF(c.g)), u.unit_force, u.sym_slash,
               u.unit_len, u.sym_pow, u.sym_3, LBTOKIPS(c.pu), u.unit_force, u.sym_slash, u.unit_disp, u.unit_disp,
               u.unit_force, u.sym_slash, u.unit_disp});
}

void print_point_liquefied_sand(double y, double p) {
    BLANKWR(U_ECHO_REPORT, 27);
    REALWR(U_ECHO_REPORT, 14, 5, y);
    REALWR(U_ECHO_REPORT, 20, 5, LBTOKIPS(p));
    LINEENDWR(U_ECHO_REPORT);
    io::write(U_PLOT_FILE, "(7X,1P,2G20.8)", {y, p});
}
}  // namespace

const PyCriterion PYLIQSAND{.name = "LIQUEFIED SAND CRITERIA", .kind = 11, .stores_cap_p = false,
                            .integration = PyIntegration::trapezoid, .prepare = prepare_liquefied_sand,
                            .resistance = resistance_liquefied_sand, .secant_at_rest_from_default_y = true,
                            .default_y = default_y_liquefied_sand, .print_header = print_header_liquefied_sand,
                            .print_point = print_point_liquefied_sand,
                            .solution_nodes = solution_nodes<PYLIQSAND>};

}  // namespace pilecap::py
