// Renewal of the node tables at the start of a run, the group factors at 1
// (no reduction).
#include "model/node_tables.h"

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_node_tables() {
    renew(node_tables);
    GroupFactors& g = node_tables.group_factors;
    for (auto* t : {&g.p_mult, &g.y_mult, &g.p_mult_y, &g.y_mult_y, &g.p_mult_z, &g.y_mult_z}) t->data.fill(1.0);
}

}  // namespace pilecap::model
