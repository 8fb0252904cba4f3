// The p-y criterion table: one entry per layer code.
#include "py/criteria.h"
#include "py/layers.h"
#include "py/user_curves.h"

namespace pilecap::py {

namespace {
// Soft clay under a code the table does not know: the same curve, no name.
PyCriterion unnamed_soft_clay() {
    PyCriterion c = PYSOFTCLAY;
    c.name = nullptr;
    return c;
}
}  // namespace

const PyCriterion& py_criterion(std::int32_t code) {
    static const PyCriterion* const table[15] = {
        nullptr,       &PYSOFTCLAY,  &PYSTCLAYFW, &PYSTCLAYNFW, &PYSAND,      &PYUSERLAYER,
        &PYLIMESTONE,  &PYSILT,      &PYAPISAND,  &PYWEAKROCK,  &PYSTCLAYNFWK, &PYLIQSAND,
        &PYELASTIC,    &PYSOFTCLAYJ, &PYMODSOFTK};
    static const PyCriterion other = unnamed_soft_clay();
    if (code >= 1 && code <= 14) return *table[code];
    return other;
}

}  // namespace pilecap::py
