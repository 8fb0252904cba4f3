// TABLE C of the echo report, byte for byte against texts written by a
// gfortran program with the same record layouts (tests/echo/fortran/).
#include <gtest/gtest.h>

#include <vector>

#include "echo/table_c.h"
#include "model/case_defaults.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "driver/analysis_driver.h"
#include "driver/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace testing_driver;

// Fills load cases, combinations, envelopes and load and movement sets by hand, runs the echo on
// them and checks the report it writes. Each test first builds its model in the global
// input_records through the fixture's helpers, then calls echo(), and reads echo.txt only after
// echo() has closed the files. Two tests compare the whole report with a stored text; the other
// two count single lines in it. Defaults that the run puts into a case are read back through
// load_cases() after the echo.
std::string expected(const char* name) {
    return testsupport::read_file(std::filesystem::path(PILECAP_TEST_DIR) / "expected" / name);
}

// The table counts from 1, so v[0] becomes level 1. The count follows the length of the list: the
// 14 values of the 3D case give n_stiffness_levels = 14.
void set_levels(LoadCase& lc, const std::vector<double>& v) {
    lc.n_stiffness_levels = static_cast<int>(v.size());
    for (int k = 1; k <= lc.n_stiffness_levels; ++k) lc.stiffness_levels(k) = v[k - 1];
}

// echo() hands the status back instead of asserting it, so the same path also serves the test that
// expects a refusal.
class TableC : public DriverRun {
protected:
    // The defaults of the cases are set before the echo, as in a run.
    std::int32_t echo() {
        open_files();
        load_case_defaults();
        std::int32_t status = 0;
        TABLEC(status);
        // Closing comes before the return because the tests read echo.txt straight afterwards and
        // need the finished file.
        io::close_all();
        return status;
    }
};

// The unit switches go in twice, as flags in run_control and as arguments of UNITLABELSET, and the
// two must agree; the SI test passes -1 and 0 instead.
void english_kips(int dims) {
    fresh_model(dims, 4);
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.force_in_kips = 1;
    const std::int32_t sw = 1, kips = 1;
    UNITLABELSET(sw, kips);
}

TEST_F(TableC, ThreeDimensionalCasesWithEveryKindOfData) {
    english_kips(3);
    {
        const int i = add_case("PUSH AND MOVE");
        LoadCase& lc = input_records.tables.load_cases(i);
        lc.load_type = 4;
        lc.scale_factor = 1.5;
        add_conc_load(i, ConcentratedLoad{100000.0, 2000.0, 0, 0, 0, 0, 0.0, 24.0, 0.0});
        add_dist_entry(i, entry(1, 1, 4, 1, 1, 1.0, 0, 0.5));
        lc.dist_load_totals = 1;
        // No factors are given with this pushover, so the defaults step in; the checks after the
        // echo find 10 of them.
        lc.pushover = 1;
        lc.pushover_fixed = {0, 1, 0, 0, 0, 0, 1, 0};
        add_move_entry(i, entry(1, 2, 0, 0, 1, 2.0, 2, -1.0));
        lc.static_loading = 1;
        lc.cap_tolerance = 1e-5;
        lc.pile_tolerance = 2.5e-3;
        lc.max_cap_iterations = 100;
        lc.max_pile_iterations = 50;
        lc.load_increment = 0.1;
        lc.min_load_increment = 0.01;
        lc.axial_load_variation = 1;
        lc.ei_from_previous = 1;
        // Throughout these tests print_every_n goes with print options 2 and 3 and is left alone
        // with option 1.
        lc.print_option = 2;
        lc.print_every_n = 5;
    }
    {
        const int i = add_case("CAP CONDITIONS AND TARGET");
        LoadCase& lc = input_records.tables.load_cases(i);
        lc.load_type = -3;
        lc.scale_factor = 2.0;
        lc.not_analysed = 1;
        add_conc_load(i, ConcentratedLoad{5000.0, 0, 0, 0, 0, 0, 0, 0, 0});
        lc.has_cap_conditions = 1;
        // The kinds decide which of the next two rows carries data: kind 0 has a displacement (0.5
        // for the first), kind 1 a load (3000.0 for the second), and kind 2 both (0.001 and
        // 40000.0 for the third).
        lc.cap_conditions.dof_kind = {0, 1, 2, 1, 0, 1};
        lc.cap_conditions.displacement = {0.5, 0.0, 0.001, 0.0, 0.002, 0.0};
        lc.cap_conditions.load = {0.0, 3000.0, 40000.0, -1500.0, 0.0, 250000.0};
        lc.cap_conditions.location = {12.0, 24.0, -36.0};
        lc.stiffness_mode = 11;
        set_levels(lc, {0.5, 1.0, 1, 2, 0, 0.5, 0, 0, 0, 0, 5.0, 10, 1.0, 0});
        lc.static_loading = 0;
        // A cycle count is given only where static_loading is 0, here and in the combination
        // without terms.
        lc.n_cycles = 20;
        lc.alt_tolerance_mode = 1;
        lc.cap_tolerance = 1e-4;
        lc.alt_tol_deflection = 0.01;
        lc.alt_tol_rotation = 0.001;
        lc.pile_tolerance = 1e-5;
        lc.max_cap_iterations = 40;
        lc.max_pile_iterations = 200;
        lc.load_increment = 1.0;
        lc.min_load_increment = 0.125;
        lc.print_option = 1;
    }
    ASSERT_EQ(echo(), 0);
    EXPECT_EQ(testsupport::read_file(path("echo.txt")), expected("driver_tablec_3d.txt"));
    // The default pushover factors stay with the case for the analysis.
    EXPECT_EQ(load_cases(1).n_pushover_factors, 10);
    // This is 0.1 in single precision widened to double. EXPECT_DOUBLE_EQ allows only 4 units in
    // the last place, so a plain 0.1 would fail.
    EXPECT_DOUBLE_EQ(load_cases(1).pushover_factors(1), 0.10000000149011612);
    EXPECT_DOUBLE_EQ(load_cases(1).pushover_factors(10), 1.0);
}

TEST_F(TableC, TwoDimensionalCasesCombinationsEnvelopesAndSetsInSI) {
    fresh_model(2, 4);
    input_records.lists.run_control.units_system = 2;
    const std::int32_t sw = -1, kips = 0;
    UNITLABELSET(sw, kips);
    {
        const int i = add_case("LATERAL 2D");
        LoadCase& lc = input_records.tables.load_cases(i);
        add_conc_load(i, ConcentratedLoad{100.0, 20.0, 5.0, 7.0, 7.0, 7.0, 1.5, -0.5, 9.0});
        add_conc_load(i, ConcentratedLoad{0.0, -10.0, 0.0, 0, 0, 0, 0.0, 2.0, 0.0});
        add_dist_entry(i, entry(0, 1, 0, 0, 2, 0.25));
        lc.dist_load_totals = 1;
        lc.stiffness_mode = 2;
        set_levels(lc, {0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0});
        add_move_entry(i, entry(0, 3, 1, 0, 1, 1.0));
        // With 1 and 0 in the 3D cases, the value 2 here completes the three settings of
        // static_loading that the tests echo.
        lc.static_loading = 2;
        lc.cap_tolerance = 1e-3;
        lc.pile_tolerance = 1e-6;
        lc.max_cap_iterations = 60;
        lc.max_pile_iterations = 70;
        lc.load_increment = 0.5;
        lc.min_load_increment = 0.05;
        lc.print_option = 3;
        lc.print_every_n = 9;
    }
    {
        const int i = add_case("SPECIFIED 2D");
        LoadCase& lc = input_records.tables.load_cases(i);
        lc.load_type = 11;
        lc.scale_factor = 0.5;
        lc.has_cap_conditions = 1;
        lc.cap_conditions.dof_kind = {1, 0, 0, 5, 5, 5};
        // The 9.0 entries here and in the load row are fillers: the first freedom has kind 1 and
        // takes its load of 250.0, the next two have kind 0 and take 0.01 and 0.0. A filler
        // printed where the expected text has none breaks the byte comparison.
        lc.cap_conditions.displacement = {9.0, 0.01, 0.0, 9.0, 9.0, 9.0};
        lc.cap_conditions.load = {250.0, 9.0, 9.0, 9.0, 9.0, 9.0};
        lc.cap_conditions.location = {0.75, -1.25, 4.0};
        lc.pushover = 1;
        // Given factors, in contrast to the pushover of the 3D test, which leaves them to the
        // defaults.
        lc.n_pushover_factors = 2;
        lc.pushover_factors(1) = 0.5;
        lc.pushover_factors(2) = 1.0;
        lc.pushover_fixed = {1, 0, 0, 1, 1, 1, 0, 1};
        // Only the load increments are set here; tolerances, iteration limits and loading type
        // stay as add_case and load_case_defaults leave them.
        lc.load_increment = 1.0;
        lc.min_load_increment = 0.1;
    }
    input_records.lists.case_envelope.envelope = 1;
    input_records.lists.case_envelope.print_option = 2;
    input_records.lists.case_envelope.print_every_n = 3;
    {
        const int c = add_combination({{1, 1.2}, {2, 1.6}}, "ULTIMATE");
        LoadCombination& lc = input_records.tables.load_combinations(c);
        lc.bending_rf = 0.9;
        lc.shear_rf = 0.75;
        lc.static_loading = 1;
        lc.cap_tolerance = 1e-5;
        lc.pile_tolerance = 1e-5;
        lc.max_cap_iterations = 100;
        lc.max_pile_iterations = 100;
        lc.load_increment = 0.25;
        lc.min_load_increment = 0.05;
        lc.print_option = 2;
        lc.print_every_n = 4;
    }
    {
        // An empty term list, so that the expected text also fixes the layout of a combination
        // with nothing to combine.
        const int c = add_combination({}, "NO TERMS");
        LoadCombination& lc = input_records.tables.load_combinations(c);
        lc.not_analysed = 1;
        lc.static_loading = 0;
        lc.n_cycles = 100;
        lc.alt_tolerance_mode = 1;
        lc.cap_tolerance = 1e-5;
        lc.alt_tol_deflection = 2e-4;
        lc.alt_tol_rotation = 3e-4;
        lc.pile_tolerance = 1e-5;
        lc.max_cap_iterations = 100;
        lc.max_pile_iterations = 100;
        lc.load_increment = 1.0;
        lc.min_load_increment = 0.1;
        lc.axial_load_variation = 1;
        lc.print_option = 1;
    }
    input_records.lists.combination_envelope.envelope = 1;
    // The empty set comes first, so the filled one after it must still be numbered and printed
    // correctly.
    add_load_set({});
    add_load_set({{0.0, 12.5}, {10.0, -3.0}});
    add_move_set({{0.0, 0.05}, {5.0, 0.0}});
    ASSERT_EQ(echo(), 0);
    EXPECT_EQ(testsupport::read_file(path("echo.txt")), expected("driver_tablec_2d.txt"));
}

TEST_F(TableC, DefaultStiffnessLevelsAreStoredForTheAnalysis) {
    english_kips(3);
    const int i = add_case("LEVELS");
    // Only the mode is set, with no levels, which makes the run supply its own ten.
    input_records.tables.load_cases(i).stiffness_mode = 3;
    ASSERT_EQ(echo(), 0);
    const LoadCase& lc = load_cases(i);
    ASSERT_EQ(lc.n_stiffness_levels, 10);
    EXPECT_DOUBLE_EQ(lc.stiffness_levels(1), 0.10000000149011612);
    // From the second on, the checked defaults are log10(k): 0.30103 for k = 2, 0.69897 for k = 5
    // and 1.0 for k = 10. Level 1 would be log10(1) = 0 by that rule, but holds the single
    // precision 0.1 instead.
    EXPECT_DOUBLE_EQ(lc.stiffness_levels(2), 0.3010299956639812);
    EXPECT_DOUBLE_EQ(lc.stiffness_levels(5), 0.6989700043360189);
    EXPECT_DOUBLE_EQ(lc.stiffness_levels(10), 1.0);
    const std::string text = testsupport::read_file(path("echo.txt"));
    EXPECT_EQ(count_of(text, "     CONCENTRATED LOAD AT ORIGIN\r\n"), 1);
    EXPECT_EQ(count_of(text, "       10          1.00000 \r\n"), 1);
    // log10(2) lies between 0.1 and 1: k = 0, 5 decimals
    EXPECT_EQ(count_of(text, "        2          0.30103 \r\n"), 1);
}

TEST_F(TableC, CaseAskingForEstimationAndPushoverIsRefused) {
    english_kips(3);
    const int i = add_case("BOTH");
    input_records.tables.load_cases(i).stiffness_mode = 1;
    input_records.tables.load_cases(i).pushover = 1;
    add_case("AFTER");
    // EXPECT rather than ASSERT, since the report is still worth checking when the status is
    // wrong.
    EXPECT_EQ(echo(), ST_INPUT_INVALID);
    const std::string text = testsupport::read_file(path("echo.txt"));
    EXPECT_EQ(count_of(text, "     **** FATAL ERROR ****\r\n"), 1);
    // The refusal ends the table at the first case, so the valid second case never gets its
    // heading.
    EXPECT_EQ(count_of(text, "LOAD CASE    :     2"), 0);
}

}  // namespace
}  // namespace pilecap
