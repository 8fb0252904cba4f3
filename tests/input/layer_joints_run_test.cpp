// Whole runs over soil layers that do not quite join: a gap or an overlap
// between consecutive layers runs with a warning on the results report and
// the log naming both layers; layers that meet (within rounding) or have no
// thickness run without one; layer tops far above the piles are refused at
// input at once instead of laying out nodes for ever.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/run_status.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace {


std::string layered_deck() { return testsupport::read_file(std::filesystem::path(PILECAP_TEST_DIR) / "decks" / "layered_clay_2d.dat"); }

bool holds_text(const std::vector<std::string>& records, const std::string& text) {
    for (const auto& r : records)
        if (r.find(text) != std::string::npos) return true;
    return false;
}

struct JointCase {
    const char* label;
    const char* to;        // new limits of layer 2 (its top meets layer 1's bottom at 1.5 ft)
    const char* warning;   // text of the warning, empty when none is due
};

// The case as a failing test and the list of tests show it.
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.label; }

const JointCase JOINTS[] = {
    {"gap", "1.6 3.0", "THERE IS A GAP BETWEEN THE BOTTOM OF SOIL LAYER  1"},
    {"overlap", "1.4 3.0", "SOIL LAYER  1 OVERLAPS SOIL LAYER  2"},
    // 1.5 written with rounding in the sixth significant digit after 1.
    {"rounding", "1.5000001 3.0", ""},
};

class LayerJoint : public ::testing::TestWithParam<JointCase> {};

TEST_P(LayerJoint, WarnedOnResultsReportAndLogNamingBothLayers) {
    const JointCase& c = GetParam();
    const testsupport::DeckRun run = testsupport::run_deck(testsupport::replaced(layered_deck(), "1.5 3.0", c.to));
    EXPECT_EQ(run.status, 0);
    const auto& report = run.file("run.out");
    const auto& log = run.file("run.log");
    if (*c.warning == '\0') {
        EXPECT_FALSE(holds_text(report, "GAP BETWEEN")) << c.label;
        EXPECT_FALSE(holds_text(report, "OVERLAPS SOIL LAYER")) << c.label;
        return;
    }
    EXPECT_TRUE(holds_text(report, c.warning)) << c.label;
    EXPECT_TRUE(holds_text(log, c.warning)) << c.label;
}

INSTANTIATE_TEST_SUITE_P(Input, LayerJoint, ::testing::ValuesIn(JOINTS),
                         [](const auto& info) { return std::string(info.param.label); });

// A layer of no thickness between two others runs, silently: its top and
// bottom are both the boundary of its neighbours.
TEST(LayerJointRun, ZeroThicknessLayerRunsWithoutWarning) {
    std::string deck = layered_deck();
    testsupport::replace_once(deck, "9\n1 1\n0.0 1.5\n", "10\n1 1\n0.0 1.5\n");
    testsupport::replace_once(deck, "2 1\n1.5 3.0\n",
                 "9 1\n1.5 1.5\n2 9\n100.0 300.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n"
                 "100.0 300.0 0.0 0.0 0.0 0.01 0.0 0.0 0.0\n2 1\n1.5 3.0\n");
    const testsupport::DeckRun run = testsupport::run_deck(deck);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(holds_text(run.file("run.out"), "GAP BETWEEN"));
    EXPECT_FALSE(holds_text(run.file("run.out"), "OVERLAPS SOIL LAYER"));
}

// Layer tops 2e8 ft and 2^31 ft above the ground of the deck: refused at
// input, the run ends at once with the input status.
TEST(LayerJointRun, FarLayerTopsEndAtOnce) {
    for (const char* top : {"-2e8 1.5", "-2147483648 1.5"}) {
        const testsupport::DeckRun run = testsupport::run_deck(testsupport::replaced(layered_deck(), "0.0 1.5", top));
        EXPECT_EQ(run.status, pilecap::ST_INPUT_INVALID) << top;
        EXPECT_TRUE(holds_text(run.file("run.log"), "LIMITS OF SOIL LAYER 1")) << top;
    }
}

}  // namespace
