// A whole 2D run through the entry function: two real pile solutions under
// a rigid cap, checked against the closed-form solution of the linear problem
// and against the equilibrium of the cap.
//
// Deck tests/decks/linear_group_2d.dat: two vertical piles with pinned heads
// at y = +-36 in, heads on the ground surface, 50 ft long, elastic section
// EI = 8.7e9 lb-in^2, width 12 in, in an elastic subgrade with
// k_h = D ES = 1200 lb/in^2 (as tests/decks/linear_group_3d.dat, which
// derives the head stiffness); linear user axial curves ka = 1e6 lb/in.
//
// Lateral load H at the origin: each pile carries H / 2 with no moment, and
//   y0 = 2 (H / 2) beta / (k_h (1 - beta h)),  beta = (k_h / (4 EI))^(1/4),
// beta h = 0.0817620, truncation below half of (beta h)^2.
// Vertical load V and moment M at the origin on pinned heads: the axial
// springs carry both, x0 = V / (2 ka), rotation M / (2 ka 36^2), axial
// forces V / 2 +- M / (2 * 36). Values worked by hand from these formulas.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "pilecap.h"
#include "io/file_units.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "cap/linear_group_deck.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace linear_group_deck;
constexpr double BETA_H = BETA * 600.0 / 100.0;
constexpr const char* DECK_LOAD = "0.0 20000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0";

struct LoadRow {
    const char* name;
    double v, h, m;  // vertical force, horizontal force, moment at the origin (lb, lb-in)
    int threads = 1;
};

std::string deck_with_load(const LoadRow& r) {
    std::string text = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_2d.dat");
    const auto at = text.find(DECK_LOAD);
    if (at == std::string::npos) return {};
    char load[128];
    std::snprintf(load, sizeof load, "%.1f %.1f %.1f 0.0 0.0 0.0 0.0 0.0 0.0", r.v, r.h, r.m);
    text.replace(at, std::string(DECK_LOAD).size(), load);
    return testsupport::with_threads(text, r.threads, 1);
}

std::int32_t run(const LoadRow& r, std::string& log, std::string& results) {
    runtest::RunFolder folder;
    folder.write_names();
    const std::string deck = deck_with_load(r);
    EXPECT_FALSE(deck.empty());
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    const std::int32_t status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    log = runtest::read_file(folder.file(L_RUNTIME_LOG)) + runtest::read_file(folder.file(L_STATUS_FILE));
    results = runtest::read_file(folder.file(L_RESULTS_REPORT));
    return status;
}

double cap(int k) { return cap_envelope.disp_max[static_cast<std::size_t>(k - 1)]; }
// Head values of pile i in global axes: 1-3 displacement, 4-6 force.
double top(int c, int i) { return pile_top_results.value(c, i); }

// The pile-head forces summed at the origin balance the applied load, and
// the two piles, symmetric about the origin, share it as the closed forms say.
TEST(LinearGroup2D, PileHeadForcesBalanceTheCapLoadAndFollowTheClosedForms) {
    const LoadRow rows[] = {
        {"lateral", 0.0, 20000.0, 0.0},
        {"vertical and moment", 20000.0, 0.0, 720000.0},
        {"all three", 20000.0, 20000.0, 720000.0},
    };
    for (const LoadRow& r : rows) {
        SCOPED_TRACE(r.name);
        std::string log, results;
        ASSERT_EQ(run(r, log, results), 0) << log;
        EXPECT_NE(log.find("ANALYSIS COMPLETED"), std::string::npos) << log;
        EXPECT_NE(results.find("* TABLE L *   COMPUTATION ON PILE CAP"), std::string::npos);
        EXPECT_NE(results.find("NUMBER OF ITERATIONS = "), std::string::npos);
        const double tol = 1e-4 * std::max({std::fabs(r.v), std::fabs(r.h), std::fabs(r.m) / ARM});
        double sum_n = 0.0, sum_h = 0.0, sum_m = 0.0;
        const double y_of[] = {ARM, -ARM};
        for (int i = 1; i <= 2; ++i) {
            sum_n += top(4, i);
            sum_h += top(5, i);
            sum_m += top(6, i) - y_of[i - 1] * top(4, i);
            EXPECT_NEAR(top(6, i), 0.0, tol) << "pinned head moment, pile " << i;
            // Axial forces change the lateral stiffness of a pile (by about
            // 0.3 % at 20 kips), so the shares are equal only without them.
            if (r.v == 0.0 && r.m == 0.0) {
                EXPECT_NEAR(top(5, i), r.h / 2, tol) << "equal lateral shares, pile " << i;
            }
        }
        EXPECT_NEAR(sum_n, r.v, tol);
        EXPECT_NEAR(sum_h, r.h, tol);
        EXPECT_NEAR(std::fabs(sum_m), r.m, tol * ARM);
        // axial forces V / 2 +- M / (2 * 36), whatever the sign convention of the rotation
        const double lo = std::min(top(4, 1), top(4, 2)), hi = std::max(top(4, 1), top(4, 2));
        EXPECT_NEAR(lo, r.v / 2 - r.m / (2 * ARM), tol);
        EXPECT_NEAR(hi, r.v / 2 + r.m / (2 * ARM), tol);
        EXPECT_NEAR(cap(1), r.v / (2 * KA), 1e-4 * r.v / KA + 1e-9);
        EXPECT_NEAR(std::fabs(cap(3)), r.m / (2 * KA * ARM * ARM), 1e-4 * r.m / (KA * ARM * ARM) + 1e-12);
        const double y0 = 2 * (r.h / 2) * BETA / (1200.0 * (1 - BETA_H));
        if (r.v == 0.0 && r.m == 0.0) {
            EXPECT_NEAR(cap(2), y0, 0.5 * BETA_H * BETA_H * y0 + 1e-9);
        }
    }
}

// The report text without the lines that carry the date and time of the run.
std::string without_clock(const std::string& text) {
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(at, end - at);
        if (line.find("Date:") == std::string::npos && line.find("Time:") == std::string::npos) out += line;
        at = end;
    }
    return out;
}

// The pile loops of the final pass and the report regions sum and write in
// pile order: one and two threads give the same results report.
TEST(LinearGroup2D, OneAndTwoThreadsGiveTheSameResultsReport) {
    std::string log1, one, log2, two;
    ASSERT_EQ(run({"one thread", 20000.0, 20000.0, 720000.0, 1}, log1, one), 0) << log1;
    ASSERT_EQ(run({"two threads", 20000.0, 20000.0, 720000.0, 2}, log2, two), 0) << log2;
    ASSERT_NE(one.find("* TABLE L *"), std::string::npos);
    EXPECT_EQ(without_clock(one), without_clock(two));
}

}  // namespace
}  // namespace pilecap
