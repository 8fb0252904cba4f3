// Whole runs of a cap embedded 4 ft in soil that moves: the decks
// tests/decks/buried_cap_2d.dat and buried_cap_3d.dat (one fixed-head
// elastic pile, 24 in, 50 ft, at the cap origin; the ground 4 ft = 48 in
// above the origin; the cap 2 ft = 24 in thick) with an equivalent cap
// diameter of 4 ft = 48 in in both, the soil an elastic subgrade of
// ES = 100 pci with ST = 10 psi (1440 psf) from the ground down, the load
// in four steps, and a global soil movement s (times the load factor of
// the step) from the ground down to the cap level (the pile head), dying
// out linearly to nothing 4 ft below it.
//
// The cap resists its movement relative to the soil at the cap level,
// u - s, and against it. Worked by hand, with every relative movement in
// these runs beyond the first point of the plateau of each curve:
//   - equivalent lateral load (the layer criteria, a layer of user curves
//     or the pile's own user curves, each on a plateau of P = 480 lb/in at
//     the cap level: B ST = 48 x 10 for the subgrade, the user curve
//     (0, 0), (0.1 in, 480), (100 in, 480)): the ground lies a = 48 in
//     above the origin, more than t = 24 in, so the pressure runs from
//     P (a - t) / a = P / 2 at the cap top to P at the origin:
//     R = (P + P / 2) / 2 x 24 = 18 P = 8640 lb;
//   - the cap member on springs (lateral springs, 2 increments of 12 in,
//     its nodes 24, 36 and 48 in below the ground with 6, 12 and 6 in of
//     the member each): every node on its plateau B ST = 480 lb/in, so
//     R = 480 x 24 = 11520 lb.
// The resultant of the equivalent lateral load lies at the centroid of
// its trapezoid, 24 (P + 2 P / 2) / (3 (P + P / 2)) = 32 / 3 in = 8 / 9 ft
// above the origin; that of the member, at sum(w a) / sum(w) =
// (6 x 3 + 12 x 12 + 6 x 21) / 24 = 12 in = 1 ft above it.
// With the cap's resistance a constant R on these plateaus, the pile takes
// the load F plus R where the soil outruns the cap and F less R where the
// cap moves faster than the soil or against it: the run is its twin
// without the embedded cap under F and a load of R at the resultant's
// place, along the soil or against it, to the tolerance of the iterations,
// and the pile head's shear is F plus or less R.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace embedded_moving_soil {
namespace {

using testsupport::replace_once;

constexpr double PLATEAU = 480.0;                 // lb/in at the cap level
constexpr double R_LOAD = 18.0 * PLATEAU;         // equivalent lateral load, lb
constexpr double R_SPRINGS = PLATEAU * 24.0;      // cap member on springs, lb
constexpr double FIRST_PLATEAU_Y = 0.1;           // in: ST / ES, and the user curve's knee
constexpr double X_LOAD = -8.0 / 9.0;             // ft: resultant of the equivalent lateral load
constexpr double X_SPRINGS = -1.0;                // ft: resultant of the member on springs

enum class Road { criteria, layer_curves, own_curves, springs };

std::string road_name(Road r) {
    switch (r) {
        case Road::criteria: return "Criteria";
        case Road::layer_curves: return "LayerUserCurves";
        case Road::own_curves: return "OwnUserCurves";
        case Road::springs: return "Springs";
    }
    return "";
}

double hand_resistance(Road r) { return r == Road::springs ? R_SPRINGS : R_LOAD; }
double hand_position(Road r) { return r == Road::springs ? X_SPRINGS : X_LOAD; }

std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

const char* const USER_CURVES =
    "* USER P-Y CURVES: ONE SET, A PLATEAU OF 480 LB/IN FROM 0.1 IN\n"
    "1\n1 2\n-4.0\n3\n0.0 0.0\n480.0 0.1\n480.0 100.0\n80.0\n3\n0.0 0.0\n480.0 0.1\n480.0 100.0\n";

// A pile of the group: its head at (y, z) ft (z only in 3D).
struct PileAt {
    double y = 0.0, z = 0.0;
};

struct Deck {
    bool three_d = false;
    Road road = Road::criteria;
    bool embedded = true;  // false: the twin without the embedded cap
    double fy = 0.0, fz = 0.0;  // load at the origin, lb
    double sy = 0.0, sz = 0.0;  // soil movement at the cap level, in
    // A second load (lb) at x_r ft on the vertical through the origin (the
    // twin's stand-in for the cap's resistance); none when both are 0.
    double ry = 0.0, rz = 0.0, x_r = 0.0;
    // The movement as a soil-movement set of every pile (the same profile
    // below the heads, from the head down) instead of the site-wide one.
    bool own_sets = false;
    std::vector<PileAt> piles{PileAt{}};
};

std::string control_line(const Deck& d) {
    const int option = !d.embedded ? 0 : d.road == Road::springs ? 2 : 1;
    const bool user = d.road == Road::layer_curves || d.road == Road::own_curves;
    std::string t = std::string("1 ") + (d.three_d ? "3" : "2") + " " + std::to_string(option) + " 0 " +
                    (user ? "1" : "0") + " 1 " + (d.three_d ? "1" : "0");
    for (int k = 8; k <= 21; ++k) t += " 0";
    return t + (d.own_sets ? " 0 0 0" : " 1 0 0");
}

std::string pile_rows(const Deck& d) {
    const char* set = d.road == Road::own_curves ? "1" : d.road == Road::layer_curves ? "-1" : "0";
    std::string t = "* PILE GROUPS\n" + std::to_string(d.piles.size()) + "\n";
    for (const PileAt& p : d.piles) {
        if (d.three_d)
            t += std::string("2 2 1 ") + set + " 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + num(p.y) + " " +
                 num(p.z) + " 0.0 90.0 0.0 -4.0\n";
        else
            t += std::string("2 1 1 ") + set + " 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 " + num(p.y) + " 0.0 -4.0\n";
    }
    return t;
}

std::string deck(const Deck& d) {
    std::string t = runtest::read_file(std::string(PILECAP_TEST_DIR) +
                                       (d.three_d ? "/decks/buried_cap_3d.dat" : "/decks/buried_cap_2d.dat"));
    replace_once(t, d.three_d ? "1 3 1 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
                              : "1 2 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                 control_line(d));
    std::string cap = "4.0 4.0 2.0 4.0 0.0 0\n";
    if (d.embedded && d.road == Road::springs) cap += "1 2\n";
    replace_once(t, "4.0 4.0 2.0 0.0 0.0 0\n", cap);
    // Four load steps: the soil's movement grows with the load.
    replace_once(t, "1.0E-8 1.0E-8 1.0 0.1", "1.0E-8 1.0E-8 0.25 0.01");
    std::string loads = "1\n0.0 " + num(d.fy) + " 0.0 " + num(d.fz) + " 0.0 0.0 0.0 0.0 0.0\n";
    if (d.ry != 0.0 || d.rz != 0.0)
        loads = "2\n0.0 " + num(d.fy) + " 0.0 " + num(d.fz) + " 0.0 0.0 0.0 0.0 0.0\n0.0 " + num(d.ry) + " 0.0 " +
                num(d.rz) + " 0.0 0.0 " + num(d.x_r) + " 0.0 0.0\n";
    replace_once(t, "25*1\n1\n0.0 80000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n", "25*1\n" + loads);
    const std::size_t a = t.find("* PILE GROUPS"), b = t.find("* PILE PROPERTIES");
    EXPECT_TRUE(a != std::string::npos && b != std::string::npos);
    t.replace(a, b - a, pile_rows(d));
    const std::string row = "110.0 1440.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n";
    const std::string clay = "110.0 500.0 0.0 0.0 0.0 0.0002 0.0 0.0 0.0\n";
    replace_once(t, "1 1\n-4.0 80.0\n2 9\n" + clay + clay,
                 std::string(d.road == Road::layer_curves ? "1 5" : "1 12") + "\n-4.0 80.0\n2 9\n" + row + row);
    if (d.road == Road::layer_curves || d.road == Road::own_curves)
        replace_once(t, "* PILES WITH GENERATED LOAD-SETTLEMENT CURVES",
                     std::string(USER_CURVES) + "* PILES WITH GENERATED LOAD-SETTLEMENT CURVES");
    if (d.own_sets) {
        auto set = [](double v) { return "3\n0.0 " + num(v) + "\n4.0 0.0\n50.0 0.0\n"; };
        replace_once(t, "* SOIL MOVEMENT SETS\n0\n", "* SOIL MOVEMENT SETS\n2\n" + set(d.sy) + set(d.sz));
        const std::string entry = "1 0 1 " + std::to_string(d.piles.size()) + " 1 1 1.0 2 1.0\n";
        replace_once(t, "0\n0\n0\n0\n* LOAD COMBINATIONS", "0\n0\n0\n1\n" + entry + "* LOAD COMBINATIONS");
        return t;
    }
    const std::string s = num(d.sy) + " " + num(d.sz);
    t += "* GLOBAL SOIL MOVEMENT\n4\n-4.0 " + s + "\n0.0 " + s + "\n4.0 0.0 0.0\n80.0 0.0 0.0\n";
    return t;
}

std::vector<double> numbers_of(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

struct Outcome {
    std::int32_t status = -1;
    std::string log;
    double y = 0.0, z = 0.0;    // mean lateral displacement of the pile heads (the cap's), in
    double fy = 0.0, fz = 0.0;  // lateral forces the piles take, summed, lb
    std::vector<double> table;  // the passive resistance table's values
};

Outcome run(const Deck& d) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck(d));
    Outcome o;
    o.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    o.log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    const int n = static_cast<int>(d.piles.size());
    for (int i = 1; i <= n; ++i) {
        if (d.three_d) {
            o.y += pile_top_results.value(2, i) / n;
            o.z += pile_top_results.value(3, i) / n;
            o.fy += pile_top_results.value(8, i);
            o.fz += pile_top_results.value(9, i);
        } else {
            o.y += pile_top_results.value(2, i) / n;
            o.fy += pile_top_results.value(5, i);
        }
    }
    const std::vector<std::string> out = runtest::records(folder.file(L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 3 < out.size(); ++k)
        if (out[k].find("* PASSIVE RESISTANCE IN PILE CAP *") != std::string::npos) o.table = numbers_of(out[k + 3]);
    return o;
}

// ------------------------------------------------------------------ 2D and 3D

enum class Soil { faster, slower, against };

struct MoveCase {
    Road road;
    Soil soil;
    bool three_d;
    double load;  // lb along +y
    double s;     // in along y
};

std::string case_name(const ::testing::TestParamInfo<MoveCase>& info) {
    const MoveCase& c = info.param;
    const char* soil = c.soil == Soil::faster ? "SoilOutrunsTheCap" : c.soil == Soil::slower ? "SoilSlowerThanTheCap"
                                                                                               : "SoilAgainstTheCap";
    return road_name(c.road) + "_" + soil + (c.three_d ? "_3D" : "_2D");
}

class EmbeddedCapInMovingSoil : public ::testing::TestWithParam<MoveCase> {};

// The cap's resistance is the hand figure, along the soil where the soil
// outruns the cap and against the cap where it does not; the pile takes
// the load with it, moves as its twin without the cap under that load, and
// the mirror image of the deck gives the mirrored answer.
TEST_P(EmbeddedCapInMovingSoil, ResistsItsMovementRelativeToTheSoil) {
    const MoveCase c = GetParam();
    const double R = hand_resistance(c.road);
    const double along = c.soil == Soil::faster ? 1.0 : -1.0;  // the resistance along +y or against it
    const double pile_load = c.load + along * R;
    Deck d;
    d.three_d = c.three_d;
    d.road = c.road;
    d.fy = c.load;
    d.sy = c.s;
    const Outcome o = run(d);
    ASSERT_EQ(o.status, 0) << o.log;
    // On the plateau of the cap-level curve, the relative movement as the case says.
    if (c.soil == Soil::faster) {
        ASSERT_LT(o.y, c.s - FIRST_PLATEAU_Y);
    } else {
        ASSERT_GT(o.y, c.s + FIRST_PLATEAU_Y);
    }
    EXPECT_NEAR(o.fy, pile_load, 1e-6 * std::fabs(c.load));
    EXPECT_NEAR(o.fz, 0.0, 1e-9 * std::fabs(c.load));
    ASSERT_FALSE(o.table.empty());
    EXPECT_NEAR(std::fabs(o.table[0]), R, 1e-6 * R);
    // The twin without the embedded cap, the cap's resistance a load of
    // the hand figure at its place.
    Deck twin = d;
    twin.embedded = false;
    twin.ry = along * R;
    twin.x_r = hand_position(c.road);
    const Outcome t = run(twin);
    ASSERT_EQ(t.status, 0) << t.log;
    EXPECT_NEAR(o.y, t.y, 1e-6 * std::fabs(t.y));
    EXPECT_NEAR(t.fy, pile_load, 1e-6 * std::fabs(c.load));
    if (c.soil == Soil::faster) {
        // More than under its own load without the cap.
        twin.ry = 0.0;
        EXPECT_GT(o.y, run(twin).y);
    }
    // The mirror image.
    Deck m = d;
    m.fy = -d.fy;
    m.sy = -d.sy;
    const Outcome mo = run(m);
    ASSERT_EQ(mo.status, 0) << mo.log;
    EXPECT_NEAR(mo.y, -o.y, 1e-9 * std::fabs(o.y));
    EXPECT_NEAR(mo.fy, -o.fy, 1e-9 * std::fabs(o.fy));
}

INSTANTIATE_TEST_SUITE_P(
    Roads, EmbeddedCapInMovingSoil,
    ::testing::Values(MoveCase{Road::criteria, Soil::faster, false, 10000.0, 2.0},
                      MoveCase{Road::criteria, Soil::slower, false, 60000.0, 0.2},
                      MoveCase{Road::criteria, Soil::against, false, 60000.0, -0.2},
                      MoveCase{Road::criteria, Soil::faster, true, 10000.0, 2.0},
                      MoveCase{Road::layer_curves, Soil::faster, false, 10000.0, 2.0},
                      MoveCase{Road::own_curves, Soil::faster, false, 10000.0, 2.0},
                      MoveCase{Road::own_curves, Soil::against, true, 60000.0, -0.2},
                      MoveCase{Road::springs, Soil::faster, false, 10000.0, 2.0},
                      MoveCase{Road::springs, Soil::slower, true, 60000.0, 0.2}),
    case_name);

// The 3D twin of a 2D deck (the cap's equivalent diameter the same in
// both) gives the 2D answer, on every road.
TEST(EmbeddedCapInMovingSoilTwins, ThreeDDeckIsItsTwoDTwin) {
    for (Road road : {Road::criteria, Road::own_curves, Road::springs}) {
        SCOPED_TRACE(road_name(road));
        Deck d;
        d.road = road;
        d.fy = 10000.0;
        d.sy = 2.0;
        const Outcome two = run(d);
        d.three_d = true;
        const Outcome three = run(d);
        ASSERT_EQ(two.status, 0) << two.log;
        ASSERT_EQ(three.status, 0) << three.log;
        EXPECT_NEAR(three.y, two.y, 1e-7 * std::fabs(two.y));
        EXPECT_NEAR(three.z, 0.0, 1e-9 * std::fabs(two.y));
        EXPECT_NEAR(three.fy, two.fy, 1e-7 * std::fabs(two.fy));
    }
}

// The soil's movement given as every pile's own set, the same below the
// heads as the site-wide profile, moves the cap alike: the soil at the cap
// level is the soil at the pile heads whichever way it is given.
TEST(EmbeddedCapInMovingSoilTwins, ThePilesOwnSetsGiveTheSiteWideAnswer) {
    for (Road road : {Road::criteria, Road::springs}) {
        for (bool three_d : {false, true}) {
            SCOPED_TRACE(road_name(road) + (three_d ? ", 3D" : ", 2D"));
            Deck d;
            d.three_d = three_d;
            d.road = road;
            d.fy = 10000.0;
            d.sy = 2.0;
            d.piles = {PileAt{3.0, 0.0}, PileAt{-3.0, 0.0}};
            const Outcome site = run(d);
            d.own_sets = true;
            const Outcome own = run(d);
            ASSERT_EQ(site.status, 0) << site.log;
            ASSERT_EQ(own.status, 0) << own.log;
            ASSERT_LT(site.y, 2.0 - FIRST_PLATEAU_Y);
            EXPECT_NEAR(own.y, site.y, 1e-9 * site.y);
            EXPECT_NEAR(own.fy, 10000.0 + hand_resistance(road), 1e-6 * 10000.0);
        }
    }
}

// A 3D group of two piles 6 ft apart, its load and the soil's movement
// turned together about the vertical by 0, 30 and 45 degrees: the answer
// is the unturned one turned, and the cap's resistance lies along the
// turned direction with its whole size (the hand figure resolved).
TEST(EmbeddedCapInMovingSoilTurned, TurnedGroupGivesTheTurnedAnswer) {
    for (Road road : {Road::criteria, Road::springs}) {
        const double R = hand_resistance(road);
        Outcome straight;
        for (double degrees : {0.0, 30.0, 45.0}) {
            SCOPED_TRACE(road_name(road) + ", " + std::to_string(degrees) + " degrees");
            const double a = degrees * std::numbers::pi / 180.0, c = std::cos(a), s = std::sin(a);
            Deck d;
            d.three_d = true;
            d.road = road;
            d.fy = 20000.0 * c;
            d.fz = 20000.0 * s;
            d.sy = 2.0 * c;
            d.sz = 2.0 * s;
            d.piles = {PileAt{3.0 * c, 3.0 * s}, PileAt{-3.0 * c, -3.0 * s}};
            const Outcome o = run(d);
            ASSERT_EQ(o.status, 0) << o.log;
            if (degrees == 0.0) {
                straight = o;
                // The soil outruns the cap: the piles take the load and the cap's resistance.
                ASSERT_LT(o.y, 2.0 - FIRST_PLATEAU_Y);
                EXPECT_NEAR(o.fy, 20000.0 + R, 1e-6 * 20000.0);
            }
            EXPECT_NEAR(o.y, straight.y * c, 1e-7 * straight.y);
            EXPECT_NEAR(o.z, straight.y * s, 1e-7 * straight.y);
            EXPECT_NEAR(o.fy, straight.fy * c, 1e-7 * straight.fy);
            EXPECT_NEAR(o.fz, straight.fy * s, 1e-7 * straight.fy);
            ASSERT_GE(o.table.size(), 2u);
            EXPECT_NEAR(o.table[0], R * c, 1e-6 * R);
            EXPECT_NEAR(o.table[1], R * s, 1e-6 * R);
        }
    }
}

}  // namespace
}  // namespace embedded_moving_soil
}  // namespace pilecap
