// Depth modifiers and the soil movement laid on the nodes of a pile.
#include <gtest/gtest.h>

#include "model/input_records.h"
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

// The SI nodes of a 40 ft pile of 40 increments (node 4 one rounding step
// below 0.9144 m) and of a 45 ft pile of 45 increments (one step above): a
// step of the movement or of the factors at 3 ft decides as in feet.
struct SiPile {
    double length;
    int n;
};
const SiPile SI_PILES[] = {{12.192, 40}, {13.716, 45}};

// Runs f with the run in SI units, then puts the unit system back.
template <class F>
void in_si(F&& f) {
    const std::int32_t kept = model::input_records.lists.run_control.units_system;
    model::input_records.lists.run_control.units_system = 2;
    f();
    model::input_records.lists.run_control.units_system = kept;
}

TEST(SoilMovement, SINodeOnAStepOrAnEndTakesTheValueOfTheRule) {
    for (const SiPile& p : SI_PILES) {
        const double h = p.length / p.n;
        const double nodes[] = {2 * h, 3 * h, 4 * h};
        double out[3];
        // A step at 3 ft: the node on it takes the first of the two points.
        const double step[] = {0.0, 0.9144, 0.9144, 30.48}, move[] = {0.0254, 0.0254, 0.0, 0.0};
        movement_at_nodes(3, nodes, 0.0, 4, step, move, 1.0, out, h);
        EXPECT_EQ(out[0], 0.0254) << p.n;
        EXPECT_EQ(out[1], 0.0254) << p.n;
        EXPECT_EQ(out[2], 0.0) << p.n;
        // A profile ending at 3 ft: the node on its end takes its last point.
        const double end[] = {0.0, 0.9144};
        movement_at_nodes(3, nodes, 0.0, 2, end, move, 1.0, out, h);
        EXPECT_EQ(out[1], 0.0254) << p.n;
        EXPECT_EQ(out[2], 0.0) << p.n;
    }
}

TEST(SoilMovement, TwoPointsAreOneStepOnlyCloserThanAHundredThousandthOfAnInch) {
    // 9.99999 ft and 10 ft are 1.2e-4 in (3.048e-6 m) apart: two points, the
    // node at 10 ft takes the second, in feet and in metres alike.
    const double move[] = {1.0, 1.0, 0.0, 0.0};
    const double feet[] = {0.0, 119.99988, 120.0, 1200.0}, node_in[] = {120.0};
    double out = -1.0;
    movement_at_nodes(1, node_in, 0.0, 4, feet, move, 1.0, &out, 12.0);
    EXPECT_EQ(out, 0.0);
    in_si([&] {
        const double metres[] = {0.0, 3.047996952, 3.048, 30.48}, node_m[] = {3.048};
        movement_at_nodes(1, node_m, 0.0, 4, metres, move, 1.0, &out, 0.3048);
        EXPECT_EQ(out, 0.0);
        // 2e-7 m (7.9e-6 in) apart: one step, the mean.
        const double close[] = {0.0, 3.0479998, 3.048, 30.48};
        movement_at_nodes(1, node_m, 0.0, 4, close, move, 1.0, &out, 0.3048);
        EXPECT_EQ(out, 0.5);
    });
}

TEST(DepthModifiers, SINodeOnAStepOrAnEndTakesTheFactorsOfTheRule) {
    for (const SiPile& p : SI_PILES) {
        const double h = p.length / p.n;
        // A step at 3 ft: the node on it takes the factors of the interval above.
        const double depth[] = {0.0, 0.9144, 0.9144, 2.7432};
        const double pf[] = {0.5, 0.5, 1.0, 0.4}, yf[] = {1.0, 1.0, 2.0, 1.4};
        double pm = 0, ym = 0;
        modifiers_at(4, depth, pf, yf, 3 * h, h, pm, ym);
        EXPECT_EQ(pm, 0.5) << p.n;
        EXPECT_EQ(ym, 1.0) << p.n;
        // A set ending at 3 ft keeps its last factors at the node on its end.
        modifiers_at(2, depth, pf, yf, 3 * h, h, pm, ym);
        EXPECT_EQ(pm, 0.5) << p.n;
        EXPECT_EQ(ym, 1.0) << p.n;
        modifiers_at(2, depth + 2, pf + 2, yf + 2, 3 * h, h, pm, ym);  // a set starting there
        EXPECT_EQ(pm, 1.0) << p.n;
        EXPECT_EQ(ym, 2.0) << p.n;
    }
}

}  // namespace
}  // namespace pilecap::py
