// The per-iteration rule of a frame node: the working deflection, the
// curve's resistance and secant modulus, the group factors, the depth
// modifiers and the sign of the reaction.
//
// The rule reads the criterion's entry for its curve functions and options.
// It is inline so that a criterion can instantiate the solution pass over
// its own entry (solution_nodes<ENTRY>, named in the entry itself): the
// entry's fields are then constants where the rule is compiled, its options
// fold away and its curve functions are called directly (and inlined) in
// place of through pointers, node after node, iteration after iteration.
// Entries without one take the same rule through the pointers; the two
// evaluate the same expressions in the same order, so they give the same
// values bit for bit.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>

#include "py/py_state.h"
#include "py/layers.h"

namespace pilecap::py {

struct PyNodeResult {
    double p = 0.0;   // unfactored resistance of the curve at the working deflection
    double es = 0.0;  // secant modulus at the node's deflection
};

// The y-multiplier of a record: the group factor times the depth modifier's.
inline double record_y_mult(const PyPileView& v, const PyNodeRecord& r) {
    return r.modified ? v.y_mult * r.ym : v.y_mult;
}

// Resistance and secant modulus of criterion c's curve at record r. The
// group factors and depth modifiers stretch the curve: a node of deflection
// ya reads the curve at the working deflection yw = ya / (y_mult ym), and
// its reaction is p_mult pm p(yw), so the secant is Es = p_mult pm p(yw) / ya
// and the reaction lies on the curve a report prints, (yw y_mult ym,
// p_mult pm p(yw)). Below the small-deflection limit the curve is its
// initial line p = Es0 yw, whose secant at the node is p_mult pm Es0 /
// (y_mult ym); the modulus at zero deflection of the criteria that have one
// is scaled the same way.
inline PyNodeResult node_curve(const PyCriterion& c, const PyPileView& v, const PyNodeRecord& r, double yw,
                               double ya) {
    PyNodeResult out;
    const double pm = r.modified ? v.p_mult * r.pm : v.p_mult;
    const double ym = record_y_mult(v, r);
    const double small_below = c.small_below != nullptr ? c.small_below(r.curve) : Y_MIN;
    if (yw < small_below && c.small != nullptr) {
        double es0 = 0.0;
        c.small(r.curve, yw, out.p, es0);
        out.es = pm * es0 / ym;
        return out;
    }
    const bool zero_rule = c.zero_modulus_below_min ? yw < Y_MIN : yw == 0.0;
    if (zero_rule && c.zero_modulus != nullptr) {
        out.p = yw == 0.0 ? 0.0 : c.resistance(r.curve, yw);
        out.es = pm * c.zero_modulus(r.curve) / ym;
    } else {
        out.p = c.resistance(r.curve, yw);
        // A node at rest reads the secant at the working deflection given.
        out.es = pm * out.p / (ya > 0.0 ? ya : yw * ym);
    }
    return out;
}

// Soil reaction of a node whose deflection relative to the soil is yr: the
// factored resistance against it.
inline double signed_reaction(const PyPileView& v, const PyNodeRecord& r, double p, double yr) {
    const double P = p * v.p_mult;
    double reaction = yr > 0.0 ? -P : P;
    if (r.modified) reaction *= r.pm;
    return reaction;
}

// Solution mode, one record of criterion c: Es and p at its node (arrays
// hold node k at [k - 1]), or the resistance at the cap level for a
// cap-level record. y is the node's deflection relative to the soil, as the
// pile solution forms it: signed in one plane, the length of the relative
// deflection vector in two. The curve is read at its magnitude.
inline void evaluate_solution(const PyCriterion& c, const PyPileView& v, const PyNodeRecord& r, const double* y,
                              double* es, double* p) {
    const std::size_t slot = static_cast<std::size_t>(r.node - 1);
    const double yk = y[slot];
    const double ya = std::fabs(yk);
    if (r.cap_level) {
        // The cap's own resistance: its curve, without factors, at the head's
        // deflection relative to the soil there (the cap carries the head).
        py_state.py_eval_state.cap_level_p(v.pile) = node_curve(c, v, r, ya, ya).p;
        return;
    }
    double yw = ya / record_y_mult(v, r);
    // A criterion without a modulus at rest takes the secant at its first
    // default deflection there; the reaction of a node at rest stays 0.
    const bool at_rest = c.secant_at_rest_from_default_y && yw == 0.0;
    if (at_rest) yw = c.default_y(r.curve, 1);
    PyNodeResult n = node_curve(c, v, r, yw, ya);
    if (at_rest) n.p = 0.0;
    es[slot] = n.es;
    p[slot] = signed_reaction(v, r, n.p, yk);
}

// The solution pass over the leading records of `rest` that belong to the
// entry `self` (C itself, or a copy of it under another name), in order,
// with C's fields known where it is compiled (see above); returns how many
// it evaluated. Everything it calls is compiled into it (flatten), so the
// curve's resistance and small-deflection rule cost no call of their own.
template <const PyCriterion& C>
[[gnu::flatten]] std::size_t solution_nodes(const PyCriterion& self, const PyPileView& v,
                                            std::span<const PyNodeRecord> rest, const double* y, double* es,
                                            double* p) {
    std::size_t k = 0;
    for (; k < rest.size() && rest[k].criterion == &self; ++k) evaluate_solution(C, v, rest[k], y, es, p);
    return k;
}

}  // namespace pilecap::py
