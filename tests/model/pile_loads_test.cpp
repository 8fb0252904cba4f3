// Distributed loads and soil movements laid onto the piles: pile-range walks,
// set interpolation, resolution into the pile axes and the axial totals,
// against hand-worked values.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "driver/driver_fixture.h"
#include "model/pile_load_state.h"
#include "model/pile_loads.h"
#include "support/layers.h"
#include "support/resident_pages.h"

namespace pilecap {
namespace {

using namespace testing_driver;

std::vector<int> range_of(int first, int last, int step) {
    std::vector<int> piles;
    walk_pile_range(first, last, step, [&](int p) { piles.push_back(p); });
    return piles;
}

TEST(PileRange, WalksAsTheEntryNamesIt) {
    EXPECT_EQ(range_of(3, 0, 0), (std::vector<int>{3}));
    EXPECT_EQ(range_of(8, 2, 2), (std::vector<int>{2, 4, 6, 8}));
    EXPECT_EQ(range_of(2, 8, 0), (std::vector<int>{2, 8}));
    EXPECT_EQ(range_of(5, 5, 0), (std::vector<int>{5}));
    EXPECT_EQ(range_of(1, 7, 3), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(range_of(1, 6, 3), (std::vector<int>{1, 4}));
    EXPECT_EQ(range_of(0, 3, 1), (std::vector<int>{}));   // starts at 0: no pile
    EXPECT_EQ(range_of(-2, 3, 1), (std::vector<int>{}));
    EXPECT_EQ(range_of(6, 2, -2), (std::vector<int>{2, 4, 6}));  // a negative step walks the range too
}

TEST(SetValue, InterpolatesWithinTheSetAndHonoursTheEndTolerance) {
    const double depth[] = {0.0, 10.0};
    const double value[] = {1.0, 3.0};
    struct C { double z, want; };
    const C cases[] = {{5.0, 2.0}, {5e-9, 1.0}, {-5e-9, 1.0}, {10.0, 3.0}, {10.0 + 5e-9, 3.0},
                       {10.1, 0.0}, {-0.1, 0.0}, {2.5, 1.5}};
    for (const C& c : cases) EXPECT_DOUBLE_EQ(set_value_at(2, depth, value, c.z, 0.0), c.want) << c.z;
    EXPECT_DOUBLE_EQ(set_value_at(1, depth, value, 0.0, 0.0), 0.0);  // one point: no curve
}

TEST(SetValue, WalkAlongThePileAgreesWithPointLookups) {
    // Nodes every 10 over 0..100 against a curve with points on and between nodes.
    const double depth[] = {5.0, 10.0, 10.0, 37.0, 60.0, 90.0};
    const double value[] = {2.0, 4.0, 6.0, -3.0, 1.0, 8.0};
    double out[11];
    sample_set_along_pile(6, depth, value, 11, 10.0, out);
    // Hand values: z=0 0 (above the set); z=10: the first point beyond 10 is
    // 37 (interval 10..37 from the second 10, value 6); z=20: 6 + 10 (-9)/27;
    // z=40: -3 + 3 x 4/23; z=90: last point 8; z=100: beyond, 0.
    const double want[11] = {0.0, 6.0, 6.0 - 90.0 / 27.0, 6.0 - 180.0 / 27.0, -3.0 + 12.0 / 23.0,
                             -3.0 + 52.0 / 23.0, 1.0, 1.0 + 70.0 / 30.0, 1.0 + 140.0 / 30.0, 8.0, 0.0};
    for (int k = 0; k < 11; ++k) {
        EXPECT_NEAR(out[k], want[k], 1e-12) << "node " << k + 1;
        EXPECT_DOUBLE_EQ(out[k], set_value_at(6, depth, value, k * 10.0, 10.0)) << "node " << k + 1;
    }
}

// The SI nodes of a 40 ft pile of 40 increments (node 4 one rounding step
// below 0.9144 m) and of a 45 ft pile of 45 increments (one step above)
// against a set with a step at 3 ft and one ending there: the node on the
// step takes the second of its two points, the node on the end its last
// point, as in feet.
TEST(SetValue, SINodeOnAStepOrAnEndTakesTheValueOfTheRule) {
    const double step[] = {0.0, 0.9144, 0.9144, 30.48}, value[] = {50.0, 50.0, 0.0, 0.0};
    for (const double length : {12.192, 13.716}) {
        const int n = length < 13.0 ? 40 : 45;
        const double h = length / n;
        double out[46];
        sample_set_along_pile(4, step, value, n + 1, h, out);
        EXPECT_EQ(out[2], 50.0) << n;
        EXPECT_EQ(out[3], 0.0) << n;
        EXPECT_EQ(set_value_at(4, step, value, 3 * h, h), 0.0) << n;
        sample_set_along_pile(2, step, value, n + 1, h, out);
        EXPECT_EQ(out[3], 50.0) << n;
        EXPECT_EQ(out[4], 0.0) << n;
    }
}

// The ends of a set are held 1e-8 in wide, 2.54e-10 m in SI: 5e-9 from a
// step at the head is on it in inches and past it in metres (2e-7 in).
TEST(SetValue, EndToleranceIsALengthInInches) {
    const double depth[] = {0.0, 0.0, 10.0}, value[] = {5.0, 1.0, 1.0};
    EXPECT_EQ(set_value_at(3, depth, value, 5e-9, 0.0), 5.0);
    const std::int32_t kept = input_records.lists.run_control.units_system;
    input_records.lists.run_control.units_system = 2;
    EXPECT_EQ(set_value_at(3, depth, value, 5e-9, 0.0), 1.0);
    EXPECT_EQ(set_value_at(3, depth, value, 2e-10, 0.0), 5.0);
    input_records.lists.run_control.units_system = kept;
}

TEST(DistributedLoads, OnePointSetGivesZerosButTheNodes) {
    fresh_model(3, 3);
    const int s = add_load_set({{0.0, 5.0}});
    const int i = add_case();
    add_dist_entry(i, entry(0, 2, 0, 0, s, 1.0, s, 1.0));
    DLOADCASE(i);
    const DistLoadProfile& d = dist_load_profile;
    EXPECT_EQ(d.n_points(1), 0);
    EXPECT_EQ(d.n_points(2), 11);
    EXPECT_EQ(d.n_points(3), 0);
    for (int k = 1; k <= 11; ++k) {
        EXPECT_DOUBLE_EQ(d.depth(k, 2), (k - 1) * 10.0);
        EXPECT_EQ(d.load_1(k, 2), 0.0);
    }
}

TEST(DistributedLoads, GlobalEntryOnAVertical3DPileHasNoAxialShare) {
    fresh_model(3, 1);
    const int sy = add_load_set({{0.0, 2.0}, {100.0, 2.0}});
    const int sz = add_load_set({{0.0, 0.0}, {100.0, 10.0}});
    const int i = add_case();
    input_records.tables.load_cases(i).dist_load_totals = 1;
    input_records.tables.load_cases(i).scale_factor = 3.0;
    add_dist_entry(i, entry(1, 1, 0, 0, sy, 0.5, sz, 1.0));
    DLOADCASE(i);
    const DistLoadProfile& d = dist_load_profile;
    for (int k = 1; k <= 11; ++k) {
        EXPECT_NEAR(d.load_1(k, 1), 2.0 * 0.5 * 3.0, 1e-12) << k;       // vy
        EXPECT_NEAR(d.load_2(k, 1), (k - 1) * 1.0 * 3.0, 1e-12) << k;   // vz = z/10 x 3
    }
    EXPECT_NEAR(d.pile_total(1), 0.0, 1e-12);
    EXPECT_EQ(d.totals_flag, 1);
}

TEST(DistributedLoads, GlobalEntryOnA2DBatteredPileAndItsTotal) {
    fresh_model(2, 1);
    derived_tables.tables.pile_table.slope(1) = PI / 6;  // 30 degrees
    const int s = add_load_set({{0.0, 4.0}, {100.0, 4.0}});
    const int i = add_case();
    input_records.tables.load_cases(i).dist_load_totals = 1;
    add_dist_entry(i, entry(1, 1, 0, 0, s, 1.0));
    DLOADCASE(i);
    const DistLoadProfile& d = dist_load_profile;
    // lateral: 4 sin 60 = 4 cos 30; axial share 4 cos 60 = 2 per length over 100
    for (int k = 1; k <= 11; ++k) EXPECT_NEAR(d.load_1(k, 1), 2.0 * std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(d.pile_total(1), 200.0, 1e-9);
    EXPECT_EQ(d.totals_flag, 1);
    // The same entry without totals leaves the flag and the totals at 0.
    input_records.tables.load_cases(i).dist_load_totals = 0;
    DLOADCASE(i);
    EXPECT_EQ(d.totals_flag, 0);
    EXPECT_EQ(d.pile_total(1), 0.0);
}

TEST(DistributedLoads, LocalAndGlobalCodesOfTheTwoKindsAreOpposite) {
    fresh_model(2, 1);
    derived_tables.tables.pile_table.slope(1) = PI / 3;  // 60 degrees: a global value gives half in the pile axes
    const int s = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int m = add_move_set({{0.0, 1.0}, {100.0, 1.0}});
    const int i = add_case();
    add_dist_entry(i, entry(1, 1, 0, 0, s, 1.0));  // axis 1: global load
    add_move_entry(i, entry(1, 1, 0, 0, m, 1.0));  // axis 1: local movement
    DLOADCASE(i);
    SMOVECASE(i);
    EXPECT_NEAR(dist_load_profile.load_1(5, 1), 0.5, 1e-12);
    EXPECT_NEAR(soil_move_profile.move_1(5, 1), 1.0, 1e-12);
    input_records.tables.load_cases(i).dist_loads(1).axis = 0;    // local load
    input_records.tables.load_cases(i).soil_moves(1).axis = 0;    // global movement
    DLOADCASE(i);
    SMOVECASE(i);
    EXPECT_NEAR(dist_load_profile.load_1(5, 1), 1.0, 1e-12);
    EXPECT_NEAR(soil_move_profile.move_1(5, 1), 0.5, 1e-12);
}

TEST(DistributedLoads, EntriesOnOnePileAddAndTheLastSetsTheNodes) {
    fresh_model(3, 2);
    derived_tables.tables.property_sets.n_increments(2) = 4;
    derived_tables.tables.property_sets.length(2) = 40.0;
    const int s = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int i = add_case();
    add_dist_entry(i, entry(0, 1, 2, 1, s, 2.0, s, 1.0));
    add_dist_entry(i, entry(0, 2, 0, 0, s, 3.0, s, -1.0));
    derived_tables.tables.pile_table.property_set(2) = 2;
    DLOADCASE(i);
    const DistLoadProfile& d = dist_load_profile;
    EXPECT_EQ(d.n_points(2), 5);
    EXPECT_DOUBLE_EQ(d.depth(5, 2), 40.0);
    EXPECT_DOUBLE_EQ(d.load_1(3, 2), 5.0);
    EXPECT_DOUBLE_EQ(d.load_2(3, 2), 0.0);
    EXPECT_DOUBLE_EQ(d.load_1(3, 1), 2.0);
    // Halving by a pushover factor leaves the totals as they are.
    pile_load_state.dist_load_profile.pile_total(1) = 7.0;
    DLOADSCALE(0.5);
    EXPECT_DOUBLE_EQ(d.load_1(3, 2), 2.5);
    EXPECT_DOUBLE_EQ(d.load_1(3, 1), 1.0);
    EXPECT_DOUBLE_EQ(d.pile_total(1), 7.0);
}

TEST(DistributedLoads, CombinationTakesItsCasesTimesFactorAndScale) {
    fresh_model(2, 1);
    const int s = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int m = add_move_set({{0.0, 2.0}, {100.0, 2.0}});
    const int a = add_case();
    const int b = add_case();
    input_records.tables.load_cases(a).scale_factor = 2.0;
    input_records.tables.load_cases(b).has_cap_conditions = 1;  // still contributes along the piles
    add_dist_entry(a, entry(0, 1, 0, 0, s, 1.0));
    add_dist_entry(b, entry(0, 1, 0, 0, s, 10.0));
    add_move_entry(a, entry(1, 1, 0, 0, m, 1.0));
    const int c = add_combination({{a, 0.5}, {b, 0.25}, {9, 1.0}});  // case 9 does not exist
    DLOADCOMB(c);
    SMOVECOMB(c);
    EXPECT_NEAR(dist_load_profile.load_1(4, 1), 1.0 + 2.5, 1e-12);
    EXPECT_NEAR(soil_move_profile.move_1(4, 1), 2.0, 1e-12);
    SMOVESCALE(3.0);
    EXPECT_NEAR(soil_move_profile.move_1(4, 1), 6.0, 1e-12);
    SMOVEZERO();
    EXPECT_EQ(soil_move_profile.n_points(1), 0);
    EXPECT_EQ(soil_move_profile.move_1(4, 1), 0.0);
}

// Every cell of the profiles of a pile, node rows beyond its nodes included.
bool column_is_zero(const Mat1<double>& t, int p) {
    for (int k = 1; k <= PROFILE_NODES; ++k)
        if (t(k, p) != 0.0 || std::signbit(t(k, p))) return false;
    return true;
}

// Case A lays loads and movements on piles 1 and 3 and is scaled by a
// negative pushover factor; case B lays a load on pile 2 only. B's profiles
// hold nothing of A: no node count, value or axial total on piles 1 and 3,
// and pile 2 only what B laid (a scale leaves piles without entry alone, not
// even a negative zero).
TEST(DistributedLoads, EachPointClearsWhatThePreviousOneLaidOnEveryPileAndNode) {
    fresh_model(3, 3);
    derived_tables.tables.pile_table.beta(1) = PI / 6;  // battered: the global load has an axial share
    const int s2 = add_load_set({{0.0, 2.0}, {100.0, 2.0}});
    const int s1 = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int m = add_move_set({{0.0, 1.0}, {100.0, 1.0}});
    const int a = add_case();
    const int b = add_case();
    input_records.tables.load_cases(a).dist_load_totals = 1;
    add_dist_entry(a, entry(1, 1, 3, 2, s2, 1.0, s2, 1.0));
    add_move_entry(a, entry(1, 1, 3, 2, m, 1.0, m, 1.0));
    add_dist_entry(b, entry(0, 2, 0, 0, s1, 1.0));
    DLOADCASE(a);
    SMOVECASE(a);
    DistLoadProfile& d = pile_load_state.dist_load_profile;
    SoilMoveProfile& mv = pile_load_state.soil_move_profile;
    ASSERT_EQ(d.n_points(1), 11);
    ASSERT_EQ(d.n_points(3), 11);
    ASSERT_EQ(mv.n_points(3), 11);
    // Pile 1 at 30 degrees: axial share 2 cos 30 per length over 100.
    EXPECT_NEAR(d.pile_total(1), 200.0 * std::cos(PI / 6), 1e-9);
    EXPECT_NEAR(mv.move_1(5, 3), 1.0, 1e-12);
    DLOADSCALE(-2.0);
    SMOVESCALE(-2.0);
    EXPECT_NEAR(mv.move_1(5, 3), -2.0, 1e-12);
    EXPECT_TRUE(column_is_zero(d.load_1, 2));
    EXPECT_TRUE(column_is_zero(mv.move_2, 2));
    DLOADCASE(b);
    SMOVECASE(b);
    for (int p : {1, 3}) {
        EXPECT_EQ(d.n_points(p), 0) << p;
        EXPECT_EQ(mv.n_points(p), 0) << p;
        EXPECT_EQ(d.pile_total(p), 0.0) << p;
        EXPECT_TRUE(column_is_zero(d.load_1, p)) << p;
        EXPECT_TRUE(column_is_zero(d.load_2, p)) << p;
        EXPECT_TRUE(column_is_zero(mv.move_1, p)) << p;
        EXPECT_TRUE(column_is_zero(mv.move_2, p)) << p;
    }
    EXPECT_EQ(d.totals_flag, 0);
    EXPECT_EQ(d.n_points(2), 11);
    EXPECT_EQ(mv.n_points(2), 0);
    for (int k = 1; k <= PROFILE_NODES; ++k) {
        EXPECT_EQ(d.load_1(k, 2), k <= 11 ? 1.0 : 0.0) << k;
        EXPECT_EQ(d.load_2(k, 2), 0.0) << k;
    }
    // A flexibility point takes neither: nothing is left anywhere.
    DLOADZERO();
    SMOVEZERO();
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(d.n_points(p), 0);
        EXPECT_TRUE(column_is_zero(d.load_1, p)) << p;
        EXPECT_TRUE(column_is_zero(d.load_2, p)) << p;
        EXPECT_EQ(d.pile_total(p), 0.0);
    }
}

// A group of 1,000 piles: the profiles (1.6 MB a table) are laid out at the
// first analysis point without being written, a point without loads along
// the piles brings none of their pages into memory, and a load on one pile
// only the pages of that pile's column.
TEST(DistributedLoads, PointsWithoutLoadsAlongThePilesLeaveTheProfilesOutOfMemory) {
    fresh_model(3, 1000);
    const int s = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int none = add_case();
    const int one = add_case();
    add_dist_entry(one, entry(0, 600, 0, 0, s, 1.0));
    const DistLoadProfile& d = dist_load_profile;
    const SoilMoveProfile& mv = soil_move_profile;
    auto in_memory = [](const Mat1<double>& t) {
        return testsupport::resident_pages(t.data.data(), t.data.size() * sizeof(double));
    };
    for (int repeat = 0; repeat < 2; ++repeat) {
        DLOADCASE(none);
        SMOVECASE(none);
    }
    ASSERT_EQ(d.n_points.size(), 1000);
    if (testsupport::tables_on_pages_of_their_own()) {
        EXPECT_EQ(in_memory(d.load_1), 0u);
        EXPECT_EQ(in_memory(d.load_2), 0u);
        EXPECT_EQ(in_memory(mv.move_1), 0u);
        EXPECT_EQ(in_memory(mv.move_2), 0u);
    }
    DLOADCASE(one);
    SMOVECASE(one);
    EXPECT_EQ(d.load_1(4, 600), 1.0);
    if (testsupport::tables_on_pages_of_their_own()) {
        EXPECT_LE(in_memory(d.load_1), 2u);  // one column of 201 values spans at most two pages
        EXPECT_EQ(in_memory(mv.move_1), 0u);
    }
    DLOADCASE(none);
    EXPECT_EQ(d.n_points(600), 0);
    EXPECT_TRUE(column_is_zero(d.load_1, 600));
}

TEST(DistributedLoads, PilesBeyondTheAnalysisAreLeftAlone) {
    fresh_model(3, 2);
    const int s = add_load_set({{0.0, 1.0}, {100.0, 1.0}});
    const int i = add_case();
    add_dist_entry(i, entry(0, 1, 9, 1, s, 1.0));
    DLOADCASE(i);
    EXPECT_EQ(dist_load_profile.n_points(2), 11);
    // The profile holds the piles of the analysis only: nothing is stored
    // for the piles that the entry's range names beyond them.
    EXPECT_EQ(dist_load_profile.n_points.size(), 2);
    EXPECT_EQ(dist_load_profile.points(3), 0);
}

TEST(GlobalSoilMove, ScaledByTheCaseAndAsReadForCombinations) {
    fresh_model(3, 1);
    const int i = add_case();
    input_records.tables.load_cases(i).scale_factor = 2.0;
    GlobalSoilMovement& g = input_records.lists.global_soil_movement;
    g.n_points = 2;
    g.move_y(1) = 1.0;
    g.move_z(2) = -3.0;
    const GlobalMoveProfile& m = global_move_profile;
    SMDATASCALE(i);
    EXPECT_DOUBLE_EQ(m.scaled_y(1), 2.0);
    EXPECT_DOUBLE_EQ(m.scaled_z(2), -6.0);
    SMDATASCALE(0);
    EXPECT_DOUBLE_EQ(m.scaled_y(1), 1.0);
    EXPECT_DOUBLE_EQ(m.scaled_z(2), -3.0);
    // The movements as read stay as they are.
    EXPECT_DOUBLE_EQ(g.move_y(1), 1.0);
    EXPECT_DOUBLE_EQ(g.move_z(2), -3.0);
}

// A load step takes the scaled movements times its load factor; before any
// analysis, the scaled and step movements are those read.
TEST(GlobalSoilMove, LoadStepsScaleTheScaledMovements) {
    fresh_model(3, 1);
    const int i = add_case();
    input_records.tables.load_cases(i).scale_factor = 4.0;
    GlobalSoilMovement& g = input_records.lists.global_soil_movement;
    g.n_points = 2;
    g.move_y(1) = 1.5;
    g.move_z(2) = -2.0;
    size_global_move_profile(2);
    const GlobalMoveProfile& m = global_move_profile;
    EXPECT_DOUBLE_EQ(m.scaled_y(1), 1.5);
    EXPECT_DOUBLE_EQ(m.step_y(1), 1.5);
    EXPECT_DOUBLE_EQ(m.scaled_z(2), -2.0);
    EXPECT_DOUBLE_EQ(m.step_z(2), -2.0);
    SMDATASCALE(i);
    SMDATASTEP(0.25);
    EXPECT_DOUBLE_EQ(m.step_y(1), 1.5);   // 1.5 x 4 x 0.25
    EXPECT_DOUBLE_EQ(m.step_z(2), -2.0);  // -2 x 4 x 0.25
    SMDATASTEP(0.5);
    EXPECT_DOUBLE_EQ(m.step_y(1), 3.0);
    EXPECT_DOUBLE_EQ(m.step_z(2), -4.0);
    EXPECT_DOUBLE_EQ(m.step_z(1), 0.0);
}

TEST(GlobalSoilMove, ResolvedIntoThePileAxes) {
    struct C { int dims; double slope, alpha, beta, theta, m1, m2; };
    // movement (y, z) = (2, 3)
    const C cases[] = {
        {2, 0.0, 0, 0, 0, 2.0, 0.0},             // 2D vertical: all of y
        {2, PI / 3, 0, 0, 0, 1.0, 0.0},          // 2D 60 degrees: half
        {3, 0, 0.0, PI / 2, 0.0, 2.0, 3.0},      // 3D vertical
        {3, 0, 0.0, PI / 2, PI / 2, 3.0, -2.0},  // turned a quarter: exchanged with a sign
        {3, 0, 0.0, 0.0, 0.0, 0.0, 3.0},         // axis along Y: only z remains lateral
    };
    for (const C& c : cases) {
        fresh_model(c.dims, 1);
        derived_tables.tables.pile_table.slope(1) = c.slope;
        derived_tables.tables.pile_table.alpha(1) = c.alpha;
        derived_tables.tables.pile_table.beta(1) = c.beta;
        derived_tables.tables.pile_table.theta(1) = c.theta;
        GlobalSoilMovement& g = input_records.lists.global_soil_movement;
        g.n_points = 1;
        g.depth(1) = 12.0;
        g.move_y(1) = 2.0;
        g.move_z(1) = 3.0;
        SMDATASCALE(0);
        SMDATASTEP(1.0);
        SMDATAPILE(1);
        EXPECT_DOUBLE_EQ(global_move_profile.depth(1, 1), 12.0);
        EXPECT_NEAR(global_move_profile.move_1(1, 1), c.m1, 1e-12) << c.dims << " " << c.theta;
        EXPECT_NEAR(global_move_profile.move_2(1, 1), c.m2, 1e-12) << c.dims << " " << c.theta;
    }
}

TEST(GlobalSoilMove, NoPointsLeavesTheProfileAlone) {
    fresh_model(2, 1);
    pile_load_state.global_move_profile.move_1(1, 1) = 4.0;
    SMDATAPILE(1);
    EXPECT_EQ(global_move_profile.move_1(1, 1), 4.0);
}

}  // namespace
}  // namespace pilecap
