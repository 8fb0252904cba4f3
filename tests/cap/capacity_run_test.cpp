// Loads up to and past a group's capacity, as an engineer pushes a group to
// find what it carries: a 2 x 2 group of fixed-head elastic 14 in pipes,
// 45 ft long, 8 ft apart, in soft clay (c 400 to 900 psf, e50 0.01) on
// linear user axial and torque curves, pushed laterally along y, along z or
// at 45 degrees (3D); and a 2D group of three rows of two such piles. Load
// increment 0.25, smallest 0.01: a stepping that halves a failed step down to
// the smallest increment stops within one halving (L/64) of the capacity.
//
// What the runs must show: a load just below the capacity completes in every
// direction; a load past it reports at least the completed load less L/64,
// whatever its size; the load times (1 + 1e-9) reports the same within one
// halving; the square group along y and along z (its mirror image) reports
// the same within one halving. bench/capacity_grid.py sweeps the finer mesh
// of 90 increments over 72 loads below and 48 past the capacity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/layers.h"
#include "cap/whole_runs.h"

namespace pilecap {
namespace {

// The piles have 30 increments: the capacity and the faults of the cap
// iterations near it show on this mesh as on the finer one.
const char* const HEAD = R"(%s
CAPACITY RUN
* CONTROL
1 %d 0 0 0 1 %d 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0
* PILE CAP
10.0 10.0 3.0 0.0 0.0 0
* LOAD CASES
1 0 0 0 0
1 0 1 1 0 100 100
1.0E-05 1.0E-05 0.25 0.01
Case 1
0 0 0 0 0 0 0 0
0 1 %.17g 0 0.0 0.0 0 0 0 0 0
0
25*1
1
0.0 %.17g 0.0 %.17g 0.0 0.0 0.0 0.0 0.0
0
0
0
0
* LOAD COMBINATIONS
0 0 0 0 0
* DISTRIBUTED LOAD SETS
0
* SOIL MOVEMENT SETS
0
* PILE GROUPS
)";

const char* const TAIL = R"(* PILE PROPERTIES
1
1 1
30 45.0 1
0.0 45.0 1
* CROSS SECTIONS
1
1 1 0 0
'Elastic 14 in'
14.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0
11.2E6 21.0 450.0 450.0 0.0 1.0E10 0.0 0.0 29.0E6 0.0 44.0 0 0.0 0.0 0
0 0 0.0 0 0 0
NONE
* SOIL LAYERS
1
1 1
0.0 80.0
2 9
50.0 400.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0
50.0 900.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0
* PILES WITH GENERATED LOAD-SETTLEMENT CURVES
0
%s* USER AXIAL CURVES
1
1 3
-2.0E7 -10.0
0.0 0.0
2.0E7 10.0
%s* MOMENT-CURVATURE SETS
0
* SECTION MOMENT-CURVATURE CURVES
1
1 0
%s* SECTION CHARACTERISTIC POINTS
1
1 0
%s)";

enum class Push { Y, Z, Diagonal, Plane };

std::string format(const char* f, auto... args) {
    std::vector<char> buffer(4096);
    std::snprintf(buffer.data(), buffer.size(), f, args...);
    return buffer.data();
}

// The deck of the group pushed by `load` lb.
std::string deck(Push push, double load) {
    const bool plane = push == Push::Plane;
    const double r = std::sqrt(0.5);
    const double fy = push == Push::Z ? 0.0 : push == Push::Diagonal ? 1e4 * r : 1e4;
    const double fz = push == Push::Z ? 1e4 : push == Push::Diagonal ? 1e4 * r : 0.0;
    std::string piles;
    if (plane) {
        piles = "3\n";
        for (const char* y : {"8.0", "0.0", "-8.0"})
            piles += std::string("2 2 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 ") + y + " 0.0 0.0\n";
    } else {
        piles = "4\n";
        for (const char* yz : {"4.0 4.0", "-4.0 4.0", "-4.0 -4.0", "4.0 -4.0"})
            piles += std::string("2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 ") + yz + " 0.0 90.0 0.0 0.0\n";
    }
    const char* torque_generated = plane ? "" : "* PILES WITH GENERATED TORQUE-ROTATION CURVES\n0\n";
    const char* torque_user =
        plane ? "" : "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-5.0E7 -1.0\n0.0 0.0\n5.0E7 1.0\n";
    const char* extra = plane ? "" : "1 0\n";
    return format(HEAD, plane ? "3 ROWS OF 2 PIPES IN SOFT CLAY, 2D" : "2 X 2 PIPES IN SOFT CLAY, 3D", plane ? 2 : 3,
                  plane ? 0 : 1, load / 1e4, fy, fz) +
           piles + format(TAIL, torque_generated, torque_user, extra, extra);
}

using wholerun::Reached;

Reached run(Push push, double load) {
    runtest::RunFolder folder;
    folder.run_engine(deck(push, load));
    return wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), load);
}

// One group pushed one way: loads just below its capacity, and loads past it
// from 1.1 to 3 times it (in lb).
struct Group {
    const char* name;
    Push push;
    std::vector<double> below, past;
};

void PrintTo(const Group& g, std::ostream* os) { *os << g.name; }

// The capacities of the mesh, found by raising the load by 5 kips (10 kips
// in 2D): 475 to 480 kips for the 3D group along y (and z), 470 to 475 kips
// at 45 degrees, 730 to 740 kips for the 2D group.
const Group GROUPS[] = {
    {"along_y", Push::Y, {460e3, 470e3}, {525e3, 900e3, 1425e3}},
    {"along_z", Push::Z, {460e3, 470e3}, {525e3, 900e3, 1425e3}},
    {"at_45_degrees", Push::Diagonal, {455e3, 465e3}, {520e3, 900e3, 1425e3}},
    {"in_the_plane", Push::Plane, {710e3, 725e3}, {810e3, 1400e3, 2200e3}},
};

class CapacityRun : public ::testing::TestWithParam<Group> {};

TEST_P(CapacityRun, CompletesBelowAndLandsWithinOneHalvingPast) {
    const Group& g = GetParam();
    double carried = 0.0;
    for (const double load : g.below) {
        const Reached r = run(g.push, load);
        EXPECT_TRUE(r.completed) << load << " lb stops at " << r.load;
        if (r.completed) carried = std::max(carried, load);
    }
    for (const double load : g.past) {
        const Reached r = run(g.push, load);
        EXPECT_FALSE(r.completed) << load << " lb is past the capacity";
        EXPECT_GE(r.load, carried - load / 64.0) << load << " lb";
        const Reached nudged = run(g.push, load * (1.0 + 1e-9));
        EXPECT_NEAR(nudged.load, r.load, load / 64.0) << load << " lb times (1 + 1e-9)";
        if (g.push == Push::Y) {
            const Reached mirror = run(Push::Z, load);
            EXPECT_NEAR(mirror.load, r.load, load / 64.0) << load << " lb along z against along y";
        }
    }
}

std::string group_name(const ::testing::TestParamInfo<Group>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(SquareAndRows, CapacityRun, ::testing::ValuesIn(GROUPS), group_name);

// tests/decks/input_3d_kips.dat twists its single pinned-head pile, which
// has no torsional resistance left: the torsional term of the tangent is
// rounding noise, some 1e-9 of the bending terms. Each of its analyses stops
// as singular rather than completing with a twist of thousands of radians.
TEST(CapacityRun, ATwistThePileCannotResistStopsAsSingular) {
    runtest::RunFolder folder;
    folder.run_engine(runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/input_3d_kips.dat"));
    int singular = 0, completed = 0;
    for (const std::string& line : runtest::records(folder.file(io::L_STATUS_FILE))) {
        singular += line.find("7 SINGULAR STIFFNESS MATRIX") != std::string::npos ? 1 : 0;
        completed += line.find("ANALYSIS COMPLETED") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(singular, 0);
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace pilecap
