// The rows of the cap iteration dump that both group solvers write from
// their working values: the stiffness as assembled, the increment rows and
// those of a point of definition, for six cap displacements (3D) and three
// (2D). Expected rows are written from the layouts by hand:
//   3D  ('SS  ',I1,7E13.5), ('DDUV ',12E13.5)
//   2D  ('SS  ',I1,7E18.10), ('DDV  ',7E18.10), ('FFUV ',7E18.10)
#include <gtest/gtest.h>

#include <string>

#include "cap/cap_solve_work.h"
#include "cap/cap_fixture.h"
#include "support/layers.h"

namespace captest {
namespace {

class CapDump : public CapSolveTest {
protected:
    std::string dump() {
        io::flush(U_CAP_ITERATION_DUMP);
        (void)io::write_failures();  // waits for records handed to the writer
        return file("dump.txt");
    }
};

// k(i, j) = 10 i + j at leading dimension n: row i of the dump must hold
// k(i, 1..n), whatever the solver leaves beyond the n x n block.
TEST_F(CapDump, StiffnessRowsAreTheRowsOfTheNByNBlock) {
    struct Row {
        int n;
        std::string expected;
    };
    const Row rows[] = {
        {3,
         "SS  1  0.1100000000E+02  0.1200000000E+02  0.1300000000E+02\r\n"
         "SS  2  0.2100000000E+02  0.2200000000E+02  0.2300000000E+02\r\n"
         "SS  3  0.3100000000E+02  0.3200000000E+02  0.3300000000E+02\r\n"},
        {6,
         "SS  1  0.11000E+02  0.12000E+02  0.13000E+02  0.14000E+02  0.15000E+02  0.16000E+02\r\n"
         "SS  2  0.21000E+02  0.22000E+02  0.23000E+02  0.24000E+02  0.25000E+02  0.26000E+02\r\n"
         "SS  3  0.31000E+02  0.32000E+02  0.33000E+02  0.34000E+02  0.35000E+02  0.36000E+02\r\n"
         "SS  4  0.41000E+02  0.42000E+02  0.43000E+02  0.44000E+02  0.45000E+02  0.46000E+02\r\n"
         "SS  5  0.51000E+02  0.52000E+02  0.53000E+02  0.54000E+02  0.55000E+02  0.56000E+02\r\n"
         "SS  6  0.61000E+02  0.62000E+02  0.63000E+02  0.64000E+02  0.65000E+02  0.66000E+02\r\n"},
    };
    std::string all;
    for (const Row& r : rows) {
        CapSolveWork w;
        w.n = r.n;
        w.k_last.fill(-1.0);
        for (int j = 1; j <= r.n; ++j)
            for (int i = 1; i <= r.n; ++i)
                w.k_last[static_cast<std::size_t>((i - 1) + r.n * (j - 1))] = 10.0 * i + j;
        dump_stiffness(w);
        all += r.expected;
    }
    EXPECT_EQ(dump(), all);
}

// In 2D the increment rows hold the three cap components only.
TEST_F(CapDump, TwoDimensionalIncrementRowsHoldThreeComponents) {
    CapSolveWork w;
    w.n = 3;
    w.load_sign = 1.0;
    w.du = {1.0, 2.0, 3.0, 99.0, 99.0, 99.0};
    w.r = {0.5, 0.0, -0.5, 99.0, 99.0, 99.0};
    w.step_load = {10.0, 20.0, 30.0, 99.0, 99.0, 99.0};
    dump_increment(w);
    const std::string text = dump();
    EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
              "DDV    0.1000000000E+01  0.2000000000E+01  0.3000000000E+01\r\n");
    EXPECT_NE(text.find("DFV    0.5000000000E+00  0.0000000000E+00 -0.5000000000E+00\r\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("FV     0.1000000000E+02  0.2000000000E+02  0.3000000000E+02\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("99"), std::string::npos) << text;
}

// With conditions at a point, the row FFUV is the load at the origin: the
// resultant f plus the unbalanced force r in the companion and right-hand
// side, signed as the load enters r (r = load - f in 2D, r = -(load + f)
// in 3D). Only the 2n unknowns of the system are printed.
TEST_F(CapDump, PointRowsGiveTheLoadWithTheSignOfEachSolver) {
    CapSolveWork w2;
    w2.n = 3;
    w2.load_sign = 1.0;
    w2.point_conditions = true;
    w2.pod_companion = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0};
    w2.pod_rhs = {0.5, 0.5, 0.5, 0.25, 0.25, 0.25, 99.0, 99.0, 99.0, 99.0, 99.0, 99.0};
    dump_increment(w2);
    std::string text = dump();
    EXPECT_NE(text.find("FFUV   0.1500000000E+01  0.2500000000E+01  0.3500000000E+01  0.4250000000E+01"
                        "  0.5250000000E+01  0.6250000000E+01\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("RUV    0.1000000000E+01  0.2000000000E+01  0.3000000000E+01  0.4000000000E+01"
                        "  0.5000000000E+01  0.6000000000E+01\r\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("99"), std::string::npos) << text;

    CapSolveWork w3;
    w3.point_conditions = true;
    for (std::size_t i = 0; i < 12; ++i) {
        w3.pod_companion[i] = static_cast<double>(i + 1);
        w3.pod_rhs[i] = 0.5;
    }
    dump_increment(w3);
    text = dump().substr(text.size());
    EXPECT_NE(text.find("FFUV  -0.15000E+01 -0.25000E+01 -0.35000E+01 -0.45000E+01 -0.55000E+01 -0.65000E+01"
                        " -0.75000E+01 -0.85000E+01 -0.95000E+01 -0.10500E+02 -0.11500E+02 -0.12500E+02\r\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace captest
