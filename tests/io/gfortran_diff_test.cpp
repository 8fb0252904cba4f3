// Differential test of the edit descriptors against gfortran: the same
// (format, value) pairs are formatted by the record writer and by a small
// Fortran program, and the bytes must be equal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>

#include "io/record_io.h"
#include "support/layers.h"

namespace io = pilecap::io;

namespace {

// Builds a list of format and value pairs, sends it through an external Fortran program and
// compares the answers with io::format. Fixed descriptors and formats are crossed with sample
// values chosen around rounding ties, carries and extremes, plus random ones. The cases go to a
// text file, one per line, and the program's answers come back in one output file. Both sides are
// matched by position alone, so the answers must stand in the order of the case list.
struct Case {
    bool real;
    double x;
    std::int32_t i;
    std::string fmt;
};

// Widths such as F1.0 and F4.3 are too narrow for many samples and force the asterisk fill. Scale
// factors act differently by descriptor: 1234 gives 1.23E+03 under 1PE10.2 but 12340.000 under
// 1PF12.3.
const char* const REAL_DESCRIPTORS[] = {
    "F10.2", "F13.5", "F13.7", "F12.6", "F10.1", "F8.0", "F5.2", "F4.3", "F6.1", "F20.10", "F30.20",
    "F3.0", "F1.0", "F2.1", "E10.3", "E13.5", "E9.3", "E8.1", "E15.6E3", "E12.4E1", "E11.4",
    "1PE13.5", "1PE12.4", "1PE10.2", "1PE19.5", "1PE24.14E3", "1PE20.12", "2PE14.5", "-1PE13.5",
    "1PE9.2", "G12.5", "1PG12.5", "G10.3", "G15.7", "G14.6E3", "1PG13.6", "G9.2", "G11.4", "G8.1",
    "1PF12.3", "-1PF12.3", "2PF14.4",
};

// Formats that mix texts, Hollerith constants, positions, records and
// termination with one real item.
const char* const REAL_FORMATS[] = {
    "('[',1X,'a',2H b,3X,1PE13.5,/,'c',']')",
    "('[',1P,2(1X,E11.4),']')",
    "('[',1P,F10.3,E12.4,']')",
    "(/,'[',G12.5,']',/)",
    "('[',5X,F8.3,5X,']')",
};

const char* const INT_DESCRIPTORS[] = {"I1", "I3", "I5", "I12", "I5.3", "I6.6", "I3.0", "I0", "G8.3"};

std::vector<double> sample_values() {
    std::vector<double> v = {0.0, -0.0, 1.0, -1.0, 0.5, 0.125, 0.375, 2.5, 1.5, 0.05, 0.005, 0.015,
                             99.95, 999.5, 0.09995, 1e-120, 1e120, -1e-120, -1e120, 4.9e-324, 1e-300,
                             std::numeric_limits<double>::max(), 123456789.0, 0.1, 0.3, 2.0 / 3.0,
                             std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN()};
    // Exact binary ties at many digit positions.
    for (int m = 1; m <= 10; ++m)
        for (int odd = 1; odd < 40; odd += 2) {
            // Dividing a small odd number by a power of two is exact: 1 and m = 3 give 0.125,
            // halfway between 0.12 and 0.13 at two decimals.
            double t = std::ldexp(static_cast<double>(odd), -m);
            v.push_back(t);
            v.push_back(-t * 1000.0);
        }
    // Where rounding to d significant digits reaches the next power of ten:
    // the switching points of G editing and the carries of E and F.
    for (int s = -4; s <= 9; ++s)
        for (int d = 1; d <= 8; ++d) {
            // With s = 1 and d = 3 this is 10 - 0.005 = 9.995, which at three digits carries to
            // 10.0. The neighbouring doubles on both sides are added because b itself may be
            // slightly off the tie.
            double b = std::pow(10.0, s) - 0.5 * std::pow(10.0, s - d);
            for (double c : {b, std::nextafter(b, 0.0), std::nextafter(b, 1e300), std::pow(10.0, s)}) {
                v.push_back(c);
                v.push_back(-c);
            }
        }
    // Random values over magnitudes 1e-120 to 1e120.
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> expo(-120.0, 120.0), mant(1.0, 10.0);
    for (int n = 0; n < 1500; ++n) {
        double x = mant(rng) * std::pow(10.0, std::floor(expo(rng)));
        v.push_back(rng() & 1 ? x : -x);
    }
    for (int n = 0; n < 500; ++n) {  // the common range of report values, 1e-6 to 1e8
        std::uniform_real_distribution<double> e2(-6.0, 8.0);
        double x = mant(rng) * std::pow(10.0, std::floor(e2(rng)));
        v.push_back(rng() & 1 ? x : -x);
    }
    return v;
}

[[maybe_unused]] std::vector<Case> all_cases() {  // unused where gfortran is missing
    std::vector<Case> cases;
    auto values = sample_values();
    // The closing bracket makes trailing blanks part of the comparison, such as the four that G
    // editing leaves after a value in its F form.
    for (const char* d : REAL_DESCRIPTORS)
        for (double x : values) cases.push_back({true, x, 0, std::string("('[',") + d + ",']')"});
    // Only every seventh sample is used here, since the loop above already runs the full list
    // through each descriptor.
    for (const char* f : REAL_FORMATS)
        for (std::size_t k = 0; k < values.size(); k += 7) cases.push_back({true, values[k], 0, f});
    // The smallest 32-bit value is written as a difference because 2147483648 does not fit an int.
    const std::int32_t ints[] = {0, 1, -1, 7, 9, 10, -9, 99, 100, 999, 1000, -999, 12345, 123456,
                                 2147483647, -2147483647 - 1, 65536, -65536};
    for (const char* d : INT_DESCRIPTORS)
        for (std::int32_t i : ints) cases.push_back({false, 0.0, i, std::string("('[',") + d + ",']')"});
    return cases;
}

TEST(GfortranOracle, EditDescriptorsGiveTheSameBytes) {
#ifndef PILECAP_FORMAT_ORACLE
    GTEST_SKIP() << "gfortran not found: differential test skipped";
#else
    namespace fs = std::filesystem;
    fs::path dir = fs::path(PILECAP_BINARY_DIR) / "io_files";
    fs::create_directories(dir);
    const std::string in = (dir / "oracle_cases.txt").string(), out = (dir / "oracle_out.txt").string();
    auto cases = all_cases();
    {
        // The enclosing block closes this stream, so the cases are flushed to disk before the
        // command reads them.
        std::ofstream f(in, std::ios::binary);
        char buf[64];
        for (const Case& c : cases) {
            std::int64_t bits = c.i;
            // A real travels as the integer value of its bits, so no decimal conversion can alter
            // it and -0.0 and NaN survive. The longest such number, -9223372036854775808, just
            // fills the 20 columns.
            if (c.real) std::memcpy(&bits, &c.x, sizeof bits);
            std::snprintf(buf, sizeof buf, "%c %20lld ", c.real ? 'R' : 'I', static_cast<long long>(bits));
            f << buf << c.fmt << '\n';
        }
    }
    std::string cmd = std::string("\"") + PILECAP_FORMAT_ORACLE + "\" < \"" + in + "\" > \"" + out + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream f(out, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string all = ss.str();
    std::size_t at = 0;
    int failures = 0;
    for (const Case& c : cases) {
        // Answers are split at a marker, not by line, because a format with a slash yields several
        // lines.
        std::size_t sep = all.find("@@\n", at);
        ASSERT_NE(sep, std::string::npos) << "oracle output ends early";
        std::string expected = all.substr(at, sep - at);
        at = sep + 3;
        std::string got = c.real ? io::format(c.fmt, {c.x}) : io::format(c.fmt, {c.i});
        got += '\n';
        // Each mismatch is counted, but only the first 25 are printed in full; the check after the
        // loop reports the total.
        if (got != expected && ++failures <= 25) {
            ADD_FAILURE() << c.fmt << " of " << (c.real ? std::to_string(c.x) : std::to_string(c.i))
                          << " (" << std::hexfloat << c.x << ")\n  gfortran: " << expected
                          << "  writer:   " << got;
        }
    }
    EXPECT_EQ(failures, 0) << "of " << cases.size() << " cases";
#endif
}

}  // namespace
