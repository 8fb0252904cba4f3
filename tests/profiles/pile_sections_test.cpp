// The bending stiffness of a pile at its node slots, kept per pile: the
// slots hold the lookups at their nodes (the end nodes repeated), the
// tables are read once while the pile's set, increments, head and nodes stay
// the same, and again when any of them changes or a new run starts.
#include <gtest/gtest.h>

#include <cmath>

#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "profiles/pile_sections.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using Slots = Table1<double, NODE_SLOTS>;

// Pile 1, head at x = 5, on set 1: one segment of length 20 whose EI about
// z runs from 100 at the head to 300 at the tip and about y is 50 (set 2:
// 1000 to 3000 and 500). Four increments: nodes at x = 5, 10, 15, 20, 25.
void one_segment_pile() {
    reset_tables();
    input_records.lists.n_piles = 1;
    size_pile_nodes(1);
    derived_tables.tables.pile_table.head_depth(1) = 5.0;
    for (int p = 1; p <= 2; ++p) {
        const double f = p == 1 ? 1.0 : 10.0;
        derived_tables.tables.property_segments.top_x(p, 1) = 0.0;
        derived_tables.tables.property_segments.bottom_x(p, 1) = 20.0;
        derived_tables.tables.property_segments.eiz(p, 1) = {100.0 * f, 300.0 * f};
        derived_tables.tables.property_segments.eiy(p, 1) = {50.0 * f, 50.0 * f};
        derived_tables.tables.property_sets.n_segments(p) = 1;
        derived_tables.tables.property_sets.length(p) = 20.0;
        derived_tables.tables.property_segments.top_x(p, 2) = SENTINEL_TOP_FACTOR * 20.0;
    }
    for (int k = 1; k <= 5; ++k) node_tables.pile_nodes.node_axis(k, 1) = 5.0 * k;
}

// EI about z at slots 3..10 of set 1: nodes 1, 1, 2, 3, 4, 5, 5, 5
// (d = 0, 0, 5, 10, 15, 20, 20, 20 below the head, 100 + 10 d).
constexpr double ABOUT_Z[8] = {100.0, 100.0, 150.0, 200.0, 250.0, 300.0, 300.0, 300.0};

TEST(PileSections, SlotsHoldTheLookupsAtTheirNodes) {
    one_segment_pile();
    Slots z, y;
    y.data.fill(-1.0);
    PILEEINODES(1, 1, 4, false, z, y);
    for (int s = 3; s <= 10; ++s) EXPECT_EQ(z(s), ABOUT_Z[s - 3]) << s;
    for (int s = 1; s <= NODE_SLOTS; ++s) EXPECT_EQ(y(s), -1.0) << s;  // one plane asked for
    EXPECT_EQ(z(2), 0.0);
    EXPECT_EQ(z(11), 0.0);
    PILEEINODES(1, 1, 4, true, z, y);
    for (int s = 3; s <= 10; ++s) {
        EXPECT_EQ(z(s), ABOUT_Z[s - 3]) << s;
        EXPECT_EQ(y(s), 50.0) << s;
    }
}

TEST(PileSections, TablesReadOnceWhileThePileStaysTheSame) {
    one_segment_pile();
    Slots z, y;
    PILEEINODES(1, 1, 4, true, z, y);
    // A table changed behind the store's back shows only where the store
    // reads again: a kept pile does not.
    derived_tables.tables.property_segments.eiz(1, 1) = {1.0, 1.0};
    PILEEINODES(1, 1, 4, true, z, y);
    EXPECT_EQ(z(5), 150.0);
    // The nodes moved: read again (node 2 at x = 11, d = 6: 1 on the changed table).
    node_tables.pile_nodes.node_axis(2, 1) = 11.0;
    PILEEINODES(1, 1, 4, true, z, y);
    EXPECT_EQ(z(5), 1.0);
    EXPECT_EQ(z(3), 1.0);
}

TEST(PileSections, AnyChangeOfWhatTheValuesWereReadForReadsThemAgain) {
    struct Change {
        const char* what;
        int set, n;
        double head;
        double slot5;  // EI about z at slot 5 (node 2) afterwards
    };
    // Set 1 then runs from 20 to 620 (20 + 30 d); the kept slot 5 held 150.
    const Change changes[] = {
        {"another property set", 2, 4, 5.0, 1500.0},  // 1000 + 100 d at d = 5
        {"another head", 1, 4, 0.0, 320.0},           // node 2 at d = 10
        {"more increments", 1, 5, 5.0, 170.0},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        one_segment_pile();
        node_tables.pile_nodes.node_axis(6, 1) = 30.0;
        Slots z, y;
        PILEEINODES(1, 1, 4, true, z, y);
        derived_tables.tables.property_segments.eiz(1, 1) = {20.0, 620.0};
        derived_tables.tables.pile_table.head_depth(1) = c.head;
        PILEEINODES(1, c.set, c.n, true, z, y);
        EXPECT_EQ(z(5), c.slot5);
    }
}

TEST(PileSections, ANewRunReadsTheTablesAgain) {
    one_segment_pile();
    Slots z, y;
    PILEEINODES(1, 1, 4, true, z, y);
    one_segment_pile();  // a new run: the same pile on tables that now differ
    derived_tables.tables.property_segments.eiz(1, 1) = {7.0, 7.0};
    PILEEINODES(1, 1, 4, true, z, y);
    for (int s = 3; s <= 10; ++s) EXPECT_EQ(z(s), 7.0) << s;
}


// The nodes of pile 1 laid out as one_segment_pile places them (head at 5,
// four increments of 5), the head at `head`.
void lay_out_pile_1(double head = 5.0) {
    const double top[1] = {0.0}, bottom[1] = {100.0};
    NodeLayoutInput in;
    in.pile = 1;
    in.head_x = head;
    in.length = 20.0;
    in.n_increments = 4;
    in.n_layers = 1;
    in.top = top;
    in.bottom = bottom;
    double h = 0.0;
    ASSERT_TRUE(layout_pile_nodes(in, h));
}

TEST(PileSections, NodesOfTheSameLayoutAreNotComparedAgain) {
    one_segment_pile();
    lay_out_pile_1();
    Slots z, y;
    PILEEINODES(1, 1, 4, true, z, y);
    for (int s = 3; s <= 10; ++s) EXPECT_EQ(z(s), ABOUT_Z[s - 3]) << s;
    // A table changed behind the store's back shows only where the store
    // reads again.
    derived_tables.tables.property_segments.eiz(1, 1) = {1.0, 1.0};
    const struct {
        const char* what;
        double head;        // of a new layout; NaN: none
        bool forget;        // the columns written by other hands first
        double slot5;       // EI about z at slot 5 afterwards
    } steps[] = {
        {"the same layout", std::nan(""), false, 150.0},
        {"laid out again from the same inputs (columns kept)", 5.0, false, 150.0},
        {"written again with the same nodes", 5.0, true, 150.0},
        {"nodes moved by one bit", std::nextafter(5.0, 6.0), false, 1.0},
    };
    for (const auto& step : steps) {
        if (step.forget) forget_pile_layout(1);
        if (!std::isnan(step.head)) lay_out_pile_1(step.head);
        PILEEINODES(1, 1, 4, true, z, y);
        EXPECT_EQ(z(5), step.slot5) << step.what;
    }
}


// ------------------------------------------- initial soil moduli along a pile

// The pile of one_segment_pile laid out (nodes at x = 5, 10, .., 25) with
// the ground at x = 0, in one layer from `top` down whose subgrade modulus
// is k at every depth.
void pile_in_soil(double top, double k) {
    one_segment_pile();
    derived_tables.tables.pile_table.stick_up(1) = -5.0;  // ground at 5 - 5 = 0
    auto& sl = derived_tables.tables.soil_layer_table;
    sl.n_layers = 1;
    sl.top(1) = top;
    sl.bottom(1) = 100.0;
    auto& sp = derived_tables.tables.soil_profile;
    sp.n_points = 2;
    sp.depth(1) = 0.0;
    sp.depth(2) = 100.0;
    sp.subgrade_modulus(1) = sp.subgrade_modulus(2) = k;
    lay_out_pile_1();
}

TEST(PileSections, InitialModuliAreKTimesTheDepthBelowTheGroundInTheSoil) {
    // Layer top at 12: the nodes at 5 and 10 are above it.
    pile_in_soil(12.0, 100.0);
    double es[5];
    PILEKDEFNODES(1, 4, es);
    const double by_hand[5] = {0.0, 0.0, 1500.0, 2000.0, 2500.0};
    for (int j = 0; j <= 4; ++j) EXPECT_EQ(es[j], by_hand[j]) << j;
}

TEST(PileSections, InitialModuliAreKeptWhileEveryInputIsTheSame) {
    struct Step {
        const char* what;
        void (*change)();
        int n;
        bool kept;
    };
    const Step steps[] = {
        {"nothing", [] {}, 4, true},
        {"laid out again from the same inputs (columns kept)", [] { lay_out_pile_1(); }, 4, true},
        {"written again with the same nodes",
         [] {
             forget_pile_layout(1);
             lay_out_pile_1();
         },
         4, false},
        {"nodes moved by one bit", [] { lay_out_pile_1(std::nextafter(5.0, 6.0)); }, 4, false},
        {"head depth by one bit",
         [] {
             auto& t = derived_tables.tables.pile_table;
             t.head_depth(1) = std::nextafter(t.head_depth(1), 6.0);
         },
         4, false},
        {"stick-up by one bit",
         [] {
             auto& t = derived_tables.tables.pile_table;
             t.stick_up(1) = std::nextafter(t.stick_up(1), 0.0);
         },
         4, false},
        {"increments", [] {}, 3, false},
        {"top of the layer by one bit",
         [] {
             auto& sl = derived_tables.tables.soil_layer_table;
             sl.top(1) = std::nextafter(sl.top(1), -1.0);
         },
         4, false},
        {"a layer more",
         [] {
             auto& sl = derived_tables.tables.soil_layer_table;
             sl.n_layers = 2;
             sl.top(2) = sl.bottom(1) = 60.0;
             sl.bottom(2) = 100.0;
         },
         4, false},
    };
    for (const Step& step : steps) {
        pile_in_soil(0.0, 100.0);
        double es[5];
        PILEKDEFNODES(1, 4, es);
        // The profile changed behind the store's back shows only where the
        // store computes again.
        derived_tables.tables.soil_profile.subgrade_modulus(1) = 200.0;
        derived_tables.tables.soil_profile.subgrade_modulus(2) = 200.0;
        step.change();
        PILEKDEFNODES(1, step.n, es);
        const double k = step.kept ? 100.0 : 200.0;
        const double ground = pile_table.head_depth(1) + pile_table.stick_up(1);
        for (int j = 0; j <= step.n; ++j) {
            const double x = pile_nodes.node_depth(j + 1, 1);
            EXPECT_EQ(es[j], k * (x - ground)) << step.what << ", node " << j;
        }
    }
}

}  // namespace
}  // namespace pilecap
