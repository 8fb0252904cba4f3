// User-defined p-y curves: whole curves given at chosen depths, read at a
// node by interpolating between the two curves whose depths bracket it.
//
// Two roads use them. A soil layer of criterion 5 (PYUSERLAYER) takes the
// resistance of the pile's nodes inside it from the pile's set |py_set|;
// it is an entry of the p-y frame with a layer walk and an evaluation of
// its own. A pile with its own set (py_set > 0 with user p-y curves in the
// run) takes every node from that set instead of the soil criteria
// (PYUSERPILE, split the same way: prepared once per pile solve, evaluated
// once per iteration).
//
// At a node the secant modulus and the resistance are both interpolated
// between the two curves, so the reaction is the modulus times the
// deflection; a node at a curve's depth takes that curve alone. The curve
// search starts at curve 2 in each pass and only moves forward from node to
// node within it; it is made once per preparation. Curves that end above a node: the message on the results
// report and the log, the pile failure code PF_PY_TOO_SHORT, and the nodes
// from there on keep what the caller passed.
#pragma once

#include <cstdint>
#include <span>

#include "model/single_precision.h"
#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

// Fraction of the pile-head coordinate at which the curves of the cap
// level are read (a single-precision 0.99, widened).
inline constexpr double USER_CAP_LEVEL = f32(0.99f);

// Curves of a set that bracket a depth xs: the deeper curve `upper` and the
// shallower `lower` (the same curve when xs is that curve's own depth, or
// the set has one curve), with t = (x(upper) - xs) / (x(upper) - x(lower)),
// 0 when they are one curve. Above the first curve t exceeds 1 and the
// values are extrapolated from curves 1 and 2.
struct UserBracket {
    std::int32_t lower = 1;
    std::int32_t upper = 1;
    double t = 0.0;
};

// Forward-only search over the curves of one set (null: the pile names no
// set, so no curve reaches any node). `c` starts at 2 and never goes back
// within one pass over the nodes.
struct UserCurveSearch {
    const UserPyCurveSet* set = nullptr;
    std::int32_t c = 2;
    double near = 0.0;  // a depth this close to a curve's is read on that curve alone
};

// Moves the search to depth xs and gives the bracketing curves; false when
// the curves end above xs. Never reads past n_curves: a set of one curve
// serves the depths at or above that curve and no deeper one.
bool user_curve_bracket(UserCurveSearch& search, double xs, UserBracket& b);

// Resistance of one curve at deflection yd: linear between its points (the
// first segment extended below its first point), and the last point's p
// beyond its last point.
double user_curve_p(const UserPyCurve& curve, double yd);

// b's interpolation of a value of the deeper curve (at_upper) and of the
// shallower one (at_lower): at_upper - (at_upper - at_lower) t.
inline double user_interpolate(const UserBracket& b, double at_upper, double at_lower) {
    return at_upper - (at_upper - at_lower) * b.t;
}

// Record of one node evaluation by user curves, kept in the node record's
// curve bytes.
struct UserNodeRecord {
    UserBracket b;
    std::int32_t offset = -1;  // node k sits at element [k + offset] of the arrays
    bool fails = false;        // the curves end above this node: message and failure, nothing written
    bool zero_only = false;    // a node of an own-set pile above the origin: Es = 0 alone
    bool cap_point = false;    // cap-level pass for the cap's lateral load: the curves at the cap level, cap_level_p kept
    bool own_set = false;      // PYUSERPILE rules (cap-level deflection, modifier on p)
    bool in_arrays = true;     // false for points above a buried head (layer sums only)
};

// The criterion entry of layer code 5.
extern const PyCriterion PYUSERLAYER;

// Preparation of a pile with its own set into ws: the cap-level pass over
// nodes 1 and 2 when the cap is embedded, then every node, node k placed at
// head_depth + (k - 1) h; records in slot order (node k at [k + 2]).
void user_pile_prepare(const PyPileView& v, PyWorkspace& ws);

// Per-iteration evaluation of user-curve records: y in, Es and p out, each
// at the element the record names.
void user_curves_evaluate(const PyPileView& v, std::span<const PyNodeRecord> records, const double* y, double* es,
                          double* p);

}  // namespace pilecap::py
