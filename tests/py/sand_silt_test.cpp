// Sand, API sand and silt p-y curves against values worked by hand from the
// curve formulas (python, math module), and the curves' invariants. D = 24 in,
// phi = 35 deg (sand) or 30 deg (silt), average unit weight 0.04 pci.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "py/sand.h"
#include "py/silt.h"
#include "support/layers.h"

namespace pilecap::py {
namespace {

double radians(double deg) { return deg * PI / 180.0; }

// ----------------------------------------------------------------- sand

struct SandCase {
    // Test name suffix as well as label: googletest accepts only letters, digits and underscores
    // here, and each name must be unique within its suite.
    const char* name;
    double z;
    bool is_static;
    // sand_at passes these straight into the soil record, so a static and a cyclic case at one
    // depth differ only through A and B.
    double A, B;  // chart values at z / D, read by hand
    // Both resistances scale one ultimate value: pu = A ps and pm = B ps. For middle_static ps =
    // 624.689, so pu = 1.23 x 624.689 = 768.368 and pm = 0.86 x 624.689 = 537.233. yk is where the
    // initial line ends.
    double pu, pm, yk;
    // The three deflections probe different pieces. 0.2 lies on the curved part between yk and ym
    // = 0.4, while 0.5 and 0.8 lie on the straight part up to yu = 0.9. For middle_static, p(0.5)
    // = 537.233 + (768.368 - 537.233) x 0.1 / 0.5 = 583.460.
    double y[3], p[3];
};

// The case as a failing test and the list of tests show it.
void PrintTo(const SandCase& c, std::ostream* os) { *os << c.name; }

SandCurve sand_at(const SandCase& c) {
    SandSoil s;
    s.phi = radians(35.0);
    s.g = 0.04;
    s.k = 100.0;
    s.D = 24.0;
    // Equal depths mean no layering effect: the equivalent depth is the real one.
    s.z = s.zeq = c.z;
    s.A = c.A;
    s.B = c.B;
    return sand_curve(s);
}

class SandCurves : public ::testing::TestWithParam<SandCase> {};

// Depths in the first chart interval (z / D = 0.75), a middle one (2.5) and
// beyond the last ratio (7.5, the last interval extended).
const SandCase SAND_CASES[] = {
    {"first_static", 18.0, true, 2.2949999570846558, 1.6850000023841858, 223.94717386124444, 164.4230917413517,
     0.05002797995734723, {0.2, 0.5, 0.8}, {134.51795068172714, 176.32790816533026, 212.04235743726588}},
    {"first_cyclic", 18.0, false, 1.0000000298023224, 0.7750000059604645, 97.58047264622653, 75.62486462865391,
     0.02124831379723728, {0.2, 0.5, 0.8}, {64.37955333580646, 80.01598623216843, 93.189351042712}},
    {"middle_static", 60.0, true, 1.2300000190734863, 0.8600000143051147, 768.3679042579375, 537.2328442329382,
     0.040817932591603615, {0.2, 0.5, 0.8}, {423.2064052127735, 583.4598562379381, 722.1408922529376}},
    {"middle_cyclic", 60.0, false, 0.9800000190734863, 0.7699999809265137, 612.1955684158778, 481.01078247854036,
     0.05119140676827834, {0.2, 0.5, 0.8}, {413.500011927865, 507.2477396660079, 585.9586112284103}},
    {"extended_static", 180.0, true, 0.8799999952316284, 0.5, 3907.670510451901, 2220.2673475147844,
     0.019891807148455298, {0.2, 0.5, 0.8}, {1456.7299085095851, 2557.7479801022077, 3570.1898778644777}},
    {"extended_cyclic", 180.0, false, 0.8799999952316284, 0.550000011920929, 3907.670510451901,
     2442.2941352015614, 0.050016008780932694, {0.2, 0.5, 0.8}, {1751.070288276973, 2735.3694102516292,
                                                                 3614.595235401833}},
};

TEST_P(SandCurves, ConstantsAndPointsByHand) {
    const SandCase& k = GetParam();
    const SandCurve c = sand_at(k);
    EXPECT_NEAR(c.pu, k.pu, 1e-9 * k.pu);
    EXPECT_NEAR(c.pm, k.pm, 1e-9 * k.pm);
    EXPECT_NEAR(c.yk, k.yk, 1e-9 * k.yk);
    // ym = D / 60 = 24 / 60 and yu = 3 D / 80 = 72 / 80 depend on the diameter alone, so they hold
    // for every case.
    EXPECT_DOUBLE_EQ(c.ym, 0.4);
    EXPECT_DOUBLE_EQ(c.yu, 0.9);
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(sand_p(c, k.y[j]), k.p[j], 1e-9 * k.p[j]) << k.y[j];
    EXPECT_NEAR(sand_p(c, 0.5 * k.yk), c.kz * 0.5 * k.yk, 1e-12);  // the initial line below yk
    EXPECT_DOUBLE_EQ(sand_p(c, 1.0), c.pu);                         // the plateau beyond yu
}

TEST_P(SandCurves, ContinuousAtTheJointsAndBelowTheInitialLine) {
    const SandCurve c = sand_at(GetParam());
    // Each piece has its own formula, so a wrong constant in one would show as a jump here. The
    // two readings sit a relative 1e-12 on either side of the joint, close enough that the slope
    // adds nothing visible against the tolerance.
    for (double joint : {c.yk, c.ym, c.yu}) {
        const double below = sand_p(c, joint * (1.0 - 1e-12)), above = sand_p(c, joint * (1.0 + 1e-12));
        EXPECT_NEAR(below, above, 1e-8 * c.pu) << joint;
    }
    double prev = 0.0;
    // Geometric steps put samples on the very short initial line as well as on the plateau, about
    // 157 of them from 1e-6 to 3.
    for (double y = 1e-6; y < 3.0; y *= 1.1) {
        const double p = sand_p(c, y);
        // The initial line is the stiffest the curve may be; the slack covers rounding where p
        // equals kz y.
        EXPECT_LE(p, c.kz * y * (1.0 + 1e-15)) << y;
        EXPECT_GE(p, prev) << y;  // B < A: the curve rises to pu
        EXPECT_LE(p, c.pu * (1.0 + 1e-12)) << y;
        prev = p;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, SandCurves, ::testing::ValuesIn(SAND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Sand, DefaultPointsFollowTheSegments) {
    // The 17 points are point 1 at zero, point 2 at half of y1, point 3 at y1, ten equal steps
    // from y1 to ym (points 4 to 13), two interior thirds, yu, and one point on the plateau. Here
    // yk = 0.0408, so point 8 is 0.0408 + 5 x 0.0359 = 0.2204.
    const SandCurve c = sand_at(SAND_CASES[2]);  // yk < ym: y1 = yk
    const double yk = c.yk;
    EXPECT_EQ(sand_default_y(c, 1), 0.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 2), yk / 2.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 3), yk);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 8), yk + 5.0 * (0.4 - yk) / 10.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 12), yk + 9.0 * (0.4 - yk) / 10.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 13), 0.4);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 14), (0.9 + 0.8) / 3.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 15), (1.8 + 0.4) / 3.0);
    EXPECT_DOUBLE_EQ(sand_default_y(c, 16), 0.9);
    // The factor is 1.2 in single precision widened to double, so writing 1.2 here would miss by
    // about 4e-8 and fail the comparison.
    EXPECT_DOUBLE_EQ(sand_default_y(c, 17), 1.2000000476837158 * 0.9);
}

TEST(Sand, NoResistanceAtTheGround) {
    SandCase k = SAND_CASES[0];
    k.z = 0.0;
    const SandCurve c = sand_at(k);
    EXPECT_EQ(c.kz, 0.0);  // Es0
    for (double y : {1e-14, 0.1, 0.4, 5.0}) EXPECT_EQ(sand_p(c, y), 0.0);
    // With kz = 0 the initial line never meets the curve, so yk takes a fixed fallback. At 48 it
    // exceeds ym = 0.4, and the default points then cannot use it as y1; they start from ym / 10 =
    // 0.04 instead.
    EXPECT_DOUBLE_EQ(c.yk, 48.0);                          // 2 D
    EXPECT_DOUBLE_EQ(sand_default_y(c, 3), 0.4 / 10.0);    // y1 = ym / 10
    EXPECT_DOUBLE_EQ(sand_default_y(c, 2), 0.4 / 20.0);
}

// Unlike the ground case, k and zeq are nonzero here, so the zero must come from the ultimate
// resistance. With pu = pm = 0 the slope between ym and yu is zero too, and a curve exponent
// formed from pm over that slope would be 0 / 0.
TEST(Sand, ZeroFrictionGivesNoResistanceAndNoNaN) {
    SandSoil s;
    s.phi = 0.0;
    s.g = 0.04;
    s.k = 100.0;
    s.D = 24.0;
    s.z = s.zeq = 60.0;
    s.A = 1.23;
    s.B = 0.86;
    const SandCurve c = sand_curve(s);
    for (double y : {1e-14, 0.1, 0.4, 0.9, 5.0}) EXPECT_EQ(sand_p(c, y), 0.0);
    for (int j = 1; j <= 17; ++j) EXPECT_TRUE(std::isfinite(sand_default_y(c, j))) << j;
}

// ------------------------------------------------------------- API sand

ApiSandCurve api_at(double z, bool is_static) {
    ApiSandSoil s;
    s.phi = radians(35.0);
    s.g = 0.04;
    s.k = 100.0;
    s.D = 24.0;
    s.z = s.zeq = z;
    // The API curve takes the loading as a flag, 1 for static and 0 for cyclic, and works out its
    // own A from depth and diameter; there are no chart values to supply.
    s.static_loading = is_static ? 1 : 0;
    return api_sand_curve(s);
}

struct ApiCase {
    const char* name;
    double z;
    bool is_static;
    // Static A is 3 - 0.8 z / D with a floor of 0.9: 18 / 24 gives 2.4, 60 / 24 gives 1.0, and 180
    // / 24 would give -3 and is held at 0.9. Here pu is without A, and yr = A pu / (k z), for
    // middle_static 624.689 / 6000 = 0.10411.
    double A, pu, yr;
    double p_005, p_05;  // p at y = 0.05 and 0.5
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ApiCase& c, std::ostream* os) { *os << c.name; }

class ApiSandCurves : public ::testing::TestWithParam<ApiCase> {};

// C1 = 2.970447517890318, C2 = 3.4191822780225216, C3 = 53.79345331515343:
// the wedge governs down to (C3 - C2) D / C1 = 407 in.
const ApiCase API_CASES[] = {
    {"shallow_static", 18.0, true, 2.3999999910593033, 97.5804695960877, 0.13010729231009616, 85.81641510972379,
     233.97812892322642},
    {"shallow_cyclic", 18.0, false, 0.8999999761581421, 97.5804695960877, 0.04879023350554402, 67.78243938283228,
     87.82242008949534},
    {"middle_static", 60.0, true, 0.9999999701976776, 624.689341790303, 0.10411488719551831, 278.8830352724989,
     624.6051130509602},
    {"deep_static", 180.0, true, 0.8999999761581421, 4440.534680828144, 0.22202672815970736, 885.0881668292315,
     3909.0063575448567},
};

TEST_P(ApiSandCurves, ConstantsAndPointsByHand) {
    const ApiCase& k = GetParam();
    const ApiSandCurve c = api_at(k.z, k.is_static);
    EXPECT_NEAR(c.A, k.A, 1e-15);
    EXPECT_NEAR(c.pu, k.pu, 1e-9 * k.pu);
    EXPECT_NEAR(c.yr, k.yr, 1e-9 * k.yr);
    // The curve is A pu tanh(y / yr). For middle_static at 0.05, tanh(0.4802) = 0.4464 and 0.4464
    // x 624.689 is about 278.88.
    EXPECT_NEAR(api_sand_p(c, 0.05), k.p_005, 1e-9 * k.p_005);
    EXPECT_NEAR(api_sand_p(c, 0.5), k.p_05, 1e-9 * k.p_05);
    // 95 % of A pu at y95 (a single-precision factor: within 3e-8), bounded
    // by A pu and by the initial line.
    EXPECT_NEAR(api_sand_p(c, api_sand_default_y(c, 11)) / (c.A * c.pu), 0.95, 3e-8);
    double prev = 0.0;
    for (double y = 1e-6; y < 5.0; y *= 1.2) {
        const double p = api_sand_p(c, y);
        EXPECT_GE(p, prev);
        EXPECT_LE(p, c.A * c.pu);
        // Since tanh(u) never exceeds u, p stays at or below A pu y / yr, which is kz y.
        EXPECT_LE(p, c.kz * y * (1.0 + 1e-12));
        prev = p;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, ApiSandCurves, ::testing::ValuesIn(API_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ApiSand, LoadingFactorFallsToItsFloor) {
    EXPECT_DOUBLE_EQ(api_at(1e-9, true).A, 3.0 - 0.800000011920929 * 1e-9 / 24.0);
    // 3 - 0.8 x 2.625 = 0.9, so formula and floor meet here and rounding decides which one is
    // returned; hence the tolerance. At 3 D the formula gives 0.6, and the floor constant must
    // come back exactly.
    EXPECT_NEAR(api_at(2.625 * 24.0, true).A, 0.8999999761581421, 1e-7);  // reached at about 2.625 D
    EXPECT_EQ(api_at(3.0 * 24.0, true).A, 0.8999999761581421);
    for (double z : {1.0, 30.0, 300.0}) EXPECT_EQ(api_at(z, false).A, 0.8999999761581421);
}

TEST(ApiSand, DefaultPoints) {
    const ApiSandCurve c = api_at(60.0, true);
    // The multiples of yr are where tanh reaches about 0.95, 0.99 and 0.9999. Points 2 to 11 are
    // tenths of y95, 12 is midway to y99, 14 and 15 split the stretch to y9999 in thirds, and 17
    // goes a fifth beyond.
    const double y95 = 1.8317806720733643 * c.yr, y99 = 2.646652936935425 * c.yr,
                 y9999 = 4.951635837554932 * c.yr;
    const double expect[17] = {0.0,        0.1 * y95, 0.2 * y95, 0.3 * y95,
                               0.4 * y95,  0.5 * y95, 0.6 * y95, 0.7 * y95,
                               0.8 * y95,  0.9 * y95, y95,       (y95 + y99) / 2.0,
                               y99,        (y9999 + 2.0 * y99) / 3.0, (2.0 * y9999 + y99) / 3.0, y9999,
                               1.2000000476837158 * y9999};
    for (int j = 1; j <= 17; ++j) EXPECT_NEAR(api_sand_default_y(c, j), expect[j - 1], 1e-15) << j;
}

TEST(ApiSand, NoResistanceAtTheGroundOrWithoutFriction) {
    // A depth this small but not zero must already count as the ground: yr is exactly 0, so y / yr
    // cannot be formed and the resistance has to be zero without it.
    const ApiSandCurve ground = api_at(0.9e-10, true);
    EXPECT_EQ(ground.yr, 0.0);
    ApiSandSoil s;
    s.phi = 0.0;
    s.g = 0.04;
    s.k = 0.0;  // the default k of phi = 0 is 0
    s.D = 24.0;
    s.z = s.zeq = 60.0;
    const ApiSandCurve flat = api_sand_curve(s);
    for (const ApiSandCurve& c : {ground, flat}) {
        for (double y : {1e-14, 0.1, 5.0}) EXPECT_EQ(api_sand_p(c, y), 0.0);
        for (int j = 1; j <= 17; ++j) EXPECT_TRUE(std::isfinite(api_sand_default_y(c, j)));
    }
}

// ----------------------------------------------------------------- silt

SiltSoil silt_soil(double k, double c = 2.0, double zeq = 60.0) {
    SiltSoil s;
    s.g = 0.04;
    s.c = c;
    s.phi = radians(30.0);
    s.k = k;
    s.D = 24.0;
    s.z = 60.0;
    // Only zeq varies between tests; z stays at 60, and A and B stay at their values for that
    // depth. The bearing factor and the initial line therefore change while the chart values do
    // not.
    s.zeq = zeq;
    s.A = 1.2300000190734863;  // static charts at z / D = 2.5
    s.B = 0.8600000143051147;
    return s;
}

struct SiltCase {
    const char* name;
    double k;
    // The initial line k zeq y picks the shape by what it meets first. At ym = 0.4, k = 40 gives
    // 960, above pm = 904.9, so all four segments exist. k = 30 gives 720 there but 1620 at yu, so
    // it meets the falling segment at 0.4724. k = 5 gives only 270 at yu, below pu = 527.5, and
    // runs on to the plateau at 1.7584.
    SiltShape shape;
    // The spacing follows the shape. Point 2 is 1/2 of the initial line's end for the short line,
    // 1/6 for the long one, 1/8 for line_and_segment and 1/12 for capped_line, e.g. 1.7584 / 12 =
    // 0.14654.
    double y2, y7, y13, y17;      // default points 2, 7, 13, 17
    double p[4];                  // p at y = 0.05, 0.2, 0.6, 1.0
};

// The case as a failing test and the list of tests show it.
void PrintTo(const SiltCase& c, std::ostream* os) { *os << c.name; }

// ps = PCT = 428.8854562769496, Puc = 261.6 (Np = 5.45), pu = 527.5291194009889,
// pm = 904.9281844154244, m = -754.7981300288711, n = 2.9972523394460806.
const SiltCase SILT_CASES[] = {
    {"four_segments_short_line", 100.0, SiltShape::four_segments, 0.04627462730215253, 0.21552955276258304, 0.4,
     1.0800000429153442, {300.0, 718.0898620952346, 753.9685584096502, 527.5291194009889}},
    {"four_segments_long_line", 40.0, SiltShape::four_segments, 0.061010616710542614, 0.3660637002632557, 0.4,
     1.0800000429153442, {120.0, 480.0, 753.9685584096502, 527.5291194009889}},
    {"line_and_segment", 30.0, SiltShape::line_and_segment, 0.059048082030523016, 0.35428849218313807,
     0.7574615520813948, 1.0800000429153442, {90.0, 360.0, 753.9685584096501, 527.5291194009889}},
    {"capped_line", 5.0, SiltShape::capped_line, 0.1465358665002747, 0.879215199001648, 1.758430398003296,
     2.110116561452451, {15.0, 60.0, 180.0, 300.0}},
};

class SiltCurves : public ::testing::TestWithParam<SiltCase> {};

TEST_P(SiltCurves, ShapePointsAndDefaultsByHand) {
    const SiltCase& k = GetParam();
    const SiltCurve c = silt_curve(silt_soil(k.k));
    EXPECT_EQ(c.shape, k.shape);
    EXPECT_NEAR(c.ps, 428.8854562769496, 1e-9);
    EXPECT_NEAR(c.puc, 261.6, 1e-9);
    EXPECT_NEAR(c.pu, 527.5291194009889, 1e-9);
    // The peak is pm = 1.5 ps + Puc = 643.328 + 261.6, higher than pu = A ps, so silt softens
    // after ym. That is why this test has no rising-curve check like the one for sand.
    EXPECT_NEAR(c.pm, 904.9281844154244, 1e-9);
    const double ys[4] = {0.05, 0.2, 0.6, 1.0};
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(silt_p(c, ys[j]), k.p[j], 1e-9 * k.p[j]) << ys[j];
    EXPECT_NEAR(silt_default_y(c, 2), k.y2, 1e-14);
    EXPECT_NEAR(silt_default_y(c, 7), k.y7, 1e-14);
    EXPECT_NEAR(silt_default_y(c, 13), k.y13, 1e-14);
    EXPECT_NEAR(silt_default_y(c, 17), k.y17, 1e-14);
    EXPECT_EQ(silt_default_y(c, 1), 0.0);
    // Strict growth means no shape may repeat a deflection where two segments join.
    for (int j = 2; j <= 17; ++j) EXPECT_GT(silt_default_y(c, j), silt_default_y(c, j - 1)) << j;
    // Continuous, never above the initial line.
    for (double y = 1e-6; y < 3.0; y *= 1.05) {
        EXPECT_LE(silt_p(c, y), c.kz * y * (1.0 + 1e-15));
        EXPECT_NEAR(silt_p(c, y * (1.0 + 1e-12)), silt_p(c, y), 1e-8 * c.pm) << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SiltCurves, ::testing::ValuesIn(SILT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The bearing factor contains g zeq / c, which has no value at c = 0, yet Puc must come out as
// exactly 0 and leave the peak to friction alone.
TEST(Silt, WithoutCohesionThePurelyFrictionalCurve) {
    const SiltCurve c = silt_curve(silt_soil(100.0, 0.0));
    EXPECT_EQ(c.puc, 0.0);
    EXPECT_DOUBLE_EQ(c.pm, 1.5 * c.ps);
    EXPECT_EQ(c.shape, SiltShape::four_segments);
    EXPECT_NEAR(c.yk, 0.08592000054228434, 1e-12);
}

TEST(Silt, BearingFactorReachesNine) {
    // zeq = 6 c D / (g D + 0.5 c) = 146.9387755102041 for c = 2, g = 0.04, D = 24.
    const double zr = 6.0 * 2.0 * 24.0 / (0.04 * 24.0 + 0.5 * 2.0);
    // Just above the limiting depth the factor is still a little under 9, so the value is near 432
    // but not equal; from that depth on the cap makes it 432.
    EXPECT_NEAR(silt_curve(silt_soil(100.0, 2.0, zr * (1.0 - 1e-9))).puc, 9.0 * 2.0 * 24.0, 1e-5);
    for (double z : {zr, 2.0 * zr, 10.0 * zr}) EXPECT_DOUBLE_EQ(silt_curve(silt_soil(100.0, 2.0, z)).puc, 432.0);
    // At zeq = D the factor is 3 + g zeq / c + 0.5 zeq / D = 3 + 0.48 + 0.5 = 3.98, so Puc = 3.98
    // x 48 = 191.04.
    EXPECT_NEAR(silt_curve(silt_soil(100.0, 2.0, 24.0)).puc, (3.0 + 0.04 * 12.0 + 0.5) * 48.0, 1e-12);
}

TEST(Silt, NoShapeWithoutDepthUsed) {
    // The real depth is still 60, so it is zeq alone that switches the curve off.
    for (double zeq : {0.0, -1.0}) {
        const SiltCurve c = silt_curve(silt_soil(100.0, 2.0, zeq));
        EXPECT_EQ(c.shape, SiltShape::none);
        for (double y : {1e-14, 0.1, 1.0}) EXPECT_EQ(silt_p(c, y), 0.0);
        for (int j = 1; j <= 17; ++j) EXPECT_TRUE(std::isfinite(silt_default_y(c, j)));
    }
}

TEST(Silt, SegmentLimitsStayFinite) {
    // m = 0: A ps = 1.5 ps + Puc. With c = 0 that is A = 1.5: the curve is
    // min(kz y, pm).
    SiltSoil flat = silt_soil(100.0, 0.0);
    flat.A = 1.5;
    const SiltCurve m0 = silt_curve(flat);
    // Exact zero is the point: the exponent n = pm / (|m| ym) would divide by it. The curved part
    // must then become the constant pm = 643.33, so y = 0.1 still reads the line at 600 and y =
    // 0.5 reads pm.
    EXPECT_EQ(m0.m, 0.0);
    for (double y : {0.01, 0.1, 0.5, 2.0}) EXPECT_DOUBLE_EQ(silt_p(m0, y), std::min(m0.kz * y, m0.pm)) << y;
    // n = 1: pm = |m| ym, i.e. with c = 0, 1.5 ps = (1.5 - A) ps ym / (yu - ym):
    // A = 1.5 - 1.5 (yu - ym) / ym = -0.375.
    SiltSoil unit = silt_soil(100.0, 0.0);
    // This gives A = 1.5 - 1.875 = -0.375, picked only to reach the limit. At n = 1 the curved
    // part is itself a straight line through the origin, of slope 643.33 / 0.4 = 1608 against kz =
    // 6000. The two meet only at zero, and an intersection formula with n - 1 in a denominator
    // breaks down.
    unit.A = 1.5 - 1.5 * (0.9 - 0.4) / 0.4;
    const SiltCurve n1 = silt_curve(unit);
    EXPECT_NEAR(n1.n, 1.0, 1e-12);
    for (const SiltCurve& c : {m0, n1}) {
        for (double y = 1e-6; y < 3.0; y *= 1.3) EXPECT_TRUE(std::isfinite(silt_p(c, y))) << y;
        for (int j = 1; j <= 17; ++j) EXPECT_TRUE(std::isfinite(silt_default_y(c, j))) << j;
    }
}

}  // namespace
}  // namespace pilecap::py
