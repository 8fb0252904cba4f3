// Axial response at a pile head and the curve reading shared with the
// torsional response.
#include "pile/axial_head.h"

#include <algorithm>
#include <cmath>

#include "model/single_precision.h"
#include "model/solver_state.h"
#include "model/pile_table.h"
#include "model/input_records.h"
#include "profiles/axial_transfer.h"
#include "profiles/profiles_state.h"
#include "model/pile_warnings.h"
#include "model/case_state.h"
#include "io/file_units.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// Warning records of the 3D response (texts as the 3D response prints them).
constexpr const char* FMT3_BEARING_HELD =
    "(/,5X,'** WARNING **  ','REACHED MAXIMUM LOAD IN BEARING  ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT3_BEARING_FAIL =
    "(/,5X,'** WARNING **  ','APPARENT FAILURE IN BEARING    ,',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT3_PULLOUT_HELD =
    "(/,5X,'** WARNING **  ','REACHED MAXIMUM LOAD IN PULLOUT  ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT3_PULLOUT_FAIL =
    "(/,5X,'** WARNING **  ','APPARENT FAILURE IN PULL OUT    ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
// The same records of the 2D response.
constexpr const char* FMT2_BEARING_HELD =
    "(/,5X,'** WARNING **  ','MAXIMUM LOAD REACHED IN BEARING  ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT2_BEARING_FAIL =
    "(/,5X,'** WARNING **  ','APPARENT FAILURE IN BEARING     ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT2_PULLOUT_HELD =
    "(/,5X,'** WARNING **  ','MAXIMUM LOAD REACHED IN PULLOUT  ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";
constexpr const char* FMT2_PULLOUT_FAIL =
    "(/,5X,'** WARNING **  ','APPARENT FAILURE IN PULL OUT    ',2X,'PILE GROUP',I5,/,"
    "20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)";

// Each text takes the same four values in one sequence: an integer, then three reals. The held
// pair is used when curves are extended past their ends, the fail pair when they are not.
struct AxialTexts {
    const char* bearing_held;
    const char* bearing_fail;
    const char* pullout_held;
    const char* pullout_fail;
};
// The four members share one type, so a swapped initialiser would compile and print the wrong
// message; keep the member order.
constexpr AxialTexts TEXTS_3D{FMT3_BEARING_HELD, FMT3_BEARING_FAIL, FMT3_PULLOUT_HELD, FMT3_PULLOUT_FAIL};
constexpr AxialTexts TEXTS_2D{FMT2_BEARING_HELD, FMT2_BEARING_FAIL, FMT2_PULLOUT_HELD, FMT2_PULLOUT_FAIL};

// Below this head displacement the load transfer's head force is not used.
constexpr double TINY_HEAD_MOVE = f32(1e-25f);

// The items fill the format's I5 and three E12.4 fields in order: number, displacement, passed
// curve end, force.
void queue_axial_warning(const char* format, std::int32_t i, double u, double end, double force) {
    const WarningValue items[4] = {WarningValue(i), WarningValue(u), WarningValue(end), WarningValue(force)};
    warn_record(U_PILE_WARNING, format, items);
}

// The head force is first read from the load-settlement curve. For a generated curve with axial
// load variation on, the load transfer then replaces it and fills the node arrays.
void axial_response(const PileJob& job, const AxialTexts& texts, std::int32_t i, double& force,
                    const double* head_disp_local, double* node_move, double* node_force, std::int32_t& status) {
    // Both arrays are cleared before the first return, so an early exit leaves zeros and not the
    // values of a previous pile.
    std::fill_n(node_move, HEAD_NODE_SLOTS, 0.0);
    std::fill_n(node_force, HEAD_NODE_SLOTS, 0.0);
    const double u = head_disp_local[0];
    force = 0.0;
    // No movement means no force, and leaving before the curve is read also means no warning.
    if (u == 0.0) return;

    const HeadCurve c = axial_curve_of(i);
    const CurveRead r = read_head_curve(c, u);
    const bool extend = run_control.extend_axial_curves == 1;
    // This switch affects only the queued record and its count; the force comes out the same
    // either way.
    const bool record = job.record_warnings;
    if (!r.inside) {
        // Only end 1 is pull-out. A curve of fewer than two points reports end 0, so it goes with
        // bearing and uses 0 for both end values.
        const bool bearing = r.end != 1;
        const double end_x = r.end >= 1 ? c.x[r.end - 1] : 0.0;
        const double end_f = r.end >= 1 ? c.f[r.end - 1] : 0.0;
        if (extend) force = end_f;
        if (record) {
            const char* fmt = bearing ? (extend ? texts.bearing_held : texts.bearing_fail)
                                      : (extend ? texts.pullout_held : texts.pullout_fail);
            // The force printed is the one returned: for a curve ending at (2.0, 500) and u = 2.5
            // it is 500 with extension and 0 without.
            queue_axial_warning(fmt, i, u, end_x, force);
            if (bearing) count_bearing_warning();
            else count_pullout_warning();
        }
        // Without extension the pile carries nothing past the curve end, so the load transfer is
        // skipped too.
        if (!extend) return;
    } else {
        force = r.value;
    }

    const double factor = pile_table.axial_load_factor(i);
    const std::int32_t ls = pile_table.ls_curve(i);
    if (case_control.axial_load_variation != 1 || ls > 0) {
        // No load transfer along the pile: every node force is 0 times the factor.
        std::fill_n(node_force, HEAD_NODE_SLOTS, 0.0 * factor);
        return;
    }
    // Work arrays of the load transfer belong to this call (one per thread).
    thread_local AxialWork work;
    const std::int32_t p = pile_table.property_set(i);
    TZCURVES(i, p, status, work);
    QWCURVE(i, p, u, status, work);
    TZSOLVE(i, p, u, node_move, node_force, work);
    // Slot 4 (index 3) is node 0, the pile head. It is read before the scaling below because the
    // caller expects force without the factor but node_force with it.
    force = std::fabs(u) < TINY_HEAD_MOVE ? u : node_force[3];
    for (int s = 0; s < HEAD_NODE_SLOTS; ++s) node_force[s] *= factor;
}

}  // namespace

// The result points into the shared curve tables and holds no copy, so it follows later changes to
// them. Readers step through x and f by pointer, which needs the points of one curve to be
// adjacent in memory.
HeadCurve axial_curve_of(std::int32_t i) {
    const auto& t = load_settlement_curves;
    return head_curve_of(pile_table.ls_curve(i), t.n_points, t.displacement, t.load, t.gen_n_points,
                         t.gen_displacement, t.gen_load);
}

// With x = -1, 0, 2 and f = -10, 0, 30, reading at 0.5 stops at k = 3 and gives 0 + 30 * 0.5 / 2 =
// 7.5. Reading at 3 runs k to 4 and returns end 3; reading at -2 returns end 1.
CurveRead read_head_curve(const HeadCurve& c, double x) {
    CurveRead r;
    int k = 2;
    while (k <= c.n && c.x[k - 1] < x) ++k;
    if (c.n < 2 || k > c.n) {
        r.end = c.n >= 2 ? c.n : 0;
        return r;
    }
    // The search stops at k = 2 for such an x, so this test is what keeps it from being
    // extrapolated backwards; x equal to the first abscissa counts as inside.
    if (x < c.x[0]) {
        r.end = 1;
        return r;
    }
    // For k above 2 the search has left x0 < x <= x1, so a zero denominator can arise only in the
    // first segment.
    const double x0 = c.x[k - 2], x1 = c.x[k - 1];
    const double f0 = c.f[k - 2], f1 = c.f[k - 1];
    r.inside = true;
    // Two points at one abscissa (a vertical step) read as the later point.
    r.value = x1 == x0 ? f1 : f0 + (f1 - f0) * (x - x0) / (x1 - x0);
    return r;
}

// A point at exactly 0 ends the search, so the slope is taken from the negative side: x = -1, 0, 2
// with f = -10, 0, 30 gives 10, not 15. The k < n bound makes the last segment the fallback.
double origin_slope(const HeadCurve& c) {
    if (c.n < 2) return 0.0;
    int k = 2;
    while (k < c.n && c.x[k - 1] < 0.0) ++k;
    const double dx = c.x[k - 1] - c.x[k - 2];
    // Two points at one abscissa have no slope; the spring falls back to none.
    if (dx == 0.0) return 0.0;
    return (c.f[k - 1] - c.f[k - 2]) / dx;
}

// P fixes the span length and picks the warning texts; the calculation itself is common to both
// cases.
template <int P>
void AXIALRESP(const PileJob& job, std::int32_t i, double& force, std::span<const double, 3 * P> head_disp_local,
               std::span<double, HEAD_NODE_SLOTS> node_move, std::span<double, HEAD_NODE_SLOTS> node_force,
               std::int32_t& status) {
    axial_response(job, P == 2 ? TEXTS_3D : TEXTS_2D, i, force, head_disp_local.data(), node_move.data(),
                   node_force.data(), status);
}

// The template body is visible only in this source file, so another P needs its own instantiation
// here and a matching extern declaration in the header.
template void AXIALRESP<1>(const PileJob&, std::int32_t, double&, std::span<const double, 3>,
                           std::span<double, HEAD_NODE_SLOTS>, std::span<double, HEAD_NODE_SLOTS>, std::int32_t&);
template void AXIALRESP<2>(const PileJob&, std::int32_t, double&, std::span<const double, 6>,
                           std::span<double, HEAD_NODE_SLOTS>, std::span<double, HEAD_NODE_SLOTS>, std::int32_t&);

// A curve code outside its family yields a curve of no points, and so a slope of 0.
void AXIALSLOPE(std::int32_t i, double& slope) { slope = origin_slope(axial_curve_of(i)); }

}  // namespace pilecap::pile
