// A very stiff plate equals its rigid twin with every feature the rigid cap
// applies in its iterations: the group reduction factors by the direction
// of movement (options 1 to 4, with the multipliers along y and z of the
// pile rows) and an embedded cap's resistance (an equivalent lateral load,
// or lateral springs on the cap member). The group: nine fixed-head elastic
// piles 12 in wide on a 3 ft grid in soft clay, whose ground lies 4 ft above
// the pile heads, at the top of a cap 9 x 9 x 4 ft; the very stiff plate is
// that cap of E 4.35e9 psi (a thousand times concrete), 4 x 4 elements (its
// own bending leaves its head rotations 2e-4 off the rigid cap at a
// hundred times concrete, a tenth of that at a thousand).
//
// Each pair is compared pile by pile (head displacements, forces and
// moments, each kind within 2e-4 of its largest value on the rigid cap:
// the plate's tolerance is 1e-4), with the factor table and the cap's
// passive resistance. A case run after another gives what it gives run
// alone. An ordinary plate (E 4.35e6 psi) balances the applied load with
// its piles and the cap's resistance.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "flexible_decks.h"
#include "io/file_units.h"
#include "plate_runs.h"
#include "run/run_fixture.h"

namespace pilecap::plate_twin_test {
namespace {

struct Lateral {
    double fy = 0, fz = 0, vertical = 0;  // lb
};

struct TwinDeck {
    int group = 0;                           // group reduction option
    int embedded = 0;                        // embedded-cap switch
    int lateral_model = 0;                   // with switch 2
    std::array<double, 4> multipliers{1, 1, 1, 1};  // p and y along y, p and y along z
    std::array<double, 2> predefined{0, 0};  // options 3 and 4
    std::vector<Lateral> cases;
};

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// The deck with a rigid cap (modulus 0) or a plate of the given modulus.
std::string twin_deck(const TwinDeck& d, double modulus) {
    const int plate = modulus > 0.0 ? 1 : 0;
    std::string s = "NINE PILES IN SOFT CLAY UNDER A CAP 9 X 9 X 4 FT\nTHE RIGID CAP AND ITS PLATE TWIN\n* CONTROL\n";
    s += "1 3 " + std::to_string(d.embedded) + " " + std::to_string(plate) + " 0 1 1 " + std::to_string(d.group) +
         " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";
    if (d.group == 3 || d.group == 4) s += num(d.predefined[0]) + " " + num(d.predefined[1]) + "\n";
    s += "* PILE CAP\n9.0 9.0 4.0 0.0 0.0 0\n";
    if (d.embedded == 2) s += std::to_string(d.lateral_model) + " 4\n";
    if (plate) s += "0.0 0.0 4 4 " + num(modulus) + " 0.2\n";
    s += "* LOAD CASES\n" + std::to_string(d.cases.size()) + " 0 0 0 0\n";
    for (std::size_t c = 0; c < d.cases.size(); ++c) {
        const Lateral& q = d.cases[c];
        s += std::to_string(c + 1) + " 0 1 1 0 100 100\n1.0E-8 1.0E-8 1.0 0.1\nCASE " + std::to_string(c + 1) +
             "\n0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n" + num(q.vertical) + " " + num(q.fy) +
             " 0.0 " + num(q.fz) + " 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n";
    }
    s += "* LOAD COMBINATIONS\n0 0 0 0 0\n* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n* PILE GROUPS\n9\n";
    const std::array<double, 4>& m = d.multipliers;
    for (double y : {-3.0, 0.0, 3.0})
        for (double z : {-3.0, 0.0, 3.0})
            s += "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 " + num(m[0]) + " " + num(m[1]) + " " + num(m[2]) + " " + num(m[3]) +
                 " 1.0\n0.0 " + num(y) + " " + num(z) + " 0.0 90.0 0.0 -4.0\n";
    s += "* PILE PROPERTIES\n1\n1 1\n50 50.0 1\n0.0 50.0 1\n* CROSS SECTIONS\n1\n1 1 0 0\n'Elastic 12 in'\n"
         "12.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
         "11.2E6 20.0 300.0 300.0 0.0 1.0E10 0.0 0.0 29.0E6 0.0 37.7 0 0.0 0.0 0\n0 0 0.0 0 0 0\nNONE\n"
         "* SOIL LAYERS: SOFT CLAY FROM THE CAP TOP\n1\n1 1\n-4.0 80.0\n2 9\n"
         "110.0 500.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n110.0 500.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n"
         "* GENERATED LOAD-SETTLEMENT\n0\n* GENERATED TORQUE-ROTATION\n0\n"
         "* USER AXIAL CURVES\n1\n1 3\n-1.0E7 -10.0\n0.0 0.0\n1.0E7 10.0\n"
         "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-1.0E8 -1.0\n0.0 0.0\n1.0E8 1.0\n"
         "* MOMENT-CURVATURE SETS\n0\n* SECTION CURVES\n1\n1 0\n1 0\n* CHARACTERISTIC POINTS\n1\n1 0\n1 0\n";
    return s;
}

constexpr double STIFF_PLATE = 4.35e9;     // psi
constexpr double ORDINARY_PLATE = 4.35e6;  // psi

// What a run leaves of each analysis point: per pile the twelve head values
// (six displacements, six forces, global axes, internal units), the factor
// table (p and y factor of each pile) and the cap's passive resistance (Y,
// Z, lever).
struct PointsRun {
    int rc = -1;
    std::vector<std::vector<double>> heads;
    std::vector<std::vector<double>> factors;
    std::vector<std::vector<double>> passive;
    std::vector<std::string> status;
};

PointsRun run_points(const std::string& deck) {
    runtest::RunFolder f;
    PointsRun r;
    r.rc = f.run_engine(deck);
    const std::vector<std::string> plot = runtest::records(f.file(io::L_RESULTS_PLOT));
    r.heads = platerun::after(plot, "* PILE TOP DISP. AND REACT. GLOBAL");
    r.passive = platerun::after(plot, "* PASSIVE RESISTANCE IN PILE CAP *");
    for (std::size_t k = 0; k < plot.size(); ++k)
        if (plot[k].find("*REDUCTION FACTORS FOR CLOSELY-SPACED PILE*") != std::string::npos)
            for (std::size_t p = 1; p <= 9 && k + p < plot.size(); ++p) r.factors.push_back(platerun::numbers(plot[k + p]));
    for (const std::string& l : runtest::records(f.file(io::L_STATUS_FILE)))
        if (l.find("ANALYSIS COMPLETED") != std::string::npos || l.find("SOLUTION AT") != std::string::npos)
            r.status.push_back(l);
    return r;
}

// The head values of point `point` (0 the first) of b equal those of a,
// each kind (translations, rotations, forces, moments) within `tol` of its
// largest size over a's piles at that point.
void expect_same_heads(const PointsRun& a, std::size_t point_a, const PointsRun& b, std::size_t point_b, double tol,
                       const std::string& what) {
    ASSERT_GE(a.heads.size(), 9 * (point_a + 1)) << what;
    ASSERT_GE(b.heads.size(), 9 * (point_b + 1)) << what;
    for (std::size_t kind = 0; kind < 4; ++kind) {
        double scale = 0.0;
        for (std::size_t p = 0; p < 9; ++p)
            for (std::size_t c = 3 * kind; c < 3 * kind + 3; ++c)
                scale = std::max(scale, std::fabs(a.heads[9 * point_a + p].at(c)));
        for (std::size_t p = 0; p < 9; ++p)
            for (std::size_t c = 3 * kind; c < 3 * kind + 3; ++c)
                EXPECT_NEAR(b.heads[9 * point_b + p].at(c), a.heads[9 * point_a + p].at(c), tol * scale + 1e-300)
                    << what << ": pile " << p + 1 << " value " << c + 1;
    }
}

struct TwinRow {
    const char* name;
    TwinDeck deck;
    int alone;  // a case (1 the first) also run alone on the plate, -1 none
};

void PrintTo(const TwinRow& r, std::ostream* os) { *os << r.name; }
std::string row_name(const ::testing::TestParamInfo<TwinRow>& info) { return info.param.name; }

class RigidTwin : public ::testing::TestWithParam<TwinRow> {};

TEST_P(RigidTwin, VeryStiffPlateEqualsTheRigidCap) {
    const TwinRow& row = GetParam();
    const PointsRun rigid = run_points(twin_deck(row.deck, 0.0));
    const PointsRun plate = run_points(twin_deck(row.deck, STIFF_PLATE));
    ASSERT_EQ(rigid.rc, 0);
    ASSERT_EQ(plate.rc, 0);
    const std::size_t points = row.deck.cases.size();
    ASSERT_EQ(rigid.status.size(), points);
    ASSERT_EQ(plate.status.size(), points);
    for (std::size_t k = 0; k < points; ++k) {
        EXPECT_NE(plate.status[k].find("ANALYSIS COMPLETED"), std::string::npos) << plate.status[k];
        expect_same_heads(rigid, k, plate, k, 2e-4, "point " + std::to_string(k + 1));
    }
    // The factors of every point as the rigid cap prints them.
    ASSERT_EQ(plate.factors.size(), rigid.factors.size());
    for (std::size_t k = 0; k < rigid.factors.size(); ++k)
        for (std::size_t c = 1; c < 3; ++c)
            EXPECT_NEAR(plate.factors[k].at(c), rigid.factors[k].at(c), 1e-4) << "factor row " << k + 1;
    // The cap's passive resistance: its forces and lever.
    ASSERT_EQ(plate.passive.size(), rigid.passive.size());
    for (std::size_t k = 0; k < rigid.passive.size(); ++k) {
        const std::vector<double>& r = rigid.passive[k];
        const double size = std::max(std::fabs(r.at(0)), std::fabs(r.at(1)));
        EXPECT_GT(size, 0.0);
        for (std::size_t c = 0; c < 2; ++c) EXPECT_NEAR(plate.passive[k].at(c), r.at(c), 2e-4 * size) << c;
        EXPECT_NEAR(plate.passive[k].at(2), r.at(2), 1e-4 * std::fabs(r.at(2)));
    }
    if (row.alone < 1) return;
    // The same case alone on the plate: the same answer.
    TwinDeck one = row.deck;
    one.cases = {row.deck.cases[static_cast<std::size_t>(row.alone - 1)]};
    const PointsRun alone = run_points(twin_deck(one, STIFF_PLATE));
    ASSERT_EQ(alone.rc, 0);
    expect_same_heads(alone, 0, plate, static_cast<std::size_t>(row.alone - 1), 1e-6, "the case run alone");
}

const Lateral ALONG_Y{60000, 0, 0}, AGAINST_Y{-60000, 0, 0}, ALONG_Z{0, 40000, 0}, DIAGONAL{30000, -40000, 0};
const std::array<double, 4> ROW_MULTIPLIERS{0.8, 1.0, 0.4, 1.0};

INSTANTIATE_TEST_SUITE_P(
    PlateTwin, RigidTwin,
    ::testing::Values(
        // Factors from the spacing by the sense of movement: the leading and
        // trailing rows change places when the load turns round.
        TwinRow{"spacing_factors_along_and_against_y", {1, 0, 0, {1, 1, 1, 1}, {0, 0}, {ALONG_Y, AGAINST_Y}}, 2},
        TwinRow{"spacing_factors_along_z_after_y", {1, 0, 0, {1, 1, 1, 1}, {0, 0}, {AGAINST_Y, ALONG_Z}}, 2},
        // The rows' multipliers along y and z by the direction of movement.
        TwinRow{"row_multipliers_along_z", {2, 0, 0, ROW_MULTIPLIERS, {0, 0}, {ALONG_Z, DIAGONAL}}, 2},
        // A predefined movement.
        TwinRow{"spacing_factors_predefined", {3, 0, 0, {1, 1, 1, 1}, {-1.0, 0.5}, {ALONG_Y}}, -1},
        TwinRow{"row_multipliers_predefined", {4, 0, 0, ROW_MULTIPLIERS, {0.0, 1.0}, {ALONG_Z, ALONG_Y}}, -1},
        // The embedded cap: switch 1, switch 2 with its equivalent load, and
        // with lateral springs on the cap member.
        TwinRow{"embedded_cap", {0, 1, 0, {1, 1, 1, 1}, {0, 0}, {{45000, 0, 0}}}, -1},
        TwinRow{"embedded_cap_equivalent_load", {0, 2, 0, {1, 1, 1, 1}, {0, 0}, {{0, -45000, 0}}}, -1},
        TwinRow{"embedded_cap_springs", {0, 2, 1, {1, 1, 1, 1}, {0, 0}, {{45000, 0, 0}}}, -1}),
    row_name);

// An ordinary plate with the group factors and the embedded cap on its
// springs, a vertical load and a lateral one: its piles and the cap's
// resistance balance the load to five digits, and the cap takes a share of
// the lateral load.
TEST(PlateTwin, OrdinaryPlateBalancesTheLoadWithItsPilesAndTheCap) {
    for (const int model : {0, 1}) {
        TwinDeck d{1, 2, model, {1, 1, 1, 1}, {0, 0}, {{-45000, 20000, 300000}}};
        const PointsRun plate = run_points(twin_deck(d, ORDINARY_PLATE));
        ASSERT_EQ(plate.rc, 0);
        ASSERT_EQ(plate.heads.size(), 9u);
        ASSERT_EQ(plate.passive.size(), 1u);
        std::array<double, 3> sum{};
        for (const std::vector<double>& h : plate.heads)
            for (std::size_t c = 0; c < 3; ++c) sum[c] += h.at(6 + c);
        // The table gives the sizes of the cap's forces, which act against
        // the movement (along the load).
        const double cap_y = plate.passive[0].at(0), cap_z = plate.passive[0].at(1);
        EXPECT_GT(cap_y, 0.02 * 45000.0) << "model " << model;
        EXPECT_NEAR(sum[0], 300000.0, 1e-5 * 300000.0) << "model " << model;
        EXPECT_NEAR(sum[1] - cap_y, -45000.0, 1e-5 * 45000.0) << "model " << model;
        EXPECT_NEAR(sum[2] + cap_z, 20000.0, 1e-5 * 45000.0) << "model " << model;
    }
}

// The SI twin of an ordinary plate (8 x 8 x 0.8 m, E 3e7 kPa, 16 x 16
// elements, nine piles on a 3 m grid, each on a corner that four elements
// share) under a load above the plate: every pile turns as in the English
// deck. The decks' constants are rounded conversions (the torsional curve
// 1.13e4 kN m against 1e8 lb-in, 1.1298e4 kN m), which put every twist
// 0.076 % apart; no pile may differ by more than that. (A pile point on a
// shared corner once went to the element its coordinates' rounding fell in,
// which the inches and the metres round differently: the in-plane rotation
// differs between the elements, by 2.2 % for pile 2.)
TEST(PlateTwin, SiTwinTurnsEveryPileAsTheEnglishDeck) {
    std::vector<std::vector<double>> heads[2];
    for (const int units : {1, 2}) {
        runtest::RunFolder f;
        ASSERT_EQ(f.run_engine(flexdeck::deck(flexdeck::load_above_the_plate(units))), 0);
        heads[units - 1] = platerun::pile_heads(f);
        ASSERT_EQ(heads[units - 1].size(), 9u);
    }
    double lo = 2.0, hi = 0.0;
    for (std::size_t p = 0; p < 9; ++p) {
        const double ratio = heads[0][p].at(3) / heads[1][p].at(3);
        lo = std::min(lo, ratio);
        hi = std::max(hi, ratio);
    }
    EXPECT_NEAR(lo, 1.0, 1e-3);
    EXPECT_NEAR(hi, 1.0, 1e-3);
    EXPECT_LT(hi - lo, 1e-4);
}

}  // namespace
}  // namespace pilecap::plate_twin_test
