// Tables of the ordinary ending that depend on the input options: the group
// reduction factors as combined in the last iteration, and the passive
// resistance of an embedded cap. Texts worked by hand from their layouts.
#include "cap_fixture.h"
#include "model/run_status_state.h"
#include "model/case_state.h"

namespace {

using namespace captest;

using CapOptions = CapSolveTest;


// Two piles alike except for y, placed at 2 and -2, with both heads at x = 0.75. That depth
// reappears in the passive resistance table as its lever, so the figures expected there change
// with it.
std::vector<SpringPile> pair_of_piles() {
    SpringPile a, b;
    a.y = 2, b.y = -2, a.x = b.x = 0.75;
    return {a, b};
}

TEST_F(CapOptions, ReductionFactorTableBeforeTheCapTable) {
    // The TABLE D factors (options 2 and 4), the same for movement along y
    // and along z, so that every direction of the cap combines them alike.
    for (std::int32_t option : {2, 4}) {
        // The framework has already called SetUp once, so even the first pass tears that down.
        // Each option needs its own fresh files, because the checks below expect the table at the
        // very start of each one.
        TearDown();
        SetUp();
        set_piles(pair_of_piles());
        input_records.lists.run_control.group_reduction_option = option;
        GroupFactors& g = node_tables.group_factors;
        // The two groups get different factors, so a swapped row or column shows in the text.
        g.p_mult_y(1) = g.p_mult_z(1) = 0.85, g.y_mult_y(1) = g.y_mult_z(1) = 1.0;
        g.p_mult_y(2) = g.p_mult_z(2) = 0.5, g.y_mult_y(2) = g.y_mult_z(2) = 1.25;
        ASSERT_EQ(solve({10, 1, 0, 0, 0, 0}), 0);
        // Option 4 carries its 40 blanks at the end of the movement line; option 2 puts them on a
        // line of their own.
        const std::string head =
            option == 4 ? E + "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS" + E +
                              "       USING A PREDEFINED MOVEMENT" + std::string(40, ' ') + E
                        : E + "       REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS, COMBINED Y AND Z DIRECTIONS" + E +
                              "       ESTIMATED USING MOVEMENT IN THE DIRECTION OF PILE CAP DISPLACEMENTS" + E +
                              std::string(40, ' ') + E;
        const std::string rows = head + "            GROUP NO     P-FACTOR     Y-FACTOR        " + E + E +
                                 std::string(12, ' ') + "    1" + "     " + f(12, "0.8500") + " " + f(12, "1.0000") + " " +
                                 E + std::string(12, ' ') + "    2" + "     " + f(12, "0.5000") + " " + f(12, "1.2500") +
                                 " " + E;
        // rfind with position 0 matches only at the start of the file, so nothing may be written
        // ahead of the factor table.
        EXPECT_EQ(file("results.txt").rfind(rows + E + E + E + "     * TABLE L *", 0), 0u) << file("results.txt");
        EXPECT_EQ(file("summary.txt").rfind(rows + E + E + E + "     * TABLE L *", 0), 0u) << option;
        // The plot file has the same factors with eight decimals instead of four, and its TABLE L
        // heading follows without blank lines.
        const std::string plot = "       *REDUCTION FACTORS FOR CLOSELY-SPACED PILE*" + E + "         1    " +
                                 f(18, "0.85000000") + "    " + f(18, "1.00000000") + " " + E + "         2    " +
                                 f(18, "0.50000000") + "    " + f(18, "1.25000000") + " " + E;
        EXPECT_EQ(file("plot.txt").rfind(plot + "     * TABLE L *", 0), 0u) << file("plot.txt");
    }
}

TEST_F(CapOptions, PassiveResistanceTableOfAnEmbeddedCap) {
    set_piles(pair_of_piles());
    input_records.lists.run_control.cap_passive_option = 1;
    input_records.lists.cap_passive_model.lateral_model = 0;
    input_records.lists.pile_cap.width_zz = 120.0;
    ASSERT_EQ(solve({10, 1, 0, 0, 0, 0}), 0);
    // No cap force: the lever falls back to the head depth of the last pile,
    // 0.75 in = 0.0625 ft; the width 120 in = 10 ft.
    const std::string table = E + E + "     * PASSIVE RESISTANCE IN PILE CAP *" + E + E +
                              "             HOR. LOAD Y,LBS    HOR. LOAD Z,LBS      POSITION, FT      EQ. DIAM, FT" + E +
                              "     " + f(19, "0.00000") + f(19, "0.00000") + f(19, "0.0625000") + f(19, "10.0000") +
                              " " + E;
    const std::string results = file("results.txt");
    // Joining the iteration line to the table pins the place of the table as well as its text.
    EXPECT_NE(results.find("NUMBER OF GLOBAL ITERATIONS =    2" + E + table), std::string::npos) << results;
    EXPECT_NE(file("summary.txt").find(table), std::string::npos);
    // The plot row keeps the lever in inches, 0.75 where the reports show 0.0625 ft, and ends
    // without the width.
    EXPECT_NE(file("plot.txt").find("* PASSIVE RESISTANCE IN PILE CAP *" + E + f(18, "0.00000000") + "     " +
                                    f(18, "0.00000000") + "     " + f(18, "0.75000000") + "      " + E),
              std::string::npos)
        << file("plot.txt");
    // Without printing (print option below 0) only the plot file keeps it.
    TearDown();
    // The first solve left the table in its results file, so finding no PASSIVE below means
    // something only on a fresh one.
    SetUp();
    set_piles(pair_of_piles());
    input_records.lists.run_control.cap_passive_option = 1;
    case_state.case_control.print_option = -1;
    ASSERT_EQ(solve({10, 1, 0, 0, 0, 0}), 0);
    EXPECT_EQ(file("results.txt").find("PASSIVE"), std::string::npos);
    EXPECT_NE(file("plot.txt").find("* PASSIVE RESISTANCE IN PILE CAP *"), std::string::npos);
}

}  // namespace

namespace {

using namespace captest;

using PileWorkFiles = CapSolveTest;

TEST_F(PileWorkFiles, WarningFileThatCannotBeOpenedEndsTheRunWithAStatus) {
    set_piles(pair_of_piles());
    // The names are indexed by unit number less 5. Opening a file does not create its parent
    // directory, so a path through an absent one makes the open fail.
    file_names.name[static_cast<std::size_t>(L_PILE_WARNING - 5)] = (dir / "missing" / "warnings.tmp").string();
    EXPECT_EQ(solve({10, 1, 0, 0, 0, 0}), ST_WORK_FILE);
    EXPECT_EQ(file("status.txt"), "");
    ASSERT_FALSE(status_details.empty());
    EXPECT_NE(status_details.back().find("PILE WARNING FILE"), std::string::npos);
}

TEST_F(PileWorkFiles, WarningCountAboveTheRecordsQueuedIsAReadBackError) {
    set_piles(pair_of_piles());
    // A bearing warning counted without its record.
    response_hook = [](std::int32_t pile, const double*, std::int32_t&) {
        if (pile == 1 && current_job.record_warnings) count_bearing_warning();
    };
    EXPECT_EQ(solve({10, 1, 0, 0, 0, 0}), ST_WORK_FILE);
    EXPECT_EQ(file("status.txt"), "");
    EXPECT_NE(status_details.back().find("READ BACK"), std::string::npos);
}

TEST_F(PileWorkFiles, ResultsFileThatCannotBeOpenedEndsTheFinalPassWithAStatus) {
    set_piles(pair_of_piles());
    file_names.name[static_cast<std::size_t>(L_PILE_RESULTS - 5)] = (dir / "missing" / "piles.tmp").string();
    EXPECT_EQ(solve({10, 1, 0, 0, 0, 0}), ST_WORK_FILE);
    // The solution had already converged when the results file failed to open, so the status file
    // reports completion while the returned status reports the failure. A caller has to look at
    // the returned value.
    EXPECT_EQ(file("status.txt"), "    1 ANALYSIS COMPLETED\r\n");
    EXPECT_EQ(final_evaluations, 0);  // no pile stored results it could not write
}

}  // namespace

namespace {

using namespace captest;

TEST_F(CapSolveTest, IncrementsOfZeroOrLessAreRefusedInsteadOfSteppingForever) {
    set_piles(pair_of_piles());
    // Each pair spoils one value and leaves the other valid, so neither check can hide behind the
    // other: the first two test the increment, the last two the minimum.
    for (auto [inc, min] : {std::pair{0.0, 0.1}, {-0.5, 0.1}, {0.5, 0.0}, {0.5, -1.0}}) {
        case_state.case_control.load_increment = inc;
        case_state.case_control.min_load_increment = min;
        EXPECT_EQ(solve({10, 1, 0, 0, 0, 0}), ST_INPUT_INVALID) << inc << " " << min;
    }
    // Read once after the loop, this covers all four refusals: none of them may leave a status
    // record.
    EXPECT_EQ(file("status.txt"), "");
}

}  // namespace
