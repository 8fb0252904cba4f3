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
#include "support/layers.h"

namespace pilecap {
namespace {

// The deck with the thread setting of every case and combination line
// ("i 0 1 1 0 100 100") replaced by threads.
std::string deck_with_threads(int threads) {
    const std::string deck =
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/generated_curves_group_3d.dat");
    const std::string from = " 0 1 1 0 100 100\n";
    const std::string to = " 0 " + std::to_string(threads) + " 1 0 100 100\n";
    std::string out;
    int replaced = 0;
    std::size_t start = 0;
    while (start < deck.size()) {
        std::size_t end = deck.find('\n', start);
        end = end == std::string::npos ? deck.size() : end + 1;
        std::string line = deck.substr(start, end - start);
        const std::size_t at = line.find(from);
        // A case or combination line: its index, then the fields above.
        if (at != std::string::npos && at > 0 && at + from.size() == line.size() &&
            line.find_first_not_of("0123456789") == at) {
            line.replace(at, from.size(), to);
            ++replaced;
        }
        out += line;
        start = end;
    }
    EXPECT_EQ(replaced, 3) << "two load cases and one combination";
    return out;
}

bool clock_record(const std::string& r) {
    for (const char* mark : {"DATE", "Date", "TIME", "Time", "time", "proc."})
        if (r.find(mark) != std::string::npos) return true;
    return false;
}

constexpr int COMPARED[] = {L_ECHO_REPORT,          L_RESULTS_REPORT,     L_SUMMARY_REPORT, L_PLOT_FILE,
                            L_STATUS_FILE,          L_RESULTS_PLOT,       L_LOAD_TRANSFER_REPORT,
                            L_CAP_ITERATION_DUMP,   L_AXIAL_DISTRIBUTION, L_TZ_CURVE};

struct RunFiles {
    std::int32_t status = -1;
    std::vector<std::vector<std::string>> files;
};

RunFiles run_with(int threads) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck_with_threads(threads));
    RunFiles out;
    out.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    for (int line : COMPARED) {
        std::vector<std::string> kept;
        for (const std::string& r : runtest::records(folder.file(line)))
            if (!clock_record(r)) kept.push_back(r);
        out.files.push_back(kept);
    }
    return out;
}

TEST(ThreadIdentityGeneratedCurves, OneAndEightThreadsWriteTheSameReports) {
    const RunFiles one = run_with(1);
    const RunFiles eight = run_with(8);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(eight.status, 0);
    ASSERT_EQ(one.files.size(), eight.files.size());
    for (std::size_t f = 0; f < one.files.size(); ++f) {
        EXPECT_FALSE(one.files[f].empty()) << "file of line " << COMPARED[f];
        EXPECT_EQ(one.files[f], eight.files[f]) << "file of line " << COMPARED[f];
    }
    // Every pile's own curve is generated and echoed: nine of each family.
    std::size_t families = 0;
    for (const std::string& r : one.files[0])
        if (r == "       NUM OF CURVES  9") ++families;
    EXPECT_EQ(families, 2u);
}

}  // namespace
}  // namespace pilecap
