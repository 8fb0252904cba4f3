// Plastic mechanisms of one pile worked by hand, and of a round pile and a
// 2 x 2 group pushed along y and at 45 degrees.
//
// The pile: a 16 in x 0.5 in steel pipe (EI = 29e6 x 731.9 lb-in^2, plastic
// moment Mp = 50 ksi x (16^3 - 15^3) / 6 = 6.008e6 lb-in), 80 ft in 80
// increments of 12 in, in an elastic-plastic soil of its own user p-y curves
// (160 lb/in reached at 0.1 in, held beyond) from the ground at the head.
// Under a head load H the shear vanishes at f = H / pu; with hinges at the
// head (-Mp) and at f (+Mp):
//   fixed head   H^2 / (2 pu) = 2 Mp   ->  H = 2 sqrt(pu Mp) = 62,011 lb, f = 32.30 ft
//   free head    H^2 / (2 pu) = Mp     ->  H = sqrt(2 pu Mp) = 43,848 lb, f = 22.84 ft
//   a top of 2 Mp down to 4.5 ft (fixed head): the upper hinge at the first
//   node of the weak section, z1 = 5 ft, the lower one 2 Mp above it in
//   moment: pu (f - z1)^2 / 2 = 2 Mp, H = pu f = pu (z1 + sqrt(4 Mp / pu)) = 71,615 lb
// Each deck carries 1.3 times its hand load, so its stepping stops short at
// the mechanism; the load it reaches lies within the stepping's resolution
// (the smallest step, 1/160 of the deck's load) below the hand figure. The
// same law is given four ways: an elastic section with its moment capacity,
// a bilinear moment-curvature set, and a general curve cut short at three
// yield curvatures, past whose end the section holds its last moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace mechanisms {
namespace {

constexpr double MP = 6.008e6;                  // lb-in
constexpr double EI = 29.0e6 * 731.9;           // lb-in^2
constexpr double PHI_Y = MP / EI;               // 1/in
constexpr double PU = 160.0;                    // lb/in
constexpr double OVERLOAD = 1.3;
constexpr double RESOLUTION = 0.1 / 16.0;       // the last step of the halvings (0.1 down to 0.005)

std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

enum class Law { capacity, bilinear_set, curve_cut_short };
enum class Head { fixed, free };

struct Pile {
    const char* name;
    Head head;
    Law law;
    bool stronger_top;
    bool three_d;
    double angle;   // degrees from y towards z
    bool given_rotations;
    int piles;      // 1, or 4 (2 x 2, 8 ft apart)
    double first_step = 0.1, last_step = RESOLUTION;  // the load increments, fractions of the load
};

std::string control(const Pile& p) {
    return std::string("* CONTROL\n1 ") + (p.three_d ? "3" : "2") + " 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n";
}

std::string load_case(const Pile& p, double load) {
    const double a = p.angle * std::numbers::pi / 180.0;
    const double fy = load * std::cos(a), fz = load * std::sin(a);
    std::string t = "* LOAD CASES\n1 0 1 1 0\n1 0 1 1 0 200 200\n1.0E-6 1e-07 " + num(p.first_step) + " " +
                    num(p.last_step) + "\nLateral\n";
    t += std::string("0 0 0 0 0 0 0 ") + (p.given_rotations ? "1" : "0") + "\n";
    t += "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    if (p.given_rotations) {
        // Rotations given 0 at the head, the forces given.
        t += "0\n0\n0\n";
        t += std::string("1 1 0 1 0 ") + (p.three_d ? "0" : "1") + "\n";
        t += "0.0 0.0 0.0 " + num(fy) + " 0.0 0.0\n";
        t += "0.0 " + num(fz) + " 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
    } else {
        t += "1\n0.0 " + num(fy) + " 0.0 " + num(fz) + " 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
    }
    return t + "0\n0\n";
}

std::string pile_rows(const Pile& p) {
    const char* c = p.head == Head::fixed ? "2" : "1";
    std::string t = "* PILE GROUPS\n" + std::to_string(p.piles) + "\n";
    std::vector<std::pair<double, double>> at = {{0.0, 0.0}};
    if (p.piles == 4) at = {{-4.0, -4.0}, {-4.0, 4.0}, {4.0, -4.0}, {4.0, 4.0}};
    for (const auto& [y, z] : at) {
        if (p.three_d)
            t += std::string(c) + " " + c + " 1 1 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + num(y) + " " +
                 num(z) + " 0.0 90.0 0.0 0.0\n";
        else
            t += std::string(c) + " 1 1 1 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
    }
    return t;
}

std::string elastic_section(int number, double mn) {
    return std::to_string(number) + " " + std::to_string(number) + " 1 0\n'Steel pipe 16 x 0.5'\n" +
           "16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n11200000.0 24.35 731.9 731.9 0.0 16400000000.0 " + num(mn) +
           " 0.0 29000000.0 0.0 50.27 1 " + num(mn) + " 0.0 0\n12 0 0.5 1 0 0\nPIPE16\n";
}

// A section of user-defined bending stiffness on moment-curvature set 1.
std::string user_section() {
    return "1 1 0 1\n'Pipe by its curve'\n16.0 24.35 731.9 731.9 16400000000.0 " + num(MP) +
           " 0.0 29000000.0 50.27\n10 0 0 16.0 15.0 0 0 0 0 0 0\n0.5 0 0 0 29000000.0 50000.0 0 0 0 0\nNONE\n"
           "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n"
           "0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0\n";
}

std::string sections(const Pile& p) {
    std::string t = "* PILE PROPERTIES\n1\n1 ";
    if (p.stronger_top) t += "2\n80 80.0 1\n0.0 4.5 2\n4.5 80.0 1\n";
    else t += "1\n80 80.0 1\n0.0 80.0 1\n";
    t += "* CROSS SECTIONS\n" + std::string(p.stronger_top ? "2\n" : "1\n");
    t += p.law == Law::capacity ? elastic_section(1, MP) : user_section();
    if (p.stronger_top) t += elastic_section(2, 2.0 * MP);
    return t;
}

std::string mphi_set(const Pile& p) {
    std::string t = "* MOMENT-CURVATURE SETS\n";
    if (p.law == Law::capacity) return t + "0\n";
    std::vector<std::pair<double, double>> points;  // (M, phi)
    if (p.law == Law::bilinear_set) points = {{0.0, 0.0}, {MP, PHI_Y}, {MP, 200.0 * PHI_Y}};
    else points = {{0.0, 0.0}, {0.5 * MP, 0.5 * PHI_Y}, {MP, PHI_Y}, {MP, 3.0 * PHI_Y}};
    t += "1\n1 1\n0.0\n9 " + std::to_string(points.size()) + "\n";
    for (const auto& [m, k] : points) t += num(m) + " " + num(k) + "\n";
    return t;
}

std::string deck(const Pile& p, double load) {
    std::string t = "ONE PILE TO ITS MECHANISM\nHAND FIGURES\n" + control(p) + "* PILE CAP\n12.0 12.0 3.0 0.0 0.0 0\n";
    t += load_case(p, load);
    t += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n";
    t += pile_rows(p) + sections(p);
    t += "* SOIL LAYERS\n1\n1 4\n0.0 200.0\n2 9\n62.5 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "62.5 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
    t += "* USER P-Y CURVES\n1\n1 2\n";
    for (const char* x : {"0.0", "200.0"}) t += std::string(x) + "\n3\n0.0 0.0\n" + num(PU) + " 0.1\n" + num(PU) + " 1000.0\n";
    t += "* GENERATED LOAD-SETTLEMENT CURVES\n" + std::to_string(p.piles) + "\n";
    for (int i = 1; i <= p.piles; ++i) t += std::to_string(i) + "\n";
    if (p.three_d) {
        t += "* GENERATED TORQUE-ROTATION CURVES\n" + std::to_string(p.piles) + "\n";
        for (int i = 1; i <= p.piles; ++i) t += std::to_string(i) + "\n";
    }
    t += mphi_set(p);
    const int n = p.stronger_top ? 2 : 1;
    for (const char* what : {"* SECTION MOMENT-CURVATURE CURVES\n", "* SECTION CHARACTERISTIC POINTS\n"}) {
        t += what + std::to_string(n) + "\n";
        for (int s = 1; s <= n; ++s) t += std::to_string(s) + " 0\n" + (p.three_d ? std::to_string(s) + " 0\n" : "");
    }
    return t;
}

// The first pile's table along the pile: depth (ft) and bending moment
// (lb-in; the resultant in 3D) of every node.
struct Node {
    double x, m;
};

std::vector<Node> moments(const std::vector<std::string>& out, bool three_d) {
    std::vector<Node> nodes;
    bool in = false;
    for (const std::string& l : out) {
        if (l.find("**********") != std::string::npos) {
            if (!nodes.empty()) break;
            in = true;
            continue;
        }
        if (!in) continue;
        const std::vector<double> v = wholerun::numbers(l);
        if (v.size() < 7) break;
        nodes.push_back({v[0], three_d ? v[6] : v[2]});
    }
    return nodes;
}

// The node of largest |M| at depths from `from` to `to` (ft).
Node peak(const std::vector<Node>& nodes, double from, double to) {
    Node best{0.0, 0.0};
    for (const Node& n : nodes)
        if (n.x >= from - 1e-9 && n.x <= to + 1e-9 && std::fabs(n.m) > std::fabs(best.m)) best = n;
    return best;
}

bool warns_curve_end(const std::vector<std::string>& out) {
    for (const std::string& l : out)
        if (l.find("CURVATURE BEYOND THE END OF ITS MOMENT-CURVATURE CURVE") != std::string::npos) return true;
    return false;
}

struct Mechanism {
    Pile pile;
    double hand;        // lb
    double upper;       // ft: the upper hinge
    double lower;       // ft: the lower hinge
    double upper_moment;  // |M| at the upper hinge
    double overload = OVERLOAD;  // the deck's load over the hand load
};

const double FIXED = 2.0 * std::sqrt(PU * MP);
const double FREE = std::sqrt(2.0 * PU * MP);
const double Z1 = 60.0;
const double TOP = PU * (Z1 + std::sqrt(4.0 * MP / PU));

TEST(BendingMechanisms, OnePileReachesItsHandMechanismWithTheMomentHeldAtMp) {
    const Mechanism cases[] = {
        {{"fixed head, capacity", Head::fixed, Law::capacity, false, false, 0.0, true, 1}, FIXED, 0.0,
         FIXED / PU / 12.0, MP},
        {{"free head, capacity", Head::free, Law::capacity, false, false, 0.0, true, 1}, FREE, -1.0,
         FREE / PU / 12.0, 0.0},
        {{"fixed head, stronger top", Head::fixed, Law::capacity, true, false, 0.0, true, 1}, TOP, 5.0, TOP / PU / 12.0,
         MP},
        {{"fixed head, bilinear set", Head::fixed, Law::bilinear_set, false, false, 0.0, true, 1}, FIXED, 0.0,
         FIXED / PU / 12.0, MP},
        {{"fixed head, curve cut short", Head::fixed, Law::curve_cut_short, false, false, 0.0, true, 1}, FIXED, 0.0,
         FIXED / PU / 12.0, MP},
        {{"fixed head, 3D along y", Head::fixed, Law::capacity, false, true, 0.0, true, 1}, FIXED, 0.0,
         FIXED / PU / 12.0, MP},
        // Half as much again past the mechanism: the trial states of the
        // steps that fail bend the head far past its hinge, where the
        // pile's secant iteration closes slowly; the last step that holds
        // must still be found.
        {{"fixed head, 1.5 times, 2D", Head::fixed, Law::capacity, false, false, 0.0, true, 1, 0.05, 0.05 / 32.0}, FIXED, 0.0,
         FIXED / PU / 12.0, MP, 1.5},
        {{"fixed head, 1.5 times, 3D along y", Head::fixed, Law::capacity, false, true, 0.0, true, 1, 0.05, 0.05 / 32.0}, FIXED, 0.0,
         FIXED / PU / 12.0, MP, 1.5},
        {{"fixed head, 1.5 times, 3D at 45 degrees", Head::fixed, Law::capacity, false, true, 45.0, true, 1, 0.05,
          0.05 / 32.0}, FIXED,
         0.0, FIXED / PU / 12.0, MP, 1.5},
    };
    for (const Mechanism& c : cases) {
        SCOPED_TRACE(c.pile.name);
        const double load = c.overload * c.hand;
        const wholerun::Outcome o = wholerun::run_deck(deck(c.pile, load));
        const wholerun::Reached r = wholerun::reached(o.status, load);
        ASSERT_FALSE(r.completed);
        // Below the mechanism by at most the stepping's last step, above it never.
        EXPECT_LE(r.load, c.hand * 1.003);
        EXPECT_GE(r.load, c.hand * 0.997 - c.pile.last_step * load);
        const std::vector<Node> nodes = moments(o.out, c.pile.three_d);
        ASSERT_EQ(nodes.size(), 81u);
        // No node past its section's capacity (Mp; 2 Mp in a stronger top).
        for (const Node& n : nodes)
            EXPECT_LE(std::fabs(n.m), (c.pile.stronger_top && n.x < 4.5 ? 2.0 : 1.0) * MP * 1.0001) << n.x;
        // The hinges at the hand depths (within one increment). The state
        // short of the mechanism has its lower moment below Mp by what the
        // load falls short: with the upper hinge (Mu at depth zu) formed and
        // the soil at pu above f = H / pu, M(f) = -Mu + pu (f - zu)^2 / 2.
        const Node low = peak(nodes, c.lower - 3.0, c.lower + 3.0);
        EXPECT_NEAR(low.x, c.lower, 1.0);
        const double zu = std::max(c.upper, 0.0) * 12.0, f = r.load / PU;
        const double m_low = std::min(MP, -c.upper_moment + 0.5 * PU * (f - zu) * (f - zu));
        EXPECT_NEAR(std::fabs(low.m), m_low, 1e-2 * MP);
        if (c.upper >= 0.0) {
            const Node up = peak(nodes, c.upper, c.upper);
            EXPECT_NEAR(std::fabs(up.m), c.upper_moment, 1e-3 * MP);
            EXPECT_EQ(peak(nodes, c.upper, c.lower - 5.0).x, c.upper);
        }
        // Only the curve cut short is read past its end, at the hinges.
        EXPECT_EQ(warns_curve_end(o.out), c.pile.law == Law::curve_cut_short);
    }
}

// A round pile's capacity does not depend on the direction of the load: a
// 2 x 2 group of fixed-head pipes 8 ft apart, pushed along y and at 45
// degrees, stops at one load within the stepping's resolution (about each
// axis on its own the 45-degree group carried 14 % more).
TEST(BendingMechanisms, RoundGroupCarriesOneCapacityAlongYAndAt45Degrees) {
    const double load = OVERLOAD * 4.0 * FIXED;
    double reached[2] = {0.0, 0.0};
    for (int k = 0; k < 2; ++k) {
        const Pile p{"group", Head::fixed, Law::capacity, false, true, k == 0 ? 0.0 : 45.0, false, 4};
        const wholerun::Outcome o = wholerun::run_deck(deck(p, load));
        const wholerun::Reached r = wholerun::reached(o.status, load);
        ASSERT_FALSE(r.completed);
        reached[k] = r.load;
        // Each pile's resultant moment stays within Mp.
        for (const Node& n : moments(o.out, true)) EXPECT_LE(std::fabs(n.m), MP * 1.0001) << n.x;
        EXPECT_LE(r.load, 4.0 * FIXED * 1.003);
    }
    EXPECT_NEAR(reached[1], reached[0], 2.0 * RESOLUTION * load);
}

// The numbers of the line after the first line of `out` holding `label`.
std::vector<double> after(const std::vector<std::string>& out, const char* label) {
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i].find(label) != std::string::npos) return wholerun::numbers(out[i + 1]);
    return {};
}

// The fixed-head pipe in 3D with its head rotations given 0 and the force
// given, pushed along y, at 45 degrees and at their mirror images: a given
// rotation is held, not solved for, so the skew pushes reach the mechanism
// the push along y reaches (they stopped at 62 % of it, the point's system
// refused as singular), with the rotations exactly 0, the head force along
// the load, the head moment at Mp about the axis normal to it, and the
// soil's reactions along the pile balancing the head force.
TEST(BendingMechanisms, GivenHeadRotationsHoldAtEveryAngleToTheMechanism) {
    const double load = OVERLOAD * FIXED;
    const double angles[] = {0.0, 45.0, -45.0, 135.0};
    double reached[4] = {};
    for (int k = 0; k < 4; ++k) {
        const double angle = angles[k];
        SCOPED_TRACE(angle);
        const Pile p{"given rotations", Head::fixed, Law::capacity, false, true, angle, true, 1};
        const wholerun::Outcome o = wholerun::run_deck(deck(p, load));
        const wholerun::Reached r = wholerun::reached(o.status, load);
        ASSERT_FALSE(r.completed);
        reached[k] = r.load;
        EXPECT_LE(r.load, FIXED * 1.003);
        EXPECT_GE(r.load, FIXED * 0.997 - RESOLUTION * load);
        // The rotations of the cap (TABLE L) and of the pile head, in the
        // global and the pile's own axes (TABLE M).
        EXPECT_EQ(after(o.out, "ANGLE ROT. X,RAD"), std::vector<double>(3, 0.0));
        for (const char* label : {"DISP. X,IN", "DISP. x,IN"}) {
            const std::vector<double> d = after(o.out, label);
            ASSERT_EQ(d.size(), 6u) << label;
            for (int i = 3; i < 6; ++i) EXPECT_EQ(d[static_cast<std::size_t>(i)], 0.0) << label << i;
        }
        // The pile head: the force reached along the load, the moment
        // normal to it at Mp (its y and z parts printed to 5 digits).
        const double a = angle * std::numbers::pi / 180.0;
        const std::vector<double> f = after(o.out, "FOR. X,LBS");
        ASSERT_EQ(f.size(), 6u);
        EXPECT_NEAR(f[1], r.load * std::cos(a), 1e-4 * r.load);
        EXPECT_NEAR(f[2], r.load * std::sin(a), 1e-4 * r.load);
        EXPECT_NEAR(std::hypot(f[4], f[5]), MP, 1e-3 * MP);
        EXPECT_NEAR(f[4] * std::cos(a) + f[5] * std::sin(a), 0.0, 1e-3 * MP);
        // Soil reactions (lb/in) over the 12-in increments, the end nodes
        // taking half: the force at the head in each plane.
        std::vector<std::vector<double>> rows;
        bool in = false;
        for (const std::string& l : o.out) {
            if (l.find("**********") != std::string::npos) {
                if (!rows.empty()) break;
                in = true;
                continue;
            }
            if (!in) continue;
            std::vector<double> v = wholerun::numbers(l);
            if (v.size() < 13) break;
            rows.push_back(std::move(v));
        }
        ASSERT_EQ(rows.size(), 81u);
        for (int plane = 0; plane < 2; ++plane) {
            double sum = 0.0;
            for (std::size_t i = 0; i < rows.size(); ++i)
                sum += rows[i][10 + static_cast<std::size_t>(plane)] * (i == 0 || i + 1 == rows.size() ? 6.0 : 12.0);
            EXPECT_NEAR(sum, f[1 + static_cast<std::size_t>(plane)], 2e-3 * r.load) << plane;
        }
    }
    // One capacity at every angle: the mirror images reach the same load,
    // the skew pushes that of the push along y within one step.
    EXPECT_EQ(reached[2], reached[1]);
    EXPECT_EQ(reached[3], reached[1]);
    EXPECT_NEAR(reached[1], reached[0], RESOLUTION * load);
}

}  // namespace
}  // namespace mechanisms
}  // namespace pilecap
