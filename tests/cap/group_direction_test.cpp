// Group reduction factors combined by the direction of the cap movement:
// the weight cases (displacement, then load, then y alone; the defined
// movement; the torsional fallback) worked by hand, and the factors from
// the spacing with the sense of the displacement.
#include <gtest/gtest.h>

#include <cmath>

#include "cap/cap_branches.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "py/group_reduction.h"
#include "cap_fixture.h"
#include "pile/pile_response.h"
#include "support/layers.h"

namespace pilecap {
namespace {

class GroupDirection : public ::testing::Test {
protected:
    void SetUp() override {
        input_records.lists.run_control = RunControl{};
        input_records.lists.run_control.analysis_type = 3;
        reset_node_tables();
        clear_group_factor_sets();
        input_records.lists.n_piles = 2;
        // y pair 0.5, z pair 1.0 (pile 1); 0.8 and 0.8 (pile 2).
        node_tables.group_factors.p_mult_y(1) = 0.5;
        node_tables.group_factors.y_mult_y(1) = 0.5;
        node_tables.group_factors.p_mult_z(1) = 1.0;
        node_tables.group_factors.y_mult_z(1) = 1.0;
        GroupFactors& g = node_tables.group_factors;
        for (auto* t : {&g.p_mult_y, &g.y_mult_y, &g.p_mult_z, &g.y_mult_z})
            (*t)(2) = 0.8;
    }
    void TearDown() override {
        input_records.lists.n_piles = 0;
        input_records.lists.run_control = RunControl{};
        reset_node_tables();
        clear_group_factor_sets();
    }
    static CapVector vec(double y, double z) { return {0.0, y, z, 0.0, 0.0, 0.0}; }
};

struct WeightCase {
    const char* name;
    std::int32_t option;
    CapVector u, w;
    std::int32_t iteration, pure_torsion;
    double move_y, move_z;
    double p1;  // combined p_mult of pile 1, worked by hand
};

// The case as a failing test and the list of tests show it.
void PrintTo(const WeightCase& c, std::ostream* os) { *os << c.name; }

class GroupDirectionWeights : public GroupDirection, public ::testing::WithParamInterface<WeightCase> {};

TEST_P(GroupDirectionWeights, CombinesByTheDirection) {
    const WeightCase& k = GetParam();
    input_records.lists.run_control.group_reduction_option = k.option;
    input_records.lists.run_control.predefined_move_y = k.move_y;
    input_records.lists.run_control.predefined_move_z = k.move_z;
    REDFACCOMB(k.u, k.w, k.iteration, k.pure_torsion);
    EXPECT_NEAR(group_factors.p_mult(1), k.p1, 1e-15);
    EXPECT_NEAR(group_factors.y_mult(1), k.p1, 1e-15);
    EXPECT_NEAR(group_factors.p_mult(2), 0.8, 1e-15);  // equal pairs stay for any direction
}

const CapVector ZERO{};
const CapVector U34{0.0, 0.3, 0.4, 0.0, 0.0, 0.0};
const CapVector HZ{0.0, 0.0, 10.0, 0.0, 0.0, 0.0};
const CapVector TORSION{0.0, 0.0, 0.0, 50.0, 0.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    Weights, GroupDirectionWeights,
    ::testing::Values(
        WeightCase{"DisplacementDirection", 2, U34, ZERO, 1, 0, 1.0, 1.0, 0.8544003745317531},  // sqrt(0.73)
        WeightCase{"LoadWhenTheCapHasNotMoved", 2, ZERO, HZ, 1, 0, 1.0, 1.0, 1.0},             // z pair
        WeightCase{"YAloneWithoutLateralLoad", 2, ZERO, TORSION, 1, 0, 1.0, 1.0, 0.5},          // y pair
        WeightCase{"DefinedMovement", 4, U34, ZERO, 1, 0, -3.0, 4.0, 0.8544003745317531},
        WeightCase{"NoDefinedMovement", 4, U34, ZERO, 1, 0, 0.0, 0.0, std::sqrt(0.5 * 0.25 + 0.5)},
        WeightCase{"TorsionLateInTheIterations", 2, CapVector{0.0, 0.3, 0.0, 0.0, 0.0, 0.0}, TORSION, 21, 1, 1.0, 1.0,
                   std::sqrt(0.5 * 0.25 + 0.5)},
        WeightCase{"TorsionEarlyKeepsTheDisplacement", 2, U34, TORSION, 20, 1, 1.0, 1.0, 0.8544003745317531},
        WeightCase{"TorsionKeepsTheDefinedMovement", 4, U34, TORSION, 21, 1, -3.0, 4.0, 0.8544003745317531}),
    [](const ::testing::TestParamInfo<WeightCase>& i) { return std::string(i.param.name); });

TEST_F(GroupDirection, SpacingFactorsFollowTheSenseOfTheDisplacement) {
    // Two 3D piles 2 diameters (24 in) apart along y.
    derived_tables.tables.pile_table.property_set(1) = derived_tables.tables.pile_table.property_set(2) = 1;
    derived_tables.tables.property_segments.diameter(1, 1).top = 12.0;
    derived_tables.tables.pile_table.n_in_group(1) = derived_tables.tables.pile_table.n_in_group(2) = 1.0;
    derived_tables.tables.pile_table.cor_y(1) = 0.0;
    derived_tables.tables.pile_table.cor_y(2) = 24.0;
    derived_tables.tables.pile_table.cor_z(1) = derived_tables.tables.pile_table.cor_z(2) = 0.0;
    input_records.lists.run_control.group_reduction_option = 1;
    REDFACCOMB(vec(-0.2, 0.0), ZERO, 1, 0);  // moving towards -y: pile 1 leads
    EXPECT_NEAR(group_factors.p_mult_y(1), 0.8382350734171503, 1e-15);
    EXPECT_NEAR(group_factors.p_mult_y(2), 0.6246440745856815, 1e-15);
    EXPECT_NEAR(group_factors.p_mult(1), 0.8382350734171503, 1e-15);  // along y alone
    EXPECT_DOUBLE_EQ(group_factors.y_mult(1), 1.0);
    // Side by side along z: 0.64 2^0.34 for both.
    EXPECT_NEAR(group_factors.p_mult_z(1), 0.6399999856948853 * std::pow(2.0, 0.3400000035762787), 1e-15);
    REDFACCOMB(vec(0.0, 0.0), ZERO, 1, 0);  // no movement, no load: y with sense +
    EXPECT_NEAR(group_factors.p_mult(1), 0.6246440745856815, 1e-15);
    // Late in a torsional analysis both sets come from the sense +.
    REDFACCOMB(vec(-0.2, 0.0), TORSION, 21, 1);
    EXPECT_NEAR(group_factors.p_mult_y(2), 0.8382350734171503, 1e-15);
    derived_tables.tables.property_segments.diameter(1, 1).top = 0.0;
}

}  // namespace
}  // namespace pilecap

// ---------------------------------------------------------------- stiffness term

namespace {

using namespace captest;
using GroupDirectionStiffness = CapSolveTest;

std::vector<double> seen_p_mult;  // p_mult of pile 1 at each force resultant

TEST_F(GroupDirectionStiffness, CentralDifferencesWithTheFactorsOfEachPerturbedDirection) {
    SpringPile a, b;
    a.y = 2, b.y = -2, a.x = b.x = 0.75;
    set_piles({a, b});
    input_records.lists.run_control.group_reduction_option = 2;
    GroupFactors& g = node_tables.group_factors;
    g.p_mult_y(1) = 0.5, g.p_mult_z(1) = 1.0, g.y_mult_y(1) = g.y_mult_z(1) = 1.0;
    seen_p_mult.clear();
    response_hook = [](std::int32_t pile, const double*, std::int32_t&) {
        if (pile == 1) seen_p_mult.push_back(group_factors.p_mult(1));
    };
    const CapVector u{0.01, 0.3, 0.4, 0.001, 0.0, 0.0}, w{};
    double k[36];
    std::int32_t status = 0;
    REDFACSTIFF(k, u, w, 12, 0, status);
    response_hook = nullptr;
    EXPECT_EQ(status, 0);
    double step[6];
    stiffness_steps(run_control.units_system, u.data(), false, step);
    const double h_t = step[1];
    // The springs are linear: the difference quotient is the group stiffness.
    const Mat6 kg = group_stiffness();
    for (int m = 0; m < 36; ++m) EXPECT_NEAR(k[m], -kg[m], 1e-6 * std::fabs(kg[m]) + 1e-9) << m;
    // The factors follow the direction of each perturbed displacement:
    // sqrt((0.5 cy)^2 + cz^2) with (cy, cz) from (u2, u3).
    auto combined = [](double y, double z) {
        const double r = std::sqrt(y * y + z * z), cy = y / r, cz = z / r;
        return std::sqrt(0.25 * cy * cy + cz * cz);
    };
    ASSERT_EQ(seen_p_mult.size(), 12u);
    EXPECT_NEAR(seen_p_mult[0], combined(0.3, 0.4), 1e-15);        // u1 + h
    EXPECT_NEAR(seen_p_mult[1], combined(0.3 + h_t, 0.4), 1e-15);  // u2 + h
    EXPECT_NEAR(seen_p_mult[2], combined(0.3, 0.4 + h_t), 1e-15);  // u3 + h
    EXPECT_NEAR(seen_p_mult[7], combined(0.3 - h_t, 0.4), 1e-15);  // u2 - h
    EXPECT_NEAR(seen_p_mult[8], combined(0.3, 0.4 - h_t), 1e-15);  // u3 - h
    EXPECT_NEAR(g.p_mult(1), combined(0.3, 0.4), 1e-15);           // left as for u
}

}  // namespace
