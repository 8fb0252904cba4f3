// A 3D group of nine piles, each with its own generated load-settlement and
// torque-rotation curve (deck tests/decks/generated_curves_group_3d.dat):
// one thread and eight threads write the same bytes into every report and
// work file the run leaves, apart from the records that carry the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The deck with the thread setting of its two load cases and its
// combination replaced by threads.
std::string deck_with_threads(int threads) {
    return testsupport::with_threads(
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/generated_curves_group_3d.dat"), threads, 3);
}

constexpr int COMPARED[] = {L_ECHO_REPORT,          L_RESULTS_REPORT,     L_SUMMARY_REPORT, L_PLOT_FILE,
                            L_STATUS_FILE,          L_RESULTS_PLOT,       L_LOAD_TRANSFER_REPORT,
                            L_CAP_ITERATION_DUMP,   L_AXIAL_DISTRIBUTION, L_TZ_CURVE};

TEST(ThreadIdentityGeneratedCurves, OneAndEightThreadsWriteTheSameReports) {
    const testsupport::DeckRun one = testsupport::run_deck(deck_with_threads(1));
    const testsupport::DeckRun eight = testsupport::run_deck(deck_with_threads(8));
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(eight.status, 0);
    for (int line : COMPARED) {
        EXPECT_FALSE(one.file(runtest::role(line)).empty()) << "file of line " << line;
        EXPECT_EQ(one.file(runtest::role(line)), eight.file(runtest::role(line))) << "file of line " << line;
    }
    // Every pile's own curve is generated and echoed: nine of each family.
    std::size_t families = 0;
    for (const std::string& r : one.file(runtest::role(L_ECHO_REPORT)))
        if (r == "       NUM OF CURVES  9") ++families;
    EXPECT_EQ(families, 2u);
}

}  // namespace
}  // namespace pilecap
