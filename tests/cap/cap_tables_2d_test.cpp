// TABLE L and the passive-resistance table of a 2D analysis point, written
// from the layouts by hand: REALWR 18/5 prints 1000 as F18.2 and 0.5 as
// F18.5; pounds and inches, coordinates in feet.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cap/cap_solve_work.h"
#include "cap/cap_point.h"
#include "reports/cap_tables.h"
#include "cap/cap_fixture.h"
#include "model/node_tables.h"
#include "model/estimation_run.h"

namespace captest {
namespace {

// Every expected record ends in CR LF, and the comparisons below are on whole text, so a bare LF
// or a lost trailing blank makes a test fail.
const std::string CRLF = "\r\n";
// Each constant is a complete 18-character field with its leading blanks, loads with two decimals
// and displacements with five. That lets rows be built by plain concatenation; a constant of
// another width would shift the columns after it.
const std::string R18_1000 = "           1000.00", R18_1200 = "           1200.00", R18_2000 = "           2000.00",
                  R18_M3000 = "          -3000.00", R18_M7000 = "          -7000.00", R18_05 = "           0.50000",
                  R18_025 = "           0.25000", R18_M0125 = "          -0.12500", R18_M275 = "          -2.75000";

// One row of three values: 10 blanks, three fields of 18 and a closing blank, 65 characters before
// the line end.
std::string line10(const std::string& a, const std::string& b, const std::string& c) {
    return std::string(10, ' ') + a + b + c + " " + CRLF;
}

// Only the vertical load is a parameter, because it is the one origin value that differs between
// the tests: 1000 without a point, 1200 when the force given at the point replaces it. The other
// loads and the displacements are the same in both.
std::string origin_block(const std::string& load1) {
    return CRLF + CRLF + "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" + CRLF + CRLF +
           "             VERT. LOAD, LBS    HORI. LOAD, LBS    MOMENT,LBS-IN" + CRLF +
           line10(load1, R18_2000, R18_M3000) + CRLF + CRLF +
           "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *" + CRLF + CRLF +
           "                VERTICAL,IN      HORIZONTAL,IN     ROTATION,RAD" + CRLF + line10(R18_05, R18_025, R18_M0125);
}

class Tables2D : public CapSolveTest {
protected:
    // Has to run before file() is compared with expected text. The units are flushed first and the
    // wait comes after, so that the records just released are included; the returned result is not
    // used here.
    void flush_all() {
        for (int unit : {U_RUNTIME_LOG, U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_CASE_SUMMARY})
            io::flush(unit);
        (void)io::write_failures();  // waits for records handed to the writer
    }
};

TEST_F(Tables2D, TableLOnTheReportsAndTheCaseSummary) {
    double load[3] = {1000, 2000, -3000};
    const double u[3] = {0.5, 0.25, -0.125};
    // Counted from 1: freedom 2 selects u[1], which is why 0.25 is expected in computed_disp at
    // the end of the test.
    estimation_run.estimation.target_dof = 2;
    // The null pointer means that no point of definition is given, so only the origin block is
    // expected. The 3 is the iteration count that is printed.
    table_l(std::span<double>(load), std::span<const double>(u), 3, nullptr);
    flush_all();
    const std::string table = CRLF + CRLF + CRLF + "     * TABLE L *   COMPUTATION ON PILE CAP" + CRLF;
    // The iteration count follows the origin block here, while the summary report ends with the
    // block. Both are compared whole, so an extra record on either one fails.
    EXPECT_EQ(file("results.txt"), table + origin_block(R18_1000) + CRLF + CRLF +
                                       "          NUMBER OF ITERATIONS =   3" + CRLF);
    EXPECT_EQ(file("summary.txt"), table + origin_block(R18_1000));
    // No TABLE L heading on the case summary; 7 blanks and REALWR 15/5.
    EXPECT_EQ(file("cases.txt"), CRLF + "     * EQUIVALENT CONCENTRATED LOAD AT ORIGIN *" + CRLF +
                                     "           LOAD X,LBS     LOAD Y,LBS    MOM Z,LBS-IN" + CRLF +
                                     "       " + "        1000.00        2000.00       -3000.00" + " " + CRLF + CRLF +
                                     "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN *" + CRLF +
                                     "            DISP X,IN      DISP Y,IN      ROT Z,RAD" + CRLF + "       " +
                                     "        0.50000        0.25000       -0.12500" + " " + CRLF);
    // The log has its own wording and a count field one character wider than the results report.
    // It is searched rather than compared whole, so other records may surround this one.
    EXPECT_NE(file("runtime.log").find("          NUMBER OF GLOBAL ITERATIONS =    3" + CRLF + CRLF),
              std::string::npos);
    EXPECT_EQ(estimation.computed_disp, 0.25);
}

TEST_F(Tables2D, PointBlockWithMarkersOnBothReports) {
    // Point (24, 0) in: vertical load and moment given (1200 and -7000 at
    // the point), horizontal displacement given. The point displacement is
    // (uX - Y r, uY + X r, r) = (0.5, 0.25 - 3, -0.125); the given vertical
    // force becomes the origin's too.
    PointConditions p;
    p.xyz[0] = 24.0;
    // 1 marks a component whose load is given, 0 one whose displacement is given. The asterisks in
    // the expected headings follow this: on the vertical load, the moment and the horizontal
    // displacement.
    p.flags = {1, 0, 1};
    // The 0 belongs to the component with a given displacement and is not printed; the horizontal
    // load expected at the point is the 2000 of origin_load.
    p.given_loads = {1200, 0, -7000};
    p.origin_load = {1000, 2000, -3000};
    // Starts at zero so that the values checked at the end can only have been stored by table_l,
    // which fills this array as well as printing.
    double load[3] = {0, 0, 0};
    const double u[3] = {0.5, 0.25, -0.125};
    table_l(std::span<double>(load), std::span<const double>(u), 4, &p);
    flush_all();
    // The coordinate is printed in feet, 24 / 12 = 2.00000. With X = 24 the horizontal
    // displacement is 0.25 + 24 * (-0.125) = -2.75.
    const std::string block =
        CRLF + CRLF + "     * POINT OF DEFINITION DISPLACEMENT/LOADS *" + CRLF + CRLF + CRLF +
        "            COORD. X ,FT         COORD. Y ,FT" + CRLF + "     " + "            2.00000" +
        "            0.00000" + " " + CRLF + CRLF + CRLF + "     * CONCENTRATED LOAD AT SPECIFIED POINT *" + CRLF +
        CRLF + "             VERT. LOAD, LBS*   HORI. LOAD, LBS    MOMENT,LBS-IN*" + CRLF +
        line10(R18_1200, R18_2000, R18_M7000) + CRLF + CRLF +
        "     * DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT *" + CRLF + CRLF +
        "                VERTICAL,IN      HORIZONTAL,IN*    ROTATION,RAD " + CRLF + line10(R18_05, R18_M275, R18_M0125);
    const std::string table = CRLF + CRLF + CRLF + "     * TABLE L *   COMPUTATION ON PILE CAP" + CRLF;
    // rfind with position 0 tests for a prefix, so the iteration record after the origin block is
    // left out of the check.
    EXPECT_EQ(file("results.txt").rfind(table + block + origin_block(R18_1200), 0), 0u) << file("results.txt");
    // The order differs between the reports: here the point block comes before the TABLE L
    // heading, on the results report after it.
    EXPECT_EQ(file("summary.txt").rfind(block + table, 0), 0u) << file("summary.txt");
    EXPECT_EQ(load[0], 1200.0);
    // The origin moment is taken from origin_load; the -7000 given at the point does not replace
    // it, unlike the vertical force.
    EXPECT_EQ(load[2], -3000.0);
}

TEST_F(Tables2D, PointAtTheOriginPrintsNoBlock) {
    // xyz is not set, so the test relies on the default position being the origin.
    PointConditions p;
    p.flags = {0, 0, 0};
    p.origin_load = {1000, 2000, -3000};
    double load[3] = {0, 0, 0};
    const double u[3] = {0.5, 0.25, -0.125};
    table_l(std::span<double>(load), std::span<const double>(u), 4, &p);
    flush_all();
    EXPECT_EQ(file("results.txt").find("POINT OF DEFINITION"), std::string::npos);
    EXPECT_EQ(file("summary.txt").find("POINT OF DEFINITION"), std::string::npos);
}

TEST_F(Tables2D, PassiveResistanceWithPrintOptionMinusOneOnlyOnThePlotFile) {
    // In inches; the 3.00000 FT expected in the second half is this 36 / 12.
    input_records.lists.pile_cap.width_zz = 36.0;
    passive_resistance_table(std::array<double, 1>{-2000.0}, 12.0, pile_cap.width_zz, -1);
    flush_all();
    EXPECT_EQ(file("results.txt"), "");
    EXPECT_EQ(file("summary.txt"), "");
    // The plot record keeps the lever in inches, 12.0000000, and leaves out the width.
    EXPECT_EQ(file("plot.txt"), "* PASSIVE RESISTANCE IN PILE CAP *" + CRLF + "       -2000.00000" + "     " +
                                    "        12.0000000" + " " + CRLF);
    passive_resistance_table(std::array<double, 1>{-2000.0}, 12.0, pile_cap.width_zz, 0);
    // Comparing the whole file also confirms that the first call, with option -1, added nothing to
    // this report.
    flush_all();
    // The lever and the width in feet; the two-letter length label right-justified in A3.
    EXPECT_EQ(file("results.txt"), CRLF + CRLF + "     * PASSIVE RESISTANCE IN PILE CAP *" + CRLF + CRLF +
                                       "              HORI. LOAD,LBS      POSITION, FT      EQ. DIAM, FT" + CRLF +
                                       "     " + "           -2000.00" + "            1.00000" +
                                       "            3.00000" + " " + CRLF);
    EXPECT_EQ(file("summary.txt"), file("results.txt"));
}

TEST_F(Tables2D, TwoPilesInBearingReachTheResultsReportDuringAnEstimation) {
    estimation_run.estimation.stiffness_mode = 1;
    solver_state.n_bearing_warnings = 2;
    {
        // The inner scope closes the stream, so all six lines are on disk before
        // pile_warning_summary is called.
        std::ofstream w(file_path(L_PILE_WARNING), std::ios::binary);
        for (int k = 1; k <= 6; ++k) w << " LINE " << k << "\n";
    }
    std::int32_t status = 0;
    ASSERT_TRUE(pile_warning_summary(status, 2));
    flush_all();
    EXPECT_EQ(solver_state.fail_code, PF_AXIAL_LIMIT);
    std::string copied;
    for (int k = 1; k <= 6; ++k) {
        std::string line = " LINE " + std::to_string(k);
        line.resize(256, ' ');
        copied += line + CRLF;
    }
    EXPECT_EQ(file("results.txt"),
              CRLF + "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!" + CRLF +
                  "                    AXIAL DISPLACEMENT ESTIMATED IS LARGER THAN" + CRLF +
                  "                    MAXIMUM DISPLACEMENT DEFINED IN LOAD-SETTLEMENT CURVE" + CRLF + copied);
    // The log gets the warning and the copied lines without the two lines that explain the axial
    // displacement.
    EXPECT_EQ(file("runtime.log"), CRLF + "     ** WARNING **  SOME PILES, MAY FAIL IN BEARING!" + CRLF + copied);
}

TEST_F(Tables2D, ReductionFactorsAsTheyStandUnderTheTwoDimensionalHeading) {
    input_records.lists.run_control.group_reduction_option = 1;
    input_records.lists.n_piles = 1;
    // The factors are indexed from 1, so entry 1 belongs to the only pile and gives the single row
    // of the table.
    node_tables.group_factors.p_mult(1) = 0.5;
    node_tables.group_factors.y_mult(1) = 1.0;
    group_reduction_table(3);
    flush_all();
    EXPECT_EQ(file("results.txt"),
              CRLF + "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS" + CRLF +
                  "       ESTIMATED USING MOVEMENT IN THE DIRECTION OF THE LOAD OF LOAD CASE 1" + CRLF +
                  "       FOR EVERY CASE: ANALYSE A LOAD IN THE OTHER SENSE IN A SEPARATE RUN" + CRLF +
                  "                                        " + CRLF +
                  "            GROUP NO     P-FACTOR     Y-FACTOR        " + CRLF + CRLF +
                  "                1           0.5000       1.0000 " + CRLF);
}

// The factors of the pile rows (option 2) and those combined with the
// predefined movement (options 3 and 4) keep the 2D headings of their own:
// only the factors computed from the load (option 1) say that they follow
// load case 1.
TEST_F(Tables2D, ReductionFactorsOfTheRowsAndOfAPredefinedMovementUnderTheirHeadings) {
    // The blanks after the text for options 3 and 4 are part of the record and count in the
    // comparison.
    const std::pair<std::int32_t, std::string> headings[] = {
        {2, "       ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS"},
        {3, "       USING A PREDEFINED MOVEMENT" + std::string(40, ' ')},
        {4, "       USING A PREDEFINED MOVEMENT" + std::string(40, ' ')},
    };
    for (const auto& [option, heading] : headings) {
        // The fixture is restarted by hand so that each option begins with fresh state and its
        // reports hold one table only. The pairs stay balanced, since the framework calls SetUp
        // before the loop and TearDown after it. Inputs must be set after this restart.
        TearDown();
        SetUp();
        input_records.lists.run_control.group_reduction_option = option;
        input_records.lists.n_piles = 1;
        node_tables.group_factors.p_mult(1) = 0.5;
        node_tables.group_factors.y_mult(1) = 1.0;
        group_reduction_table(3);
        flush_all();
        // Option 2 has a record of blanks between its heading and the column titles; options 3 and
        // 4 go straight to the titles.
        const std::string rows = CRLF + "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS" + CRLF + heading +
                                 CRLF + (option == 2 ? "                                        " + CRLF : "") +
                                 "            GROUP NO     P-FACTOR     Y-FACTOR        " + CRLF + CRLF +
                                 "                1           0.5000       1.0000 " + CRLF;
        EXPECT_EQ(file("results.txt"), rows) << option;
        EXPECT_EQ(file("summary.txt"), rows) << option;
    }
}

}  // namespace
}  // namespace captest
