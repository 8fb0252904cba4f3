// Status-file lines and estimation rows, byte for byte (expected texts
// checked against gfortran with the same edit descriptors).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/test_files.h"
#include "model/solver_state.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testsupport::read_file;

// A file of this test process only (test programs may run side by side).
std::string temp_path(const char* name) {
    const std::string file = "pilecap_status_" + std::to_string(::getpid()) + "_" + name;
    return (std::filesystem::temp_directory_path() / file).string();
}

TEST(StatusFile, CaseStatusLinesByteExact) {
    const std::string path = temp_path("status.txt");
    // STATUSWR takes no unit or path, so U_STATUS_FILE has to be open on this test's file before
    // the first call; each true below stands for one line written to it.
    ASSERT_TRUE(io::open_replace(U_STATUS_FILE, path));
    EXPECT_TRUE(STATUSWR(CS_COMPLETED));
    // The second argument is a fraction of the load, printed as a percentage: 0.375 gives 37.50,
    // right-justified in eight columns.
    EXPECT_TRUE(STATUSWR(CS_PARTIAL_LOAD, 0.375));
    EXPECT_TRUE(STATUSWR(CS_NO_CAP_CONVERGENCE));
    EXPECT_TRUE(STATUSWR(CS_SKIPPED_ZERO_FORCE));
    EXPECT_TRUE(STATUSWR(CS_NO_PILE_CONVERGENCE));
    EXPECT_TRUE(STATUSWR(CS_SINGULAR_MATRIX));
    EXPECT_TRUE(STATUSWR(CS_NOT_PERFORMED));
    EXPECT_TRUE(STATUSWR(CS_ESTIMATION_COMPLETED));
    // Codes without a line of their own write nothing.
    EXPECT_FALSE(STATUSWR(0));
    // 4 and 8 are gaps in the CS_ numbering, so a new code that takes one of them has to change
    // this test as well.
    EXPECT_FALSE(STATUSWR(4));
    EXPECT_FALSE(STATUSWR(8));
    io::close(U_STATUS_FILE);
    EXPECT_EQ(read_file(path),
              "    1 ANALYSIS COMPLETED\r\n"
              "    2 SOLUTION AT    37.50 % OF THE TOTAL LOAD\r\n"
              "    3 NO CONVERGENCE ON PILE CAP\r\n"
              "    5 ANALYSIS SKIPPPED APPLIED FORCE AT CAP IS ZERO\r\n"
              "    6 NO CONVERGENCE ON PILES   \r\n"
              "    7 SINGULAR STIFFNESS MATRIX \r\n"
              "     9 ANALYSIS NOT PERFORMED\r\n"
              "    10 ANALYSIS COMPLETED\r\n");
    std::remove(path.c_str());
}

TEST(StatusFile, PartialLoadPercentageRounding) {
    // Load factor, line: the percentage in F8.2 as gfortran prints it.
    const std::pair<double, const char*> cases[] = {
        {0.0, "    2 SOLUTION AT     0.00 % OF THE TOTAL LOAD"},
        {0.99995, "    2 SOLUTION AT   100.00 % OF THE TOTAL LOAD"},
        {0.12345, "    2 SOLUTION AT    12.35 % OF THE TOTAL LOAD"},
        {12.3456, "    2 SOLUTION AT  1234.56 % OF THE TOTAL LOAD"},
    };
    for (const auto& [factor, line] : cases) {
        // Formatted in memory, so the expected lines have no CR LF. Two factors lie at a rounding
        // edge: 99.995 must carry over to 100.00 and 12.345 must go up to 12.35. A factor above 1
        // is printed as it is, not capped at 100.
        EXPECT_EQ(io::format(FMT_STATUS_PARTIAL, {factor * 100.0}), line) << factor;
    }
}

TEST(StatusFile, EstimationRowsByteExactAndReadBack) {
    const std::string path = temp_path("points.txt");
    ASSERT_TRUE(io::open_replace(U_POINT_SCRATCH, path));
    const std::vector<double> seven = {1.5, -2.0e-3, 0.0, 123456789.0, 0.1, -9.87654321e5, 1e-120};
    const std::vector<double> zeros = {0.0, 0.0, 0.0};
    const std::vector<double> three = {0.099999999, 99999999.5, 2.5e-7};
    const std::vector<double> eight(8, 1.0);
    EXPECT_TRUE(write_cap_point(U_POINT_SCRATCH, 3, seven));
    EXPECT_TRUE(write_cap_point(U_POINT_SCRATCH, -2, zeros));
    EXPECT_TRUE(write_cap_point(U_POINT_SCRATCH, 12, three));
    // The refused row must leave nothing behind, not even its point number: the text below holds
    // three rows and the fourth read meets the end of the file.
    EXPECT_FALSE(write_cap_point(U_POINT_SCRATCH, 4, eight));  // more than a row holds
    io::close(U_POINT_SCRATCH);
    // Magnitudes from 0.1 up to 1E+08 print with eight significant digits and trailing blanks, the
    // others with an exponent and nine digits. 99999999.5 would round to 1E+08 at eight digits, so
    // it takes the exponent form. A three-digit exponent drops the letter E, as in 1.00000000-120.
    EXPECT_EQ(read_file(path),
              "         3       1.5000000          -2.00000000E-03        0.0000000           1.23456789E+08"
              "       0.10000000           -987654.32           1.00000000-120\r\n"
              "        -2       0.0000000            0.0000000            0.0000000    \r\n"
              "        12      9.99999990E-02       9.99999995E+07       2.50000000E-07\r\n");

    ASSERT_TRUE(io::open_read(U_POINT_SCRATCH, path));
    CapPointRecord row;
    // The text of a row does not say how many values it holds, so the caller passes the count: 7
    // for the first row, 3 for the others.
    ASSERT_TRUE(read_cap_point(U_POINT_SCRATCH, 7, row));
    EXPECT_EQ(row.point, 3);
    EXPECT_EQ(row.n_values, 7);
    EXPECT_DOUBLE_EQ(row.values[0], 1.5);
    EXPECT_DOUBLE_EQ(row.values[3], 123456789.0);
    // Fixed form kept eight digits of -987654.321, so the value read back differs from the one
    // written; 123456789 above survives because exponent form keeps nine.
    EXPECT_DOUBLE_EQ(row.values[5], -987654.32);
    // Reading must accept an exponent without its letter, since that is how this value was
    // written.
    EXPECT_DOUBLE_EQ(row.values[6], 1e-120);
    ASSERT_TRUE(read_cap_point(U_POINT_SCRATCH, 3, row));
    EXPECT_EQ(row.point, -2);  // a failed level
    EXPECT_EQ(row.values[0], 0.0);
    ASSERT_TRUE(read_cap_point(U_POINT_SCRATCH, 3, row));
    EXPECT_EQ(row.point, 12);
    EXPECT_DOUBLE_EQ(row.values[0], 0.099999999);
    EXPECT_DOUBLE_EQ(row.values[2], 2.5e-7);
    EXPECT_FALSE(read_cap_point(U_POINT_SCRATCH, 3, row));  // end of file
    io::close(U_POINT_SCRATCH);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace pilecap
