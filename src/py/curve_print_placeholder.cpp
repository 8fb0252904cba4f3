// p-y curve print and export that have no curves to give yet, and user
// p-y curves of a pile that give no soil resistance yet.
#include "model/pile_nodes.h"
#include "py/curve_print.h"
#include "py/py_tables.h"

namespace pilecap {

void PYCURVEWR(std::int32_t& status) {}
void PROFILEEXP(std::int32_t& pile, std::int32_t& status) {}
void PYCURVEEXP(std::int32_t& pile, std::int32_t& status) {}

void PYUSERPILE(std::int32_t i, const double* y, double* es, const double* m1, const double* m2, double* es_move,
                double* p) {
    (void)i, (void)y, (void)m1, (void)m2, (void)es_move;
    for (int e = 0; e < NODE_SLOTS; ++e) es[e] = p[e] = 0.0;
}

}  // namespace pilecap
