// Equivalent stiffness of piles under a real lateral load in 3D against
// their 2D twins, whole runs of tests/decks/single_pile_soft_clay_stiffness_2d.dat
// and its 3D twin: one fixed-head vertical elastic pile (12 in wide, EI =
// 8.7e9 lb-in^2, 50 ft) under a cap loaded with 5,000 lb along Y, the
// stiffness estimated at the levels 0.5 and 1.0 of that load.
//
// The 3D pile solve reads one soil modulus per node at the deflection of
// both planes together. Under a load along one axis the other plane does not
// deflect, yet its soil is the same soil at the same state: the equivalent
// springs of both planes are the modulus the solve used, and the 3D matrix
// then has in its loaded plane the terms of the 2D twin, which reach the
// same state. Two checks that do not rest on the code's own figures: the
// in-plane terms equal the 2D ones within 1 %, and the matrix times the
// displacement reached gives back the load (K u = F), within 2 %, at every
// level, in soft clay (the cube-root law, much softer than its initial
// spring) and in sand.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testsupport::DeckRun;

std::string deck(const char* name) {
    return testsupport::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name);
}

// One level of an estimation series as the results report prints it: the
// load and the displacement reached, then the equivalent stiffness matrix.
struct Level {
    std::vector<double> load, disp;
    std::vector<std::vector<double>> k;  // k[i][j], 0-based
};

std::vector<double> values_after(const std::string& line, std::size_t from) {
    std::istringstream in(line.substr(from));
    std::vector<double> v;
    double x = 0.0;
    while (in >> x) v.push_back(x);
    return v;
}

std::vector<Level> levels(const DeckRun& r, const std::string& report, std::size_t n) {
    const std::vector<std::string>& lines = r.file(report);
    std::vector<Level> out;
    for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
        if (lines[k].rfind("   LOAD  ", 0) != 0) continue;
        Level l;
        l.load = values_after(lines[k], 7);
        l.disp = values_after(lines[k + 1], 7);
        if (l.load.size() != n || l.disp.size() != n) continue;  // the unit heading
        std::size_t m = k;
        while (m < lines.size() && lines[m].find("EQUIVALENT STIFFNESS MATRIX AT ORIGIN") == std::string::npos) ++m;
        for (std::size_t i = 0; i < n && m + 2 + i < lines.size(); ++i) {
            std::vector<double> row = values_after(lines[m + 2 + i], 0);
            if (row.size() != n + 1) break;
            row.erase(row.begin());  // the row number
            l.k.push_back(row);
        }
        out.push_back(l);
    }
    return out;
}

// K u against the load in row d (0-based).
double row_force(const Level& l, std::size_t d) {
    double s = 0.0;
    for (std::size_t j = 0; j < l.disp.size(); ++j) s += l.k[d][j] * l.disp[j];
    return s;
}

struct Soil {
    const char* name;
    const char* criterion;  // the layer record as it stands in the deck, then as wanted
    const char* values;
};

const char* const SOFT_CLAY_VALUES = "110.0 500.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0";

std::string with_soil(std::string d, const Soil& s) {
    testsupport::replace_once(d, "1 1\n0.0 80.0", std::string(s.criterion) + "\n0.0 80.0");
    EXPECT_EQ(testsupport::replace_all(d, SOFT_CLAY_VALUES, s.values), 2u);
    return d;
}

// A 2D level and the same level in 3D, loaded along y (plane y: y and the
// rotation about z) or along z (plane z: z and the rotation about y, whose
// coupling term has the opposite sign).
// The coupling term is measured against its own size, or, with
// `coupling_scale`, against sqrt(K_vv K_rr) (a group's coupling of lateral
// load and rotation nearly cancels between its rows).
void expect_same_plane(const Level& l2, const Level& l3, bool along_z, const std::string& what,
                       bool coupling_scale = false) {
    const std::size_t v = along_z ? 2 : 1, r = along_z ? 4 : 5;
    const double sign = along_z ? -1.0 : 1.0;
    const double pairs[3][2] = {{l3.k[v][v], l2.k[1][1]}, {sign * l3.k[v][r], l2.k[1][2]}, {l3.k[r][r], l2.k[2][2]}};
    for (int i = 0; i < 3; ++i) {
        const double scale = i == 1 && coupling_scale ? std::sqrt(l2.k[1][1] * l2.k[2][2]) : std::fabs(pairs[i][1]);
        EXPECT_NEAR(pairs[i][0], pairs[i][1], 0.01 * scale) << what;
    }
    EXPECT_NEAR(l3.disp[v], l2.disp[1], 0.01 * std::fabs(l2.disp[1])) << what;
    EXPECT_NEAR(row_force(l3, v), l3.load[v], 0.02 * std::fabs(l3.load[v])) << what;
    EXPECT_NEAR(row_force(l2, 1), l2.load[1], 0.02 * std::fabs(l2.load[1])) << what;
}

TEST(PlaneSprings, ThreeDimensionalPileUnderALateralLoadHasTheStiffnessOfItsTwoDimensionalTwin) {
    const Soil soils[] = {
        {"soft clay", "1 1", SOFT_CLAY_VALUES},
        {"sand", "1 4", "115.0 0.0 35.0 90.0 0.0 0.0 0.0 0.0 0.0"},
    };
    std::vector<std::vector<Level>> three_d;
    for (const Soil& soil : soils)
        for (const bool along_z : {false, true}) {
            std::string d3 = with_soil(deck("single_pile_soft_clay_stiffness_3d.dat"), soil);
            // The load record: vertical, Fy, Mz, Fz, My, Mx, then the point.
            if (along_z)
                testsupport::replace_once(d3, "0.0 5000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                          "0.0 0.0 0.0 5000.0 0.0 0.0 0.0 0.0 0.0");
            const DeckRun three = testsupport::run_deck(d3);
            ASSERT_EQ(three.status, 0) << soil.name;
            three_d.push_back(levels(three, runtest::role(L_RESULTS_REPORT), 6));
        }
    std::size_t run = 0;
    for (const Soil& soil : soils) {
        const DeckRun two = testsupport::run_deck(with_soil(deck("single_pile_soft_clay_stiffness_2d.dat"), soil));
        ASSERT_EQ(two.status, 0) << soil.name;
        const std::vector<Level> l2 = levels(two, runtest::role(L_RESULTS_REPORT), 3);
        ASSERT_EQ(l2.size(), 2u) << soil.name;
        for (const bool along_z : {false, true}) {
            const std::vector<Level>& l3 = three_d[run++];
            ASSERT_EQ(l3.size(), 2u) << soil.name;
            for (std::size_t lv = 0; lv < 2; ++lv) {
                ASSERT_EQ(l3[lv].k.size(), 6u);
                ASSERT_EQ(l2[lv].k.size(), 3u);
                const std::string what = std::string(soil.name) + (along_z ? " along z" : " along y") +
                                         ", level " + std::to_string(lv + 1);
                expect_same_plane(l2[lv], l3[lv], along_z, what);
            }
        }
    }
}


// tests/decks/battered_group_soft_clay_stiffness_2d.dat and its 3D twin:
// six fixed-head piles in two rows 6 ft apart along Y, the rows battered 10
// degrees outward, in the same soft clay, 40,000 lb along Y at the levels
// 0.5 and 1.0. The 3D deck has the in-plane matrix of the 2D one, and its
// matrix gives back the load along Y, and along Z (where it has no twin),
// through the whole row of K u.
TEST(PlaneSprings, BatteredGroupHasTheStiffnessOfItsTwinAndGivesBackTheLoad) {
    std::vector<std::vector<Level>> three_d;
    for (const bool along_z : {false, true}) {
        std::string d3 = deck("battered_group_soft_clay_stiffness_3d.dat");
        if (along_z)
            testsupport::replace_once(d3, "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0",
                                      "0.0 0.0 0.0 40000.0 0.0 0.0 0.0 0.0 0.0");
        const DeckRun three = testsupport::run_deck(d3);
        ASSERT_EQ(three.status, 0);
        three_d.push_back(levels(three, runtest::role(L_RESULTS_REPORT), 6));
        ASSERT_EQ(three_d.back().size(), 2u);
    }
    const DeckRun two = testsupport::run_deck(deck("battered_group_soft_clay_stiffness_2d.dat"));
    ASSERT_EQ(two.status, 0);
    const std::vector<Level> l2 = levels(two, runtest::role(L_RESULTS_REPORT), 3);
    ASSERT_EQ(l2.size(), 2u);
    for (std::size_t lv = 0; lv < 2; ++lv) {
        const std::string what = "level " + std::to_string(lv + 1);
        ASSERT_EQ(three_d[0][lv].k.size(), 6u);
        ASSERT_EQ(three_d[1][lv].k.size(), 6u);
        ASSERT_EQ(l2[lv].k.size(), 3u);
        expect_same_plane(l2[lv], three_d[0][lv], false, what + " along y", true);
        const Level& z = three_d[1][lv];
        EXPECT_NEAR(row_force(z, 2), z.load[2], 0.02 * std::fabs(z.load[2])) << what << " along z";
    }
}

}  // namespace
}  // namespace pilecap
