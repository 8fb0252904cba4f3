// Whole runs of tests/decks/factored_curves_2d.dat: one fixed-head 24 in
// pile, 40 ft in 80 increments of 6 in, through soft clay (0 to 10 ft),
// sand (10 to 20 ft), stiff clay without free water (20 to 30 ft) and weak
// rock (below 30 ft), with the group factors p_mult 0.5 and y_mult 2, under
// 20 kips; once as it stands and once in soil that moves 0.2 in along the
// load at every depth.
//
// The group factors stretch each node's curve: the report's generated
// curve at a node's depth prints the points (yw y_mult, p_mult p(yw)) of
// its working deflections yw. A second run asks for the curve at each
// chosen node's depth at yw = |y - s| / y_mult, y the node's deflection and
// s the soil movement of the first run: the printed point must then lie at
// the node's own relative deflection (to the 8 digits the plot file prints),
// and its force must be the node's reaction. The reaction a report gives
// is the last iteration's secant times the final deflection, which the
// pile tolerance (1e-8 in) leaves a few millionths off the curve: 2e-5 of
// the force, the 5 digits of a report, holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

constexpr double Y_MULT = 2.0;
constexpr double MOVEMENT = 0.2;  // in, along y at every depth
constexpr double NODE_SPACING_FT = 0.5;

// Nodes (0 at the head) inside each layer, none on a boundary.
constexpr int CHOSEN[] = {5, 10, 15, 25, 30, 35, 45, 50, 55, 63, 67};

struct NodeState {
    double y = 0.0, p = 0.0;
};

std::string base_deck(bool moving) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/factored_curves_2d.dat");
    if (!moving) return deck;
    testsupport::replace_once(deck, "1 2 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0",
                              "1 2 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0 0");
    deck += "* GLOBAL SOIL MOVEMENT: 0.2 IN ALONG Y AT EVERY DEPTH\n2\n0.0 0.2 0.0\n100.0 0.2 0.0\n";
    return deck;
}

// Runs a deck in a fresh folder; the nodes' deflections and reactions and
// the two-number records of the plot file (the printed curve points).
struct RunResult {
    std::int32_t status = -1;
    std::vector<NodeState> nodes;
    std::vector<std::pair<double, double>> points;
};

RunResult run(const std::string& deck) {
    runtest::RunFolder folder;
    RunResult r;
    r.status = folder.run_engine(deck);
    for (int j = 0; j <= 80; ++j)
        r.nodes.push_back({pile_distribution.value(j, pile::RC_DEFL_Y, 1), pile_distribution.value(j, pile::RC_SOIL_Y, 1)});
    for (const std::string& rec : runtest::records(folder.file(L_PLOT_FILE))) {
        std::istringstream in(rec);
        std::vector<double> v;
        double x;
        while (in >> x) v.push_back(x);
        if (v.size() == 2 && in.eof()) r.points.emplace_back(v[0], v[1]);
    }
    return r;
}

std::string real_text(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

class FactoredCurves : public ::testing::TestWithParam<bool> {};

TEST_P(FactoredCurves, EveryReactionLiesOnThePrintedCurve) {
    const bool moving = GetParam();
    const std::string deck = base_deck(moving);
    const RunResult first = run(deck);
    ASSERT_EQ(first.status, 0);
    // The requests: per chosen node, its depth and two working deflections,
    // the node's and 1.5 times it (a curve needs two points).
    std::string requests = std::to_string(std::size(CHOSEN)) + "\n";
    std::vector<double> relative;
    for (int j : CHOSEN) {
        const double y = first.nodes[static_cast<std::size_t>(j)].y;
        const double rel = std::fabs(y - (moving ? MOVEMENT : 0.0));
        ASSERT_GT(rel, 1e-9) << j;
        relative.push_back(rel);
        requests += "1 " + real_text(j * NODE_SPACING_FT) + "\n2\n" + real_text(rel / Y_MULT) + " " +
                    real_text(1.5 * rel / Y_MULT) + "\n";
    }
    std::string second_deck = deck;
    testsupport::replace_once(second_deck, "1\n1 5.0\n0\n", requests);
    const RunResult second = run(second_deck);
    ASSERT_EQ(second.status, 0);
    ASSERT_EQ(second.points.size(), 2 * std::size(CHOSEN));
    for (std::size_t k = 0; k < std::size(CHOSEN); ++k) {
        const int j = CHOSEN[k];
        SCOPED_TRACE("node at " + real_text(j * NODE_SPACING_FT) + " ft");
        // The run with the requests analyses the same pile.
        EXPECT_EQ(second.nodes[static_cast<std::size_t>(j)].y, first.nodes[static_cast<std::size_t>(j)].y);
        const auto [py, pp] = second.points[2 * k];
        EXPECT_NEAR(py, relative[k], 1e-7 * relative[k]);
        const double reaction = std::fabs(first.nodes[static_cast<std::size_t>(j)].p);
        EXPECT_GT(reaction, 0.0);
        EXPECT_NEAR(pp, reaction, 2e-5 * reaction);
    }
}

INSTANTIATE_TEST_SUITE_P(Py, FactoredCurves, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "MovingSoil" : "StillSoil"); });

}  // namespace
}  // namespace pilecap
