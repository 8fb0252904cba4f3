// What the manual (docs/input-deck.md) states about a deck, shown by whole
// runs of small linear decks whose outcome can be worked by hand: the 2D
// batter angle, the 2D row spacing, the stiffness levels and parameters,
// and what the pushover records of a load case hold and keep.
#include <cmath>
#include <sstream>

#include "host/host_fixture.h"
#include "support/deck_runs.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

constexpr double PI = 3.14159265358979323846;

// The numbers on the line after the first line at or after `from` that
// holds `heading`; empty when there is none.
std::vector<double> values_after(const std::vector<std::string>& lines, const std::string& heading,
                                 std::size_t from = 0) {
    for (std::size_t k = from; k + 1 < lines.size(); ++k) {
        if (!contains(lines[k], heading)) continue;
        std::istringstream in(lines[k + 1]);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        return v;
    }
    return {};
}

// Index of the first line holding `text`, or the line count.
std::size_t line_of(const std::vector<std::string>& lines, const std::string& text, std::size_t from = 0) {
    for (std::size_t k = from; k < lines.size(); ++k)
        if (contains(lines[k], text)) return k;
    return lines.size();
}

// Runs `deck` in a fresh folder and returns the results report's lines.
std::vector<std::string> results_of(const std::string& deck) {
    RunFolder dir;
    write_file(dir.dir() / "deck.dat", deck);
    const HostResult r = run_host(dir.dir(), {"deck.dat", "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    return text_lines(read_file(dir.dir() / "deck.out"));
}

// The 2D deck of two pinned elastic piles 6 ft apart on an elastic
// subgrade, each with a linear axial curve of 1e6 lb/in, its pile rows
// replaced by `rows` and its control line by `control` when given.
std::string linear_2d(const std::string& rows, const std::string& control = "") {
    std::string deck = test_deck("linear_group_2d.dat");
    const std::size_t at = deck.find("* PILE GROUPS");
    const std::size_t end = deck.find("* PILE PROPERTIES");
    deck.replace(at, end - at, "* PILE GROUPS\n" + rows);
    if (!control.empty()) deck = testsupport::replaced(deck, "1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", control);
    return deck;
}

// The 2D batter angle is measured from the vertical: a load along the axis
// the angle gives moves the cap along that axis only, by the load over the
// axial stiffness, since a pile does not bend under a load along its axis.
// One fixed-head pile at the origin, 100,000 lb along its axis.
class BatterAngle2D : public testing::TestWithParam<double> {};

TEST_P(BatterAngle2D, ALoadAlongTheAxisMovesTheCapAlongIt) {
    const double angle = GetParam();
    const double a = angle * PI / 180.0, load = 100000.0;
    std::ostringstream rows, force;
    rows << "1\n2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 " << angle << " 0.0\n";
    force.precision(17);
    force << load * std::cos(a) << " " << load * std::sin(a) << " 0.0 0.0 0.0 0.0 0.0 0.0 0.0";
    const std::string deck = testsupport::replaced(linear_2d(rows.str()), "0.0 20000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0", force.str());
    const std::vector<double> u = values_after(results_of(deck), "VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD");
    ASSERT_EQ(u.size(), 3u);
    const double along = load / 1.0e6;  // 0.1 in
    EXPECT_NEAR(u[0], along * std::cos(a), 1e-7);
    EXPECT_NEAR(u[1], along * std::sin(a), 1e-6);
    EXPECT_NEAR(u[2], 0.0, 1e-12);
}

// 0 is a vertical pile; 10 and -20 batter it towards +y and -y.
INSTANTIATE_TEST_SUITE_P(DeckStatements, BatterAngle2D, testing::Values(0.0, 10.0, -20.0));

// One 2D row standing for two identical piles 12 in wide, fixed to the cap,
// under 20,000 lb along y, with group reduction (control switch 8) and the
// spacing across the plane as given.
std::string two_pile_row(int reduction, double spacing_ft) {
    std::ostringstream rows, control;
    rows << "1\n2 2 1 0 1 0 0\n0.0 " << spacing_ft << " 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
    control << "1 2 0 0 0 1 0 " << reduction << " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";
    return linear_2d(rows.str(), control.str());
}

struct RowResult {
    double p_factor = NAN, lateral = NAN, rotation = NAN;
};

RowResult run_row(int reduction, double spacing_ft) {
    const std::vector<std::string> out = results_of(two_pile_row(reduction, spacing_ft));
    RowResult r;
    const std::size_t factors = line_of(out, "GROUP NO     P-FACTOR     Y-FACTOR");
    if (factors + 2 < out.size()) {
        std::istringstream in(out[factors + 2]);
        double row = 0;
        in >> row >> r.p_factor;
    }
    const std::vector<double> u = values_after(out, "VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD");
    if (u.size() == 3) {
        r.lateral = u[1];
        r.rotation = u[2];
    }
    return r;
}

// The row spacing serves the group reduction factors alone. Two piles side
// by side at 2 diameters get the p-factor 0.64 (s/D)^0.34 = 0.8101; beyond 5
// diameters none (1.0), and the run is the one without reduction. A long
// pile on a subgrade of modulus f k moves f^(-3/4) times as far at the head
// and turns f^(-1/2) times as much (closed form of a beam on an elastic
// foundation); the finite-difference pile holds that within 1 %.
TEST(DeckStatements, TheRowSpacingServesTheGroupReductionAlone) {
    const RowResult plain_close = run_row(0, 2.0), plain_far = run_row(0, 10.0);
    const RowResult close = run_row(1, 2.0), far = run_row(1, 10.0);
    ASSERT_FALSE(std::isnan(plain_close.lateral) || std::isnan(close.lateral) || std::isnan(far.lateral));
    EXPECT_EQ(plain_close.lateral, plain_far.lateral);
    EXPECT_EQ(plain_close.rotation, plain_far.rotation);
    const double f = 0.64 * std::pow(2.0, 0.34);
    EXPECT_NEAR(close.p_factor, f, 0.00005);
    EXPECT_EQ(far.p_factor, 1.0);
    EXPECT_EQ(far.lateral, plain_far.lateral);
    EXPECT_EQ(far.rotation, plain_far.rotation);
    EXPECT_NEAR(close.lateral / plain_close.lateral, std::pow(f, -0.75), 0.01 * std::pow(f, -0.75));
    EXPECT_NEAR(close.rotation / plain_close.rotation, std::pow(f, -0.5), 0.01 * std::pow(f, -0.5));
}

// The 3D deck of four vertical elastic piles at the corners of a 6 ft
// square, each with a linear axial curve of 1e6 lb/in, under 400,000 lb down
// and 20,000 lb along y; stiffness estimation `code` with `values` as its
// record of levels (and parameters).
std::string four_piles(int code, const std::vector<std::string>& values) {
    std::string deck = test_deck("elastic_subgrade_stiffness_3d.dat");
    deck = testsupport::replaced(deck, "0 11 0 0 0 0 0 0", "0 " + std::to_string(code) + " 0 0 0 0 0 0");
    deck = testsupport::replaced(deck, "400000.0 0.0 0.0", "400000.0 20000.0 0.0");
    std::string record = std::to_string(values.size()) + "\n";
    for (const std::string& v : values) record += v + "\n";
    return testsupport::replaced(deck, "2\n0.5\n1.0\n", record);
}

// The numbers of line k of `lines`; empty when k is past the end.
std::vector<double> numbers(const std::vector<std::string>& lines, std::size_t k) {
    std::vector<double> v;
    if (k >= lines.size()) return v;
    std::istringstream in(lines[k]);
    for (double x; in >> x;) v.push_back(x);
    return v;
}

// Codes 1 to 10 apply each component of the case's load alone at every
// level, a fraction of the case's load: the vertical load alone at 0.5 is
// 200,000 lb and settles the four piles 200,000 / 4e6 = 0.05 in with no
// sideways movement; the load along y alone is 10,000 lb at 0.5 and
// 20,000 lb at 1.0; directions without load are not analysed.
TEST(DeckStatements, FlexibilityLevelsApplyEachComponentAloneAtAFraction) {
    const std::vector<std::string> out = results_of(four_piles(1, {"0.5", "1.0"}));
    // Per direction: the heading, the units, then per level its number and
    // load, and its six displacements on the next line.
    const std::size_t x = line_of(out, "FORCE,LBS", line_of(out, "DOF   : 1 (FORCE X)"));
    const std::size_t y = line_of(out, "FORCE,LBS", line_of(out, "DOF   : 2 (FORCE Y)"));
    ASSERT_LT(y, out.size());
    EXPECT_EQ(numbers(out, x + 2), (std::vector<double>{1, 200000.0}));
    EXPECT_EQ(numbers(out, x + 4), (std::vector<double>{2, 400000.0}));
    const std::vector<double> settled = numbers(out, x + 3);
    ASSERT_EQ(settled.size(), 6u);
    EXPECT_NEAR(settled[0], 0.05, 1e-7);
    EXPECT_LT(std::fabs(settled[1]), 1e-12);
    EXPECT_EQ(numbers(out, y + 2), (std::vector<double>{1, 10000.0}));
    EXPECT_EQ(numbers(out, y + 4), (std::vector<double>{2, 20000.0}));
    const std::vector<double> moved = numbers(out, y + 3);
    ASSERT_EQ(moved.size(), 6u);
    EXPECT_LT(std::fabs(moved[0]), 1e-12);
    EXPECT_GT(moved[1], 0.0);
    EXPECT_TRUE(contains(out[line_of(out, "DOF   : 3 (FORCE Z)") + 2], "APPLIED FORCE AT CAP IS ZERO"));
}

// The load and displacement lines of stiffness point n.
struct PointLines {
    std::vector<double> load, disp;
    std::string target;  // the target line, when the point has one
};

PointLines stiffness_point(const std::vector<std::string>& out, int n) {
    PointLines p;
    const std::size_t at = line_of(out, "N:    " + std::to_string(n) + "  FACTOR :");
    for (std::size_t k = at + 1; k < out.size() && k < at + 4; ++k) {
        std::istringstream in(out[k]);
        std::string tag;
        in >> tag;
        std::vector<double>* into = tag == "LOAD" ? &p.load : tag == "DISP" ? &p.disp : nullptr;
        if (into == nullptr) {
            if (contains(out[k], "TARGET =")) p.target = out[k];
            continue;
        }
        for (double v; in >> v;) into->push_back(v);
    }
    return p;
}

// Codes 11 and above apply all components of the case's load together, at
// each level as a fraction of it: at 0.5, 200,000 lb down and 10,000 lb
// along y, the settlement 200,000 / 4e6 = 0.05 in; at 1.0 the whole load.
TEST(DeckStatements, StiffnessLevelsApplyTheWholeLoadAtAFraction) {
    const std::vector<std::string> out = results_of(four_piles(11, {"0.5", "1.0"}));
    const PointLines half = stiffness_point(out, 1), full = stiffness_point(out, 2);
    ASSERT_EQ(half.load.size(), 6u);
    ASSERT_EQ(full.load.size(), 6u);
    ASSERT_EQ(half.disp.size(), 6u);
    EXPECT_EQ(half.load[0], 200000.0);
    EXPECT_EQ(half.load[1], 10000.0);
    EXPECT_EQ(full.load[0], 400000.0);
    EXPECT_EQ(full.load[1], 20000.0);
    EXPECT_NEAR(half.disp[0], 0.05, 1e-7);
    EXPECT_GT(half.disp[1], 0.0);
}

// With more than 12 values the last 12 are parameters: method 1 iterates
// towards a target deflection, here parameter 2 the degree of freedom y and
// parameter 4 its target 0.1 in, times the level; parameter 9 the tolerance
// in percent, 10 the iteration limit; parameter 12 = 1 scales the load along
// y alone (the vertical load stays 400,000 lb), 0 scales all of it (the
// case's ratio of 20 between the vertical and the lateral load holds).
class TargetParameters : public testing::TestWithParam<int> {};

TEST_P(TargetParameters, TheDeflectionReachesTheTargetTimesTheLevel) {
    const int scale_target_only = GetParam();
    const std::vector<std::string> out = results_of(four_piles(
        11, {"0.5", "1.0", "1", "2", "0.0", "0.1", "0.0", "0.0", "0.0", "0.0", "1.0", "20", "0",
             std::to_string(scale_target_only)}));
    for (int n = 1; n <= 2; ++n) {
        const PointLines p = stiffness_point(out, n);
        ASSERT_EQ(p.load.size(), 6u) << n;
        ASSERT_EQ(p.disp.size(), 6u) << n;
        const double target = 0.05 * n;
        EXPECT_TRUE(contains(p.target, "DISPLACEMENT Y,  TARGET =")) << p.target;
        EXPECT_NEAR(p.disp[1], target, 0.01 * target) << n;
        if (scale_target_only == 1)
            EXPECT_EQ(p.load[0], 400000.0) << n;
        else
            EXPECT_NEAR(p.load[0] / p.load[1], 20.0, 20.0 * 1e-5) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(DeckStatements, TargetParameters, testing::Values(0, 1));

// Records k and l of a pushover: the two pinned piles of the linear 2D deck
// (1e6 lb/in each along their axes) with the vertical component given by
// record k as a displacement of 0.05 in or as a force of 100,000 lb (which
// settles the cap 100,000 / 2e6 = 0.05 in), 20,000 lb along y, and the
// pushover factors 0.5 and 1.0. A keep flag of 0 for "ux or Fx" scales the
// given component by each factor (0.025 in and 50,000 lb at 0.5); 1 keeps
// it at its full value (0.05 in and 100,000 lb). The load along y, flag 0,
// is 10,000 lb at 0.5.
struct PushoverCase {
    bool displacement_given;
    int keep_vertical;
};

void PrintTo(const PushoverCase& c, std::ostream* os) {
    *os << (c.displacement_given ? "ux" : "Fx") << (c.keep_vertical == 0 ? "Scaled" : "Kept");
}

class PushoverRecords : public testing::TestWithParam<PushoverCase> {};

TEST_P(PushoverRecords, KeepFlagsScaleOrKeepTheGivenComponent) {
    const PushoverCase c = GetParam();
    std::string deck = test_deck("linear_group_2d.dat");
    deck = testsupport::replaced(deck, "0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n",
                                 "0 0 0 0 0 0 0 1\n1 1 1.0 0 0.0 0.0 0 0 0 1 2\n");
    const std::string kinds = c.displacement_given ? "0 1 1 1 1 1" : "1 1 1 1 1 1";
    const std::string vertical = c.displacement_given ? "0.05 0.0" : "0.0 100000.0";
    deck = testsupport::replaced(deck, "0.0 20000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n",
                                 "0.0 20000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n" + kinds + "\n" + vertical +
                                     " 0.0 20000.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n2\n0.5\n1.0\n" +
                                     std::to_string(c.keep_vertical) + " 0 0 0 0 0 0 0\n0\n");
    const std::vector<std::string> out = results_of(deck);
    const std::size_t half = line_of(out, "N:    1  FACTOR :    0.5000");
    const std::vector<double> load = values_after(out, "FX,LBS         FY,LBS     MZ,LBS-IN", half);
    const std::vector<double> disp = values_after(out, "UX,IN          UY,IN          RZ,RAD", half);
    ASSERT_EQ(load.size(), 3u);
    ASSERT_EQ(disp.size(), 3u);
    const double kept = c.keep_vertical == 0 ? 0.5 : 1.0;
    EXPECT_NEAR(disp[0], 0.05 * kept, 1e-7);
    EXPECT_NEAR(load[0], 100000.0 * kept, 0.1);
    EXPECT_NEAR(load[1], 10000.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(DeckStatements, PushoverRecords,
                         testing::Values(PushoverCase{true, 0}, PushoverCase{true, 1}, PushoverCase{false, 0},
                                         PushoverCase{false, 1}));

}  // namespace
