// The warning of a pile whose curvature passes the end of its
// moment-curvature curve: its depth in the report's unit, and a bilinear set
// that warns past its last point as a general curve does.
//
// The pile: 80 ft in 80 increments of 1 ft, its head fixed and pushed 20 in
// sideways (given, rotation held 0) into an elastic-plastic soil of its own
// user p-y curves (160 lb/in from 0.1 in). Its top 4 ft are an elastic pipe
// four times as stiff, without a moment-curvature law; below, a 16 in x 0.5
// in pipe (EI = 29e6 x 731.9 lb-in^2) follows a curve that holds its plastic
// moment Mp = 6.008e6 lb-in from phi_y = Mp / EI on to its end. The node at
// 4 ft lies on the boundary and takes the lower section's law, so it is the
// shallowest node that can pass the end of a curve: the head moment at 20 in
// (8.9e6 lb-in by the strong top) brings it to Mp, where the curve cut short
// at 3 phi_y is passed. Its depth is 4 ft, 4 x 0.3048 = 1.2192 m in the SI
// twin (every value converted exactly); the moment there is held at Mp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cap/whole_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace curve_end {
namespace {

constexpr double MP = 6.008e6;         // lb-in
constexpr double EI = 29.0e6 * 731.9;  // lb-in^2
constexpr double PHI_Y = MP / EI;      // 1/in
constexpr double PU = 160.0;           // lb/in

// Factors from the English values of the deck to its units (1 in English).
struct Units {
    bool si = false;
    double ft = 1.0, dim = 1.0, disp = 1.0, force = 1.0, psi = 1.0, pcf = 1.0, curvature = 1.0;
    double moment() const { return force * disp; }
    double rigidity() const { return force * disp * disp; }
    double line_load() const { return force / disp; }
};

const Units ENGLISH{};
constexpr double LB_KN = 0.0044482216152605;
const Units SI{true, 0.3048, 25.4, 0.0254, LB_KN, LB_KN / (0.0254 * 0.0254), LB_KN / (0.3048 * 0.3048 * 0.3048),
               1.0 / 0.0254};

std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

enum class Law { cut_short, bilinear, bilinear_long };

struct Pile {
    const char* name;
    Units u;
    Law law;
    bool three_d = false;
};

std::string control(const Pile& p) {
    return std::string("* CONTROL\n") + (p.u.si ? "2 " : "1 ") + (p.three_d ? "3" : "2") +
           " 0 0 1 0 0 0 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0\n";
}

// The head pushed 20 in along y, its rotations held at 0.
std::string load_case(const Pile& p) {
    const Units& u = p.u;
    std::string t = "* LOAD CASES\n1 0 1 1 0\n1 0 1 1 0 200 200\n1.0E-6 " + num(1e-7 * u.disp) + " 1.0 0.01\n";
    t += "Head pushed\n0 0 0 0 0 0 0 1\n2 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n";
    t += "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n0\n0\n0\n";
    t += std::string("1 0 0 1 0 ") + (p.three_d ? "0" : "1") + "\n";
    t += "0.0 0.0 " + num(20.0 * u.disp) + " 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n0\n0\n";
    return t;
}

std::string pile_row(const Pile& p) {
    if (p.three_d) return "* PILE GROUPS\n1\n2 2 1 1 0 0 0 0 1 1\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0 90.0 0.0 0.0\n";
    return "* PILE GROUPS\n1\n2 1 1 1 0 0 1\n0.0 3.0 1.0 1.0 1.0\n0.0 0.0 0.0 0.0\n";
}

// Section 1: the pipe on moment-curvature set 1 (type 10); section 2: the
// elastic top, four times the inertia.
std::string sections(const Units& u) {
    const double d4 = u.dim * u.dim * u.dim * u.dim;
    std::string t = "* PILE PROPERTIES\n1\n1 2\n80 " + num(80.0 * u.ft) + " 1\n0.0 " + num(4.0 * u.ft) + " 2\n" +
                    num(4.0 * u.ft) + " " + num(80.0 * u.ft) + " 1\n* CROSS SECTIONS\n2\n";
    t += "1 1 0 1\n'Pipe by its curve'\n" + num(16.0 * u.dim) + " " + num(24.35 * u.dim * u.dim) + " " +
         num(731.9 * d4) + " " + num(731.9 * d4) + " " + num(1.64e10 * u.rigidity()) + " " + num(MP * u.moment()) +
         " 0.0 " + num(29.0e6 * u.psi) + " " + num(50.27 * u.dim) + "\n";
    t += "10 0 0 " + num(16.0 * u.dim) + " " + num(15.0 * u.dim) + " 0 0 0 0 0 0\n" + num(0.5 * u.dim) +
         " 0 0 0 " + num(29.0e6 * u.psi) + " " + num(50000.0 * u.psi) + " 0 0 0 0\nNONE\n";
    t += "0 0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0\n"
         "0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0\n";
    t += "2 2 1 0\n'Strong top'\n" + num(16.0 * u.dim) + " " + num(15.0 * u.dim) + " 0.0 0.0 0.0 0.0 0.0 0.0\n";
    t += num(11.2e6 * u.psi) + " " + num(24.35 * u.dim * u.dim) + " " + num(4.0 * 731.9 * d4) + " " +
         num(4.0 * 731.9 * d4) + " 0.0 " + num(1.64e10 * u.rigidity()) + " 0.0 0.0 " + num(29.0e6 * u.psi) +
         " 0.0 " + num(50.27 * u.dim) + " 0 0.0 0.0 0\n12 0 " + num(0.5 * u.dim) + " 1 0 0\nPIPE16\n";
    return t;
}

std::string soil(const Units& u) {
    std::string t = "* SOIL LAYERS\n1\n1 4\n0.0 " + num(200.0 * u.ft) + "\n2 9\n";
    for (int k = 0; k < 2; ++k) t += num(62.5 * u.pcf) + " 0.0 34.0 0.0 0.0 0.0 0.0 0.0 0.0\n";
    t += "* USER P-Y CURVES\n1\n1 2\n";
    for (double x : {0.0, 200.0})
        t += num(x * u.ft) + "\n3\n0.0 0.0\n" + num(PU * u.line_load()) + " " + num(0.1 * u.disp) + "\n" +
             num(PU * u.line_load()) + " " + num(1000.0 * u.disp) + "\n";
    return t;
}

// Set 1: a general curve cut short at 3 phi_y, a bilinear set ending there,
// or a bilinear set ending at 1000 phi_y.
std::string mphi_set(const Pile& p) {
    std::vector<std::pair<double, double>> points;  // (M, phi)
    if (p.law == Law::cut_short) points = {{0.0, 0.0}, {0.5 * MP, 0.5 * PHI_Y}, {MP, PHI_Y}, {MP, 3.0 * PHI_Y}};
    else if (p.law == Law::bilinear) points = {{0.0, 0.0}, {MP, PHI_Y}, {MP, 3.0 * PHI_Y}};
    else points = {{0.0, 0.0}, {MP, PHI_Y}, {MP, 1000.0 * PHI_Y}};
    std::string t = "* MOMENT-CURVATURE SETS\n1\n1 1\n0.0\n9 " + std::to_string(points.size()) + "\n";
    for (const auto& [m, k] : points) t += num(m * p.u.moment()) + " " + num(k * p.u.curvature) + "\n";
    return t;
}

std::string deck(const Pile& p) {
    const Units& u = p.u;
    std::string t = "CURVE END WARNING\nHAND FIGURES\n" + control(p) + "* PILE CAP\n" + num(12.0 * u.ft) + " " +
                    num(12.0 * u.ft) + " " + num(3.0 * u.ft) + " 0.0 0.0 0\n";
    t += load_case(p);
    t += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n";
    t += pile_row(p) + sections(u) + soil(u);
    t += "* GENERATED LOAD-SETTLEMENT CURVES\n1\n1\n";
    if (p.three_d) t += "* GENERATED TORQUE-ROTATION CURVES\n1\n1\n";
    t += mphi_set(p);
    for (const char* what : {"* SECTION MOMENT-CURVATURE CURVES\n", "* SECTION CHARACTERISTIC POINTS\n"}) {
        t += std::string(what) + "2\n";
        for (int s = 1; s <= 2; ++s) t += std::to_string(s) + " 0\n" + (p.three_d ? std::to_string(s) + " 0\n" : "");
    }
    return t;
}

// The line after the warning's first line, or "" when the report has none.
std::string warning_depth_line(const std::vector<std::string>& out) {
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i].find("CURVATURE BEYOND THE END OF ITS MOMENT-CURVATURE CURVE  PILE GROUP    1") !=
            std::string::npos)
            return out[i + 1];
    return "";
}

// The printed moment (the resultant in 3D) of the node at `depth` in the
// pile's table along its length.
double moment_at(const std::vector<std::string>& out, double depth, bool three_d) {
    bool in = false;
    for (const std::string& l : out) {
        if (l.find("**********") != std::string::npos) {
            in = true;
            continue;
        }
        if (!in) continue;
        const std::vector<double> v = wholerun::numbers(l);
        if (v.size() < 7) break;
        if (std::fabs(v[0] - depth) < 1e-6) return three_d ? v[6] : v[2];
    }
    return 0.0;
}

TEST(CurveEndWarning, GivesTheShallowestNodePastItsCurveInTheReportsDepthUnit) {
    const std::string ft = "                    MOMENT HELD AT THE END VALUE FROM DEPTH     4.000 FT BELOW THE PILE HEAD";
    const std::string m = "                    MOMENT HELD AT THE END VALUE FROM DEPTH     1.219 M BELOW THE PILE HEAD";
    struct Row {
        Pile pile;
        std::string expected;  // "": no warning
    };
    const Row rows[] = {
        {{"curve cut short, English", ENGLISH, Law::cut_short}, ft},
        {{"curve cut short, SI", SI, Law::cut_short}, m},
        {{"bilinear set, English", ENGLISH, Law::bilinear}, ft},
        {{"bilinear set, SI", SI, Law::bilinear}, m},
        {{"bilinear set, 3D, English", ENGLISH, Law::bilinear, true}, ft},
        {{"bilinear set reaching far enough", ENGLISH, Law::bilinear_long}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pile.name);
        runtest::RunFolder folder;
        ASSERT_EQ(folder.run_engine(deck(r.pile)), 0);
        const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
        EXPECT_EQ(warning_depth_line(out), r.expected);
        // The runtime log carries the same lines.
        EXPECT_EQ(warning_depth_line(runtest::records(folder.file(io::L_RUNTIME_LOG))), r.expected);
        // The node at 4 ft holds the plastic moment (printed in lb-in or
        // kN-m to 5 digits): it is past the end of the short curves.
        const double depth = 4.0 * r.pile.u.ft;
        EXPECT_NEAR(std::fabs(moment_at(out, depth, r.pile.three_d)), MP * r.pile.u.moment(),
                    1e-4 * MP * r.pile.u.moment());
    }
}

}  // namespace
}  // namespace curve_end
}  // namespace pilecap
