// Deck tests/decks/stiff_clay_weak_rock_3d.dat: four piles in stiff clay
// without free water over weak rock, cyclic loading with no cycle count given
// (taken as one cycle), run through the entry function at one and at eight
// threads; and the reader's refusal of weak rock without a positive krm.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "model/run_status.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

std::string deck() {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/stiff_clay_weak_rock_3d.dat");
}

struct Outcome {
    std::int32_t status = -1;
    std::vector<std::string> results, echo, log;
};

Outcome run(const std::string& text) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), text);
    Outcome o;
    o.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    o.results = runtest::records(folder.file(L_RESULTS_REPORT));
    o.echo = runtest::records(folder.file(L_ECHO_REPORT));
    o.log = runtest::records(folder.file(L_RUNTIME_LOG));
    return o;
}

// Records without the date and time stamps of the report heads.
std::vector<std::string> without_stamps(std::vector<std::string> r) {
    std::erase_if(r, [](const std::string& s) {
        return s.find("Date:") != std::string::npos && s.find("Time:") != std::string::npos;
    });
    return r;
}

TEST(StiffClayWeakRockDeck, RunsAndGivesTheSameReportsAtOneAndEightThreads) {
    const Outcome one = run(deck());
    ASSERT_EQ(one.status, 0);
    const Outcome eight = run(testsupport::with_threads(deck(), 8, 1));
    ASSERT_EQ(eight.status, 0);
    ASSERT_GT(one.results.size(), 20u);
    EXPECT_EQ(without_stamps(one.results), without_stamps(eight.results));
    // The piles take the lateral load: no reported value is NaN or infinite.
    for (const std::string& r : one.results) {
        EXPECT_EQ(r.find("NaN"), std::string::npos) << r;
        EXPECT_EQ(r.find("Infinity"), std::string::npos) << r;
    }
}

TEST(StiffClayWeakRockDeck, WeakRockWithoutKrmIsRefusedNamingTheLayer) {
    const std::string row = "140.0 500.0 0.0 0.0 50000.0 0.0005 50.0 0.0 0.0";
    const Outcome o = run(testsupport::replaced(deck(), row, "140.0 500.0 0.0 0.0 50000.0 0.0 50.0 0.0 0.0"));
    EXPECT_EQ(o.status, ST_INPUT_INVALID);
    bool named = false;
    for (const std::string& r : o.log)
        if (r.find("deck.dat, LINE 65") != std::string::npos && r.find("KRM OF ROW 1 OF SOIL LAYER 2") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace pilecap
