// The p-y criterion table: one entry per layer code. Codes whose criterion
// is not built in yet carry their name and kind but no curve, so their
// layers give no resistance.
#include "py/criteria.h"
#include "py/layers.h"

namespace pilecap::py {

namespace {
constexpr PyCriterion pending(const char* name, std::int32_t kind) {
    PyCriterion c;
    c.name = name;
    c.kind = kind;
    return c;
}

const PyCriterion PYUSERLAYER = pending("P-Y CURVE COMPUTED BY INTERPOLATION BETWEEN USER-DEFINED P-Y CURVES", 0);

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
