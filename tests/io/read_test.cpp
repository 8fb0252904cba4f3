// Free-format (list-directed) and formatted input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "io/record_io.h"
#include "support/layers.h"

namespace io = pilecap::io;
namespace fs = std::filesystem;

namespace {

class Read : public ::testing::Test {
protected:
    std::string path;
    void use(const std::string& text) {
        fs::path dir = fs::path(PILECAP_BINARY_DIR) / "io_files";
        fs::create_directories(dir);
        path = (dir / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt")).string();
        std::ofstream(path, std::ios::binary) << text;
        ASSERT_TRUE(io::open_read(40, path));
    }
    void TearDown() override { io::close(40); }
};

TEST_F(Read, FreeValuesSpanLinesAndSkipTheRest) {
    use("  1, 2.5  1.5D3\r\n -4e-2 'a b' plain  extra\nnext 7\n");
    std::int32_t i = 0;
    double a = 0, b = 0, c = 0;
    std::string s1, s2;
    auto st = io::read_free(40, {i, a, b, c, io::Target(s1, 5), io::Target(s2, 3)});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(i, 1);
    EXPECT_EQ(a, 2.5);
    EXPECT_EQ(b, 1500.0);
    EXPECT_EQ(c, -0.04);
    EXPECT_EQ(s1, "a b  ");
    EXPECT_EQ(s2, "pla");
    EXPECT_EQ(st.line, 2);
    std::string t;
    std::int32_t k = 0;
    st = io::read_free(40, {io::Target(t, 4), k});  // "extra" was skipped with its line
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(t, "next");
    EXPECT_EQ(k, 7);
    EXPECT_EQ(io::read_free(40, {k}).result, io::ReadResult::End);
}

TEST_F(Read, FreeRepeatsNullsAndSlash) {
    use("3*2.0, 2*, 5\n,,9 /\n1 2 3 / 4\n");
    double v[6] = {-1, -1, -1, -1, -1, -1};
    std::int32_t n = -1;
    auto st = io::read_free(40, {v[0], v[1], v[2], v[3], v[4], n});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(v[0], 2.0);
    EXPECT_EQ(v[2], 2.0);
    EXPECT_EQ(v[3], -1);  // null values keep what the variables held
    EXPECT_EQ(v[4], -1);
    EXPECT_EQ(n, 5);
    std::int32_t a = -1, b = -1, c = -1, d = -1;
    st = io::read_free(40, {a, b, c, d});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(a, -1);
    EXPECT_EQ(b, -1);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(d, -1);  // the slash ended the record
    st = io::read_free(40, {a, b, c, d});
    ASSERT_TRUE(st.ok());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, -1);
}

TEST_F(Read, FreeErrorsNameTheLine) {
    use("1\n2.5\n");
    std::int32_t i = 0;
    EXPECT_TRUE(io::read_free(40, {i}).ok());
    auto st = io::read_free(40, {i});  // an integer written with a decimal point
    EXPECT_EQ(st.result, io::ReadResult::Error);
    EXPECT_EQ(st.line, 2);
    EXPECT_NE(st.message.find("2.5"), std::string::npos);
}

TEST_F(Read, FreeRealNotations) {
    use("-.5 5. 1.5+3 +2e-1 7 1.0D-2\n");
    double v[6] = {};
    auto st = io::read_free(40, {v[0], v[1], v[2], v[3], v[4], v[5]});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(v[0], -0.5);
    EXPECT_EQ(v[1], 5.0);
    EXPECT_EQ(v[2], 1500.0);
    EXPECT_EQ(v[3], 0.2);
    EXPECT_EQ(v[4], 7.0);
    EXPECT_EQ(v[5], 0.01);
}

// A number whose signs follow digits ("1-1-1...") grows by one character
// per sign when the exponent letter is supplied; a long such token is an
// error, never a write past the conversion buffer. A long legal number
// still reads.
TEST_F(Read, LongTokensWithManySignsAreErrors) {
    std::string minus, plus;
    for (int k = 0; k < 62; ++k) minus += "1-", plus += "1+";
    minus += "1";
    plus += "1";
    const std::string small = "0." + std::string(117, '0') + "1";  // 1e-118, 120 characters
    use(minus + "\n" + plus + "\n" + small + "\n" + minus + "\n");
    double x = -1.0;
    EXPECT_EQ(io::read_free(40, {x}).result, io::ReadResult::Error);
    EXPECT_EQ(io::read_free(40, {x}).result, io::ReadResult::Error);
    ASSERT_TRUE(io::read_free(40, {x}).ok());
    EXPECT_DOUBLE_EQ(x, 1e-118);
    EXPECT_EQ(io::read_fmt(40, "(F125.0)", {x}).result, io::ReadResult::Error);
}

TEST_F(Read, FixedWidthLines) {
    use("TITLE\r\n0123456789ABC\n");
    std::string s;
    ASSERT_TRUE(io::read_fixed(40, 8, s).ok());
    EXPECT_EQ(s, "TITLE   ");
    ASSERT_TRUE(io::read_fixed(40, 10, s).ok());
    EXPECT_EQ(s, "0123456789");
    EXPECT_EQ(io::read_fixed(40, 10, s).result, io::ReadResult::End);
}

TEST_F(Read, FreeEndInsideARecord) {
    use("1 2\n");
    std::int32_t a, b, c;
    EXPECT_EQ(io::read_free(40, {a, b, c}).result, io::ReadResult::End);
}

TEST_F(Read, FormattedFieldsShortRecordsAndImpliedDecimals) {
    // Hand-worked: F8.2 of "    1234" has two implied decimals; a field
    // beyond the end of the line reads as blanks, that is zero.
    use("  12    1234  1.5E+02 abc\r\n   7\n  1.0+03\n");
    std::int32_t i = -1, j = -1;
    double f = -1, e = -1, g = -1, h = -1;
    std::string s;
    auto st = io::read_fmt(40, "(I4,F8.2,E9.2,1X,A3,E10.3)", {i, f, e, io::Target(s, 3), g});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(i, 12);
    EXPECT_DOUBLE_EQ(f, 12.34);
    EXPECT_EQ(e, 150.0);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(g, 0.0);
    st = io::read_fmt(40, "(I4,/,F8.0)", {j, h});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(j, 7);
    EXPECT_EQ(h, 1000.0);
    EXPECT_EQ(st.line, 3);
}

TEST_F(Read, FormattedReversionAndErrors) {
    use("1 2\n3 4\nx\n");
    std::int32_t a, b, c, d;
    auto st = io::read_fmt(40, "(2I2)", {a, b, c, d});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
    st = io::read_fmt(40, "(I2)", {a});
    EXPECT_EQ(st.result, io::ReadResult::Error);
    EXPECT_EQ(st.line, 3);
    EXPECT_EQ(io::read_fmt(40, "(I2)", {a}).result, io::ReadResult::End);
}

TEST_F(Read, TextFieldsWiderOrNarrowerThanTheTarget) {
    use("abcdef\n");
    std::string s, t;
    ASSERT_TRUE(io::read_fmt(40, "(A6)", {io::Target(s, 4)}).ok());
    EXPECT_EQ(s, "cdef");  // a wider field keeps its rightmost characters
    ASSERT_TRUE(io::rewind(40));
    ASSERT_TRUE(io::read_fmt(40, "(A2)", {io::Target(t, 4)}).ok());
    EXPECT_EQ(t, "ab  ");
    std::string none = "x";
    ASSERT_TRUE(io::rewind(40));
    ASSERT_TRUE(io::read_fmt(40, "(A)", {io::Target(none, -3)}).ok());  // no length: an empty text
    EXPECT_EQ(none, "");
}

// A record read from text in memory reads as the same record read from a
// unit: fields, short records, CR LF, '/' to the next line, errors, and no
// text as the end of the file.
TEST_F(Read, FormattedFromTextAsFromTheUnit) {
    const std::string text = "  12    1234  1.5E+02 abc\r\n   7\n";
    use(text);
    std::int32_t i = -1, j = -1;
    double f = -1, e = -1, g = -1;
    std::string s;
    auto st = io::read_fmt_text(text, "(I4,F8.2,E9.2,1X,A3,E10.3,/,I4)", {i, f, e, io::Target(s, 3), g, j});
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(i, 12);
    EXPECT_DOUBLE_EQ(f, 12.34);
    EXPECT_EQ(e, 150.0);
    EXPECT_EQ(s, "abc");
    EXPECT_EQ(g, 0.0);
    EXPECT_EQ(j, 7);

    struct Case {
        const char* text;
        io::ReadResult result;
        const char* message;
    };
    const Case cases[] = {{"", io::ReadResult::End, "end of file inside a record"},
                          {"  1\n", io::ReadResult::End, "end of file inside a record"},  // the '/' needs a line
                          {"  1\n x.y\n", io::ReadResult::Error, "cannot read 'x.y' as a real number"},
                          {"  1\r\n 2.5", io::ReadResult::Ok, ""}};
    for (const Case& c : cases) {
        use(c.text);
        std::int32_t a = 0, b = 0;
        double x = 0, y = 0;
        const io::ReadStatus from_unit = io::read_fmt(40, "(I3,/,F4.1)", {a, x});
        const io::ReadStatus from_text = io::read_fmt_text(c.text, "(I3,/,F4.1)", {b, y});
        EXPECT_EQ(from_text.result, c.result) << c.text;
        EXPECT_EQ(from_text.message, c.message) << c.text;
        EXPECT_EQ(from_unit.result, c.result) << c.text;
        EXPECT_EQ(from_unit.message, c.message) << c.text;
        EXPECT_EQ(a, b);
        EXPECT_EQ(x, y);
    }
}

// A token that cannot be read is quoted in the message with at most 40 of
// its characters and its length, however long it is (a line of binary
// data, a token of 100,000 characters), so the message stays one line.
TEST_F(Read, AnUnreadableTokenIsQuotedCut) {
    const std::string long_token = "7" + std::string(99999, 'x');
    const std::string first_40 = "7" + std::string(39, 'x');
    struct Case {
        std::string text;
        bool free;  // free format, else (I8)
        std::string message;
    };
    const Case cases[] = {
        {"12x\n", true, "cannot read '12x' as an integer"},
        {std::string(40, 'y') + "\n", true, "cannot read '" + std::string(40, 'y') + "' as an integer"},
        {long_token + "\n", true, "cannot read '" + first_40 + "...' (100000 characters) as an integer"},
        {"3*" + long_token + "\n", true, "cannot read '" + first_40 + "...' (100000 characters) as an integer"},
        {std::string(100000, '9') + "*1\n", true,
         "bad repeat count '" + std::string(40, '9') + "...' (100002 characters)"},
        {"  12x\n", false, "cannot read '12x' as an integer"},
    };
    for (const Case& c : cases) {
        use(c.text);
        std::int32_t v = 0;
        const io::ReadStatus st = c.free ? io::read_free(40, {io::Target(v)}) : io::read_fmt(40, "(I8)", {v});
        EXPECT_EQ(st.result, io::ReadResult::Error) << c.text.substr(0, 50);
        EXPECT_EQ(st.message, c.message) << c.text.substr(0, 50);
    }
}

// The unread rest of a unit, line ends as in the file; the unit then stands
// at its end.
TEST_F(Read, RestOfAUnit) {
    use("first\r\nsecond\nthird");
    std::string line, rest;
    ASSERT_TRUE(io::read_line(40, line).ok());
    ASSERT_TRUE(io::read_rest(40, rest));
    EXPECT_EQ(rest, "second\nthird");
    EXPECT_EQ(io::read_line(40, line).result, io::ReadResult::End);
    use("a\r\nb\n");
    ASSERT_TRUE(io::read_rest(40, rest));
    EXPECT_EQ(rest, "a\r\nb\n");
    io::close(40);
    EXPECT_FALSE(io::read_rest(40, rest));
}

}  // namespace
