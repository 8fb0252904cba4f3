// The pile report of a pushover point: hinge zones along a pile, the hinge
// table, the extremes over the piles with the depth and the pile of each,
// the print options, and a work file that cannot be written.
//
// Expected lines are built from the layouts: REALWR 13/4 of 2.0 is F13.4
// "       2.0000", of 20.0 F13.3 "       20.000"; REALWR 12/4 of -8.0 is
// F12.4 "     -8.0000", of 11/4 of 0.25 F11.4 "     0.2500"; INTWR 6 of 1 is
// "     1"; LINEENDWR adds one blank; a trailing nX writes nothing.
// The reference tail of the summary report is written by
// tests/reports/fortran/pushover_oracle.f90 (gfortran) from the layouts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/run_codes.h"
#include "model/run_status_state.h"
#include "reports/plastic_hinges.h"
#include "reports/point_reports.h"
#include "reports/report_fixture.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap::testing {
namespace {

// A std::string and not a bare literal, so that a literal can be joined to it with + in the
// expected texts below. The report lines are compared with both end characters.
const std::string CRLF = "\r\n";

// ---------------------------------------------------------------- zones

struct ZoneCase {
    const char* name;
    int n_increments;
    std::vector<int> flagged;     // nodes j (1 = head) with a positive flag
    int zones;
    std::vector<int> kept;        // nodes still positive afterwards
};
// GoogleTest finds this overload through the namespace of ZoneCase and prints the case name in a
// failure message in place of the raw bytes of the struct.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.name; }

class HingeZones : public ::testing::TestWithParam<ZoneCase> {};

// Node j lies in slot j + HEAD_SLOT - 1, so the last slot handed over is n_increments + HEAD_SLOT,
// the tip. In "two_runs" the flags at 3, 4, 5 and 9 form the runs 3-5 and 9: two zones, with nodes
// 3 and 9 left positive.
TEST_P(HingeZones, FirstNodeOfEachRunIsKept) {
    const ZoneCase& c = GetParam();
    // The record is static and keeps the flags of the case before, so the whole column is cleared
    // first.
    static PileRecord record;
    for (int k = 1; k <= RECORD_SLOTS; ++k) record(k, HINGE_COLUMN_Z) = 0.0;
    // Slots before the head hold rubbish the zones must not see.
    for (int k = 1; k < HEAD_SLOT; ++k) record(k, HINGE_COLUMN_Z) = 1.0;
    // The flags differ in size from node to node (0.5 for node 1, 2.0 for node 4), since a node
    // counts as flagged by being positive and not by holding 1.
    for (int j : c.flagged) record(j + HEAD_SLOT - 1, HINGE_COLUMN_Z) = 0.5 * j;
    // The vector starts with an old positive entry. If the function left it there, the case "none"
    // would report node 1 as kept.
    std::vector<double> node{7.0};
    EXPECT_EQ(find_hinge_zones(record, HINGE_COLUMN_Z, c.n_increments + HEAD_SLOT, node), c.zones);
    std::vector<int> kept;
    for (std::size_t j = 0; j < node.size(); ++j)
        if (node[j] > 0.0) kept.push_back(static_cast<int>(j) + 1);
    EXPECT_EQ(kept, c.kept);
    // The vector has one entry per node, which is one more than the increments, even where no node
    // is flagged.
    EXPECT_EQ(node.size(), static_cast<std::size_t>(c.n_increments + 1));
}

// The cases cover both ends of the range: "head_and_tip" has a run that starts at the first node
// and another that ends at the last, and "tip_only" puts its flag in the last slot passed,
// HEAD_SLOT + 40.
INSTANTIATE_TEST_SUITE_P(
    Cases, HingeZones,
    ::testing::Values(ZoneCase{"two_runs", 10, {3, 4, 5, 9}, 2, {3, 9}},
                      ZoneCase{"every_node", 4, {1, 2, 3, 4, 5}, 1, {1}},
                      ZoneCase{"none", 4, {}, 0, {}},
                      ZoneCase{"head_and_tip", 3, {1, 4}, 2, {1, 4}},
                      ZoneCase{"tip_only", 40, {41}, 1, {41}}),
    [](const auto& info) { return std::string(info.param.name); });

// A last slot just before the head means a pile without nodes: no zone is counted and the vector
// stays empty.
TEST(HingeZones, NoNodeNoZone) {
    static PileRecord record;
    std::vector<double> node;
    EXPECT_EQ(find_hinge_zones(record, HINGE_COLUMN_Z, HEAD_SLOT - 1, node), 0);
    EXPECT_TRUE(node.empty());
}

// ---------------------------------------------------------------- reports

// Everything of the small group cleared to zero except what a test sets.
void zero_results() {
    // Call this before a test sets its own values, as it wipes them. It reaches nodes 0 to 3 only,
    // so a longer pile needs its other nodes cleared separately.
    for (int i = 1; i <= 2; ++i) {
        for (int c = 1; c <= TOP_COLUMNS; ++c) pile_results_state.pile_top_results.value(c, i) = 0.0;
        // The two piles differ in length (nodes 0 to 2 and 0 to 3 in the 3D group), so holds()
        // skips a node that the pile does not have.
        for (int j = 0; j <= 3; ++j)
            for (int c = 1; c <= RESULT_COLUMNS; ++c)
                if (pile_results_state.pile_distribution.value.holds(j, i)) pile_results_state.pile_distribution.value(j, c, i) = 0.0;
    }
}

// The 3D point: columns 2 and 12 printed; print option as given.
void point_3d(std::int32_t print_option) {
    // The order matters: small_group sets up the input and results afresh, and the clearing must
    // come before the values below. Tests add their hinge flags after this call for the same
    // reason.
    small_group();
    set_scenario("case");
    zero_results();
    auto& lc = input_records.tables.load_cases(1).column_flags;
    lc.fill(0);
    // The flags count from 0 here, so entries 1 and 11 are columns 2 and 12.
    lc[1] = lc[11] = 1;
    case_state.case_control.print_option = print_option;
    // Column 2: maximum 0.5 on both piles (pile 1 at 1 ft, pile 2 at 4 ft);
    // column 12: maximum 5000 on pile 2 at 2 ft, minimum -8000 on pile 2 at 6 ft.
    const double col2[2][4] = {{0, 0.5, 0.25, 0}, {0, 0.25, 0.5, 0.5}};
    // Forces are stored in pounds and printed in kips, so -8000 appears as -8.0000. The last entry
    // of the first row only fills the array, as pile 1 ends at node 2.
    const double col12[2][4] = {{1000, 2000, -3000, 0}, {0, 5000, 4000, -8000}};
    for (int i = 1; i <= 2; ++i)
        for (int j = 0; j <= i + 1; ++j) {
            // The bound j <= i + 1 gives pile 1 nodes 0 to 2 and pile 2 nodes 0 to 3.
            pile_results_state.pile_distribution.value(j, 2, i) = col2[i - 1][j];
            pile_results_state.pile_distribution.value(j, 12, i) = col12[i - 1][j];
        }
    // Local displacements (columns 14-19) and reactions (20-25).
    const double disp[2][6] = {{0.5, -0.25, 1, 2, -1, 0}, {0.5, 0.25, -1, 4, -1, 0}};
    // The first, fifth and sixth values are equal on both piles, which makes ties where the lower
    // pile number has to be named. The reactions are 1000 times the displacements, so in kips both
    // tables show the same digits.
    for (int i = 1; i <= 2; ++i)
        for (int k = 0; k < 6; ++k) {
            pile_results_state.pile_top_results.value(14 + k, i) = disp[i - 1][k];
            pile_results_state.pile_top_results.value(20 + k, i) = 1000.0 * disp[i - 1][k];
        }
}

// Returns the text from the first marker to its end, so a comparison with it also fails on
// anything written after the expected lines. A missing marker gives an empty string.
std::string after(const std::string& text, const std::string& marker) {
    const auto at = text.find(marker);
    return at == std::string::npos ? std::string() : text.substr(at);
}

// The second five blanks and the digit make up the 6-column pile number, so this fits piles 1 to 9
// only. `dir` must be 5 characters and `depth` 13 to keep the columns; the last blank comes from
// the line end.
std::string hinge_row(int pile, const char* dir, const char* depth) {
    return "     " + std::string("     ") + std::to_string(pile) + "     " + dir + "     " + depth + " " + CRLF;
}

// Must stay below CRLF: constants of one source file are initialised in the order they are
// written, and this one is built from the other.
const std::string HINGE_TITLE = "       * FORMATION OF PLASTIC HINGES IN PILES *   " + CRLF;

// Column 2 peaks at 0.5 on both piles, so pile 1 is named, with the depth of its own node 1: 1 x
// 12 in = 1 ft. The minimum of column 12 is at node 3 of pile 2: 3 x 24 in = 6 ft.
TEST(PointReport3D, ExtremesNameTheLowerPileAndTheDepthOnThePileHoldingThem) {
    point_3d(1);
    ReportFiles files("push3d");
    ENVEWRP(run_control.analysis_type);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    const std::string s = files.text("summary");
    const std::string min_rows = "          Min.      0.0000     -8.0000 " + CRLF +
                                 "       Pile N.       1           2       " + CRLF +
                                 "         x(FT)      0.0000      6.0000 " + CRLF;
    const std::string max_rows = "          Max.      0.5000      5.0000 " + CRLF +
                                 "       Pile N.       1           2       " + CRLF +
                                 "         x(FT)      1.0000      2.0000 " + CRLF;
    // Searching for both groups joined together also proves that the maxima follow the minima with
    // no line between them.
    EXPECT_NE(s.find(min_rows + max_rows), std::string::npos) << s;
}

TEST(PointReport3D, LocalTablesKeepOnlyTheirExtremes) {
    point_3d(1);
    ReportFiles files("push3dlocal");
    ENVEWRP(run_control.analysis_type);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    const std::string s = files.text("summary");
    const std::string disp_title = CRLF + "       * PILE TOP DISPLACEMENTS, LOCAL *" + CRLF +
                                   "                   DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   "
                                   "ROT. y,RAD   ROT. z,RAD" + CRLF;
    const std::string disp_rows =
        "       MINIMUM         0.5000      -0.2500      -1.0000       2.0000      -1.0000       0.0000 " + CRLF +
        "       Pile N.          1            1            2            1            1            1" + CRLF +
        "       MAXIMUM         0.5000       0.2500       1.0000       4.0000      -1.0000       0.0000 " + CRLF +
        "       Pile N.          1            2            1            2            1            1" + CRLF;
    // Position 0 means the summary opens with this table, and the joined text shows that no rows
    // of single piles stand between the headings and the extremes.
    EXPECT_EQ(s.find(disp_title + disp_rows), 0u) << s;
    // Reactions in kips: the same numbers.
    const std::string force_title =
        CRLF + "       * PILE TOP REACTIONS, LOCAL *" + CRLF +
        "                   AXIAL,KIP    LAT. y,KIP   LAT. z,KIP  MOM x,KIP-IN MOM y,KIP-IN MOM z,KIP-IN" + CRLF;
    EXPECT_NE(s.find(force_title + disp_rows), std::string::npos) << s;
}

// A depth is the node index, counted from 0 at the head, times the increment length of that pile.
// Indices 1 and 2 of pile 1 touch and give one row at 1 ft; index 3 of pile 2 gives 3 x 24 in = 6
// ft.
TEST(PointReport3D, HingesZBeforeYFromEachPilesOwnIncrements) {
    point_3d(1);
    // Pile 1 (12 in): z at nodes 2-3 (one zone, 1 ft); pile 2 (24 in): z at
    // node 1 (head) and y at node 4 (6 ft).
    pile_results_state.pile_distribution.value(1, 28, 1) = pile_results_state.pile_distribution.value(2, 28, 1) = 1.0;
    pile_results_state.pile_distribution.value(0, 28, 2) = 1.0;
    pile_results_state.pile_distribution.value(3, 29, 2) = 1.0;
    ReportFiles files("push3dhinge");
    ENVEWRP(run_control.analysis_type);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    const std::string expected = HINGE_TITLE + CRLF + "        PILE     DIR          DEPTH  (FT)         " + CRLF +
                                 hinge_row(1, "Z-DIR", "       1.0000") + hinge_row(2, "Z-DIR", "       0.0000") +
                                 hinge_row(2, "Y-DIR", "       6.0000");
    // The comparison runs to the end of the summary, so the hinge table must also be the last
    // thing in it.
    EXPECT_EQ(after(files.text("summary"), "       * FORMATION"), expected);
}

// Uses the same flags as the test above, but compares from the first "Min." row to the end, so the
// order and spacing between the extremes and the hinge table are covered too. The local tables
// write "MINIMUM" in capitals and do not match the marker.
TEST(PointReport3D, ExtremesAndHingesMatchTheReferenceText) {
    point_3d(1);
    pile_results_state.pile_distribution.value(1, 28, 1) = pile_results_state.pile_distribution.value(2, 28, 1) = 1.0;
    pile_results_state.pile_distribution.value(0, 28, 2) = 1.0;
    pile_results_state.pile_distribution.value(3, 29, 2) = 1.0;
    ReportFiles files("push3doracle");
    ENVEWRP(run_control.analysis_type);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    EXPECT_EQ(after(files.text("summary"), "          Min."), expected_text("pushover_3d_summary_tail.txt"));
}

// With only a y flag the first row after the headings is the Y-DIR one, at 2 x 12 in = 2 ft. Once
// that flag is cleared, even the title of the table is left out.
TEST(PointReport3D, HingesInYOnlyAndNone) {
    point_3d(1);
    pile_results_state.pile_distribution.value(2, 29, 1) = 1.0;
    {
        // The inner block ends the life of this set of report files before the second set is made.
        ReportFiles files("push3dy");
        ENVEWRP(run_control.analysis_type);
        files.close();
        const std::string expected = HINGE_TITLE + CRLF + "        PILE     DIR          DEPTH  (FT)         " +
                                     CRLF + hinge_row(1, "Y-DIR", "       2.0000");
        EXPECT_EQ(after(files.text("summary"), "       * FORMATION"), expected);
    }
    pile_results_state.pile_distribution.value(2, 29, 1) = 0.0;
    ReportFiles files("push3dnone");
    ENVEWRP(run_control.analysis_type);
    files.close();
    EXPECT_EQ(files.text("summary").find("HINGES"), std::string::npos);
}

// The option decides what the results report repeats: nothing for 0, the titles and headings of
// the local tables without their extremes for 1, and the full text of the summary for 2. The
// summary holds the hinge table under options 0 and 1 as well.
TEST(PointReport3D, PrintOptionsOnResultsReport) {
    for (std::int32_t option : {0, 1, 2}) {
        point_3d(option);
        pile_results_state.pile_distribution.value(0, 28, 1) = 1.0;
        ReportFiles files("push3dopt" + std::to_string(option));
        ENVEWRP(run_control.analysis_type);
        ASSERT_EQ(report_status, ST_OK);
        files.close();
        const std::string results = files.text("results"), summary = files.text("summary");
        if (option == 2) {
            EXPECT_EQ(results, summary);
            continue;
        }
        // Stays empty for option 0, so the comparison below then demands an empty results report.
        std::string expected;
        if (option == 1)
            expected = CRLF + "       * PILE TOP DISPLACEMENTS, LOCAL *" + CRLF +
                       "                   DISP. x,IN   DISP. y,IN   DISP. z,IN   ROT. x,RAD   ROT. y,RAD   "
                       "ROT. z,RAD" + CRLF + CRLF + "       * PILE TOP REACTIONS, LOCAL *" + CRLF +
                       "                   AXIAL,KIP    LAT. y,KIP   LAT. z,KIP  MOM x,KIP-IN MOM y,KIP-IN "
                       "MOM z,KIP-IN" + CRLF;
        EXPECT_EQ(results, expected) << option;
        EXPECT_NE(summary.find("HINGES"), std::string::npos);
    }
}

// Print option 2 fills the results report as well, so the comparison covers that text along with
// the summary and the plot file.
TEST(PointReport3D, SameBytesAtOneAndTwoThreads) {
    std::string texts[2];
    for (int t = 0; t < 2; ++t) {
        point_3d(2);
        pile_results_state.pile_distribution.value(1, 28, 2) = 1.0;
        case_state.case_control.n_threads = t + 1;
        ReportFiles files("push3dthr" + std::to_string(t));
        ENVEWRP(run_control.analysis_type);
        files.close();
        texts[t] = files.text("summary") + files.text("results") + files.text("plot");
    }
    EXPECT_EQ(texts[0], texts[1]);
}

TEST(PointReport3D, UnwritableWorkFileIsStatus44NamingTheFile) {
    point_3d(1);
    pile_results_state.pile_distribution.value(0, 28, 1) = 1.0;
    ReportFiles files("push3dfail");
    // The folder in this path is not created, so the work file cannot be opened. The path needs
    // files.dir, so it is set after the report files are made and before the report runs.
    const std::string path = (files.dir / "no_such_dir" / "work.txt").string();
    file_names.name[static_cast<std::size_t>(L_PILE_RESULTS - 5)] = path;
    // Cleared so that the count of one below covers only the message of this report.
    run_status_state.status_details.clear();
    ENVEWRP(run_control.analysis_type);
    EXPECT_EQ(report_status, ST_WORK_FILE);
    files.close();
    ASSERT_EQ(status_details.size(), 1u);
    EXPECT_NE(status_details[0].find(path), std::string::npos);
    // No table from a work file that is not complete.
    EXPECT_EQ(files.text("summary"), "");
}

// ---------------------------------------------------------------- 2D

TEST(PointReport2D, HingeDepthsFromEachPilesIncrementsAndNoDirection) {
    // small_group leaves a 3D setup, so the analysis type and the column headings are switched to
    // 2D before the scenario is set.
    small_group();
    input_records.lists.run_control.analysis_type = 2;
    COLHEADSET(2);
    set_scenario("case");
    case_state.case_control.print_option = 1;
    // Pile 1: 40 increments of 6 in, a hinge at the tip; pile 2: flagged at
    // every node, one zone at the head.
    derived_tables.tables.property_sets.n_increments(1) = 40;
    derived_tables.tables.property_sets.increment_length(1) = 6.0;
    // The results must have room for the 41 nodes of 40 increments before node index 40 is
    // written.
    size_pile_results(3, 41);
    zero_results();
    // zero_results stops at node 3, so the rest of the long pile is cleared here; a value left in
    // column 28 would show up as a further hinge.
    for (int j = 0; j <= 40; ++j)
        for (int c = 1; c <= RESULT_COLUMNS; ++c) pile_results_state.pile_distribution.value(j, c, 1) = 0.0;
    pile_results_state.pile_distribution.value(40, 28, 1) = 1.0;
    for (int j = 0; j <= 3; ++j) pile_results_state.pile_distribution.value(j, 28, 2) = 2.0;
    ReportFiles files("push2d");
    ENVEWRP(ANALYSIS_2D);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    // In 2D the direction is five blanks, which keeps the depth in its column. The tip of pile 1
    // is at 40 x 6 in = 240 in = 20 ft.
    const std::string expected = HINGE_TITLE + CRLF + "        PILE                  DEPTH  (FT)         " + CRLF +
                                 hinge_row(1, "     ", "       20.000") + hinge_row(2, "     ", "       0.0000");
    EXPECT_EQ(after(files.text("summary"), "       * FORMATION"), expected);
    EXPECT_EQ(files.text("results").find("FORMATION"), std::string::npos);
}

// Axial force is 1000 lb on both piles, so pile 1 is named for minimum and maximum alike. Lateral
// force runs from -4000 on pile 2 to 2000 on pile 1, printed as -4.0000 and 2.0000.
TEST(PointReport2D, LocalTablesWithTheStressAndPrintOptionTwo) {
    small_group();
    input_records.lists.run_control.analysis_type = 2;
    COLHEADSET(2);
    set_scenario("case");
    case_state.case_control.print_option = 2;
    zero_results();
    // Local displacement x, y, slope; axial, lateral, moment; the stress.
    const double local[2][7] = {{0.5, -0.25, 1, 1000, 2000, -3000, 500}, {0.25, 0.5, -1, 1000, -4000, 5000, 1500}};
    for (int i = 1; i <= 2; ++i) {
        // Unlike the 3D point, the six local values lie side by side in columns 14 to 19: three
        // displacements, then three forces. The stress is taken from column 7 and is also printed
        // divided by 1000, 500 as 0.5000.
        for (int k = 0; k < 6; ++k) pile_results_state.pile_top_results.value(14 + k, i) = local[i - 1][k];
        pile_results_state.pile_top_results.value(7, i) = local[i - 1][6];
    }
    ReportFiles files("push2dlocal");
    ENVEWRP(ANALYSIS_2D);
    ASSERT_EQ(report_status, ST_OK);
    files.close();
    const std::string s = files.text("summary");
    const std::string disp = "       * PILE TOP DISPLACEMENTS, LOCAL *" + CRLF + CRLF +
                             "       PILE GROUP  DISP. x,IN   DISP. y,IN   ROT. z,RAD" + CRLF +
                             "         MINIMUM        0.2500      -0.2500      -1.0000   " + CRLF +
                             "         Pile G.        2            1            2" + CRLF +
                             "         MAXIMUM        0.5000       0.5000       1.0000   " + CRLF +
                             "         Pile G.        1            2            1" + CRLF;
    EXPECT_NE(s.find(disp), std::string::npos) << s;
    const std::string force = "         MINIMUM        1.0000      -4.0000      -3.0000       0.5000   " + CRLF +
                              "         Pile G.        1            2            1            1" + CRLF +
                              "         MAXIMUM        1.0000       2.0000       5.0000       1.5000   " + CRLF +
                              "         Pile G.        1            1            2            2" + CRLF;
    // The title and the rows are looked for separately, as the column headings between them are
    // not part of the expected text.
    EXPECT_NE(s.find("       * PILE TOP REACTIONS, LOCAL *"), std::string::npos);
    EXPECT_NE(s.find(force), std::string::npos) << s;
    EXPECT_EQ(files.text("results"), s);
}

}  // namespace
}  // namespace pilecap::testing
