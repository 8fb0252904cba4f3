// Elastic subgrade p-y line: p = D ES y, capped at D ST when a maximum stress
// transfer ST is given.
#pragma once

#include "py/layers.h"

namespace pilecap::py {

struct ElasticCurve {
    double D = 0.0;   // pile diameter
    double es = 0.0;  // elastic subgrade modulus ES (force / length^3)
    double st = 0.0;  // maximum stress transfer ST (stress); 0 or less: no cap
};

// Resistance at deflection y >= 0.
double elastic_p(const ElasticCurve& c, double y);
// Modulus of the line at zero deflection, D ES (before group factors).
inline double elastic_initial_modulus(const ElasticCurve& c) { return c.D * c.es; }
// Default deflection j (1..17): (j - 1) dy with dy = (ST / ES) / 10 when ST > 0,
// else 0.0031250000465661287 D.
double elastic_default_y(const ElasticCurve& c, int j);

}  // namespace pilecap::py
