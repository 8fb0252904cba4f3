// Whole 2D runs of one fixed-head pile under an embedded cap whose top lies
// below the ground, deck tests/decks/buried_cap_2d.dat: the ground 4 ft
// (48 in) above the pile head and the cap origin, cap 4 ft wide (48 in) and
// 2 ft thick (24 in), soft clay c = 500 psf, gamma = 110 pcf, e50 = 0.0002,
// 80000 lb along Y. The pile's own layer begins above its head, so the cap
// level is not the first node of its layer.
//
// Worked by hand: at the cap level z = 48 in below the ground, with the cap
// width D = 48 in, c = 500 / 144 psi and gamma = 110 / 1728 pci,
//   Np = 3 + gamma z / c + 0.5 z / D = 4.38, pu = Np c D = 730 lb/in;
// y50 = 2.5 e50 D = 0.024 in, so beyond 8 y50 = 0.192 in the static curve
// gives p = pu. The ground lies 48 in above the origin, more than the cap
// thickness: the pressure acts over t = 24 in, from pu (48 - 24) / 48 = 365
// at the cap top to 730 at the origin: R = (730 + 365) / 2 x 24 = 13140 lb,
// at the trapezoid's centroid 24 (730 + 2 x 365) / (3 (730 + 365)) =
// 10.667 in above the origin (-0.88889 ft). The pile takes the rest of the
// load: 80000 - 13140 = 66860 lb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace buried_cap_run {

constexpr double LOAD = 80000.0;  // lb along Y

double hand_pu() {
    const double c = 500.0 / 144.0, g = 110.0 / 1728.0, z = 48.0, D = 48.0;
    const double np = 3.0 + g * z / c + 0.5 * z / D;
    return np * c * D;
}
double hand_force() { return (hand_pu() + hand_pu() * 24.0 / 48.0) * 0.5 * 24.0; }
double hand_lever_ft() {
    const double a = hand_pu(), b = hand_pu() / 2.0;
    return -24.0 * (a + 2.0 * b) / (3.0 * (a + b)) / 12.0;
}

struct Outcome {
    std::int32_t status = -1;
    std::string log;
    double head_y = 0.0;      // lateral displacement of the pile head (in)
    double head_force = 0.0;  // lateral force the pile takes (lb)
    bool has_table = false;   // the passive resistance table is on the results report
    double table_force = 0.0, table_lever = 0.0;  // its load (lb) and position (ft)
};

std::vector<double> numbers_of(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

// The deck with the cap option and the cap passive record of `option`.
std::string deck_for(int option, int lateral_model) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/buried_cap_2d.dat");
    const std::string control = "1 2 1 0 0 1 0";
    const std::size_t at = deck.find(control);
    EXPECT_NE(at, std::string::npos);
    deck.replace(at, control.size(), "1 2 " + std::to_string(option) + " 0 0 1 0");
    if (option >= 2) {
        const std::string cap = "4.0 4.0 2.0 0.0 0.0 0\n";
        const std::size_t c = deck.find(cap);
        EXPECT_NE(c, std::string::npos);
        deck.insert(c + cap.size(), std::to_string(lateral_model) + " 2" + (option > 2 ? " 2 0.0 0.0 0.0" : "") + "\n");
    }
    return deck;
}

Outcome run_buried(int option, int lateral_model = 0) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck_for(option, lateral_model));
    Outcome o;
    o.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    o.log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    o.head_y = pile_top_results.value(2, 1);
    o.head_force = pile_top_results.value(5, 1);
    const std::vector<std::string> out = runtest::records(folder.file(L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 3 < out.size(); ++k) {
        if (out[k].find("* PASSIVE RESISTANCE IN PILE CAP *") == std::string::npos) continue;
        const std::vector<double> v = numbers_of(out[k + 3]);
        if (v.size() != 3) continue;
        o.has_table = true;
        o.table_force = v[0];
        o.table_lever = v[1];
    }
    return o;
}

// The equivalent lateral load of the cap, with the cap option 1 and with
// the cap records of options 2 and 3 asking for it (lateral model 0).
class BuriedCapRun : public ::testing::TestWithParam<int> {};

TEST_P(BuriedCapRun, CapResistsAsWorkedByHand) {
    const Outcome o = run_buried(GetParam());
    ASSERT_EQ(o.status, 0) << o.log;
    // The cap moved beyond 8 y50 of its own curve: p = pu at the cap level.
    ASSERT_GT(o.head_y, 0.192);
    ASSERT_TRUE(o.has_table);
    EXPECT_NEAR(o.table_force, hand_force(), 1e-4 * hand_force());
    EXPECT_NEAR(o.table_lever, hand_lever_ft(), 1e-4);
    // Equilibrium along Y: the pile takes what the cap does not.
    EXPECT_NEAR(o.head_force + o.table_force, LOAD, 1e-3 * LOAD);
}

INSTANTIATE_TEST_SUITE_P(CapOptions, BuriedCapRun, ::testing::Values(1, 2, 3));

// A lateral model other than 0 and 1 gives the cap no resistance: the run
// says so on the results report and the log, and the pile takes the load.
TEST(BuriedCapRunTwin, UnknownLateralModelIsWarnedAndLeavesTheLoadToThePile) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck_for(2, 2));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    // As gfortran writes the warning record with the model 2.
    const std::string warning =
        "\r\n                             **** WARNING ****\r\n"
        "     LATERAL MODEL OF THE EMBEDDED CAP =    2, NEITHER 0 (EQUIVALENT\r\n"
        "     LATERAL LOAD) NOR 1 (EQUIVALENT LATERAL SPRINGS):\r\n"
        "     THE CAP GETS NO LATERAL RESISTANCE FROM THE SOIL.\r\n";
    EXPECT_NE(runtest::read_file(folder.file(L_RESULTS_REPORT)).find(warning), std::string::npos);
    EXPECT_NE(runtest::read_file(folder.file(L_RUNTIME_LOG)).find(warning), std::string::npos);
    EXPECT_NEAR(pile_top_results.value(5, 1), LOAD, 1e-3 * LOAD);
}

TEST(BuriedCapRunTwin, WithoutTheCapThePileTakesTheWholeLoadAndMovesMore) {
    const Outcome with_cap = run_buried(1);
    const Outcome without = run_buried(0);
    ASSERT_EQ(with_cap.status, 0) << with_cap.log;
    ASSERT_EQ(without.status, 0) << without.log;
    EXPECT_TRUE(!without.has_table || without.table_force == 0.0);
    EXPECT_NEAR(without.head_force, LOAD, 1e-3 * LOAD);
    EXPECT_GT(without.head_y, with_cap.head_y * 1.05);
}

// The 3D twin (tests/decks/buried_cap_3d.dat): the cap's width is the
// diagonal of its 4 ft square plan, D = sqrt(48^2 + 48^2) = 67.882 in, so
// Np = 3 + gamma z / c + 0.5 z / D = 4.2336 and pu = Np c D = 997.86 lb/in;
// the cap moves beyond 8 y50 = 8 x 2.5 x 0.0002 x D = 0.2715 in, and the
// same trapezoid gives R = 18 pu = 17961.4 lb against the movement along y,
// at the same centroid 10.667 in above the origin.
TEST(BuriedCapRun3D, CapResistsWithThePlanDiagonalAsItsWidth) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA),
                        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/buried_cap_3d.dat"));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    const double c = 500.0 / 144.0, g = 110.0 / 1728.0, z = 48.0, D = std::sqrt(48.0 * 48.0 * 2.0);
    const double pu = (3.0 + g * z / c + 0.5 * z / D) * c * D;
    ASSERT_GT(pile_top_results.value(2, 1), 8.0 * 2.5 * 0.0002 * D);
    const std::vector<std::string> out = runtest::records(folder.file(L_RESULTS_REPORT));
    std::vector<double> table;
    for (std::size_t k = 0; k + 3 < out.size(); ++k)
        if (out[k].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos) table = numbers_of(out[k + 3]);
    ASSERT_EQ(table.size(), 4u);
    EXPECT_NEAR(table[0], 18.0 * pu, 1e-4 * 18.0 * pu);  // along y
    EXPECT_EQ(table[1], 0.0);                             // along z
    EXPECT_NEAR(table[2], hand_lever_ft(), 1e-4);
    EXPECT_NEAR(table[3], D / 12.0, 1e-4);
    EXPECT_NEAR(pile_top_results.value(8, 1) + table[0], LOAD, 1e-3 * LOAD);
}

}  // namespace buried_cap_run
}  // namespace pilecap
