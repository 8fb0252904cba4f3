// The input echo stage: writes the echo report in table order and builds the
// derived tables the analysis reads.
#include "echo/curve_tables.h"
#include "echo/echo_tables.h"
#include "model/moment_curvature.h"
#include "model/soil_profile.h"
#include "model/global_soil_move.h"
#include "model/pile_nodes.h"
#include "model/run_codes.h"
#include "pile/pile_results.h"
#include "py/py_frame.h"
#include "echo/table_c.h"
#include "model/run_status.h"
#include "echo/echo_tables.h"
#include "echo/layers.h"

namespace pilecap::echo {

void size_pile_tables(int piles) {
    size_pile_nodes(piles);
    size_global_move_profile(piles);
    size_py_eval_state(piles);
    size_pile_heads(piles);
}

// INPUTECHO(status): head, pile cap, loads, pile groups, pile properties, soil
// data, input and generated axial and torsional curves and moment-curvature
// sets, the reduction factors along depth, the soil movement and the group
// reduction factors, in this order; returns at once when the status is not 0 on entry,
// and stops after the first table that sets it.
void INPUTECHO(std::int32_t& status) {
    if (status != ST_OK) return;
    const bool two_d = run_control.analysis_type == ANALYSIS_2D;
    size_pile_tables((two_d ? pile_group_2d.n_groups : pile_group_3d.n_groups) + 1);
    ECHOHEAD();
    TABLEB();
    TABLEC(status);
    if (status != ST_OK) return;
    TABLED();
    TABLEE(status);
    if (status != ST_OK) return;
    TABLEF(status);
    if (status != ST_OK) return;
    TABLEGHI(status);
    if (status != ST_OK) return;
    TABLEJ(status);
    if (status != ST_OK) return;
    TABLEJK();
}

}  // namespace pilecap::echo
