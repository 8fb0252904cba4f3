// Soil property lookups: layer-boundary rules, the ground surface, depths
// beyond the profile with their warnings and statuses, averages and charts.
// Expected values are worked by hand from the lookup rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_status.h"
#include "profiles/soil_lookups.h"
#include "profiles/soil_fixture.h"
#include "py/py_frame.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::LayerSpec;
using testing::make_profile;
using testing::PointValues;

// Lays small profiles into the shared tables, calls the soil lookups at chosen depths and checks
// values, statuses and warning text. Each layer adds two profile points, so a shared boundary
// holds two points at one depth, and the first tests pin down which of them counts. Building a
// profile clears all tables, so pile and property values have to be set after it. Lookups leave an
// earlier status standing, so a case that expects a particular code starts from 0. The warning
// tests send both output units to temporary files and read these back after closing.
PointValues with_k(double k) { PointValues v; v.k = k; return v; }

// Two nonzero values at the boundary are averaged, (100 + 300) / 2 = 200; if one is 0 the other is
// taken alone.
TEST(SoilLookups, PointRuleAtLayerBoundary) {
    struct Case { double above, below, expected; };
    const Case cases[] = {{100, 300, 200}, {0, 300, 300}, {100, 0, 100}, {0, 0, 0}};
    for (const auto& c : cases) {
        make_profile({{2, 0, 10, with_k(50), with_k(c.above)}, {4, 10, 20, with_k(c.below), with_k(400)}});
        EXPECT_EQ(SOILKAT(10.0), c.expected) << c.above << " / " << c.below;
        EXPECT_EQ(SOILKAT(5.0), 50.0 + (c.above - 50.0) / 2.0);  // inside the upper layer
        EXPECT_EQ(SOILKAT(20.0), 400.0);                         // the last point itself
    }
}

// Cohesion is not averaged at the boundary: 50 above 80 gives 80, not 65, and a 0 below falls back
// to the value above. Side friction takes the lower layer's top value, 9 rather than 7.
TEST(SoilLookups, CohesionAndIntervalRulesAtLayerBoundary) {
    struct Case { double above, below, expected; };
    const Case cases[] = {{50, 80, 80}, {50, 0, 50}, {0, 80, 80}};
    for (const auto& c : cases) {
        PointValues a, b, d, e;
        a.cohesion = 40; b.cohesion = c.above; d.cohesion = c.below; e.cohesion = 90;
        a.side = 5; b.side = 7; d.side = 9; e.side = 11;
        make_profile({{1, 0, 10, a, b}, {3, 10, 20, d, e}});
        std::int32_t status = 0;
        EXPECT_EQ(SOILCOHAT(10.0, status), c.expected);
        EXPECT_EQ(SOILSKINAT(10.0, status), 9.0);  // top value of the layer below
        EXPECT_EQ(SOILSKINAT(15.0, status), 10.0);
        EXPECT_EQ(status, 0);
    }
}

// Both ends of a layer belong to it, and a depth in no layer gives 0. The point values are left at
// zero because only the layer limits matter here.
TEST(SoilLookups, LayerSearch) {
    make_profile({{2, 0, 10, {}, {}}, {4, 12, 20, {}, {}}});
    EXPECT_EQ(SOILTYPEAT(-1.0), 0);
    EXPECT_EQ(SOILTYPEAT(0.0), 2);
    EXPECT_EQ(SOILTYPEAT(10.0), 2);
    EXPECT_EQ(SOILTYPEAT(11.0), 0);  // a gap between layers
    EXPECT_EQ(SOILTYPEAT(12.0), 4);
    EXPECT_EQ(SOILTYPEAT(20.0), 4);
    EXPECT_EQ(SOILTYPEAT(20.5), 0);
}

PointValues full(double uw, double c, double phi, double k, double side, double tip) {
    PointValues v;
    v.unit_weight = uw; v.cohesion = c; v.phi = phi; v.k = k; v.side = side; v.tip = tip;
    // The rock modulus shares k, and e50 and j are nonzero, so a 0 returned below the profile
    // cannot be mistaken for a stored value.
    v.er = k; v.e50 = 0.01; v.j = 0.5;
    return v;
}

// Apart from unit weight, e50 and j, the values rise linearly with depth, so extrapolating past 20
// would give something other than 0 or the last value.
void one_layer_to_20() {
    make_profile({{1, 0, 20, full(0.05, 10, 0.5, 100, 1, 3), full(0.05, 20, 0.6, 200, 2, 4)}});
}

TEST(SoilLookups, JustBelowTheLastPoint) {
    one_layer_to_20();
    // The step of 1e-9 stays within the cohesion lookup's margin, whose limit appears as
    // 20.00000001 in the log record checked further down.
    const double z = 20.0 + 1e-9;
    std::int32_t status = 0;
    EXPECT_NEAR(SOILCOHAT(z, status), 20.0, 1e-8);
    EXPECT_NEAR(SOILSKINAT(z, status), 2.0, 1e-9);
    EXPECT_NEAR(SOILTIPAT(z, status), 4.0, 1e-9);
    EXPECT_DOUBLE_EQ(SOILGAMAVGAT(z, status), 0.05 * 20.0 / z);  // the average over 0..20, spread to z
    EXPECT_EQ(status, 0);
    // This lookup has no such margin and sets the status at once, so it comes after the check that
    // the status is still 0.
    EXPECT_EQ(SOILBPHIAT(z, status), 0.0);
    EXPECT_EQ(status, ST_BEYOND_STRENGTH_PHI);
}

TEST(SoilLookups, OneUnitBelowTheLastPoint) {
    one_layer_to_20();
    std::int32_t status = 0;
    // The line through the layer is carried on: 0.5 + 0.005 x 21 = 0.605.
    EXPECT_DOUBLE_EQ(SOILPHIAT(21.0, status), 0.5 + 0.1 / 20.0 * 21.0);  // extrapolated, no warning
    EXPECT_EQ(status, 0);
    // These four lookups take no status argument; below the profile they return 0 instead of
    // extrapolating, which would give 205 for k.
    EXPECT_EQ(SOILKAT(21.0), 0.0);
    EXPECT_EQ(SOILERAT(21.0), 0.0);
    EXPECT_EQ(SOILE50AT(21.0), 0.0);
    EXPECT_EQ(SOILJRQDAT(21.0), 0.0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SOILCOHAT(21.0, status), 0.0);
    EXPECT_EQ(status, ST_BEYOND_COHESION);
}

TEST(SoilLookups, StatusesBeyondTheCurves) {
    struct Case { double (*lookup)(double, std::int32_t&); std::int32_t code; };
    const Case cases[] = {
        {SOILGAMAVGAT, ST_BEYOND_UNIT_WEIGHT}, {SOILCOHAT, ST_BEYOND_COHESION},
        {SOILPHIAT, ST_BEYOND_FRICTION_ANGLE}, {SOILSKINAT, ST_BEYOND_SIDE_FRICTION},
        {SOILTIPAT, ST_BEYOND_TIP_RESISTANCE}, {SOILBPHIAT, ST_BEYOND_STRENGTH_PHI},
    };
    for (const auto& c : cases) {
        one_layer_to_20();
        std::int32_t status = 0;
        // The friction angle is still extrapolated a little below the profile, so only a very
        // large depth triggers its status; 25 is enough for the others.
        const double z = c.code == ST_BEYOND_FRICTION_ANGLE ? 20.0 + 2e8 : 25.0;
        EXPECT_EQ(c.lookup(z, status), 0.0);
        EXPECT_EQ(status, c.code);
        // a set status is never cleared by a later good lookup
        c.lookup(10.0, status);
        EXPECT_EQ(status, c.code);
    }
    one_layer_to_20();
    std::int32_t status = 0;
    SOILCOHAVGAT(25.0, status);  // below the curve: warning only
    EXPECT_EQ(status, 0);
}

TEST(SoilLookups, AboveTheGroundSurface) {
    make_profile({{1, 10, 20, full(0.05, 10, 0.5, 100, 1, 3), full(0.05, 20, 0.6, 200, 2, 4)},
                  {1, 20, 30, full(0.05, 20, 0.6, 200, 2, 4), full(0.05, 20, 0.6, 200, 2, 4)}});
    std::int32_t status = 0;
    EXPECT_EQ(SOILTYPEAT(5.0), 0);
    EXPECT_EQ(SOILGAMAVGAT(5.0, status), 0.0);
    EXPECT_EQ(SOILCOHAVGAT(5.0, status), 0.0);
    EXPECT_EQ(SOILKDEFAT(5.0), 0.0);
    // With k going from 100 at 10 to 200 at 20, depth 5 gives 100 - 5 x 10 = 50. Cohesion, side
    // friction and tip resistance extrapolate in the same way, while the layer code, the averages
    // and the default modulus above are 0.
    EXPECT_EQ(SOILKAT(5.0), 50.0);            // first interval extrapolated
    EXPECT_EQ(SOILCOHAT(5.0, status), 5.0);
    EXPECT_EQ(SOILSKINAT(5.0, status), 0.5);
    EXPECT_EQ(SOILTIPAT(5.0, status), 2.5);
    EXPECT_EQ(status, 0);
}

TEST(SoilLookups, AverageUnitWeightAndCohesion) {
    PointValues a, b, c, d;
    a.unit_weight = 0.04; b.unit_weight = 0.06; c.unit_weight = d.unit_weight = 0.07;
    a.cohesion = 10; b.cohesion = 20; c.cohesion = d.cohesion = 30;
    make_profile({{1, 0, 10, a, b}, {1, 10, 20, c, d}});
    std::int32_t status = 0;
    // The weight down to 15 is 0.05 x 10 + 0.07 x 5 = 0.85, divided by the depth.
    EXPECT_DOUBLE_EQ(SOILGAMAVGAT(15.0, status), 0.85 / 15.0);
    // The cohesion sum is 15 x 10 + 30 x 5 = 300, over 15; down to 20 it is 450, giving 22.5.
    EXPECT_DOUBLE_EQ(SOILCOHAVGAT(15.0, status), 20.0);
    EXPECT_DOUBLE_EQ(SOILCOHAVGAT(20.0, status), 22.5);
    // below the profile the last cohesion is carried on: (150 + 300 + 30 x 5) / 25
    EXPECT_DOUBLE_EQ(SOILCOHAVGAT(25.0, status), 24.0);
    EXPECT_EQ(status, 0);
}

TEST(SoilLookups, AverageUnitWeightRightBelowTheGround) {
    PointValues a, b;
    b.unit_weight = 0.06;
    make_profile({{1, 10, 20, a, b}});
    std::int32_t status = 0;
    // Averaging would give almost 0 here, since the unit weight starts at 0 at the top of the
    // layer.
    EXPECT_EQ(SOILGAMAVGAT(10.0 + 5e-7, status), 0.06);  // first positive unit weight
    // Changed in place, so the rest of the profile stays as built.
    derived_tables.tables.soil_profile.unit_weight(2) = 0.0;
    EXPECT_EQ(SOILGAMAVGAT(10.0, status), 0.0);          // none positive: the last one
    EXPECT_EQ(status, 0);
}

TEST(SoilLookups, DefaultSubgradeModulus) {
    using testing::PCI_KN_M3;
    struct Case { std::int32_t units; double k, c, expected; };
    // A given k is returned as it is; otherwise k follows from cohesion in steps, and 3.47 itself
    // still belongs to the lowest step. In SI, 30 kPa is about 4.35 psi, so it takes the same 100
    // pci as 5 psi. A k of 5e-5 counts as not given.
    const Case cases[] = {
        {1, 150.0, 5.0, 150.0},     {1, 0.0, 5.0, 100.0},     {1, 0.0, 3.47, 50.0},
        {1, 0.0, 13.0, 500.0},      {1, 0.0, 20.0, 1000.0},   {1, 0.0, 30.0, 2000.0},
        // SI: c in kPa read as psi and k in pci converted, both exactly
        // (23.925 kPa is 3.47001 psi, above the first bound; 23.92 kPa below it).
        {2, 0.0, 30.0, 100.0 * PCI_KN_M3}, {2, 5e-5, 30.0, 100.0 * PCI_KN_M3},
        {2, 0.0, 23.925, 100.0 * PCI_KN_M3}, {2, 0.0, 23.92, 50.0 * PCI_KN_M3},
    };
    for (const auto& t : cases) {
        PointValues v;
        v.k = t.k; v.cohesion = t.c;
        make_profile({{2, 0, 10, v, v}}, t.units);
        EXPECT_DOUBLE_EQ(SOILKDEFAT(5.0), t.expected) << "k=" << t.k << " c=" << t.c;
    }
}

TEST(SoilLookups, ChartsAlongThePile) {
    make_profile({{2, 0, 100, {}, {}}});
    input_records.lists.n_piles = 1;
    derived_tables.tables.pile_table.head_depth(1) = 0.0;
    node_tables.pile_ground.ground_x(1) = 0.0;
    derived_tables.tables.property_sets.n_segments(1) = 1;
    derived_tables.tables.property_sets.length(1) = 100.0;
    derived_tables.tables.property_segments.top_x(1, 1) = 0.0;
    derived_tables.tables.property_segments.bottom_x(1, 1) = 100.0;
    // Entry 2 is no segment but the end mark behind the only one, at about 1.2 times the length.
    derived_tables.tables.property_segments.top_x(1, 2) = 120.00000476837158;
    derived_tables.tables.property_segments.diameter(1, 1) = {10.0, 10.0};
    // The digits are those of single-precision values, so the exact comparisons below would fail
    // against a plain 0.6 or 0.223.
    const double as_y[] = {0.22300000488758087, 0.46000000834465027, 0.550000011920929,
                           0.5899999737739563, 0.6000000238418579};
    // The chart is entered with depth below ground over diameter: 25 / 10 = 2.5, midway between
    // the third and fourth entries.
    EXPECT_DOUBLE_EQ(CLAYASAT(1, 1, 25.0), (as_y[2] + as_y[3]) / 2.0);
    EXPECT_EQ(CLAYASAT(1, 1, 70.0), 0.6000000238418579);
    // A ratio of -1 extends the first interval upwards, giving about -0.014.
    EXPECT_DOUBLE_EQ(CLAYASAT(1, 1, -10.0), as_y[0] - (as_y[1] - as_y[0]));
    EXPECT_DOUBLE_EQ(CLAYACAT(1, 1, 5.0), (0.20000000298023224 + 0.28999999165534973) / 2.0);
    // the ground surface of the pile moves the chart
    node_tables.pile_ground.ground_x(1) = 10.0;
    EXPECT_EQ(CLAYASAT(1, 1, 10.0), 0.22300000488758087);
    const double ratios[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const double values[10] = {0, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    // The ground is still at 10, so the ratio is (45 - 10) / 10. Values are passed before ratios;
    // swapped, the result would be 1.75.
    EXPECT_DOUBLE_EQ(CHARTFACAT(1, 1, 45.0, values, ratios), 7.0);   // r = 3.5
    EXPECT_DOUBLE_EQ(CHARTFACAT(1, 1, 120.0, values, ratios), 22.0); // r = 11, last interval
}

// Warning records reach the results report and the runtime log byte for byte.
class SoilWarnings : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        // Process id and test name keep the directories of tests running at the same time apart.
        dir = std::filesystem::temp_directory_path() /
              ("soil_warn_" + std::to_string(::getpid()) + "_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
        one_layer_to_20();
        ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, (dir / "results.txt").string()));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, (dir / "log.txt").string()));
    }
    void TearDown() override {
        // May be the second close in a test, since reading the results has already closed the
        // units.
        io::close_all();
        std::filesystem::remove_all(dir);
    }
    // Closing first brings all written records to disk.
    std::string results() { io::close_all(); return testing::read_file((dir / "results.txt").string()); }
    // Does not close anything itself, so it must be called after results().
    std::string log() { return testing::read_file((dir / "log.txt").string()); }
};

// The expected text uses CR LF line ends, and each warning begins with an empty line.
const std::string HEAD = "\r\n                             **** WARNING ****\r\n";

TEST_F(SoilWarnings, CohesionBeyondTheProfile) {
    std::int32_t status = 0;
    SOILCOHAT(21.0, status);
    EXPECT_EQ(status, ST_BEYOND_COHESION);
    const std::string text = HEAD +
        "     THE VALUE OF X = 0.210E+02 IS BEYOND THE EXTENT OF\r\n"
        "     THE INPUT FOR COHESION\r\n";
    EXPECT_EQ(results(), text);
    // For cohesion the log holds more than the report: the depth and its limit before the warning,
    // and afterwards 2 and 20, which match the profile's point count and last depth.
    EXPECT_EQ(log(), " " "   2.10000000000000E+001" "   2.00000000100000E+001\r\n" + text +
                     " " "           2" "   2.00000000000000E+001\r\n");
}

TEST_F(SoilWarnings, EachLookupWritesItsOwnText) {
    struct Case { double (*lookup)(double, std::int32_t&); double z; std::string body; };
    // Blanks, slashes and line breaks differ between the texts and are compared exactly, so they
    // must match the lookups' output character for character.
    const Case cases[] = {
        {SOILGAMAVGAT, 30.0, "     THE VALUE OF X = 0.300E+02IS BEYOND THE EXTENT OF\r\n"
                             "     THE INPUT CURVE FOR UNIT WEIGHT\r\n"},
        {SOILSKINAT, 30.0, "     THE VALUE OF X = 0.300E+02 IS BEYOND THE EXTENT OF\r\n"
                           "     THE INPUT MAXIMUM SKIN FRICTION\r\n"},
        {SOILTIPAT, 30.0, "     THE VALUE OF X = 0.300E+02IS BEYOND THE EXTENT OF/"
                          "     THE INPUT MAXIMUM TIP RESISTANCE\r\n"},
        {SOILBPHIAT, 20.0 + 1e-9, "     THE VALUE OF X = 0.200E+02IS BEYOND THE EXTENT OF/"
                                  "     THE INPUT STRENGTH CURVE, BPHI\r\n"},
        {SOILPHIAT, 3e8, "     THE VALUE OF X = 0.300E+09 IS BEYOND THE EXTENT OF\r\n"
                         "     THE INPUT PHI CURVE\r\n"},
    };
    // The files stay open through the loop, so the warnings pile up in case order and are compared
    // once at the end.
    std::string expected;
    for (const auto& c : cases) {
        std::int32_t status = 0;
        c.lookup(c.z, status);
        EXPECT_NE(status, 0);
        expected += HEAD + c.body;
    }
    EXPECT_EQ(results(), expected);
    // None of these lookups adds extra log lines as cohesion does, so both files hold the same
    // text.
    EXPECT_EQ(log(), expected);
}

TEST_F(SoilWarnings, AverageCohesionWarnsOnTheResultsReportOnly) {
    std::int32_t status = 0;
    SOILCOHAVGAT(25.0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(results(), HEAD + "     THE VALUE OF X = 0.250E+02IS BEYOND THE EXTENT OF THE/"
                                "     INPUT FOR AVERAGE COHESION\r\n");
    EXPECT_EQ(log(), "");
}

TEST_F(SoilWarnings, EmptyProfileNeverReadsOutsideTheTables) {
    // Replaces the profile from SetUp with one of no layers and no points.
    make_profile({});
    std::int32_t status = 0;
    EXPECT_EQ(SOILKAT(1.0), 0.0);
    EXPECT_EQ(SOILKDEFAT(1.0), 0.0);
    EXPECT_EQ(SOILTYPEAT(1.0), 0);
    EXPECT_EQ(SOILSKINAT(1.0, status), 0.0);
    EXPECT_EQ(status, ST_BEYOND_SIDE_FRICTION);
    // Cleared so that the code checked next is the one set by the average cohesion lookup.
    status = 0;
    EXPECT_EQ(SOILCOHAVGAT(1.0, status), 0.0);
    // With no points the average does set a status, unlike a depth below a filled profile, which
    // only warns.
    EXPECT_EQ(status, ST_BEYOND_COHESION);
}

}  // namespace
}  // namespace pilecap
