// t-z templates: fixed-ratio curves equal the listed constants bit for bit;
// the driven-sand hyperbola follows its formula (values worked in python).
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "profiles/tz_templates.h"
#include "profiles/soil_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using Ten = std::array<double, 10>;

const Ten DRILL_Z = {0.0, 0.0010000000474974513, 0.0020000000949949026, 0.003000000026077032,
                     0.004999999888241291, 0.006000000052154064, 0.00800000037997961,
                     0.012000000104308128, 0.01600000075995922, 0.10000000149011612};
const Ten INCH_Z = {0.0, 0.009999999776482582, 0.019999999552965164, 0.03999999910593033,
                    0.05999999865889549, 0.07999999821186066, 0.11999999731779099,
                    0.1599999964237213, 0.5, 10.0};
// SI: the inch movements times 0.0254 exactly, and stresses in kPa.
using testing::INCH_M;
using testing::PSI_KPA;

struct FixedCase {
    const char* name;
    void (*fill)(std::span<double>, std::span<double>, double, double);
    Ten t_ratio;
    Ten z_ratio;
};

TEST(TzTemplates, FixedRatioCurvesScaleTheListedConstants) {
    const FixedCase cases[] = {
        {"drill clay", TZDRILLCLAY,
         {0.0, 0.5099999904632568, 0.7200000286102295, 0.8999999761581421, 0.925000011920929,
          0.9449999928474426, 0.9549999833106995, 0.925000011920929, 0.8999999761581421,
          0.8349999785423279},
         DRILL_Z},
        {"drill sand", TZDRILLSAND,
         {0.0, 0.33500000834465027, 0.5799999833106995, 0.7200000286102295, 0.8600000143051147,
          0.9100000262260437, 0.949999988079071, 0.9649999737739563, 0.9599999785423279,
          0.949999988079071},
         DRILL_Z},
        {"drive norm", TZDRIVENORM,
         {0.0, 0.30000001192092896, 0.5, 0.75, 0.8999999761581421, 1.0, 0.800000011920929,
          0.800000011920929, 0.800000011920929, 0.800000011920929},
         {0.0, 0.0015999999595806003, 0.003100000089034438, 0.00570000009611249,
          0.00800000037997961, 0.009999999776482582, 0.019999999552965164,
          0.029999999329447746, 0.05000000074505806, 0.10000000149011612}},
    };
    for (const auto& c : cases) {
        // tmax 2 and D 4 scale by powers of two, so every product is exact.
        std::vector<double> T(50, -1.0), Z(50, -1.0);
        c.fill(T, Z, 2.0, 4.0);
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(T[j], 2.0 * c.t_ratio[j]) << c.name << " point " << j + 1;
            EXPECT_EQ(Z[j], 4.0 * c.z_ratio[j]) << c.name << " point " << j + 1;
        }
        EXPECT_EQ(T[10], -1.0) << "points beyond 10 untouched";
        // no side friction: a curve of zeros in t
        c.fill(T, Z, 0.0, 4.0);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(T[j], 0.0) << c.name;
    }
}

TEST(TzTemplates, DrivenClayMovementsInInchesConvertedExactlyForSI) {
    const Ten t_ratio = {0.0, 0.18000000715255737, 0.3799999952316284, 0.7900000214576721,
                         0.9700000286102295, 1.0, 0.9700000286102295, 0.9300000071525574,
                         0.9300000071525574, 0.9300000071525574};
    for (std::int32_t units : {1, 2}) {
        Ten T{}, Z{};
        TZDRIVECLAY(T, Z, 1.0, units);
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(T[j], t_ratio[j]);
            if (units == 1) EXPECT_EQ(Z[j], INCH_Z[j]);
            else EXPECT_DOUBLE_EQ(Z[j], INCH_Z[j] * INCH_M) << j + 1;
        }
    }
}

TEST(TzTemplates, DrivenSandHyperbolaEnglish) {
    Ten T{}, Z{};
    double tmax = 1.5;
    TZDRIVESAND(T, Z, tmax, 30.0, 1);  // k = (6000 + 2 x 1333.3) / 144
    const Ten expected = {0.0, 0.42951305720404187, 0.6678053650900302, 0.9241678831193811,
                          1.0597802127495517, 1.1436929218740945, 1.242036571113897,
                          1.2978355909770403, 1.428780252671296, 1.485193648057344};
    for (int j = 0; j < 10; ++j) {
        EXPECT_DOUBLE_EQ(T[j], expected[j]) << j + 1;
        EXPECT_EQ(Z[j], j == 9 ? 2.5 : INCH_Z[j]);
    }
    EXPECT_EQ(tmax, 1.5);
}

// In SI the hyperbola is the English one of the same tmax, converted: with
// tmax 10 kPa = 1.4503774 psi and k = (6000 + 3 x 1333.3) / 144 psi/in,
// T = z / (z / tmax + 1 / k) psi at z inches, times 6.894757 kPa per psi.
TEST(TzTemplates, DrivenSandHyperbolaSIIsTheEnglishOneConverted) {
    Ten T{}, Z{}, Te{}, Ze{};
    double tmax = 10.0;
    TZDRIVESAND(T, Z, tmax, 31.0, 2);
    double tmax_psi = 10.0 / PSI_KPA;
    TZDRIVESAND(Te, Ze, tmax_psi, 31.0, 1);
    const double k = (6000.0 + 3.0 * 1333.300048828125) / 144.0;
    for (int j = 1; j < 10; ++j) {
        const double z = j == 9 ? 2.5 : INCH_Z[j];
        EXPECT_NEAR(T[j], z / (z / (10.0 / PSI_KPA) + 1.0 / k) * PSI_KPA, 1e-13 * T[j]) << j + 1;
        EXPECT_NEAR(T[j], Te[j] * PSI_KPA, 1e-14 * T[j]) << j + 1;
        EXPECT_DOUBLE_EQ(Z[j], z * INCH_M) << j + 1;
        EXPECT_DOUBLE_EQ(Z[j], Ze[j] * INCH_M) << j + 1;
    }
    EXPECT_EQ(T[0], 0.0);
    EXPECT_EQ(Z[9], 2.5 * INCH_M);
    EXPECT_EQ(tmax, 10.0);
}

// A vanishing tmax becomes 0.001 psi, in kPa in SI.
TEST(TzTemplates, DrivenSandRaisesVanishingFrictionToOneThousandthPsiInSI) {
    Ten T{}, Z{};
    double tmax = 0.0;
    TZDRIVESAND(T, Z, tmax, 20.0, 2);
    EXPECT_DOUBLE_EQ(tmax, 0.0010000000474974513 * PSI_KPA);
    EXPECT_NEAR(T[1], 0.0009976057934259922 * PSI_KPA, 1e-12 * T[1]);
}

TEST(TzTemplates, DrivenSandRaisesVanishingFriction) {
    Ten T{}, Z{};
    double tmax = 0.0;
    TZDRIVESAND(T, Z, tmax, 20.0, 1);
    EXPECT_EQ(tmax, 0.0010000000474974513);
    EXPECT_DOUBLE_EQ(T[1], 0.0009976057934259922);
    EXPECT_DOUBLE_EQ(T[9], 0.0009999904475886986);
}

TEST(TzTemplates, DrivenSandStiffnessBands) {
    // The initial slope T/Z at a tiny movement approaches k/144 (English):
    // with a huge tmax, T(2)/Z(2) = 1/(Z/tmax + 1/k) ~ k.
    struct Case { double phi, k; };
    const Case cases[] = {
        {28.0, 6000.0}, {30.0, 6000.0 + 2 * 1333.300048828125},
        {31.0, 6000.0 + 3 * 1333.300048828125}, {31.5, 10000.0}, {32.0, 10000.0},
        {33.0, 10000.0 + 1333.300048828125}, {34.5, 14000.0},
        {36.0, 14000.0 + 1333.300048828125}, {38.5, 18000.0},
    };
    for (const auto& c : cases) {
        Ten T{}, Z{};
        double tmax = 1e300;
        TZDRIVESAND(T, Z, tmax, c.phi, 1);
        EXPECT_DOUBLE_EQ(T[1] / Z[1], c.k / 144.0) << "phi " << c.phi;
    }
}

}  // namespace
}  // namespace pilecap
