// The cap tables of one writer for 2D and 3D: which displacement heading
// each report gets (markers on the 3D results report only, on both 2D
// reports; the envelope's 2D heading with one blank less before the
// rotation), written out by hand from the layouts. Displacements in inches:
// REALWR 19/5 prints 0.5 as F19.5.
#include "report_fixture.h"

#include <array>
#include <span>
#include <string>
#include <vector>

#include "reports/cap_tables.h"
#include "support/layers.h"

namespace pilecap::testing {
namespace {

const std::string CAP_CRLF = "\r\n";

// The lines of a text, without their ends.
std::vector<std::string> cap_table_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find(CAP_CRLF, at);
        out.push_back(text.substr(at, end - at));
        if (end == std::string::npos) break;
        at = end + CAP_CRLF.size();
    }
    return out;
}

// The first line that contains the text, or "" when none does.
std::string cap_table_line(const std::string& text, const std::string& part) {
    for (const std::string& l : cap_table_lines(text))
        if (l.find(part) != std::string::npos) return l;
    return "";
}

CapPointValues point_of_definition() {
    CapPointValues p;
    p.xyz[0] = 24.0;
    p.xyz[2] = -12.0;
    for (int k = 0; k < 6; ++k) p.disps[k] = 0.5;
    p.load_marks = " *    ";
    p.disp_marks = "* *   ";
    return p;
}

TEST(CapTables, ThreeDimensionalPointBlockIsMarkedOnTheResultsReportOnly) {
    small_group();
    ReportFiles files("cap_point_3d");
    const std::array<double, 6> load{}, u{};
    const CapPointValues p = point_of_definition();
    write_table_l({load, u, 2, &p});
    files.close();
    const std::string head = "          " + std::string("  VERTICAL ,") + unit_labels.unit_disp;
    // Markers after the vertical and the Z displacement labels.
    EXPECT_EQ(cap_table_line(files.text("results"), "HORIZONTAL Y"),
              head + "*" + "     HORIZONTAL Y," + unit_labels.unit_disp + " " + "    HORIZONTAL Z," +
                  unit_labels.unit_disp + "*");
    // The summary report: the plain heading, as at the origin.
    EXPECT_EQ(cap_table_line(files.text("summary"), "HORIZONTAL Y"),
              head + "      HORIZONTAL Y," + unit_labels.unit_disp + "     HORIZONTAL Z," + unit_labels.unit_disp);
    // Coordinates in feet: 5 blanks and three values in F19.5.
    EXPECT_NE(files.text("results").find(std::string(5, ' ') + "            2.00000" + "            0.00000" +
                                         "           -1.00000" + " " + CAP_CRLF),
              std::string::npos);
    // The iteration count of a 3D point.
    EXPECT_NE(files.text("results").find("          NUMBER OF GLOBAL ITERATIONS =    2" + CAP_CRLF), std::string::npos);
    // The case summary opens with the TABLE L heading in 3D.
    EXPECT_EQ(files.text("casesum").rfind(CAP_CRLF + "     * TABLE L *   COMPUTATION ON PILE CAP" + CAP_CRLF, 0), 0u);
}

TEST(CapTables, TwoDimensionalPointBlockIsMarkedOnBothReports) {
    small_group();
    ReportFiles files("cap_point_2d");
    const std::array<double, 3> load{}, u{};
    CapPointValues p = point_of_definition();
    p.load_marks = " * ";
    p.disp_marks = "* *";
    write_table_l({load, u, 2, &p});
    files.close();
    const std::string expected = std::string(16, ' ') + "VERTICAL," + unit_labels.unit_disp + "*" + "     HORIZONTAL," +
                                 unit_labels.unit_disp + " " + "    ROTATION," + unit_labels.unit_rad + "*";
    EXPECT_EQ(cap_table_line(files.text("results"), "HORIZONTAL,"), expected);
    EXPECT_EQ(cap_table_line(files.text("summary"), "HORIZONTAL,"), expected);
    // Two coordinates, 5 blanks and F19.5 each.
    EXPECT_NE(files.text("summary").find(std::string(5, ' ') + "            2.00000" + "            0.00000" + " " +
                                         CAP_CRLF),
              std::string::npos);
    EXPECT_NE(files.text("results").find("          NUMBER OF ITERATIONS =   2" + CAP_CRLF), std::string::npos);
    EXPECT_EQ(files.text("casesum").find("TABLE L"), std::string::npos);
}

// Blanks before the rotation label: 5 after the origin block's horizontal
// label, 4 in the envelope's 2D cap table; the 3D tables share theirs.
struct RotationCase {
    const char* name;
    bool envelope;
    std::size_t n;
    const char* find;
    const char* blanks_then;
};

TEST(CapTables, RotationHeadingOfTheOriginAndOfTheEnvelope) {
    const RotationCase cases[] = {
        {"origin 2D", false, 3, "HORIZONTAL,", "     ROTATION,"},
        {"envelope 2D", true, 3, "HORIZONTAL,", "    ROTATION,"},
        {"origin 3D", false, 6, "ANGLE ROT. X", "    ANGLE ROT. Y,"},
        {"envelope 3D", true, 6, "ANGLE ROT. X", "    ANGLE ROT. Y,"},
    };
    for (const RotationCase& c : cases) {
        small_group();
        ReportFiles files(std::string("cap_rotation_") + (c.envelope ? "e" : "o") + std::to_string(c.n));
        const std::array<double, 6> load{}, u{};
        const std::span<const double> l(load.data(), c.n), d(u.data(), c.n);
        if (c.envelope)
            envelope_cap_tables(l, d);
        else
            cap_origin_block(U_RESULTS_REPORT, l, d);
        files.close();
        const std::string line = cap_table_line(files.text("results"), c.find);
        const std::string label = c.n == 3 ? unit_labels.unit_disp : unit_labels.unit_rad;
        EXPECT_NE(line.find(label + c.blanks_then), std::string::npos) << c.name << ": " << line;
    }
}

}  // namespace
}  // namespace pilecap::testing
