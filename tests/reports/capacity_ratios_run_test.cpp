// Demand over capacity along a pile under a load combination, against hand
// figures from the forces the report prints.
//
// One vertical pile under a cap free to rotate carries the whole cap load:
// its head shears are the applied forces (20 kips along y, 10 kips along z)
// and its head moments the applied moments (1000 kip-in about z, 500 kip-in
// about y). With the resistance factors 0.9 (bending) and 0.75 (shear), at
// the head of an 18 in pipe with 400 kips of shear capacity and 6000 kip-in
// of moment capacity about each axis:
//   shear   20 / (0.75 x 400) + 10 / (0.75 x 400) = 0.1
//   moment  1000 / (0.9 x 6000) + 500 / (0.9 x 6000) = 0.27778
// and at every node the printed ratio is worked in the same way from the
// printed moments and shears of that node. Plane y (shear along y, moment
// about z) takes the first capacities of the section (Vn, Mn), plane z the
// capacities about y (Vny, Mny); a plane whose shear capacity the deck leaves
// at 0 takes the other's; a round section takes its one moment capacity for
// both planes, any other section with one is not checked (its ratio 0, a
// note under the table); no capacity, no check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cap/whole_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace ratios {
namespace {

using wholerun::Printed;

constexpr double BENDING_RF = 0.9, SHEAR_RF = 0.75;

std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

enum class Shape { pipe, h_section, user_ei };

// Capacities in kips and kip-in, as the deck gives them (0: not given).
struct Capacities {
    double mn = 0.0, mny = 0.0, vn = 0.0, vny = 0.0;
};

// The cap load in kips and kip-in.
struct Load {
    double fy = 0.0, mz = 0.0, fz = 0.0, my = 0.0;
};

struct Deck {
    Shape shape = Shape::pipe;
    Capacities cap;
    Load load;
    bool three_d = true;
    bool si = false;  // the exact SI twin: every value converted
};

// Factors from the deck's English values to its units (1 in English).
struct Units {
    double ft = 1.0, dim = 1.0, disp = 1.0, force = 1.0, psi = 1.0, psf = 1.0, pcf = 1.0;
    double area() const { return dim * dim; }
    double inertia() const { return dim * dim * dim * dim; }
    double moment() const { return force * disp; }
    double rigidity() const { return force * disp * disp; }
};

Units units(const Deck& d) {
    if (!d.si) return {};
    constexpr double LB_KN = 0.0044482216152605;
    return {0.3048, 25.4, 0.0254, LB_KN, LB_KN / (0.0254 * 0.0254), LB_KN / (0.3048 * 0.3048),
            LB_KN / (0.3048 * 0.3048 * 0.3048)};
}

std::string section(const Deck& d) {
    const Units u = units(d);
    const Capacities& c = d.cap;
    auto v = [](double x) { return num(x) + " "; };
    const std::string mn = v(c.mn * 1000.0 * u.moment()), mny = v(c.mny * 1000.0 * u.moment());
    const std::string vn = v(c.vn * 1000.0 * u.force), vny = v(c.vny * 1000.0 * u.force);
    const std::string pipe_dims = v(18.0 * u.dim) + v(17.0 * u.dim);
    const std::string pipe_props = v(27.49 * u.area()) + v(1053.2 * u.inertia()) + v(1053.2 * u.inertia());
    switch (d.shape) {
        case Shape::pipe:
            return "1 1 1 0\n'Pipe 18 x 0.5'\n" + pipe_dims + "0.0 0.0 0.0 0.0 0.0 0.0\n" + v(11.2e6 * u.psi) +
                   pipe_props + "0.0 " + v(2.36e10 * u.rigidity()) + mn + vn + v(29.0e6 * u.psi) + "0.0 " +
                   v(56.55 * u.dim) + "0 " + mny + vny + "0\n12 0 " + v(0.5 * u.dim) + "1 0 0\nPIPE18\n";
        case Shape::h_section:
            return "1 1 4 0\n'HP 14 x 89'\n" + v(14.7 * u.dim) + "0.0 " + v(14.7 * u.dim) + v(13.83 * u.dim) +
                   "0.0 0.0 " + v(0.615 * u.dim) + v(0.615 * u.dim) + "\n" + v(11.2e6 * u.psi) + v(26.1 * u.area()) +
                   v(904.0 * u.inertia()) + v(326.0 * u.inertia()) + "0.0 " + v(5.0e7 * u.rigidity()) + mn + vn +
                   v(29.0e6 * u.psi) + "0.0 " + v(85.0 * u.dim) + "0 " + mny + vny + "0\n3 0 " + v(0.615 * u.dim) +
                   "0 0 0\nHP14X89\n";
        case Shape::user_ei:
            // A nonlinear section of user-defined bending stiffness without
            // moment-curvature sets: elastic, one moment capacity.
            return "1 1 0 1\n'User EI'\n" + v(18.0 * u.dim) + pipe_props + v(2.36e10 * u.rigidity()) + mn + vn +
                   v(29.0e6 * u.psi) + v(56.55 * u.dim) + "\n10 0 0 " + pipe_dims + "0 0 0 0 0 0\n" +
                   v(0.5 * u.dim) + "0 0 0 " + v(29.0e6 * u.psi) + v(50000.0 * u.psi) + "0 0 0 0\nNONE\n"
                   "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n"
                   "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    }
    return "";
}

std::string deck(const Deck& d) {
    const Units u = units(d);
    auto v = [](double x) { return num(x) + " "; };
    const std::string flags = "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n";
    const std::string control = "1e-5 " + v(1.0e-5 * u.disp) + "1.0 0.01\n";
    std::string t = "ONE PILE, DEMAND OVER CAPACITY\nHAND FIGURES\n* CONTROL\n";
    t += std::string(d.si ? "2 " : "1 ") + (d.three_d ? "3" : "2") + " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 1 0 0 0 0\n";
    t += "* PILE CAP\n" + v(6.0 * u.ft) + v(6.0 * u.ft) + v(3.0 * u.ft) + "0.0 0.0 0\n";
    t += "* LOAD CASES\n1 0 1 1 0\n1 0 1 1 0 100 100\n" + control + "Lateral\n0 0 0 0 0 0 0 0\n";
    t += "2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n" + flags + "1\n";
    const Load& l = d.load;
    const double kip = 1000.0 * u.force, kip_in = 1000.0 * u.moment();
    t += "0.0 " + v(l.fy * kip) + v(l.mz * kip_in) + v(l.fz * kip) + v(l.my * kip_in) + "0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
    t += "* LOAD COMBINATIONS\n1 0 2 1 0\n1 0 2 1 0 100 100\n" + control + "Factored\n";
    t += v(BENDING_RF) + v(SHEAR_RF) + "1\n2 1 0 0.0 0.0 0 0 0\n0\n" + flags + "1\n1 1.0\n";
    t += "* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n";
    if (d.three_d)
        t += "* PILE GROUPS\n1\n2 2 1 0 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
    else
        t += "* PILE GROUPS\n1\n2 1 1 0 0 0 1\n0.0 " + v(3.0 * u.ft) + "1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
    t += "* PILE PROPERTIES\n1\n1 1\n40 " + v(40.0 * u.ft) + "1\n0.0 " + v(40.0 * u.ft) + "1\n";
    t += "* CROSS SECTIONS\n1\n" + section(d);
    t += "* SOIL LAYERS\n1\n1 1\n0.0 " + v(80.0 * u.ft) + "\n2 9\n";
    for (const double c : {400.0, 600.0}) t += v(110.0 * u.pcf) + v(c * u.psf) + "0.0 0.0 0.0 0.02 0.5 0.0 0.0\n";
    t += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n";
    if (d.three_d) t += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
    t += "* MOMENT-CURVATURE SETS\n0\n";
    for (const char* what : {"* SECTION MOMENT-CURVATURE CURVES\n", "* SECTION CHARACTERISTIC POINTS\n"})
        t += std::string(what) + "1\n1 0\n" + (d.three_d ? "1 0\n" : "");
    return t;
}

// One node of the combination's table: depth, moments (about z, about y),
// shears (along y, along z) and the two ratios, as printed.
struct Node {
    Printed x, m_z, m_y, v_y, v_z, moment_ratio, shear_ratio;
};

std::vector<Node> combination_table(const std::vector<std::string>& out, bool three_d) {
    std::vector<Node> nodes;
    bool combination = false, in = false;
    for (const std::string& l : out) {
        if (l.find("LOAD COMBINATIONS RESULTS") != std::string::npos) combination = true;
        if (!combination) continue;
        if (l.find("**********") != std::string::npos) {
            in = true;
            continue;
        }
        if (!in) continue;
        const std::vector<Printed> v = wholerun::printed_numbers(l);
        if (three_d && v.size() == 20)
            nodes.push_back({v[0], v[4], v[5], v[7], v[8], v[18], v[19]});
        else if (!three_d && v.size() == 10)
            nodes.push_back({v[0], v[2], {}, v[3], {}, v[8], v[9]});
        else
            break;
    }
    return nodes;
}

// Capacities each plane is checked against (kips, kip-in; kN, kN-m in the
// SI twin, the deck's capacities converted); 0: not checked.
struct Planes {
    double moment_y = 0.0, moment_z = 0.0;  // plane y (about z), plane z (about y)
    double shear_y = 0.0, shear_z = 0.0;    // along y, along z
};

// The sum over the planes of |demand| / (capacity x factor) from the printed
// demands, and how far the rounding of the printed digits leaves it open.
struct Hand {
    double value = 0.0, open = 0.0;
};

Hand hand_ratio(const Printed& a, const Printed& b, double cap_a, double cap_b, double factor) {
    Hand h;
    for (const auto& [d, cap] : {std::pair{a, cap_a}, std::pair{b, cap_b}}) {
        if (cap <= 0.0) continue;  // not checked (or no second plane, in 2D)
        h.value += std::fabs(d.value) / (cap * factor);
        h.open += d.rounding / (cap * factor);
    }
    return h;
}

const char* NOTE =
    "        NOTE: SECTION   1 IS NOT ROUND AND GIVES ONE MOMENT CAPACITY: ITS DEM./CAP. MOMENT IS NOT CHECKED (0)";

bool has_note(const std::vector<std::string>& out) {
    for (const std::string& l : out)
        if (l == NOTE) return true;
    return false;
}

struct Row {
    const char* name;
    Deck deck;
    Planes planes;        // the hand decision of what each plane is checked against
    double head_shear;    // the head's ratios from the applied loads alone
    double head_moment;
    bool note = false;
};

const Load SKEW{20.0, 1000.0, 10.0, 500.0};

TEST(CapacityRatios, EachPlaneAgainstItsCapacityFromThePrintedForces) {
    const Row rows[] = {
        {"pipe, both capacities", {Shape::pipe, {6000, 6000, 400, 400}, SKEW}, {6000, 6000, 400, 400},
         20.0 / 300.0 + 10.0 / 300.0, 1000.0 / 5400.0 + 500.0 / 5400.0},
        {"pipe, first capacities only", {Shape::pipe, {6000, 0, 400, 0}, SKEW}, {6000, 6000, 400, 400},
         20.0 / 300.0 + 10.0 / 300.0, 1000.0 / 5400.0 + 500.0 / 5400.0},
        {"pipe, capacities about y only", {Shape::pipe, {0, 6000, 0, 400}, SKEW}, {6000, 6000, 400, 400},
         20.0 / 300.0 + 10.0 / 300.0, 1000.0 / 5400.0 + 500.0 / 5400.0},
        {"pipe, no capacity", {Shape::pipe, {0, 0, 0, 0}, SKEW}, {0, 0, 0, 0}, 0.0, 0.0},
        // Vn 400 and Vny 200: a load along y meets 400, along z 200.
        {"pipe, Vn 400 Vny 200, along y", {Shape::pipe, {6000, 3000, 400, 200}, {20.0, 1000.0, 0.0, 0.0}},
         {6000, 3000, 400, 200}, 20.0 / 300.0, 1000.0 / 5400.0},
        {"pipe, Vn 400 Vny 200, along z", {Shape::pipe, {6000, 3000, 400, 200}, {0.0, 0.0, 20.0, 1000.0}},
         {6000, 3000, 400, 200}, 20.0 / 150.0, 1000.0 / 2700.0},
        {"H section, both capacities", {Shape::h_section, {6000, 3000, 400, 200}, SKEW}, {6000, 3000, 400, 200},
         20.0 / 300.0 + 10.0 / 150.0, 1000.0 / 5400.0 + 500.0 / 2700.0},
        {"H section, one moment capacity", {Shape::h_section, {6000, 0, 400, 0}, SKEW}, {0, 0, 400, 400},
         20.0 / 300.0 + 10.0 / 300.0, 0.0, true},
        {"nonlinear section of user EI, one of each", {Shape::user_ei, {6000, 0, 400, 0}, SKEW}, {0, 0, 400, 400},
         20.0 / 300.0 + 10.0 / 300.0, 0.0, true},
        {"pipe, Vn 400 Vny 200, skew, SI", {Shape::pipe, {6000, 3000, 400, 200}, SKEW, true, true},
         {6000, 3000, 400, 200}, 20.0 / 300.0 + 10.0 / 150.0, 1000.0 / 5400.0 + 500.0 / 2700.0},
        {"H section, one moment capacity, SI", {Shape::h_section, {6000, 0, 400, 0}, SKEW, true, true},
         {0, 0, 400, 400}, 20.0 / 300.0 + 10.0 / 300.0, 0.0, true},
        {"2D pipe, SI", {Shape::pipe, {6000, 0, 400, 0}, {20.0, 1000.0, 0.0, 0.0}, false, true}, {6000, 0, 400, 0},
         20.0 / 300.0, 1000.0 / 5400.0},
        {"2D pipe", {Shape::pipe, {6000, 0, 400, 0}, {20.0, 1000.0, 0.0, 0.0}, false}, {6000, 0, 400, 0},
         20.0 / 300.0, 1000.0 / 5400.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const wholerun::Outcome o = wholerun::run_deck(deck(r.deck));
        const std::vector<Node> nodes = combination_table(o.out, r.deck.three_d);
        ASSERT_EQ(nodes.size(), 41u);
        // The report prints kips and kip-in, or kN and kN-m in SI.
        const Units u = units(r.deck);
        const double f = r.deck.si ? 1000.0 * u.force : 1.0, m = r.deck.si ? 1000.0 * u.moment() : 1.0;
        const Planes p{r.planes.moment_y * m, r.planes.moment_z * m, r.planes.shear_y * f, r.planes.shear_z * f};
        for (const Node& n : nodes) {
            SCOPED_TRACE(n.x.value);
            const Hand v = hand_ratio(n.v_y, n.v_z, p.shear_y, p.shear_z, SHEAR_RF);
            EXPECT_NEAR(n.shear_ratio.value, v.value, v.open + n.shear_ratio.rounding);
            const Hand m = hand_ratio(n.m_z, n.m_y, p.moment_y, p.moment_z, BENDING_RF);
            EXPECT_NEAR(n.moment_ratio.value, m.value, m.open + n.moment_ratio.rounding);
        }
        // The head carries the cap's load: its shears are the applied forces.
        EXPECT_NEAR(std::fabs(nodes[0].v_y.value), r.deck.load.fy * f, 1e-4 * f + nodes[0].v_y.rounding);
        EXPECT_NEAR(std::fabs(nodes[0].v_z.value), r.deck.three_d ? r.deck.load.fz * f : 0.0,
                    1e-4 * f + nodes[0].v_z.rounding);
        // At the head: the applied loads alone.
        EXPECT_NEAR(nodes[0].shear_ratio.value, r.head_shear, 1e-4 * r.head_shear + nodes[0].shear_ratio.rounding);
        EXPECT_NEAR(nodes[0].moment_ratio.value, r.head_moment,
                    1e-4 * r.head_moment + nodes[0].moment_ratio.rounding);
        EXPECT_EQ(has_note(o.out), r.note);
    }
}

}  // namespace
}  // namespace ratios
}  // namespace pilecap
