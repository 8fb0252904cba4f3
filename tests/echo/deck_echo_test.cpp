// The echo of a deck read by the input reader: lengths read in feet come
// back in feet, the cap, pile-group and pile-property lines as worked by
// hand from their layouts.
#include <gtest/gtest.h>

#include <string>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_status.h"
#include "echo_fixture.h"
#include "input/deck_reader.h"
#include "run/derived_tables.h"
#include "run/input_echo_stage.h"
#include "support/layers.h"

namespace {

using namespace pilecap;

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

class DeckEcho : public ::testing::Test {
protected:
    std::string echo_of(const std::string& deck_name, std::int32_t& status) {
        status = run_.read(inputtest::deck_text(deck_name));
        if (status != 0) return "";
        const auto path = echotest::fs::temp_directory_path() / ("pilecap-deck-echo-" + std::to_string(getpid()));
        EXPECT_TRUE(io::open_replace(U_ECHO_REPORT, path.string()));
        DERIVEDTABLES(status);
        INPUTECHO(status);
        io::close(U_ECHO_REPORT);
        std::string text = echotest::read_file(path);
        echotest::fs::remove(path);
        return text;
    }
    static bool has_line(const std::string& text, const std::string& line) {
        return text.find("\r\n" + line + "\r\n") != std::string::npos;
    }

private:
    inputtest::DeckRun run_;
};

TEST_F(DeckEcho, TwoDimensionalEnglishDeck) {
    std::int32_t status = -1;
    const std::string text = echo_of("input_2d_english.dat", status);
    // The deck's tip lies in a cohesive layer given without e50, so the
    // generated load-settlement curve that follows the tables checked here
    // ends the echo with the zero-e50 status; tables B to F are complete.
    ASSERT_EQ(status, ST_LS_E50_ZERO);
    // Cap 10 x 8 x 3 ft, equivalent diameter 4 ft, embedded, springs.
    EXPECT_TRUE(has_line(text, "     LENGTH,YY    ( FT ) =    10.00       ")) << text;
    EXPECT_TRUE(has_line(text, "     EQ. DIAMETER ( FT ) =    4.000    "));
    EXPECT_TRUE(has_line(text, "     - USING EQUIVALENT LATERAL SPRINGS"));
    EXPECT_TRUE(has_line(text, "       INCREMENTS =     4"));
    EXPECT_EQ(pile_cap.width_zz, 48.0);  // the equivalent diameter, in inches
    // The table shows the width as read; the cap member's set carries the
    // equivalent diameter as its inertia.
    EXPECT_TRUE(has_line(text, "     WIDTH, ZZ    ( FT ) =    8.000       ")) << text;
    EXPECT_EQ(property_segments.iz(n_property_sets + 1, 1).top, 48.0);
    // Pile rows: fixed head, 3 piles, generated curve 1; restrained head,
    // user curve 1; axial-load factor column.
    EXPECT_TRUE(has_line(text, blanks(9) + "1" + blanks(7) + "FIX" + blanks(9) + "3" + blanks(12) + "1" + blanks(11) +
                                   "1" + blanks(11) + "1 G" + blanks(11) + "1" + blanks(10) + "1.0000"));
    EXPECT_TRUE(has_line(text, blanks(9) + "2" + blanks(7) + "RES" + blanks(9) + "1" + blanks(12) + "1" + blanks(11) +
                                   "0" + blanks(11) + "1 U" + blanks(11) + "0" + blanks(10) + "1.0000"));
    // Head at (0, 2 ft), batter 10 degrees (tan 0.17633), ground 1 ft,
    // spring 5e6, spacing 3 ft.
    EXPECT_TRUE(has_line(text, blanks(9) + "2   " + "      0.00000" + "      2.00000" + "      0.17633" +
                                   "      1.00000" + "  5.00000E+06" + "      3.00000 "));
    EXPECT_EQ(pile_table.cor_y(2), 24.0);
    EXPECT_EQ(pile_table.stick_up(2), 12.0);
    // Property set 1: 2 sections, 100 increments, 40 ft, driven.
    EXPECT_TRUE(has_line(text, blanks(9) + "1      2     100          1   " + "          40.000 "));
    EXPECT_TRUE(has_line(text, blanks(9) + "1       2 " + "       20.0000" + "        40.0000" + "       2 "));
    EXPECT_EQ(property_segments.top_x(1, 2), 240.0);
    EXPECT_EQ(property_segments.top_x(1, 3), 1.2000000476837158 * 480.0);
    // Section 1: a circular pipe; section 2: tapered, with its plastic moments.
    EXPECT_TRUE(has_line(text, "      SECTION NAME        : Pipe 24 x 0.5                   "));
    EXPECT_TRUE(has_line(text, "      EXTERNAL DIAMETER   :       24.0000 IN"));
    EXPECT_TRUE(has_line(text, "      INTERNAL DIAMETER   :       23.0000 IN"));
    EXPECT_TRUE(has_line(text, "      EQUIVALENT DIAMETER :       30.0000 IN             20.0000 IN"));
    EXPECT_TRUE(has_line(text, "      PLASTIC MOMENT      :   1.00000E+07 LBS-IN     5.00000E+06 LBS-IN"));
    // Tables in report order.
    const std::size_t b = text.find("* TABLE B *"), d = text.find("* TABLE D *"), e = text.find("* TABLE E *");
    ASSERT_NE(b, std::string::npos);
    EXPECT_LT(text.find("INPUT INFORMATION"), b);
    const std::size_t c = text.find("* TABLE C *");
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
    EXPECT_LT(d, e);
    EXPECT_LT(e, text.find("* TABLE F *"));
}

}  // namespace
