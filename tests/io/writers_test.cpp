// The report writers. Expected fields are worked by hand from the choice
// rule of REALWR (fixed or scientific notation by magnitude, with the
// single-precision bounds) and the Fortran F and 1PE editing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "io/record_io.h"
#include "io/writers.h"
#include "support/layers.h"

namespace io = pilecap::io;
namespace fs = std::filesystem;
using namespace pilecap;

namespace {

constexpr int U = 50;

class Writers : public ::testing::Test {
protected:
    std::string path;
    void SetUp() override {
        fs::path dir = fs::path(PILECAP_BINARY_DIR) / "io_files";
        fs::create_directories(dir);
        path = (dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt")).string();
        ASSERT_TRUE(io::open_replace(U, path));
    }
    void TearDown() override { io::close(U); }
    std::string text() {
        io::close(U);
        std::ifstream f(path, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

std::string realwr_field(int w, int ndig, double x) {
    std::string s;
    io::real_field(s, w, ndig, x, 1);
    return s;
}

struct WriterCase {
    int w, ndig;
    double x;
    const char* expected;
};

TEST(RealField, FixedOrScientificByMagnitude) {
    const WriterCase cases[] = {
        {13, 5, 0.0, "      0.00000"},
        {13, 5, 1e-60, "      0.00000"},    // below 1e-50: an exact zero
        {13, 5, -1e-60, "      0.00000"},   // never a negative zero
        {13, 5, 12.5, "      12.5000"},     // k = 1: 4 decimals
        {13, 5, -0.5, "     -0.50000"},     // k = 0: 5 decimals
        {13, 5, 0.5, "      0.50000"},
        {13, 5, 0.05, "    0.0500000"},     // k = -2: 7 decimals
        {13, 5, 0.02, "    0.0200000"},
        {13, 5, 0.005, "  5.00000E-03"},    // k = -3: scientific
        {13, 5, 99999.4, "      99999.4"},  // just below 10^ndig
        {13, 5, 100000.0, "  1.00000E+05"}, // 10^ndig: scientific
        {13, 5, -1.0e-20, " -1.00000E-20"},
        {13, 5, -1.0e-49, " -1.00000E-49"},
        {10, 2, 99.0, "      99.0"},
        {10, 2, 100.0, "  1.00E+02"},
        {10, 2, 0.1, "  1.00E-01"},         // not above the bound 0.10000000149011612
        {10, 2, 0.1000000014, "  1.00E-01"},  // still below the single-precision bound
        {10, 2, 0.10000001, "      0.10"},    // above it: k = 0, 2 decimals
        {12, 4, 0.05, "    0.050000"},
        {10, 3, 1234.5678, " 1.235E+03"},
        {4, 2, 123456.0, "****"},           // too wide: asterisks
    };
    for (const auto& c : cases)
        EXPECT_EQ(realwr_field(c.w, c.ndig, c.x), c.expected) << c.w << "," << c.ndig << " of " << c.x;
}

TEST(RealPut, LowerBoundMovesUpTwoDecades) {
    std::string line(30, '#');
    std::int32_t p = 0;
    BLANKPUT(line, 1, p);
    REALPUT(line, 12, 4, 0.05, p);   // 0.05 <= 0.10000000149011612: scientific
    REALPUT(line, 12, 4, 0.5, p);
    EXPECT_EQ(p, 25);
    EXPECT_EQ(line, "   5.0000E-02      0.5000#####");
    BLANKPUT(line, -3, p);           // moves p back without placing anything
    EXPECT_EQ(p, 22);
    REALPUT(line, 12, 4, 2.0, p);    // grows the line
    EXPECT_EQ(line, "   5.0000E-02      0.5      2.0000");
    EXPECT_EQ(p, 34);
}

TEST_F(Writers, TwentyFiveCharacterLine) {
    BLANKWR(U, 5);
    REALWR(U, 13, 5, 1.5);
    INTWR(U, 6, 42);
    LINEENDWR(U);
    std::string t = text();
    EXPECT_EQ(t, "           1.50000    42 \r\n");
    EXPECT_EQ(t.size(), 25u + 2u);
}

TEST_F(Writers, EmptyWritesAndLoneLineEnd) {
    BLANKWR(U, 0);
    BLANKWR(U, -4);
    TEXTTRIMWR(U, std::string(256, ' '));
    TEXTTRIMWR(U, "");
    LINEENDWR(U);
    LINEENDWR(U);
    EXPECT_EQ(text(), " \r\n \r\n");
}

TEST_F(Writers, TextWritersPadAndCut) {
    TEXT10WR(U, "DEPTH");
    TEXT6WR(U, "MOMENT-X");
    CHAR1WR(U, "AB");
    CHAR2WR(U, "C");
    CHAR3WR(U, "FT");
    std::string long_text = "SAND LAYER";
    long_text.resize(256, ' ');
    TEXTTRIMWR(U, long_text);
    LINEENDWR(U);
    EXPECT_EQ(text(), " DEPTH       MOMENT A" "C " "FT " "SAND LAYER \r\n");
}

TEST_F(Writers, IntegerFields) {
    INTWR(U, 4, -12);
    INTWR(U, 4, 12345);
    INTWR(U, 13, 2147483647);
    LINEENDWR(U);
    EXPECT_EQ(text(), " -12****   2147483647 \r\n");
}

TEST_F(Writers, WritersContinueAFormattedOpenRecord) {
    io::write(U, "(5X,\\)");
    REALWR(U, 10, 2, 100.0);
    io::write(U, "(A,\\)", {"|"});
    LINEENDWR(U);
    EXPECT_EQ(text(), "       1.00E+02| \r\n");
}

}  // namespace
