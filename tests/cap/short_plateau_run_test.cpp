// Whole runs of the six-pile plateau layout (tests/decks/capacity_plateau_six_3d.dat:
// fixed heads at y -2, 0, 2 and z -1, 1; 3,600 kN down at y -2, z 1 with
// My 300 kN m) whose axial curves end at 0.5 m instead of 1.0 m, the curves
// not extended: past its last point a pile carries nothing.
//
// With every pile at 500 kN the axial forces have no moment about the
// group's centre, so the fixed heads carry the whole eccentricity in
// bending: at P = 3,000 kN, My = 13 P / 12 = 3,250 and Mz = 2 P = 6,000 kN m
// over six heads. A head held against rotation and free to sway carries
// K = EI beta against its rotation on a long pile (EI 25,000 kN m2,
// D ES = 0.305 x 27,000 = 8,235 kN/m2, beta 0.536 /m: 13,400 kN m/rad); on
// the deck's 1 m increments, with no soil reaction at the head node, the
// difference equations of the pile give about 9,800. The head movement between
// the piles nearest and farthest from the load, 4 rz + 2 ry, is then
// (4 x 6,000 + 2 x 3,250) / (6 K) = 0.52 m, more than the 0.495 m the curve
// leaves between 5 mm and its end. So the six plateaus do not all hold:
// the point stops short of 3,000 kN by more than one halving (L/64 =
// 56.25 kN), at the load where the pile under the load (pile 2) reaches the
// end of its curve. One halving moves that pile about 0.02 m: with the
// opposite corner (pile 5) d short of 500 kN on its elastic branch, P =
// 3,000 - d, 6 K rz = 2 P - 2 d and 6 K ry = 13 P / 12 - d, so dX/dP =
// (4 x 4 + 2 x 25/12) / (6 K) + 1 / (100,000 kN/m) = 3.5e-4 m/kN.
//
// The rigid cap and the very stiff plate (2.5 m, E 3e9 kPa) both show it,
// and their pile heads balance the load reached, forces and moments. With
// the deck's own curves (1.0 m) the six plateaus carry 3,000 kN.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

constexpr double LOAD = 3600.0;
constexpr double CURVE_END = 0.5;
constexpr double HALVING = LOAD / 64.0;
constexpr double PLATEAUS = 6 * 500.0;
constexpr double MOVE_OF_A_HALVING = 0.03;  // about 0.02 m (3.5e-4 m/kN x 56.25 kN), with room
const std::array<double, 6> Y = {-2.0, -2.0, 0.0, 0.0, 2.0, 2.0};
const std::array<double, 6> Z = {-1.0, 1.0, -1.0, 1.0, -1.0, 1.0};

std::string short_plateau_deck(bool plate, double load = LOAD) {
    std::string d = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/capacity_plateau_six_3d.dat");
    testsupport::replace_once(d, "\n-500.0 -1.0\n", "\n-500.0 -0.5\n");
    testsupport::replace_once(d, "\n500.0 1.0\n", "\n500.0 0.5\n");
    std::ostringstream scale;
    scale.precision(17);
    scale << "\n1 1 " << load << " 0 0.0 0.0 0 0 0 0 0\n";
    testsupport::replace_once(d, "\n0 1 1.0 0 0.0 0.0 0 0 0 0 0\n", scale.str());
    if (plate) {
        testsupport::replace_once(d, "\n2 3 0 0 0 1 1 ", "\n2 3 0 1 0 1 1 ");
        testsupport::replace_once(d, "\n6.0 6.0 1.0 0.0 0.0 0\n", "\n6.0 6.0 2.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E9 0.2\n");
    }
    return d;
}

// The global head displacement along the pile and the six global head
// forces of each pile, in the deck's order.
struct PlateauHead {
    double axial_move = 0.0;
    std::array<double, 6> force{};  // Fx, Fy, Fz, Mx, My, Mz
};

std::vector<PlateauHead> plateau_heads(const std::vector<std::string>& out) {
    std::vector<PlateauHead> h;
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        if (out[k].find("DISP. X, M   DISP. Y, M") != std::string::npos) {
            h.emplace_back();
            h.back().axial_move = wholerun::numbers(out[k + 1]).at(0);
        }
        if (!h.empty() && out[k].find("FOR. X, KN   FOR. Y, KN") != std::string::npos) {
            const std::vector<double> v = wholerun::numbers(out[k + 1]);
            EXPECT_EQ(v.size(), 6u) << out[k + 1];
            for (std::size_t i = 0; i < 6 && i < v.size(); ++i) h.back().force[i] = v[i];
        }
    }
    return h;
}

class ShortPlateaus : public ::testing::TestWithParam<bool> {};

TEST_P(ShortPlateaus, StopWhereThePileUnderTheLoadReachesTheEndOfItsCurve) {
    const bool plate = GetParam();
    runtest::RunFolder folder;
    folder.run_engine(short_plateau_deck(plate));
    const wholerun::Reached r = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), LOAD);
    EXPECT_FALSE(r.completed);
    EXPECT_GT(r.load, 0.0);
    EXPECT_LT(r.load, PLATEAUS - HALVING);
    const std::vector<PlateauHead> h = plateau_heads(runtest::records(folder.file(io::L_RESULTS_REPORT)));
    ASSERT_EQ(h.size(), 6u);
    // The pile under the load is the one that runs out of curve.
    EXPECT_LE(h[1].axial_move, CURVE_END);
    EXPECT_GE(h[1].axial_move, CURVE_END - MOVE_OF_A_HALVING);
    // Forces and moments of the heads against the load reached at (y -2,
    // z 1) with My of a twelfth of it: the heads lie in the plane x = 0,
    // so their sideways forces have no moment about y or z.
    double fx = 0.0, my = 0.0, mz = 0.0, size = 0.0;
    for (std::size_t p = 0; p < 6; ++p) {
        const std::array<double, 6>& f = h[p].force;
        EXPECT_LE(std::fabs(f[0]), 500.0 + 0.005) << "pile " << p + 1;
        fx += f[0];
        my += f[4] + f[0] * Z[p];
        mz += f[5] - f[0] * Y[p];
        size += std::fabs(f[4]) + std::fabs(f[5]) + std::fabs(f[0]) * 2.0;
    }
    // The part reached is printed to 0.01 % of the load; forces to five digits.
    const double tol = 1e-4 * LOAD * 2.0 + 5e-5 * size;
    EXPECT_NEAR(fx, r.load, 1e-4 * LOAD + 5e-5 * size);
    EXPECT_NEAR(my, r.load * 13.0 / 12.0, tol);
    EXPECT_NEAR(mz, 2.0 * r.load, tol);
}

// Loads below what the short plateaus carry (about 2,900 to 2,930 kN for K
// of 9,600 to 9,800 kN m/rad) complete. Their steps cross 2,000 kN,
// where with four piles on +500, the far corner (y 2, z -1) on -500 and the
// sixth just at +500 the cap sinks 0.03 m with no load gained, until the
// far corner leaves its pull plateau.
struct ShortBelow {
    const char* name;
    double load;
    bool plate;
};

void PrintTo(const ShortBelow& b, std::ostream* os) { *os << b.name; }

class ShortPlateausBelow : public ::testing::TestWithParam<ShortBelow> {};

TEST_P(ShortPlateausBelow, CarryTheirLoad) {
    const ShortBelow& b = GetParam();
    runtest::RunFolder folder;
    folder.run_engine(short_plateau_deck(b.plate, b.load));
    const wholerun::Reached r = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), b.load);
    EXPECT_TRUE(r.completed) << b.load << " stops at " << r.load;
}

INSTANTIATE_TEST_SUITE_P(CapacityFamilies, ShortPlateausBelow,
                         ::testing::Values(ShortBelow{"rigid_cap_at_2343", 2343.75, false},
                                           ShortBelow{"rigid_cap_at_2718", 2718.75, false},
                                           ShortBelow{"stiff_plate_at_2718", 2718.75, true}),
                         [](const ::testing::TestParamInfo<ShortBelow>& info) { return std::string(info.param.name); });

// The deck's own curves, flat out to 1.0 m, carry 3,000 kN with every pile
// at 500 kN: the axial forces have no moment about the centre, and each
// fixed head bends by a sixth of the load's moments, 13 x 3,000 / 12 / 6 =
// 541.67 kN m about y and 2 x 3,000 / 6 = 1,000 kN m about z.
TEST(LongPlateaus, CarryTheSixPlateausWithTheEccentricityInTheHeads) {
    std::string d = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/capacity_plateau_six_3d.dat");
    testsupport::replace_once(d, "\n0 1 1.0 0 0.0 0.0 0 0 0 0 0\n", "\n1 1 3000.0 0 0.0 0.0 0 0 0 0 0\n");
    runtest::RunFolder folder;
    folder.run_engine(d);
    EXPECT_TRUE(wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), PLATEAUS).completed);
    const std::vector<PlateauHead> h = plateau_heads(runtest::records(folder.file(io::L_RESULTS_REPORT)));
    ASSERT_EQ(h.size(), 6u);
    for (std::size_t p = 0; p < 6; ++p) {
        EXPECT_NEAR(h[p].force[0], 500.0, 0.005) << "pile " << p + 1;
        EXPECT_NEAR(h[p].force[4], 3000.0 * 13.0 / 12.0 / 6.0, 0.01) << "pile " << p + 1;
        EXPECT_NEAR(h[p].force[5], 3000.0 * 2.0 / 6.0, 0.05) << "pile " << p + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(CapacityFamilies, ShortPlateaus, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "stiff_plate" : "rigid_cap");
                         });

}  // namespace
}  // namespace pilecap
