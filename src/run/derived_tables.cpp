// The derived-table stage: the tables every later stage reads, built from the
// input records (in internal units) before the input is echoed.
#include "run/derived_tables.h"

#include "model/cap_member.h"
#include "model/case_defaults.h"
#include "model/global_soil_move.h"
#include "model/moment_curvature.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/soil_profile.h"
#include "model/soil_reach.h"
#include "model/user_py_curves.h"
#include "pile/pile_results.h"
#include "profiles/user_head_curves.h"
#include "py/group_factor_build.h"
#include "py/py_frame.h"
#include "run/layers.h"

namespace pilecap::run {

void size_pile_tables(int piles) {
    size_pile_nodes(piles);
    size_global_move_profile(piles);
    size_py_eval_state(piles);
    size_pile_heads(piles);
}

// DERIVEDTABLES(status): the cap width before the property sets (the cap
// member's set reads it), the pile table before the soil profile (which sets
// the cap member's ground line).
void DERIVEDTABLES(std::int32_t& status) {
    if (status != ST_OK) return;
    load_case_defaults();
    const bool two_d = run_control.analysis_type == ANALYSIS_2D;
    size_pile_tables((two_d ? pile_group_2d.n_groups : pile_group_3d.n_groups) + 1);
    derive_cap_width();
    build_pile_table();
    build_property_sets();
    // The group factors read the section diameters, built only for sound sets.
    if (segment_faults.rows.empty()) py::build_group_factors();
    build_moment_curvature();
    SOILTABLES(status);
    if (status != ST_OK) return;
    build_user_py_curves();
    build_user_head_curves();
    warn_piles_above_soil();
}

}  // namespace pilecap::run
