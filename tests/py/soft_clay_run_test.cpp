// A whole 2D run of two piles in modified soft clay with an initial modulus
// (criterion 14), deck tests/decks/soft_clay_group_2d.dat: two vertical
// elastic piles (EI = 29e6 x 300 lb-in^2, D = 12 in, 50 ft) with pinned heads
// on the ground surface, 36 in either side of the origin; c = 500 psf,
// gamma = 110 pcf, k = 20 pci, e50 = 0.02, J = 0.5; 1000 lb along Y.
//
// Every node stays on the initial line p = k z y of the criterion, so each
// pile is a beam on a Winkler foundation with modulus k z under a head shear
// of 500 lb. The head deflection of that beam, y0 = 0.0212816 in, comes from
// tests/py/soft_clay_run_beam.py, which integrates EI y'''' = -k z y by
// shooting (free head and tip) and also checks that k z |y| stays below 0.31
// of the cube-root curve 0.5 pu (y / y50)^(1/3) everywhere; the long-pile
// coefficient gives 2.435 H T^3 / EI = 0.0213326 in, T = (EI / k)^(1/5).
//
// The run also writes the curve-data file in text (two divisions of 300 in,
// deflections 0, 0.001 and 0.1 in). Worked by hand: at the division middles
// x = 150 and 450 in, Np = 3 + gamma x / c + J x / D >= 12, so pu = 9 c D =
// 375 lb/in and y50 = 2.5 e50 D = 0.6 in. At y = 0.001 the line k x y (3.0
// and 9.0 lb/in) is below the cube-root curve (22.2 lb/in); at y = 0.1 the
// curve 187.5 (1/6)^(1/3) = 103.185 lb/in is below the line (300, 900). Each
// half division carries 150 in of it: node 1 450 and 15477.784 lb, node 2
// (both halves) 1800 and 30955.567 lb, the tip 1350 and 15477.784 lb.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

constexpr double HEAD_DEFLECTION = 0.0212816;  // in, beam on k z springs under 500 lb
constexpr double HALF_AT_SMALL_Y_TOP = 450.0;  // lb, 150 in x 20 pci x 150 in x 0.001 in
constexpr double HALF_AT_SMALL_Y_LOW = 1350.0;  // lb, 150 in x 20 pci x 450 in x 0.001 in
constexpr double HALF_ON_CURVE = 15477.783703696268;  // lb, 150 x 187.5 x (0.1 / 0.6)^(1/3)

struct RunOutput {
    std::int32_t status = -1;
    std::string log;
    std::vector<std::string> curves;
};

RunOutput run_deck() {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA),
                        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/soft_clay_group_2d.dat"));
    RunOutput r;
    r.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    r.log = runtest::read_file(folder.file(L_RUNTIME_LOG));
    r.curves = runtest::records(folder.file(L_CURVE_DATA));
    return r;
}

// Head values of pile i in global axes: 1-3 displacement, 4-6 force.
double top(int c, int i) { return pile_top_results.value(c, i); }

TEST(SoftClayRun, HeadDeflectionIsThatOfABeamOnTheInitialLine) {
    const RunOutput r = run_deck();
    ASSERT_EQ(r.status, 0) << r.log;
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(top(5, i), 500.0, 0.05);  // equal lateral shares
        EXPECT_NEAR(top(6, i), 0.0, 0.5);     // pinned heads
        // The pile's difference solution with 200 increments of 3 in
        // (h / T = 0.056, (h / T)^2 = 0.3 %) stays within 0.5 % of the
        // continuous beam.
        EXPECT_NEAR(std::fabs(top(2, i)), HEAD_DEFLECTION, 0.005 * HEAD_DEFLECTION);
    }
    EXPECT_NEAR(std::fabs(cap_envelope.disp_max[1]), HEAD_DEFLECTION, 0.005 * HEAD_DEFLECTION);
}

// The numbers of a curve-data record.
std::vector<double> numbers(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

// Index of the record after the p-y block header of pile i.
std::size_t py_block(const std::vector<std::string>& r, int pile) {
    for (std::size_t k = 0; k < r.size(); ++k) {
        const std::vector<double> v = numbers(r[k]);
        if (v.size() == 3 && v[0] == pile && v[1] == 3 && v[2] == 1) return k + 1;
    }
    return r.size();
}

TEST(SoftClayRun, CurveDataFileOfTheTwoDivisions) {
    const RunOutput r = run_deck();
    ASSERT_EQ(r.status, 0) << r.log;
    ASSERT_GT(r.curves.size(), 30u);
    EXPECT_EQ(r.curves[0], "         2         2         1");  // piles, 2D, English
    // Profile block of pile 1: header, L = 600 in, head (0, 36), rows, then
    // division 1 at its middle x = 150 with D, A, Iz, E.
    EXPECT_EQ(r.curves[1], "         1         2         0");
    EXPECT_EQ(r.curves[2], "             600.00000    ");
    EXPECT_EQ(numbers(r.curves[3]), (std::vector<double>{0.0, 36.0}));
    EXPECT_EQ(r.curves[6], "         1  150.0000");
    EXPECT_EQ(numbers(r.curves[7]), (std::vector<double>{12.0, 20.0, 300.0, 29.0e6}));
    // p-y block of pile 1: per node its coordinate, (b, m, kind) and five
    // mirrored points (-0.1, -0.001, 0, 0.001, 0.1).
    const std::size_t at = py_block(r.curves, 1);
    ASSERT_LT(at + 21, r.curves.size());
    struct Node {
        const char* coordinate;
        double small, large;
    };
    const Node nodes[] = {
        {"         1    0.0000", HALF_AT_SMALL_Y_TOP, HALF_ON_CURVE},
        {"         2  300.0000", HALF_AT_SMALL_Y_TOP + HALF_AT_SMALL_Y_LOW, 2.0 * HALF_ON_CURVE},
        {"         3  600.0000", HALF_AT_SMALL_Y_LOW, HALF_ON_CURVE},
    };
    for (std::size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        const std::size_t k = at + 7 * n;
        EXPECT_EQ(r.curves[k], nodes[n].coordinate);
        EXPECT_EQ(r.curves[k + 1], "         1         5         1");  // a curve of soft clay kind
        const double y[5] = {-0.1, -0.001, 0.0, 0.001, 0.1};
        const double p[5] = {-nodes[n].large, -nodes[n].small, 0.0, nodes[n].small, nodes[n].large};
        for (int j = 0; j < 5; ++j) {
            const std::vector<double> v = numbers(r.curves[k + 2 + static_cast<std::size_t>(j)]);
            ASSERT_EQ(v.size(), 3u);
            EXPECT_EQ(v[0], j + 1);
            EXPECT_NEAR(v[1], y[j], 1e-12);
            EXPECT_NEAR(v[2], p[j], 1e-7 * std::fabs(p[j]) + 1e-9) << j;
        }
    }
    // One record as the layout writes it (checked with gfortran).
    EXPECT_EQ(r.curves[at + 7 + 2 + 3], "         4  1.00000000E-03   1800.0000    ");
}

}  // namespace
}  // namespace pilecap
