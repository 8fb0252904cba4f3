// The p-y evaluation frame: layer and node walk, depths, diameters,
// equivalent depths, layer sums, depth modifiers (prepared once per pile
// solve), then deflection, modulus, group factors and sign (per iteration).
#include "py/py_state.h"

#include <cassert>
#include <cmath>

#include "model/pile_warnings.h"
#include "model/units.h"
#include "py/depth_modifiers.h"
#include "py/node_rule.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "py/layers.h"

namespace pilecap::py {

double min_deflection(std::int32_t units_system) { return model::length_from_inches(Y_MIN, units_system); }

void clear_py_eval_state() {
    renew(py_state.py_eval_state);
    renew(node_tables.pile_ground);
}

void size_py_eval_state(int piles) {
    piles = piles < 0 ? 0 : piles > PILE_SLOTS ? PILE_SLOTS : piles;
    py_state.py_eval_state.layer_eq_depth.resize(LAYER_SLOTS, piles);
    py_state.py_eval_state.layer_pu_sum.resize(LAYER_SLOTS, piles);
}

double frame_node_x(const PyPileView& v, int k) {
    if (k >= 1 && k <= v.n_nodes) return pile_nodes.node_depth(k, v.pile);
    if (k < 1) return NODEDEPTH(v.pile, k);
    const double xa = pile_nodes.node_depth(v.n_nodes - 1, v.pile), xb = pile_nodes.node_depth(v.n_nodes, v.pile);
    return xb + (k - v.n_nodes) * (xb - xa);
}

namespace {

double node_x(const PyPileView& v, int k) { return frame_node_x(v, k); }

double node_s(const PyPileView& v, int k) {
    if (k >= 1 && k <= v.n_nodes) return pile_nodes.node_axis(k, v.pile);
    return NODEAXPOS(v.pile, k);  // only points above the head are evaluated off the table
}

// Length of layer that a node carries: h, cut at the layer top, with the
// rest of the layer below the last node.
double node_length(double x, double h, double top, double bottom) {
    double a = (x - h < top) ? x - top : h;
    if (x + h > bottom) a += bottom - x;
    return a;
}

void integrate(const PyPileView& v, const PyCriterion& c, const PyNodeSite& site, int first, int last, double h,
               PyLayerRun& acc) {
    const int L = site.layer;
    const double top = v.top[L - 1], bottom = v.bottom[L - 1], x = site.x;
    const double h1 = node_x(v, 2) - node_x(v, 1);  // spacing of the pile's first two nodes
    switch (c.integration) {
        case PyIntegration::none:
            return;
        case PyIntegration::frame: {
            const double a = node_length(x, h, top, bottom);
            if (v.static_loading == 1) acc.sum += a * site.pu_static;
            else if (v.static_loading == 0) acc.sum += a * site.pu_cyclic;
            break;
        }
        case PyIntegration::any_loading:
            acc.sum += node_length(x, h, top, bottom) * site.pu_static;
            break;
        case PyIntegration::node_trapezoid:
        case PyIntegration::weighted_trapezoid: {
            const double weight = c.integration == PyIntegration::weighted_trapezoid ? site.pu_weight : 1.0;
            acc.sum += node_length(x, h, top, bottom) * weight * (acc.prev_pu + site.pu_static) / 2.0;
            break;
        }
        case PyIntegration::trapezoid: {
            if (site.node != first) acc.sum += h1 * (acc.prev_pu + site.pu_static) / 2.0;
            if (site.node == last) acc.sum += (bottom - x) * site.pu_static;
            break;
        }
        case PyIntegration::static_pile_spacing:
            acc.sum += node_length(x, h1, top, bottom) * site.pu_static;
            break;
        case PyIntegration::rock_spacing:
            if (site.node != first) acc.sum += h1 * site.pu_static;
            if (site.node == last) acc.sum += (bottom - x) * site.pu_static;
            break;
    }
    acc.prev_pu = site.pu_static;
    py_state.py_eval_state.layer_pu_sum(L, v.pile) = acc.sum;
}

void record_curve_depth(const PyPileView& v, const PyCriterion& c, double z) {
    if (v.mode != 1 || v.store_points != 1) return;
    py_state.py_eval_state.curve_kind = c.kind;
    py_state.py_eval_state.curve_depth_valid = z >= GROUND_TOL ? 1 : 0;
    py_state.py_eval_state.curve_depth = z;
}

enum class NodeStep { evaluate, skip, end_pass };

// Nodes at or above the ground carry no soil; in curve output the cap-level
// pass keeps to the cap's thickness and pass 2 leaves the cap's nodes to it.
NodeStep node_filter(const PyPileView& v, const PyCriterion& c, int pass, double x, double z) {
    if (z < GROUND_TOL) return NodeStep::skip;
    if (v.mode != 1) return NodeStep::evaluate;
    const double cap_bottom = v.head_depth - v.thickness_xx;
    if (pass == 1 && (x > v.head_depth || x < cap_bottom)) return NodeStep::end_pass;
    if (pass == 2 && v.cap_passive_option == 1 && c.cap_pass && cap_bottom <= x && x <= v.head_depth)
        return NodeStep::skip;
    return NodeStep::evaluate;
}

double node_diameter(const PyPileView& v, const PyCriterion& c, int pass, double s) {
    // The embedded-cap member has no section of its own (its set holds a zero
    // diameter): every criterion takes the cap width for it, also those that
    // make no cap-level pass, or the member would resist nothing in them.
    if (v.cap_member) return v.width_zz;
    double D = v.soil->diameter(s);
    if (c.cap_pass && pass == 1 && v.cap_passive_option == 1) D = v.width_zz;
    return D;
}

// Solution mode: the resistance at the cap level of a pile whose node 1
// (its head) lies in layer L, with the cap width, for the equivalent
// lateral load of an embedded cap. It is prepared after the layer's own
// nodes, whatever the layer's first node (a buried head lies below points
// of the layer above it), and for every criterion: the layer's equivalent
// depth is then known from its first node, and the cap point takes no part
// in the layer sums or running averages of the pile's own nodes. A cap
// level at or above the ground gives no resistance.
void prepare_cap_level(const PyPileView& v, const PyCriterion& c, int L, PyWorkspace& ws, std::int32_t& status) {
    PyNodeRecord rec;
    rec.criterion = &c;
    rec.node = 1;
    rec.pass = 1;
    rec.cap_level = true;
    PyLayerRun own;
    PyNodeSite site;
    site.view = &v;
    site.layer = L;
    site.node = 1;
    site.pass = 1;
    site.first_in_layer = layer_node_map.first_node(L, v.pile) == 1;
    site.run = &own;
    site.x = node_x(v, 1);
    site.z = site.x - v.head_depth - v.stick_up;
    rec.z = site.z;
    if (site.z < GROUND_TOL) return;
    site.D = v.width_zz;
    if (!c.prepare(site, rec.curve, status)) return;
    rec.x = site.x;
    rec.zeq = site.zeq;
    assert(ws.n_records < PY_RECORD_SLOTS);
    ws.record[static_cast<std::size_t>(ws.n_records++)] = rec;
}

// One criterion call over layer L: both passes, nodes in order. Returns
// false when a lookup ended it.
bool prepare_layer(const PyPileView& v, int L, PyWorkspace& ws, std::int32_t& status) {
    const int i = v.pile;
    const PyCriterion& c = py_criterion(v.criterion[L - 1]);
    if (c.prepare == nullptr) return true;  // criterion not available: the layer gives no resistance
    const int first = layer_node_map.first_node(L, i), last = layer_node_map.last_node(L, i);
    PyLayerRun acc;
    // In solution mode the pile's own pass (2) alone gives node values; the
    // cap-level resistance follows it (prepare_cap_level). Whole curves keep
    // the cap-level pass, which prints the curve at the cap level.
    const bool cap_pass = v.mode == 1 && c.cap_pass && v.cap_passive_option > 0;
    for (int pass = cap_pass ? 1 : 2; pass <= 2; ++pass) {
        const int k_end = pass == 1 ? (first == 1 ? 1 : 0) : last;
        for (int k = pass == 1 ? 1 : first; k <= k_end; ++k) {
            // Each pass starts the layer's running values afresh: the sums
            // and averages of the pile pass take nothing from a cap-level
            // point, whose resistance is that of the cap's width.
            if (k == first) {
                acc = PyLayerRun{};
                py_state.py_eval_state.layer_pu_sum(L, i) = 0.0;
            }
            PyNodeRecord rec;
            rec.criterion = &c;
            rec.node = k;
            rec.pass = pass;
            PyNodeSite site;
            site.view = &v;
            site.layer = L;
            site.node = k;
            site.pass = pass;
            site.first_in_layer = k == first;
            site.run = &acc;
            site.x = node_x(v, k);
            const double s = node_s(v, k);
            if (v.modifiers_on) {
                modifiers_at(v.modifier_set > 0 ? v.n_modifier_points : 0, v.modifier_depth, v.modifier_p,
                             v.modifier_y, site.x, v.increment_length, rec.pm, rec.ym);
                rec.modified = v.modifier_set > 0;
            }
            const double h = node_x(v, first + 1) - node_x(v, first);
            keep_ground_x(i, v.head_depth + v.stick_up);
            site.z = site.x - v.head_depth - v.stick_up;
            rec.z = site.z;
            record_curve_depth(v, c, site.z);
            const NodeStep step = node_filter(v, c, pass, site.x, site.z);
            if (step == NodeStep::end_pass) break;
            if (step == NodeStep::skip) continue;
            site.D = node_diameter(v, c, pass, s);
            if (!c.prepare(site, rec.curve, status)) return false;
            rec.x = site.x;
            rec.zeq = site.zeq;
            integrate(v, c, site, first, last, h, acc);
            // Points above a buried head count in the layer sums only: the
            // pile has no node there to carry a reaction.
            if (k < 1) continue;
            assert(ws.n_records < PY_RECORD_SLOTS);
            ws.record[static_cast<std::size_t>(ws.n_records++)] = rec;
        }
    }
    if (v.mode == 0 && v.cap_level_load && first <= 1 && 1 <= last) prepare_cap_level(v, c, L, ws, status);
    return true;
}

// Whole curve at one node: the default or requested deflections; stored
// points go to export_y / export_p.
void evaluate_curve(const PyPileView& v, const PyNodeRecord& r, const double* y, double* es, double* p) {
    const PyCriterion& c = *r.criterion;
    const std::size_t slot = static_cast<std::size_t>(r.node - 1);
    const int np_req = py_eval_state.n_curve_points;
    const int np = np_req == 0 ? 17 : np_req;
    const bool print = v.store_points == 0;
    if (print) {
        if (c.x_before_header) io::write_free(U_PLOT_FILE, {r.x});
        if (c.print_header != nullptr) c.print_header(r.curve, r.z, r.zeq);
        if (!c.x_before_header) io::write_free(U_PLOT_FILE, {r.x});
    }
    for (int j = 1; j <= np; ++j) {
        es[slot] = 0.0;
        const double yw = np_req == 0 ? c.default_y(r.curve, j) : v.request_y[j - 1];
        const PyNodeResult n = node_curve(c, v, r, yw, yw * record_y_mult(v, r));
        es[slot] = n.es;
        const bool cap_point = r.pass == 1 && v.cap_passive_option == 1;
        if (cap_point && c.stores_cap_p) py_state.py_eval_state.cap_level_p(v.pile) = n.p;
        p[slot] = signed_reaction(v, r, n.p, y[slot]);
        double py_y = yw * v.y_mult, py_p = n.p * v.p_mult;
        if (cap_point && c.stores_cap_p) {
            py_y = yw;
            py_p = n.p;
        } else if (r.modified) {
            py_y *= r.ym;
            py_p *= r.pm;
        }
        if (!print) {
            if (c.store_unfactored) {
                py_y = yw;
                py_p = n.p;
            }
            if (j <= PY_EXPORT_SLOTS) {
                py_state.py_eval_state.export_y(j) = py_y;
                py_state.py_eval_state.export_p(j) = py_p;
            }
            continue;
        }
        if (c.print_point != nullptr) c.print_point(py_y, py_p);
        else print_point_rows(py_y, py_p);
        if (py_y < Y_MIN && j >= 2 && c.small_modulus != nullptr)
            io::write(U_ECHO_REPORT,
                      "(/,29X,'**** WARNING ****',/,5X,'DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM',/,5X,"
                      "'USED A SOIL MODULUS OF ',E12.4)",
                      {c.small_modulus(r.curve)});
    }
}

}  // namespace

void print_echo_row(double y, double p) {
    BLANKWR(U_ECHO_REPORT, 21);
    REALWR(U_ECHO_REPORT, 20, 5, y);
    REALWR(U_ECHO_REPORT, 20, 5, LBTOKIPS(p));
    LINEENDWR(U_ECHO_REPORT);
}

void print_point_rows(double y, double p) {
    print_echo_row(y, p);
    io::write(U_PLOT_FILE, "(1P,2(1X,G15.8))", {y, p});
}

void print_point_rows_2x(double y, double p) {
    print_echo_row(y, p);
    io::write(U_PLOT_FILE, "(1P,2(2X,G15.8))", {y, p});
}

double running_layer_average(PyLayerRun& run, double x, double value) {
    if (!run.started) {
        run.started = true;
        run.first_x = run.prev_x = x;
        run.prev_value = value;
        run.integral = 0.0;
        return value;
    }
    run.integral += (run.prev_value + value) / 2.0 * (x - run.prev_x);
    run.prev_x = x;
    run.prev_value = value;
    // Two nodes at one coordinate (a zero-length increment) leave no length to average over.
    return x != run.first_x ? run.integral / (x - run.first_x) : value;
}

double frame_zeq(const PyNodeSite& site, EqDepthInputs eq) {
    const PyPileView& v = *site.view;
    const int L = site.layer, i = v.pile;
    if (L == 1) return site.z;
    double& eqd = py_state.py_eval_state.layer_eq_depth(L, i);
    // Computed on the pile's own pass only: the cap-level point (pass 1)
    // takes the cap's width, which is no measure of the pile's layers.
    if (site.first_in_layer && site.pass == 2 && v.mode == 0 && eqd < GROUND_TOL) {
        const bool same_type = v.criterion[L - 2] == v.criterion[L - 1];
        if (v.layered_eq_depth == 0 || (v.eq_depth_on_type_change == 1 && same_type)) {
            eqd = v.top[L - 1] - v.stick_up - v.head_depth;
        } else {
            eq.S = 0.0;
            for (int j = 1; j < L; ++j) eq.S += py_eval_state.layer_pu_sum(j, i);
            eq.criterion = v.criterion[L - 1];
            eq.static_loading = v.static_loading;
            eq.ground_x = pile_ground.ground_x(i);
            eq.z = site.z;
            eqd = eq_depth(eq, v.soil);
        }
    }
    return site.z >= GROUND_TOL ? eqd + (site.x - v.top[L - 1]) : 0.0;
}

namespace {

constexpr std::int32_t USER_CURVES_LAYER = 5;

// User-defined p-y curves belong to the piles that name a set; the
// embedded-cap member names none, so a layer of them gives the cap no
// resistance. Said once per run on the results report and the log.
void warn_cap_member_in_user_layer(int L) {
    if (py_eval_state.cap_member_user_warned != 0) return;
    py_state.py_eval_state.cap_member_user_warned = 1;
    constexpr const char* FMT =
        "(/,29X,'**** WARNING ****',/,5X,'THE EMBEDDED PILE CAP CROSSES SOIL LAYER',I3,', WHICH IS SET AS',/,5X,"
        "'USER DEFINED P-Y CURVES. THE CAP HAS NO P-Y CURVES OF ITS OWN,',/,5X,"
        "'SO THAT LAYER GIVES NO LATERAL RESISTANCE TO THE CAP.')";
    const WarningValue item[] = {WarningValue(static_cast<std::int32_t>(L))};
    warn_record(U_RESULTS_REPORT, FMT, item);
    warn_record(U_RUNTIME_LOG, FMT, item);
}

}  // namespace

void py_prepare(const PyPileView& v, PyWorkspace& ws, std::int32_t& status) {
    ws.n_records = 0;
    keep_ground_x(v.pile, v.head_depth + v.stick_up);
    for (int L = 1; L <= v.n_layers; ++L) {
        const int first = layer_node_map.first_node(L, v.pile), last = layer_node_map.last_node(L, v.pile);
        if (v.mode == 1 ? first == 0 : (first == 0 && last == 0)) continue;
        if (v.cap_member && v.criterion[L - 1] == USER_CURVES_LAYER) {
            warn_cap_member_in_user_layer(L);
            continue;
        }
        const PyCriterion& c = py_criterion(v.criterion[L - 1]);
        if (c.prepare_layer != nullptr) c.prepare_layer(v, L, ws);
        else prepare_layer(v, L, ws, status);  // a failed layer does not stop the later ones
    }
}

void py_evaluate(const PyPileView& v, std::span<const PyNodeRecord> records, const double* y, double* es,
                 double* p) {
    for (std::size_t k = 0; k < records.size();) {
        const PyNodeRecord& rec = records[k];
        const PyCriterion& c = *rec.criterion;
        if (c.evaluate == nullptr && v.mode == 0 && c.solution_nodes != nullptr) {
            // The records of a layer follow each other: its criterion takes them in one pass.
            k += c.solution_nodes(c, v, records.subspan(k), y, es, p);
            continue;
        }
        if (c.evaluate != nullptr) c.evaluate(v, rec, y, es, p);
        else if (v.mode == 1) evaluate_curve(v, rec, y, es, p);
        else evaluate_solution(c, v, rec, y, es, p);
        ++k;
    }
}

void py_close(const PyPileView& v, double* es) {
    const double xg = v.head_depth + v.stick_up;
    for (int k = 1; k <= v.n_nodes; ++k)
        if (pile_nodes.node_depth(k, v.pile) < xg) es[k - 1] = 0.0;
    keep_ground_x(v.pile, xg - pile_nodes.node_depth(1, v.pile));
}

void py_find_above_ground(const PyPileView& v, PyAboveGround& above) {
    assert(v.n_nodes <= NODE_SLOTS && v.n_nodes <= pile_nodes.node_depth.rows);
    const double xg = v.head_depth + v.stick_up;
    const double* depth = &pile_nodes.node_depth(1, v.pile);  // the pile's column, node k at [k - 1]
    above.n = 0;
    for (int k = 1; k <= v.n_nodes; ++k)
        if (depth[k - 1] < xg) above.node[static_cast<std::size_t>(above.n++)] = k;
}

void py_close(const PyPileView& v, const PyAboveGround& above, double* es) {
    for (int j = 0; j < above.n; ++j) es[above.node[static_cast<std::size_t>(j)] - 1] = 0.0;
    keep_ground_x(v.pile, v.head_depth + v.stick_up - pile_nodes.node_depth(1, v.pile));
}

void py_curve(const PyPileView& v, std::int32_t& status, const double* y, double* es, double* p) {
    thread_local PyWorkspace ws;
    py_prepare(v, ws, status);
    py_evaluate(v, ws, y, es, p);
    if (status != 0) return;
    py_close(v, es);
}

}  // namespace pilecap::py
