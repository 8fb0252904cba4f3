// A whole run through the entry function on a deck of three load cases, the
// group solver replaced by a recorder: a stop request written during case 2
// ends the run at the next check with status 4.
#include <gtest/gtest.h>

#include <filesystem>

#include "pilecap.h"
#include "run/run_fixture.h"
#include "run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace testing_driver;

class EntryRun : public ::testing::Test {
protected:
    void SetUp() override {
        rec = Record{};
        analysis_services = AnalysisServices{};
        analysis_services.cap_solve = &record_solve_point;
    }
    void TearDown() override { analysis_services = AnalysisServices{}; }
};

TEST_F(EntryRun, ThreeCasesRunToTheEnd) {
    runtest::RunFolder folder;
    folder.write_names();
    std::filesystem::copy_file(std::filesystem::path(PILECAP_TEST_DIR) / "decks" / "driver_three_cases.dat",
                               folder.file(L_INPUT_DATA));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    ASSERT_EQ(rec.solves.size(), 3u);
    EXPECT_DOUBLE_EQ(rec.solves[2].applied[0], 300.0);
    EXPECT_EQ(runtest::read_file(folder.file(L_PROGRESS_FILE)), "- ANALYSIS FOR LOAD CASE   3/  3 FINISHED\r\n\r\n\r\n");
}

TEST_F(EntryRun, StopRequestDuringCaseTwoReturnsFour) {
    runtest::RunFolder folder;
    folder.write_names();
    std::filesystem::copy_file(std::filesystem::path(PILECAP_TEST_DIR) / "decks" / "driver_three_cases.dat",
                               folder.file(L_INPUT_DATA));
    const std::filesystem::path stop = folder.file(L_STOP_REQUEST);
    rec.on_solve = [&](SolveCall& c, std::int32_t&) {
        if (c.analysis_index == 2) runtest::write_file(stop, "1\r\n");
    };
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 4);
    EXPECT_EQ(rec.solves.size(), 2u);
    const std::string log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    EXPECT_NE(log.find("*** ANALYSIS STOPPED BY USER ***"), std::string::npos);
    EXPECT_EQ(log.find("LOAD CASE :     3"), std::string::npos);
}

}  // namespace
}  // namespace pilecap
