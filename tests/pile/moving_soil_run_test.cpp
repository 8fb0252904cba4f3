// Whole runs of one free-head pile in soil that moves: a 24 in elastic pile,
// 40 ft in 40 increments of 12 in, fixed to a cap that is free to rotate
// (one pile: its head carries no moment), with the group factors p_mult 0.7
// and y_mult 1.5, under a head load of 20 kips. The soil moves s0 at the
// ground and nothing from 10 ft down, linearly between.
//
// The pile resists by its deflection relative to the soil, r = y - s in
// each plane; every node reads its curve at |r| (at |r| / 1.5, stretched by
// the y-multiplier, with 0.7 times the resistance), and the table along the
// pile prints Es r in each plane. So:
//   - in 2D a deck and its mirror image (load and movement both turned)
//     give mirrored results, for the load along the movement and against it;
//   - a 3D pile whose soil moves against its load is its 2D twin;
//   - at any angle between the load and the movement every node's printed
//     reaction is the curve's resistance at |r|, along r, and the reactions
//     along the pile carry the head load (the pile is the whole group).
// The curves are worked by hand: soft clay p = 0.5 pu (y / y50)^(1/3) up to
// 8 y50 (pu = min(3 + g z / c + J z / D, 9) c D, y50 = 2.5 e50 D), the
// elastic subgrade p = D ES y up to D ST, the user curve by its points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "pile/lateral_pile.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace moving_soil {
namespace {

constexpr int N = 40;            // increments
constexpr double H = 12.0;       // increment, in
constexpr double D = 24.0;       // diameter, in
constexpr double P_MULT = 0.7, Y_MULT = 1.5;
constexpr double MOVE_DEPTH = 120.0;  // in: the movement is 0 from here down
constexpr double LOAD = 20000.0;      // lb

enum class Soil { soft_clay, subgrade, user_curves, liquefied_sand };

const char* name(Soil s) {
    switch (s) {
        case Soil::soft_clay: return "soft clay";
        case Soil::subgrade: return "elastic subgrade";
        case Soil::user_curves: return "own user curves";
        case Soil::liquefied_sand: return "liquefied sand";
    }
    return "";
}

// The user curve (p lb/in at y in), the same at every depth.
constexpr double USER_Y[] = {0.0, 0.05, 0.3, 1.0, 5.0};
constexpr double USER_P[] = {0.0, 150.0, 450.0, 700.0, 800.0};

// A real as the deck gives it, to the last bit.
std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string soil_section(Soil s) {
    std::string t = "* SOIL LAYERS\n1\n";
    switch (s) {
        case Soil::soft_clay:
            t += "1 1\n0.0 80.0\n2 9\n110.0 500.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0\n"
                 "110.0 500.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0\n";
            break;
        case Soil::subgrade:  // ES 100 pci, ST 10 psi (1440 psf in the cohesion column)
            t += "1 12\n0.0 80.0\n2 9\n110.0 1440.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n"
                 "110.0 1440.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n";
            break;
        case Soil::liquefied_sand:
            t += "1 11\n0.0 80.0\n2 9\n60.0 0.0 30.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
                 "60.0 0.0 30.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
            break;
        case Soil::user_curves:  // soft clay below, which the pile's own set replaces
            t += "1 1\n0.0 80.0\n2 9\n110.0 500.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0\n"
                 "110.0 500.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0\n";
            t += "* USER P-Y CURVES: ONE SET, ONE CURVE AT 0 AND AT 80 FT\n1\n1 2\n";
            for (const char* depth : {"0.0", "80.0"}) {
                t += std::string(depth) + "\n5\n";
                for (int k = 0; k < 5; ++k) t += num(USER_P[k]) + " " + num(USER_Y[k]) + "\n";
            }
            break;
    }
    return t;
}

// The deck: 2D (fy only) or 3D; the global movement (s_y, s_z) at the ground.
std::string deck(bool three_d, Soil soil, double fy, double fz, double sy, double sz) {
    const bool user = soil == Soil::user_curves;
    std::string t = "ONE FREE-HEAD PILE IN MOVING SOIL\nMOVING SOIL RUN TEST\n* CONTROL\n";
    t += std::string("1 ") + (three_d ? "3" : "2") + " 0 0 " + (user ? "1" : "0") + " 1 " + (three_d ? "1" : "0") +
         " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0\n";
    t += "* PILE CAP\n8.0 8.0 2.0 0.0 0.0 0\n* LOAD CASES\n1 0 0 0 0\n1 0 1 1 0 100 100\n"
         "1.0E-9 1.0E-10 1.0 0.1\nLateral load\n0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n";
    t += "0.0 " + num(fy) + " 0.0 " + num(fz) + " 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
    t += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n* PILE GROUPS\n1\n";
    const char* py_set = user ? "1" : "0";
    if (three_d)
        t += std::string("2 2 1 ") + py_set + " 1 1 0 0 0 0\n0.0 0.0 0.7 1.5 0.7 1.5 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
    else
        t += std::string("2 1 1 ") + py_set + " 1 0 0\n0.0 0.0 0.7 1.5 1.0\n0.0 0.0 0.0 0.0\n";
    t += "* PILE PROPERTIES\n1\n1 1\n40 40.0 1\n0.0 40.0 1\n* CROSS SECTIONS\n1\n1 1 0 0\n'Elastic 24 in'\n"
         "24.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11.2E6 100.0 10000.0 10000.0 0.0 1.0E12 0.0 0.0 29.0E6 0.0 75.4 0 0.0 0.0 0\n0 0 0.0 0 0 0\nNONE\n";
    t += soil_section(soil);
    t += "* PILES WITH GENERATED LOAD-SETTLEMENT CURVES\n0\n";
    if (three_d) t += "* PILES WITH GENERATED TORQUE-ROTATION CURVES\n0\n";
    t += "* USER AXIAL CURVES\n1\n1 3\n-1.0E7 -10.0\n0.0 0.0\n1.0E7 10.0\n";
    if (three_d) t += "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E8 -1.0\n0.0 0.0\n1.0E8 1.0\n";
    t += "* MOMENT-CURVATURE SETS\n0\n* SECTION MOMENT-CURVATURE CURVES\n1\n1 0\n";
    if (three_d) t += "1 0\n";
    t += "* SECTION CHARACTERISTIC POINTS\n1\n1 0\n";
    if (three_d) t += "1 0\n";
    t += "* GLOBAL SOIL MOVEMENT\n2\n0.0 " + num(sy) + " " + num(sz) + "\n10.0 0.0 0.0\n";
    return t;
}

// What the table along the pile holds at node j (0 the head): deflection,
// moment and soil reaction of each plane.
struct Node {
    double y = 0.0, z = 0.0, my = 0.0, mz = 0.0, py = 0.0, pz = 0.0;
};

struct PileRun {
    std::int32_t status = -1;
    std::vector<Node> nodes;
};

PileRun run(const std::string& text) {
    runtest::RunFolder folder;
    PileRun r;
    r.status = folder.run_engine(text);
    const auto& d = pile_distribution.value;
    for (int j = 0; j <= N; ++j)
        r.nodes.push_back({d(j, pile::RC_DEFL_Y, 1), d(j, pile::RC_DEFL_Z, 1), d(j, pile::RC_MOMENT_Y, 1),
                           d(j, pile::RC_MOMENT_Z, 1), d(j, pile::RC_SOIL_Y, 1), d(j, pile::RC_SOIL_Z, 1)});
    return r;
}

// The soil movement at node j for a movement s0 at the ground.
double movement(double s0, int j) {
    const double x = j * H;
    return x < MOVE_DEPTH ? s0 * (1.0 - x / MOVE_DEPTH) : 0.0;
}

// The curve's resistance at node j (depth z = 12 j in) at the relative
// deflection r, with the group factors.
double curve(Soil soil, int j, double r) {
    const double yw = r / Y_MULT;
    double p = 0.0;
    switch (soil) {
        case Soil::soft_clay: {
            const double c = 500.0 / 144.0, g = 110.0 / 1728.0, z = j * H, y50 = 2.5 * 0.01 * D;
            const double pu = std::min(3.0 + g * z / c + 0.5 * z / D, 9.0) * c * D;
            p = yw <= 8.0 * y50 ? 0.5 * pu * std::cbrt(yw / y50) : pu;
            break;
        }
        case Soil::subgrade:
            p = std::min(D * 100.0 * yw, D * 10.0);
            break;
        case Soil::liquefied_sand:
            ADD_FAILURE() << "no curve worked by hand";
            break;
        case Soil::user_curves: {
            p = USER_P[4];
            for (int k = 1; k < 5; ++k)
                if (yw <= USER_Y[k]) {
                    p = USER_P[k - 1] + (USER_P[k] - USER_P[k - 1]) * (yw - USER_Y[k - 1]) / (USER_Y[k] - USER_Y[k - 1]);
                    break;
                }
            break;
        }
    }
    return P_MULT * p;
}

double largest(const std::vector<Node>& nodes, double Node::*f) {
    double m = 0.0;
    for (const Node& n : nodes) m = std::max(m, std::fabs(n.*f));
    return m;
}

// Every node below the head (the head at the ground reads no curve): its
// printed reactions are the curve's resistance at the length of its
// relative deflection, along it. Nodes whose relative deflection is below
// 1e-4 in are left out: there the pile tolerance is a sizeable part of r.
void expect_on_curves(Soil soil, const PileRun& r, double sy0, double sz0) {
    int checked = 0;
    for (int j = 1; j <= N; ++j) {
        const Node& n = r.nodes[static_cast<std::size_t>(j)];
        const double ry = n.y - movement(sy0, j), rz = n.z - movement(sz0, j);
        const double len = std::hypot(ry, rz);
        if (len < 1e-4) continue;
        const double P = curve(soil, j, len);
        SCOPED_TRACE("node " + std::to_string(j));
        EXPECT_NEAR(n.py, P * ry / len, 2e-5 * P);
        EXPECT_NEAR(n.pz, P * rz / len, 2e-5 * P);
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// The reactions along the pile carry the head load: the trapezoid of Es r
// over the pile is the load of each plane.
void expect_load_carried(const PileRun& r, double fy, double fz) {
    double sy = 0.5 * (r.nodes.front().py + r.nodes.back().py), sz = 0.5 * (r.nodes.front().pz + r.nodes.back().pz);
    for (int j = 1; j < N; ++j) {
        sy += r.nodes[static_cast<std::size_t>(j)].py;
        sz += r.nodes[static_cast<std::size_t>(j)].pz;
    }
    const double scale = std::max(std::hypot(fy, fz), 1000.0);
    EXPECT_NEAR(sy * H, fy, 1e-4 * scale);
    EXPECT_NEAR(sz * H, fz, 1e-4 * scale);
}

struct MirrorCase {
    Soil soil;
    double s0;    // movement at the ground, in
    double load;  // lb
    bool on_curves;  // the curve is worked by hand here
};

// The case as a failing test and the list of tests show it.
void PrintTo(const MirrorCase& c, std::ostream* os) {
    *os << "soil " << static_cast<int>(c.soil) << ", s0 = " << c.s0 << ", load = " << c.load;
}

class MovingSoilMirror : public ::testing::TestWithParam<MirrorCase> {};

// In 2D: the load along the movement and against it, each with its mirror
// image; the mirror gives the mirrored pile, on the curves either way.
TEST_P(MovingSoilMirror, MirroredDeckGivesMirroredResults) {
    const MirrorCase c = GetParam();
    SCOPED_TRACE(name(c.soil));
    for (double along : {1.0, -1.0}) {
        SCOPED_TRACE(along > 0 ? "load along the movement" : "load against the movement");
        const double f = along * c.load;
        const PileRun a = run(deck(false, c.soil, f, 0.0, c.s0, 0.0));
        const PileRun b = run(deck(false, c.soil, -f, 0.0, -c.s0, 0.0));
        ASSERT_EQ(a.status, 0);
        ASSERT_EQ(b.status, 0);
        const double ym = largest(a.nodes, &Node::y), mm = largest(a.nodes, &Node::my), pm = largest(a.nodes, &Node::py);
        ASSERT_GT(ym, 0.0);
        for (int j = 0; j <= N; ++j) {
            const Node &na = a.nodes[static_cast<std::size_t>(j)], &nb = b.nodes[static_cast<std::size_t>(j)];
            EXPECT_NEAR(nb.y, -na.y, 1e-9 * ym) << j;
            EXPECT_NEAR(nb.my, -na.my, 1e-9 * mm) << j;
            EXPECT_NEAR(nb.py, -na.py, 1e-9 * pm) << j;
        }
        if (c.on_curves) {
            expect_on_curves(c.soil, a, c.s0, 0.0);
            expect_on_curves(c.soil, b, -c.s0, 0.0);
        }
        expect_load_carried(a, f, 0.0);
        expect_load_carried(b, -f, 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Pile, MovingSoilMirror,
                         ::testing::Values(MirrorCase{Soil::soft_clay, 0.3, LOAD, true},
                                           MirrorCase{Soil::subgrade, 0.05, LOAD, true},
                                           MirrorCase{Soil::user_curves, 0.3, LOAD, true},
                                           MirrorCase{Soil::liquefied_sand, 0.3, 2000.0, false}),
                         [](const auto& info) {
                             switch (info.param.soil) {
                                 case Soil::soft_clay: return std::string("SoftClay");
                                 case Soil::subgrade: return std::string("Subgrade");
                                 case Soil::user_curves: return std::string("OwnUserCurves");
                                 case Soil::liquefied_sand: return std::string("LiquefiedSand");
                             }
                             return std::string();
                         });

// A 3D pile whose soil moves against its load is its 2D twin, node by node.
TEST(MovingSoil, ThreeDPileAgainstTheMovementIsItsTwoDTwin) {
    for (Soil soil : {Soil::soft_clay, Soil::user_curves}) {
        SCOPED_TRACE(name(soil));
        const PileRun two = run(deck(false, soil, LOAD, 0.0, -0.3, 0.0));
        const PileRun three = run(deck(true, soil, LOAD, 0.0, -0.3, 0.0));
        ASSERT_EQ(two.status, 0);
        ASSERT_EQ(three.status, 0);
        const double ym = largest(two.nodes, &Node::y), mm = largest(two.nodes, &Node::my),
                     pm = largest(two.nodes, &Node::py);
        for (int j = 0; j <= N; ++j) {
            const Node &a = two.nodes[static_cast<std::size_t>(j)], &b = three.nodes[static_cast<std::size_t>(j)];
            EXPECT_NEAR(b.y, a.y, 1e-6 * ym) << j;
            EXPECT_NEAR(b.my, a.my, 1e-6 * mm) << j;
            EXPECT_NEAR(b.py, a.py, 1e-6 * pm) << j;
            EXPECT_NEAR(b.z, 0.0, 1e-9 * ym) << j;
            EXPECT_NEAR(b.pz, 0.0, 1e-9 * pm) << j;
        }
    }
}

// A 3D pile loaded along y in soil moving at an angle to the load: each
// plane's printed reaction lies on the curve at the relative deflection,
// along it, and the pile carries the whole load in both planes.
TEST(MovingSoil, ThreeDPileWithTheMovementAtAnAngle) {
    for (Soil soil : {Soil::soft_clay, Soil::subgrade}) {
        for (double degrees : {30.0, 90.0, 150.0}) {
            SCOPED_TRACE(std::string(name(soil)) + ", " + std::to_string(degrees) + " degrees");
            const double s0 = soil == Soil::subgrade ? 0.05 : 0.3;
            const double a = degrees * std::numbers::pi / 180.0;
            const double sy = s0 * std::cos(a), sz = s0 * std::sin(a);
            const PileRun r = run(deck(true, soil, LOAD, 0.0, sy, sz));
            ASSERT_EQ(r.status, 0);
            // The movement across the load pulls the pile with it.
            EXPECT_GT(r.nodes.front().z, 0.0);
            expect_on_curves(soil, r, sy, sz);
            expect_load_carried(r, LOAD, 0.0);
        }
    }
}

}  // namespace
}  // namespace moving_soil
}  // namespace pilecap
