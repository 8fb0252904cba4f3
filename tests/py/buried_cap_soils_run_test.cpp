// Whole 2D runs of tests/decks/buried_cap_2d.dat with the cap as an
// equivalent lateral load (cap option 1) in five soils stiffer than the
// piles' own resistance: weak rock (qu 1000 psi, Er 1e5 psi, krm 5e-4,
// RQD 50 %), vuggy limestone (qu 2000 psi), elastic subgrade of 1000 and
// 1e5 pci, and soft clay of c = 20000 psf, each from 4 ft above the origin,
// under 20000 lb along Y. Every run must converge, the pile and the cap
// must share the load, and the cap's force must be the hand value.
//
// Worked by hand: the ground lies a = 48 in above the origin, more than the
// cap thickness t = 24 in, so the pressure on the cap runs from Q (a - t) / a
// = Q / 2 at the cap top to Q at the origin, Q the resistance of the cap
// level (z = 48 in below the ground, the cap width D = 48 in) at the cap's
// deflection y: R = (Q + Q / 2) / 2 x 24 = 18 Q. The pile head is fixed to
// the cap at the origin, so y is the pile head's deflection. Q by each
// criterion's formulas:
//   weak rock: s = qu / 2 = 500, alpha = 1 - RQD / 150 = 2/3, xr = z = 48
//     <= 3 D: pu = alpha 2 (1.4 xr + D) s, Kir = (400 xr / (3 D) + 100) Er,
//     yrm = krm D, yA = (pu / 2 / yrm^0.25 / Kir)^(4/3); Q = Kir y below yA,
//     else min(pu / 2 (y / yrm)^0.25, pu);
//   limestone: su = 1000, y1 = 0.0004 D, Es1 = 2000 su: Q = Es1 y below y1,
//     else Es1 y1 + 100 su (y - y1) (up to where the line reaches D su);
//   elastic subgrade: Q = D k y;
//   soft clay: c = 20000 / 144 psi, gamma = 110 / 1728 pci, y50 = 2.5 e50 D
//     = 0.024: pu = min(3 + gamma z / c + 0.5 z / D, 9) c D, Q = pu / 2
//     (y / y50)^(1/3) below 8 y50, else pu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "pile/pile_results.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace buried_cap_soils {

constexpr double LOAD = 20000.0;  // lb along Y
constexpr double D = 48.0, Z = 48.0;

enum class Soil { weak_rock, limestone, elastic_1e3, elastic_1e5, soft_clay };

struct SoilCase {
    const char* name;
    Soil soil;
    int criterion;
    const char* row;  // the layer's value row, top and bottom alike
    double load = LOAD;  // lb along Y
};

const SoilCase SOILS[] = {
    {"WeakRock", Soil::weak_rock, 9, "140.0 1000.0 0.0 0.0 100000.0 0.0005 50.0 0.0 0.0"},
    {"Limestone", Soil::limestone, 6, "140.0 2000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0"},
    {"Elastic1000", Soil::elastic_1e3, 12, "120.0 0.0 0.0 1000.0 0.0 0.0 0.0 0.0 0.0"},
    {"Elastic100000", Soil::elastic_1e5, 12, "120.0 0.0 0.0 100000.0 0.0 0.0 0.0 0.0 0.0"},
    {"SoftClay20000", Soil::soft_clay, 1, "110.0 20000.0 0.0 0.0 0.0 0.0002 0.0 0.0 0.0"},
    // The load the other way: the cap's force and its tangent follow the sign.
    {"WeakRockPulledBack", Soil::weak_rock, 9, "140.0 1000.0 0.0 0.0 100000.0 0.0005 50.0 0.0 0.0", -LOAD},
    {"SoftClay20000PulledBack", Soil::soft_clay, 1, "110.0 20000.0 0.0 0.0 0.0 0.0002 0.0 0.0 0.0", -LOAD},
};
void PrintTo(const SoilCase& c, std::ostream* os) { *os << c.name; }

// Resistance of the cap level at deflection y, as the header works it.
double hand_q(Soil soil, double y) {
    switch (soil) {
        case Soil::weak_rock: {
            const double s = 500.0, alpha = 1.0 - 50.0 / 150.0, xr = Z, Er = 1e5, krm = 5e-4;
            const double pu = alpha * 2.0 * (1.4 * xr + D) * s;
            const double kir = (400.0 * xr / (3.0 * D) + 100.0) * Er;
            const double yrm = krm * D;
            const double ya = std::pow(pu / 2.0 / std::pow(yrm, 0.25) / kir, 4.0 / 3.0);
            return y < ya ? kir * y : std::min(pu / 2.0 * std::pow(y / yrm, 0.25), pu);
        }
        case Soil::limestone: {
            const double su = 1000.0, y1 = 0.0004 * D, es1 = 2000.0 * su;
            const double q = y < y1 ? es1 * y : es1 * y1 + 100.0 * su * (y - y1);
            EXPECT_LT(q, D * su) << "beyond the second line";
            return q;
        }
        case Soil::elastic_1e3:
            return D * 1000.0 * y;
        case Soil::elastic_1e5:
            return D * 1e5 * y;
        case Soil::soft_clay: {
            const double c = 20000.0 / 144.0, g = 110.0 / 1728.0, y50 = 2.5 * 0.0002 * D;
            const double pu = std::min(3.0 + g * Z / c + 0.5 * Z / D, 9.0) * c * D;
            return y < 8.0 * y50 ? pu / 2.0 * std::cbrt(y / y50) : pu;
        }
    }
    return 0.0;
}

std::vector<double> numbers_in(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

std::string deck_for(const SoilCase& c) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/buried_cap_2d.dat");
    testsupport::replace_once(deck, "0.0 80000.0 0.0", c.load > 0.0 ? "0.0 20000.0 0.0" : "0.0 -20000.0 0.0");
    testsupport::replace_once(deck, "1 1\n-4.0 80.0\n", "1 " + std::to_string(c.criterion) + "\n-4.0 80.0\n");
    const std::string clay = "110.0 500.0 0.0 0.0 0.0 0.0002 0.0 0.0 0.0\n";
    testsupport::replace_once(deck, clay + clay, std::string(c.row) + "\n" + c.row + "\n");
    return deck;
}

class BuriedCapSoils : public ::testing::TestWithParam<SoilCase> {};

TEST_P(BuriedCapSoils, ConvergesAndTheCapTakesEighteenTimesItsResistance) {
    const SoilCase& c = GetParam();
    runtest::RunFolder folder;
    ASSERT_EQ(folder.run_engine(deck_for(c)), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    // The case converged: its outcome line on the status file.
    const std::string outcomes = runtest::read_file(folder.file(L_STATUS_FILE));
    EXPECT_NE(outcomes.find("    1 ANALYSIS COMPLETED"), std::string::npos) << outcomes;
    const double y = pile_top_results.value(2, 1);  // the pile head and the cap origin
    const double pile_force = pile_top_results.value(5, 1);
    double cap_force = 0.0;
    bool table = false;
    const std::vector<std::string> out = runtest::records(folder.file(L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 3 < out.size(); ++k) {
        if (out[k].find("* PASSIVE RESISTANCE IN PILE CAP *") == std::string::npos) continue;
        const std::vector<double> v = numbers_in(out[k + 3]);
        if (v.size() != 3) continue;
        table = true;
        cap_force = v[0];
    }
    ASSERT_TRUE(table);
    ASSERT_GT(y * c.load, 0.0);  // the cap moves with the load
    const double hand = std::copysign(18.0 * hand_q(c.soil, std::fabs(y)), c.load);
    // The table prints the force to a tenth of a pound; the deflection of
    // the final pass and the cap's resistance of the last iteration agree
    // to the iteration's tolerance (the elastic subgrade of 1e5 pci moves
    // the cap 2e-6 in, where the absolute bound of the cap iteration,
    // 1e-10 in, and the pile's own tolerance count).
    EXPECT_NEAR(cap_force, hand, 0.05 + 1e-4 * std::fabs(hand)) << "y = " << y;
    // Both share the load: the cap's resistance follows the iteration, so it
    // converges where it is the stiffer part.
    EXPECT_NEAR(pile_force + cap_force, c.load, 1e-4 * LOAD);
    EXPECT_GT(cap_force * c.load, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Py, BuriedCapSoils, ::testing::ValuesIn(SOILS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace buried_cap_soils
}  // namespace pilecap
