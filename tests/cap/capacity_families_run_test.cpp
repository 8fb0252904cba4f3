// Whole runs of groups near their capacity C, the strongest cases of the
// families bench/capacity_families.py sweeps: the decks
// tests/decks/capacity_*.dat carry one kip (one kN) times the scale factor
// of their load case, in the direction the case gives.
//
// What each run must show: a load below C completes; a load past C stops
// within one halving of it (the stepping's smallest step, L/64 for
// increments of 0.25 halved down to 0.01); the pile-head forces printed on
// the results report add up to the load reached; and on a plateau layout the
// rigid cap and a very stiff plate (a 2.5 m slab of E 3e9 kPa) carry the
// same load within one halving.
//
// Where C comes from: the plateau layout of nine piles has axial curves flat
// at 500 kN, so no state carries more than 9 x 500 = 4,500 kN vertically,
// and 8 x 500 kN + 0 = 4,000 kN is a rigid-body state whose fixed heads
// carry the eccentricity in bending; four and six such piles carry no more
// than 2,000 and 3,000 kN, and their fixed heads carry the eccentricity of
// states with every pile at 500 kN (the plateaus of four run out to 0.5 m;
// those of six to 1.0 m, for their heads rotate the cap through 0.52 m
// between the far corners, tests/cap/short_plateau_run_test.cpp). The
// lateral groups' capacities were bracketed by raising the load 1 kip at a
// time (the hexagon at 30 degrees completes 394 kips and stops at 395, the
// battered rows 535 and 536, the hexagon along y 420 and 421, as it does
// with increments of 0.01 halved to 0.0001; at 120 degrees, along -y and at
// 300 degrees, its images under the hexagon's symmetry, it carries the
// same; pulled out, with a twentieth of the pull sideways, 922 and 923, and
// the battered rows so pulled 918 and 919: their six piles carry no more
// than 6 x 150 = 900 kips along their axes, 886.9 of it vertically with the
// outer rows at 12 degrees, the shear of those rows across their axes the
// rest; the six pinned heads in sand pushed at 210 degrees complete 3,308
// kips and stop at 3,309; a pinned head's lateral force depends only on the
// size of its movement and the deck reduces nothing for the group, so the
// six carry the same in every direction: along y and at 30 degrees, the
// mirror image of 210, the same 1-kip runs give the same bracket). Near that
// capacity the cap moves 300 to 550 in, where the lateral solution of a pile
// on the sand curves settles slowly and takes up to about 370 iterations to
// close: the sand deck allows 1,000 (with 100 its piles report no closure at
// some of those movements and the points stop there, short of the capacity).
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

using Load = std::array<double, 6>;  // Fx (down), Fy, Mz, Fz, My, Mx of one unit of the scale factor

struct Case {
    const char* name;
    const char* deck;
    Load unit;              // all zero: the deck's own load
    bool plate;             // the very stiff plate in place of the rigid cap
    double load;            // scale factor: kips or kN
    double low, high;       // the capacity lies in [low, high]; a load below low completes
    bool fails_today;       // skipped: the engine still fails it (the comment above the case says how)
    bool thin = false;      // with plate: a concrete slab (0.5 m of E 3e7 kPa) in place of the very stiff one
    bool mirrored = false;  // the deck's image across y = 0 (vertical piles, unit given): z, Fz, My and Mx change sign
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const char* const UNIT_SCALE = "\n0 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
// The column flags and the count of concentrated loads: the load follows.
const std::string LOADS = "\n25*1\n1\n";

Load deck_load(const Case& c, const std::string& deck) {
    if (c.unit != Load{}) {
        // Fx (down), Fy, Mz, Fz, My, Mx: across y = 0, Fz, My and Mx change sign.
        Load u = c.unit;
        if (c.mirrored)
            for (std::size_t i = 3; i < 6; ++i) u[i] = -u[i];
        return u;
    }
    const std::size_t at = deck.find(LOADS) + LOADS.size();
    const std::vector<double> v = wholerun::numbers(deck.substr(at, deck.find('\n', at) - at));
    return {v.at(0), v.at(1), v.at(2), v.at(3), v.at(4), v.at(5)};
}

// The pile placements of a deck across y = 0: the third number of the
// third record of each pile (its z) changes sign.
void mirror_piles(std::string& d) {
    const std::size_t groups = d.find("* PILE GROUPS\n") + 14;
    std::size_t at = d.find('\n', groups) + 1;
    const int piles = std::stoi(d.substr(groups, at - groups));
    for (int k = 0; k < piles; ++k) {
        for (int skip = 0; skip < 2; ++skip) at = d.find('\n', at) + 1;
        const std::size_t end = d.find('\n', at);
        std::vector<double> v = wholerun::numbers(d.substr(at, end - at));
        v.at(2) = -v.at(2);
        std::ostringstream line;
        line.precision(17);
        for (std::size_t i = 0; i < v.size(); ++i) line << (i ? " " : "") << v[i];
        d.replace(at, end - at, line.str());
        at = d.find('\n', at) + 1;
    }
}

// The deck of a case: the scale factor, pile heads printed, the load's
// direction, and the plate (4 x 4 elements are enough for a slab this stiff).
std::string deck_of(const Case& c) {
    std::string d = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + c.deck);
    std::ostringstream scale;
    scale.precision(17);
    scale << "\n1 1 " << c.load << " 0 0.0 0.0 0 0 0 0 0\n";
    testsupport::replace_once(d, UNIT_SCALE, scale.str());
    if (c.unit != Load{}) {
        std::ostringstream load;
        load.precision(17);
        for (const double v : deck_load(c, d)) load << v << ' ';
        load << "0.0 0.0 0.0";  // at the origin
        const std::size_t at = d.find(LOADS) + LOADS.size();
        d.replace(at, d.find('\n', at) - at, load.str());
    }
    if (c.plate) {
        // The fourth switch of the control record (one digit each, "u 3 0 0 ..."): the cap is a plate.
        const std::size_t control = d.find("* CONTROL\n") + 10;
        d.replace(control + 6, 1, "1");
        // The cap's plan kept, 2.5 thick (m, or ft in an English deck, of E
        // 3e9 psi: stiffer still), the plate's record after it.
        const std::size_t cap = d.find("* PILE CAP\n") + 11;
        const std::size_t end = d.find('\n', cap);
        std::istringstream dims(d.substr(cap, end - cap));
        std::string length, width;
        dims >> length >> width;
        d.replace(cap, end - cap,
                  length + " " + width + (c.thin ? " 0.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E7 0.2" : " 2.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E9 0.2"));
    }
    if (c.mirrored) mirror_piles(d);
    return d;
}

// The global forces x, y, z of each pile head (a 2D row stands for its two
// piles), in the report's order.
std::vector<std::array<double, 3>> head_forces(const std::vector<std::string>& out, bool plane) {
    std::vector<std::array<double, 3>> forces;
    for (std::size_t k = 0; k + 2 < out.size(); ++k) {
        if (out[k].find(plane ? "FOR.X," : "FOR. X,") == std::string::npos) continue;
        const std::vector<double> v = wholerun::numbers(out[k + (plane ? 2 : 1)]);
        const std::array<double, 3> f = plane && v.size() == 7    ? std::array<double, 3>{2 * v[3], 2 * v[4], 0.0}
                                         : !plane && v.size() == 6 ? std::array<double, 3>{v[0], v[1], v[2]}
                                                                   : std::array<double, 3>{};
        if (f != std::array<double, 3>{}) forces.push_back(f);
    }
    return forces;
}

// The same summed, and the sum of their sizes.
struct Heads {
    std::array<double, 3> sum{};
    double size = 0.0;
    int piles = 0;
};

Heads heads(const std::vector<std::string>& out, bool plane) {
    Heads h;
    for (const std::array<double, 3>& f : head_forces(out, plane)) {
        for (int i = 0; i < 3; ++i) {
            h.sum[i] += f[i];
            h.size += std::abs(f[i]);
        }
        ++h.piles;
    }
    return h;
}

// The pile heads of a run of case c carry the load it reached: five
// significant digits a force.
void expect_heads_carry(const Case& c, const std::string& deck, const std::vector<std::string>& out, double reached) {
    const std::size_t control = deck.find("* CONTROL\n") + 10;
    const bool plane = wholerun::numbers(deck.substr(control, deck.find('\n', control) - control)).at(1) == 2.0;
    const Load unit = deck_load(c, deck);
    const Heads h = heads(out, plane);
    ASSERT_GT(h.piles, 0);
    const double applied[3] = {unit[0] * reached, unit[1] * reached, unit[3] * reached};
    // The part reached is printed to 0.01 % of the whole load, not of the part.
    const double whole = c.load * std::sqrt(unit[0] * unit[0] + unit[1] * unit[1] + unit[3] * unit[3]);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(h.sum[i], applied[i], 5e-5 * (h.size + whole)) << "force along " << "xyz"[i];
}

class CapacityFamilies : public ::testing::TestWithParam<Case> {};

TEST_P(CapacityFamilies, CarriesItsLoadUpToTheCapacityAndBalances) {
    const Case& c = GetParam();
    if (c.fails_today) GTEST_SKIP() << "the engine still fails this case";
    const std::string deck = deck_of(c);
    runtest::RunFolder folder;
    folder.run_engine(deck);
    const wholerun::Reached r = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), c.load);
    const double halving = c.load / 64.0;
    if (c.load < c.low) {
        EXPECT_TRUE(r.completed) << c.load << " stops at " << r.load;
    } else {
        EXPECT_FALSE(r.completed) << c.load << " is past the capacity";
        EXPECT_GE(r.load, c.low - halving);
        EXPECT_LE(r.load, c.high + halving);
    }
    expect_heads_carry(c, deck, runtest::records(folder.file(io::L_RESULTS_REPORT)), r.load);
}

constexpr double R30 = 0.86602540378443865;
constexpr Load AT_30 = {0.0, 1000.0 * R30, 0.0, 500.0, 0.0, 0.0};
constexpr Load AT_30_SI = {0.0, 4.4482216152605 * R30, 0.0, 4.4482216152605 * 0.5, 0.0, 0.0};
constexpr Load AT_120 = {0.0, -500.0, 0.0, 1000.0 * R30, 0.0, 0.0};
constexpr Load ALONG_MINUS_Y = {0.0, -1000.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load AT_300 = {0.0, 500.0, 0.0, -1000.0 * R30, 0.0, 0.0};
constexpr Load PULLED_OUT = {-1000.0, 50.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load AT_210 = {0.0, -1000.0 * R30, 0.0, -500.0, 0.0, 0.0};
constexpr Load PULLED_OUT_MIRRORED = {-1000.0, -50.0, 0.0, 0.0, 0.0, 0.0};
const char* const SOFT = "capacity_hexagon_soft_clay_3d.dat";
const char* const ROWS = "capacity_battered_rows_2d.dat";
const char* const NINE = "capacity_plateau_nine_3d.dat";
const char* const SIX = "capacity_plateau_six_3d.dat";
const char* const FOUR = "capacity_plateau_four_3d.dat";
const char* const SAND = "capacity_pinned_sand_3d.dat";

const Case CASES[] = {
    {"hexagon_at_30_degrees_below", SOFT, AT_30, false, 390.0, 394.0, 395.0, false},
    {"hexagon_at_30_degrees_past", SOFT, AT_30, false, 520.0, 394.0, 395.0, false},
    {"hexagon_si_at_30_degrees_below", "capacity_hexagon_soft_clay_si_3d.dat", AT_30_SI, false, 390.0, 394.0, 395.0,
     false},
    // Along y the group passes a corner near 397 kips, where the four piles
    // at 60 degrees to the load reach the plateau of their axial curves;
    // past it, up to the capacity, the two of them the load pushes down stay
    // at that corner while the cap lifts and turns.
    {"hexagon_along_y_below", SOFT, Load{}, false, 405.0, 420.0, 421.0, false},
    {"hexagon_along_y_just_below", SOFT, Load{}, false, 419.0, 420.0, 421.0, false},
    {"hexagon_at_120_degrees_below", SOFT, AT_120, false, 405.0, 420.0, 421.0, false},
    {"hexagon_along_minus_y_below", SOFT, ALONG_MINUS_Y, false, 409.0, 420.0, 421.0, false},
    {"hexagon_at_300_degrees_below", SOFT, AT_300, false, 400.0, 420.0, 421.0, false},
    {"hexagon_along_y_past", SOFT, Load{}, false, 560.0, 420.0, 421.0, false},
    {"hexagon_at_300_degrees_past", SOFT, AT_300, false, 430.0, 420.0, 421.0, false},
    {"hexagon_pulled_out_below", SOFT, PULLED_OUT, false, 900.0, 922.0, 923.0, false},
    // Pulled out by 241.5 kips, the pile at 180 degrees (battered away from
    // the side load) has its lateral deflection pass through zero along its
    // length: on the cube-root law of soft clay it is stiff without bound
    // there, and a Newton iteration on the cap circles that state. The load
    // is far below C and must complete, directly, as the second step of 483
    // kips, as the first of 966 (which then stops within one halving of C),
    // and with the side load mirrored (the hexagon is its own image across
    // y = 0, so C is the same).
    {"hexagon_pulled_out_with_a_pile_at_rest_below", SOFT, PULLED_OUT, false, 241.5, 922.0, 923.0, false},
    {"hexagon_pulled_out_with_a_pile_at_rest_second_step_below", SOFT, PULLED_OUT, false, 483.0, 922.0, 923.0,
     false},
    {"hexagon_pulled_out_past", SOFT, PULLED_OUT, false, 966.0, 922.0, 923.0, false},
    {"hexagon_pulled_out_mirrored_with_a_pile_at_rest_below", SOFT, PULLED_OUT_MIRRORED, false, 241.5, 922.0, 923.0,
     false},
    {"hexagon_pulled_out_mirrored_past", SOFT, PULLED_OUT_MIRRORED, false, 966.0, 922.0, 923.0, false},
    {"hexagon_pulled_out_with_a_pile_at_rest_plate_below", SOFT, PULLED_OUT, true, 241.5, 922.0, 923.0, false},
    {"hexagon_pulled_out_plate_past", SOFT, PULLED_OUT, true, 966.0, 922.0, 923.0, false},
    // The very stiff plate along y and at 120 degrees carries what the
    // rigid cap carries. Near the capacity the two piles the load pushes
    // down sit at the corner of their axial curves, where the piles'
    // difference tangents couple the plate's sinking and tilt up to five
    // times more one way than the other: the plate's correction must solve
    // the whole of them (with the lower half mirrored, 419 kips stopped at
    // 399 and 430 at 403), and its steps must be accepted on their balance
    // (on the size of its last correction alone, 430 kips along y said
    // completed with its heads carrying 644 kips).
    {"hexagon_along_y_plate_below", SOFT, Load{}, true, 405.0, 420.0, 421.0, false},
    {"hexagon_at_120_degrees_plate_below", SOFT, AT_120, true, 405.0, 420.0, 421.0, false},
    {"hexagon_along_y_plate_just_below", SOFT, Load{}, true, 419.0, 420.0, 421.0, false},
    {"hexagon_at_120_degrees_plate_just_below", SOFT, AT_120, true, 419.0, 420.0, 421.0, false},
    {"hexagon_along_y_plate_past", SOFT, Load{}, true, 430.0, 420.0, 421.0, false},
    {"hexagon_at_120_degrees_plate_past", SOFT, AT_120, true, 430.0, 420.0, 421.0, false},
    {"hexagon_pulled_out_just_past", SOFT, PULLED_OUT, false, 940.0, 922.0, 923.0, false},
    {"hexagon_pulled_out_far_past", SOFT, PULLED_OUT, false, 1500.0, 922.0, 923.0, false},
    {"pinned_sand_at_210_degrees_just_below", SAND, AT_210, false, 3300.0, 3308.0, 3309.0, false},
    {"pinned_sand_at_210_degrees_below", SAND, AT_210, false, 3075.0, 3308.0, 3309.0, false},
    {"pinned_sand_at_210_degrees_past_near", SAND, AT_210, false, 3450.0, 3308.0, 3309.0, false},
    {"pinned_sand_at_210_degrees_past", SAND, AT_210, false, 5000.0, 3308.0, 3309.0, false},
    {"pinned_sand_along_y_just_below", SAND, Load{}, false, 3300.0, 3308.0, 3309.0, false},
    {"pinned_sand_at_30_degrees_past", SAND, AT_30, false, 5000.0, 3308.0, 3309.0, false},
    {"battered_rows_below", "capacity_battered_rows_2d.dat", Load{}, false, 530.0, 535.0, 536.0, false},
    {"battered_rows_past", "capacity_battered_rows_2d.dat", Load{}, false, 700.0, 535.0, 536.0, false},
    // The rows pulled out, a twentieth sideways: the row battered away from
    // the side load comes to rest laterally near 454 kips, as the hexagon's
    // pile at 180 degrees does; 909 kips, just under C, meets it at its
    // second step.
    {"battered_rows_pulled_out_with_a_row_at_rest_below", ROWS, PULLED_OUT, false, 454.0, 918.0, 919.0, false},
    {"battered_rows_pulled_out_mirrored_with_a_row_at_rest_below", ROWS, PULLED_OUT_MIRRORED, false, 454.0, 918.0,
     919.0, false},
    {"battered_rows_pulled_out_just_below", ROWS, PULLED_OUT, false, 909.0, 918.0, 919.0, false},
    {"battered_rows_pulled_out_past", ROWS, PULLED_OUT, false, 1000.0, 918.0, 919.0, false},
    {"nine_on_plateaus_rigid_below", NINE, Load{}, false, 4000.0, 4500.0, 4500.0, false},
    {"nine_on_plateaus_plate_below", NINE, Load{}, true, 4000.0, 4500.0, 4500.0, false},
    {"nine_on_plateaus_rigid_past", NINE, Load{}, false, 6000.0, 4500.0, 4500.0, false},
    {"nine_on_plateaus_plate_past", NINE, Load{}, true, 6000.0, 4500.0, 4500.0, false},
    {"four_on_plateaus_rigid_past", FOUR, Load{}, false, 2400.0, 2000.0, 2000.0, false},
    {"four_on_plateaus_plate_past", FOUR, Load{}, true, 2400.0, 2000.0, 2000.0, false},
    // 2,718.75 kN steps from 1,359 to 2,039 kN across 2,000 kN, where four
    // piles stand on +500, the one at the far corner (y 2, z -1) on -500 and
    // the sixth reaches +500: the cap sinks 0.03 m with no load gained (the
    // far corner lifting off its pull plateau) before a pile leaves its
    // plateau and carries more.
    {"six_on_plateaus_rigid_below", SIX, Load{}, false, 2718.75, 3000.0, 3000.0, false},
    {"six_on_plateaus_plate_below", SIX, Load{}, true, 2718.75, 3000.0, 3000.0, false},
    {"six_on_plateaus_rigid_past", SIX, Load{}, false, 3600.0, 3000.0, 3000.0, false},
    {"six_on_plateaus_plate_past", SIX, Load{}, true, 3600.0, 3000.0, 3000.0, false},
};

std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(NearTheCapacity, CapacityFamilies, ::testing::ValuesIn(CASES), case_name);

// The rigid cap and the very stiff plate on the plateau layouts, past what
// their piles carry (4 x 500, 6 x 500 and 9 x 500 kN): both report the same
// part of the load within one halving, and name it the group's plateau.
struct Layout {
    const char* name;
    const char* deck;
    double load;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

class PlateauLayouts : public ::testing::TestWithParam<Layout> {};

// How the ending of a run names the group's limit: "PEAK", "PLATEAU" or
// nothing.
std::string limit_named(const std::vector<std::string>& out) {
    std::string named;
    for (const std::string& l : out) {
        if (l.find("THE GROUP REACHED A PEAK OF ITS RESISTANCE") != std::string::npos) named += "PEAK";
        if (l.find("THE GROUP REACHED A PLATEAU OF ITS RESISTANCE") != std::string::npos) named += "PLATEAU";
    }
    return named;
}

TEST_P(PlateauLayouts, RigidCapAndStiffPlateAgree) {
    const Layout& l = GetParam();
    double part[2] = {};
    std::string named[2];
    for (const bool plate : {false, true}) {
        const Case c{"", l.deck, Load{}, plate, l.load, 0.0, 0.0, false};
        runtest::RunFolder folder;
        folder.run_engine(deck_of(c));
        part[plate ? 1 : 0] = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), c.load).load;
        named[plate ? 1 : 0] = limit_named(runtest::records(folder.file(io::L_RESULTS_REPORT)));
    }
    EXPECT_GT(part[0], 0.0);
    EXPECT_NEAR(part[0], part[1], l.load / 64.0);
    // Both name the load reached as the group's plateau.
    EXPECT_EQ(named[0], "PLATEAU");
    EXPECT_EQ(named[1], "PLATEAU");
}

std::string layout_name(const ::testing::TestParamInfo<Layout>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(CapacityFamilies, PlateauLayouts,
                         ::testing::Values(Layout{"four_piles", FOUR, 2400.0}, Layout{"six_piles", SIX, 3600.0},
                                           Layout{"nine_piles", NINE, 6000.0}),
                         layout_name);

// Twins that must reach the same load within one halving, each reported
// state carrying its load, and name the group's limit alike (a stop past
// the battered group's axial plateaus names the plateau on both caps): the rigid cap and the very stiff plate on
// lateral, combined and vertical loads in soft clay (nine fixed heads on
// axial curves flat at 500 kN), and a concrete plate on five fixed heads
// placed without symmetry against its mirror image across y = 0, whose
// pile heads must carry mirrored forces. The piles' difference tangents
// are unsymmetric there; the plate's correction solves them whole.
struct Twins {
    const char* name;
    Case first, second;
};

void PrintTo(const Twins& t, std::ostream* os) { *os << t.name; }

class CapTwins : public ::testing::TestWithParam<Twins> {};

TEST_P(CapTwins, ReachTheSameLoadAndBalance) {
    const Twins& t = GetParam();
    wholerun::Reached r[2];
    std::string named[2];
    std::vector<std::array<double, 3>> forces[2];
    for (int k = 0; k < 2; ++k) {
        const Case& c = k == 0 ? t.first : t.second;
        const std::string deck = deck_of(c);
        runtest::RunFolder folder;
        folder.run_engine(deck);
        r[k] = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), c.load);
        const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
        SCOPED_TRACE(k == 0 ? "first" : "second");
        expect_heads_carry(c, deck, out, r[k].load);
        forces[k] = head_forces(out, false);
        named[k] = limit_named(out);
    }
    EXPECT_GT(r[0].load, 0.0);
    EXPECT_NEAR(r[0].load, r[1].load, t.first.load / 64.0);
    // The twins decide alike what the ending tells of the group's limit.
    EXPECT_EQ(named[0], named[1]);
    EXPECT_EQ(r[0].completed, r[1].completed);
    if (!t.second.mirrored) return;
    // Pile by pile the mirror's heads carry the same forces, z reversed.
    ASSERT_EQ(forces[0].size(), forces[1].size());
    for (std::size_t p = 0; p < forces[0].size(); ++p)
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(forces[1][p][i], i == 2 ? -forces[0][p][i] : forces[0][p][i], 1e-4 * t.first.load)
                << "pile " << p + 1 << " along " << "xyz"[i];
}

const char* const NINE_FIXED = "capacity_nine_fixed_soft_clay_3d.dat";
const char* const FIVE_FIXED = "capacity_five_fixed_soft_clay_3d.dat";
constexpr Load ALONG_Y = {0.0, 1.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load DOWN_AND_ALONG_Y = {0.6, 0.8, 0.0, 0.0, 0.0, 0.0};
constexpr Load DOWN = {1.0, 0.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load SKEW = {0.2, 1.0, 0.0, 0.5, 0.0, 0.0};

Twins rigid_and_plate(const char* name, const char* deck, Load unit, double load) {
    return {name, {"rigid", deck, unit, false, load, 0.0, 0.0, false}, {"plate", deck, unit, true, load, 0.0, 0.0, false}};
}

Twins plate_and_mirror(const char* name, const char* deck, Load unit, double load) {
    return {name, {"plate", deck, unit, true, load, 0.0, 0.0, false, true},
            {"mirror", deck, unit, true, load, 0.0, 0.0, false, true, true}};
}

std::string twins_name(const ::testing::TestParamInfo<Twins>& info) { return info.param.name; }

// Nine fixed heads: 3,000 kN along y completes on both caps (a plate solved
// with the piles' tangents mirrored stopped at 95.31 %); past the capacity
// (both stop at 3,375 kN along y, 3,500 down and along y, 4,500 down: the
// nine plateaus) both reach the same part. Five heads: 1,500 kN completes
// and 2,500 stops at 1,640.5 on the deck and its image alike, as on the
// rigid cap (mirrored tangents stopped the deck at 1,195 and the image at
// 1,430 of 1,500).
// Nine fixed heads of 12 in elastic pipe on a 3 ft grid in soft clay under
// a 9 x 9 x 4 ft cap, on linear axial curves: pushed sideways, the heads'
// moments rock the cap, and the axial force the rocking puts on each row
// grows with the sway; in the compressed row it softens the piles' bending
// (each pile's head moment grows with its axial force times the sway) until
// the group's resistance to the rocking rotation itself gives way: past
// about 1,030 kips along y or z (940 at 45 degrees) a converged state
// rotates further under its own forces. The rigid cap and the very stiff
// plate judge that by the one test along the least-stiff rigid movement
// and stop at the same load; 1,000 kips along y completes on both.
const char* const ROCKING = "rocking_nine_fixed_soft_clay_3d.dat";
constexpr Load ROCKING_Y = {0.0, 1000.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load ROCKING_MINUS_Y = {0.0, -1000.0, 0.0, 0.0, 0.0, 0.0};
constexpr Load ROCKING_Z = {0.0, 0.0, 0.0, 1000.0, 0.0, 0.0};
constexpr Load ROCKING_45 = {0.0, 707.10678118654752, 0.0, 707.10678118654752, 0.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    RockingNine, CapTwins,
    ::testing::Values(rigid_and_plate("rocking_along_y", ROCKING, ROCKING_Y, 1000.0),
                      rigid_and_plate("rocking_along_y_past", ROCKING, ROCKING_Y, 2000.0),
                      rigid_and_plate("rocking_along_minus_y_past", ROCKING, ROCKING_MINUS_Y, 2000.0),
                      rigid_and_plate("rocking_along_z_past", ROCKING, ROCKING_Z, 2000.0),
                      rigid_and_plate("rocking_at_45_past", ROCKING, ROCKING_45, 2000.0)),
    twins_name);

// The rocking nine in load increments of 1.0 halved down to 0.1: 2,000
// kips stops at 1,000 on both caps, the step to 1,250 failing. Its
// iterations carry the cap hundreds of inches sideways, where the piles lie
// on the plateaus of their curves and the tangent turns singular, but the
// group carries far less there than the 1,000 kips it carried before: no
// plateau of its resistance at 1,000 kips, and 1,030 kips completes on the
// same increments. Neither cap names a plateau (nor a peak).
TEST(RockingNine, NeitherCapNamesAPlateauWhereTheRockingGivesWay) {
    for (const bool plate : {false, true}) {
        SCOPED_TRACE(plate ? "plate" : "rigid cap");
        for (const double load : {2000.0, 1030.0}) {
            std::string deck = deck_of({"", ROCKING, ROCKING_Y, plate, load, 0.0, 0.0, false});
            testsupport::replace_once(deck, "\n1.0E-8 1.0E-8 0.25 0.01\n", "\n1.0E-8 1.0E-8 1.0 0.1\n");
            runtest::RunFolder folder;
            folder.run_engine(deck);
            const wholerun::Reached r = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), load);
            const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
            EXPECT_EQ(limit_named(out), "") << load;
            if (load < 2000.0) {
                EXPECT_TRUE(r.completed) << load << " stops at " << r.load;
            } else {
                EXPECT_FALSE(r.completed);
                EXPECT_NEAR(r.load, 1000.0, 1e-6 * load);
            }
        }
    }
}

// Eight 14 in pipes in two rows, battered 10 degrees outward across the
// rows, in stiff clay on axial curves flat at 150 kips: a vertical load
// with a lateral one at 30 degrees (0.6 and 1 kip a unit) carries about
// 1,120 units; below it and past it the rigid cap and the very stiff plate
// stop alike.
const char* const TWO_BY_FOUR = "battered_two_by_four_stiff_clay_3d.dat";
constexpr Load DOWN_AND_AT_30 = {600.0, 866.02540378443865, 0.0, 500.0, 0.0, 0.0};

INSTANTIATE_TEST_SUITE_P(
    BatteredTwoByFour, CapTwins,
    ::testing::Values(rigid_and_plate("down_and_at_30", TWO_BY_FOUR, DOWN_AND_AT_30, 1100.0),
                      rigid_and_plate("down_and_at_30_past", TWO_BY_FOUR, DOWN_AND_AT_30, 2800.0)),
    twins_name);

INSTANTIATE_TEST_SUITE_P(
    CapacityFamilies, CapTwins,
    ::testing::Values(rigid_and_plate("nine_fixed_along_y", NINE_FIXED, ALONG_Y, 3000.0),
                      rigid_and_plate("nine_fixed_along_y_past", NINE_FIXED, ALONG_Y, 4500.0),
                      rigid_and_plate("nine_fixed_down_and_along_y_past", NINE_FIXED, DOWN_AND_ALONG_Y, 4000.0),
                      rigid_and_plate("nine_fixed_down_past", NINE_FIXED, DOWN, 6000.0),
                      plate_and_mirror("five_fixed_concrete_plate_and_mirror", FIVE_FIXED, SKEW, 1500.0),
                      plate_and_mirror("five_fixed_concrete_plate_and_mirror_past", FIVE_FIXED, SKEW, 2500.0)),
    twins_name);

}  // namespace
}  // namespace pilecap
