// Where a pile node stands against a point of a table along the pile: the SI
// nodes of a 40 ft pile of 40 increments and of a 45 ft pile of 45 increments
// land one rounding step either side of the decimal depths the deck writes,
// and are taken onto them; a node farther than a billionth of its increment
// keeps its coordinate.
#include <gtest/gtest.h>

#include "model/node_points.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct SiPile {
    const char* name;
    double length;  // m
    int n;
};

class SiNodes : public ::testing::TestWithParam<SiPile> {};

TEST_P(SiNodes, NodesOnDecimalDepthsLandOnThem) {
    const SiPile& p = GetParam();
    const double h = p.length / p.n;
    // 3 ft, 10 ft and the tip in metres, the first written twice (a step).
    const double point[] = {0.9144, 0.9144, 3.048, p.length};
    int next = 0;
    for (int k = 0; k <= p.n; ++k) {
        const double z = k * h;
        const double on = onto_rising_point(z, h, 4, point, next);
        EXPECT_EQ(on, onto_table_point(z, h, 4, point)) << "node " << k + 1;
        if (k == 3) EXPECT_EQ(on, 0.9144);
        else if (k == 10) EXPECT_EQ(on, 3.048);
        else if (k == p.n) EXPECT_EQ(on, p.length);
        else EXPECT_EQ(on, z) << "node " << k + 1;  // between points: left as it is
    }
}

INSTANTIATE_TEST_SUITE_P(Metres, SiNodes,
                         ::testing::Values(SiPile{"forty_feet", 12.192, 40}, SiPile{"forty_five_feet", 13.716, 45}),
                         [](const ::testing::TestParamInfo<SiPile>& i) { return std::string(i.param.name); });

TEST(NodePoints, WithinABillionthOfTheIncrementOnlyAndExactWithoutOne) {
    const double h = 0.3048;
    EXPECT_TRUE(on_table_point(0.9144 + 0.9e-9 * h, 0.9144, h));
    EXPECT_TRUE(on_table_point(0.9144 - 0.9e-9 * h, 0.9144, -h));
    EXPECT_FALSE(on_table_point(0.9144 + 1.1e-9 * h, 0.9144, h));
    EXPECT_FALSE(on_table_point(3 * h, 0.9144, 0.0));  // no increment: only the point itself
    EXPECT_TRUE(on_table_point(0.9144, 0.9144, 0.0));
    // Points met in order: a node between two points keeps its coordinate
    // and the walk stays at the next point.
    const double point[] = {1.0, 2.0};
    int next = 0;
    EXPECT_EQ(onto_rising_point(0.5, 1.0, 2, point, next), 0.5);
    EXPECT_EQ(next, 0);
    EXPECT_EQ(onto_rising_point(1.5, 1.0, 2, point, next), 1.5);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(onto_rising_point(2.0 + 1e-10, 1.0, 2, point, next), 2.0);
    EXPECT_EQ(onto_rising_point(3.0, 1.0, 2, point, next), 3.0);
    EXPECT_EQ(next, 2);
}

}  // namespace
}  // namespace pilecap
