// A whole 3D run of four piles in sand, API sand and silt layers (deck
// tests/decks/granular_group_3d.dat): it completes, its reports carry no
// undefined numbers, and 1 and 8 threads give the same report bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"

namespace pilecap {
namespace {

// The deck with the thread setting of its one load case replaced.
std::string deck_with_threads(int threads) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/granular_group_3d.dat");
    const std::string line = "\n1 0 1 1 0 100 100\n";
    const std::size_t at = deck.find(line);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        deck.replace(at, line.size(), "\n1 0 " + std::to_string(threads) + " 1 0 100 100\n");
    return deck;
}

// Report files that must not depend on the thread count, without the
// records that carry the clock (date, time, timing).
struct Reports {
    std::int32_t status = -1;
    std::vector<std::vector<std::string>> files;
};

bool clock_record(const std::string& r) {
    for (const char* mark : {"DATE", "TIME", "Time", "time"})
        if (r.find(mark) != std::string::npos) return true;
    return false;
}

Reports run_with(int threads) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck_with_threads(threads));
    Reports out;
    out.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    for (int line : {L_ECHO_REPORT, L_RESULTS_REPORT, L_SUMMARY_REPORT, L_RESULTS_PLOT, L_STATUS_FILE}) {
        std::vector<std::string> kept;
        for (const std::string& r : runtest::records(folder.file(line)))
            if (!clock_record(r)) kept.push_back(r);
        out.files.push_back(kept);
    }
    return out;
}

TEST(GranularRun, CompletesWithTheSameReportsAtOneAndEightThreads) {
    const Reports one = run_with(1);
    const Reports eight = run_with(8);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(eight.status, 0);
    ASSERT_EQ(one.files.size(), eight.files.size());
    for (std::size_t f = 0; f < one.files.size(); ++f) {
        EXPECT_FALSE(one.files[f].empty()) << f;
        EXPECT_EQ(one.files[f], eight.files[f]) << "file " << f;
        for (const std::string& r : one.files[f]) {
            EXPECT_EQ(r.find("NaN"), std::string::npos) << r;
            EXPECT_EQ(r.find("Infinity"), std::string::npos) << r;
        }
    }
}

struct BadFriction {
    const char* name;
    const char* row;      // the layer's value rows as the deck has them
    const char* zero;     // the same rows with phi = 0
    std::int32_t status;
    const char* message;  // end-of-run message on the runtime log
    const char* warning;  // first line of the criterion's warning
};

class BadFrictionRun : public ::testing::TestWithParam<BadFriction> {};

// A zero friction angle in a layer ends the run with its status, its warning
// and its message, and no undefined number reaches a report.
TEST_P(BadFrictionRun, EndsWithTheStatusAndItsMessage) {
    const BadFriction& b = GetParam();
    runtest::RunFolder folder;
    folder.write_names();
    std::string deck = deck_with_threads(2);
    std::size_t at;
    while ((at = deck.find(b.row)) != std::string::npos) deck.replace(at, std::string(b.row).size(), b.zero);
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), b.status);
    const std::string log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find(b.message), std::string::npos) << log;
    EXPECT_NE(log.find(b.warning), std::string::npos) << log;
    for (int line : {L_RESULTS_REPORT, L_ECHO_REPORT}) {
        const std::string text = runtest::read_file(folder.file(line));
        EXPECT_EQ(text.find("NaN"), std::string::npos);
        EXPECT_EQ(text.find("Infinity"), std::string::npos);
    }
}

const BadFriction BAD_FRICTION[] = {
    {"sand", "110.0 0.0 35.0", "110.0 0.0 0.0", 30, "SAND, THE FRICTION ANGLE IS ZERO",
     "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT"},
    {"api_sand", "60.0 0.0 33.0", "60.0 0.0 0.0", 30, "SAND, THE FRICTION ANGLE IS ZERO",
     "THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT"},
    // The layer's first node sits on the boundary, where the lookup still
    // gives the friction angle of the layer above: the second node stops it.
    {"silt", "0.0 30.0 0.0", "0.0 0.0 0.0", 28, "SILT, THE FRICTION ANGLE IS ZERO",
     "THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT"},
};

INSTANTIATE_TEST_SUITE_P(Layers, BadFrictionRun, ::testing::ValuesIn(BAD_FRICTION),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
