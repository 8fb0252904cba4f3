// User p-y curves of a pile's own set that give no soil resistance yet.
#include "model/pile_nodes.h"
#include "py/py_tables.h"
#include "py/layers.h"

namespace pilecap::py {

void PYUSERPILE(std::int32_t i, const double* y, double* es, const double* m1, const double* m2, double* es_move,
                double* p) {
    (void)i, (void)y, (void)m1, (void)m2, (void)es_move;
    for (int e = 0; e < NODE_SLOTS; ++e) es[e] = p[e] = 0.0;
}

}  // namespace pilecap::py
