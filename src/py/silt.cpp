// Silt (c-phi soil) p-y curves.
#include "py/silt.h"

#include <algorithm>
#include <cmath>

#include "py/sand.h"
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

namespace {
constexpr double NP_MAX = 9.0;           // bearing-factor limit of the cohesive part
constexpr double FRICTION_PART = 1.5;    // factor of the frictional part in pm
constexpr double SILT_TAIL_FACTOR = f32(1.2f);
constexpr double N_ONE_TOL = 1e-9;      // exponent n taken as 1
constexpr double F105 = f32(1.05f), F110 = f32(1.1f), F115 = f32(1.15f);

// Cohesive part Np c D with Np = 3 + g zeq / c + 0.5 zeq / D up to 9; no
// cohesion gives none (without dividing by it).
double cohesive_part(const SiltSoil& s) {
    if (!(s.c > 0.0)) return 0.0;
    const double np = 3.0 + s.g * s.zeq / s.c + 0.5 * s.zeq / s.D;
    return np < NP_MAX ? np * s.c * s.D : NP_MAX * s.c * s.D;
}

void choose_shape(SiltCurve& c) {
    c.m = (c.pu - c.pm) / (c.yu - c.ym);
    if (c.m == 0.0) {
        // pu = pm: the exponent n = pm / (|m| ym) is infinite and the
        // parabola flattens to pm; the segments tend to min(kz y, pm), the
        // capped line.
        c.yc = c.pu / c.kz;
        c.shape = SiltShape::capped_line;
        return;
    }
    c.n = c.pm / (std::fabs(c.m) * c.ym);
    c.C = c.pm / std::pow(c.ym, 1.0 / c.n);
    // n = 1 makes the parabola the line C y through (ym, pm), which meets
    // k zeq y only at 0 (n / (n - 1) is infinite, yk 0 or infinite): every
    // segment takes the smaller of its value and k zeq y, so yk = 0 gives the
    // same curve and keeps the default points finite.
    c.yk = std::fabs(c.n - 1.0) < N_ONE_TOL ? 0.0 : std::pow(c.C / c.kz, c.n / (c.n - 1.0));
    if (c.yk >= 0.0 && c.yk < c.ym) {
        c.shape = SiltShape::four_segments;
        return;
    }
    c.yi = (c.pm - c.ym * c.m) / (c.kz - c.m);
    if (c.ym <= c.yi && c.yi < c.yu) {
        c.shape = SiltShape::line_and_segment;
        return;
    }
    c.yc = c.pu / c.kz;
    c.shape = c.yu <= c.yc ? SiltShape::capped_line : SiltShape::four_segments;
}
}  // namespace

SiltCurve silt_curve(const SiltSoil& s) {
    SiltCurve c;
    const SandAngles a = sand_angles(s.phi);
    granular_common(s, c);
    const double pct = sand_wedge(a, SAND_K0, s.g, s.D, s.zeq, s.z);
    const double pcd = sand_flow(a, SAND_K0, s.g, s.D, s.z);
    c.ps = std::min(pct, pcd);
    c.puc = cohesive_part(s);
    c.pu = s.A * c.ps;
    c.pm = FRICTION_PART * c.ps + c.puc;
    // No depth used (the top of a layer whose equivalent depth is 0) or no
    // initial modulus: no shape, no resistance.
    if (!(s.zeq > 0.0) || !(c.kz > 0.0)) {
        c.yk = 2.0 * s.D;
        return c;
    }
    choose_shape(c);
    return c;
}

double silt_p(const SiltCurve& c, double y) {
    const double line = c.kz * y;
    switch (c.shape) {
        case SiltShape::four_segments:
            if (y <= c.yk) return line;
            if (y <= c.ym) return std::min(c.C * std::pow(y, 1.0 / c.n), line);
            if (y <= c.yu) return std::min(c.pm + c.m * (y - c.ym), line);
            return std::min(c.pu, line);
        case SiltShape::line_and_segment:
            if (y <= c.yi) return line;
            if (y <= c.yu) return std::min(c.kz * c.yi + c.m * (y - c.yi), line);
            return std::min(c.pu, line);
        case SiltShape::capped_line:
            return std::min(c.pu, line);
        case SiltShape::none:
            break;
    }
    return 0.0;
}

namespace {
// Points 13 to 17 of the four-segment shape.
double tail_point(const SiltCurve& c, int j) {
    switch (j) {
        case 13: return c.ym;
        case 14: return (c.yu + 2.0 * c.ym) / 3.0;
        case 15: return (2.0 * c.yu + c.ym) / 3.0;
        case 16: return c.yu;
        default: return SILT_TAIL_FACTOR * c.yu;
    }
}

double four_segment_point(const SiltCurve& c, double yk, int j) {
    if (j >= 13) return tail_point(c, j);
    if (yk > 0.75 * c.ym) {
        if (j <= 7) return (j - 1) * yk / 6.0;
        return yk + (j - 7) * (c.ym - yk) / 6.0;
    }
    if (j == 1) return 0.0;
    if (j == 2) return yk / 2.0;
    return yk + (j - 3) * (c.ym - yk) / 10.0;
}
}  // namespace

double silt_default_y(const SiltCurve& c, int j) {
    switch (c.shape) {
        case SiltShape::four_segments:
            return four_segment_point(c, c.yk, j);
        case SiltShape::line_and_segment:
            if (j <= 9) return (j - 1) * 0.125 * c.yi;
            if (j <= 14) return c.yi + (j - 9) * (c.yu - c.yi) / 6.0;
            if (j == 15) return c.yu;
            return j == 16 ? F110 * c.yu : SILT_TAIL_FACTOR * c.yu;
        case SiltShape::capped_line:
            if (j <= 13) return (j - 1) * c.yc / 12.0;
            if (j == 14) return F105 * c.yc;
            if (j == 15) return F110 * c.yc;
            return j == 16 ? F115 * c.yc : SILT_TAIL_FACTOR * c.yc;
        case SiltShape::none:
            break;
    }
    // No curve: points spread to 1.2 yu from the origin, as a four-segment
    // curve whose initial line ends at once.
    return four_segment_point(c, 0.0, j);
}

// ---------------------------------------------------------------- frame entry

namespace {
constexpr double SLOPE_TOL = f32(1e-10f);
constexpr const char* SILT_PHI_WARNING =
    "(/,7X,'--------------------WARNING----------------------',/,7X,'THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO "
    "THE INPUT',/,7X,'DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.')";
constexpr const char* SILT_SLOPE_WARNING =
    "(/,/,7X,'WARNING-------The Angle of the slope can not',/,7X,'              be greater than the internal  ',/,"
    "7X,'              friction angle of the silt.   ',/)";

// A zero friction angle below a layer's first node, and at any node a
// friction angle not above the (level) ground slope, end the run. At the
// first node the layer's own angle is tested: a node on the layer's top
// reads the layer above in the lookup.
bool refuse_friction(const PyNodeSite& site, double phi, std::int32_t& status) {
    if (!site.first_in_layer && phi < PHI_MIN) {
        warn_record(U_ECHO_REPORT, SILT_PHI_WARNING, {});
        warn_record(U_RUNTIME_LOG, SILT_PHI_WARNING, {});
        status = ST_SILT_PHI_ZERO;
        return true;
    }
    std::int32_t st = 0;
    const double tested = site.first_in_layer ? site.view->soil->phi_in_layer(site.x, site.layer, st) : phi;
    const double cp = std::cos(tested);
    if (1.0 - cp * cp < SLOPE_TOL) {
        warn_record(U_RUNTIME_LOG, SILT_SLOPE_WARNING, {});
        warn_record(U_ECHO_REPORT, SILT_SLOPE_WARNING, {});
        status = ST_SILT_SLOPE_STEEP;
        return true;
    }
    return false;
}

bool prepare_silt(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    SiltSoil s;
    if (!granular_node(site, Granular::silt, refuse_friction, s, status)) return false;
    const SiltCurve c = silt_curve(s);
    site.zeq = s.zeq;
    site.pu_static = site.pu_cyclic = c.pu;  // A ps; the cohesive part is not integrated
    curve.put(c);
    return true;
}

double resistance_silt(const PyCurveParams& curve, double y) { return silt_p(curve.get<SiltCurve>(), y); }
double default_y_silt(const PyCurveParams& curve, int j) { return silt_default_y(curve.get<SiltCurve>(), j); }

void print_header_silt(const PyCurveParams& curve, double z, double zeq) {
    const SiltCurve c = curve.get<SiltCurve>();
    const UnitLabels& u = unit_labels;
    io::write(U_ECHO_REPORT,
              "(/,/,5X,'DEPTH',6X,'DIAM',6X,'PHI',2X,'GAMMA AVG',8X,'A',9X,'B',5X,'Puc',7X,'Puf',/,7X,A2,8X,A2,"
              "12X,A3,A1,A2,A2,A1,22X,A3,A1,A2,4X,A3,A1,A2,/,2F10.2,F10.1,E10.3,2F10.2,2E10.3)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_len, u.sym_pow, u.sym_3, u.unit_force,
               u.sym_slash, u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp, INTOFT(z), MTOMM(c.D),
               c.phi * 180.0 / PI, LBTOKIPS(PCITOPCF(c.g)), c.A, c.B, LBTOKIPS(c.puc), LBTOKIPS(c.ps)});
    print_depth_used_and_heads(zeq, GRANULAR_HEADS_37);
}
}  // namespace

const PyCriterion PYSILT{.name = "SILT CRITERIA", .kind = 7, .integration = PyIntegration::node_trapezoid,
                         .prepare = prepare_silt, .resistance = resistance_silt, .small = initial_line_small<SiltCurve>,
                         .store_unfactored = true, .default_y = default_y_silt, .print_header = print_header_silt,
                         .print_point = print_point_rows_2x,
                         .solution_nodes = solution_nodes<PYSILT>};

}  // namespace pilecap::py
