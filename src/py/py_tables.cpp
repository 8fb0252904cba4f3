// The p-y evaluation of a pile wired to the model tables.
#include "py/py_tables.h"

#include "model/node_tables.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/solver_state.h"
#include "model/pile_nodes.h"
#include "profiles/pile_lookups.h"
#include "model/pile_warnings.h"
#include "profiles/soil_lookups.h"
#include "profiles/default_moduli.h"
#include "py/depth_modifiers.h"
#include "py/prepared_piles.h"
#include "py/user_curves.h"
#include "model/case_state.h"
#include "model/pile_load_state.h"
#include "model/pile_loads.h"
#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

// Fills one pile's view from the shared model tables, then runs the preparation and evaluation of
// its soil resistance on that view. py_view_from_tables gathers the inputs, a prepare step turns
// them into node records, and an evaluate step reads those records at given deflections, so
// preparing has to come first. The view holds pointers into the tables rather than copies of them,
// and its soil pointer refers to the TableSoil inside the same PyPileSolve; a copied solve would
// still look up through the original. The remaining functions supply depth modifiers, soil
// movement at the nodes and the cycle count.
double TableSoil::cohesion(double x, std::int32_t& status) const { return SOILCOHAT(x, status); }
double TableSoil::cohesion_avg(double x, std::int32_t& status) const { return SOILCOHAVGAT(x, status); }
double TableSoil::unit_weight_avg(double x, std::int32_t& status) const { return SOILGAMAVGAT(x, status); }
double TableSoil::e50(double x) const { return SOILE50AT(x); }
double TableSoil::k(double x) const { return SOILKAT(x); }
double TableSoil::j(double x) const { return SOILJRQDAT(x); }
// The default routines hand their value back through an argument, hence the local variable. The
// unit system is the copy that py_view_from_tables stored in this object, so a TableSoil used
// before that call works with its initial value of 1.
double TableSoil::e50_soft_default(double c) const {
    double e50 = 0.0;
    E50SOFTDEF(c, e50, units_system);
    return e50;
}
double TableSoil::e50_stiff_default(double c) const {
    double e50 = 0.0;
    E50STIFFDEF(c, e50, units_system);
    return e50;
}
double TableSoil::rock_modulus(double x) const { return SOILERAT(x); }
double TableSoil::k_clay_default(double c) const {
    double k = 0.0;
    KCLAYDEF(c, k, units_system, static_loading);
    return k;
}
double TableSoil::phi(double x, std::int32_t& status) const { return SOILPHIAT(x, status); }
// Two layers can meet at one depth with different friction angles, and a lookup by depth alone
// cannot say which layer is meant. An exact hit on the top of layer L therefore takes that layer's
// own point: L = 3 reads point 5. Any other depth goes to the ordinary lookup, the one path here
// that can change status.
double TableSoil::phi_in_layer(double x, int L, std::int32_t& status) const {
    // Point 2L - 1 of the profile is the top of layer L.
    const int k = 2 * L - 1;
    const SoilProfile& s = soil_profile;
    // The index tests come before the array is read. The depth comparison is exact, so x has to be
    // the stored top itself; a top recomputed with rounding falls through to the lookup by depth.
    if (L >= 1 && k <= s.n_points && s.depth(k) == x) return s.friction_angle(k);
    return phi(x, status);
}
double TableSoil::k_sand_default(double phi, double g) const {
    double k = 0.0;
    KAPISANDDEF(phi, g, k, units_system);
    return k;
}
double TableSoil::k_cphi_default(double phi, double c, double g) const {
    double k = 0.0;
    // KCPHIDEF takes g, c, phi while this method takes phi, c, g. All three are doubles, so a
    // swapped pair would compile without complaint.
    KCPHIDEF(g, c, phi, k, units_system, static_loading);
    return k;
}
double TableSoil::diameter(double s) const { return PILEDIAMAT(pile, property_set, s); }
double TableSoil::clay_as(double x) const { return CLAYASAT(pile, property_set, x); }
double TableSoil::clay_ac(double x) const { return CLAYACAT(pile, property_set, x); }
double TableSoil::chart(double x, const double values[10], const double ratios[10]) const {
    return CHARTFACAT(pile, property_set, x, values, ratios);
}

namespace {
void set_modifiers(std::int32_t i, PyPileView& v) {
    v.modifiers_on = run_control.depth_reduction_factors == 1;
    // Returning here leaves the modifier fields at the values of the freshly reset view.
    if (!v.modifiers_on) return;
    const std::int32_t m = pile_table.py_modifier_set(i);
    v.modifier_set = m;
    // A set number outside the table counts as none (the reader refuses such input).
    if (m < 1 || m > MAX_PY_MODIFIER_SETS) {
        v.n_modifier_points = 0;
        return;
    }
    const PyModifierSet& s = py_modifier_sets(m);
    v.n_modifier_points = s.n_points;
    v.modifier_depth = s.depth.ptr();
    v.modifier_p = s.p_factor.ptr();
    v.modifier_y = s.y_factor.ptr();
}

// The user p-y set |py_set| of pile i; null when the pile names none or
// the run read fewer sets (a negative number names the set of its
// criterion-5 layers).
const UserPyCurveSet* user_set_of(std::int32_t i) {
    const std::int32_t s = pile_table.py_set(i);
    // Bounding s on both sides before it is negated keeps -s from overflowing. With 3 sets read, s
    // = -2 gives set 2; with 1 set read, the same number gives null.
    if (s == 0 || s < -MAX_USER_PY_SETS || s > MAX_USER_PY_SETS) return nullptr;
    const std::int32_t a = s < 0 ? -s : s;
    if (a > n_user_py_sets) return nullptr;
    return &user_py_sets(a);
}

// Picks the deflections asked for in curve output. Stored curves take the export list; printed
// curves take the request whose number stands in py_eval_state, which must be set before the view
// is filled. A number out of range leaves the pointer null.
void set_curve_request(PyPileView& v) {
    v.request_y = nullptr;
    if (v.mode != 1) return;
    if (v.store_points == 1) {
        v.request_y = curve_export_options.export_y.ptr();
    } else {
        const int r = py_eval_state.curve_request;
        if (r >= 1 && r <= MAX_PY_PRINT_CURVES) v.request_y = py_print_requests(r).y.ptr();
    }
}
}  // namespace

void py_view_from_tables(const PileJob& job, std::int32_t pset, std::int32_t i, std::int32_t f, PyPileSolve& solve) {
    PyPileView& v = solve.view;
    // The whole view is reset first because the helpers below return early and rely on untouched
    // fields holding their initial values. Without the reset, modifiers or a request of the
    // previous pile would survive.
    v = PyPileView{};
    v.mode = job.py_print_mode;
    v.store_points = job.store_points;
    v.cap_member = job.cap_member;
    v.cap_move = job.cap_move;
    if (v.mode == 0) f = i;  // in solution the pile's own group factors apply
    solve.soil.pile = i;
    solve.soil.property_set = pset;
    solve.soil.units_system = run_control.units_system;
    solve.soil.static_loading = case_control.static_loading;
    v.soil = &solve.soil;
    v.pile = i;
    // Nodes bound the increments, so there is one more of them: 100 increments give 101 nodes.
    v.n_nodes = property_sets.n_increments(pset) + 1;
    v.head_depth = pile_table.head_depth(i);
    v.stick_up = pile_table.stick_up(i);
    v.n_layers = soil_layer_table.n_layers;
    // These pointers start at the table's element 1, so readers of the view index from 0: layer L
    // is at [L - 1].
    v.criterion = soil_layer_table.criterion.ptr();
    v.top = soil_layer_table.top.ptr();
    v.bottom = soil_layer_table.bottom.ptr();
    v.p_mult = group_factors.p_mult(f);
    v.y_mult = group_factors.y_mult(f);
    set_modifiers(i, v);
    v.static_loading = case_control.static_loading;
    v.n_cycles = case_control.n_cycles;
    v.units_system = run_control.units_system;
    v.cap_passive_option = run_control.cap_passive_option;
    v.cap_level_load = run_control.cap_passive_option >= 1 && cap_passive_model.lateral_model == 0;
    v.layered_eq_depth = run_control.layered_eq_depth;
    v.eq_depth_on_type_change = run_control.eq_depth_on_type_change;
    v.width_zz = pile_cap.width_zz;
    v.thickness_xx = pile_cap.thickness_xx;
    set_curve_request(v);
    v.increment_length = property_sets.increment_length(pset);
    v.user_set = user_set_of(i);
}

// Prepares pile i for repeated PYEVALUATE calls, either from kept records or by a full py_prepare.
// The view and the nodes above the ground are rebuilt in both cases, since the evaluation reads
// them beside the records.
void PYPREPARE(const PileJob& job, py::PyPileSolve& solve, std::int32_t pset, std::int32_t i, std::int32_t& status) {
    py::py_view_from_tables(job, pset, i, i, solve);
    const py::PyPileView& v = solve.view;
    py::py_find_above_ground(v, solve.above);
    if (status == 0 && py::prepared_records(v, pset, solve.records)) {
        // As a fresh preparation leaves it: the ground at its absolute x.
        keep_ground_x(i, v.head_depth + v.stick_up);
        return;
    }
    // The incoming status and warning count are noted so that the result can be judged afterwards.
    // A preparation that warned or failed is not kept: reusing its records would skip the warning
    // or the status change the next time.
    const std::int32_t status_in = status;
    const std::uint64_t warned_before = warnings_raised_on_thread();
    py::py_prepare(v, solve.ws, status);
    // The records are a span over storage owned elsewhere, so it is taken again after each
    // preparation.
    solve.records = solve.ws.prepared();
    if (status_in == 0 && status == 0 && warnings_raised_on_thread() == warned_before)
        py::keep_prepared_records(v, pset, solve.records);
}

void PYEVALUATE(const py::PyPileSolve& solve, std::int32_t status, const double* y, double* es, double* p) {
    // The solve is const here, so one preparation serves many deflection arrays. The closing step
    // receives es but not p.
    py::py_evaluate(solve.view, solve.records, y, es, p);
    if (status == 0) py::py_close(solve.view, solve.above, es);
}

void PYCURVE(const PileJob& job, std::int32_t pset, std::int32_t& status, std::int32_t i, std::int32_t f,
             const double* y, double* es, double* p) {
    // One solve per thread keeps its workspace between calls without sharing it between threads.
    // The view is refilled and the nodes prepared anew on each call; kept records are not
    // consulted, which also suits a factor pile f other than i.
    thread_local py::PyPileSolve solve;
    py::py_view_from_tables(job, pset, i, f, solve);
    py::py_find_above_ground(solve.view, solve.above);
    py::py_prepare(solve.view, solve.ws, status);
    solve.records = solve.ws.prepared();
    PYEVALUATE(solve, status, y, es, p);
}

void PYUSERPREPARE(const PileJob& job, py::PyPileSolve& solve, std::int32_t i) {
    py::py_view_from_tables(job, pile_table.property_set(i), i, i, solve);
    py::user_pile_prepare(solve.view, solve.ws);
    solve.records = solve.ws.prepared();
}

void PYUSEREVALUATE(const py::PyPileSolve& solve, const double* y, double* es, double* p) {
    py::user_curves_evaluate(solve.view, solve.records, y, es, p);
}

void PYUSERPILE(const PileJob& job, std::int32_t i, const double* y, double* es, double* p) {
    thread_local py::PyPileSolve solve;
    PYUSERPREPARE(job, solve, i);
    PYUSEREVALUATE(solve, y, es, p);
}

namespace {
// The increment of property set p: its length over its increments (0 for a
// set without increments).
double increment_of(std::int32_t p) {
    // The range test precedes the table access. A length of 600 over 100 increments gives 6, and
    // the zero-increment case avoids a division by 0.
    if (p < 1 || p > MAX_PROPERTY_SETS) return 0.0;
    const std::int32_t n = property_sets.n_increments(p);
    return n >= 1 ? property_sets.length(p) / n : 0.0;
}
}  // namespace

// The set number is returned as the table has it, even when it is out of range; the factors are
// then 1, which leaves p and y unchanged. The depth_reduction_factors switch is not consulted
// here, unlike in set_modifiers.
void REDFACDEPTH(std::int32_t i, std::int32_t& set, double x, double& pm, double& ym) {
    set = pile_table.py_modifier_set(i);
    if (set < 1 || set > MAX_PY_MODIFIER_SETS) {
        pm = ym = 1.0;
        return;
    }
    const PyModifierSet& s = py_modifier_sets(set);
    py::modifiers_at(s.n_points, s.depth.ptr(), s.p_factor.ptr(), s.y_factor.ptr(), x,
                     increment_of(pile_table.property_set(i)), pm, ym);
}

namespace {
void movement_of_pile(double scale, std::int32_t i, bool first_component, double* values) {
    const int n = property_sets.n_increments(pile_table.property_set(i)) + 1;
    // The ground lies below the pile's origin by the head depth plus the stick-up, the same sum
    // that PYPREPARE keeps as the ground's x.
    const double ground = pile_table.head_depth(i) + pile_table.stick_up(i);
    const GlobalMoveProfile& g = global_move_profile;
    // The laid-on profile has a column per pile row of the run only.
    if (i < 1 || i > g.depth.cols) {
        for (int k = 0; k < n; ++k) values[k] = 0.0;
        return;
    }
    // The address of element (1, i) stands for the whole column of pile i, which relies on
    // consecutive points being adjacent in memory.
    const double* move = first_component ? &g.move_1(1, i) : &g.move_2(1, i);
    py::movement_at_nodes(n, &pile_nodes.node_depth(1, i), ground, global_soil_movement.n_points, &g.depth(1, i),
                          move, scale, values, increment_of(pile_table.property_set(i)));
}
}  // namespace

void SMDATANODEY(const PileJob& job, std::int32_t i, double* values) {
    movement_of_pile(job.move_scale, i, true, values);
}
void SMDATANODEZ(const PileJob& job, std::int32_t i, double* values) {
    movement_of_pile(job.move_scale, i, false, values);
}

void NODEZERO(std::int32_t i, double* values) {
    const int n = property_sets.n_increments(pile_table.property_set(i)) + 1;
    for (int k = 0; k < n; ++k) values[k] = 0.0;
}

void LIQSANDCYCLES() {
    constexpr std::int32_t LIQUEFIED_SAND = 11;
    const SoilLayers& sl = soil_layer_table;
    // One matching layer is enough, so the loop returns at the first and the cycle count is
    // normalised once however many such layers exist. The second bound keeps the index inside the
    // layer slots.
    for (int l = 1; l <= sl.n_layers && l <= LAYER_SLOTS; ++l)
        if (sl.criterion(l) == LIQUEFIED_SAND) {
            normalise_case_cycles();
            return;
        }
}

}  // namespace pilecap::py
