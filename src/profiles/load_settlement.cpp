// Generated pile-head load-settlement curves.
#include "profiles/profiles_state.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "profiles/axial_transfer.h"
#include "profiles/soil_lookups.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

// Prescribed tip movements in inches; the ninth is the larger of 2 in and 5 % of D1.
constexpr double TIP_MOVES[8] = {f32(0.0001f), f32(0.001f), f32(0.005f),
                                 f32(0.01f), f32(0.05f),   f32(0.1f),
                                 0.5,                   1.0};

constexpr const char* FMT_TZ_TITLE = "(/,/,5X,'T-Z CURVES, PILE PROPERTY:',I3,/)";
constexpr const char* FMT_TZ_COLUMNS = "(10X,'CURVE',3X,'N. POINTS',5X,'DEPTH',11X,'T Value',9X,'Z Value')";
constexpr const char* FMT_TZ_UNITS = "(10X,5X,3X,9X,5X,'(',A3,')',11X,'(',A5,')',10X,'(',A3,')')";
// A curve's first line carries its number, point count and depth in 8+5+11+16 = 40 columns.
// FMT_CURVE_POINT skips those same 40, so the T and Z values stand to the right of the head line.
constexpr const char* FMT_CURVE_HEAD = "(8X,I5,I11,E16.4)";
constexpr const char* FMT_CURVE_POINT = "(40X,E17.4,E16.4)";
constexpr const char* FMT_QW_TITLE = "(/,5X,'Q-W CURVE, PILE PROPERTY:',I3,/)";
constexpr const char* FMT_QW_COLUMNS = "(9X,'Q Value',12X,'W Value')";
constexpr const char* FMT_QW_UNITS = "(10X,'(',A3,')',14X,'(',A3,')')";
constexpr const char* FMT_QW_POINT = "(E18.4,E19.4)";
constexpr const char* FMT_DIST_TITLE = "(/,5X,'T-Z CURVES, PILE PROPERTY:',I5,/)";
constexpr const char* FMT_DIST_COLUMNS = "(/,5X,'  N  ','  DEPTH ',5X,'AXIAL LOAD',11X,'MOVEMENT')";
constexpr const char* FMT_DIST_UNITS = "(13X,A3,12X,A3,16X,A3)";
constexpr const char* FMT_DIST_ROW = "(3X,I5,F10.3,2X,E15.7,5X,E15.7)";
constexpr const char* FMT_HEAD_TITLE = "(/,/,/,8X,'TOP  LOAD     TOP MOVEMENT     TIP MOVEMENT',5X,'TIP  LOAD')";
constexpr const char* FMT_HEAD_UNITS = "(11X,A3,13X,A3,14X,A3,12X,A3)";
constexpr const char* FMT_HEAD_ROW = "(5X,E15.7,3E15.7)";

// The printed t-z curve of one location.
struct Location {
    // Position on the axis of head_depth, in run units; it is converted by INTOFT only when
    // printed.
    double z = 0.0;
    std::int32_t code = 0;
    double tmax = 0.0, phi_deg = 0.0;
    double T[TZ_TEMPLATE_POINTS]{}, Z[TZ_TEMPLATE_POINTS]{};
};

// T and Z must each point to TZ_TEMPLATE_POINTS consecutive values, since the loop indexes them as
// plain arrays.
void write_curve(int unit, int k, double z, const double* T, const double* Z) {
    io::write(unit, FMT_CURVE_HEAD, {k, TZ_TEMPLATE_POINTS, INTOFT(z)});
    for (int j = 0; j < TZ_TEMPLATE_POINTS; ++j) io::write(unit, FMT_CURVE_POINT, {T[j], Z[j]});
}

void write_curve_heads(int unit) {
    const UnitLabels& u = unit_labels;
    io::write(unit, FMT_TZ_COLUMNS);
    io::write(unit, FMT_TZ_UNITS, {u.unit_len3, u.unit_stress, u.unit_disp3});
}

// Locations of the printed curves: two at the pile's ground, three per layer.
// Returns false when a lookup set the status.
bool layer_locations(std::int32_t p, std::int32_t i, std::vector<Location>& loc, std::int32_t& status) {
    const SoilLayers& L = soil_layer_table;
    // A tenth of an inch in run units moves the end points of each layer just inside it, so the
    // curve printed for a layer's top or bottom is not taken on the boundary it shares with its
    // neighbour.
    const double units_off = length_from_inches(f32(0.1f), run_control.units_system);
    const double g0 = pile_table.head_depth(i) + pile_table.stick_up(i);
    // Rows 0 and 1 are the ground rows and layer l owns rows 3l-1 to 3l+1. With two layers that is
    // rows 2 to 4 and 5 to 7, eight in all.
    loc.assign(static_cast<std::size_t>(3 * L.n_layers + 2), Location{});
    loc[0].z = loc[1].z = g0;
    loc[0].code = loc[1].code = L.criterion(1);
    for (int l = 1; l <= L.n_layers; ++l) {
        // The first layer is sampled from the pile's own ground level, not from its top in the
        // soil table. In inches, a deeper layer from 120 to 240 gives points at 120.1, 180.05 and
        // 239.9.
        const double top = (l == 1 ? g0 : L.top(l)) + units_off;
        Location* row = &loc[static_cast<std::size_t>(3 * l - 1)];
        row[0].z = top;
        row[1].z = (top + L.bottom(l)) / 2.0;
        row[2].z = L.bottom(l) - units_off;
        row[0].code = row[1].code = row[2].code = L.criterion(l);
    }
    SideFrictionRule rule = pile_side_rule(i, p);
    // Must be set before the loop, because every POINTCURVE call below receives this rule.
    rule.beta_origin = g0;
    for (std::size_t k = 0; k < loc.size(); ++k) {
        Location& a = loc[k];
        // Only the two ground rows are given a prescribed tmax; the layer rows pass -1 instead.
        const double fixed = k < 2 ? surface_tmax(run_control.units_system) : -1.0;
        if (!POINTCURVE(a.z, a.code, a.tmax, a.phi_deg, a.T, a.Z, rule, fixed, status)) return false;
    }
    return true;
}

// Tip capacity and q-w curve of the generated curve into w.Q, w.W.
bool tip_curve(std::int32_t p, std::int32_t side, std::int32_t i, double L_v, AxialWork& w,
               std::int32_t& status) {
    const PropertySegment& S = property_segments;
    const int last = property_sets.n_segments(p);
    // The tip is taken onto a layer boundary it lies on before TIPCODE and TIPCAPACITY use it, so
    // both work from the same depth.
    const double x_tip = onto_layer_boundary_of_set(pile_table.head_depth(i) + L_v, p);
    const double embedded = L_v - pile_table.stick_up(i);
    // Pull-out replaces the section's area by the one from tiny_tip_area; compression uses the
    // bottom area of the last segment. The Q-W curve therefore differs between the sides, and each
    // side has to build its own.
    const double A = side == 1 ? tiny_tip_area(run_control.units_system) : S.area(p, last).bottom;
    std::int32_t code_t = TIPCODE(x_tip);
    double e50 = 0.0;
    const TipRule rule{true, true};
    const std::int32_t install = property_sets.install_type(p);
    const double q = TIPCAPACITY(install, code_t, x_tip, embedded, A, run_control.units_system, rule,
                                 e50, status);
    // QWFAMILY needs both q and the e50 set by TIPCAPACITY, so a failed capacity must not reach
    // it.
    if (status != ST_OK) return false;
    // The friction angle is read at the last node of w, so TZCURVES must have filled w before this
    // function is called.
    QWFAMILY(install, code_t, q, e50, S.diameter(p, 1).top, S.diameter(p, last).top,
             w.phi_deg(w.n_nodes), run_control.units_system, w.Q.ptr(), w.W.ptr(), ST_LS_E50_ZERO,
             ST_LS_COHESION_ZERO, status);
    return status == ST_OK;
}

void write_node_table(std::int32_t p, std::int32_t g, std::int32_t i, const AxialWork& w) {
    const int u = U_TZ_CURVE;
    io::write(u, FMT_TZ_TITLE, {g});
    io::write_free(u, {INTOFT(property_sets.length(p)), INTOFT(pile_table.head_depth(i)),
                       INTOFT(pile_table.stick_up(i))});
    io::write_free(u, std::span<const io::Item>{});
    write_curve_heads(u);
    // Passing the address of point 1 relies on the points of one node lying next to each other in
    // w.T and w.Z.
    for (int k = 1; k <= w.n_nodes; ++k) write_curve(u, k, w.depth(k), &w.T(1, k), &w.Z(1, k));
}

constexpr const char* EA_FAULT = "AXIAL STIFFNESS EA IS NOT GREATER THAN ZERO";

// The record of the deck that gives set p an EA of zero or less: the
// properties of the cross section of its first segment without EA at its
// top, else of the first without EA at its bottom (a tapered section, whose
// bottom area is a record of its own).
std::string ea_fault_record(std::int32_t p) {
    const PropertySegment& S = property_segments;
    // All tops are tried before any bottom. A segment tapering to a point has a zero bottom area
    // that may be legitimate, so it is named only when no top explains the fault.
    for (const bool bottom : {false, true}) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            const double area = bottom ? S.area(p, j).bottom : S.area(p, j).top;
            // Written so that a NaN product also counts as a fault. The modulus is the top value
            // in both passes.
            if (area * S.modulus(p, j).top > 0.0) continue;
            const int s = S.section(p, j);
            return input_data_error(section_properties_line(s, bottom), "CROSS SECTIONS",
                                    "CROSS SECTION " + std::to_string(s) + " OF SECTION " + std::to_string(j) +
                                        " OF PROPERTY SET " + std::to_string(p),
                                    "AREA TIMES YOUNG'S MODULUS IS NOT GREATER THAN ZERO");
        }
    }
    // Reached when each segment end has a positive product, so no single deck record can be named.
    return "PROPERTY SET " + std::to_string(p) + ": " + EA_FAULT;
}

// The movement of each pile increment is its force over EA at the
// increment's mid-point, and the tip movements and templates are fractions
// of the top diameters of the first and the last segment: without a positive
// value there the set has no load-settlement curve. Other end values (the
// bottom of a segment that tapers to a point) are never divided by.
bool section_usable(std::int32_t p, std::int32_t g, std::int32_t i, const TransferColumn& col,
                    std::int32_t& status) {
    const PropertySegment& S = property_segments;
    const char* fault = nullptr;
    // The EA test goes first and hides a diameter fault in the same set; only an EA fault adds the
    // second detail line that points to the deck record.
    const bool ea_fault = !midpoints_above(col, col.rigidity, 0.0);
    if (ea_fault) fault = EA_FAULT;
    else if (!(S.diameter(p, 1).top > 0.0) || !(S.diameter(p, property_sets.n_segments(p)).top > 0.0))
        fault = "PILE DIAMETER IS NOT GREATER THAN ZERO";
    if (fault == nullptr) return true;
    status = ST_INPUT_INVALID;
    add_status_detail("    LOAD-SETTLEMENT CURVE " + std::to_string(g) + " OF PILE " + std::to_string(i) + ": " + fault);
    if (ea_fault) add_status_detail("    " + ea_fault_record(p));
    return false;
}

}  // namespace

// LSCURVEGEN: see the header.
void LSCURVEGEN(std::int32_t p, std::int32_t side, std::int32_t g, std::int32_t i,
                std::int32_t& status, std::int32_t& n, double* loads, double* movements) {
    LoadTransferSide kept;
    generate_ls_side(p, side, g, i, status, n, loads, movements, kept);
    // Called even after a failed generation: kept.filled is then false and the set's table keeps
    // its earlier values.
    store_ls_side(p, side, kept);
}

void store_ls_side(std::int32_t p, std::int32_t side, const LoadTransferSide& kept) {
    if (!kept.filled) return;
    LoadTransferTable& LT = profiles_state.tables;
    for (int m = 0; m < LS_SIDE_POINTS; ++m) {
        // Both sides run outward from the zero row 10, which is not written here. Compression puts
        // m = 0 to 8 in rows 11 to 19, pull-out puts them in rows 9 down to 1, so the signed tip
        // movements rise steadily from row 1 to row 19.
        const int k = side == 2 ? 11 + m : 9 - m;
        LT.top_load(k, p) = kept.top_load[m];
        LT.top_movement(k, p) = kept.top_movement[m];
        LT.tip_movement(k, p) = kept.tip_movement[m];
        LT.tip_load(k, p) = kept.tip_load[m];
    }
}

void generate_ls_side(std::int32_t p, std::int32_t side, std::int32_t g, std::int32_t i, std::int32_t& status,
                      std::int32_t& n, double* loads, double* movements, LoadTransferSide& kept) {
    // Cleared before the first possible return, so a reused `kept` cannot pass on values from an
    // earlier curve.
    kept.filled = false;
    if (status != ST_OK || !axial_sizes_ok(p, status)) return;
    const UnitLabels& lab = unit_labels;
    // Both sides are computed with positive values. The sign is applied only to what is printed
    // and to `kept`, while loads and movements stay positive for the caller.
    const double sign = side == 1 ? -1.0 : 1.0;

    std::vector<Location> loc;
    if (!layer_locations(p, i, loc, status)) return;
    // The location curves do not depend on the side, so they are printed for pull-out only. They
    // are still computed for compression, where a failed lookup also ends the side.
    if (side == 1) {
        const int u = U_LOAD_TRANSFER_REPORT;
        io::write(u, FMT_TZ_TITLE, {g});
        write_curve_heads(u);
        for (std::size_t k = 0; k < loc.size(); ++k)
            write_curve(u, static_cast<int>(k) + 1, loc[k].z, loc[k].T, loc[k].Z);
    }

    auto work = std::make_unique<AxialWork>();  // about 60 KB: kept off the stack
    AxialWork& w = *work;
    // The order matters from here: TZCURVES fills w, axial_column builds the column from it, and
    // section_usable checks that column before the tip curve or MARCH divides by its stiffness or
    // diameters.
    TZCURVES(i, p, status, w);
    if (status != ST_OK) return;
    const TransferColumn col = axial_column(i, p, w);
    if (!section_usable(p, g, i, col, status)) return;
    if (side == 1) write_node_table(p, g, i, w);

    if (!tip_curve(p, side, i, col.vertical_length, w, status)) return;
    // Only the compression side prints its Q-W curve, the one based on the real tip area.
    if (side == 2) {
        const int u = U_LOAD_TRANSFER_REPORT;
        io::write(u, FMT_QW_TITLE, {g});
        io::write(u, FMT_QW_COLUMNS);
        io::write(u, FMT_QW_UNITS, {lab.unit_forcein, lab.unit_disp3});
        for (int k = 1; k <= QW_POINTS; ++k) io::write(u, FMT_QW_POINT, {w.Q(k), w.W(k)});
    }

    const std::int32_t units = run_control.units_system;
    double w_t[LS_SIDE_POINTS], q_t[LS_SIDE_POINTS];
    for (int m = 0; m < 8; ++m) w_t[m] = length_from_inches(TIP_MOVES[m], units);
    // With a top diameter of 30 in, 5 % is 1.5 in and the 2 in minimum governs; with 60 in the
    // last movement is about 3 in.
    w_t[8] = std::max(length_from_inches(2.0, units), f32(0.05f) * property_segments.diameter(p, 1).top);
    n = LS_SIDE_POINTS;

    const int N = col.n;
    const double h_ax = col.length / N;
    const int ad = U_AXIAL_DISTRIBUTION;
    if (side == 1) {
        io::write(ad, FMT_DIST_TITLE, {g});
        io::write_free(ad, {9, 1, 9, N, h_ax});
    }
    // N increments have N + 1 ends. Index 0 is the head and N the tip, and both arrays are
    // overwritten for each tip movement.
    std::vector<double> F(static_cast<std::size_t>(N + 1)), M(static_cast<std::size_t>(N + 1));
    for (int m = 0; m < LS_SIDE_POINTS; ++m) {
        // Each point starts from a chosen tip movement: the Q-W curve gives the matching tip load,
        // and MARCH carries the pair up the pile to the head load and movement.
        q_t[m] = tip_load_at(w.W.ptr(), w.Q.ptr(), QW_POINTS, w_t[m]);
        io::write(ad, FMT_DIST_COLUMNS);
        io::write(ad, FMT_DIST_UNITS, {lab.unit_disp3, lab.unit_forcein, lab.unit_disp3});
        const bool settled = MARCH(col, q_t[m], w_t[m], F.data(), M.data(), loads[m], movements[m]);
        for (int j = 1; j <= N + 1; ++j) {  // from the tip (j = 1) to the head
            // The rows count from the tip while the arrays count from the head. With N = 100 and a
            // length of 1200, row 1 reads index 100 at 1200 and row 101 reads index 0 at 0.
            const std::size_t at = static_cast<std::size_t>(N + 1 - j);
            io::write(ad, FMT_DIST_ROW, {j, col.length - (j - 1) * h_ax, sign * F[at], sign * M[at]});
        }
        // Tested after the rows are written, so the distribution of the failing point is still in
        // the file. The return leaves `filled` false, and nothing of this side is stored.
        if (!settled) {
            // A segment whose mid-point movement never settles ends the run, not the process.
            status = ST_ITERATION_LIMIT;
            add_status_detail("    LOAD-SETTLEMENT CURVE " + std::to_string(g) + " OF PILE " +
                              std::to_string(i) + ": A PILE INCREMENT DID NOT CONVERGE");
            return;
        }
    }

    const int u = U_LOAD_TRANSFER_REPORT;
    io::write(u, FMT_HEAD_TITLE);
    io::write(u, FMT_HEAD_UNITS, {lab.unit_forcein, lab.unit_disp3, lab.unit_disp3, lab.unit_forcein});
    for (int m = 0; m < LS_SIDE_POINTS; ++m) {
        io::write(u, FMT_HEAD_ROW, {sign * loads[m], sign * movements[m], sign * w_t[m], sign * q_t[m]});
        kept.top_load[m] = sign * loads[m];
        kept.top_movement[m] = sign * movements[m];
        kept.tip_movement[m] = sign * w_t[m];
        kept.tip_load[m] = sign * q_t[m];
    }
    // Set last, once all nine points are complete, because store_ls_side copies the whole side on
    // this flag alone.
    kept.filled = true;
}

}  // namespace pilecap::profiles
