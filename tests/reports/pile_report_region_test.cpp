// The 3D pile results report of a small group, byte for byte against texts
// written by a gfortran program from the record layouts (tests/reports/fortran),
// for the report of a load case, the maximum envelope of the combinations and
// the minimum envelope of the load cases.
#include "report_fixture.h"

#include <omp.h>

#include <stdexcept>
#include <string>

#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "reports/pile_report_region.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap::testing {
namespace {

const Scenario SCENARIOS[] = {{"case", 0, 0}, {"combmax", 2, 2}, {"casemin", 1, 1}};

class PileReportRegion3D : public ::testing::TestWithParam<Scenario> {};

TEST_P(PileReportRegion3D, FilesMatchTheReference) {
    const Scenario s = GetParam();
    small_group();
    set_scenario(s.name);
    ReportFiles files(s.name);
    std::int32_t kind = s.kind, envelope = s.envelope;
    ENVEWR(kind, envelope);
    EXPECT_EQ(report_status, ST_OK);
    files.close();
    for (const char* f : {"results", "summary", "plot", "casesum", "status", "work"}) {
        const std::string name = std::string("report_3d_") + s.name + "_" + f + ".txt";
        EXPECT_EQ(files.text(f), expected_text(name)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PileReportRegion3D, ::testing::ValuesIn(SCENARIOS),
                         [](const auto& info) { return std::string(info.param.name); });

// The same bytes whether the two sections of a pile's region run on one
// thread or on two.
TEST(PileReportRegion3DThreads, OneAndTwoThreadsWriteTheSameFiles) {
    std::string texts[2];
    for (int run = 0; run < 2; ++run) {
        small_group();
        set_scenario("case");
        case_state.case_control.n_threads = run + 1;
        ReportFiles files(std::string("threads") + std::to_string(run));
        std::int32_t kind = 0, envelope = 0;
        ENVEWR(kind, envelope);
        files.close();
        for (const char* f : {"results", "summary", "plot", "casesum", "work"}) texts[run] += files.text(f) + "\f";
    }
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_FALSE(texts[0].empty());
}

// With print option 0 the case report writes no pile text, but the plot
// blocks, the work file and the summary tables are all there.
TEST(PileReportRegion3DPrint, OptionZeroKeepsPlotWorkFileAndSummary) {
    small_group();
    set_scenario("case");
    report_state.report_print_option = 0;
    ReportFiles files("quiet");
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    files.close();
    EXPECT_EQ(files.text("results"), "");
    EXPECT_EQ(files.text("plot"), expected_text("report_3d_case_plot.txt"));
    EXPECT_EQ(files.text("work"), expected_text("report_3d_case_work.txt"));
    EXPECT_EQ(files.text("summary"), expected_text("report_3d_case_summary.txt"));
}

// A work file that cannot be created ends the report with the work-file
// status and a line naming the file; nothing is read back.
TEST(PileReportRegion3DWorkFile, UnwritablePathGivesWorkFileStatus) {
    small_group();
    set_scenario("case");
    ReportFiles files("nowork");
    file_names.name[static_cast<std::size_t>(L_PILE_RESULTS - 5)] = (files.dir / "missing" / "work.txt").string();
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    files.close();
    EXPECT_EQ(report_status, ST_WORK_FILE);
    ASSERT_FALSE(status_details.empty());
    EXPECT_NE(status_details.back().find("missing"), std::string::npos);
    EXPECT_EQ(files.text("summary"), "");
}

// The time of the pile regions is booked as print time.
TEST(PileReportRegion3DTiming, RegionsAddToPrintTime) {
    small_group();
    set_scenario("case");
    ReportFiles files("timing");
    run_status_state.run_timing.t_print = 0.0;
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    EXPECT_GT(run_timing.t_print, 0.0);
    EXPECT_GE(run_timing.run_threads, 1);
}

// A region that fails at pile 2 of a report of 40 piles leaves the text of
// piles prepared beside it unwritten; the next report writes its own text of
// every pile, in pile order, and nothing of the failed one after pile 2.
TEST(PileReportRegion3DRegions, AReportAfterAFailedOneWritesOnlyItsOwnText) {
    small_group();
    input_records.lists.n_piles = 40;
    ReportFiles files("after_failure");
    PileReportInput in;
    int report = 1;
    auto region = [&](const PileReportInput& p) {
        io::write(U_RESULTS_REPORT, "('REPORT ',I1,' PILE ',I3)", {report, p.pile});
        if (report == 1 && p.pile == 2) throw std::runtime_error("region failed");
    };
    EXPECT_THROW(pile_regions(0, in, region), std::runtime_error);
    io::close(U_PILE_RESULTS);
    report = 2;
    EXPECT_EQ(pile_regions(0, in, region), ST_OK);
    files.close();
    std::string want = "REPORT 1 PILE   1\r\nREPORT 1 PILE   2\r\n";
    for (int i = 1; i <= 40; ++i)
        want += "REPORT 2 PILE " + std::string(i < 10 ? "  " : " ") + std::to_string(i) + "\r\n";
    EXPECT_EQ(files.text("results"), want);
}

}  // namespace
}  // namespace pilecap::testing
