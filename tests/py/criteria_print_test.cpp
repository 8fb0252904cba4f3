// Printed curves of the stiff clay and rock criteria through the frame's
// print mode: header blocks and plot-file records against the texts that a
// small gfortran program of the layouts writes from the hand-worked curves
// (tests/py/fortran/py_print.f90), and the points kept in store mode.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "py/criteria_fixture.h"
#include "py/py_state.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap::py {
namespace {

using namespace testing_criteria;

struct PrintCase {
    const char* name;  // expected files py_<name>_print_echo.txt / _plot.txt
    std::int32_t code;
    std::int32_t loading;
    bool whole_echo;   // the expected echo holds the point rows too
};

// The case as a failing test and the list of tests show it.
void PrintTo(const PrintCase& c, std::ostream* os) { *os << c.name; }

class CriteriaPrint : public CriteriaFrame, public ::testing::WithParamInterface<PrintCase> {};

// English units, forces in pounds; the node at z = 60 in (5 ft) of a pile in
// one layer, printed with its 17 default points.
TEST_P(CriteriaPrint, BlockMatchesTheLayout) {
    const PrintCase& k = GetParam();
    const std::string dir = std::filesystem::temp_directory_path() /
                            ("pycrit_" + std::string(k.name) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    input_records.lists.run_control.units_system = 1;
    input_records.lists.run_control.force_in_kips = 0;
    UNITLABELSET(1, 0);
    ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, dir + "/echo.txt"));
    ASSERT_TRUE(io::open_replace(U_PLOT_FILE, dir + "/plot.txt"));
    CriteriaPile pile({0.0}, {240.0}, {k.code});
    pile.v.static_loading = k.loading;
    pile.v.n_cycles = 10.0;
    ASSERT_EQ(testing_frame::print_node_4(pile), 0);
    const std::string expected = std::string(PILECAP_TEST_DIR) + "/expected/py_" + k.name + "_print_";
    EXPECT_EQ(testsupport::read_file(dir + "/plot.txt"), testsupport::read_file(expected + "plot.txt"));
    const std::string head = testsupport::read_file(expected + "echo.txt");
    const std::string echo = testsupport::read_file(dir + "/echo.txt");
    std::filesystem::remove_all(dir);
    if (k.whole_echo) {
        EXPECT_EQ(echo, head);
        return;
    }
    ASSERT_GE(echo.size(), head.size());
    EXPECT_EQ(echo.substr(0, head.size()), head);
    // Then the frame's rows: 21 blanks, the deflection and the resistance.
    EXPECT_EQ(testing_frame::printed_point_rows(echo.substr(head.size())), 17);
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriteriaPrint,
                         ::testing::Values(PrintCase{"fw", 2, 1, false}, PrintCase{"nfw", 3, 0, false},
                                           PrintCase{"lime", 6, 1, false}, PrintCase{"rock", 9, 1, true}),
                         [](const ::testing::TestParamInfo<PrintCase>& i) { return std::string(i.param.name); });

TEST_F(CriteriaFrame, StoredStiffClayPointsCarryTheGroupFactors) {
    // Stiff clay without free water, static: yr = 16 y50 = 3.6, pu = 883.2.
    CriteriaPile pile({0.0}, {240.0}, {3});
    node_tables.layer_node_map.first_node(1, PILE) = 4;
    node_tables.layer_node_map.last_node(1, PILE) = 4;
    pile.v.mode = 1;
    pile.v.p_mult = 0.5;
    pile.v.y_mult = 2.0;
    pile.v.store_points = 1;
    ASSERT_EQ(pile.run(), 0);
    EXPECT_EQ(py_eval_state.curve_kind, 3);
    EXPECT_DOUBLE_EQ(py_eval_state.curve_depth, 60.0);
    EXPECT_NEAR(py_eval_state.export_y(13), 2.0 * 0.5 * 3.6, 1e-12);
    EXPECT_NEAR(py_eval_state.export_p(13), 0.5 * 0.5 * 883.2 * std::pow(8.0, 0.25), 1e-9);
    EXPECT_NEAR(py_eval_state.export_y(16), 2.0 * 3.6, 1e-12);
    EXPECT_NEAR(py_eval_state.export_p(16), 0.5 * 883.2, 1e-6);
}

}  // namespace
}  // namespace pilecap::py
