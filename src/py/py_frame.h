// The p-y evaluation frame: for every node of one pile, the lateral soil
// reaction p and the secant modulus Es at the node's deflection, by the
// criterion of the soil layer that holds the node.
//
// The evaluation is split in two. py_prepare walks the layers and nodes of
// the pile once per pile solve and does everything that does not depend on
// the deflection: depths, diameters, soil lookups, equivalent depths, the
// ultimate resistance and curve constants of each node, the layer sums of
// ultimate resistance, the depth modifiers. It keeps one record per node
// evaluation in a PyWorkspace. py_evaluate then runs once per iteration of
// the pile solve over those records: deflection, curve, secant modulus,
// group factors, modifiers and sign. Neither allocates; both write only the
// pile's own cells.
//
// Every criterion is one entry of a table (PyCriterion) with one contract:
// build its per-node curve record from the soil at the node, give the
// resistance at a deflection, its rule at very small deflections and its
// default deflections for printed curves.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

#include "model/table.h"
#include "model/pile_nodes.h"
#include "model/input_optional.h"
#include "model/single_precision.h"
#include "py/eq_depth.h"
#include "py/layers.h"

namespace pilecap::py {

inline constexpr int PY_EXPORT_SLOTS = 25;  // points of one printed or stored curve

// State of the p-y evaluation shared by the criteria, the equivalent depth,
// the curve report and export and the embedded cap.
struct PyEvalState {
    std::int32_t n_curve_points = 0;     // points of the curve; 0: the 17 default points
    std::int32_t curve_request = 0;      // print request being printed
    Table1<double, PILE_SLOTS> cap_level_p;  // resistance at the cap level of pile i
    // (L, i): equivalent depth of the top of layer L on pile i (0 until computed);
    // LAYER_SLOTS rows, one column per pile row of the run (size_py_eval_state)
    Mat1<double> layer_eq_depth;
    // (L, i): ultimate resistance of layer L on pile i integrated to the last node evaluated
    Mat1<double> layer_pu_sum;
    Table1<double, PY_EXPORT_SLOTS> export_y;
    Table1<double, PY_EXPORT_SLOTS> export_p;
    std::int32_t curve_kind = 0;
    std::int32_t curve_depth_valid = 0;
    double curve_depth = 0.0;
    // 1 once the run has warned that the embedded-cap member crosses a layer
    // of user-defined p-y curves, which give the member no resistance.
    std::int32_t cap_member_user_warned = 0;
};

// Clears the evaluation state in place (equivalent depths and layer sums
// included, emptied: no pile has a column) and the pile ground levels; the
// start of a run renews the evaluation state with the whole p-y state.
void clear_py_eval_state();
// Gives the per-pile tables of the evaluation state one column per pile row
// 1..piles (at most PILE_SLOTS), every cell 0; on the analysis thread once
// the pile count is read, before any evaluation.
void size_py_eval_state(int piles);

inline constexpr double GROUND_TOL = f32(1e-6f);              // node counted below the ground from here
inline constexpr double Y_MIN = 1e-14;                        // minimum deflection of the curves, in

// The minimum deflection of the curves in the run's length unit: Y_MIN
// inches, converted exactly for an SI run. The criteria whose modulus at
// rest is their secant there (the cube-root and fourth-root laws of clay)
// then start a pile from the same springs in a deck and its SI twin.
double min_deflection(std::int32_t units_system);

// Soil and pile lookups the criteria need, at a vertical coordinate x (pile
// section at the axial coordinate s). The status cell receives a run-status
// code when the depth lies beyond the input curve of that property.
struct PySoilSource : EqDepthCharts {
    virtual double cohesion(double x, std::int32_t& status) const = 0;      // undrained cohesion
    virtual double cohesion_avg(double x, std::int32_t& status) const = 0;  // average from the ground
    virtual double unit_weight_avg(double x, std::int32_t& status) const = 0;
    virtual double e50(double x) const = 0;       // 0 where the input gives none
    virtual double k(double x) const = 0;         // subgrade modulus column (ES for elastic subgrade)
    virtual double j(double x) const = 0;         // J column
    virtual double e50_soft_default(double c) const = 0;  // default e50 of soft clay from c
    virtual double e50_stiff_default(double c) const = 0; // default e50 of stiff clay from c
    virtual double rock_modulus(double x) const = 0;      // rock modulus column Er
    virtual double k_clay_default(double c) const = 0;    // default k of clay from c and the loading
    virtual double phi(double x, std::int32_t& status) const = 0;  // friction angle, radians
    // Friction angle of layer L itself at x: at the layer's top its own
    // value there (the lookup gives the layer above's, or the mean of the
    // two), elsewhere the lookup's.
    virtual double phi_in_layer(double x, int /*L*/, std::int32_t& status) const { return phi(x, status); }
    virtual double k_sand_default(double phi, double g) const = 0;  // default k of sand from phi and g
    // Default k of a c-phi soil from phi, c, g and the loading.
    virtual double k_cphi_default(double phi, double c, double g) const = 0;
    virtual double diameter(double s) const = 0;          // pile diameter at axial coordinate s
};

// Opaque per-node curve record of a criterion (copied bytes of its own struct).
struct PyCurveParams {
    alignas(double) std::array<unsigned char, 160> bytes{};
    template <class T>
    void put(const T& v) {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(bytes));
        std::memcpy(bytes.data(), &v, sizeof(T));
    }
    template <class T>
    T get() const {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(bytes));
        T v;
        std::memcpy(&v, bytes.data(), sizeof(T));
        return v;
    }
    // The record put there, read in place (no copy): for the evaluations of
    // every iteration. The bytes, filled by put or copied from a record that
    // was, hold a T (a trivially copyable type, created there implicitly).
    template <class T>
    const T& view() const {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(bytes) &&
                      alignof(T) <= alignof(double));
        return *std::launder(reinterpret_cast<const T*>(bytes.data()));
    }
};

struct PyPileView;
struct PyNodeRecord;
struct PyWorkspace;

// Running values of one criterion call over a layer, cleared at the layer's
// first node in each pass: the nodes prepared so far (the first one's x, the
// previous one's x and soil value, the trapezoid integral of that value) and
// the layer sum of ultimate resistance with the previous node's pu.
struct PyLayerRun {
    bool started = false;    // a node of this pass has been prepared
    double first_x = 0.0;
    double prev_x = 0.0;
    double prev_value = 0.0;
    double integral = 0.0;
    double sum = 0.0;        // layer sum of ultimate resistance
    double prev_pu = 0.0;    // ultimate resistance of the node prepared before
};

// Layer average of a soil value (cohesion, rock strength) from the first
// node prepared in this pass down to x, by trapezoids between the nodes: the
// value itself at the first node.
double running_layer_average(PyLayerRun& run, double x, double value);

// What a criterion sees of the node it prepares.
struct PyNodeSite {
    const PyPileView* view = nullptr;
    std::int32_t layer = 1;
    std::int32_t node = 1;
    std::int32_t pass = 2;
    bool first_in_layer = false;
    PyLayerRun* run = nullptr;  // running values of this criterion call
    double x = 0.0;   // vertical coordinate
    double z = 0.0;   // depth below the ground surface
    double D = 0.0;   // diameter (cap width where the frame substitutes it)
    // Filled by the criterion: the depth used in its formulas and the
    // ultimate resistance for the layer integration (static and cyclic).
    double zeq = 0.0;
    double pu_static = 0.0;
    double pu_cyclic = 0.0;
    double pu_weight = 0.0;  // weighted trapezoids: the weight F of the node's pu
};

// Depth used in the formulas at the node: z in layer 1; below it the
// equivalent depth of the layer top plus the distance from the top,
// computing the equivalent depth at the first node of the layer when it is
// not yet known (eq gives the criterion's values for that computation).
double frame_zeq(const PyNodeSite& site, EqDepthInputs eq);

enum class PyIntegration : std::uint8_t {
    frame,      // node length times the static or cyclic ultimate resistance
    none,       // the layer sum stays 0
    trapezoid,  // trapezoids between nodes at the pile's first spacing, whatever the loading
    // Node length times the weight F times the mean pu of this node and the
    // one prepared before in the pass (0 at the first), by the loading.
    weighted_trapezoid,
    // Node length, spacing of the pile's first two nodes, times the static
    // pu whatever the loading.
    static_pile_spacing,
    // Nothing at the layer's first node, then the pile's first spacing times
    // pu at every node, and at the last node also the rest of the layer.
    rock_spacing,
    any_loading,     // node length times the ultimate resistance, whatever the loading
    node_trapezoid,  // node length times the mean of the node's and the previous node's
                     // ultimate resistance (0 before the first node of the call), whatever the loading
};

struct PyCriterion {
    const char* name = nullptr;  // printed criterion name; null: no name line
    std::int32_t kind = 1;       // curve kind code of stored curves
    // Whole curves: runs the cap-level pass and takes the cap width there (in
    // solution every criterion gives the cap-level resistance, py_prepare).
    bool cap_pass = true;
    bool x_before_header = false;  // print mode: the x record of the plot file comes first
    bool stores_cap_p = true;    // whole curves: pass 1 stores the cap-level resistance
    PyIntegration integration = PyIntegration::frame;
    // Reads the soil at the node and builds the curve record; false when a
    // lookup set the status (the rest of the layer is not evaluated).
    bool (*prepare)(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) = nullptr;
    // Unfactored resistance at a deflection y >= 1e-14.
    double (*resistance)(const PyCurveParams& curve, double y) = nullptr;
    // Rule below 1e-14 (null: the secant rule holds down to zero): the
    // unfactored p and the modulus Es, which takes no group factor or modifier.
    void (*small)(const PyCurveParams& curve, double y, double& p, double& es) = nullptr;
    // Deflection below which `small` holds (null: 1e-14).
    double (*small_below)(const PyCurveParams& curve) = nullptr;
    // Modulus at exactly zero deflection before y-multiplier and modifiers
    // (null: not used).
    double (*zero_modulus)(const PyCurveParams& curve) = nullptr;
    // zero_modulus serves every deflection below 1e-14 (p stays the curve's).
    bool zero_modulus_below_min = false;
    // Stored curves keep the working deflection and the resistance without
    // group factors or modifiers.
    bool store_unfactored = false;
    // Solution mode: a node at rest takes the secant modulus at the first
    // default deflection (the curve has no modulus at zero deflection).
    bool secant_at_rest_from_default_y = false;
    // Default deflection j = 1..17 of a printed or stored curve.
    double (*default_y)(const PyCurveParams& curve, int j) = nullptr;
    // Print mode: the header block of a node on the echo report (z depth
    // below the ground, zeq the depth used), the x record of the plot file
    // following it.
    void (*print_header)(const PyCurveParams& curve, double z, double zeq) = nullptr;
    // Print mode: one point (null: the rows of the frame).
    void (*print_point)(double y, double p) = nullptr;
    // Modulus printed with the small-deflection warning (null: no warning).
    double (*small_modulus)(const PyCurveParams& curve) = nullptr;
    // Criteria that walk their layer their own way and read no curve of the
    // frame's (the user-defined curves of a layer): the preparation of layer
    // L, appending its records to ws, in place of the frame's node walk, and
    // the per-iteration evaluation of one of those records in place of the
    // frame's secant rule (arrays hold node k at [k - 1]).
    void (*prepare_layer)(const PyPileView& v, int L, PyWorkspace& ws) = nullptr;
    void (*evaluate)(const PyPileView& v, const PyNodeRecord& r, const double* y, double* es, double* p) = nullptr;
    // Solution mode: the frame's rule over the leading records of `rest`
    // whose entry is `self` (this one), compiled with the entry's own fields
    // and curve functions (solution_nodes of py/node_rule.h); returns how
    // many records it evaluated. Null: the same rule through the entry's
    // pointers. Arrays as for `evaluate`.
    std::size_t (*solution_nodes)(const PyCriterion& self, const PyPileView& v, std::span<const PyNodeRecord> rest,
                                  const double* y, double* es, double* p) = nullptr;
};

// The frame's rows of one printed point: the echo-report row (21 blanks,
// deflection and converted resistance) and the plot-file record "(1P,2(1X,G15.8))".
void print_point_rows(double y, double p);
// The echo-report row alone.
void print_echo_row(double y, double p);

// A lookup's status st taken into the routine's status: true when the
// lookup failed (st not 0), so that the criterion ends its layer.
inline bool lookup_stopped(std::int32_t st, std::int32_t& status) {
    if (st == 0) return false;
    status = st;
    return true;
}
// The same rows with the plot-file record "(1P,2(2X,G15.8))".
void print_point_rows_2x(double y, double p);

// Criterion of a layer code; codes outside 1..14 are soft clay without a name.
const PyCriterion& py_criterion(std::int32_t code);

// Everything the frame reads about one pile and the run, gathered by the
// caller from the model tables.
struct PyPileView {
    std::int32_t pile = 1;           // pile whose nodes are evaluated
    std::int32_t n_nodes = 1;        // n_increments + 1
    double head_depth = 0.0;         // x of the pile head
    double stick_up = 0.0;           // distance from the head down to the ground
    std::int32_t n_layers = 0;
    const std::int32_t* criterion = nullptr;  // [L - 1]
    const double* top = nullptr;              // [L - 1]
    const double* bottom = nullptr;           // [L - 1]
    double p_mult = 1.0, y_mult = 1.0;        // group factors of the factor pile
    // Depth modifiers: on when the run asks for them; the set (n points,
    // depth / p / y factors) applies when it has a positive number.
    bool modifiers_on = false;
    std::int32_t modifier_set = 0;
    std::int32_t n_modifier_points = 0;
    const double* modifier_depth = nullptr;
    const double* modifier_p = nullptr;
    const double* modifier_y = nullptr;
    std::int32_t static_loading = 1;
    double n_cycles = 1.0;           // load cycles of a cyclic analysis (at least 1)
    std::int32_t units_system = 1;
    std::int32_t cap_passive_option = 0;
    std::int32_t layered_eq_depth = 0;
    std::int32_t eq_depth_on_type_change = 0;
    double width_zz = 0.0, thickness_xx = 0.0;
    // The equivalent lateral load of an embedded cap reads the resistance at
    // the cap level of every pile: embedded cap (option 1, or 2 and more
    // with the lateral model 0).
    bool cap_level_load = false;
    std::int32_t mode = 0;       // 0 solution, 1 whole curves
    std::int32_t store_points = 0;      // whole curves: 0 printed, 1 stored for the curve-data file
    bool cap_member = false;            // the pile is the embedded cap's member
    double cap_move = 0.0;              // the cap's lateral movement relative to the soil (own user curves at the cap level)
    const double* request_y = nullptr;  // mode 1: the requested deflections (n_curve_points)
    const PySoilSource* soil = nullptr;
    // User-defined p-y curves: the pile's set |py_set| (null when the run
    // has none or the pile names none) and the increment length of its
    // property set, by which their layer sums integrate.
    const UserPyCurveSet* user_set = nullptr;
    double increment_length = 0.0;
};

// One node evaluation prepared for the iterations.
struct PyNodeRecord {
    const PyCriterion* criterion = nullptr;
    std::int32_t node = 1;
    std::int32_t pass = 2;
    double x = 0.0;
    double z = 0.0;
    double zeq = 0.0;
    double pm = 1.0, ym = 1.0;   // depth modifiers
    bool modified = false;       // modifiers on and a positive set
    // Solution mode: the resistance at the cap level (node 1 with the cap
    // width), kept in cap_level_p; no modulus or reaction is written.
    bool cap_level = false;
    PyCurveParams curve;
};

inline constexpr int PY_RECORD_SLOTS = NODE_SLOTS + LAYER_SLOTS;

struct PyWorkspace {
    std::int32_t n_records = 0;
    std::array<PyNodeRecord, PY_RECORD_SLOTS> record;
    std::span<const PyNodeRecord> prepared() const {
        return {record.data(), static_cast<std::size_t>(n_records)};
    }
};

// Deflection-independent pass over the layers of a pile (see above). A
// lookup that sets the status ends the layer's evaluation; the later layers
// are still prepared.
void py_prepare(const PyPileView& v, PyWorkspace& ws, std::int32_t& status);

// Per-iteration pass. Arrays hold node k at [k - 1]: deflection y relative
// to the soil (signed in one plane, the length of the relative deflection
// vector in two; the curve is read at its magnitude) in, Es and p out.
void py_evaluate(const PyPileView& v, std::span<const PyNodeRecord> records, const double* y, double* es, double* p);
inline void py_evaluate(const PyPileView& v, const PyWorkspace& ws, const double* y, double* es, double* p) {
    py_evaluate(v, ws.prepared(), y, es, p);
}

// Vertical coordinate of node k of the pile; points above the head and
// beyond the tip lie on the straight line of the equal increments.
double frame_node_x(const PyPileView& v, int k);

// Closing step of a whole-pile evaluation: Es = 0 at the nodes above the
// ground, and the ground coordinate kept relative to node 1.
void py_close(const PyPileView& v, double* es);

// The nodes of a pile above its ground (node numbers in order), which the
// closing step clears: found once per pile solve, since neither the node
// depths nor the ground change between the solve's iterations.
struct PyAboveGround {
    std::int32_t n = 0;
    std::array<std::int32_t, NODE_SLOTS> node{};
};
void py_find_above_ground(const PyPileView& v, PyAboveGround& above);
// The closing step with the nodes found for the pile of v.
void py_close(const PyPileView& v, const PyAboveGround& above, double* es);

// Whole evaluation of one pile (prepare, evaluate, close) with the calling
// thread's own workspace; the close is skipped when the status is set.
void py_curve(const PyPileView& v, std::int32_t& status, const double* y, double* es, double* p);

}  // namespace pilecap::py
