// Generated pile-head torque-rotation curves.
#include "profiles/torque_rotation.h"

#include <cmath>
#include <memory>
#include <string>

#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "profiles/axial_transfer.h"
#include "model/pile_warnings.h"
#include "profiles/soil_lookups.h"
#include "profiles/default_moduli.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

constexpr double GJ_ZERO = 1e-6;
// Rim displacements (inches) that give the nine tip twists.
constexpr double TIP_RIM[9] = {f32(0.0001f), f32(0.001f), f32(0.005f),
                               f32(0.01f), f32(0.05f),   f32(0.1f),
                               0.5,                  1.0,                   2.0};

constexpr const char* FMT_TQ_TITLE = "(/,/,5X,'T-q CURVES, PILE PROPERTY:',I3,/)";
constexpr const char* FMT_TQ_COLUMNS = "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'q Value')";
constexpr const char* FMT_TQ_UNITS =
    "(10X,5X,3X,9X,5X,'(',A3,')',10X,'(',A3,'/',A3,')',9X,'(','RAD',')')";
constexpr const char* FMT_TR_CURVE_HEAD = "(8X,I5,I11,E16.4)";
constexpr const char* FMT_TR_CURVE_POINT = "(40X,E17.4,E16.4)";
constexpr const char* FMT_TR_HEAD_TITLE = "(/,/,/,8X,'TOP  MOM.     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  MOM.')";
constexpr const char* FMT_TR_HEAD_UNITS = "(9X,A3,'-',A3,11X,'RAD',14X,'RAD',9X,A3,'-',A3)";
constexpr const char* FMT_TR_HEAD_ROW = "(E17.4,3E16.4)";
constexpr const char* FMT_GJ_ERROR = "(/,/,'       ERROR!!!     GJ(TORSIONAL RIGIDITY) IS ZERO',/,/)";

void flush_log() { io::flush(U_RUNTIME_LOG); }

void gj_error_line() {
    warn_record(U_RESULTS_REPORT, FMT_GJ_ERROR, {});
    warn_record(U_RUNTIME_LOG, FMT_GJ_ERROR, {});
}

// T-q curves at three points of every layer (pass 1 only). Returns false
// when a lookup set the status.
bool layer_points(std::int32_t p, std::int32_t g, std::int32_t i, double r, bool print,
                  std::int32_t& status) {
    const SoilLayers& L = soil_layer_table;
    const double off = length_from_inches(f32(0.1f), run_control.units_system);
    const double g0 = pile_table.head_depth(i) + pile_table.stick_up(i);
    SideFrictionRule rule = pile_side_rule(i, p);
    rule.beta_origin = g0 + off;
    rule.zero_above_ground = false;
    const int u = U_LOAD_TRANSFER_REPORT;
    if (print) {
        const UnitLabels& lab = unit_labels;
        io::write(u, FMT_TQ_TITLE, {g});
        io::write(u, FMT_TQ_COLUMNS);
        io::write(u, FMT_TQ_UNITS, {lab.unit_len3, lab.unit_forcein, lab.unit_disp3});
    }
    flush_log();
    int k = 0;
    for (int l = 1; l <= L.n_layers; ++l) {
        const double top = (l == 1 ? g0 : L.top(l)) + off;
        const double z3[3] = {top, (top + L.bottom(l)) / 2.0, L.bottom(l) - off};
        for (double z : z3) {
            ++k;
            std::int32_t code = L.criterion(l);
            double tmax = 0.0, phi = 0.0, T[TZ_TEMPLATE_POINTS], Z[TZ_TEMPLATE_POINTS];
            if (!POINTCURVE(z, code, tmax, phi, T, Z, rule, k == 1 ? surface_tmax(run_control.units_system) : -1.0, status))
                return false;
            if (!print) continue;
            io::write(u, FMT_TR_CURVE_HEAD, {k, TZ_TEMPLATE_POINTS, INTOFT(z)});
            for (int j = 0; j < TZ_TEMPLATE_POINTS; ++j) io::write(u, FMT_TR_CURVE_POINT, {T[j] * r, Z[j] / r});
        }
    }
    flush_log();
    return true;
}

// Soil at the tip of a driven pile in clay: its e50 and capacity must not
// vanish. Returns false with status 34 or 35 after the warning.
bool tip_soil(std::int32_t p, std::int32_t pass, std::int32_t i, double L_v, std::int32_t& status) {
    const double z_t = onto_layer_boundary_of_set(pile_table.head_depth(i) + L_v, p);
    const std::int32_t c_t = TIPCODE(z_t);
    const int last = property_sets.n_segments(p);
    const double A = pass == 1 ? tiny_tip_area(run_control.units_system) : property_segments.area(p, last).bottom;
    double e50 = SOILE50AT(z_t);
    const double c = SOILCOHAT(z_t, status);
    if (status != ST_OK) return false;
    if (e50 <= 0.0) E50SOFTDEF(c, e50, run_control.units_system);
    const bool clay = c_t == 1 || c_t == 2 || c_t == 3 || c_t == 10 || c_t == 13 || c_t == 14;
    double q_t = 0.0;
    if (!clay) {
        SOILPHIAT(z_t, status);  // looked up for the range checks only
        SOILGAMAVGAT(z_t, status);
        if (c_t == 6 || c_t == 9) q_t = SOILTIPAT(z_t, status);
        if (status != ST_OK) return false;
    }
    if (property_sets.install_type(p) != 1 || !(clay || c_t == 6)) return true;
    double Q = 9.0 * c * A;
    if (c_t == 6 && q_t * A >= SIDE_GIVEN) Q = q_t * A;
    if (std::fabs(e50) < TIP_ZERO) {
        warn_tip_e50(true);
        status = ST_TR_E50_ZERO;
        return false;
    }
    if (std::fabs(Q) < TIP_ZERO) {
        warn_tip_cohesion(true);
        status = ST_TR_COHESION_ZERO;
        return false;
    }
    return true;
}

}  // namespace

// TRCURVEGEN: see the header.
void TRCURVEGEN(std::int32_t p, std::int32_t pass, std::int32_t g, std::int32_t i,
                std::int32_t& status, std::int32_t& m, double* torque, double* twist) {
    if (status != ST_OK || !axial_sizes_ok(p, status)) return;
    flush_log();
    const PropertySegment& S = property_segments;
    const double r = S.diameter(p, 1).top / 2.0;
    if (!layer_points(p, g, i, r, pass == 1, status)) return;

    auto work = std::make_unique<AxialWork>();  // node curves: kept off the stack
    AxialWork& w = *work;
    NODECURVES(i, p, surface_tmax(run_control.units_system), status, w);
    if (status != ST_OK) return;
    flush_log();

    // Torsional rigidity along the pile, two entries per segment like the
    // profile; the error line for every segment whose top value is zero.
    const int ns = property_sets.n_segments(p);
    Table1<double, PROFILE_SLOTS> gj;
    bool reported = false;
    for (int j = 1; j <= ns; ++j) {
        gj(2 * j - 1) = S.gj(p, j).top;
        gj(2 * j) = S.gj(p, j).bottom;
        if (S.gj(p, j).top <= GJ_ZERO) {
            gj_error_line();
            reported = true;
        }
    }
    flush_log();

    TransferColumn col = axial_column(i, p, w);
    col.rigidity = gj.ptr();
    col.lever = r;
    col.tip_node_alone = true;
    col.tolerance = INCREMENT_TOL;  // the march solves for twist, in radians in both systems
    // The march divides by GJ at the increment mid-points: a twist over no
    // rigidity there is unbounded, so the curve is refused rather than filled
    // with Inf or NaN, and the report says why. A segment that tapers to no
    // rigidity at its bottom is not divided by there.
    if (!midpoints_above(col, col.rigidity, GJ_ZERO)) {
        if (!reported) gj_error_line();
        flush_log();
        status = ST_TORSION_RIGIDITY_ZERO;
        add_status_detail("    TORQUE-ROTATION CURVE " + std::to_string(g) + " OF PILE " + std::to_string(i));
        return;
    }
    if (!tip_soil(p, pass, i, col.vertical_length, status)) return;

    double theta[9];
    m = 9;
    for (int j = 0; j < 9; ++j) {
        theta[j] = length_from_inches(TIP_RIM[j], run_control.units_system) / r;
        if (!MARCH(col, 0.0, theta[j], nullptr, nullptr, torque[j], twist[j])) {
            // A pile increment whose mid-point twist never settles ends the run, not the process.
            status = ST_ITERATION_LIMIT;
            add_status_detail("    TORQUE-ROTATION CURVE " + std::to_string(g) + " OF PILE " +
                              std::to_string(i) + ": A PILE INCREMENT DID NOT CONVERGE");
            return;
        }
    }

    const UnitLabels& lab = unit_labels;
    const int u = U_LOAD_TRANSFER_REPORT;
    const double sign = pass == 1 ? -1.0 : 1.0;
    io::write(u, FMT_TR_HEAD_TITLE);
    io::write(u, FMT_TR_HEAD_UNITS, {lab.unit_forcein, lab.unit_disp3, lab.unit_disp3, lab.unit_forcein});
    for (int j = 0; j < 9; ++j)
        io::write(u, FMT_TR_HEAD_ROW, {sign * torque[j], sign * twist[j], sign * theta[j], sign * 0.0});
}

}  // namespace pilecap::profiles
