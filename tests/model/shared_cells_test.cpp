// The cells that every pile's node layout shares (the increment length of its
// property set, the layer-table sentinel below the deepest layer) are set
// before the threads of a pile loop start: a pile on one thread must not
// write a cell that a pile on another thread reads.
#include <gtest/gtest.h>

#include <vector>

#include "model/case_state.h"
#include "model/pile_nodes.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/table.h"
#include "parallel/pile_loop.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// Four piles: 1 and 3 of set 1 (600 in, 100 increments: 6 in), 2 and 4 of
// set 2 (480 in, 40 increments: 12 in); two layers, the deepest bottom 960 in.
void four_piles() {
    renew(derived_tables.tables.property_sets);
    renew(derived_tables.tables.pile_table);
    renew(derived_tables.tables.soil_layer_table);
    derived_tables.tables.property_sets.length(1) = 600.0;
    derived_tables.tables.property_sets.n_increments(1) = 100;
    derived_tables.tables.property_sets.length(2) = 480.0;
    derived_tables.tables.property_sets.n_increments(2) = 40;
    for (int i = 1; i <= 4; ++i) derived_tables.tables.pile_table.property_set(i) = i % 2 == 1 ? 1 : 2;
    derived_tables.tables.soil_layer_table.n_layers = 2;
    derived_tables.tables.soil_layer_table.top(1) = 0.0;
    derived_tables.tables.soil_layer_table.bottom(1) = 240.0;
    derived_tables.tables.soil_layer_table.top(2) = 240.0;
    derived_tables.tables.soil_layer_table.bottom(2) = 960.0;
}

TEST(SharedLayoutCells, SetOnTheCallingThreadBeforeThePileLoop) {
    four_piles();
    case_state.case_control.n_threads = 4;
    set_pile_loop_threads(4);
    std::vector<std::int32_t> codes;
    // Each pile records, on entry, what the shared cells hold; nothing in
    // the body writes them.
    const std::vector<double> seen = pile_loop(4, 2, 0, codes, [](std::int32_t i, double* slot, std::int32_t&) {
        slot[0] = property_sets.increment_length(pile_table.property_set(i));
        slot[1] = soil_layer_table.top(3);
    });
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(seen[static_cast<std::size_t>(2 * (i - 1))], i % 2 == 1 ? 6.0 : 12.0) << "pile " << i;
        EXPECT_EQ(seen[static_cast<std::size_t>(2 * (i - 1) + 1)], 960.0) << "pile " << i;
    }
}

TEST(SharedLayoutCells, PilesWithoutAValidSetAreSkipped) {
    four_piles();
    derived_tables.tables.pile_table.property_set(2) = 0;
    derived_tables.tables.pile_table.property_set(4) = MAX_PROPERTY_SETS + 1;
    set_shared_layout_cells(4);
    EXPECT_EQ(property_sets.increment_length(1), 6.0);
    EXPECT_EQ(property_sets.increment_length(2), 0.0);
}

}  // namespace
}  // namespace pilecap
