// A 3 x 3 group of vertical piles 3 diameters apart under a lateral load
// with components along y and z (deck tests/decks/stiff_clay_weak_rock_3d.dat
// with nine piles in place of its four), analysed with every group reduction
// option. After the run each pile's combined multipliers follow the rule of
// the direction of movement from its y and z pairs:
//   p = sqrt((p_y c_y)^2 + (p_z c_z)^2),  y = sqrt((y_y c_y)^2 + (y_z c_z)^2),
// with c_y, c_z the direction cosines of the final lateral cap displacement
// (options 1, 2) or of the predefined movement (1.0, 0.5) (options 3, 4);
// options 2 and 4 keep the pairs given in the pile rows. The pile-head
// forces balance the load.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "io/file_units.h"
#include "model/node_tables.h"
#include "pile/pile_results.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace group_combination {

constexpr double HY = 40000.0, HZ = 30000.0;  // lb

// Pairs of the pile row at (y, z) index (a, b), a, b = 0..2: distinct per pile.
double given_p_y(int a, int b) { return 0.9 - 0.1 * a - 0.02 * b; }
double given_y_y(int a, int b) { return 1.0 + 0.1 * a + 0.05 * b; }
double given_p_z(int a, int b) { return 0.85 - 0.1 * b - 0.03 * a; }
double given_y_z(int /*a*/, int b) { return 1.2 + 0.1 * b; }

std::string nine_piles() {
    std::string rows = "* PILE GROUPS: NINE PILES 3 FT APART, PINNED HEADS\n9\n";
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            rows += "1 1 1 0 1 1 0 0 0 0\n";
            rows += "0.0 0.0 " + std::to_string(given_p_y(a, b)) + " " + std::to_string(given_y_y(a, b)) + " " +
                    std::to_string(given_p_z(a, b)) + " " + std::to_string(given_y_z(a, b)) + " 1.0\n";
            rows += "0.0 " + std::to_string(3.0 * (a - 1)) + " " + std::to_string(3.0 * (b - 1)) + " 0.0 90.0 0.0 0.0\n";
        }
    return rows;
}

std::string deck(int option) {
    std::string s = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/stiff_clay_weak_rock_3d.dat");
    const std::size_t from = s.find("* PILE GROUPS"), to = s.find("* PILE PROPERTIES");
    EXPECT_NE(from, std::string::npos);
    s.replace(from, to - from, nine_piles());
    const std::string control = "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    std::string mine = "1 3 0 0 0 1 1 " + std::to_string(option) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    if (option >= 3) mine += "1.0 0.5\n";  // predefined movement
    s.replace(s.find(control), control.size(), mine);
    const std::string load = "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
    s.replace(s.find(load), load.size(), "0.0 40000.0 0.0 30000.0 0.0 0.0 0.0 0.0 0.0");
    return s;
}

class GroupCombination : public ::testing::TestWithParam<int> {};

TEST_P(GroupCombination, CombinedMultipliersFollowTheDirectionOfMovement) {
    const int option = GetParam();
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck(option));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    // One load case: its cap displacement is the envelope's maximum along
    // both horizontal axes, the load pushing the cap along +y and +z.
    const double uy = cap_envelope.disp_max[1], uz = cap_envelope.disp_max[2];
    ASSERT_GT(uy, 0.0);
    ASSERT_GT(uz, 0.0);
    const bool predefined = option >= 3;
    const double ay = predefined ? 1.0 : uy, az = predefined ? 0.5 : uz;
    const double cy = ay / std::sqrt(ay * ay + az * az), cz = az / std::sqrt(ay * ay + az * az);
    // The factors were last combined at the displacement of the last
    // iteration, which differs from the final one within the cap tolerance.
    const double tol = predefined ? 1e-12 : 1e-6;
    double fy = 0.0, fz = 0.0;
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) {
            const int i = 3 * a + b + 1;
            SCOPED_TRACE(i);
            const GroupFactors& g = group_factors;
            if (option == 2 || option == 4) {
                EXPECT_NEAR(g.p_mult_y(i), given_p_y(a, b), 1e-12);
                EXPECT_NEAR(g.y_mult_y(i), given_y_y(a, b), 1e-12);
                EXPECT_NEAR(g.p_mult_z(i), given_p_z(a, b), 1e-12);
                EXPECT_NEAR(g.y_mult_z(i), given_y_z(a, b), 1e-12);
            } else {
                // Computed from the spacing for movement along +y and +z: the
                // square group is symmetric about the diagonal y = z, so pile
                // (a, b)'s pair along y is pile (b, a)'s along z; the leading
                // corner (a = b = 2) is reduced least.
                EXPECT_NEAR(g.p_mult_y(i), g.p_mult_z(3 * b + a + 1), 1e-12);
                EXPECT_NEAR(g.y_mult_y(i), g.y_mult_z(3 * b + a + 1), 1e-12);
                EXPECT_LT(g.p_mult_y(i), 1.0);
                EXPECT_LE(g.p_mult_y(i), g.p_mult_y(9));
            }
            EXPECT_NEAR(g.p_mult(i), std::hypot(g.p_mult_y(i) * cy, g.p_mult_z(i) * cz), tol);
            EXPECT_NEAR(g.y_mult(i), std::hypot(g.y_mult_y(i) * cy, g.y_mult_z(i) * cz), tol);
            fy += pile_top_results.value(8, i);
            fz += pile_top_results.value(9, i);
        }
    EXPECT_NEAR(fy, HY, 1e-3 * HY);
    EXPECT_NEAR(fz, HZ, 1e-3 * HZ);
}

INSTANTIATE_TEST_SUITE_P(Options, GroupCombination, ::testing::Values(1, 2, 3, 4));

}  // namespace group_combination
}  // namespace pilecap
