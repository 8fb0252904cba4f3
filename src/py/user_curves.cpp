// User-defined p-y curves of a criterion-5 layer and of a pile's own set.
#include "py/user_curves.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "io/file_units.h"
#include "model/pile_nodes.h"
#include "model/pile_warnings.h"
#include "model/solver_state.h"
#include "py/depth_modifiers.h"
#include "py/node_rule.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {

constexpr const char* FMT_TOO_SHORT =
    "(/,/,'  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE',', PILE GROUP = ',I5)";

// The curves of pile i end above a node: the message on the results report,
// then on the log, and the pile's failure code; the group solver halves the
// load step on it. The run status is not touched.
void curves_too_short(std::int32_t i) {
    const WarningValue items[1] = {WarningValue(i)};
    warn_record(U_RESULTS_REPORT, FMT_TOO_SHORT, items);
    warn_record(U_RUNTIME_LOG, FMT_TOO_SHORT, items);
    store_fail_code(PF_PY_TOO_SHORT);
}

int curve_count(const UserPyCurveSet& set) { return std::min(set.n_curves, MAX_USER_PY_CURVES); }

int point_count(const UserPyCurve& c) { return std::min(c.n_points, MAX_USER_PY_POINTS); }

// Ultimate resistance of a curve: the p of its last point.
double curve_pu(const UserPyCurve& c) {
    const int np = point_count(c);
    return np >= 1 ? c.p(np) : 0.0;
}

// A node record with the depth modifiers at x (on with a positive set).
PyNodeRecord node_record(const PyPileView& v, int k, int pass, double x) {
    PyNodeRecord rec;
    rec.criterion = &PYUSERLAYER;
    rec.node = k;
    rec.pass = pass;
    rec.x = x;
    if (v.modifiers_on) {
        modifiers_at(v.modifier_set > 0 ? v.n_modifier_points : 0, v.modifier_depth, v.modifier_p, v.modifier_y,
                     x, v.increment_length, rec.pm, rec.ym);
        rec.modified = v.modifier_set > 0;
    }
    return rec;
}

void append(PyWorkspace& ws, PyNodeRecord& rec, const UserNodeRecord& u) {
    rec.curve.put(u);
    assert(ws.n_records < PY_RECORD_SLOTS);
    ws.record[static_cast<std::size_t>(ws.n_records++)] = rec;
}

// PYUSERLAYER's walk over layer L: the cap-level pass (option >= 1) over the
// layer's nodes numbered 1 or less, then nodes first..last; the running sum
// of ultimate resistance (each node's interpolated pu times the increment
// length) into layer_pu_sum. Points above a buried head (numbers below 1)
// take part in the search and the sums but have no element in the node
// arrays, so they get no record unless the curves end there.
void prepare_user_layer(const PyPileView& v, int L, PyWorkspace& ws) {
    const int i = v.pile;
    keep_ground_x(i, v.head_depth + v.stick_up);
    // In curve output the layer prints nothing and stores nothing; the curve
    // report names such a layer as not generated.
    if (v.mode != 0) return;
    const int first = layer_node_map.first_node(L, i), last = layer_node_map.last_node(L, i);
    for (int pass = v.cap_passive_option >= 1 ? 1 : 2; pass <= 2; ++pass) {
        // Each pass searches from the first curves again: the cap-level pass
        // may have moved past curves that lie above the pile's own nodes.
        UserCurveSearch search{v.user_set, 2, ON_BOUNDARY_FRACTION * v.increment_length};
        const int k_end = pass == 1 ? std::min(last, 1) : last;
        double sum = 0.0;
        for (int k = first; k <= k_end; ++k) {
            if (k == first) py_state.py_eval_state.layer_pu_sum(L, i) = 0.0;
            PyNodeRecord rec = node_record(v, k, pass, frame_node_x(v, k));
            UserNodeRecord u;
            u.offset = -1;
            u.in_arrays = k >= 1;
            // For the cap's equivalent lateral load the cap-level pass reads
            // the curves at the cap level (the cap-level deflection is the
            // node's own, see evaluate_node).
            u.cap_point = pass == 1 && v.cap_level_load;
            const double xs = u.cap_point ? USER_CAP_LEVEL * v.head_depth : rec.x;
            if (!user_curve_bracket(search, xs, u.b)) {
                py_state.py_eval_state.layer_pu_sum(L, i) = sum;
                u.fails = true;
                append(ws, rec, u);
                return;
            }
            const UserPyCurveSet& set = *v.user_set;
            sum += user_interpolate(u.b, curve_pu(set.curves(u.b.upper)), curve_pu(set.curves(u.b.lower))) *
                   v.increment_length;
            py_state.py_eval_state.layer_pu_sum(L, i) = sum;
            if (u.in_arrays) append(ws, rec, u);
        }
    }
}

// One node by its record (one kernel for both roads).
void evaluate_node(const PyPileView& v, const PyNodeRecord& r, const double* y, double* es, double* p) {
    const UserNodeRecord u = r.curve.get<UserNodeRecord>();
    if (u.fails) {
        curves_too_short(v.pile);
        return;
    }
    if (!u.in_arrays) return;
    const std::size_t e = static_cast<std::size_t>(r.node + u.offset);
    if (u.zero_only) {
        es[e] = 0.0;
        return;
    }
    // y is the node's deflection relative to the soil (signed in one plane,
    // the length of the relative deflection vector in two).
    double yd = std::fabs(y[e]);
    // The cap-level point of an own set is read at the lateral movement of
    // the cap relative to the soil at the cap level, which the group solver
    // hands on as the job's cap movement. A criterion-5 layer reads it at the
    // head's own deflection relative to the soil, as every other criterion
    // does: its cap-level resistance then belongs to the displacement being
    // evaluated, where the cap's movement is the one the job carries: that
    // of the displacement being evaluated, set by the group solver.
    if (u.cap_point && u.own_set) yd = v.cap_move;
    // The factors stretch the curves as for every criterion: the node reads
    // them at yd / (y_mult ym), and its modulus is the secant of the
    // stretched curve at yd. The cap-level point reads its curves at the
    // cap's deflection itself. At least the curves' minimum deflection,
    // also for a cap that has not moved, so the secant never divides by zero.
    const double ym = u.cap_point ? 1.0 : r.modified ? v.y_mult * r.ym : v.y_mult;
    const bool below_min = yd / ym < Y_MIN;
    const double yw = below_min ? Y_MIN : yd / ym;
    const double ya = below_min ? Y_MIN * ym : yd;
    const UserPyCurveSet& set = *v.user_set;
    const double p_upper = user_curve_p(set.curves(u.b.upper), yw);
    const double p_lower = user_curve_p(set.curves(u.b.lower), yw);
    double es_upper = v.p_mult * p_upper / ya;
    double es_lower = v.p_mult * p_lower / ya;
    if (r.modified) {
        es_upper = es_upper * r.pm;
        es_lower = es_lower * r.pm;
    }
    es[e] = user_interpolate(u.b, es_upper, es_lower);
    // The resistance is interpolated between the curves as the modulus is,
    // so that the reaction is the modulus times the deflection (a node on a
    // curve takes that curve alone).
    const double p_node = user_interpolate(u.b, p_upper, p_lower);
    if (u.cap_point) py_state.py_eval_state.cap_level_p(v.pile) = p_node;
    const double P = v.p_mult * p_node;
    double reaction = y[e] > 0.0 ? -P : P;
    if (u.own_set && r.modified) reaction *= r.pm;
    p[e] = reaction;
}

}  // namespace

bool user_curve_bracket(UserCurveSearch& search, double xs, UserBracket& b) {
    if (search.set == nullptr) return false;
    const UserPyCurveSet& set = *search.set;
    const int n = curve_count(set);
    if (n < 1) return false;
    const double near = search.near;
    if (n == 1) {
        if (!(xs <= set.curves(1).x + near)) return false;
        b = UserBracket{1, 1, 0.0};
        return true;
    }
    while (search.c <= n && set.curves(search.c).x < xs - near) ++search.c;
    if (search.c > n) return false;
    const int c = search.c;
    const double xc = set.curves(c).x;
    if (std::fabs(xc - xs) <= near) {
        b = UserBracket{c, c, 0.0};
    } else if (std::fabs(set.curves(c - 1).x - xs) <= near) {
        b = UserBracket{c - 1, c - 1, 0.0};  // at the depth of the first curve
    } else {
        b = UserBracket{c - 1, c, (xc - xs) / (xc - set.curves(c - 1).x)};
    }
    return true;
}

double user_curve_p(const UserPyCurve& curve, double yd) {
    const int np = point_count(curve);
    if (np < 1) return 0.0;
    for (int k = 2; k <= np; ++k) {
        const double yk = curve.y(k);
        if (yk < yd) continue;
        if (yk == yd) return curve.p(k);
        return curve.p(k) - (curve.p(k) - curve.p(k - 1)) * (yk - yd) / (yk - curve.y(k - 1));
    }
    return curve.p(np);
}

void user_pile_prepare(const PyPileView& v, PyWorkspace& ws) {
    ws.n_records = 0;
    keep_ground_x(v.pile, v.head_depth + v.stick_up);
    for (int pass = v.cap_passive_option >= 1 ? 1 : 2; pass <= 2; ++pass) {
        // Each pass searches from the first curves again (see prepare_user_layer).
        UserCurveSearch search{v.user_set, 2, ON_BOUNDARY_FRACTION * v.increment_length};
        const int k_end = pass == 1 ? std::min(2, v.n_nodes) : v.n_nodes;
        for (int k = 1; k <= k_end; ++k) {
            // Along the pile axis from the head, without a batter correction.
            const double z = v.head_depth + (k - 1) * v.increment_length;
            PyNodeRecord rec = node_record(v, k, pass, z);
            UserNodeRecord u;
            u.offset = 2;
            u.own_set = true;
            if (z < 0.0) {
                u.zero_only = true;
                append(ws, rec, u);
                continue;
            }
            u.cap_point = pass == 1 && v.cap_level_load;
            const double xs = u.cap_point ? USER_CAP_LEVEL * v.head_depth : z;
            u.fails = !user_curve_bracket(search, xs, u.b);
            append(ws, rec, u);
            if (u.fails) return;
        }
    }
}

void user_curves_evaluate(const PyPileView& v, std::span<const PyNodeRecord> records, const double* y, double* es,
                          double* p) {
    for (const PyNodeRecord& r : records) evaluate_node(v, r, y, es, p);
}

const PyCriterion PYUSERLAYER = [] {
    PyCriterion c;
    c.name = "P-Y CURVE COMPUTED BY INTERPOLATION BETWEEN USER-DEFINED P-Y CURVES";
    c.kind = 0;
    c.prepare_layer = prepare_user_layer;
    c.evaluate = evaluate_node;
    return c;
}();

}  // namespace pilecap::py
