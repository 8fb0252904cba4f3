// Whole runs of the four-pile group of tests/decks/linear_group_3d.dat with
// its soil given as user-defined p-y curves instead of the elastic subgrade:
// once as a soil layer of criterion 5 (the piles name the set with a negative
// number), once as every pile's own set. The curves are straight lines
// p = 1200 y (lb/in, y in in) at x = 0 and x = 80 ft, the subgrade of the
// deck's elastic layer, k_h = D ES = 12 x 100.
//
// Unlike the elastic-subgrade criterion, the user curves also act at the
// node on the ground surface, so the pinned heads follow the plain
// beam-on-elastic-foundation answer of a long pile (beta L = 8.2):
//   beta = (k_h / (4 EI))^(1/4) = 0.0136270077 /in, EI = 8.7e9 lb in^2,
//   y0 = 2 H beta / k_h = 0.22711679458488845 in for H = 10000 lb per pile,
// to the truncation of the central differences, of order (beta h)^2
// (tolerance half of that, 0.33 % at h = 6 in), as in linear_group_test.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "pilecap.h"
#include "io/file_units.h"
#include "model/run_status.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"

#include "cap/linear_group_deck.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace linear_group_deck;
constexpr double H_INCREMENT = 6.0;  // 600 in in 100 increments

const char* const USER_SECTION =
    "* USER P-Y CURVES: P = 1200 Y AT TWO DEPTHS\n"
    "1\n"
    "1 2\n"
    "0.0\n"
    "3\n"
    "0.0 0.0\n"
    "1200.0 1.0\n"
    "120000.0 100.0\n"
    "DEEPEST\n"
    "3\n"
    "0.0 0.0\n"
    "1200.0 1.0\n"
    "120000.0 100.0\n";

enum class Road { layer, own };

// The deck with user p-y curves on the given road, the deeper curve at
// `deepest` ft.
std::string make_deck(Road road, const char* deepest, int& edits) {
    const std::string base = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat");
    std::string section = USER_SECTION;
    section.replace(section.find("DEEPEST\n"), 7, deepest);
    std::istringstream in(base);
    std::string out;
    edits = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") {
            line = "1 3 0 0 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";  // the user p-y section follows
            ++edits;
        } else if (line == "1 1 1 0 1 1 0 0 0 0") {
            line = road == Road::layer ? "1 1 1 -1 1 1 0 0 0 0" : "1 1 1 1 1 1 0 0 0 0";
            ++edits;
        } else if (road == Road::layer && line == "1 12") {
            line = "1 5";
            ++edits;
        } else if (line == "* PILES WITH GENERATED LOAD-SETTLEMENT CURVES") {
            out += section;
            ++edits;
        }
        out += line + "\n";
    }
    return out;
}

class UserCurvesGroup : public ::testing::Test {
protected:
    std::int32_t run(Road road, const char* deepest = "80.0") {
        folder_.write_names();
        int edits = 0;
        runtest::write_file(folder_.file(L_INPUT_DATA), make_deck(road, deepest, edits));
        EXPECT_EQ(edits, road == Road::layer ? 7 : 6);
        return IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    }
    std::string text(int line) { return runtest::read_file(folder_.file(line)); }
    static double cap(int k) { return cap_envelope.disp_max[static_cast<std::size_t>(k - 1)]; }
    static double top(int c, int i) { return pile_top_results.value(c, i); }
    runtest::RunFolder folder_;
};

TEST_F(UserCurvesGroup, LinearCurvesGiveTheElasticFoundationAnswer) {
    for (Road road : {Road::layer, Road::own}) {
        SCOPED_TRACE(road == Road::layer ? "criterion-5 layer" : "own set");
        ASSERT_EQ(run(road), ST_OK) << text(L_RUNTIME_LOG);
        const double bh = BETA * H_INCREMENT;
        EXPECT_LT(std::fabs(cap(2) - Y0_FREE) / Y0_FREE, 0.5 * bh * bh) << cap(2);
        for (int k : {1, 3, 4, 5, 6}) EXPECT_NEAR(cap(k), 0.0, 1e-9) << "cap component " << k;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(top(8, i), H_TOTAL / 4, 1e-4 * H_TOTAL / 4) << "pile " << i;
            EXPECT_NEAR(top(12, i), 0.0, 1e-6) << "pinned head moment, pile " << i;
        }
        EXPECT_EQ(text(L_RUNTIME_LOG).find("P-Y CURVES DO NOT EXTEND"), std::string::npos);
    }
}

TEST_F(UserCurvesGroup, CurvesStoppingAboveTheTipAreReported) {
    // The deeper curve at 30 ft, the tips at 50 ft: every pile evaluation
    // meets the end of the curves, on both reports, with the pile number.
    for (Road road : {Road::layer, Road::own}) {
        SCOPED_TRACE(road == Road::layer ? "criterion-5 layer" : "own set");
        run(road, "30.0");
        const std::string record = "  -  P-Y CURVES DO NOT EXTEND THE LENGTH OF THE PILE, PILE GROUP =     1\r\n";
        EXPECT_NE(text(L_RESULTS_REPORT).find(record), std::string::npos);
        EXPECT_NE(text(L_RUNTIME_LOG).find(record), std::string::npos);
    }
}

}  // namespace
}  // namespace pilecap
