// Printed p-y curves (Table N) against texts written by gfortran from the
// layouts (tests/fortran/py_table_n.f90): every reason a requested curve is
// not generated, soft clay curves worked by hand, the plot-file index, the
// head diameter of a tapered pile, user curves and the cap level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/case_control.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/unit_labels.h"
#include "profiles/soil_fixture.h"
#include "py/curve_pile_fixture.h"
#include "py/curve_print.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// Soft clay (c = 5 psi, 0.04 pci, e50 0.02) from x = 24 to 120 and 200 to
// 400, user curves (code 5) between; one pile of 400 in, 20 increments,
// tapered from 18 in at the head to 12 in at the tip.
void one_pile(double head, double stick_up) { pytest::curve_pile(24.0, 120.0, 200.0, head, stick_up); }

void request(int q, double depth, int n_y = 0, double y1 = 0.0, double y2 = 0.0) {
    PyPrintRequest& r = input_records.lists.py_print_requests(q);
    r.pile = 1;
    r.depth = depth;
    r.n_y = n_y;
    r.y(1) = y1;
    r.y(2) = y2;
    if (q > input_records.lists.n_py_print) input_records.lists.n_py_print = q;
}

// Lines of a text without the point rows of printed curves (21 blanks, then
// two number fields), and the number of rows dropped.
std::string without_rows(const std::string& text, int& rows) {
    std::istringstream in(text);
    std::string out, line;
    rows = 0;
    while (std::getline(in, line)) {
        const bool row = line.size() == 63 && line.compare(0, 21, std::string(21, ' ')) == 0 &&
                         line.find('.') != std::string::npos && line.find_first_not_of(" .0123456789E+-\r") == std::string::npos;
        if (row) {
            ++rows;
            continue;
        }
        out += line + "\n";
    }
    return out;
}

class CurvePrint : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("curve_print_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        testing::make_profile({});
    }
    // Runs the report; the echo text without point rows and the plot text.
    void print(std::string& echo, std::string& plot, int& rows) {
        ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, dir + "/echo.txt"));
        ASSERT_TRUE(io::open_replace(U_PLOT_FILE, dir + "/plot.txt"));
        std::int32_t status = 0;
        PileJob printed;
        printed.py_print_mode = 1;
        PYCURVEWR(printed, status);
        EXPECT_EQ(status, 0);
        io::close(U_ECHO_REPORT);
        io::close(U_PLOT_FILE);
        echo = without_rows(testing::read_file(dir + "/echo.txt"), rows);
        plot = testing::read_file(dir + "/plot.txt");
    }
    static std::string expected(const char* name) {
        return testing::read_file(std::string(PILECAP_TEST_DIR) + "/expected/py_tablen_" + name + ".txt");
    }
};

// Head at the ground (x = 0): 1e-7 below it counts as at the ground; above
// the head (and the ground) gives the head reason; below the tip; exactly at
// the first layer top and the last layer bottom; 17 default points at 84;
// a layer of user curves; two requested points deep in layer 3, on the
// head diameter.
TEST_F(CurvePrint, EveryReasonAndTwoCurves) {
    one_pile(0.0, 0.0);
    request(1, 1e-7);
    request(2, -10.0);
    request(3, 410.0);
    request(4, 24.0);
    request(5, 400.0);
    request(6, 84.0);
    request(7, 150.0);
    request(8, 300.0, 2, 0.1, 0.5);
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    int expected_rows = 0;
    EXPECT_EQ(echo, without_rows(expected("main_echo"), expected_rows));
    EXPECT_EQ(rows, 17 + 2);
    EXPECT_EQ(plot, expected("main_plot"));
}

TEST_F(CurvePrint, UserCurvesOfThePileEvenBeyondTheSets) {
    one_pile(0.0, 0.0);
    input_records.lists.run_control.user_py_curves = 1;
    derived_tables.tables.pile_table.py_set(1) = 3;  // no set 3 exists
    request(1, 84.0);
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    EXPECT_EQ(echo, expected("user_echo"));
    EXPECT_EQ(rows, 0);
}

// Head at x = 100 with the ground 76 in above it, cap 36 in thick and 48 in wide.
TEST_F(CurvePrint, EmbeddedCapLevelOnceAndAboveTheCap) {
    one_pile(100.0, -76.0);
    input_records.lists.run_control.cap_passive_option = 1;
    input_records.lists.pile_cap.thickness_xx = 36.0;
    input_records.lists.pile_cap.width_zz = 48.0;
    request(1, 50.0);
    request(2, 80.0);
    request(3, 90.0);
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    EXPECT_EQ(echo, expected("cap_echo"));
    EXPECT_EQ(rows, 17);
    EXPECT_NE(plot.find("    2    1   17\r\n"), std::string::npos);
    EXPECT_NE(plot.find("    3    1    0\r\n"), std::string::npos);
}

// A request exactly at the top of the embedded cap is not above it: it is
// the cap-level curve (64 in = 5.33 ft, the cap's top below the ground at
// 24 in). A request exactly at a pile head with no embedded cap is not
// above the pile: below the ground it is printed, at the ground it is
// refused as at the ground.
TEST_F(CurvePrint, RequestsAtTheCapTopAndAtTheHeadAreNotAbove) {
    one_pile(100.0, -76.0);
    input_records.lists.run_control.cap_passive_option = 1;
    input_records.lists.pile_cap.thickness_xx = 36.0;
    input_records.lists.pile_cap.width_zz = 48.0;
    request(1, 64.0);
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    EXPECT_NE(echo.find("AT PILE CAP LEVEL, DEPTH  =      5.33 FT"), std::string::npos) << echo;
    EXPECT_EQ(echo.find("ABOVE TOP OF PILE CAP"), std::string::npos) << echo;
    EXPECT_EQ(rows, 17);

    input_records.lists.run_control.cap_passive_option = 0;
    request(1, 100.0);
    print(echo, plot, rows);
    EXPECT_NE(echo.find("DEPTH BELOW ORIGIN        =      8.33 FT"), std::string::npos) << echo;
    EXPECT_EQ(echo.find("ABOVE TOP OF REQUIRED PILE"), std::string::npos) << echo;
    EXPECT_EQ(rows, 17);

    one_pile(24.0, 0.0);
    request(1, 24.0);
    print(echo, plot, rows);
    EXPECT_NE(echo.find("IS ABOVE OR EQUAL TO THE SOIL GROUND FOR REQUIRED PILE,       2.00 FT"), std::string::npos)
        << echo;
    EXPECT_EQ(echo.find("ABOVE TOP OF REQUIRED PILE"), std::string::npos) << echo;
    EXPECT_EQ(rows, 0);
}

// A request exactly at a layer boundary prints the curve of the layer below
// it (the first whose bottom lies deeper), under that layer's name.
TEST_F(CurvePrint, RequestAtABoundaryIsNamedForTheLayerBelow) {
    one_pile(0.0, 0.0);
    derived_tables.tables.soil_layer_table.criterion(2) = 13;  // soft clay with J between 120 and 200
    request(1, 120.0);                   // soft clay above, code 13 below
    request(2, 200.0);                   // code 13 above, soft clay below
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    EXPECT_EQ(rows, 2 * 17);
    const std::string j_name = "P-Y CURVE COMPUTED USING SOFT CLAY WITH USER DEFINED J CRITERIA";
    const std::string clay_name = "P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA";
    const std::size_t first = echo.find(j_name), second = echo.find(clay_name);
    ASSERT_NE(first, std::string::npos) << echo;
    ASSERT_NE(second, std::string::npos) << echo;
    EXPECT_LT(first, second);
    EXPECT_EQ(echo.find(j_name, first + 1), std::string::npos);
    EXPECT_EQ(echo.find(clay_name, second + 1), std::string::npos);
    // The header under the first name has the J column of code 13.
    const std::size_t j_head = echo.find("E50" + std::string(11, ' ') + "J", first);
    EXPECT_LT(j_head, second);
}

// At the top of a layer of user curves the curve is that layer's, so none
// is generated; at its bottom the soft clay below it is printed.
TEST_F(CurvePrint, BoundariesOfAUserCurveLayer) {
    one_pile(0.0, 0.0);
    request(1, 120.0);
    request(2, 200.0);
    std::string echo, plot;
    int rows = 0;
    print(echo, plot, rows);
    EXPECT_EQ(rows, 17);
    EXPECT_NE(echo.find("IS WITHIN LAYER   2, WHICH IS SET AS USER DEFINED P-Y CURVES"), std::string::npos) << echo;
    const std::size_t named = echo.find("P-Y CURVE COMPUTED USING SOFT CLAY CRITERIA");
    ASSERT_NE(named, std::string::npos);
    EXPECT_GT(named, echo.find("CURVE NUMBER              =    2"));
    EXPECT_NE(plot.find("    1    1    0\r\n"), std::string::npos);
    EXPECT_NE(plot.find("    2    1   17\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pilecap
