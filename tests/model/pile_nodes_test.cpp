// Node layout of a pile and the first and last node of each soil layer,
// worked by hand for each layout.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "model/node_tables.h"
#include "model/pile_nodes.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct Layout {
    std::vector<double> top, bottom;
    NodeLayoutInput in;
    Layout(std::vector<double> t, std::vector<double> b, double head, double length, int n) : top(t), bottom(b) {
        in.pile = 3;
        size_pile_nodes(in.pile);
        in.head_x = head;
        in.length = length;
        in.n_increments = n;
        in.n_layers = static_cast<int>(top.size());
        in.top = top.data();
        in.bottom = bottom.data();
    }
    bool run() {
        double h = 0;
        bool ok = layout_pile_nodes(in, h);
        EXPECT_DOUBLE_EQ(h, in.length / in.n_increments);
        return ok;
    }
    void expect_map(std::vector<std::pair<int, int>> ranges) {
        for (std::size_t L = 1; L <= ranges.size(); ++L) {
            EXPECT_EQ(layer_node_map.first_node(static_cast<int>(L), in.pile), ranges[L - 1].first) << "layer " << L;
            EXPECT_EQ(layer_node_map.last_node(static_cast<int>(L), in.pile), ranges[L - 1].second) << "layer " << L;
        }
    }
};

TEST(PileNodes, HeadAboveTheGround) {
    // Nodes every 20 from 0 to 400; ground at 30, second layer from 120.
    Layout l({30.0, 120.0}, {120.0, 480.0}, 0.0, 400.0, 20);
    ASSERT_TRUE(l.run());
    l.expect_map({{3, 6}, {7, 21}});
    EXPECT_DOUBLE_EQ(pile_nodes.node_depth(21, 3), 400.0);
    EXPECT_DOUBLE_EQ(pile_nodes.node_axis(5, 3), 80.0);
}

TEST(PileNodes, HeadBuriedInTheThirdLayer) {
    // Tops 0, 50, 100; head at 130, nodes every 20. Points above the head:
    // j = 0 at 110 (layer 3), -1 at 90 (moves the walk up, not counted),
    // -2 at 70 (layer 2), -3 at 50 (top of layer 2: moves up), -4 at 30 and
    // -5 at 10 (layer 1), -6 at -10 above the ground.
    Layout l({0.0, 50.0, 100.0}, {50.0, 100.0, 1000.0}, 130.0, 200.0, 10);
    ASSERT_TRUE(l.run());
    l.expect_map({{-5, -3}, {-2, -1}, {0, 11}});
    // Those points lie on the line of the nodes.
    EXPECT_DOUBLE_EQ(NODEDEPTH(3, -5), 10.0);
    EXPECT_DOUBLE_EQ(NODEDEPTH(3, 0), 110.0);
    EXPECT_DOUBLE_EQ(NODEAXPOS(3, -2), 70.0);
}

TEST(PileNodes, TwoLayerTopsBetweenTwoNodes) {
    Layout l({0.0, 25.0, 35.0}, {25.0, 35.0, 500.0}, 0.0, 200.0, 10);
    ASSERT_TRUE(l.run());
    l.expect_map({{1, 2}, {3, 3}, {4, 11}});
}

TEST(PileNodes, LayersBelowTheTipAreEmpty) {
    Layout l({0.0, 100.0, 300.0}, {100.0, 300.0, 500.0}, 0.0, 200.0, 10);
    ASSERT_TRUE(l.run());
    l.expect_map({{1, 5}, {6, 11}, {0, 0}});
}

// The tip is accepted up to 1e-8 below the deepest bottom, and where it lies
// within a billionth of the increment (here 20, so 2e-8) of that bottom it
// lies on it.
TEST(PileNodes, TipAtTheDeepestBottom) {
    const struct {
        double head;
        bool ok;
    } cases[] = {{0.0, true}, {5e-9, true}, {1.5e-8, true}, {3e-8, false}, {1.0, false}};
    for (auto& c : cases) {
        Layout l({0.0}, {200.0}, c.head, 200.0, 10);
        EXPECT_EQ(l.run(), c.ok) << c.head;
        if (c.ok) l.expect_map({{1, 11}});
    }
}

TEST(PileNodes, BatterWithDepthAdjustment) {
    Layout l({0.0}, {1000.0}, 0.0, 200.0, 10);
    l.in.slope = 30.0 * std::numbers::pi / 180.0;
    l.in.batter_depth_adjust = 1;
    ASSERT_TRUE(l.run());
    for (int k = 1; k <= 11; ++k) {
        EXPECT_NEAR(pile_nodes.node_depth(k, 3), (k - 1) * 20.0 * std::sqrt(3.0) / 2.0, 1e-12);
        EXPECT_NEAR(pile_nodes.node_axis(k, 3), (k - 1) * 20.0, 1e-12);
    }
    l.in.batter_depth_adjust = 0;  // without adjustment depths step by the full increment
    ASSERT_TRUE(l.run());
    EXPECT_DOUBLE_EQ(pile_nodes.node_depth(11, 3), 200.0);
}

TEST(PileNodes, OwnUserCurvesGiveCoordinatesOnly) {
    Layout l({0.0}, {100.0}, 0.0, 200.0, 10);  // longer than the profile
    l.in.own_user_curves = true;
    ASSERT_TRUE(l.run());
    EXPECT_DOUBLE_EQ(pile_nodes.node_depth(11, 3), 200.0);
    l.expect_map({{0, 0}, {0, 0}});
}


// ------------------------------------------------- a layout laid out again

// Node and layer columns of pile i, bit for bit, nodes 1..n + 1.
struct Columns {
    std::vector<std::uint64_t> depth, axis;
    std::vector<std::int32_t> first, last;
    Columns(int i, int n) {
        for (int k = 1; k <= n + 1; ++k) {
            depth.push_back(std::bit_cast<std::uint64_t>(pile_nodes.node_depth(k, i)));
            axis.push_back(std::bit_cast<std::uint64_t>(pile_nodes.node_axis(k, i)));
        }
        for (int L = 1; L <= LAYER_SLOTS; ++L) {
            first.push_back(layer_node_map.first_node(L, i));
            last.push_back(layer_node_map.last_node(L, i));
        }
    }
    bool operator==(const Columns&) const = default;
};

// Writes marks over the columns of pile i that no layout gives.
void scribble(int i) {
    for (int k = 1; k <= NODE_SLOTS; ++k) node_tables.pile_nodes.node_depth(k, i) = node_tables.pile_nodes.node_axis(k, i) = -7.0;
    for (int L = 1; L <= LAYER_SLOTS; ++L) node_tables.layer_node_map.first_node(L, i) = node_tables.layer_node_map.last_node(L, i) = 99;
}

double flip_low_bit(double x) { return std::bit_cast<double>(std::bit_cast<std::uint64_t>(x) ^ 1u); }

// Pile 1 laid out afresh from `in` (its columns marked first), as the
// reference of a layout of pile 2.
Columns fresh(NodeLayoutInput in) {
    in.pile = 1;
    scribble(1);
    forget_pile_layout(1);
    double h = 0.0;
    EXPECT_TRUE(layout_pile_nodes(in, h));
    return Columns(1, in.n_increments);
}

// A base layout (head buried in the second of two layers, battered with
// the depth rule, so that every input shapes the columns; a third layer
// below them for a layer count one bit larger).
struct Base {
    std::vector<double> top{0.0, 50.0, 1000.0}, bottom{50.0, 1000.0, 2000.0};
    NodeLayoutInput in;
    Base() {
        size_pile_nodes(2);
        in.pile = 2;
        in.head_x = 70.0;
        in.slope = 0.25;
        in.batter_depth_adjust = 1;
        in.length = 400.0;
        in.n_increments = 20;
        in.n_layers = 2;
        in.top = top.data();
        in.bottom = bottom.data();
    }
};

TEST(PileNodes, SameInputsKeepTheLayoutTheColumnsHold) {
    Base b;
    double h = 0.0;
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    const Columns first(2, b.in.n_increments);
    EXPECT_TRUE(first == fresh(b.in));
    // Laid out again from the same inputs: the columns are not written (the
    // marks stay) and the increment length is still given.
    scribble(2);
    const Columns marked(2, b.in.n_increments);
    h = 0.0;
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    EXPECT_EQ(h, 20.0);
    EXPECT_TRUE(Columns(2, b.in.n_increments) == marked);
    // Forgotten (other hands wrote the columns) or the tables sized again:
    // written afresh.
    forget_pile_layout(2);
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    EXPECT_TRUE(Columns(2, b.in.n_increments) == first);
    size_pile_nodes(2);
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    EXPECT_TRUE(Columns(2, b.in.n_increments) == first);
}

TEST(PileNodes, AnInputChangedByOneBitLaysTheColumnsOutAgain) {
    const struct {
        const char* input;
        void (*change)(Base&);
    } cases[] = {
        {"head", [](Base& b) { b.in.head_x = flip_low_bit(b.in.head_x); }},
        {"slope", [](Base& b) { b.in.slope = flip_low_bit(b.in.slope); }},
        {"length", [](Base& b) { b.in.length = flip_low_bit(b.in.length); }},
        {"increments", [](Base& b) { b.in.n_increments ^= 1; }},
        {"depth rule", [](Base& b) { b.in.batter_depth_adjust ^= 1; }},
        {"own curves", [](Base& b) { b.in.own_user_curves = !b.in.own_user_curves; }},
        {"layers", [](Base& b) { b.in.n_layers ^= 1; }},
        {"top of layer 1", [](Base& b) { b.top[0] = flip_low_bit(b.top[0]); }},
        {"top of layer 2", [](Base& b) { b.top[1] = flip_low_bit(b.top[1]); }},
        {"bottom of layer 1", [](Base& b) { b.bottom[0] = flip_low_bit(b.bottom[0]); }},
        {"deepest bottom", [](Base& b) { b.bottom[1] = flip_low_bit(b.bottom[1]); }},
    };
    for (const auto& c : cases) {
        Base b;
        double h = 0.0;
        ASSERT_TRUE(layout_pile_nodes(b.in, h)) << c.input;
        scribble(2);
        c.change(b);
        ASSERT_TRUE(layout_pile_nodes(b.in, h)) << c.input;
        EXPECT_TRUE(Columns(2, b.in.n_increments) == fresh(b.in)) << c.input;
    }
}

TEST(PileNodes, AFailedLayoutIsLaidOutAgain) {
    // The tip below the deepest bottom: no layout is kept, so the same
    // inputs write the columns (and fail) again.
    Base b;
    b.bottom[1] = 300.0;
    double h = 0.0;
    ASSERT_FALSE(layout_pile_nodes(b.in, h));
    scribble(2);
    ASSERT_FALSE(layout_pile_nodes(b.in, h));
    EXPECT_EQ(pile_nodes.node_depth(1, 2), 70.0);
}


TEST(PileNodes, EachWriteOfTheColumnsIsNamedAfresh) {
    Base b;
    EXPECT_EQ(pile_layout_stamp(2), 0u);
    double h = 0.0;
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    const std::uint64_t first = pile_layout_stamp(2);
    EXPECT_NE(first, 0u);
    ASSERT_TRUE(layout_pile_nodes(b.in, h));  // the columns kept: the same name
    EXPECT_EQ(pile_layout_stamp(2), first);
    b.in.head_x = flip_low_bit(b.in.head_x);
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    const std::uint64_t second = pile_layout_stamp(2);
    EXPECT_NE(second, 0u);
    EXPECT_NE(second, first);
    forget_pile_layout(2);
    EXPECT_EQ(pile_layout_stamp(2), 0u);
    ASSERT_TRUE(layout_pile_nodes(b.in, h));  // the same inputs written again: a new name
    EXPECT_NE(pile_layout_stamp(2), second);
    EXPECT_NE(pile_layout_stamp(2), 0u);
    b.bottom[1] = 300.0;  // the tip below the deepest bottom
    ASSERT_FALSE(layout_pile_nodes(b.in, h));
    EXPECT_EQ(pile_layout_stamp(2), 0u);
    b.bottom[1] = 1000.0;
    ASSERT_TRUE(layout_pile_nodes(b.in, h));
    size_pile_nodes(2);
    EXPECT_EQ(pile_layout_stamp(2), 0u);
}

// Nodes on layer boundaries with round numbers in metres: node k lies at the
// head plus k - 1 increments, and a node within a billionth of the
// increment of a boundary lies exactly on it, so it opens the layer below
// (a node a few ulps above would leave it to the next node).
struct BoundaryCase {
    const char* name;
    double head, length;
    int n;
    std::vector<double> top, bottom;
    std::vector<std::pair<int, int>> map;
    std::vector<std::pair<int, double>> on;  // nodes expected exactly on a boundary
};

class NodesOnBoundaries : public ::testing::TestWithParam<BoundaryCase> {};

TEST_P(NodesOnBoundaries, OpenTheirLayerAndLieExactlyOnIt) {
    const BoundaryCase& c = GetParam();
    Layout l(c.top, c.bottom, c.head, c.length, c.n);
    ASSERT_TRUE(l.run());
    l.expect_map(c.map);
    for (const auto& [k, x] : c.on) EXPECT_EQ(NODEDEPTH(3, k), x) << "node " << k;
}

const BoundaryCase BOUNDARY_CASES[] = {
    // 12 m of 40 increments of 0.3 m: 12 x 0.3 is 3.5999999999999996 and
    // 23 x 0.3 6.8999999999999995 in doubles; the boundaries 3.0, 3.6 and
    // 6.9 m fall on nodes 11, 13 and 24.
    {"twelve_metres_boundaries_at_3_3p6_6p9", 0.0, 12.0, 40, {0.0, 3.0, 3.6, 6.9}, {3.0, 3.6, 6.9, 20.0},
     {{1, 10}, {11, 12}, {13, 23}, {24, 41}}, {{11, 3.0}, {13, 3.6}, {24, 6.9}}},
    // 40 ft in metres (12.192 m, increments of 0.3048 m) with boundaries at 11,
    // 23 and 36 ft: nodes 12, 24 and 37.
    {"forty_feet_in_metres", 0.0, 12.192, 40, {0.0, 3.3528, 7.0104, 10.9728}, {3.3528, 7.0104, 10.9728, 18.288},
     {{1, 11}, {12, 23}, {24, 36}, {37, 41}}, {{12, 3.3528}, {24, 7.0104}, {37, 10.9728}}},
    // The head buried 4 ft down (1.2192 m), the second layer's top at 2 ft:
    // the point one increment above node 0 lies on that top and moves the
    // walk up without being counted; node 8 lies on the third layer's top.
    {"buried_head_in_metres", 1.2192, 12.192, 40, {0.0, 0.6096, 3.3528}, {0.6096, 3.3528, 18.288},
     {{-2, -1}, {0, 7}, {8, 41}}, {{8, 3.3528}}},
};

INSTANTIATE_TEST_SUITE_P(Metres, NodesOnBoundaries, ::testing::ValuesIn(BOUNDARY_CASES),
                         [](const ::testing::TestParamInfo<BoundaryCase>& i) { return std::string(i.param.name); });

// The boundary test itself: within 1e-9 of the increment of a top or a
// bottom the coordinate is taken onto it, beyond that it is left as it is.
TEST(PileNodes, OntoALayerBoundaryWithinABillionthOfTheIncrement) {
    const double top[] = {0.0, 3.0}, bottom[] = {3.0, 10.0};
    EXPECT_EQ(onto_layer_boundary(3.0 + 0.9e-9 * 0.3, 0.3, 2, top, bottom), 3.0);
    EXPECT_EQ(onto_layer_boundary(3.0 - 0.9e-9 * 0.3, 0.3, 2, top, bottom), 3.0);
    EXPECT_EQ(onto_layer_boundary(3.0 + 2e-9 * 0.3, 0.3, 2, top, bottom), 3.0 + 2e-9 * 0.3);
    EXPECT_EQ(onto_layer_boundary(10.0 - 1e-12, 0.3, 2, top, bottom), 10.0);
    EXPECT_EQ(onto_layer_boundary(5.0, 0.3, 2, top, bottom), 5.0);
}

}  // namespace
}  // namespace pilecap
