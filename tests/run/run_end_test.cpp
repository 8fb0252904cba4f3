// End of the run: status messages, timing blocks and the summary copy,
// driven on the static library in a temporary working folder. Expected
// timing lines were produced with gfortran from the same edit descriptors.
#include <gtest/gtest.h>

#include <cmath>

#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "run/run_end.h"
#include "run/run_fixture.h"
#include "run/run_main.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace runtest;
using namespace pilecap;

// Opens the run's files as a run does, with an empty deck.
void open_run(const RunFolder& run) {
    reset_tables();
    run.write_names();
    write_file(run.file(5), "");
    std::int32_t status = 0;
    FILESOPEN(status);
    // An ASSERT in a helper leaves only the helper, so the calling test goes on after a failure
    // here.
    ASSERT_EQ(status, 0);
}

// v is a time in seconds and line the whole record expected for it.
struct TimingCase {
    double v;
    const char* line;
};

TEST(Timing, ExecutionTimeFormFollowsTheValue) {
    // The largest unit that is not zero comes first, and all smaller ones follow even when they
    // are 0. So 7384.25 s is 2 hr (7200), 3 min (180), 4 sec and 250 ms, while 3600 s still shows
    // 0 min, 0 sec and 0 ms. Negative times and NaN print as 0 ms.
    const TimingCase cases[] = {
        {0.5, "     Execution Time    :  500 ms"},
        {0.0, "     Execution Time    :    0 ms"},
        {1.0, "     Execution Time    :    1 sec    0 ms"},
        {59.5, "     Execution Time    :   59 sec  500 ms"},
        {60.0, "     Execution Time    :    1 min    0 sec    0 ms"},
        {75.5, "     Execution Time    :    1 min   15 sec  500 ms"},
        {3600.0, "     Execution Time    :       1 hr    0 min    0 sec    0 ms"},
        {7384.25, "     Execution Time    :       2 hr    3 min    4 sec  250 ms"},
        {-0.25, "     Execution Time    :    0 ms"},  // a clock that went back
        {std::nan(""), "     Execution Time    :    0 ms"},
    };
    for (const auto& c : cases) {
        RunFolder run;
        open_run(run);
        run_status_state.run_timing.t_start = c.v;
        run_status_state.run_timing.run_threads = 4;
        run_status_state.run_timing.max_threads = 8;
        // With flag 1 the block is for the whole run: it takes its time from t_start, which here
        // holds elapsed seconds and not a clock reading, and its threads from run_threads. It has
        // two records only, without the split of times.
        std::int32_t flag = 1;
        TIMINGWR(flag);
        io::close_all();
        auto log = records(run.file(10));
        ASSERT_EQ(log.size(), 2u) << c.v;
        EXPECT_EQ(log[0], c.line) << c.v;
        EXPECT_EQ(log[1], "     Number Processors :  4/ 8");
    }
}

TEST(Timing, CaseBlockSplitsSerialParallelAndPrintTimes) {
    RunFolder run;
    open_run(run);
    run_status_state.run_timing.t_start = 100.0;  // not the case's time
    run_status_state.run_timing.t_step = 2.5;
    run_status_state.run_timing.t_parallel = 1.0;
    run_status_state.run_timing.t_print = 0.25;
    run_status_state.run_timing.step_threads = 3;
    run_status_state.run_timing.run_threads = 6;
    run_status_state.run_timing.max_threads = 12;
    // With flag 0 the block is for one case: the time is t_step and the thread count step_threads,
    // so 3/12 is expected and not 6/12.
    std::int32_t flag = 0;
    TIMINGWR(flag);
    // The serial time is what remains of the step: 2.5 - 1.0 - 0.25 = 1.25 s. TIMINGWR also stores
    // it in the shared timing record.
    EXPECT_DOUBLE_EQ(run_timing.t_serial, 1.25);
    io::close_all();
    const std::vector<std::string> expected = {
        "     Execution Time    :    2 sec  500 ms", "     Number Processors :  3/12",
        "     Serial processing :     1.250 sec",    "     Paral. processing :     1.000 sec",
        "     Print. processing :     0.250 sec",
    };
    EXPECT_EQ(records(run.file(10)), expected);
}

struct MessageCase {
    std::int32_t status;
    std::vector<std::string> lines;  // records after the leading blank record
};

TEST(RunEnd, StatusMessagesOnTheRuntimeLog) {
    const std::string H = "     * ERROR IN ANALYSIS *";
    // The codes 7, 12, -3 and 37 have no text of their own and print their number. 12 has a
    // narrower layout than the others, so its line is not a slip. Codes 0 and 4 are not errors and
    // go without the header H.
    const MessageCase cases[] = {
        {0, {"     ANALYSIS COMPLETED"}},
        {4, {"      *** ANALYSIS STOPPED BY USER ***"}},
        {3, {H, "     PILE LENGTH EXTENDS BELOW THE BOTTOM", "     OF THE DEEPEST LAYER, NODE"}},
        {7, {H, "                7, UNKNOWN CODE"}},
        {12, {H, "     12, UNKNOWN CODE"}},
        {-3, {H, "               -3, UNKNOWN CODE"}},
        {37, {H, "               37, UNKNOWN CODE"}},
        {33, {H, "       LS CURVE, COHESION VALUE IS ZERO"}},
        {36, {H, "      CONVERGENCE ERROR, ", "      WHILE COMPUTING AXIAL FORCES ALONG PILE"}},
        {26, {H, "     CURRENT DEPTH IS BEYOND THE EXTENT", "     OF INPUT CURVE FOR TIP RESISTANCE"}},
    };
    for (const auto& c : cases) {
        RunFolder run;
        open_run(run);
        run_status_state.run_timing.t_start = 0.25;
        // RUNEND takes the status by reference, so it gets a copy, which also shows that the code
        // comes back unchanged.
        std::int32_t status = c.status;
        RUNEND(status);
        EXPECT_EQ(status, c.status);
        auto log = records(run.file(10));
        // The three further records are the blank one in front and the two timing lines at the
        // end; status 3, with three message lines, gives six records.
        ASSERT_EQ(log.size(), c.lines.size() + 3) << c.status;
        EXPECT_EQ(log[0], "     ");
        for (std::size_t k = 0; k < c.lines.size(); ++k) EXPECT_EQ(log[k + 1], c.lines[k]) << c.status;
        EXPECT_EQ(log[c.lines.size() + 1], "     Execution Time    :  250 ms");
        EXPECT_EQ(log.back(), "     Number Processors :  1/ 1");
    }
}

TEST(RunEnd, EveryEngineCodeHasItsOwnMessage) {
    for (std::int32_t code = 40; code <= 48; ++code) {
        StatusMessage m = status_message(code);
        EXPECT_TRUE(m.error_header) << code;
        ASSERT_FALSE(m.lines.empty()) << code;
        // rfind from position 0 finds the four blanks only at the very start, so this checks the
        // indent of each line.
        for (auto line : m.lines) EXPECT_EQ(line.rfind("    ", 0), 0u) << code;
    }
}

TEST(RunEnd, DetailLinesFollowTheMessage) {
    RunFolder run;
    open_run(run);
    add_status_detail("    IN SECTION PILE GROUPS, LINE 12");
    std::int32_t status = ST_INPUT_READ_ERROR;
    RUNEND(status);
    auto log = records(run.file(10));
    // Six records at least: blank, header, message, detail and the two timing lines. The detail
    // comes out with one more blank in front than it was given.
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[1], "     * ERROR IN ANALYSIS *");
    EXPECT_EQ(log[3], "     IN SECTION PILE GROUPS, LINE 12");
}

TEST(RunEnd, CaseSummaryIsCopiedTrimmedWithOneBlank) {
    RunFolder run;
    open_run(run);
    const std::string long_line(130, 'x');
    io::write_line(U_CASE_SUMMARY, "  LOAD CASE 1   ");
    io::write_line(U_CASE_SUMMARY, "");
    io::write_line(U_CASE_SUMMARY, "     ");
    io::write_line(U_CASE_SUMMARY, long_line);
    std::int32_t status = 0;
    RUNEND(status);
    // Four empty records and a title come first. Each summary line then loses its trailing blanks,
    // is cut to 120 characters and gets one blank added. A blank line still counts as one
    // character, as in LASTNONBLANK, so it comes out as two blanks.
    const std::string expected =
        "\r\n\r\n\r\n\r\n                 *****     SUMMARY FOR LOAD CASES AND COMBINATIONS      *****\r\n"
        "  LOAD CASE 1 \r\n"
        "  \r\n"
        "  \r\n" +
        std::string(120, 'x') + " \r\n";
    EXPECT_EQ(read_file(run.file(8)), expected);
}

TEST(RunEnd, ClosesEveryFileOfTheRun) {
    RunFolder run;
    open_run(run);
    io::open_unknown(U_PILE_RESULTS, run.file(17).string());  // left open by a failing stage
    std::int32_t status = ST_WORK_FILE;
    RUNEND(status);
    // The whole range of units is checked, so a file opened outside FILESOPEN, such as the one
    // above, is covered as well.
    for (int unit = 0; unit < io::MAX_UNITS; ++unit) EXPECT_FALSE(io::is_open(unit)) << unit;
}

// A clock that reads 100 s for the two start readings of the run and
// 175.5 s for every later one: the run took 75.5 s.
int clock_calls = 0;
double fake_clock() { return ++clock_calls <= 2 ? 100.0 : 175.5; }

TEST(RunEnd, WholeRunTimeIsMeasuredFromTheStart) {
    RunFolder run;
    reset_tables();
    run.write_names();
    write_file(run.file(5), read_file(PILECAP_TEST_DIR "/decks/minimal.dat"));
    // The counter is global and fake_clock depends on it: it must be 0 before RUNMAIN, or the
    // start readings would already give 175.5.
    clock_calls = 0;
    set_wall_clock(fake_clock);
    std::int32_t status = 0;
    RUNMAIN(status);
    // The real clock is put back before the ASSERT below, which leaves the test when it fails and
    // would otherwise pass the fake clock on to later tests.
    set_wall_clock(nullptr);
    ASSERT_EQ(status, 0);
    auto log = records(run.file(10));
    // Guards the index below: with fewer than two records, the unsigned size() - 2 would wrap
    // around.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "     Execution Time    :    1 min   15 sec  500 ms");
    // The thread count depends on the machine, so only its lower bound can be checked.
    EXPECT_GE(run_timing.max_threads, 1);
}

TEST(RunEnd, LastNonBlank) {
    // Positions count from 1. An empty or blank line gives 1 and not 0, so a caller always has at
    // least one character to take.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"abc  ", 3}, {"", 1}, {"    ", 1}, {" a", 2}, {std::string(119, ' ') + "z", 120}};
    for (const auto& [line, n] : cases) {
        // 0 is not among the expected results, so a call that left the output untouched would
        // fail.
        std::int32_t got = 0;
        LASTNONBLANK(line, got);
        EXPECT_EQ(got, n) << '"' << line << '"';
    }
}

}  // namespace
