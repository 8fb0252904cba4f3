// The plate's measures of balance on hand-worked nodal forces: the
// resultants about the plate's origin, the unbalance a state must keep
// within its bound (no smaller than the nodes' own 2-norm), a restrained
// variable left out, the plan size as the lever, and how far a movement
// carries the plate.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "fecap/plate_balance.h"
#include "plate_fixture.h"

namespace pilecap::fecap {
namespace {

// One eight-node element over [0, 2] x [0, 1]: its node at (x, y).
std::size_t node_at(const PlateModel& m, double x, double y) {
    for (int n = 1; n <= m.NPOIN; ++n)
        if (m.node_coords(1, n) == x && m.node_coords(2, n) == y) return static_cast<std::size_t>(n - 1);
    ADD_FAILURE() << "no node at " << x << ", " << y;
    return 0;
}

// 10 along w at (2, 0) and -4 along w at (2, 1), 3 along u at (0, 1):
// the resultant force is (3, 0, 6); the moments that work on the slope
// dw/dx = 1 (w = x), on dw/dy = 1 (w = y) and on the in-plane rotation
// (u = -y, v = x) are 10 x 2 - 4 x 2 = 12, -4 x 1 = -4 and -3 x 1 = -3.
TEST(PlateMeasures, ResultantsAboutTheOriginByHand) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(6 * m.NPOIN), 0.0);
    v[6 * node_at(m, 2.0, 0.0) + 2] = 10.0;
    v[6 * node_at(m, 2.0, 1.0) + 2] = -4.0;
    v[6 * node_at(m, 0.0, 1.0) + 0] = 3.0;
    const Balance b(m, v.size());
    EXPECT_DOUBLE_EQ(b.lever, 2.0);
    const std::array<double, 6> r = b.resultant(v.data());
    const std::array<double, 6> hand = {3.0, 0.0, 6.0, 12.0, -4.0, -3.0};
    for (std::size_t j = 0; j < 6; ++j) EXPECT_NEAR(r[j], hand[j], 1e-12) << j;
    // The resultant force, sqrt(45) = 6.708, is less than the nodes' 2-norm
    // sqrt(100 + 16 + 9) = 11.18, which bounds it; the resultant moment
    // sqrt(144 + 16 + 9) = 13 stands (no nodal moment).
    const cap::Unbalance u = b.unbalance(v.data());
    EXPECT_NEAR(u.force, std::sqrt(125.0), 1e-12);
    EXPECT_NEAR(u.moment, 13.0, 1e-12);
    // A load measured as the rigid cap measures it: 6.708 + 13 / 2.
    EXPECT_NEAR(b.load(v.data()), std::sqrt(45.0) + 6.5, 1e-12);
}

// Forces that cancel across the plate have no resultant, but the state is
// no balance: the nodes' own 2-norm is the unbalance.
TEST(PlateMeasures, ForcesThatCancelAcrossThePlateAreNoBalance) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 1.0);
    std::vector<double> v(static_cast<std::size_t>(6 * m.NPOIN), 0.0);
    v[6 * node_at(m, 0.0, 0.0) + 1] = 5.0;
    v[6 * node_at(m, 0.0, 1.0) + 1] = -5.0;
    const Balance b(m, v.size());
    const std::array<double, 6> r = b.resultant(v.data());
    EXPECT_NEAR(r[1], 0.0, 1e-12);
    EXPECT_NEAR(r[5], 0.0, 1e-12);  // both at x = 0: no twist
    EXPECT_NEAR(b.unbalance(v.data()).force, std::sqrt(50.0), 1e-12);
}

// A restrained variable's unbalance is its reaction: left out of every
// measure. The node at (2, 1) restrained along w leaves 10 at (2, 0).
TEST(PlateMeasures, ARestrainedVariableCountsForNothing) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 1.0);
    m.NVFIX = 1;
    m.fixed_nodes.resize(1);
    m.fixed_codes.resize(m.NDOFN, 1);
    const std::size_t held = node_at(m, 2.0, 1.0);
    m.fixed_nodes(1) = static_cast<std::int32_t>(held + 1);
    m.fixed_codes(3, 1) = 1;
    std::vector<double> v(static_cast<std::size_t>(6 * m.NPOIN), 0.0);
    v[6 * node_at(m, 2.0, 0.0) + 2] = 10.0;
    v[6 * held + 2] = -4.0;
    const Balance b(m, v.size());
    const std::array<double, 6> r = b.resultant(v.data());
    EXPECT_NEAR(r[2], 10.0, 1e-12);
    EXPECT_NEAR(r[3], 20.0, 1e-12);
    EXPECT_NEAR(r[4], 0.0, 1e-12);
}

// A rigid rotation moved onto a state and the farthest node's movement:
// the slope dw/dx of 0.01 lifts the nodes at x = 2 by 0.02; the in-plane
// rotation of 0.01 moves (2, 1) by 0.01 x sqrt(5).
TEST(PlateMeasures, RigidMovementsAndHowFarTheyCarryThePlate) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 1.0);
    const std::size_t nv = static_cast<std::size_t>(6 * m.NPOIN);
    const Balance b(m, nv);
    std::vector<double> u(nv, 0.0);
    b.move_rigidly(u.data(), {0.0, 0.0, 0.0, 1.0, 0.0, 0.0}, 0.01);
    EXPECT_NEAR(u[6 * node_at(m, 2.0, 0.0) + 2], 0.02, 1e-15);
    EXPECT_NEAR(u[6 * node_at(m, 2.0, 0.0) + 3], 0.01, 1e-15);
    EXPECT_NEAR(b.movement(u.data()), 0.02, 1e-15);
    std::vector<double> t(nv, 0.0);
    b.move_rigidly(t.data(), {0.0, 0.0, 0.0, 0.0, 0.0, 1.0}, 0.01);
    EXPECT_NEAR(b.movement(t.data()), 0.01 * std::sqrt(5.0), 1e-15);
}

}  // namespace
}  // namespace pilecap::fecap
