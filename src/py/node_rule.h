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

#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

struct PyNodeResult {
    double p = 0.0;   // unfactored resistance
    double es = 0.0;  // secant modulus
};

// Resistance and secant modulus of criterion c's curve at record r for the
// working deflection yw: the small-deflection rule below its limit, the
// modulus at zero deflection where the criterion has one, else the secant
// with the group factors; the depth modifiers on the modulus.
inline PyNodeResult node_curve(const PyCriterion& c, const PyPileView& v, const PyNodeRecord& r, double yw) {
    PyNodeResult out;
    const double small_below = c.small_below != nullptr ? c.small_below(r.curve) : Y_MIN;
    if (yw < small_below && c.small != nullptr) {
        c.small(r.curve, yw, out.p, out.es);
        return out;
    }
    const bool zero_rule = c.zero_modulus_below_min ? yw < Y_MIN : yw == 0.0;
    if (zero_rule && c.zero_modulus != nullptr) {
        out.p = yw == 0.0 ? 0.0 : c.resistance(r.curve, yw);
        out.es = c.zero_modulus(r.curve) / v.y_mult;
    } else {
        out.p = c.resistance(r.curve, yw);
        out.es = out.p * v.p_mult / yw / v.y_mult;
    }
    if (r.modified) out.es = out.es * r.pm / r.ym;
    return out;
}

// Soil reaction of a node of deflection yk in soil that moves by s: the
// factored resistance against the relative deflection.
inline double signed_reaction(const PyPileView& v, const PyNodeRecord& r, double p, double yk, double s) {
    const double P = p * v.p_mult;
    double reaction = yk > s ? -P : P;
    if (r.modified) reaction *= r.pm;
    return reaction;
}

// Solution mode, one record of criterion c: Es, Es times the soil movement
// and p at its node (arrays hold node k at [k - 1]), or the resistance at
// the cap level for a cap-level record.
inline void evaluate_solution(const PyCriterion& c, const PyPileView& v, const PyNodeRecord& r, const double* y,
                              double* es, const double* m1, const double* m2, double* es_move, double* p) {
    const std::size_t slot = static_cast<std::size_t>(r.node - 1);
    const double s = v.soil_movement ? std::sqrt(m1[slot] * m1[slot] + m2[slot] * m2[slot]) : 0.0;
    const double yk = y[slot];
    double yw = v.soil_movement ? std::fabs(yk - s) : std::fabs(yk);
    if (c.deflection_per_y_mult) {
        if (!v.soil_movement) yw = std::fabs(yk) / v.y_mult;
        if (yw == 0.0) yw = c.default_y(r.curve, 1);
    }
    const PyNodeResult n = node_curve(c, v, r, yw);
    if (r.cap_level) {
        py_state.py_eval_state.cap_level_p(v.pile) = n.p;
        return;
    }
    es[slot] = n.es;
    if (v.soil_movement) es_move[slot] = n.es * s;
    p[slot] = signed_reaction(v, r, n.p, yk, s);
}

// The solution pass over the leading records of `rest` that belong to the
// entry `self` (C itself, or a copy of it under another name), in order,
// with C's fields known where it is compiled (see above); returns how many
// it evaluated. Everything it calls is compiled into it (flatten), so the
// curve's resistance and small-deflection rule cost no call of their own.
template <const PyCriterion& C>
[[gnu::flatten]] std::size_t solution_nodes(const PyCriterion& self, const PyPileView& v,
                                            std::span<const PyNodeRecord> rest, const double* y, double* es,
                                            const double* m1, const double* m2, double* es_move, double* p) {
    std::size_t k = 0;
    for (; k < rest.size() && rest[k].criterion == &self; ++k)
        evaluate_solution(C, v, rest[k], y, es, m1, m2, es_move, p);
    return k;
}

}  // namespace pilecap::py
