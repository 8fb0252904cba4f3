// Forty-nine piles with their own generated curves (deck
// tests/decks/generated_curves_group_49.dat), the last nine on a section
// without torsional rigidity: the torque-rotation curves are generated many
// at a time, yet the run reports exactly what generating them one after the
// other reports. Curve 41 is the first that fails; curves 42 to 49 fail as
// well, but nothing of them may reach a report or the status message.
#include <gtest/gtest.h>

#include <algorithm>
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

using testsupport::replace_once;

const char* const SECTION =
    "1 1 1 0\n'Steel pipe 16 x 0.5'\n16.0 15.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
    "11.2E6 24.35 731.9 731.9 0.0 1.640E10 0.0 0.0 29.0E6 0.0 50.27 0 0.0 0.0 0\n12 0 0.5 1 0 0\nPIPE16\n";

// Property set 2 is the pipe with GJ 0 (cross section 2); piles
// `first_failing` to 49 stand on it. Every case and the combination ask for
// `threads` threads.
std::string deck(int threads, int first_failing = 41) {
    std::string s = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/generated_curves_group_49.dat");
    replace_once(s, "* PILE PROPERTIES\n1\n1 1\n40 60.0 1\n0.0 60.0 1\n",
                 "* PILE PROPERTIES\n2\n1 1\n40 60.0 1\n0.0 60.0 1\n2 1\n40 60.0 1\n0.0 60.0 2\n");
    std::string no_gj = SECTION;
    replace_once(no_gj, "1 1 1 0\n", "2 1 1 0\n");
    replace_once(no_gj, " 0.0 1.640E10 ", " 0.0 0.0 ");
    replace_once(s, std::string("IN x 0.5 IN\n1\n") + SECTION, std::string("IN x 0.5 IN\n2\n") + SECTION + no_gj);
    for (int k = first_failing; k <= 49; ++k) {
        const std::string row = " 0 0 0 0 0 " + std::to_string(k) + " " + std::to_string(k) + "\n";
        replace_once(s, "\n2 2 1" + row, "\n2 2 2" + row);
    }
    return testsupport::with_threads(s, threads, 3);
}

std::size_t count_records(const std::vector<std::string>& records, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [&](const std::string& r) {
        return r.find(text) != std::string::npos;
    }));
}

TEST(GeneratedCurveFailure, OnlyTheFirstFailingCurveIsReported) {
    for (int threads : {1, 8}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        runtest::RunFolder folder;
        folder.write_names();
        runtest::write_file(folder.file(L_INPUT_DATA), deck(threads));
        EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_TORSION_RIGIDITY_ZERO);
        const auto log = runtest::records(folder.file(L_RUNTIME_LOG));
        EXPECT_EQ(count_records(log, "TORQUE-ROTATION CURVE "), 1u);
        EXPECT_EQ(count_records(log, "     TORQUE-ROTATION CURVE 41 OF PILE 41"), 1u);
        EXPECT_EQ(count_records(log, "GJ(TORSIONAL RIGIDITY) IS ZERO"), 1u);
        // One error line for the one segment of curve 41.
        EXPECT_EQ(count_records(runtest::records(folder.file(L_RESULTS_REPORT)), "GJ(TORSIONAL RIGIDITY) IS ZERO"),
                  1u);
        // All 49 load-settlement curves were generated (a t-z title each);
        // curves 1 to 41 printed their t-q curves before 41 failed.
        const auto ltr = runtest::records(folder.file(L_LOAD_TRANSFER_REPORT));
        EXPECT_EQ(count_records(ltr, "T-Z CURVES, PILE PROPERTY:"), 49u);
        EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY:"), 41u);
        EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY: 41"), 1u);
        EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY: 42"), 0u);
        // The failed family is not echoed; the axial one is.
        const auto echo = runtest::records(folder.file(L_ECHO_REPORT));
        EXPECT_EQ(count_records(echo, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY"), 1u);
        EXPECT_EQ(count_records(echo, "TORQUE-ROTATION CURVES GENERATED INTERNALLY"), 0u);
    }
}

// The curves are generated 32 at a time, and the next 32 are generated
// while the records of the last are written. A curve failing inside the
// first group (20), or as its last curve (32), stops the run there: the
// curves after it, already generated in part or in whole (33 to 49), leave
// no record anywhere, exactly as with one thread.
TEST(GeneratedCurveFailure, NothingOfTheCurvesAfterAFailureInTheFirstGroupIsReported) {
    for (int failing : {20, 32}) {
        for (int threads : {1, 8}) {
            SCOPED_TRACE("curve " + std::to_string(failing) + " fails, " + std::to_string(threads) + " threads");
            runtest::RunFolder folder;
            folder.write_names();
            runtest::write_file(folder.file(L_INPUT_DATA), deck(threads, failing));
            EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_TORSION_RIGIDITY_ZERO);
            const std::string n = std::to_string(failing);
            const auto log = runtest::records(folder.file(L_RUNTIME_LOG));
            EXPECT_EQ(count_records(log, "TORQUE-ROTATION CURVE "), 1u);
            EXPECT_EQ(count_records(log, "     TORQUE-ROTATION CURVE " + n + " OF PILE " + n), 1u);
            EXPECT_EQ(count_records(log, "GJ(TORSIONAL RIGIDITY) IS ZERO"), 1u);
            EXPECT_EQ(count_records(runtest::records(folder.file(L_RESULTS_REPORT)), "GJ(TORSIONAL RIGIDITY) IS ZERO"),
                      1u);
            // Curves 1 to `failing` printed their t-q title, the later ones none.
            const auto ltr = runtest::records(folder.file(L_LOAD_TRANSFER_REPORT));
            EXPECT_EQ(count_records(ltr, "T-Z CURVES, PILE PROPERTY:"), 49u);
            EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY:"), static_cast<std::size_t>(failing));
            EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY: " + n), 1u);
            for (int later = failing + 1; later <= 49; ++later)
                EXPECT_EQ(count_records(ltr, "T-q CURVES, PILE PROPERTY: " + std::to_string(later)), 0u) << later;
            const auto echo = runtest::records(folder.file(L_ECHO_REPORT));
            EXPECT_EQ(count_records(echo, "AXIAL LOAD-DISPLACEMENT CURVES GENERATED INTERNALLY"), 1u);
            EXPECT_EQ(count_records(echo, "TORQUE-ROTATION CURVES GENERATED INTERNALLY"), 0u);
        }
    }
}

}  // namespace
}  // namespace pilecap
