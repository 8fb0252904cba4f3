// The one pile of the printed-curve and curve-data tests, written straight
// into the tables: 400 in long, 20 increments, tapered from 18 in at the
// head to 12 in at the tip, in three layers of soft clay (c = 5 psi,
// 0.04 pci, e50 0.02) with a layer of user curves (code 5) between the
// first and the last, English units with forces in pounds, static loading.
#pragma once

#include "model/case_state.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/solver_state.h"
#include "model/unit_labels.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"
#include "profiles/soil_fixture.h"
#include "support/layers.h"

namespace pilecap::pytest {

// user_top, user_bottom: the layer of user curves; soft clay from clay_top
// to it and from it to 400.
inline void curve_pile(double clay_top, double user_top, double user_bottom, double head, double stick_up) {
    testing::PointValues v;
    v.unit_weight = 0.04;
    v.cohesion = 5.0;
    v.e50 = 0.02;
    testing::make_profile({testing::LayerSpec{1, clay_top, user_top, v, v},
                           testing::LayerSpec{5, user_top, user_bottom, v, v},
                           testing::LayerSpec{1, user_bottom, 400.0, v, v}});
    input_records.lists.run_control.analysis_type = 3;
    input_records.lists.run_control.force_in_kips = 0;
    UNITLABELSET(1, 0);
    case_state.case_control.static_loading = 1;  // the loading of the last analysis
    input_records.lists.n_piles = 1;
    // The tables with a column per pile row, laid out once for the pile and the cap member.
    if (pile_nodes.node_depth.cols == 0) pilecap::run::size_pile_tables(n_piles + 1);
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.n_increments(1) = 20;
    derived_tables.tables.property_sets.length(1) = 400.0;
    PropertySegment& s = derived_tables.tables.property_segments;
    s.top_x(1, 1) = 0.0;
    s.bottom_x(1, 1) = 400.0;
    s.top_x(1, 2) = 480.0;
    s.diameter(1, 1) = {18.0, 12.0};
    derived_tables.tables.pile_table.property_set(1) = 1;
    derived_tables.tables.pile_table.cor_x(1) = derived_tables.tables.pile_table.head_depth(1) = head;
    derived_tables.tables.pile_table.stick_up(1) = stick_up;
    node_tables.group_factors.p_mult(1) = node_tables.group_factors.y_mult(1) = 1.0;
}

}  // namespace pilecap::pytest
