// Target-deflection points by whole runs of
// tests/decks/soft_clay_target_far_2d.dat: two vertical elastic piles in
// soft clay under 100 lb along Y, whose cap moves 0.002 in, with the load
// factor iterated until it moves 0.5 in (level 1) and 1.0 in (level 2),
// within 1 %, at most 8 analyses per point. The soil softens by far: the
// first guess from the small load is some 240 times the factor, where the
// piles do not hold, and a secant that keeps a far pair as one end creeps
// towards the target. A point either reaches its target within the
// tolerance, or its status line says it did not.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct TargetRun {
    std::int32_t status = -1;
    std::vector<std::string> log, status_lines, results;
};

TargetRun run_target_text(const std::string& deck) {
    runtest::RunFolder folder;
    TargetRun r;
    r.status = folder.run_engine(deck);
    r.log = runtest::records(folder.file(L_RUNTIME_LOG));
    r.status_lines = runtest::records(folder.file(L_STATUS_FILE));
    r.results = runtest::records(folder.file(L_RESULTS_REPORT));
    return r;
}

std::string far_deck() { return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/soft_clay_target_far_2d.dat"); }

double target_number_after(const std::string& line, const char* key) {
    std::istringstream in(line.substr(line.find(key) + std::string(key).size()));
    double v = 0.0;
    in >> v;
    return v;
}

// Per point: the computed displacement of each analysis and the target.
struct TargetPoint {
    std::vector<double> disp;
    double target = 0.0;
};

std::vector<TargetPoint> target_points(const TargetRun& r) {
    std::vector<TargetPoint> out;
    for (const std::string& l : r.log) {
        if (l.find("STIFFNESS ESTIMATION, POINT :") != std::string::npos) out.emplace_back();
        if (l.find("COMPUTED DEF.:") == std::string::npos || out.empty()) continue;
        out.back().disp.push_back(target_number_after(l, "COMPUTED DEF.:"));
        out.back().target = target_number_after(l, "TARGET DEF.:");
    }
    return out;
}

// The status line that ends each point: the line after the last iteration
// heading before the next point (or the analysis of the total load).
std::vector<std::string> target_point_endings(const TargetRun& r) {
    std::vector<std::string> out;
    std::string last;
    bool in_point = false;
    for (const std::string& l : r.status_lines) {
        if (l.find("STIFFNESS ESTIMATION, POINT") != std::string::npos ||
            l.find("ANALYSIS DUE TO TOTAL LOAD") != std::string::npos) {
            if (in_point) out.push_back(last);
            in_point = l.find("POINT") != std::string::npos;
            last.clear();
        } else if (l.find("STIFFNESS ESTIMATION, ITER") == std::string::npos) {
            last = l;
        }
    }
    return out;
}

TEST(TargetRun, BothTargetsAreReachedWithinTheToleranceAndTheIterationLimit) {
    const TargetRun r = run_target_text(far_deck());
    ASSERT_EQ(r.status, 0);
    const std::vector<TargetPoint> p = target_points(r);
    ASSERT_EQ(p.size(), 2u);
    const double targets[] = {0.5, 1.0};
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(p[k].target, targets[k]);
        ASSERT_FALSE(p[k].disp.empty());
        EXPECT_LE(p[k].disp.size(), 8u) << k;
        EXPECT_NEAR(p[k].disp.back(), targets[k], 0.01 * targets[k]) << k;
    }
    const std::vector<std::string> endings = target_point_endings(r);
    ASSERT_EQ(endings.size(), 2u);
    for (const std::string& e : endings) EXPECT_EQ(e, "    1 ANALYSIS COMPLETED");
}

TEST(TargetRun, APointOutOfIterationsSaysItsTargetWasNotReached) {
    // Three analyses: not enough for the first target, which the capped
    // extrapolation approaches tenfold at a time.
    const TargetRun r = run_target_text(testsupport::replaced(far_deck(), "\n1.0\n8\n", "\n1.0\n3\n"));
    ASSERT_EQ(r.status, 0);
    const std::vector<TargetPoint> p = target_points(r);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].disp.size(), 3u);
    EXPECT_GT(std::fabs(p[0].disp.back() - 0.5), 0.01 * 0.5);
    const std::vector<std::string> endings = target_point_endings(r);
    ASSERT_EQ(endings.size(), 2u);
    EXPECT_EQ(endings[0], "    11 TARGET DEFLECTION NOT REACHED");
    int max_iter = 0;
    for (const std::string& l : r.log) max_iter += l.find("MAX. ITER. REACHED") != std::string::npos ? 1 : 0;
    EXPECT_GE(max_iter, 1);
}

// ------------------------------------------------ battered groups in soft clay

// The 2D deck and its 3D twin: four fixed-head pipe piles in two rows
// battered 15 degrees outward in soft clay under 2000 kN down, 300 kN along
// y and -100 kN m about z. The vertical load turns the cap one way, the
// lateral load the other: at factor 1 the cap turns slightly the way of
// -0.002 rad, at factor 10 well the other way, so the rotation turns back,
// and -0.002 rad is reached only with the load reversed (negative factors).
// One case per target, one level, 1 %, 20 analyses allowed.
std::string stiffness_deck(const char* name) {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/stiffness/decks/" + name);
}

// What the status file tells of load case `c`: the factors of its
// iterations as printed, and the line that ends its point.
struct CaseIterations {
    std::vector<std::string> factors;
    std::string ending;
};

CaseIterations case_iterations(const TargetRun& r, int c) {
    CaseIterations out;
    int now = 0;
    bool in_point = false;
    for (const std::string& l : r.status_lines) {
        if (l.rfind("LOAD CASE :", 0) == 0) now = std::stoi(l.substr(11));
        if (now != c) continue;
        if (l.find("ANALYSIS DUE TO TOTAL LOAD") != std::string::npos) in_point = false;
        if (l.find("POINT :") != std::string::npos) in_point = true;
        if (!in_point) continue;
        if (l.find("ITER :") != std::string::npos) out.factors.push_back(l.substr(l.find("FACTOR :")));
        else if (l.find("POINT :") == std::string::npos) out.ending = l;
    }
    return out;
}

// The (target, computed) line of the results report of each point, in order.
std::vector<std::pair<double, double>> reported_targets(const TargetRun& r) {
    std::vector<std::pair<double, double>> out;
    for (const std::string& l : r.results)
        if (l.find("TARGET =") != std::string::npos && l.find("COMPUTED =") != std::string::npos)
            out.emplace_back(target_number_after(l, "TARGET ="), target_number_after(l, "COMPUTED ="));
    return out;
}

struct BatteredTarget {
    int load_case;
    double target;
    int factor_sign;  // of the factor that reaches the target
};

struct BatteredDeck {
    const char* name;
    const char* deck;
};
void PrintTo(const BatteredDeck& d, std::ostream* os) { *os << d.deck; }

class BatteredGroupTargets : public ::testing::TestWithParam<BatteredDeck> {};

// Every target, up and down, displacement and rotation, is reached within
// 1 % and 20 analyses, the point says it completed, no factor is analysed
// twice, and the factor that reaches it lies on the side of zero where the
// target is (for the rotation of -0.002 rad: the load reversed).
TEST_P(BatteredGroupTargets, AreReachedWithoutRepeatingAFactor) {
    const TargetRun r = run_target_text(stiffness_deck(GetParam().deck));
    ASSERT_EQ(r.status, 0);
    const std::vector<std::pair<double, double>> reported = reported_targets(r);
    ASSERT_EQ(reported.size(), 4u);
    const BatteredTarget rows[] = {{1, 0.03, 1}, {2, -0.03, -1}, {3, -0.002, -1}, {4, 0.002, 1}};
    for (const BatteredTarget& t : rows) {
        SCOPED_TRACE("load case " + std::to_string(t.load_case));
        const CaseIterations it = case_iterations(r, t.load_case);
        ASSERT_GE(it.factors.size(), 3u);
        EXPECT_LE(it.factors.size(), 20u);
        for (std::size_t a = 0; a < it.factors.size(); ++a)
            for (std::size_t b = a + 1; b < it.factors.size(); ++b)
                EXPECT_NE(it.factors[a], it.factors[b]) << a << " " << b;
        EXPECT_EQ(it.ending, "    1 ANALYSIS COMPLETED");
        EXPECT_GT(std::stod(it.factors.back().substr(8)) * t.factor_sign, 1.0) << it.factors.back();
        const auto [target, computed] = reported[static_cast<std::size_t>(t.load_case - 1)];
        EXPECT_EQ(target, t.target);
        EXPECT_NEAR(computed, t.target, 0.01 * std::fabs(t.target));
    }
}

INSTANTIATE_TEST_SUITE_P(SoftClay, BatteredGroupTargets,
                         ::testing::Values(BatteredDeck{"TwoD", "battered_group_targets_2d.dat"},
                                           BatteredDeck{"ThreeD", "battered_group_targets_3d.dat"}),
                         [](const ::testing::TestParamInfo<BatteredDeck>& i) { return std::string(i.param.name); });

// ------------------------------------------------ four linear piles

// Four vertical piles on linear axial springs of 1e5 kN/m under 1000 kN
// down: the cap settles 1000 / 4e5 = 2.5e-3 m per unit factor, so the target
// of 4.9e-3 m lies at factor 1.96 exactly, and -4.9e-3 m at -1.96. Case 1
// allows two analyses (0 and 1: off the target, it says so), case 2 three
// (0, 1, then the secant's 1.96, on the target), case 3 three towards
// -4.9e-3 m. The English twin: springs of 5e5 lb/in under 200000 lb, 0.1 in
// per unit factor, targets of +-0.196 in at the same factors.
std::string four_spring_deck() { return stiffness_deck("four_spring_piles_target_3d.dat"); }

struct FourSpringDeck {
    const char* name;
    const char* deck;
    double target;    // of cases 1 and 2; case 3 the opposite
    double per_unit;  // settlement under the load at factor 1
};
void PrintTo(const FourSpringDeck& d, std::ostream* os) { *os << d.deck; }

class FourLinearPiles : public ::testing::TestWithParam<FourSpringDeck> {};

TEST_P(FourLinearPiles, ReachTheClosedFormFactorOrSayTheyDidNot) {
    const FourSpringDeck& d = GetParam();
    const TargetRun r = run_target_text(stiffness_deck(d.deck));
    ASSERT_EQ(r.status, 0);
    struct Want {
        std::vector<std::string> factors;
        const char* ending;
        double computed;
    };
    const Want want[] = {
        {{"FACTOR :      0.00000", "FACTOR :      1.00000"}, "    11 TARGET DEFLECTION NOT REACHED", d.per_unit},
        {{"FACTOR :      0.00000", "FACTOR :      1.00000", "FACTOR :      1.96000"}, "    1 ANALYSIS COMPLETED",
         1.96 * d.per_unit},
        {{"FACTOR :      0.00000", "FACTOR :      1.00000", "FACTOR :     -1.96000"}, "    1 ANALYSIS COMPLETED",
         -1.96 * d.per_unit},
    };
    const std::vector<std::pair<double, double>> reported = reported_targets(r);
    ASSERT_EQ(reported.size(), 3u);
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE("load case " + std::to_string(c));
        const Want& w = want[c - 1];
        const CaseIterations it = case_iterations(r, c);
        EXPECT_EQ(it.factors, w.factors);
        EXPECT_EQ(it.ending, w.ending);
        EXPECT_EQ(reported[static_cast<std::size_t>(c - 1)].first, c == 3 ? -d.target : d.target);
        EXPECT_NEAR(reported[static_cast<std::size_t>(c - 1)].second, w.computed, 1e-4 * d.target);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Decks, FourLinearPiles,
    ::testing::Values(FourSpringDeck{"SI", "four_spring_piles_target_3d.dat", 4.9e-3, 2.5e-3},
                      FourSpringDeck{"English", "four_spring_piles_target_english_3d.dat", 0.196, 0.1}),
    [](const ::testing::TestParamInfo<FourSpringDeck>& i) { return std::string(i.param.name); });

struct RefusedLimit {
    const char* name;
    const char* limit;
};
void PrintTo(const RefusedLimit& l, std::ostream* os) { *os << l.name; }

class TargetLimitBelowTwo : public ::testing::TestWithParam<RefusedLimit> {};

// A target other than 0 with fewer than two analyses allowed is refused at
// the line of its limit (line 30 of the deck), naming the value, before any
// analysis runs.
TEST_P(TargetLimitBelowTwo, IsRefusedAtItsLine) {
    const std::string deck = testsupport::replaced(four_spring_deck(), "\n1.0\n2\n",
                                                   std::string("\n1.0\n") + GetParam().limit + "\n");
    const TargetRun r = run_target_text(deck);
    EXPECT_EQ(r.status, 46);
    bool named = false;
    for (const std::string& l : r.log)
        named = named || (l.find("LINE 30,") != std::string::npos &&
                          l.find(std::string(GetParam().limit) + " TARGET ITERATIONS PER POINT") != std::string::npos);
    EXPECT_TRUE(named);
    for (const std::string& l : r.status_lines) EXPECT_EQ(l.find("ANALYSIS COMPLETED"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(FourLinearPiles, TargetLimitBelowTwo,
                         ::testing::Values(RefusedLimit{"One", "1"}, RefusedLimit{"Zero", "0"}),
                         [](const ::testing::TestParamInfo<RefusedLimit>& i) { return std::string(i.param.name); });

// ------------------------------------------------ four piles past their axial knee

// Four fixed-head piles at (+-1.5, +-1.5) m on axial curves of 1e5 kN/m
// that go flat at +-500 kN, 1000 kN down held, a moment scaled: by hand the
// cap turns M / (1e5 x 9 m2) (plus a little bending) until the compressed
// pair reaches 500 kN, at M = 6 x 250 = 1500 kN m (factor 7.5 of Mz -200,
// 5 of My 300); past that knee only the piles' bending holds the moment and
// the rotation grows many times faster. The targets (rz 0.002, ry -0.0025)
// lie just past the knee, so a bracket forms early with one end far up the
// steep branch; a secant that keeps that end creeps towards the target from
// the near one. The bracket is halved once an end has been kept by two
// steps in a row: each target is reached within 1 % and 20 analyses.
struct KneeDeck {
    const char* name;
    const char* deck;
    double target;
    double knee_factor;  // |factor| of the knee worked by hand
};
void PrintTo(const KneeDeck& d, std::ostream* os) { *os << d.deck; }

class KneeTargets : public ::testing::TestWithParam<KneeDeck> {};

TEST_P(KneeTargets, AreReachedPastTheKneeWithinTheLimit) {
    const KneeDeck& d = GetParam();
    const TargetRun r = run_target_text(stiffness_deck(d.deck));
    ASSERT_EQ(r.status, 0);
    const CaseIterations it = case_iterations(r, 1);
    ASSERT_GE(it.factors.size(), 3u);
    EXPECT_LE(it.factors.size(), 20u);
    for (std::size_t a = 0; a < it.factors.size(); ++a)
        for (std::size_t b = a + 1; b < it.factors.size(); ++b) EXPECT_NE(it.factors[a], it.factors[b]) << a << " " << b;
    EXPECT_EQ(it.ending, "    1 ANALYSIS COMPLETED");
    // The load reversed, past the knee.
    const double last = std::stod(it.factors.back().substr(8));
    EXPECT_LT(last, -d.knee_factor) << it.factors.back();
    const std::vector<std::pair<double, double>> reported = reported_targets(r);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].first, d.target);
    EXPECT_NEAR(reported[0].second, d.target, 0.01 * std::fabs(d.target));
}

INSTANTIATE_TEST_SUITE_P(FourPiles, KneeTargets,
                         ::testing::Values(KneeDeck{"RotationZ", "four_fixed_knee_target_rz_3d.dat", 0.002, 7.5},
                                           KneeDeck{"RotationY", "four_fixed_knee_target_ry_3d.dat", -0.0025, 5.0}),
                         [](const ::testing::TestParamInfo<KneeDeck>& i) { return std::string(i.param.name); });

// A target other than 0 is tested against its tolerance (parameter 9, line
// 29 of case 1): one of 0 or less could never be met and is refused at its
// line, naming the value, before any analysis. Method 0 (no target) with a
// tolerance of 0 runs.
class TargetToleranceNotAboveZero : public ::testing::TestWithParam<RefusedLimit> {};

TEST_P(TargetToleranceNotAboveZero, IsRefusedAtItsLine) {
    const std::string deck = testsupport::replaced(four_spring_deck(), "\n1.0\n2\n",
                                                   std::string("\n") + GetParam().limit + "\n2\n");
    const TargetRun r = run_target_text(deck);
    EXPECT_EQ(r.status, 46);
    bool named = false;
    for (const std::string& l : r.log)
        named = named || (l.find("LINE 29,") != std::string::npos &&
                          l.find(std::string("TARGET TOLERANCE ") + GetParam().limit + " IS NOT ABOVE 0") !=
                              std::string::npos);
    EXPECT_TRUE(named);
    for (const std::string& l : r.status_lines) EXPECT_EQ(l.find("ANALYSIS COMPLETED"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(FourLinearPiles, TargetToleranceNotAboveZero,
                         ::testing::Values(RefusedLimit{"Zero", "0"}, RefusedLimit{"MinusOne", "-1"}),
                         [](const ::testing::TestParamInfo<RefusedLimit>& i) { return std::string(i.param.name); });

TEST(TargetToleranceNotAboveZero, StandsWithoutATarget) {
    // Case 1 by the total load (method 0), its tolerance 0: one analysis.
    std::string deck = testsupport::replaced(four_spring_deck(), "\n1.0\n1\n1\n0.0049\n0.0\n0.0\n0.0\n0.0\n0.0\n1.0\n2\n",
                                             "\n1.0\n0\n1\n0.0049\n0.0\n0.0\n0.0\n0.0\n0.0\n0\n2\n");
    ASSERT_NE(deck, four_spring_deck());
    const TargetRun r = run_target_text(deck);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(case_iterations(r, 1).ending, "    1 ANALYSIS COMPLETED");
}

// ------------------------------------------------ rows whose rotation turns back

// Two rows of two fixed-head pipes in soft clay under 1000 kN down, 1.5 m
// either side of the origin: the row at -1.5 m on a stiff axial curve
// (2e5 kN/m) that yields at 400 kN a pile, the row at +1.5 m on a soft
// linear one (2e4 kN/m); in tension the rows swap (the first soft, the
// second stiff), so a reversed load turns the cap the same way as the load
// down before the yield. Down, the cap turns towards the soft row while
// the stiff row holds, and back once it yields: +0.001 rad lies past the
// turn only, at a factor above 1 (where the cap has turned the other way),
// -0.001 rad on the way up, below 1, and -0.004 rad only with the load
// reversed. In turning_rows_curve_end_2d.dat the stiff curve ends at
// 0.01 m: past it the rotation jumps across +0.001 rad, and the large
// factors that +0.05 and +0.3 rad ask for stop short of their load.
struct TurnAnalysis {
    double factor = 0.0;
    double computed = 0.0;
    bool stopped = false;  // the stepping stopped short of the load
};

// The analyses of each point from the runtime log: their printed factor,
// the displacement computed and whether they stopped short.
std::vector<std::vector<TurnAnalysis>> turn_analyses(const TargetRun& r) {
    std::vector<std::vector<TurnAnalysis>> out;
    for (const std::string& l : r.log) {
        if (l.find("STIFFNESS ESTIMATION, POINT :") != std::string::npos) out.emplace_back();
        if (out.empty()) continue;
        if (l.find("STIFFNESS ESTIMATION, ITER :") != std::string::npos)
            out.back().push_back({target_number_after(l, "FACTOR :"), 0.0, false});
        else if (l.find("COMPUTED DEF.:") != std::string::npos && !out.back().empty())
            out.back().back().computed = target_number_after(l, "COMPUTED DEF.:");
        else if (l.find("% OF THE ITERATION LOAD") != std::string::npos && !out.back().empty())
            out.back().back().stopped = true;
    }
    return out;
}

// The rotation of the cap at every factor, each a pushover point of the
// same deck's load (the load-case section replaced), in the order given.
std::vector<double> pushover_rotations(const std::string& deck, const std::vector<double>& factors) {
    std::ostringstream c;
    c << "* LOAD CASES\n1 0 1 1 0\n1 0 4 1 0 20 200\n1e-06 1e-08 0.25 0.01\nPUSHOVER\n0 0 0 0 0 0 0 0\n"
      << "1 1 1.0 0 0.0 0.0 0 0 0 1 " << factors.size() << "\n0\n25*1\n1\n1000.0 0.0 0.0 0 0 0 0 0 0\n0\n0\n"
      << factors.size() << "\n";
    for (double f : factors) c << f << "\n";
    c << "0 0 0 0 0 0 0 0\n0\n";
    const std::size_t from = deck.find("* LOAD CASES\n"), to = deck.find("* LOAD COMBINATIONS");
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck.substr(0, from) + c.str() + deck.substr(to)), 0);
    const std::vector<std::string> plot = runtest::records(folder.file(L_RESULTS_PLOT));
    std::vector<double> rz;
    for (std::size_t k = 0; k + 1 < plot.size() && rz.size() < factors.size(); ++k) {
        if (plot[k].find("* DISPLACEMENT OF PILE CAP AT ORIGIN *") == std::string::npos) continue;
        std::istringstream in(plot[k + 1]);
        double ux = 0.0, uy = 0.0, r = 0.0;
        in >> ux >> uy >> r;
        rz.push_back(r);
    }
    return rz;
}

struct TurnTarget {
    int load_case;
    double target;
    const char* ending;
    double factor_sign;  // of the factor of the final analysis
    double beyond;       // which lies beyond this factor, times the sign
};

// What holds of every point: at most 20 analyses and one at the best factor
// found, no factor twice, none at or beyond (on its side of 0) a factor
// whose analysis stopped short, a final analysis that carried its whole
// load, the ending and the reported value of the final analysis; then the
// final factors run as pushover points move the cap as the points report.
void expect_turn_targets(const std::string& deck, const std::vector<TurnTarget>& want) {
    const TargetRun r = run_target_text(deck);
    ASSERT_EQ(r.status, 0);
    const std::vector<std::vector<TurnAnalysis>> points = turn_analyses(r);
    const std::vector<std::pair<double, double>> reported = reported_targets(r);
    ASSERT_EQ(points.size(), want.size());
    ASSERT_EQ(reported.size(), want.size());
    std::vector<double> finals;
    for (const TurnTarget& t : want) {
        SCOPED_TRACE("load case " + std::to_string(t.load_case));
        const std::vector<TurnAnalysis>& a = points[static_cast<std::size_t>(t.load_case - 1)];
        ASSERT_GE(a.size(), 3u);
        EXPECT_LE(a.size(), 21u);
        for (std::size_t i = 0; i < a.size(); ++i) {
            for (std::size_t j = i + 1; j < a.size(); ++j) {
                if (j + 1 < a.size()) {
                    EXPECT_NE(a[i].factor, a[j].factor) << i << " " << j;
                }
                if (a[i].stopped && a[j].factor * a[i].factor > 0.0) {
                    EXPECT_LT(std::fabs(a[j].factor), std::fabs(a[i].factor)) << i << " " << j;
                }
            }
        }
        const TurnAnalysis& last = a.back();
        EXPECT_FALSE(last.stopped);
        EXPECT_GT(last.factor * t.factor_sign, t.beyond);
        EXPECT_EQ(case_iterations(r, t.load_case).ending, t.ending);
        const auto [target, computed] = reported[static_cast<std::size_t>(t.load_case - 1)];
        EXPECT_EQ(target, t.target);
        EXPECT_NEAR(computed, last.computed, 1e-4);
        const bool reached = std::string(t.ending) == "    1 ANALYSIS COMPLETED";
        EXPECT_EQ(std::fabs(computed - t.target) <= 0.01 * std::fabs(t.target), reached) << computed;
        finals.push_back(last.factor);
    }
    const std::vector<double> rz = pushover_rotations(deck, finals);
    ASSERT_EQ(rz.size(), finals.size());
    for (std::size_t k = 0; k < rz.size(); ++k)
        EXPECT_NEAR(rz[k], reported[k].second, 2e-4 * std::fabs(reported[k].second) + 1e-8) << finals[k];
}

TEST(TurningRows, TargetsPastTheTurnAndWithTheLoadReversedAreReached) {
    const std::string deck = stiffness_deck("turning_rows_targets_2d.dat");
    expect_turn_targets(deck, {{1, 0.001, "    1 ANALYSIS COMPLETED", 1.0, 1.0},
                               {2, -0.001, "    1 ANALYSIS COMPLETED", 1.0, 0.0},
                               {3, -0.004, "    1 ANALYSIS COMPLETED", -1.0, 1.0}});
}

// Past the end of the stiff curve: +0.001 rad lies in the jump and the
// point ends on its last whole analysis, saying it missed; +0.05 and +0.3
// rad are reached after trials that stopped short, at factors below them.
TEST(TurningRows, PastTheEndOfACurveTrialsThatStopShortOnlyBoundTheSearch) {
    const std::string deck = stiffness_deck("turning_rows_curve_end_2d.dat");
    expect_turn_targets(deck, {{1, 0.001, "    11 TARGET DEFLECTION NOT REACHED", 1.0, 1.0},
                               {2, 0.05, "    1 ANALYSIS COMPLETED", 1.0, 1.0},
                               {3, 0.3, "    1 ANALYSIS COMPLETED", 1.0, 1.0}});
}

}  // namespace
}  // namespace pilecap
