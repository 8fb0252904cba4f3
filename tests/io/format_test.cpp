// Edit-descriptor output in memory. Expected strings were produced by
// gfortran for the same format and value, or worked by hand from the
// Fortran editing rules where noted.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/record_io.h"
#include "support/layers.h"

using pilecap::io::format;
using pilecap::io::Item;

namespace {

struct RealCase {
    const char* fmt;
    double x;
    const char* expected;
};

const RealCase real_cases[] = {
    {"(F5.2)", 0.125, " 0.12"},           // tie to even
    {"(F5.2)", 0.375, " 0.38"},
    {"(F4.3)", 0.5, ".500"},              // optional zero dropped to fit
    {"(F6.2)", -0.001, " -0.00"},         // negative that rounds to zero keeps its sign
    {"(F6.2)", -0.0, " -0.00"},
    {"(F2.0)", 0.3, "0."},
    {"(F1.0)", 0.3, "*"},
    {"(F5.0)", 12.3, "  12."},
    {"(F6.2)", 0.005, "  0.01"},          // binary value above the tie
    {"(F6.2)", 0.015, "  0.01"},          // binary value below the tie
    {"(F6.1)", 0.25, "   0.2"},
    {"(1PE13.5)", -0.0, " -0.00000E+00"},
    {"(1PE13.5)", 1e-120, "  1.00000-120"},  // three-digit exponent drops the letter
    {"(1PE24.14E3)", 1.5, "   1.50000000000000E+000"},
    {"(E10.3)", 1.0, " 0.100E+01"},
    {"(E9.3)", 1.0, "0.100E+01"},
    {"(E9.3)", -1.0, "-.100E+01"},
    {"(G12.5)", 0.0, "  0.0000    "},
    {"(1PG12.5)", 1e-5, " 1.00000E-05"},
    {"(1PG12.5)", 3.0, "  3.0000    "},   // scale factor ignored in the F form
    {"(G10.3)", 99.95, "  100.    "},
    {"(G10.3)", 999.5, " 0.100E+04"},
    {"(G10.3)", 0.09995, " 0.999E-01"},
};

TEST(Format, RealEditing) {
    for (const auto& c : real_cases)
        EXPECT_EQ(format(c.fmt, {c.x}), c.expected) << c.fmt << " of " << c.x;
}

TEST(Format, NotANumberAndInfinity) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(format("(F10.3,F3.3)", {inf, inf}), "  InfinityInf");
    EXPECT_EQ(format("(F8.3,F7.3)", {inf, inf}), "Infinity    Inf");
    EXPECT_EQ(format("(F9.3,F8.3)", {-inf, -inf}), "-Infinity    -Inf");
    EXPECT_EQ(format("(F4.3,F3.3)", {-inf, -inf}), "-Inf***");
    EXPECT_EQ(format("(F4.3,F3.3,F2.1)", {nan, nan, nan}), " NaNNaN**");
    EXPECT_EQ(format("(1PE13.5)", {nan}), "          NaN");
}

TEST(Format, IntegersAndTexts) {
    EXPECT_EQ(format("(I5.3,I3.0,I2)", {7, 0, 123}), "  007   **");
    EXPECT_EQ(format("(I6)", {-2147483647 - 1}), "******");
    EXPECT_EQ(format("(I12)", {-2147483647 - 1}), " -2147483648");
    EXPECT_EQ(format("(A,3X,A)", {"[", "]"}), "[   ]");
    EXPECT_EQ(format("(A,2H x,A,A3,A)", {"[", "]", "abcdef", "]"}), "[ x]abc]");
    EXPECT_EQ(format("(A,A8,A)", {"[", "abc", "]"}), "[     abc]");
    EXPECT_EQ(format("('it''s',1X,\"q\")", {}), "it's q");
}

TEST(Format, RecordsRepeatsAndReversion) {
    // Hand-worked: "/" ends a record; the record after the last item is empty.
    EXPECT_EQ(format("(I3,/)", {5}), "  5\n");
    EXPECT_EQ(format("(/,/)", {}), "\n\n");
    EXPECT_EQ(format("(I3,(I4,I5))", {1, 2, 3, 4, 5, 6, 7}), "  1   2    3\n   4    5\n   6    7");
    EXPECT_EQ(format("(2(I3),I4)", {1, 2, 3, 4, 5, 6, 7}), "  1  2   3\n  4  5   6\n  7");
    EXPECT_EQ(format("(1X,I5,1P3E13.5)", {12, 1.0, -2.5, 1e10}),
              "    12  1.00000E+00 -2.50000E+00  1.00000E+10");
    EXPECT_EQ(format("(5X,'READING ',A8)", {"PILES"}), "     READING    PILES");
}

TEST(Format, OutputStopsAtDescriptorWithoutItem) {
    // Texts before the first data descriptor without an item are written;
    // a trailing X writes nothing.
    EXPECT_EQ(format("('A=',I2,' B=',I2,' C')", {1}), "A= 1 B=");
    EXPECT_EQ(format("(I2,5X)", {1}), " 1");
    EXPECT_EQ(format("(I2,5X,'|')", {1}), " 1     |");
    EXPECT_EQ(format("(I2,:,' more')", {1}), " 1");
    EXPECT_EQ(format("(I2)", {}), "");
}

TEST(Format, MismatchedItemsAndBadFormatsDoNotCrash) {
    EXPECT_EQ(format("(I4)", {1.5}), "****");
    EXPECT_EQ(format("(F6.2)", {3}), "******");
    EXPECT_EQ(format("(F6.2", {3.0}), "");
    EXPECT_EQ(format("I4", {3}), "");
    EXPECT_EQ(format("(Q4)", {3}), "");
    EXPECT_EQ(format("('open)", {}), "");
    EXPECT_EQ(format("(F6)", {3.0}), "");
    EXPECT_EQ(format("(F6.999)", {3.0}), "");
    EXPECT_EQ(pilecap::io::format_error("(1X,I5,1P3E13.5)"), "");
    EXPECT_NE(pilecap::io::format_error("(F6)"), "");
    EXPECT_EQ(format("(400P,F10.2)", {1e300}), "**********");
    // Reversion to a group without data descriptors would never end.
    EXPECT_EQ(format("(I2,('x'))", {1, 2}), " 1x");
}

}  // namespace
