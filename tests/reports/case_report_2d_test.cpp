// The result report of a 2D analysis: the pile-top records of the work file,
// the pile text and the pile-top summary tables of two piles whose values
// were chosen to print exactly (kips: forces in pounds divided by 1000).
//
// Pile 1: global X 0.5, Y 0.25, slope -0.125, FX 2000, FY -3000, BM 4000,
// stress 500; local 0.75, -0.5, -0.125, 1500, 250, 4000.
// Pile 2: global 1.0, -0.25, 0.0625, 1000, 6000, -8000, stress 1000; local
// 0.5, 1.0, 0.0625, -500, 750, -8000.
// Expected fields: "(5X,I6,6X,1P,6(G12.5,2X))" and the MINIMUM and Pile G.
// records as gfortran writes them for these values; REALWR w/4 prints
// 0.5 as F.4 and 0.0625 as F.6 (one more decimal per decade below 0.1).
#include <gtest/gtest.h>

#include <string>

#include "model/run_status.h"
#include "reports/envelopes.h"
#include "reports/report_fixture.h"
#include "support/layers.h"

namespace pilecap::testing {
namespace {

void two_piles_2d() {
    small_group();
    input_records.lists.run_control.analysis_type = 2;
    COLHEADSET(2);
    const double g[2][7] = {{0.5, 0.25, -0.125, 2000, -3000, 4000, 500}, {1.0, -0.25, 0.0625, 1000, 6000, -8000, 1000}};
    const double l[2][6] = {{0.75, -0.5, -0.125, 1500, 250, 4000}, {0.5, 1.0, 0.0625, -500, 750, -8000}};
    for (int i = 1; i <= 2; ++i) {
        for (int c = 1; c <= TOP_COLUMNS; ++c) pile_results_state.pile_top_results.value(c, i) = 0.0;
        for (int c = 1; c <= 7; ++c) pile_results_state.pile_top_results.value(c, i) = g[i - 1][c - 1];
        for (int c = 1; c <= 6; ++c) pile_results_state.pile_top_results.value(13 + c, i) = l[i - 1][c - 1];
    }
    set_scenario("case");
}

std::string report_line(int pile, const char* a, const char* b, const char* c) {
    return std::string(7, ' ') + "     " + std::to_string(pile) + std::string(6, ' ') + a + "  " + b + "  " + c +
           "   \r\n";
}

TEST(CaseReport2D, PileTopRecordsTextAndSummaryTables) {
    two_piles_2d();
    ReportFiles files("2d");
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    ASSERT_EQ(report_status, 0);
    files.close();

    // Records 1 to 4 of pile 1: displacements, then reactions and stress in kips.
    const std::string work = files.text("work");
    EXPECT_EQ(work.rfind("          1       0.50000       0.25000      -0.12500    \r\n"
                         "          1        2.0000       -3.0000        4.0000       0.50000    \r\n"
                         "          1       0.75000      -0.50000      -0.12500    \r\n"
                         "          1        1.5000       0.25000        4.0000       0.50000    \r\n",
                         0),
              0u)
        << work.substr(0, 400);

    // The global line of pile 1's text: 6 blanks, six values, 4 blanks, the stress.
    const std::string results = files.text("results");
    EXPECT_NE(results.find("        DISP.X,IN   DISP.Y,IN     SLOPE     FOR.X,KIP   FOR.Y,KIP   BM,KIP-IN   "
                           "STRESS,KIP/IN**2\r\n\r\n"
                           "            0.5000      0.2500     -0.1250      2.0000     -3.0000      4.0000    "
                           "      0.5000 \r\n"),
              std::string::npos)
        << results.substr(0, 1500);

    // Global displacement table: pile rows, an empty line, the extremes.
    const std::string summary = files.text("summary");
    const std::string rows = report_line(1, "     0.5000", "     0.2500", "    -0.1250") +
                             report_line(2, "     1.0000", "    -0.2500", "   0.062500") + "\r\n";
    const std::string minmax = "         MINIMUM        0.5000      -0.2500      -0.1250   \r\n"
                               "         Pile G.        1            2            1\r\n"
                               "         MAXIMUM        1.0000       0.2500     0.062500   \r\n"
                               "         Pile G.        2            1            2\r\n";
    EXPECT_NE(summary.find(rows + minmax), std::string::npos) << summary.substr(0, 2000);
    // The case summary gets the title, the headings and the extremes, no pile rows.
    const std::string cases = files.text("casesum");
    // (The 2X before the end of the heading record writes nothing.)
    EXPECT_NE(cases.find("\r\n       * PILE TOP DISPLACEMENTS, GLOBAL *\r\n                   DISP. X,IN   DISP. Y,IN"
                         "   ROT. Z,RAD\r\n                   ***********  ***********  ***********\r\n" +
                         minmax),
              std::string::npos)
        << cases.substr(0, 1500);
    EXPECT_EQ(cases.find("     1     0.5000"), std::string::npos);
    // Reaction tables carry four values, the stress the fourth: minima of
    // FX, FY, BM, stress at piles 2, 1, 2, 1.
    EXPECT_NE(summary.find("         MINIMUM        1.0000      -3.0000      -8.0000       0.5000   \r\n"
                           "         Pile G.        2            1            2            1\r\n"),
              std::string::npos);
}

TEST(CaseReport2D, PrintOptionZeroStillWritesPlotBlocksWorkFileAndTables) {
    two_piles_2d();
    report_state.report_print_option = 0;
    ReportFiles files("2d0");
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    files.close();
    EXPECT_EQ(files.text("results").find("PILE GROUP"), std::string::npos);
    EXPECT_NE(files.text("plot").find("* PILE GROUP *     2"), std::string::npos);
    int lines = 0;
    for (char ch : files.text("work")) lines += ch == '\n';
    EXPECT_EQ(lines, 16);
    EXPECT_NE(files.text("summary").find("* MAXIMUM VALUES AND LOCATIONS *"), std::string::npos);
}

TEST(CaseReport2D, EnvelopeOfTheCombinationsHasItsHeaderAndTwoDimensionalCapTable) {
    two_piles_2d();
    set_scenario("combmax");
    input_records.lists.run_control.analysis_type = 2;
    ReportFiles files("2denv");
    std::int32_t kind = 2, envelope = 2;
    ENVEWR(kind, envelope);
    files.close();
    const std::string results = files.text("results");
    EXPECT_EQ(results.rfind("\r\n\r\n\r\n     LOAD COMB. ENV : 2\r\n     COMB. NAME     : MAXIMUM ENVELOPE\r\n", 0), 0u);
    // Cap loads 1500, 3000, 4500 lb in kips, 8 blanks and REALWR 18/5 each.
    EXPECT_NE(results.find("             VERT. LOAD,KIPS    HORI. LOAD,KIPS    MOMENT,KIP-IN\r\n"
                           "                   1.50000           3.00000           4.50000 \r\n"),
              std::string::npos)
        << results.substr(0, 800);
    EXPECT_EQ(files.text("status"), "LOAD COMB. ENV : 2\r\n      MAXIMUM ENVELOPE\r\n    1 CALCULATED AND PRINTED\r\n");
}

TEST(CaseReport2D, AWorkFileThatCannotBeWrittenEndsWithItsStatusAndNoTables) {
    two_piles_2d();
    ReportFiles files("2dbad");
    // A directory in place of the work file: it cannot be opened for writing.
    fs::create_directories(files.dir / "work.txt");
    std::int32_t kind = 0, envelope = 0;
    ENVEWR(kind, envelope);
    files.close();
    EXPECT_EQ(report_status, ST_WORK_FILE);
    EXPECT_EQ(files.text("summary").find("PILE TOP DISPLACEMENTS"), std::string::npos);
}

TEST(EnvelopeUpdates, KeepTheValueUnlessStrictlyBeyond) {
    double x = 1.0;
    MINUPDATE(x, 2.0);
    EXPECT_EQ(x, 1.0);
    MINUPDATE(x, -1.0);
    EXPECT_EQ(x, -1.0);
    MAXUPDATE(x, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(x, -1.0);
    MAXUPDATE(x, 3.0);
    EXPECT_EQ(x, 3.0);
    MINUPDATE(x, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(x, 3.0);
}

}  // namespace
}  // namespace pilecap::testing
