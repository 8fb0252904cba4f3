// Liquefied sand p-y curve.
#include "py/liquefied_sand.h"

#include <algorithm>
#include <cmath>

namespace pilecap::py {

namespace {
// Constants of the law, single-precision values widened.
constexpr double A0 = 3.000000106112566e-07, A1 = 6.050000190734863;
constexpr double B0 = 2.799999952316284, B1 = 0.10999999940395355;
constexpr double C0 = 2.8499999046325684, C1 = -0.4099999964237213;
constexpr double REF_WIDTH = 0.30000001192092896;      // m
constexpr double PD_SLOPE = 3.809999942779541, PD_ZERO = 5.599999904632568;
constexpr double CAP_P = 15.0;                          // kN/m
constexpr double CAP_V = 150.0;                         // mm
constexpr double IN_TO_M = 0.02539999969303608;
constexpr double GZ_TO_KPA10 = 0.6894000172615051;      // pcI x in, to kPa / 10
constexpr double HALF_D_TO_MM = 12.699999809265137;     // half a diameter in inches, to mm
constexpr double IN_TO_MM = 25.399999618530273;
constexpr double KNM_TO_LBIN = 5.714300155639648;

constexpr double DEFAULT_FRACTION[17] = {
    9.999999747378752e-05, 0.019999999552965164, 0.03999999910593033,
    0.07999999821186066, 0.10000000149011612, 0.15000000596046448,
    0.20000000298023224, 0.25, 0.30000001192092896, 0.4000000059604645, 0.5,
    0.6000000238418579, 0.699999988079071, 0.800000011920929,
    0.8999999761581421, 1.0, 1.100000023841858};

// The capped reference law at v millimetres, in the run's force units.
double scaled_law(const LiquefiedSandCurve& c, double v) {
    const double at_cap_v = liquefied_sand_p0(c, CAP_V);
    if (c.units_system == UNITS_ENGLISH) return KNM_TO_LBIN * c.pd * std::min({at_cap_v, CAP_P, liquefied_sand_p0(c, v)});
    if (c.units_system >= 2) return c.pd * std::min({at_cap_v, CAP_P, liquefied_sand_p0(c, v)});
    return c.pd * std::min(at_cap_v, liquefied_sand_p0(c, v));
}
}  // namespace

double liquefied_sand_p0(const LiquefiedSandCurve& c, double v) {
    return c.A * std::pow(c.B * v, c.C);
}

LiquefiedSandCurve liquefied_sand_curve(const LiquefiedSandSoil& s) {
    LiquefiedSandCurve c;
    c.units_system = s.units_system;
    const bool english = s.units_system == UNITS_ENGLISH;
    double zl;
    if (s.top_layer) zl = english ? IN_TO_M * s.z : s.z;
    else zl = english ? GZ_TO_KPA10 * s.g * s.z : s.g * s.z / 10.0;
    c.A = A0 * std::pow(zl + 1.0, A1);
    c.B = B0 * std::pow(zl + 1.0, B1);
    c.C = C0 * std::pow(zl + 1.0, C1);
    const double dm = english ? IN_TO_M * s.D : s.D;
    c.pd = dm < REF_WIDTH ? dm / REF_WIDTH : PD_SLOPE * std::log(dm) + PD_ZERO;
    // The ultimate value is the law at half a diameter of deflection.
    c.pu = scaled_law(c, english ? HALF_D_TO_MM * s.D : 500.0 * s.D);
    c.yl = std::min(CAP_V, std::pow(CAP_P / c.A, 1.0 / c.C) / c.B) / 1000.0;
    c.g = s.g;
    c.D = s.D;
    return c;
}

double liquefied_sand_p(const LiquefiedSandCurve& c, double y) {
    const double v = c.units_system == UNITS_ENGLISH ? IN_TO_MM * y : 1000.0 * y;
    return std::min(c.pu, scaled_law(c, v));
}

double liquefied_sand_default_y(const LiquefiedSandCurve& c, int j) {
    double y = c.yl * DEFAULT_FRACTION[j - 1];
    if (c.units_system == UNITS_ENGLISH) y = y * 1000.0 / IN_TO_MM;
    return y;
}

}  // namespace pilecap::py

// ---------------------------------------------------------------- frame entry
#include "model/run_codes.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "py/criteria.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"

namespace pilecap::py {

namespace {
bool prepare(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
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
double resistance(const PyCurveParams& curve, double y) {
    return liquefied_sand_p(curve.get<LiquefiedSandCurve>(), y);
}
double default_y(const PyCurveParams& curve, int j) {
    return liquefied_sand_default_y(curve.get<LiquefiedSandCurve>(), j);
}

void print_header(const PyCurveParams& curve, double z, double) {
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

void print_point(double y, double p) {
    BLANKWR(U_ECHO_REPORT, 27);
    REALWR(U_ECHO_REPORT, 14, 5, y);
    REALWR(U_ECHO_REPORT, 20, 5, LBTOKIPS(p));
    LINEENDWR(U_ECHO_REPORT);
    io::write(U_PLOT_FILE, "(7X,1P,2G20.8)", {y, p});
}
}  // namespace

const PyCriterion PYLIQSAND{.name = "LIQUEFIED SAND CRITERIA", .kind = 11, .stores_cap_p = false,
                            .integration = PyIntegration::trapezoid, .prepare = prepare,
                            .resistance = resistance, .deflection_per_y_mult = true, .default_y = default_y,
                            .print_header = print_header, .print_point = print_point};

}  // namespace pilecap::py
