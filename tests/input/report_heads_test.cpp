// Banner, file-name header and date block at the head of the reports.
#include <gtest/gtest.h>

#include "model/run_status_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "input/report_heads.h"
#include "run/run_fixture.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace runtest;
using namespace pilecap;

struct SplitCase {
    const char* path;
    PathParts parts;
};

TEST(ReportHeads, PathSplit) {
    // The name ends at the last point after the last slash: "/x/my.deck.v2.dat" gives the name
    // "my.deck.v2", and the point in the folder "/a.b/" cuts nothing. A path without a point gives
    // an empty extension.
    const SplitCase cases[] = {
        {"/home/eng/jobs/bridge.dat", {"", "/home/eng/jobs/", "bridge", ".dat"}},
        {"deck.dat", {"", "", "deck", ".dat"}},
        {"jobs/pier3", {"", "jobs/", "pier3", ""}},
        {"/a.b/deck.inputdata", {"", "/a.b/", "deck", ".input"}},  // extension cut at 6 with its point
        {"/x/my.deck.v2.dat", {"", "/x/", "my.deck.v2", ".dat"}},
        {"/", {"", "/", "", ""}},
    };
    for (const auto& c : cases) {
        PathParts p = PATHSPLIT(c.path);
        EXPECT_EQ(p.drive, c.parts.drive) << c.path;
        EXPECT_EQ(p.directory, c.parts.directory) << c.path;
        EXPECT_EQ(p.name, c.parts.name) << c.path;
        EXPECT_EQ(p.extension, c.parts.extension) << c.path;
    }
    // A name of 300 characters comes back cut to 256.
    EXPECT_EQ(PATHSPLIT("/d/" + std::string(300, 'n')).name.size(), 256u);
}

// Month, day, hour, minute and second all have one digit, so the expected "March 05" and
// "09:05:03" show the zero padding.
LocalDateTime fixed_date() { return {2026, 3, 5, 9, 5, 3}; }
LocalDateTime year_end() { return {1999, 12, 31, 23, 59, 58}; }
LocalDateTime new_year() { return {2031, 1, 1, 0, 0, 0}; }

// Opens the five report units on files of a run folder.
void open_reports(const RunFolder& run) {
    // Each pair holds a unit and the number that picks its file in the run folder. The first entry
    // spells out std::pair so that the element type can be deduced; the bare braces after it
    // follow that type.
    for (auto [unit, line] : {std::pair{U_RUNTIME_LOG, 10}, {U_RESULTS_PLOT, 12}, {U_RESULTS_REPORT, 7},
                              {U_SUMMARY_REPORT, 8}, {U_ECHO_REPORT, 6}})
        ASSERT_TRUE(io::open_unknown(unit, run.file(line).string()));
}

const std::string RULE_DASH = "     " + std::string(73, '-');
const std::string RULE_EQ = "     " + std::string(73, '=');

TEST(ReportHeads, DateBlockOnAllFiveFiles) {
    struct Case {
        DateSource source;
        const char* line;
    } cases[] = {
        {fixed_date, "               Date:  March 05, 2026     Time:  09:05:03"},
        {year_end, "               Date:  December 31, 1999     Time:  23:59:58"},
        {new_year, "               Date:  January 01, 2031     Time:  00:00:00"},
    };
    for (const auto& c : cases) {
        // A new folder for each date, so that the five files hold one date block only.
        RunFolder run;
        open_reports(run);
        set_date_source(c.source);
        DATETIMEWR();
        // The date source outlives the call, so it is taken back before anything else can write
        // with the fixed date.
        set_date_source(nullptr);
        // The files are read back only after the units are closed, when all their records are on
        // file.
        io::close_all();
        const std::vector<std::string> block = {RULE_DASH, "                          Time and Date of Analysis",
                                                RULE_DASH, "", c.line};
        for (int line : {6, 7, 8, 10, 12}) EXPECT_EQ(records(run.file(line)), block) << role(line);
    }
}

TEST(ReportHeads, MonthNames) {
    EXPECT_EQ(MONTHNAME(1), "January");
    EXPECT_EQ(MONTHNAME(9), "September");
    EXPECT_EQ(MONTHNAME(12), "December");
    // Numbers on either side of 1 to 12 give an empty name.
    EXPECT_EQ(MONTHNAME(0), "");
    EXPECT_EQ(MONTHNAME(13), "");
}

TEST(ReportHeads, WholeHeadOfEachReport) {
    RunFolder run;
    reset_tables();
    // The entries are padded with blanks to fixed widths: 13 + 243 = 256 and 18 + 238 = 256 for
    // the host lines, 12 for the release. The reports drop the blanks after the host lines but
    // keep those after "rel 7".
    file_names.banner = {"pilecap-test", std::string("Host line two") + std::string(243, ' '),
                         std::string("Host line three   ") + std::string(238, ' '), "rel 7       "};
    for (int line = 5; line <= 28; ++line) file_names.name[line - 5] = std::string(256, ' ');
    const char* paths[] = {"/data/jobs/pier.inputdata", "out/pier.echo", "pier.out", "pier.sum", "pier.plot",
                           "logs/pier.log"};
    // Overwrites only the first characters of the blank name, so each entry keeps its length of
    // 256.
    for (int k = 0; k < 6; ++k) file_names.name[k].replace(0, std::string(paths[k]).size(), paths[k]);
    open_reports(run);
    set_date_source(fixed_date);
    std::int32_t status = 0;
    REPORTHEADS(status);
    set_date_source(nullptr);
    io::close_all();
    EXPECT_EQ(status, 0);

    const std::vector<std::string> date = {RULE_DASH, "                          Time and Date of Analysis",
                                           RULE_DASH, "",
                                           "               Date:  March 05, 2026     Time:  09:05:03"};
    const std::vector<std::string> banner = {
        RULE_EQ,
        "",
        "                    Program : pilecap-test",
        "",
        "                    Release : rel 7       ",
        "",
        "                    Analysis of groups of piles joined by a pile cap",
        "                    with nonlinear soil resistance along every pile",
        "",
        RULE_EQ,
        "",
        "",
    };
    const std::vector<std::string> host = {"     Run described by the host program:", "", "     Host line two",
                                           "     Host line three", ""};
    // The folder shown is that of the input file alone; the other names lose their own "out/" or
    // "logs/". The input extension ".inputdata" appears cut to ".input".
    const std::vector<std::string> header = {
        "     Path to file locations      : /data/jobs/",
        "     Name of input data file     : pier.input",
        "     Name of output echo file    : pier.echo",
        "     Name of output results file : pier.out",
        "     Name of output summary file : pier.sum",
        "     Name of plot output file    : pier.plot",
        "     Name of runtime file        : pier.log",
        "",
        "",
    };
    auto cat = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        return all;
    };
    // The reports differ in their parts: the summary has neither host lines nor file names, the
    // runtime log has a short program line in place of the banner, and the plot file ends with one
    // more blank record.
    EXPECT_EQ(records(run.file(8)), cat({banner, date}));
    EXPECT_EQ(records(run.file(10)), cat({{"", "          Program : pilecap-test", ""}, date}));
    EXPECT_EQ(records(run.file(7)), cat({banner, host, header, date}));
    EXPECT_EQ(records(run.file(6)), cat({banner, host, header, date}));
    EXPECT_EQ(records(run.file(12)), cat({banner, host, header, date, {""}}));
}

TEST(ReportHeads, WriteFailureEndsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    RunFolder run;
    reset_tables();
    open_reports(run);
    // Frees the unit from its file in the run folder, so that it can be opened again on the full
    // device while the other four stay writable.
    io::close(U_SUMMARY_REPORT);
    ASSERT_TRUE(io::open_unknown(U_SUMMARY_REPORT, "/dev/full"));  // every write fails: device full
    std::int32_t status = 0;
    REPORTHEADS(status);
    io::close_all();
    EXPECT_EQ(status, ST_STARTUP_FILE);
    // The head is many records long, yet one detail line is expected for the failed unit. The
    // check also guards the index below.
    ASSERT_EQ(status_details.size(), 1u);
    EXPECT_EQ(status_details[0], "    WRITE FAILED ON /dev/full (No space left on device)");
}

}  // namespace
