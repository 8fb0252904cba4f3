// A point whose load stepping stops short after converged steps reports its
// last converged state, at the load fraction f it reached; everything an
// iteration forms besides the pile forces must then be of that same state,
// not of the trial that failed after it. Whole runs of three decks that stop
// short under six times a service load:
//   tests/decks/embedded_cap_overload_2d.dat and its 3D twin: the cap,
//     embedded 4 ft in soft clay, resists lateral movement with an
//     equivalent lateral load (its width 12 ft, eq_diameter, in both);
//   tests/decks/group_reduction_overload_3d.dat: group factors from the pile
//     rows (p-multiplier 0.5 for movement along y, 0.9 along z) combined by
//     the direction of the cap's movement, under a load along y and z.
// The discarded trial of each moves the cap much farther, and in another
// direction: a cap force or factors kept from it leave the printed pile
// forces and cap force out of balance with f times the load, and differ
// from those of the same deck analysed with its load scaled to f. The
// embedded-cap decks are run also with their load given as loads at the
// origin through cap conditions, where TABLE L prints the force resultant of
// the state (piles and cap) as the load.
// tests/decks/embedded_cap_user_curves_overload_3d.dat: one elastic 10 ft
//   pile on its own p-y curves under the embedded cap, pushed past what the
//   pile and the cap carry once the curves flatten.
// And two decks where the cap's resistance comes from the pile's own user
// p-y curve at the cap level, read at the cap's lateral movement:
// tests/decks/embedded_cap_user_curves_2d.dat and _3d.dat, one elastic pile
// under a cap embedded 4 ft; the 2D deck is stopped short by a limit of two
// cap iterations a step, with the halvings ending at an increment of 0.02,
// well before the curve flattens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "physics/own_cap_curve.h"
#include "physics/printed_run.h"

namespace physics {
namespace stopped_short_cap {

struct StoppedDeck {
    const char* name;
    bool cap;            // an embedded cap resists
    bool point = false;  // the load given through cap conditions at the origin
    const char* min_increment = nullptr;  // the smallest load increment, where the deck's own is replaced
    const char* limit = nullptr;          // cap iterations a step, where the deck's own 24 are replaced
};

void PrintTo(const StoppedDeck& d, std::ostream* os) { *os << d.name << (d.point ? " (loads at a point)" : ""); }

const StoppedDeck OVERLOADED[] = {
    {"embedded_cap_overload_2d", true},
    {"embedded_cap_overload_3d", true},
    {"group_reduction_overload_3d", false},
};
// The overloaded decks with their load given as the loads of cap conditions
// at the origin: TABLE L then prints the force resultant the solver formed.
const StoppedDeck AT_A_POINT[] = {
    {"embedded_cap_overload_2d", true, true},
    {"embedded_cap_overload_3d", true, true},
};
// Past the capacity of a pile and cap on the pile's own curves.
const StoppedDeck OWN_CURVES_OVERLOADED[] = {
    {"embedded_cap_user_curves_overload_3d", true},
};
// (The 3D twin completes within its 30 cap iterations a step: see
// StoppedShortCapCurveCompleted. The 2D deck completes within its 24 in
// four steps of a quarter, as its twin does: see
// tests/physics/embedded_cap_own_curves_twins_test.cpp. Two iterations a
// step do not close a step of a quarter, and the halvings down to 0.02
// stop it short of its load.)
const StoppedDeck USER_CURVES[] = {
    {"embedded_cap_user_curves_2d", true, false, "0.02", "2"},
};

std::string deck_text(const std::string& name) {
    return read_file(fs::path(PILECAP_TEST_DIR) / "decks" / (name + ".dat"));
}

std::string label(const StoppedDeck& d) { return std::string(d.name) + (d.point ? "_loads_at_a_point" : ""); }

// The deck of d: with d.point, the case asks for cap conditions (record d)
// and gives its load (5400 kips down, 540 kips along y) as loads at the
// origin with every degree of freedom loaded (record k after record j).
std::string deck_of(const StoppedDeck& d) {
    std::string deck = deck_text(d.name);
    if (d.min_increment != nullptr) {
        const std::string from = "\n1.0E-5 1.0E-5 0.25 0.01\n";
        const std::size_t at = deck.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos)
            deck.replace(at, from.size(), std::string("\n1.0E-5 1.0E-5 0.25 ") + d.min_increment + "\n");
    }
    if (d.limit != nullptr) {
        const std::string from = "\n1 0 1 1 0 24 1000\n";
        const std::size_t at = deck.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) deck.replace(at, from.size(), std::string("\n1 0 1 1 0 ") + d.limit + " 1000\n");
    }
    if (!d.point) return deck;
    const std::string from = "0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n"
                             "5400000.0 540000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
    const std::string to = "0 0 0 0 0 0 0 1\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n"
                           "5400000.0 540000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n"
                           "1 1 1 1 1 1\n0.0 5400000.0 0.0 540000.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n";
    const std::size_t at = deck.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) deck.replace(at, from.size(), to);
    return deck;
}

// A folder of its own for every run of every test (the tests run in parallel).
fs::path run_dir(const std::string& test, const std::string& name) {
    return fs::path(PILECAP_BINARY_DIR) / "stopped_short_cap_runs" / test / name;
}

// The deck with the scale factor on all loads of its load case set to f
// (record e: print option, every n-th node, scale factor, ...).
std::string scaled(const std::string& deck, double f) {
    const std::string from = "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
    std::ostringstream to;
    to << std::setprecision(17) << "\n1 1 " << f << " 0 0.0 0.0 0 0 0 0 0\n";
    std::string out = deck;
    const std::size_t at = out.find(from);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) out.replace(at, from.size(), to.str());
    return out;
}

// The one analysis point of the run (the total load of the single case).
const Point* only_point(const PrintedRun& r) {
    const Point* found = nullptr;
    int n = 0;
    for (const Point& p : r.points)
        if (p.kind == PointKind::total && !p.piles.empty()) found = &p, ++n;
    EXPECT_EQ(n, 1) << r.name;
    return n == 1 ? found : nullptr;
}

// The force resultant of the piles at the origin along the ndof group axes
// (forces only: vertical, y, and z in 3D), every row counted with its piles.
std::vector<double> pile_forces(const PrintedRun& r, const Point& p) {
    const std::size_t nd = static_cast<std::size_t>(r.echo.ndof);
    const std::size_t nf = nd == 6 ? 3 : 2;
    std::vector<double> sum(nf, 0.0);
    for (std::size_t i = 0; i < p.piles.size() && i < r.echo.piles.size(); ++i)
        for (std::size_t k = 0; k < nf && k < p.piles[i].force.size(); ++k)
            sum[k] += r.echo.piles[i].count * p.piles[i].force[k];
    return sum;
}

// The forces of the load at the origin as printed in TABLE L: vertical, y,
// and z in 3D (printed in the order of the rplot: Fx, Fy, Fz, ...).
std::vector<double> load_forces(const PrintedRun& r, const Point& p) {
    const std::size_t nf = r.echo.ndof == 6 ? 3 : 2;
    return std::vector<double>(p.load.begin(), p.load.begin() + static_cast<std::ptrdiff_t>(std::min(nf, p.load.size())));
}

// The load factor reached: the status prints it as a percentage with two
// decimals; the stepping reaches only multiples of 1/64 (the first
// increment 0.25 halved down to no less than the smallest increment 0.01:
// 0.25 / 16), which the two decimals tell apart.
double exact_fraction(double printed) { return std::round(printed * 64.0) / 64.0; }

class StoppedShortCap : public ::testing::TestWithParam<StoppedDeck> {};
class StoppedShortCapAlone : public StoppedShortCap {};
class StoppedShortCapCurve : public StoppedShortCap {};

// At the reported fraction f the pile-head forces and the cap's printed
// resistance balance f times the load. A step is accepted with an
// unbalanced force of at most 1e-3 of its load as a force; the pile-head
// forces print with five or more significant digits. The cap force and the
// factors of the failed trial, were they reported, would miss the balance by
// about a fifth and a seventh of the lateral load.
TEST_P(StoppedShortCap, PileForcesAndCapForceBalanceTheLoadReached) {
    const StoppedDeck d = GetParam();
    const PrintedRun r = run_printed(label(d), deck_of(d), run_dir("balance", label(d)));
    const Point* p = only_point(r);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->code, 2) << "the deck must stop short after converged steps";
    ASSERT_GT(p->fraction, 0.0);
    ASSERT_LT(p->fraction, 1.0);
    ASSERT_EQ(p->cap_force, d.cap);
    const std::vector<double> piles = pile_forces(r, *p), load = load_forces(r, *p);
    ASSERT_EQ(piles.size(), load.size());
    // TABLE L prints f times the case's load (its printed digits); with
    // cap conditions the force resultant the solver formed, which the step
    // accepted within 1e-3 of its load.
    std::vector<double> full = r.echo.cases.at(0).load;
    if (d.point) full = {5400000.0, 540000.0, 0.0};
    const double f = exact_fraction(p->fraction);
    double scale = 0.0;
    for (std::size_t k = 0; k < load.size(); ++k) scale += f * full.at(k) * f * full.at(k);
    scale = std::sqrt(scale);
    for (std::size_t k = 0; k < load.size(); ++k)
        EXPECT_NEAR(load[k], f * full.at(k), (d.point ? 1e-3 : 1e-5) * scale) << "load " << k;
    std::vector<double> sum = piles;
    if (d.cap) {
        sum[1] += p->cap_fy;
        if (sum.size() == 3) sum[2] += p->cap_fz;
    }
    for (std::size_t k = 0; k < load.size(); ++k) EXPECT_NEAR(sum[k], load[k], 1e-3 * scale) << "component " << k;
}

// The same deck with its load scaled to f converges to the state reported:
// the same cap displacement, pile-head forces and cap force. Both are
// converged states of the cap tolerance 1e-5, reached by other steps; 1e-3
// of the largest value of each kind covers that and the printed digits.
TEST_P(StoppedShortCapAlone, TheStateReportedIsThatOfTheLoadReachedAnalysedAlone) {
    const StoppedDeck d = GetParam();
    const std::string deck = deck_text(d.name);
    const PrintedRun stopped = run_printed(d.name, deck, run_dir("alone", d.name));
    const Point* s = only_point(stopped);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->code, 2);
    const double f = exact_fraction(s->fraction);
    const std::string alone_name = std::string(d.name) + "_at_f";
    const PrintedRun alone = run_printed(alone_name, scaled(deck, f), run_dir("alone", alone_name));
    const Point* a = only_point(alone);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->code, 1) << "the load reached is carried whole";
    auto largest = [](const std::vector<double>& v) {
        double m = 0.0;
        for (double x : v) m = std::max(m, std::fabs(x));
        return m;
    };
    ASSERT_EQ(s->disp.size(), a->disp.size());
    const double u_max = largest(a->disp);
    for (std::size_t k = 0; k < a->disp.size(); ++k) EXPECT_NEAR(s->disp[k], a->disp[k], 1e-3 * u_max) << "u " << k;
    ASSERT_EQ(s->piles.size(), a->piles.size());
    double f_max = 0.0;
    for (const PileHead& h : a->piles) f_max = std::max(f_max, largest(h.force));
    for (std::size_t i = 0; i < a->piles.size(); ++i)
        for (std::size_t k = 0; k < a->piles[i].force.size(); ++k)
            EXPECT_NEAR(s->piles[i].force.at(k), a->piles[i].force[k], 1e-3 * f_max) << "pile " << i << " force " << k;
    ASSERT_EQ(s->cap_force, a->cap_force);
    if (d.cap) {
        ASSERT_GT(std::fabs(a->cap_fy), 0.0);
        EXPECT_NEAR(s->cap_fy, a->cap_fy, 1e-3 * std::fabs(a->cap_fy));
        EXPECT_NEAR(s->cap_fz, a->cap_fz, 1e-3 * std::fabs(a->cap_fy));
        EXPECT_NEAR(s->cap_lever, a->cap_lever, 1e-4);
    }
}

std::string deck_name(const ::testing::TestParamInfo<StoppedDeck>& i) { return label(i.param); }
INSTANTIATE_TEST_SUITE_P(Overloaded, StoppedShortCap, ::testing::ValuesIn(OVERLOADED), deck_name);
INSTANTIATE_TEST_SUITE_P(AtAPoint, StoppedShortCap, ::testing::ValuesIn(AT_A_POINT), deck_name);
INSTANTIATE_TEST_SUITE_P(UserCurves, StoppedShortCap, ::testing::ValuesIn(USER_CURVES), deck_name);
INSTANTIATE_TEST_SUITE_P(OwnCurvesOverloaded, StoppedShortCap, ::testing::ValuesIn(OWN_CURVES_OVERLOADED), deck_name);
INSTANTIATE_TEST_SUITE_P(Overloaded, StoppedShortCapAlone, ::testing::ValuesIn(OVERLOADED), deck_name);

// The cap's printed resistance is the equivalent lateral load of the state
// reported: the ground lies a = 48 in above the origin, more than the cap
// thickness t = 24 in, so the pressure runs from Q / 2 at the cap top to Q
// at the origin: R = (Q + Q / 2) / 2 x 24 = 18 Q, its resultant 24 (Q + 2
// Q / 2) / (3 (Q + Q / 2)) = 32 / 3 in above the origin; Q is
// the pile's own curve at the cap's lateral movement, the horizontal
// displacement printed at the origin. R prints with six digits, the
// displacement with six (R moves by 18 x 2500 lb/in times its rounding).
TEST_P(StoppedShortCapCurve, TheCapResistsAtTheMovementReported) {
    const StoppedDeck d = GetParam();
    const PrintedRun r = run_printed(d.name, deck_of(d), run_dir("curve", d.name));
    const Point* p = only_point(r);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->code, 2);
    ASSERT_TRUE(p->cap_force);
    ASSERT_GE(p->disp.size(), 2u);
    const double y = std::fabs(p->disp[1]);
    // Before the curve flattens: a resistance of another movement differs.
    ASSERT_LT(y, 0.2);
    const double R = 18.0 * own_curve_p(y);
    EXPECT_NEAR(p->cap_fy, R, 1e-4 * R);
    EXPECT_EQ(p->cap_fz, 0.0);
    EXPECT_NEAR(p->cap_lever, -32.0 / 3.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(UserCurves, StoppedShortCapCurve, ::testing::ValuesIn(USER_CURVES), deck_name);

// The 3D deck completes, in four steps of 0.25 or in 64 of 1/64 with room
// for 300 cap iterations a step, and in four steps within its own 30. Were
// the piles to read their own curve at the cap level at the cap's movement
// of an earlier evaluation, an iteration whose increment is small could
// balance a cap resistance of an earlier movement, and a step accepted
// there would leave the cap resistance of another movement in the state
// reported (once the cap moved 0.66321 in with steps of 1/64 against
// 0.66180 in four steps, and 0.66953 in with halved steps in 30
// iterations). All runs report the state of the full load: one movement
// (each step closed to 1e-5 of its total, the printed six digits), and the
// cap's resistance R = 18 Q of the curve at that movement (printed with six
// digits; Q moves 750 lb/in per inch there, a lag of one step of 1/64 about
// 0.026 in, 3 % of R).
struct CompletedRun {
    const char* name;
    const char* increments;  // record i: tolerances, first and smallest load increment
    const char* limit;       // cap iterations a step
};
const CompletedRun COMPLETED[] = {
    {"quarters", "1.0E-5 1.0E-5 0.25 0.01", "300"},
    {"sixty_fourths", "1.0E-5 1.0E-5 0.015625 0.01", "300"},
    {"quarters_in_30_iterations", "1.0E-5 1.0E-5 0.25 0.01", "30"},
};

TEST(StoppedShortCapCurveCompleted, EveryStepReadsTheCapLevelCurveAtTheMovementItReports) {
    const std::string name = "embedded_cap_user_curves_3d";
    std::vector<double> moves;
    for (const CompletedRun& c : COMPLETED) {
        std::string deck = deck_text(name);
        const std::string limit = "\n1 0 1 1 0 30 1000\n", increments = "\n1.0E-5 1.0E-5 0.25 0.01\n";
        const std::size_t at = deck.find(limit), at_i = deck.find(increments);
        ASSERT_NE(at, std::string::npos);
        ASSERT_NE(at_i, std::string::npos);
        deck.replace(at_i, increments.size(), std::string("\n") + c.increments + "\n");
        deck.replace(at, limit.size(), std::string("\n1 0 1 1 0 ") + c.limit + " 1000\n");
        const std::string label = name + std::string("_") + c.name;
        const PrintedRun r = run_printed(label, deck, run_dir("completed", label));
        const Point* p = only_point(r);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->code, 1) << c.name;
        ASSERT_TRUE(p->cap_force);
        ASSERT_GE(p->disp.size(), 2u);
        const double y = std::fabs(p->disp[1]);
        ASSERT_GT(y, 0.2) << "on the curve's segment from 0.2 to 1 in";
        ASSERT_LT(y, 1.0);
        const double R = 18.0 * own_curve_p(y);
        EXPECT_NEAR(p->cap_fy, R, 1e-4 * R) << c.name;
        moves.push_back(y);
    }
    ASSERT_EQ(moves.size(), 3u);
    EXPECT_NEAR(moves[0], moves[1], 3e-5 * moves[0]);
    EXPECT_NEAR(moves[0], moves[2], 3e-5 * moves[0]);
}

// The p-factors printed for the stopped point are those of the reported
// displacement: the row pairs (0.5 along y, 0.9 along z) weighted by the
// direction (cy, cz) of the cap's movement (uy, uz) at the origin,
// sqrt((0.5 cy)^2 + (0.9 cz)^2); the y-factors stay 1. Printed with four
// decimals; the printed displacements move the weights by far less.
TEST(StoppedShortCapFactors, TheFactorsPrintedAreThoseOfTheDirectionReported) {
    const std::string name = "group_reduction_overload_3d";
    const PrintedRun r = run_printed(name, deck_text(name), run_dir("factors", name));
    const Point* p = only_point(r);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->code, 2);
    ASSERT_GE(p->disp.size(), 3u);
    const double uy = p->disp[1], uz = p->disp[2], a = std::hypot(uy, uz);
    ASSERT_GT(a, 0.0);
    const double cy = std::fabs(uy) / a, cz = std::fabs(uz) / a;
    const double expected = std::hypot(0.5 * cy, 0.9 * cz);
    std::vector<std::vector<double>> rows;
    for (std::size_t k = 0; k < r.results.size(); ++k) {
        if (!has(r.results[k], "GROUP NO     P-FACTOR     Y-FACTOR")) continue;
        for (std::size_t j = k + 2; j < r.results.size(); ++j) {
            const std::vector<double> v = numbers(r.results[j]);
            if (v.size() != 3) break;
            rows.push_back(v);
        }
    }
    ASSERT_EQ(rows.size(), r.echo.piles.size());
    for (const std::vector<double>& row : rows) {
        EXPECT_NEAR(row[1], expected, 6e-5) << "row " << row[0];
        EXPECT_EQ(row[2], 1.0);
    }
}

// The pile and cap on their own curves carry 103 kips along y (the deck
// scaled to it completes), so 150 kips stops short within one halving of
// that: a stepping that halves down to 1/64 of the load reaches at least
// 103 kips less 150 / 64 kips.
TEST(StoppedShortCapOwnCurvesOverloaded, StopsWithinOneHalvingOfALoadItCarries) {
    const std::string name = "embedded_cap_user_curves_overload_3d";
    const std::string deck = deck_text(name);
    const double load = 150000.0, carried = 103000.0;
    const std::string below_name = name + "_carried";
    const PrintedRun below = run_printed(below_name, scaled(deck, carried / load), run_dir("halving", below_name));
    const Point* b = only_point(below);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->code, 1) << "the neighbour below is carried whole";
    const PrintedRun r = run_printed(name, deck, run_dir("halving", name));
    const Point* p = only_point(r);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->code, 2);
    const double f = exact_fraction(p->fraction);
    EXPECT_GE(f * load, carried - load / 64.0);
    EXPECT_LT(f, 1.0);
}

}  // namespace stopped_short_cap
}  // namespace physics
