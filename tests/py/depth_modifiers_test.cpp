// Depth modifiers and the soil movement laid on the nodes of a pile.
#include <gtest/gtest.h>

#include "py/depth_modifiers.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

TEST(DepthModifiers, InterpolatedInsideTheSetOneOutside) {
    const double depth[] = {10.0, 20.0};
    const double pf[] = {0.5, 1.0};
    const double yf[] = {2.0, 1.0};
    const struct {
        double x, pm, ym;
    } cases[] = {{15.0, 0.75, 1.5}, {9.99, 1.0, 1.0}, {10.0, 0.5, 2.0}, {20.0, 1.0, 1.0}, {20.01, 1.0, 1.0},
                 {12.5, 0.625, 1.75}};
    for (auto& c : cases) {
        double pm = 0, ym = 0;
        modifiers_at(2, depth, pf, yf, c.x, 0.0, pm, ym);
        EXPECT_DOUBLE_EQ(pm, c.pm) << c.x;
        EXPECT_DOUBLE_EQ(ym, c.ym) << c.x;
    }
}

TEST(DepthModifiers, NoSetMeansOne) {
    double pm = 0, ym = 0;
    modifiers_at(0, nullptr, nullptr, nullptr, 5.0, 0.0, pm, ym);
    EXPECT_EQ(pm, 1.0);
    EXPECT_EQ(ym, 1.0);
}

TEST(DepthModifiers, ThreePointsPickTheRightInterval) {
    const double depth[] = {0.0, 10.0, 30.0};
    const double pf[] = {0.2, 0.4, 1.0};
    const double yf[] = {1.0, 1.0, 1.0};
    double pm = 0, ym = 0;
    modifiers_at(3, depth, pf, yf, 25.0, 0.0, pm, ym);
    EXPECT_DOUBLE_EQ(pm, 0.85);
    modifiers_at(3, depth, pf, yf, 10.0, 0.0, pm, ym);
    EXPECT_DOUBLE_EQ(pm, 0.4);
}

TEST(SoilMovement, NodesTakeTheProfileBelowTheGroundOnly) {
    // Ground at 10; profile from 0 to 40 with movement 4 at 0, 2 at 20, 0 at 40.
    const double nodes[] = {0.0, 5.0, 10.0, 15.0, 20.0, 30.0, 40.0, 45.0};
    const double depth[] = {0.0, 20.0, 40.0};
    const double move[] = {4.0, 2.0, 0.0};
    double out[8];
    movement_at_nodes(8, nodes, 10.0, 3, depth, move, 1.0, out);
    const double expected[] = {0.0, 0.0, 3.0, 2.5, 2.0, 1.0, 0.0, 0.0};
    for (int k = 0; k < 8; ++k) EXPECT_DOUBLE_EQ(out[k], expected[k]) << k;
}

TEST(SoilMovement, ProfileEndsAndCoincidentPoints) {
    const double nodes[] = {5.0, 10.0, 20.0};
    {  // a node at the first point takes its value, one at the last point the last value
        const double depth[] = {5.0, 20.0};
        const double move[] = {1.0, 7.0};
        double out[3];
        movement_at_nodes(3, nodes, 0.0, 2, depth, move, 1.0, out);
        EXPECT_DOUBLE_EQ(out[0], 1.0);
        EXPECT_DOUBLE_EQ(out[1], 3.0);
        EXPECT_DOUBLE_EQ(out[2], 7.0);
    }
    {  // two points at 10 after a shallower one: the node at 10 takes the first of the two
        const double depth[] = {0.0, 10.0, 10.0, 30.0};
        const double move[] = {0.0, 4.0, 8.0, 8.0};
        double out[3];
        movement_at_nodes(3, nodes, 0.0, 4, depth, move, 1.0, out);
        EXPECT_DOUBLE_EQ(out[0], 2.0);
        EXPECT_DOUBLE_EQ(out[1], 4.0);
        EXPECT_DOUBLE_EQ(out[2], 8.0);
    }
    {  // the first two points share a depth: their mean
        const double depth[] = {5.0, 5.0, 25.0};
        const double move[] = {2.0, 6.0, 6.0};
        double out[3];
        movement_at_nodes(3, nodes, 0.0, 3, depth, move, 1.0, out);
        EXPECT_DOUBLE_EQ(out[0], 4.0);
    }
}

TEST(SoilMovement, ScaledByTheMovementFactor) {
    const double nodes[] = {10.0};
    const double depth[] = {0.0, 20.0};
    const double move[] = {2.0, 2.0};
    double out[1];
    movement_at_nodes(1, nodes, 0.0, 2, depth, move, 0.5, out);
    EXPECT_DOUBLE_EQ(out[0], 1.0);
}

}  // namespace
}  // namespace pilecap::py
