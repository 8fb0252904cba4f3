// Renewal of the run's state held in this layer at the start of a run: each
// subsystem's struct renewed whole, so a part added to it later is renewed
// too.
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "model/node_tables.h"
#include "model/pile_load_state.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_case_state() { renew(case_state); }

void reset_pile_load_state() { renew(pile_load_state); }

void reset_estimation_state() { renew(estimation_run); }

void reset_solver_state() { renew(solver_state); }

void reset_run_status_state() { renew(run_status_state); }

void reset_node_tables() {
    renew(node_tables);
    GroupFactors& g = node_tables.group_factors;
    for (auto* t : {&g.p_mult, &g.y_mult, &g.p_mult_y, &g.y_mult_y, &g.p_mult_z, &g.y_mult_z}) t->data.fill(1.0);
}

}  // namespace pilecap::model
