// Rock p-y curves (vuggy limestone, weak rock) worked by hand from the
// criteria's formulas, and the rock criteria inside the frame: one pass,
// true depths, group factors on the initial lines, zero strength.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "model/run_status.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "py/criteria_fixture.h"
#include "py/rock.h"
#include "py/py_state.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

using namespace testing_criteria;

// qu = 10 psi, D = 18 in: su = 5, y1 = 0.0072, Es1 = 10000, p1 = 72, y2 = 0.0432.
TEST(Limestone, SecondLineEndsAtSixY1AndStaysAtDSu) {
    const LimestoneCurve c = limestone_curve(10.0, 18.0);
    EXPECT_NEAR(c.y1, 0.007199999818112701, 1e-17);
    EXPECT_NEAR(c.y2, 0.04320000345585868, 1e-15);
    EXPECT_NEAR(c.y2 / c.y1, 6.0, 1e-6);
    EXPECT_DOUBLE_EQ(limestone_p(c, 0.005), 50.0);                  // Es1 y
    EXPECT_NEAR(limestone_p(c, 0.02), 71.99999818112701 + 500.0 * (0.02 - 0.007199999818112701), 1e-9);  // p1 + 100 su (y - y1)
    EXPECT_NEAR(limestone_p(c, c.y2 * (1 - 1e-12)), 90.0, 1e-6);    // the second line reaches D su
    EXPECT_DOUBLE_EQ(limestone_p(c, c.y2), 90.0);
    EXPECT_DOUBLE_EQ(limestone_p(c, 1.0), 90.0);
    for (int j = 1; j <= 17; ++j) EXPECT_NEAR(limestone_default_y(c, j), 0.4 * (j - 1) * c.y1, 1e-8) << j;
    // Monotone from 0 and bounded by D su.
    double prev = 0.0;
    EXPECT_EQ(limestone_p(c, 0.0), 0.0);
    for (double y = 1e-8; y < 1.0; y *= 1.3) {
        const double p = limestone_p(c, y);
        EXPECT_GE(p, prev);
        EXPECT_LE(p, 90.0);
        prev = p;
    }
}

TEST(Limestone, NoStrengthIsAFlatZeroCurve) {
    const LimestoneCurve c = limestone_curve(0.0, 18.0);
    EXPECT_EQ(c.es1, 0.0);
    EXPECT_NEAR(c.y2, 6.0 * c.y1, 1e-18);
    for (double y : {0.0, 1e-3, 0.1, 10.0}) EXPECT_EQ(limestone_p(c, y), 0.0);
}

WeakRockSoil rock(double xr, double rqd = 50.0) {
    WeakRockSoil s;
    s.s = s.s_avg = 5.0;
    s.rqd = rqd;
    s.er = 1000.0;
    s.krm = 0.005;
    s.g = 0.04;
    s.xr = xr;
    s.D = 18.0;
    return s;
}

TEST(WeakRock, BranchesMeetAtThreeDiameters) {
    const WeakRockCurve shallow = weak_rock_curve(rock(54.0));
    const WeakRockCurve deep = weak_rock_curve(rock(54.0 * (1 + 1e-12)));
    const double alpha = 1.0 - 50.0 * 0.006666666828095913;
    EXPECT_NEAR(shallow.pu, 10.4 * alpha * 5.0 * 18.0, 1e-4);
    EXPECT_NEAR(deep.pu, 623.999969556928, 1e-9);  // 10.4 alpha s D
    EXPECT_NEAR(shallow.kir, 500.0 * 1000.0, 1e-6);
    EXPECT_DOUBLE_EQ(deep.kir, 500000.0);
    // Shallow: 2 alpha (1.4 xr + D) s and (400 xr / 3 / D + 100) Er.
    const WeakRockCurve at20 = weak_rock_curve(rock(20.0 + 9.99999993922529e-09));
    EXPECT_NEAR(at20.pu, 306.666659868213, 1e-9);
    EXPECT_NEAR(at20.kir, 248148.14822222223, 1e-6);
    EXPECT_NEAR(weak_rock_curve(rock(60.0, 100.0)).pu, 10.4 * 5.0 * 18.0 / 3.0, 1e-4);  // alpha 1/3
    EXPECT_NEAR(weak_rock_curve(rock(60.0, 0.0)).pu, 10.4 * 5.0 * 18.0, 1e-4);          // alpha 1
}

TEST(WeakRock, LineThenQuarterPowerUpToPuFromSixteenYrm) {
    const WeakRockCurve c = weak_rock_curve(rock(60.0));
    const double yrm = 0.09, pu = 623.999969556928;
    EXPECT_NEAR(c.ya, 0.00011898674610889755, 1e-15);
    EXPECT_DOUBLE_EQ(weak_rock_p(c, 1e-4), 50.0);  // Kir y
    EXPECT_NEAR(weak_rock_p(c, 0.5 * yrm), 262.35966875942387, 1e-9);
    EXPECT_NEAR(weak_rock_p(c, 16.0 * yrm), pu, 1e-9);
    EXPECT_DOUBLE_EQ(weak_rock_p(c, 20.0 * yrm), c.pu);
    EXPECT_LT(weak_rock_p(c, 15.0 * yrm), pu);
    EXPECT_DOUBLE_EQ(weak_rock_line_end(c), c.ya);
    EXPECT_NEAR(weak_rock_default_y(c, 1), 0.0005000000237487257 * yrm, 1e-18);
    EXPECT_DOUBLE_EQ(weak_rock_default_y(c, 17), 12.0 * yrm);
    double prev = 0.0;
    for (double y = 1e-10; y < 10.0; y *= 1.3) {
        const double p = weak_rock_p(c, y);
        EXPECT_GE(p, prev) << y;
        EXPECT_LE(p, c.pu) << y;
        prev = p;
    }
}

// ---------------------------------------------------------------- in the frame

TEST_F(CriteriaFrame, RockTakesFactorsOnTheCurveAndOnItsInitialLine) {
    // Node 4 at z = 60: limestone's first line Es1 = 10000, weak rock's
    // initial line Kir = 500000. With y_mult 2 the node at 0.005 (limestone)
    // or 1e-4 (weak rock) reads its line at half that deflection, p = 25;
    // the reaction is p_mult 0.5 x 25 and the secant that over the
    // deflection: the line's slope times p_mult / y_mult = 0.25.
    for (std::int32_t code : {6, 9}) {
        CriteriaPile pile({0.0}, {240.0}, {code});
        pile.v.p_mult = 0.5;
        pile.v.y_mult = 2.0;
        pile.v.cap_passive_option = 1;  // rock runs no cap-level pass
        const double y = code == 6 ? 0.005 : 1e-4;
        const double slope = code == 6 ? 10000.0 : 500000.0;
        pile.y.assign(pile.y.size(), y);
        ASSERT_EQ(pile.run(), 0) << code;
        EXPECT_DOUBLE_EQ(pile.P(4), -12.5) << code;
        EXPECT_EQ(py_eval_state.cap_level_p(PILE), 0.0) << code;
        EXPECT_DOUBLE_EQ(pile.Es(4), 12.5 / y) << code;
        EXPECT_DOUBLE_EQ(pile.Es(4), 0.25 * slope) << code;
        // At rest both keep the line's slope with the same factors.
        pile.y.assign(pile.y.size(), 0.0);
        ASSERT_EQ(pile.run(), 0);
        EXPECT_DOUBLE_EQ(pile.Es(4), 0.25 * slope) << code;
        EXPECT_EQ(pile.P(4), 0.0);
    }
}

struct ZeroCase {
    const char* name;
    std::int32_t code;
    std::int32_t status;
    const char* text;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ZeroCase& c, std::ostream* os) { *os << c.name; }

class RockZeroStrength : public CriteriaFrame, public ::testing::WithParamInterface<ZeroCase> {};

TEST_P(RockZeroStrength, FirstNodeComputesOnSecondStopsTheRun) {
    const ZeroCase& k = GetParam();
    // Layer 2 from 100 holds nodes 6 to 13; its strength is 0 throughout.
    CriteriaPile pile({0.0, 100.0}, {100.0, 240.0}, {k.code, k.code});
    pile.soil.c0 = {10.0, 0.0};
    static PyWorkspace ws;
    std::int32_t status = 0;
    // Named after the process: test processes running at once share the
    // temporary folder.
    const std::string stem = ::testing::TempDir() + "/rock_zero_" + std::to_string(::getpid()) + "_";
    ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, stem + "echo.txt"));
    ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, stem + "log.txt"));
    py_prepare(pile.v, ws, status);
    io::close(U_ECHO_REPORT);
    io::close(U_RUNTIME_LOG);
    EXPECT_EQ(status, k.status);
    // The first node of the layer was prepared with no resistance; none after it.
    const PyNodeRecord* first = record_of(ws, 6);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->criterion->resistance(first->curve, 0.05), 0.0);
    EXPECT_EQ(record_of(ws, 7), nullptr);
    for (const char* file : {"echo.txt", "log.txt"}) {
        std::ifstream in(stem + file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), std::string("\r\n       --------------------WARNING----------------------\r\n"
                                          "       THE UNIAXIAL ") + k.text +
                                  "\r\n       ACCORDING TO THE INPUT DATA.\r\n"
                                  "       PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\r\n")
            << file;
        in.close();
        std::remove((stem + file).c_str());
    }
    EXPECT_FALSE(status_message(k.status).lines.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rock, RockZeroStrength,
    ::testing::Values(ZeroCase{"WeakRock", 9, ST_ROCK_STRENGTH_ZERO, "COMPRESION STRENGTH IS 0 FOR WEAK ROCK "},
                      ZeroCase{"Limestone", 6, ST_LIMESTONE_STRENGTH_ZERO,
                               "COMPRESSIVE STRENGTH IS 0 FOR VUGGY LIMESTONE "}),
    [](const ::testing::TestParamInfo<ZeroCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pilecap::py
