// The host's text escaping and its reading of the status file, case by case.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/outcomes.h"
#include "host/status_texts.h"
#include "host/terminal_text.h"
#include "model/run_status.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace {

using pilecap::host::escaped;
using pilecap::host::Outcome;

struct EscapeCase {
    const char* name;
    std::string in;
    std::string out;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class Escape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(Escape, Text) { EXPECT_EQ(escaped(GetParam().in), GetParam().out); }

INSTANTIATE_TEST_SUITE_P(
    Host, Escape,
    ::testing::Values(EscapeCase{"plain", "LOAD CASE 1: OK", "LOAD CASE 1: OK"},
                      EscapeCase{"escape_sequence", "a\x1b[2Jb", "a\\x1b[2Jb"},
                      EscapeCase{"bell_tab_cr", std::string("\x07\t\r"), "\\x07\\x09\\x0d"},
                      EscapeCase{"nul", std::string("a\0b", 3), "a\\x00b"},
                      EscapeCase{"delete", "\x7f", "\\x7f"},
                      EscapeCase{"backslash", "a\\b", "a\\x5cb"},
                      EscapeCase{"utf8_kept", "M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80", "M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x98\x80"},
                      EscapeCase{"c1_control", "\xc2\x9b" "2J", "\\xc2\\x9b2J"},
                      EscapeCase{"lone_c1_byte", "\x9b", "\\x9b"},
                      EscapeCase{"invalid_byte", "\xff", "\\xff"},
                      EscapeCase{"overlong", "\xc0\xaf", "\\xc0\\xaf"},
                      EscapeCase{"overlong_three", "\xe0\x80\xaf", "\\xe0\\x80\\xaf"},
                      EscapeCase{"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      EscapeCase{"cut_sequence", "\xe2\x82", "\\xe2\\x82"},
                      EscapeCase{"cut_before_ascii", "\xe2\x82x", "\\xe2\\x82x"}),
    [](const auto& info) { return std::string(info.param.name); });

struct StatusCase {
    const char* name;
    std::string file;                // status file, records ended by CR LF
    std::vector<std::string> shown;  // "name: outcome" of each analysis
};

// The case as a failing test and the list of tests show it.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusFile : public ::testing::TestWithParam<StatusCase> {};

const std::string HEAD = "COMPUTATION RESULTS\r\nLOAD CASE :     7\r\n";  // a title that looks like a heading

TEST_P(StatusFile, Outcomes) {
    runtest::RunFolder dir;
    runtest::write_file(dir.dir() / "run.status", GetParam().file);
    std::vector<std::string> shown;
    for (const Outcome& o : pilecap::host::read_outcomes(dir.dir() / "run.status"))
        shown.push_back(pilecap::host::analysis_name(o) + ": " + pilecap::host::outcome_text(o, false));
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Host, StatusFile,
    ::testing::Values(
        StatusCase{"missing_or_empty", "", {}},
        StatusCase{"title_only", HEAD, {}},
        StatusCase{"cases_and_envelopes",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n"
                          "    1 ANALYSIS COMPLETED\r\nLOAD CASE :     2\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n"
                          "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD\r\n"
                          "LOAD CASE ENV : 1\r\n      MINIMUM ENVELOPE\r\n    1 CALCULATED AND PRINTED\r\n"
                          "LOAD COMBINATIONS RESULTS \r\nLOAD COMB. :     1\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n"
                          "    7 SINGULAR STIFFNESS MATRIX \r\n"
                          "LOAD COMB. ENV : 2\r\n      MAXIMUM ENVELOPE\r\n    1 CALCULATED AND PRINTED\r\n",
                   {"load case 1: completed", "load case 2: SOLUTION AT    50.00 % OF THE TOTAL LOAD",
                    "load combination 1: SINGULAR STIFFNESS MATRIX"}},
        StatusCase{"not_performed",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n       ANALYSIS TO NOT RUN   \r\n"
                          "     9 ANALYSIS NOT PERFORMED\r\n",
                   {"load case 1: not analysed (the deck marks it so)"}},
        StatusCase{"estimation_points_first_failure_tells",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :    12\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n"
                          "    1 ANALYSIS COMPLETED\r\n      DOF :     1 POINT :     1\r\n"
                          "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\r\n"
                          "      DOF :     2 POINT :     1\r\n    3 NO CONVERGENCE ON PILE CAP\r\n"
                          "      DOF :     3 POINT :     1\r\n    6 NO CONVERGENCE ON PILES   \r\n"
                          "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      1.00000\r\n"
                          "    10 ANALYSIS COMPLETED\r\n",
                   {"load case 12: NO CONVERGENCE ON PILE CAP"}},
        StatusCase{"estimation_points_completed",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n"
                          "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      0.50000\r\n"
                          "    10 ANALYSIS COMPLETED\r\n      DOF :     1 POINT :     1\r\n"
                          "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\r\n"
                          "      ANALYSIS DUE TO TOTAL LOAD\r\n    1 ANALYSIS COMPLETED\r\n",
                   {"load case 1: completed"}},
        StatusCase{"cut_short_by_the_end_of_the_run",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n"
                          "    1 ANALYSIS COMPLETED\r\nLOAD CASE :     2\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n",
                   {"load case 1: completed", "load case 2: not finished (the run ended with an error)"}},
        StatusCase{"plate_decks_written",
                   HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n    12 PLATE DECKS WRITTEN, NOT ANALYSED\r\n"
                          "LOAD COMBINATIONS RESULTS \r\nLOAD COMB. :     1\r\n"
                          "    12 PLATE DECKS WRITTEN, NOT ANALYSED\r\n",
                   {"load case 1: plate decks written, not analysed (flexible cap option 2)",
                    "load combination 1: plate decks written, not analysed (flexible cap option 2)"}},
        StatusCase{"line_ends_lf", "COMPUTATION RESULTS\nT\nLOAD CASES RESULTS\nLOAD CASE :     3\n    1 ANALYSIS COMPLETED\n",
                   {"load case 3: completed"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A case of several points (pushover, stiffness or flexibility estimation)
// or of several target iterations is complete only once its last point,
// the total-load point, has its status line. Status files of a run stopped
// at each place inside such a case: case 1 completed, case 2 cut.
struct CutCase {
    const char* name;
    std::string points;  // the status lines of load case 2 as far as the run wrote them
    bool completed;      // whether load case 2 is complete
};

class StoppedCase : public ::testing::TestWithParam<CutCase> {};

const std::string CUT_HEAD = HEAD + "LOAD CASES RESULTS \r\nLOAD CASE :     1\r\n"
                                    "      ANALYSIS DUE TO TOTAL LOAD\r\n    1 ANALYSIS COMPLETED\r\n"
                                    "LOAD CASE :     2\r\n";
const std::string CUT_TOTAL = "      ANALYSIS DUE TO TOTAL LOAD\r\n";
const std::string CUT_DONE = "    1 ANALYSIS COMPLETED\r\n";
const std::string CUT_MISSED = "    10 ANALYSIS COMPLETED\r\n";  // a target iteration off its target

std::string cut_push(int p) {
    const std::string factor = p == 8 ? "1.00000" : "0." + std::to_string(p * 125) + "00";
    return "      INCREMENTAL/PUSHOVER ANALYSIS, POINT :    " + std::to_string(p) + "/   8 FACTOR :      " + factor +
           "\r\n";
}
std::string cut_pushover(int points) {
    std::string s;
    for (int p = 1; p <= points; ++p) s += cut_push(p) + CUT_DONE;
    return s;
}
std::string cut_stiffness_point(int p) {
    return "      STIFFNESS ESTIMATION, POINT :    " + std::to_string(p) + "/  12 FACTOR :      1.00000\r\n";
}
const std::string CUT_ITER0 = "      STIFFNESS ESTIMATION, ITER :     0 FACTOR :      0.00000\r\n";
const std::string CUT_ITER1 = "      STIFFNESS ESTIMATION, ITER :     1 FACTOR :      1.00000\r\n";
const std::string CUT_ITER2 = "      STIFFNESS ESTIMATION, ITER :     2 FACTOR :      1.96000\r\n";

TEST_P(StoppedCase, CompleteOnlyAfterTheTotalLoadPoint) {
    runtest::RunFolder dir;
    runtest::write_file(dir.dir() / "run.status", CUT_HEAD + GetParam().points);
    const std::vector<Outcome> o = pilecap::host::read_outcomes(dir.dir() / "run.status");
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(pilecap::host::outcome_text(o[0], true), "completed");
    EXPECT_EQ(pilecap::host::outcome_text(o[1], true),
              GetParam().completed ? "completed" : "stopped before it finished");
    EXPECT_EQ(pilecap::host::count_outcomes(o).completed, GetParam().completed ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Host, StoppedCase,
    ::testing::Values(
        CutCase{"pushover_inside_its_third_point", cut_pushover(2) + cut_push(3), false},
        CutCase{"pushover_right_after_its_second_point", cut_pushover(2), false},
        CutCase{"pushover_after_its_last_point", cut_pushover(8), false},
        CutCase{"pushover_inside_the_total_load_point", cut_pushover(8) + CUT_TOTAL, false},
        CutCase{"pushover_whole", cut_pushover(8) + CUT_TOTAL + CUT_DONE, true},
        CutCase{"stiffness_after_four_of_its_analyses",
                cut_stiffness_point(1) + CUT_ITER0 + CUT_MISSED + CUT_ITER1 + CUT_MISSED + CUT_ITER2 + CUT_DONE +
                    cut_stiffness_point(2) + CUT_ITER1 + CUT_DONE,
                false},
        CutCase{"stiffness_whole",
                cut_stiffness_point(1) + CUT_ITER0 + CUT_MISSED + CUT_ITER1 + CUT_DONE + cut_stiffness_point(2) +
                    CUT_ITER1 + CUT_DONE + CUT_TOTAL + CUT_DONE,
                true},
        CutCase{"target_point_between_its_iterations",
                cut_stiffness_point(1) + CUT_ITER0 + CUT_MISSED + CUT_ITER1 + CUT_MISSED, false},
        CutCase{"target_point_met_its_target",
                cut_stiffness_point(1) + CUT_ITER0 + CUT_MISSED + CUT_ITER1 + CUT_DONE, false},
        CutCase{"flexibility_between_degrees_of_freedom",
                "      DOF :     1 POINT :     1\r\n" + CUT_DONE + "      DOF :     2 POINT :     1\r\n", false},
        CutCase{"flexibility_whole", "      DOF :     1 POINT :     1\r\n" + CUT_DONE + CUT_TOTAL + CUT_DONE, true},
        CutCase{"plain_case_inside_its_point", CUT_TOTAL, false},
        CutCase{"plain_case_whole", CUT_TOTAL + CUT_DONE, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostStatusFile, CountsLeaveOutTheCasesNotToBeAnalysed) {
    std::vector<Outcome> o(5);
    o[0].kind = Outcome::Kind::Completed;
    o[1].kind = Outcome::Kind::Failed;
    o[2].kind = Outcome::Kind::NotAnalysed;
    o[3].kind = Outcome::Kind::Unfinished;
    // Plate decks only written (flexible cap option 2): neither analysed
    // nor failed.
    o[4].kind = Outcome::Kind::DecksWritten;
    const pilecap::host::OutcomeCounts n = pilecap::host::count_outcomes(o);
    EXPECT_EQ(n.analysed, 3);
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(n.not_analysed, 1);
    EXPECT_EQ(n.decks_written, 1);
    Outcome stopped;
    EXPECT_EQ(pilecap::host::outcome_text(stopped, true), "stopped before it finished");
}


// The echo's table of load and control parameters of a deck of three load
// cases (the second marked not to be analysed) and two combinations, as the
// engine writes it, with a table of the same headings after it that belongs
// to no analysis.
const std::string ECHO =
    "     * TABLE B *  PILE CAP OPTIONS\r\n\r\n"
    "     * TABLE C *  LOAD AND CONTROL PARAMETERS\r\n\r\n     ** LOAD CASES **\r\n\r\n"
    "     NUMBER OF LOAD CASES :    3\r\n\r\n\r\n"
    "     LOAD CASE    :     1\r\n     CASE NAME    : DEAD\r\n     SCALE FACTOR :       1.0000 \r\n\r\n"
    "     LOAD CASE    :     2\r\n     CASE NAME    : LIVE\r\n     SCALE FACTOR :       1.0000 \r\n"
    "     NOTE: LOAD CASE WILL NOT BE ANALYZED\r\n\r\n"
    "     LOAD CASE    :     3\r\n     CASE NAME    : WIND\r\n\r\n"
    "     ** LOAD COMBINATIONS **\r\n\r\n     NUMBER OF LOAD COMB. :    2\r\n\r\n"
    "     LOAD COMB. :     1\r\n     COMB. NAME : SERVICE\r\n"
    "     LOAD COMB. :     2\r\n     COMB. NAME : ULTIMATE\r\n     NOTE: LOAD COMB. WILL NOT BE ANALYZED\r\n"
    "     * TABLE D *   ARRANGEMENT OF PILE GROUPS\r\n"
    "     LOAD CASE    :     9\r\n";

std::vector<std::string> described(const std::vector<Outcome>& outcomes, bool stopped) {
    std::vector<std::string> out;
    for (const Outcome& o : outcomes)
        out.push_back(pilecap::host::analysis_name(o) + ": " + pilecap::host::outcome_text(o, stopped));
    return out;
}

// A stop during load case 3 of the deck above: the run's status file tells
// cases 1 to 3; the combinations never started and are listed and counted,
// the one the deck marks not to be analysed as such.
TEST(HostDeckAnalyses, AnalysesThatNeverStartedAreListedAndCounted) {
    runtest::RunFolder dir;
    testsupport::write_file(dir.dir() / "d.echo", ECHO);
    const std::vector<Outcome> deck = pilecap::host::deck_analyses(dir.dir() / "d.echo");
    ASSERT_EQ(deck.size(), 5u);
    std::vector<Outcome> run(3);
    run[0] = Outcome{false, 1, Outcome::Kind::Completed, {}};
    run[1] = Outcome{false, 2, Outcome::Kind::NotAnalysed, {}};
    run[2] = Outcome{false, 3, Outcome::Kind::Unfinished, {}};
    const std::vector<Outcome> all = pilecap::host::with_deck_analyses(run, deck);
    EXPECT_EQ(described(all, true),
              (std::vector<std::string>{"load case 1: completed", "load case 2: not analysed (the deck marks it so)",
                                        "load case 3: stopped before it finished",
                                        "load combination 1: never started (the run was stopped before it)",
                                        "load combination 2: not analysed (the deck marks it so)"}));
    const pilecap::host::OutcomeCounts n = pilecap::host::count_outcomes(all);
    EXPECT_EQ(n.analysed, 3);  // cases 1 and 3, combination 1
    EXPECT_EQ(n.completed, 1);
    EXPECT_EQ(n.not_analysed, 2);
    // Without an echo (the run ended before the deck was read) the run's
    // own outcomes stand alone.
    EXPECT_TRUE(pilecap::host::deck_analyses(dir.dir() / "missing.echo").empty());
    EXPECT_EQ(pilecap::host::with_deck_analyses(run, {}).size(), 3u);
}

// Every status the engine can return (each code of its message table) has
// a line of its own in the host and a row in the README's exit table.
TEST(HostStatusTexts, EveryEngineStatusHasAHostTextAndAReadmeRow) {
    std::ifstream in(std::string(PILECAP_TEST_DIR) + "/../README.md");
    std::stringstream readme;
    readme << in.rdbuf();
    ASSERT_FALSE(readme.str().empty());
    const std::string unknown = pilecap::host::status_text(-1);
    int codes = 0;
    for (int code = 0; code < 100; ++code) {
        if (pilecap::model::status_message(code).lines.empty()) continue;
        ++codes;
        EXPECT_NE(pilecap::host::status_text(code), unknown) << code;
        EXPECT_NE(readme.str().find("\n| " + std::to_string(code) + " |"), std::string::npos) << code;
    }
    EXPECT_GE(codes, 40);
}

// The statuses that nothing in the engine sets are marked so, and the
// lookups beyond the soil data say where the user should look.
TEST(HostStatusTexts, UnreturnedStatusesAndSoilDepthStatusesSaySo) {
    for (int code : {12, 14, 31})
        EXPECT_EQ(pilecap::host::status_text(code).rfind("reserved: not returned by this engine", 0), 0u) << code;
    for (int code = 22; code <= 27; ++code)
        EXPECT_NE(pilecap::host::status_text(code).find("the soil layers may end above the pile tip"),
                  std::string::npos)
            << code;
}

}  // namespace
