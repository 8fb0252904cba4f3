// A deck and its exact SI twin take the same decisions in the cap iterations
// and in the piles' own iterations.
//
// Three piles on their own user p-y set under a cap embedded 4 ft, 2D, with a
// pile tolerance of 1e-8 in (2.54e-10 m), at cap tolerances from 1e-5 to
// 1e-8. The absolute bounds of the displacement test are lengths: taken in
// the deck's unit they would accept in metres an increment 39 times larger
// than in inches, and the SI twin would stop its iterations earlier. Here
// both complete every case with the same number of cap iterations, and the
// cap's displacement at the origin agrees to its printed digits.
//
// A family of three piles on their own user p-y set at the ground (pinned or
// fixed heads, a lateral or a combined load and its mirror image, tests/decks
// own_set_*_2d.dat, written by bench/boundary_twin_decks.py --test-decks,
// which sweeps the whole family with --family). A pile on its own set starts
// its iterations from moduli growing with depth; taken as the depth itself
// in the deck's unit they would be 271 times stiffer in SI than in English
// (one kN/m3 against one lb/in3), the twins would take other pile
// iterations, and the cap's states would part by up to the pile tolerance
// (2.8e-6 of the displacement at a pile tolerance of 1e-6 in). The twins are
// one computation in two units: their states agree to rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct TwinRun {
    std::int32_t status = -1;
    int completed = 0;
    std::vector<int> iterations;           // per case
    std::vector<std::vector<double>> disp;  // per case: vertical, horizontal, rotation
    std::vector<std::vector<double>> state; // per case: the same on the cap dump's ten digits
};

std::vector<double> numbers_of(const std::string& l) {
    std::istringstream in(l);
    std::vector<double> v;
    double x;
    while (in >> x) v.push_back(x);
    return v;
}

TwinRun run_deck(const std::string& deck) {
    runtest::RunFolder folder;
    TwinRun r;
    r.status = folder.run_engine(deck);
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE)))
        if (l.find("ANALYSIS COMPLETED") != std::string::npos) ++r.completed;
    for (const std::string& l : runtest::records(folder.file(io::L_RUNTIME_LOG)))
        if (l.find("NUMBER OF GLOBAL ITERATIONS =") != std::string::npos)
            r.iterations.push_back(static_cast<int>(numbers_of(l.substr(l.find('=') + 1)).at(0)));
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 1 < out.size(); ++k)
        if (out[k].find("* DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *") != std::string::npos && k + 3 < out.size())
            r.disp.push_back(numbers_of(out[k + 3]));
    // The last displacement of each case's cap iterations.
    for (const std::string& l : runtest::records(folder.file(io::L_CAP_ITERATION_DUMP))) {
        if (l.rfind("LOAD CASE", 0) == 0) r.state.emplace_back();
        else if (l.rfind("DV ", 0) == 0 && !r.state.empty()) r.state.back() = numbers_of(l.substr(3));
    }
    return r;
}

TwinRun run(const std::string& name, const std::string& tolerance) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/physics/decks/" + name + ".dat");
    EXPECT_EQ(testsupport::replace_all(deck, "\n1.0E-6 ", "\n" + tolerance + " "), 2u);
    return run_deck(deck);
}

class UnitTwinDecisions : public ::testing::TestWithParam<const char*> {};

TEST_P(UnitTwinDecisions, SameIterationsAndStateInEnglishAndSI) {
    const TwinRun en = run("own_set_embedded_cap_2d", GetParam());
    const TwinRun si = run("own_set_embedded_cap_2d_si", GetParam());
    ASSERT_EQ(en.status, 0);
    ASSERT_EQ(si.status, 0);
    EXPECT_EQ(en.completed, 2);
    EXPECT_EQ(si.completed, 2);
    ASSERT_EQ(en.iterations.size(), 2u);
    EXPECT_EQ(si.iterations, en.iterations);
    ASSERT_EQ(en.disp.size(), 2u);
    ASSERT_EQ(si.disp.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(en.disp[c].size(), 3u);
        ASSERT_EQ(si.disp[c].size(), 3u);
        // Inches and metres for the translations; the rotation as it stands.
        for (std::size_t k = 0; k < 3; ++k) {
            const double a = en.disp[c][k], b = si.disp[c][k] / (k < 2 ? 0.0254 : 1.0);
            // Six printed digits in either system (the physics layer checks
            // the twins within 1e-6 on their full digits).
            EXPECT_NEAR(b, a, 1e-5 * std::fabs(a)) << "case " << c + 1 << ", component " << k + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CapTolerances, UnitTwinDecisions, ::testing::Values("1.0E-5", "1.0E-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param[5] == '5' ? "one_in_1e5" : "one_in_1e8");
                         });

// A family member by its stem in tests/decks: its tolerances and loads are
// written in the deck.
class OwnSetTwinFamily : public ::testing::TestWithParam<const char*> {};

TEST_P(OwnSetTwinFamily, SameIterationsAndStateInEnglishAndSI) {
    const std::string stem = std::string(PILECAP_TEST_DIR) + "/decks/" + GetParam();
    const TwinRun en = run_deck(runtest::read_file(stem + ".dat"));
    const TwinRun si = run_deck(runtest::read_file(stem + "_si.dat"));
    ASSERT_EQ(en.status, 0);
    ASSERT_EQ(si.status, 0);
    EXPECT_EQ(en.completed, 2);
    EXPECT_EQ(si.completed, 2);
    EXPECT_EQ(si.iterations, en.iterations);
    ASSERT_EQ(en.state.size(), 2u);
    ASSERT_EQ(si.state.size(), 2u);
    for (std::size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(en.state[c].size(), 3u);
        ASSERT_EQ(si.state[c].size(), 3u);
        // The mirror image moves the cap the other way along y.
        EXPECT_GT(en.state[c][1] * (c == 0 ? 1.0 : -1.0), 0.0) << "case " << c + 1;
        for (std::size_t k = 0; k < 3; ++k) {
            const double a = en.state[c][k], b = si.state[c][k] / (k < 2 ? 0.0254 : 1.0);
            // Ten digits in the dump: equal but for their last digit.
            EXPECT_NEAR(b, a, 1e-8 * std::fabs(a)) << "case " << c + 1 << ", component " << k + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeadsAndLoads, OwnSetTwinFamily,
                         ::testing::Values("own_set_pinned_lateral_2d", "own_set_pinned_combined_2d",
                                           "own_set_pinned_heavy_2d", "own_set_fixed_combined_2d"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(8);
                         });

}  // namespace
}  // namespace pilecap
