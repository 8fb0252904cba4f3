// Whole runs of the rigid-cap solvers checked against equilibrium and
// symmetry.
//
// tests/decks/soft_clay_pushover_2d.dat: two pinned piles 6 ft apart in soft
// clay with an initial modulus under a pushover of 1000 lb along Y by the
// factors 10, 30, 60, 100, 200 and 400, ten cap iterations per step, steps of
// 0.25 halved down to 0.01; soft_clay_pushover_3d.dat: the same soil under
// four piles at the corners of a 6 ft square, factors 20 to 800. The last
// factors lie beyond the lateral capacity of the group, so their stepping
// stops short. Every point must be reported at the load in equilibrium with
// its displacement: the load printed is the factor times 1000 lb times the
// fraction of the status line (a fraction the halved steps can reach), the
// identical piles share it equally, and the pairs (displacement, load) form
// a rising curve.
//
// tests/decks/soft_clay_target_2d.dat: the same two piles under -1000 lb
// along Y with the load factor iterated until the cap moves -0.5 in (1 %,
// at most ten iterations): positive factors, negative displacements. The
// soil resists alike in both senses, so the iteration must converge as it
// does for +1000 lb and +0.5 in, to the same factor.
//
// tests/decks/soft_clay_twin_2d.dat and soft_clay_twin_3d.dat: two rows of
// two pinned piles 6 ft apart in 2D, and the same four piles at the corners
// of a 6 ft square in 3D, under 2000 lb along Y. The 3D group is symmetric
// about the x-y plane, so it moves as the 2D one: the same lateral cap
// displacement and the same distributions along the piles, every printed
// digit (values that are nil may print as rounding noise), and nothing out
// of the plane.
//
// tests/decks/soft_clay_row_2d.dat: ten fixed-head piles in a row along Y in
// soft clay (the cube-root law, whose slope at zero deflection is infinite),
// axial springs of 1e6 lb/in, a purely vertical 1e6 lb. By symmetry nothing
// moves laterally and the cap does not turn; the cap settles 1e6 / (10 x
// 1e6) = 0.1 in at the full load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "cap/whole_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct GroupRun {
    std::int32_t status = -1;
    std::vector<std::string> summary, results, status_lines, log;
};

std::string deck_text(const char* name) {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name);
}

GroupRun run_text(const std::string& deck) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    GroupRun r;
    r.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    r.summary = runtest::records(folder.file(L_SUMMARY_REPORT));
    r.results = runtest::records(folder.file(L_RESULTS_REPORT));
    r.status_lines = runtest::records(folder.file(L_STATUS_FILE));
    r.log = runtest::records(folder.file(L_RUNTIME_LOG));
    return r;
}

GroupRun run_deck(const char* name) { return run_text(deck_text(name)); }

using wholerun::numbers;

// Index of the first record at or after `from` that contains `text`.
std::size_t find_record(const std::vector<std::string>& r, const std::string& text, std::size_t from = 0) {
    for (std::size_t k = from; k < r.size(); ++k)
        if (r[k].find(text) != std::string::npos) return k;
    return r.size();
}

struct PushPoint {
    double factor = 0, load_y = 0, disp_y = 0, reaction_min = 0, reaction_max = 0;
};

// The numbers after the word `key` ("MINIMUM", "MAXIMUM") of a record.
std::vector<double> after(const std::string& line, const char* key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? std::vector<double>{} : numbers(line.substr(at + std::string(key).size()));
}

// The cap block of pushover point n on the summary report: the load at the
// origin, the cap displacement and the least and largest lateral pile
// reaction.
PushPoint push_point(const GroupRun& r, int n, double factor) {
    PushPoint p;
    p.factor = factor;
    char head[32];
    std::snprintf(head, sizeof head, "N:%5d  FACTOR :", n);
    const std::size_t at = find_record(r.summary, head);
    EXPECT_LT(at, r.summary.size()) << head;
    if (at >= r.summary.size()) return p;
    const std::size_t load = find_record(r.summary, "FY,LBS", at) + 1;
    const std::size_t disp = find_record(r.summary, "UY,IN", at) + 1;
    const std::size_t reactions = find_record(r.summary, "PILE TOP REACTIONS", at);
    const std::size_t lo = find_record(r.summary, "MINIMUM", reactions);
    const std::size_t hi = find_record(r.summary, "MAXIMUM", reactions);
    if (hi >= r.summary.size()) return p;
    p.load_y = numbers(r.summary[load]).at(1);
    p.disp_y = numbers(r.summary[disp]).at(1);
    p.reaction_min = after(r.summary[lo], "MINIMUM").at(1);
    p.reaction_max = after(r.summary[hi], "MAXIMUM").at(1);
    return p;
}

// The case-status line of every pushover point: (code, fraction reached).
std::vector<std::pair<int, double>> point_status(const GroupRun& r) {
    std::vector<std::pair<int, double>> out;
    for (std::size_t k = 0; k + 1 < r.status_lines.size(); ++k) {
        if (r.status_lines[k].find("PUSHOVER ANALYSIS, POINT") == std::string::npos) continue;
        const std::string& l = r.status_lines[k + 1];
        const int code = static_cast<int>(numbers(l.substr(0, 6)).at(0));
        out.emplace_back(code, code == 1 ? 1.0 : code == 2 ? numbers(l.substr(18)).at(0) / 100.0 : 0.0);
    }
    return out;
}

// The fraction of the load reached by each analysis from its status line.
std::vector<double> fractions_reached(const GroupRun& r) {
    std::vector<double> f;
    for (const std::string& l : r.status_lines) {
        if (l.rfind("    1 ANALYSIS COMPLETED", 0) == 0) f.push_back(1.0);
        if (l.rfind("    2 SOLUTION AT ", 0) == 0) f.push_back(numbers(l.substr(18)).at(0) / 100.0);
    }
    return f;
}

struct PushoverDeck {
    const char* name;
    const char* deck;
    int piles;
    std::vector<double> factors;
};
void PrintTo(const PushoverDeck& d, std::ostream* os) { *os << d.name; }

class PushoverRun : public ::testing::TestWithParam<PushoverDeck> {};

TEST_P(PushoverRun, PointsBeyondTheCapacityAreEquilibriumStatesOnARisingCurve) {
    const PushoverDeck& d = GetParam();
    const GroupRun r = run_deck(d.deck);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::pair<int, double>> codes = point_status(r);
    ASSERT_EQ(codes.size(), d.factors.size());
    std::vector<PushPoint> points;
    int short_points = 0;
    for (std::size_t k = 0; k < d.factors.size(); ++k) {
        SCOPED_TRACE(k + 1);
        // Every point reports a state in equilibrium: a step that leaves a
        // gross part of the load unbalanced is never accepted, so no point
        // runs from such a state into a singular matrix.
        EXPECT_TRUE(codes[k].first == 1 || codes[k].first == 2) << codes[k].first;
        if (codes[k].first != 1 && codes[k].first != 2) continue;
        short_points += codes[k].first == 2 ? 1 : 0;
        const PushPoint p = push_point(r, static_cast<int>(k + 1), d.factors[k]);
        // The load printed is the load of the state reached: the factor
        // times 1000 lb times the fraction of the status line (F8.2 per
        // cent), and that fraction is one the steps can reach, a multiple
        // of 0.25 / 2^4 (the halving stops below 0.01).
        const double t = p.load_y / (1000.0 * p.factor);
        // Half a unit of the last printed digit; a tie (40.625 %) may print
        // either way.
        EXPECT_NEAR(t, codes[k].second, 5e-5 * (1.0 + 1e-9));
        EXPECT_DOUBLE_EQ(t * 64.0, std::round(t * 64.0));
        // The identical piles share it: equilibrium.
        EXPECT_NEAR(p.reaction_min, p.load_y / d.piles, 1e-4 * p.load_y);
        EXPECT_NEAR(p.reaction_max, p.load_y / d.piles, 1e-4 * p.load_y);
        points.push_back(p);
    }
    // Some factors lie beyond the capacity and stop short, each with the
    // warning of the load reached on the results report.
    EXPECT_GE(short_points, 2);
    int warnings = 0;
    for (const std::string& l : r.results) warnings += l.find("RESULTS ARE FOR ") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, short_points);
    // A rising curve: sorted by displacement, the loads do not fall.
    std::sort(points.begin(), points.end(), [](const PushPoint& a, const PushPoint& b) { return a.disp_y < b.disp_y; });
    for (std::size_t k = 1; k < points.size(); ++k)
        EXPECT_GE(points[k].load_y, points[k - 1].load_y) << points[k].disp_y;
}

INSTANTIATE_TEST_SUITE_P(
    Decks, PushoverRun,
    ::testing::Values(PushoverDeck{"two_piles_2d", "soft_clay_pushover_2d.dat", 2, {10, 30, 60, 100, 200, 400}},
                      PushoverDeck{"four_piles_3d", "soft_clay_pushover_3d.dat", 4, {20, 60, 120, 200, 400, 800}}),
    [](const ::testing::TestParamInfo<PushoverDeck>& i) { return std::string(i.param.name); });

// The (factor, computed displacement, error %) of every target iteration
// from the runtime log.
struct TargetIteration {
    double factor = 0, disp = 0, error = 0;
};
std::vector<TargetIteration> target_iterations(const GroupRun& r) {
    std::vector<TargetIteration> out;
    double factor = 0.0;
    for (const std::string& l : r.log) {
        if (l.find("STIFFNESS ESTIMATION, ITER :") != std::string::npos)
            factor = numbers(l.substr(l.find("FACTOR :") + 8)).at(0);
        const std::size_t c = l.find("COMPUTED DEF.:");
        if (c == std::string::npos) continue;
        TargetIteration t;
        t.factor = factor;
        t.disp = numbers(l.substr(c + 14)).at(0);
        t.error = numbers(l.substr(l.find("ERROR(%):") + 9)).at(0);
        out.push_back(t);
    }
    return out;
}

TEST(TargetRun2D, NegativeTargetConvergesLikeThePositiveOne) {
    const std::string negative = deck_text("soft_clay_target_2d.dat");
    std::string positive = negative;
    positive.replace(positive.find("\n-0.5\n"), 6, "\n0.5\n");
    positive.replace(positive.find("0.0 -1000.0 "), 12, "0.0 1000.0 ");
    const GroupRun n = run_text(negative), p = run_text(positive);
    ASSERT_EQ(n.status, 0);
    ASSERT_EQ(p.status, 0);
    const std::vector<TargetIteration> tn = target_iterations(n), tp = target_iterations(p);
    ASSERT_FALSE(tn.empty());
    ASSERT_FALSE(tp.empty());
    // Both end within the 1 % tolerance before the iteration limit.
    EXPECT_LE(tn.back().error, 1.0);
    EXPECT_LE(tp.back().error, 1.0);
    EXPECT_LT(tn.size(), 11u);
    EXPECT_NEAR(tn.back().disp, -0.5, 0.005);
    // Mirror images: the same factor (within the error allowed on each side).
    EXPECT_GT(tn.back().factor, 0.0);
    EXPECT_NEAR(tn.back().factor, tp.back().factor, 0.02 * tp.back().factor);
    for (const std::string& l : n.log) EXPECT_EQ(l.find("MAX. ITER. REACHED"), std::string::npos) << l;
}

// Tokens of the rows of the first distribution table of the results report.
std::vector<std::vector<std::string>> first_distribution(const GroupRun& r) {
    std::vector<std::vector<std::string>> rows;
    std::size_t k = find_record(r.results, "EFFECTS FOR LATERALLY LOADED PILE");
    k = find_record(r.results, "**********", k);
    for (++k; k < r.results.size(); ++k) {
        std::istringstream in(r.results[k]);
        std::vector<std::string> t;
        for (std::string w; in >> w;) t.push_back(w);
        if (t.size() < 8) break;
        rows.push_back(t);
    }
    return rows;
}

TEST(TwinRuns, TwoDimensionalGroupMovesAsItsSymmetricThreeDimensionalTwin) {
    const GroupRun two = run_deck("soft_clay_twin_2d.dat"), three = run_deck("soft_clay_twin_3d.dat");
    ASSERT_EQ(two.status, 0);
    ASSERT_EQ(three.status, 0);
    const std::size_t a = find_record(two.results, "HORIZONTAL,IN") + 1;
    const std::size_t b = find_record(three.results, "HORIZONTAL Y,IN") + 1;
    ASSERT_LT(a, two.results.size());
    ASSERT_LT(b + 3, three.results.size());
    std::istringstream u2(two.results[a]), u3(three.results[b]), r3(three.results[b + 3]);
    std::string v2, h2, rot2, v3, h3, z3, rx3, ry3, rz3;
    u2 >> v2 >> h2 >> rot2;
    u3 >> v3 >> h3 >> z3;
    r3 >> rx3 >> ry3 >> rz3;
    EXPECT_EQ(h3, h2);
    EXPECT_EQ(rz3, rot2);
    EXPECT_LT(std::fabs(std::stod(v3)), 1e-12);
    EXPECT_LT(std::fabs(std::stod(v2)), 1e-12);
    EXPECT_EQ(z3, "0.00000");
    // Pile 1: depth, deflection, moment, shear, soil reaction and stress of
    // the 2D table against the Y-plane columns of the 3D one.
    const auto d2 = first_distribution(two), d3 = first_distribution(three);
    ASSERT_EQ(d2.size(), d3.size());
    ASSERT_GT(d2.size(), 100u);
    const std::size_t cols2[6] = {0, 1, 2, 3, 4, 5}, cols3[6] = {0, 1, 4, 7, 10, 13};
    for (std::size_t k = 0; k < d2.size(); ++k) {
        ASSERT_GE(d3[k].size(), 14u);
        for (int c = 0; c < 6; ++c) {
            const std::string& want = d2[k][cols2[c]];
            const std::string& got = d3[k][cols3[c]];
            // A nil value may print as rounding noise in one of them.
            if (got != want && std::fabs(std::stod(got)) < 1e-10 && std::fabs(std::stod(want)) < 1e-10) continue;
            EXPECT_EQ(got, want) << "row " << k << " column " << c;
        }
    }
}

TEST(SymmetricRow2D, PurelyVerticalLoadReachesTheFullLoadWithoutLateralMotion) {
    const GroupRun r = run_deck("soft_clay_row_2d.dat");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(fractions_reached(r), std::vector<double>{1.0});
    const std::size_t at = find_record(r.results, "VERTICAL,IN");
    ASSERT_LT(at + 1, r.results.size());
    const std::vector<double> u = numbers(r.results[at + 1]);
    ASSERT_EQ(u.size(), 3u);
    EXPECT_NEAR(u[0], 0.1, 1e-7);
    EXPECT_LT(std::fabs(u[1]), 1e-6);   // nothing moves laterally
    EXPECT_LT(std::fabs(u[2]), 1e-9);   // the cap does not turn
}

// An A-frame pair in 2D: factored_curves_2d.dat with two piles battered
// +15 and -15 degrees from one head point and group reduction option 1.
// The zero distance of the heads would give the side-by-side factor 0 (no
// soil); the pair takes the factor at one diameter, 0.64 x 1^0.34, warned
// of once, and the case completes.
TEST(GroupRuns, AFramePairTakesTheFactorAtOneDiameterWithAWarning) {
    std::string deck = deck_text("factored_curves_2d.dat");
    const std::string control = "\n1 2 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0\n";
    const std::string rows = "\n1\n2 1 1 0 1 0 0\n0.0 0.0 0.5 2.0 1.0\n0.0 0.0 0.0 0.0\n";
    ASSERT_NE(deck.find(control), std::string::npos);
    ASSERT_NE(deck.find(rows), std::string::npos);
    deck.replace(deck.find(control), control.size(), "\n1 2 0 0 0 1 0 1 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0\n");
    deck.replace(deck.find(rows), rows.size(),
                 "\n2\n2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 15.0 0.0\n"
                 "2 1 1 0 1 0 0\n0.0 0.0 1.0 1.0 1.0\n0.0 0.0 -15.0 0.0\n");
    runtest::RunFolder folder;
    ASSERT_EQ(folder.run_engine(deck), 0);
    int warned = 0;
    for (const std::string& l : runtest::records(folder.file(io::L_RUNTIME_LOG)))
        warned += l == "     PILE GROUPS 1 AND 2: HEADS   0.000 PILE DIAMETERS APART" ? 1 : 0;
    EXPECT_EQ(warned, 1);
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    int rows_at_one_diameter = 0;
    for (const std::string& l : out)
        for (const char* row : {"                1           0.6400       1.0000 ", "                2           0.6400       1.0000 "})
            rows_at_one_diameter += l == row ? 1 : 0;
    EXPECT_GE(rows_at_one_diameter, 2);
    bool completed = false;
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE)))
        completed = completed || l == "    1 ANALYSIS COMPLETED";
    EXPECT_TRUE(completed);
}

// The passive resistance of the cap stands in the 2D reports only for an
// embedded cap, as in 3D: buried_cap_2d.dat (control switch 3 = 1) carries
// the block on the results and summary reports and its line on the plot
// file; the same deck with the cap not embedded (switch 3 = 0) on none.
TEST(GroupRuns, TwoDimensionalPassiveBlockOnlyForAnEmbeddedCap) {
    const std::string embedded = deck_text("buried_cap_2d.dat");
    const std::string control = "\n1 2 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    ASSERT_NE(embedded.find(control), std::string::npos);
    std::string plain = embedded;
    plain.replace(plain.find(control), control.size(), "\n1 2 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
    for (const bool is_embedded : {true, false}) {
        SCOPED_TRACE(is_embedded ? "embedded" : "not embedded");
        runtest::RunFolder folder;
        ASSERT_EQ(folder.run_engine(is_embedded ? embedded : plain), 0);
        for (int unit : {io::L_RESULTS_REPORT, io::L_SUMMARY_REPORT, io::L_RESULTS_PLOT}) {
            int blocks = 0;
            for (const std::string& l : runtest::records(folder.file(unit)))
                blocks += l.find("PASSIVE RESISTANCE IN PILE CAP") != std::string::npos ? 1 : 0;
            if (is_embedded) EXPECT_GT(blocks, 0) << unit;
            else EXPECT_EQ(blocks, 0) << unit;
        }
    }
}

}  // namespace
}  // namespace pilecap
