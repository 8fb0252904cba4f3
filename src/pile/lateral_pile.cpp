// Laterally loaded pile over one or two planes: set-up and iteration.
#include "pile/lateral_pile.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <array>
#include <limits>

#include "model/solver_state.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "pile/lateral_repeat.h"
#include "pile/lateral_work.h"
#include "pile/node_loads.h"
#include "pile/secant_relaxation.h"
#include "profiles/pile_lookups.h"
#include "profiles/pile_sections.h"
#include "model/pile_warnings.h"
#include "profiles/soil_lookups.h"
#include "py/depth_modifiers.h"
#include "py/py_tables.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "model/pile_load_state.h"
#include "model/pile_loads.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

constexpr const char* FMT_NO_CLOSURE =
    "(/,/,5X,'** WARNING **  ','NO CLOSURE OF A LLP AFTER ',I5,2X,'ITERATIONS',10X,'PILE GROUP',I5)";
// The depth in the report's unit of depths: feet in English, metres in SI.
constexpr const char* FMT_CURVE_END_FT =
    "(/,5X,'** WARNING **  ','CURVATURE BEYOND THE END OF ITS MOMENT-CURVATURE CURVE',2X,'PILE GROUP',I5,/,"
    "20X,'MOMENT HELD AT THE END VALUE FROM DEPTH',F10.3,' FT BELOW THE PILE HEAD')";
constexpr const char* FMT_CURVE_END_M =
    "(/,5X,'** WARNING **  ','CURVATURE BEYOND THE END OF ITS MOMENT-CURVATURE CURVE',2X,'PILE GROUP',I5,/,"
    "20X,'MOMENT HELD AT THE END VALUE FROM DEPTH',F10.3,' M BELOW THE PILE HEAD')";

// Zeroes, each as one block, the slots 1..n + 7 of the arrays that a solve
// reads before it writes them: the deflections (the initial secant
// stiffness and the first user p-y moduli read them at rest), the soil
// moduli (nodes above the soil keep 0), the loads and load terms (and the
// fictitious slots the elimination reads), the yield flags, and the soil
// movement and p-y arrays in node order. Every other array is written over
// the slots it is read before any read, on every road through the solve:
//   A, B, C of both planes   the head rows 1..4, the forward elimination
//                            5..n + 5, before the tip rows and the back
//                            substitution read slots 1..n + 4
//   prev_y, prev_z           copied from the deflections by the tip rows
//                            before the convergence test reads them
//   EI_y, EI_z               3..n + 6 from the section tables before the
//                            head rows and the elimination read them
//                            (EI_z of a pile bending in one plane is never read)
//   EI2_y, EI2_z             whole copies of EI_y, EI_z before any read (read
//                            with nonlinear sections only)
//   Q                        3..n + 6 before the elimination reads it
//   theta, m, V, p           4..n + 5 (theta, m) and 4..n + 4 (V, p) by the
//                            distributions before the head outputs and the
//                            passes read them; a solve whose distributions
//                            nobody reads writes m(4) and p 4..n + 4, all
//                            it reads
// (plane z of a pile bending in one plane is neither written nor read).
void zero_slots(LateralWork& w) {
    const auto slots = static_cast<std::size_t>(std::min(w.n + 7, NODE_SLOTS));
    for (SlotArray* a : {&w.plane_y.y, &w.plane_z.y, &w.Es, &w.w_y, &w.w_z, &w.f_y, &w.f_z})
        std::fill_n(a->ptr(), slots, 0.0);
    std::fill_n(w.flag_y.ptr(), slots, 0);
    std::fill_n(w.flag_z.ptr(), slots, 0);
    const auto nodes = static_cast<std::size_t>(w.n + 1);
    for (double* a : {w.s_y, w.s_z, w.p_node, w.r, w.es_node}) std::fill_n(a, nodes, 0.0);
}

// Property set, increments and axial distributions of pile i; cleared slots.
void begin_solve(std::int32_t i, LateralWork& w, int planes, std::span<const double, NODE_SLOTS> axial_disp_nodes,
                 std::span<const double, NODE_SLOTS> axial_force_nodes) {
    w.planes = planes;
    w.p = pile_table.property_set(i);
    w.n = std::clamp(property_sets.n_increments(w.p), 1, MAX_NODES - 1);
    w.h = property_sets.increment_length(w.p);
    w.user_pile = run_control.user_py_curves == 1 && pile_table.py_set(i) > 0;
    zero_slots(w);
    std::copy(axial_disp_nodes.begin(), axial_disp_nodes.end(), w.axial_disp.ptr());
    std::copy(axial_force_nodes.begin(), axial_force_nodes.end(), w.axial_force.ptr());
}

// Soil movement at the nodes: the case's own profile replaces the site-wide
// one. A 2D pile moves along its one lateral axis; its second component stays 0.
void soil_movement(const PileJob& job, std::int32_t i, LateralWork& w) {
    const bool two_planes = w.planes == 2;
    w.soil_movement = false;
    if (global_soil_movement.n_points > 0) {
        SMDATAPILE(i);
        NODEZERO(i, w.p_node);
        NODEZERO(i, w.s_y);
        if (two_planes) NODEZERO(i, w.s_z);
        SMDATANODEY(job, i, w.s_y);
        if (two_planes) SMDATANODEZ(job, i, w.s_z);
        w.soil_movement = true;
    }
    if (soil_move_profile.points(i) > 0) {
        NODEZERO(i, w.p_node);
        NODEZERO(i, w.s_y);
        if (two_planes) NODEZERO(i, w.s_z);
        SMOVENODEY(0.0, i, w.s_y);
        if (two_planes) SMOVENODEZ(0.0, i, w.s_z);
        w.soil_movement = true;
    }
}

void distributed_loads(std::int32_t i, LateralWork& w) {
    if (dist_load_profile.points(i) == 0) return;
    double load[MAX_NODES];
    DLOADNODEY(0.0, i, load);
    for (int j = 0; j <= w.n; ++j) w.w_y(j + 4) = w.f_y(j + 4) = load[j];
    if (w.planes == 1) return;
    DLOADNODEZ(0.0, i, load);
    for (int j = 0; j <= w.n; ++j) w.w_z(j + 4) = w.f_z(j + 4) = load[j];
}

void user_moduli(const PileJob& job, std::int32_t i, LateralWork& w, py::PyPileSolve& py_solve, bool& prepared);

// Initial moduli of a pile bending in two planes without its own user p-y
// set: k times the depth below the ground along its nodes, kept per pile.
void subgrade_moduli(std::int32_t i, LateralWork& w) { PILEKDEFNODES(i, w.n, &w.Es(4)); }

// Secant stiffness of the current deflections into EI_y (and EI_z), the
// hinge flags into the work's; a pile bending in two planes reads both
// planes at once (a round section bends about its resultant curvature).
bool secants(std::int32_t i, LateralWork& w, double axial_force, SlotArray& EI_y, SlotArray& EI_z,
             std::int32_t* first_beyond = nullptr) {
    if (w.planes == 1) return EISECANT(i, 0, axial_force, EI_y, w.plane_y.y, w.flag_y, first_beyond);
    return EISECANT3D(i, axial_force, EI_y, EI_z, w.plane_y.y, w.plane_z.y, w.flag_y, w.flag_z, first_beyond);
}

// On the final pass: a pile with a node whose curvature lies past an end of
// its moment-curvature curve (where the section holds the end's moment) is
// named once, with the depth of the shallowest such node below its head.
void warn_curve_end(std::int32_t i, LateralWork& w, double axial_force) {
    if (run_control.nonlinear_ei <= 0) return;
    thread_local SlotArray ei_y, ei_z;
    thread_local SlotFlags fl_y, fl_z;
    ei_y = w.EI_y;
    ei_z = w.EI_z;
    fl_y = w.flag_y;
    fl_z = w.flag_z;
    std::int32_t first = 0;
    secants(i, w, axial_force, ei_y, ei_z, &first);
    w.flag_y = fl_y;
    w.flag_z = fl_z;
    if (first == 0) return;
    const WarningValue items[2] = {WarningValue(i), WarningValue(INTOFT((first - 4) * w.h))};
    const char* format = run_control.units_system == UNITS_SI ? FMT_CURVE_END_M : FMT_CURVE_END_FT;
    const bool estimation_point = estimation.stiffness_mode > 0 || estimation.pushover_active > 0;
    if (!estimation_point) warn_record(U_RESULTS_REPORT, format, items);
    warn_record(U_RUNTIME_LOG, format, items);
}

bool bending_stiffness(std::int32_t i, LateralWork& w, double axial_force) {
    PILEEINODES(i, w.p, w.n, w.planes == 2, w.EI_y, w.EI_z);
    // The secant pair is read only with nonlinear sections.
    if (run_control.nonlinear_ei <= 0) return true;
    w.EI2_y = w.EI_y;
    w.EI2_z = w.EI_z;
    return secants(i, w, axial_force, w.EI_y, w.EI_z);
}

void axial_forces(std::int32_t i, LateralWork& w, double axial_force) {
    std::fill_n(&w.Q(3), w.n + 4, axial_force);
    if (case_control.axial_load_variation != 1 || pile_table.ls_curve(i) > 0) return;
    const int t = w.n + 4;
    for (int s = 4; s <= t; ++s) w.Q(s) = w.axial_force(s);
    w.Q(3) = w.axial_force(4);
    w.Q(t + 1) = w.Q(t + 2) = w.axial_force(t);
}

// Secant stiffness of the deflections just solved, into the second pair.
bool secant_pair(std::int32_t i, LateralWork& w, double axial_force) {
    w.EI2_y = w.EI_y;
    w.EI2_z = w.EI_z;
    return secants(i, w, axial_force, w.EI2_y, w.EI2_z);
}

bool converged(const LateralWork& w) {
    const double tol = case_control.pile_tolerance;
    for (int s = 4; s <= w.n + 4; ++s) {
        if (!(std::fabs(w.plane_y.y(s) - w.prev_y(s)) < tol)) return false;
        if (w.planes == 2 && !(std::fabs(w.plane_z.y(s) - w.prev_z(s)) < tol)) return false;
    }
    return true;
}

void warn_no_closure(std::int32_t i) {
    const WarningValue items[2] = {WarningValue(case_control.max_pile_iterations), WarningValue(i)};
    const bool estimation_point = estimation.stiffness_mode > 0 || estimation.pushover_active > 0;
    if (!estimation_point) warn_record(U_RESULTS_REPORT, FMT_NO_CLOSURE, items);
    warn_record(U_RUNTIME_LOG, FMT_NO_CLOSURE, items);
}

// The pile failed: its failure code, and no stale results on a final pass.
void fail_pile(const PileJob& job, std::int32_t i) {
    store_fail_code(PF_NO_LLP_CLOSURE);
    lateral_clear_results(i, job.pass);
}

// Deflection at which the p-y curves of node j are read: the deflection
// relative to the soil, r = y - s in each plane; in 3D the length of that
// vector, in 2D r itself, signed. (Without soil movement s is 0 and r is
// the deflection.)
double py_deflection(const LateralWork& w, int j) {
    const double ry = w.plane_y.y(j + 4) - w.s_y[j];
    if (w.planes == 1) return ry;
    const double rz = w.plane_z.y(j + 4) - w.s_z[j];
    return std::sqrt(ry * ry + rz * rz);
}

// The deflections at which the p-y curves are read, in node order (w.r).
void deflections_at_nodes(LateralWork& w) {
    for (int j = 0; j <= w.n; ++j) w.r[j] = py_deflection(w, j);
}

// The springs act on the deflection relative to the moving soil: each
// plane's load term carries Es s, so that the equations hold Es (y - s).
// Rebuilt from the distributed loads each time, never accumulated.
void movement_loads(LateralWork& w) {
    if (!w.soil_movement) return;
    for (int j = 0; j <= w.n; ++j) {
        w.f_y(j + 4) = w.w_y(j + 4) + w.Es(j + 4) * w.s_y[j];
        w.f_z(j + 4) = w.w_z(j + 4) + w.Es(j + 4) * w.s_z[j];
    }
}

// The pile's own user p-y curves, in slot order, the search prepared once
// per solve; the moduli of the nodes they do not reach stay as they were
// (the curves then set PF_PY_TOO_SHORT, on which the group solver acts).
void user_moduli(const PileJob& job, std::int32_t i, LateralWork& w, py::PyPileSolve& py_solve, bool& prepared) {
    if (!prepared) {
        PYUSERPREPARE(job, py_solve, i);
        prepared = true;
    }
    for (int j = 0; j <= w.n; ++j) {
        w.r_slot(j + 4) = py_deflection(w, j);
        w.p_slot(j + 4) = w.p_node[j];
    }
    PYUSEREVALUATE(py_solve, w.r_slot.ptr(), w.Es.ptr(), w.p_slot.ptr());
    for (int j = 0; j <= w.n; ++j) w.p_node[j] = w.p_slot(j + 4);
}

// Moduli from the soil criteria at the node-order deflections w.r; the
// preparation is made once per solve. False when a lookup set the status.
bool criteria_moduli(const PileJob& job, std::int32_t i, LateralWork& w, py::PyPileSolve& py_solve, bool& prepared,
                     std::int32_t& status) {
    if (!prepared) {
        PYPREPARE(job, py_solve, w.p, i, status);
        prepared = true;
    }
    if (status != 0) return false;
    PYEVALUATE(py_solve, status, w.r, w.es_node, w.p_node);
    std::copy_n(w.es_node, w.n + 1, &w.Es(4));
    return true;
}

// Both planes: a pile that bends alike in both (the same bending stiffness
// and head rows) reduces its rows once for the two.
bool solve_planes(LateralWork& w) {
    if (w.planes == 2 && FDSAMEROWS(w.plane_y, w.EI_y, w.plane_z, w.EI_z, w.n))
        return FDSOLVEPAIR(w.plane_y, w.plane_z, w.EI_y, w.Q, w.Es, w.f_y, w.f_z, w.n, w.h, w.prev_y, w.prev_z);
    const bool regular_y = FDSOLVE(w.plane_y, w.EI_y, w.Q, w.Es, w.f_y, w.n, w.h, w.prev_y);
    const bool regular_z =
        w.planes != 2 || FDSOLVE(w.plane_z, w.EI_z, w.Q, w.Es, w.f_z, w.n, w.h, w.prev_z);
    return regular_y && regular_z;
}

// Deflection at which the stiffness pass takes the spring of a node that
// does not deflect, as a fraction of the pile diameter: one per cent of y50
// of a soft clay with e50 = 0.01 (y50 = 2.5 e50 D).
constexpr double SMALL_DEFLECTION_RATIO = 2.5e-4;

// Springs of the nodes of a pile that do not deflect, for the stiffness
// pass: the secant of each node's p-y curve at a small deflection. Where the
// curve starts on a line (elastic subgrade, k x depth, a user curve's first
// segment) that is the line's slope; the cube-root law of soft clay has no
// finite initial slope, and its secant at a vanishing deflection would make
// the pile rigid.
bool small_deflection_springs(const PileJob& job, std::int32_t i, LateralWork& w, py::PyPileSolve& py_solve,
                              std::int32_t& status) {
    thread_local SlotArray y_s, es, p;  // slot order, node j at j + 4
    for (int j = 0; j <= w.n; ++j) {
        const int s = j + 4;
        y_s(s) = SMALL_DEFLECTION_RATIO * PILEDIAMAT(i, w.p, pile_nodes.node_axis(j + 1, i));
        es(s) = p(s) = 0.0;
    }
    if (w.user_pile) {
        PYUSERPREPARE(job, py_solve, i);
        PYUSEREVALUATE(py_solve, y_s.ptr(), es.ptr(), p.ptr());
    } else {
        double y[MAX_NODES], e[MAX_NODES], pn[MAX_NODES];
        for (int j = 0; j <= w.n; ++j) {
            y[j] = y_s(j + 4);
            e[j] = pn[j] = 0.0;
        }
        PYPREPARE(job, py_solve, w.p, i, status);
        if (status != 0) return false;
        PYEVALUATE(py_solve, status, y, e, pn);
        for (int j = 0; j <= w.n; ++j) es(j + 4) = e[j];
    }
    // The secant modulus of the curve at y_s (the resistance p itself is
    // counted against the deflection).
    for (int j = 0; j <= w.n; ++j) w.small_spring[j] = y_s(j + 4) > 0.0 ? std::fabs(es(j + 4)) : 0.0;
    return true;
}

enum class Closure { Closed, Failed, Status };

// Largest change of the deflections the last solve made.
double largest_change(const LateralWork& w) {
    double largest = 0.0;
    for (int s = 4; s <= w.n + 4; ++s) {
        largest = std::max(largest, std::fabs(w.plane_y.y(s) - w.prev_y(s)));
        if (w.planes == 2) largest = std::max(largest, std::fabs(w.plane_z.y(s) - w.prev_z(s)));
    }
    return largest;
}

// The deflections of both planes over every slot a solve writes (1..n + 6),
// stacked plane y then plane z, and back.
int stacked_slots(const LateralWork& w) { return std::min(w.n + 6, NODE_SLOTS); }

void stack(const LateralWork& w, double* out) {
    const int last = stacked_slots(w);
    std::copy_n(w.plane_y.y.ptr(), last, out);
    if (w.planes == 2) std::copy_n(w.plane_z.y.ptr(), last, out + last);
}

void unstack(const double* in, LateralWork& w) {
    const int last = stacked_slots(w);
    std::copy_n(in, last, w.plane_y.y.ptr());
    if (w.planes == 2) std::copy_n(in + last, last, w.plane_z.y.ptr());
}

// The mixed update of one solve that retries from its middle (see
// pile/secant_relaxation.h).
struct Acceleration {
    bool active = false;
    double change_before = 0.0;        // largest change of the last mixed step, 0: none yet
    SecantMixing mix;
    double iterate[MIXING_SIZE] = {};  // the iterate the last solve started from
    LateralWork middle;                // the plain iteration's state at its middle
    int middle_counter = 0;            // its iteration count there, 0: not reached
};

// After a solve of the mixed retry that did not close, before the moduli are
// taken again: replaces the solve's deflections by the mixed iterate and
// takes the secant bending stiffness again at it. A mixed step is judged by
// the change it left: where that did not fall, the history restarts from
// this solve (a plain step). False when that secant fails.
bool mixed_step(std::int32_t i, LateralWork& w, Acceleration& acc, double axial_force, bool secant_now) {
    const auto size = static_cast<std::size_t>(stacked_slots(w) * w.planes);
    const double change = largest_change(w);
    if (!(change < acc.change_before)) acc.mix.reset(static_cast<int>(size));
    acc.change_before = change;
    double solved[MIXING_SIZE], next[MIXING_SIZE];
    stack(w, solved);
    mixed_update(acc.mix, {acc.iterate, size}, {solved, size}, {next, size});
    unstack(next, w);
    return !secant_now || secant_pair(i, w, axial_force);
}

// The iteration on the soil moduli (and the secant bending stiffness) of
// both pile kinds, from the set-up moduli until the deflections settle.
// The plain iteration takes each solve whole; where it reaches the case's
// limit without closing, the solve is taken again from the state the plain
// iteration had at half the limit, with the mixed update, to the same limit.
// A pile the plain iteration closes is left exactly as it was.
Closure iterate(const PileJob& job, std::int32_t i, LateralWork& w, double axial_force, py::PyPileSolve& py_solve,
                bool& py_prepared, std::int32_t& status) {
    const bool nonlinear = run_control.nonlinear_ei > 0;
    const bool ei_from_previous = case_control.ei_from_previous == 1;
    const int limit = case_control.max_pile_iterations;
    const int middle = std::max(limit / 2, 1);
    thread_local Acceleration acc;
    acc.active = false;
    acc.middle_counter = 0;
    for (int counter = 1;;) {
        if (!acc.active && counter == middle) {
            acc.middle = w;
            acc.middle_counter = counter;
        }
        if (acc.active) stack(w, acc.iterate);
        // A zero pivot leaves the difference equations without a unique
        // solution: the pile fails as one that does not close.
        if (!solve_planes(w)) return Closure::Failed;
        if (nonlinear && !ei_from_previous && !secant_pair(i, w, axial_force)) return Closure::Failed;
        if (counter >= 2 && converged(w)) return Closure::Closed;
        ++counter;
        if (counter > limit && !acc.active && acc.middle_counter > 0) {
            w = acc.middle;
            counter = acc.middle_counter;
            acc.active = true;
            acc.change_before = 0.0;
            acc.mix.reset(stacked_slots(w) * w.planes);
            continue;
        }
        if (counter > limit) {
            warn_no_closure(i);
            return Closure::Failed;
        }
        if (acc.active && !mixed_step(i, w, acc, axial_force, nonlinear && !ei_from_previous))
            return Closure::Failed;

        if (w.user_pile) {
            user_moduli(job, i, w, py_solve, py_prepared);
        } else {
            deflections_at_nodes(w);
            if (!criteria_moduli(job, i, w, py_solve, py_prepared, status)) return Closure::Status;
        }
        movement_loads(w);
        if (nonlinear) {
            // ei_from_previous: the secant of the deflections just solved, taken
            // right before the next solve; either way the same deflections.
            if (ei_from_previous && !secant_pair(i, w, axial_force)) return Closure::Failed;
            for (int s = 4; s <= w.n + 5; ++s) {
                w.EI_y(s) = w.EI2_y(s);
                w.EI_z(s) = w.EI2_z(s);
            }
        }
    }
}

// Iterates a set-up pile; false when it failed (fail code and cleared result
// rows) or a lookup set the status.
bool close_pile(const PileJob& job, std::int32_t i, LateralWork& w, double axial_force, py::PyPileSolve& py_solve,
                bool py_prepared, std::int32_t& status) {
    const Closure c = iterate(job, i, w, axial_force, py_solve, py_prepared, status);
    if (c == Closure::Status) return false;
    if (c == Closure::Failed) {
        fail_pile(job, i);
        return false;
    }
    return true;
}

// Initial moduli. Two planes: a pile with its own user p-y set takes them
// from its curves at zero deflection, any other the subgrade moduli. One
// plane: a pile with its own user set starts from Es = k j h without a p-y
// evaluation, k one pound per cubic inch in the run's units, so that a deck
// and its SI twin start from the same moduli and take the same iterations;
// any other from one evaluation of the criteria at
// the trial deflections y_t (1 - j/n), the ratio in single precision. (The
// default-modulus lookup the criteria road also makes gives no warning and
// its values are replaced, so it is left out.) False when a lookup set the
// status.
template <int P>
bool initial_moduli(const PileJob& job, std::int32_t i, LateralWork& w, double y_head, py::PyPileSolve& py_solve,
                    bool& prepared, std::int32_t& status) {
    if constexpr (P == 2) {
        if (w.user_pile) user_moduli(job, i, w, py_solve, prepared);
        else subgrade_moduli(i, w);
        return true;
    }
    if (w.user_pile) {
        const double k = unit_weight_from_pci(1.0, run_control.units_system);
        for (int j = 0; j <= w.n; ++j) w.Es(j + 4) = k * (j * w.h);
        return true;
    }
    // The trial deflections relative to the soil.
    for (int j = 0; j <= w.n; ++j) {
        const float ratio = static_cast<float>(j) / static_cast<float>(w.n);
        w.r[j] = y_head * (1.0 - static_cast<double>(ratio)) - w.s_y[j];
    }
    return criteria_moduli(job, i, w, py_solve, prepared, status);
}

// The final and stiffness passes read the distributions along the pile;
// the other solves only the head outputs.
bool distributions_read(const PileJob& job) { return job.pass == PASS_FINAL || job.pass == PASS_STIFFNESS; }

// Head outputs that are not numbers would poison the cap equilibrium.
bool finite(std::initializer_list<double> v) {
    for (double x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

// ------------------------------------------------------- repeated solves

// A 3D solve of the iteration pass, entered without a status, inside a pile
// loop that keeps the pile's failure code, may take or leave a remembered
// solve (pile/lateral_repeat.h).
bool repeats_apply(const PileJob& job, std::int32_t status) {
    return repeat_mode() != RepeatMode::Off && job.pass == PASS_ITERATION && status == 0 &&
           pile_fail_slot != nullptr;
}

// Every input of a set-up 3D solve that its head outputs depend on, one
// value after the other: first those that differ from solve to solve (the
// head rows of both planes, the axial force) with the pile, its increments
// and property set, then the axial movement and force by slot, the soil
// movement and the distributed loads of both planes.
struct RepeatKey {
    static constexpr std::size_t HEAD = 9;
    static constexpr std::size_t MOST = HEAD + 6 * NODE_SLOTS + 3 * MAX_NODES;
    std::size_t size = 0;
    std::array<double, MOST> v;

    std::span<const double> head() const { return {v.data(), HEAD}; }
    std::span<const double> whole() const { return {v.data(), size}; }
    void add(double x) { v[size++] = x; }
    void add(const double* x, int count) {
        std::copy_n(x, count, v.data() + size);
        size += static_cast<std::size_t>(count);
    }
};

void key_head(RepeatKey& key, std::int32_t i, const LateralWork& w, std::span<const double, 2> y_head,
              std::span<const double, 2> theta, double axial_force) {
    key.size = 0;
    for (double x : {y_head[0], y_head[1], theta[0], theta[1], axial_force, static_cast<double>(i),
                     static_cast<double>(w.n), static_cast<double>(w.p), w.soil_movement ? 1.0 : 0.0})
        key.add(x);
}

void key_rest(RepeatKey& key, const LateralWork& w) {
    const int last = std::min(w.n + 7, NODE_SLOTS);
    for (const SlotArray* a : {&w.axial_disp, &w.axial_force, &w.w_y, &w.w_z, &w.f_y, &w.f_z}) key.add(a->ptr(), last);
    for (const double* a : {w.s_y, w.s_z, w.p_node}) key.add(a, w.n + 1);
}

// Tells whether a solve ended cleanly: no status, no failure code stored
// for the pile, no warning raised. The pile's failure-code cell holds a
// mark meanwhile, and gets its value back when the solve stored none.
class CleanWatch {
public:
    explicit CleanWatch(bool active) : slot_(active ? pile_fail_slot : nullptr) {
        if (slot_ == nullptr) return;
        warnings_ = warnings_raised_on_thread();
        kept_ = *slot_;
        *slot_ = NO_CODE_STORED;
    }
    ~CleanWatch() {
        if (slot_ != nullptr && *slot_ == NO_CODE_STORED) *slot_ = kept_;
    }
    CleanWatch(const CleanWatch&) = delete;
    CleanWatch& operator=(const CleanWatch&) = delete;

    bool clean(std::int32_t status) const {
        return slot_ != nullptr && status == 0 && *slot_ == NO_CODE_STORED &&
               warnings_raised_on_thread() == warnings_;
    }

private:
    static constexpr std::int32_t NO_CODE_STORED = std::numeric_limits<std::int32_t>::min();
    std::int32_t* slot_;
    std::int32_t kept_ = 0;
    std::uint64_t warnings_ = 0;
};

}  // namespace

template <int P>
void LLPSOLVE(const PileJob& job, std::int32_t i, std::span<const double, P> y_head,
              std::span<const double, P> theta, double axial_force, double torque, std::span<double, P> shear,
              std::span<double, P> moment, std::int32_t& status, std::span<const double, 3 * P> head_disp_local,
              std::span<const double, 9 * P * P> to_structure, std::span<const double, NODE_SLOTS> axial_disp_nodes,
              std::span<const double, NODE_SLOTS> axial_force_nodes) {
    thread_local LateralWork w;
    thread_local py::PyPileSolve py_solve;

    begin_solve(i, w, P, axial_disp_nodes, axial_force_nodes);
    soil_movement(job, i, w);
    distributed_loads(i, w);
    // A solve that repeats a remembered one takes its outputs; the
    // resultant's solves gather their whole inputs to be remembered.
    RepeatKey key;
    bool remember = false;
    if constexpr (P == 2) {
        if (repeats_apply(job, status)) {
            key_head(key, i, w, y_head, theta, axial_force);
            remember = repeat_mode() == RepeatMode::Remember;
            if (remember) {
                key_rest(key, w);
            } else if (head_remembered(i, key.head())) {
                key_rest(key, w);
                if (repeated_solve(i, key.whole(), shear, moment)) return;
            }
        }
    }
    const CleanWatch watch(remember);
    bool py_prepared = false;
    if (!initial_moduli<P>(job, i, w, y_head[0], py_solve, py_prepared, status)) return;
    bool sound = bending_stiffness(i, w, axial_force);
    axial_forces(i, w, axial_force);
    sound = FDHEAD(w.plane_y, pile_table.connection(i), y_head[0], theta[0], pile_table.spring_z(i), w.EI_y(4),
                   w.h) &&
            sound;
    if constexpr (P == 2)
        sound = FDHEAD(w.plane_z, pile_table.connection_y(i), y_head[1], theta[1], pile_table.spring_y(i),
                       w.EI_z(4), w.h) &&
                sound;
    if (!sound) {
        fail_pile(job, i);
        return;
    }
    if (!close_pile(job, i, w, axial_force, py_solve, py_prepared, status)) return;

    double sy = 0.0, sz = 0.0, my = 0.0, mz = 0.0;
    lateral_distributions(w, distributions_read(job), sy, sz, my, mz);
    if (!finite({sy, sz, my, mz})) {
        fail_pile(job, i);
        return;
    }
    shear[0] = sy;
    moment[0] = my;
    if constexpr (P == 2) {
        shear[1] = sz;
        moment[1] = mz;
        if (remember && watch.clean(status)) remember_solve(i, key.whole(), shear, moment);
    }
    if (job.pass == PASS_FINAL) {
        warn_curve_end(i, w, axial_force);
        const double head_shear[2] = {sy, sz};
        lateral_final_pass<P>(i, w, axial_force, torque, std::span<const double, P>(head_shear, P), head_disp_local,
                              to_structure);
    } else if (job.pass == PASS_STIFFNESS && small_deflection_springs(job, i, w, py_solve, status)) {
        lateral_stiffness_pass<P>(i, w, axial_force, torque, head_disp_local);
    }
}

template void LLPSOLVE<1>(const PileJob&, std::int32_t, std::span<const double, 1>, std::span<const double, 1>,
                          double, double, std::span<double, 1>, std::span<double, 1>, std::int32_t&,
                          std::span<const double, 3>, std::span<const double, 9>,
                          std::span<const double, NODE_SLOTS>, std::span<const double, NODE_SLOTS>);
template void LLPSOLVE<2>(const PileJob&, std::int32_t, std::span<const double, 2>, std::span<const double, 2>,
                          double, double, std::span<double, 2>, std::span<double, 2>, std::int32_t&,
                          std::span<const double, 6>, std::span<const double, 36>,
                          std::span<const double, NODE_SLOTS>, std::span<const double, NODE_SLOTS>);

void head_soil_movement(const PileJob& job, std::int32_t i, int planes, double& s1, double& s2) {
    s1 = s2 = 0.0;
    // Node 1 lies at the head: at cor_x in 3D, at head_depth in 2D.
    const double head_x = planes == 2 ? pile_table.cor_x(i) : pile_table.head_depth(i);
    const SoilMoveProfile& own = soil_move_profile;
    if (own.points(i) > 0) {
        if (i > own.depth.cols) return;
        const double d = head_x - pile_table.head_depth(i);  // along the axis from the head
        const int np = std::clamp(own.points(i), 0, PROFILE_NODES);
        profile_at_nodes(1, &d, np, &own.depth(1, i), &own.move_1(1, i), &s1);
        if (planes == 2) profile_at_nodes(1, &d, np, &own.depth(1, i), &own.move_2(1, i), &s2);
        return;
    }
    if (global_soil_movement.n_points <= 0) return;
    SMDATAPILE(i);
    const GlobalMoveProfile& g = global_move_profile;
    if (i < 1 || i > g.depth.cols) return;
    const double ground = pile_table.head_depth(i) + pile_table.stick_up(i);
    const int np = global_soil_movement.n_points;
    const double scale = job.move_scale;
    py::movement_at_nodes(1, &head_x, ground, np, &g.depth(1, i), &g.move_1(1, i), scale, &s1);
    if (planes == 2) py::movement_at_nodes(1, &head_x, ground, np, &g.depth(1, i), &g.move_2(1, i), scale, &s2);
}

void LATRESOLVE(std::int32_t i, double u, double v, double w, double& X, double& Y, double& Z) {
    const double th = pile_table.theta(i), be = pile_table.beta(i), al = pile_table.alpha(i);
    const double t1 = v * std::cos(th) - w * std::sin(th);
    const double t2 = v * std::sin(th) + w * std::cos(th);
    X = u * std::sin(be) - t1 * std::cos(be);
    const double r = u * std::cos(be) + t1 * std::sin(be);
    Y = r * std::cos(al) - t2 * std::sin(al);
    Z = r * std::sin(al) + t2 * std::cos(al);
}

}  // namespace pilecap::pile
