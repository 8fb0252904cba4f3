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
    std::vector<std::string> log, status_lines;
};

TargetRun run_target_text(const std::string& deck) {
    runtest::RunFolder folder;
    TargetRun r;
    r.status = folder.run_engine(deck);
    r.log = runtest::records(folder.file(L_RUNTIME_LOG));
    r.status_lines = runtest::records(folder.file(L_STATUS_FILE));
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

}  // namespace
}  // namespace pilecap
