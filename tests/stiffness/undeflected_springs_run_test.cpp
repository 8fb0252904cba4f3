// Equivalent stiffness of a group whose piles do not deflect laterally,
// whole runs of tests/decks/elastic_subgrade_stiffness_3d.dat: four vertical
// pinned piles at (y, z) = (+-36, +-36) in, axial springs ka = 1e6 lb/in,
// torsional springs kt = 1e8 lb-in/rad, 50 ft in an elastic subgrade of
// 100 pci on a 12 in width (1200 lb/in per inch of pile), a purely vertical
// 400,000 lb, stiffness estimated at the levels 0.5 and 1.0.
//
// The rigid cap assembled by hand from the pile-head stiffness (kh lateral):
// K11 = 4 ka, K22 = K33 = 4 kh, K44 = 4 kh (36^2 + 36^2), K55 = K66 =
// 4 ka 36^2. The pinned heads carry no torque in the analysis, so their
// torsional springs give the cap nothing. The soil is linear, so the springs of the piles, and with them
// the whole matrix, are those of the same group under a lateral load that
// does deflect them.
//
// In soft clay (c = 500 psf, gamma = 110 pcf, e50 = 0.02, J = 0.5, the
// cube-root law 0.5 pu (y / y50)^(1/3) with no finite initial slope) a node
// that does not deflect takes the secant at 2.5e-4 D = 0.003 in: below the
// depth where Np reaches 9, pu = 9 c D = 375 lb/in, y50 = 2.5 e50 D = 0.6 in,
// p = 187.5 (0.005)^(1/3) = 32.0620 lb/in and the spring 10,687.35 lb/in^2;
// the dump carries it times the 6 in increment, 64,124.09 lb/in.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct EstimationRun {
    std::int32_t status = -1;
    std::vector<std::string> results, dump;
};

EstimationRun run_text(const std::string& deck) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    EstimationRun r;
    r.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    r.results = runtest::records(folder.file(L_RESULTS_REPORT));
    r.dump = runtest::records(folder.file(L_STIFFNESS_MODEL_DUMP));
    return r;
}

std::string deck() {
    return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/elastic_subgrade_stiffness_3d.dat");
}

// The six rows of the first equivalent stiffness matrix of the results report.
std::vector<std::string> matrix_rows(const EstimationRun& r) {
    std::vector<std::string> rows;
    for (std::size_t k = 0; k < r.results.size(); ++k)
        if (r.results[k].find("EQUIVALENT STIFFNESS MATRIX AT ORIGIN") != std::string::npos) {
            for (std::size_t i = k + 2; i < k + 8 && i < r.results.size(); ++i) rows.push_back(r.results[i]);
            break;
        }
    return rows;
}

// K(i, j), 1-based, from the printed rows.
double entry(const std::vector<std::string>& rows, int i, int j) {
    std::istringstream in(rows.at(static_cast<std::size_t>(i - 1)));
    double v = 0.0;
    for (int k = 0; k <= j; ++k) in >> v;  // the row number first
    return v;
}

TEST(UndeflectedSprings, ElasticSubgradeGroupUnderAVerticalLoadHasTheRigidCapStiffness) {
    const EstimationRun vertical = run_text(deck());
    ASSERT_EQ(vertical.status, 0);
    const std::vector<std::string> K = matrix_rows(vertical);
    ASSERT_EQ(K.size(), 6u);
    const double kh4 = entry(K, 2, 2);
    EXPECT_GT(kh4, 1.0e5);  // four piles of a few 1e4 lb/in each, not nothing
    EXPECT_EQ(entry(K, 3, 3), kh4);
    EXPECT_NEAR(entry(K, 1, 1), 4.0e6, 1.0);
    EXPECT_NEAR(entry(K, 4, 4), kh4 * 2.0 * 36.0 * 36.0, 1e-5 * entry(K, 4, 4));
    EXPECT_NEAR(entry(K, 5, 5), 4.0e6 * 36.0 * 36.0, 1e-5 * 5.184e9);
    EXPECT_NEAR(entry(K, 6, 6), 4.0e6 * 36.0 * 36.0, 1e-5 * 5.184e9);
    // Linear soil: the same matrix, every printed digit, when the piles do
    // deflect under a lateral load in both directions.
    const EstimationRun lateral =
        run_text(testsupport::replaced(deck(), "400000.0 0.0 0.0 0.0", "400000.0 30000.0 20000.0 0.0"));
    ASSERT_EQ(lateral.status, 0);
    const std::vector<std::string> KL = matrix_rows(lateral);
    ASSERT_EQ(KL.size(), 6u);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j)
            if (i == j || std::fabs(entry(K, i, j)) > 1e-3) {
                EXPECT_EQ(entry(KL, i, j), entry(K, i, j)) << i << "," << j;
            }
}

TEST(UndeflectedSprings, SoftClayNodesTakeTheSecantAtASmallDeflection) {
    const std::string soil_from =
        "1 12\n0.0 80.0\n2 9\n100.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n100.0 0.0 0.0 100.0 0.0 0.0 0.0 0.0 0.0\n";
    const std::string soil_to =
        "1 1\n0.0 80.0\n2 9\n110.0 500.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n110.0 500.0 0.0 0.0 0.0 0.02 0.5 0.0 0.0\n";
    const EstimationRun r = run_text(testsupport::replaced(deck(), soil_from, soil_to));
    ASSERT_EQ(r.status, 0);
    // The springs of pile 1: the record after "PILE=    1" holds the axial
    // and torsional stiffness, then node 0 (the head) onwards. Node 50 lies
    // 300 in deep, where Np = 3 + 5.5 + 12.5 is above 9.
    std::size_t at = 0;
    while (at < r.dump.size() && r.dump[at].find("PILE=    1") == std::string::npos) ++at;
    ASSERT_LT(at + 52, r.dump.size());
    const double spring = std::stod(r.dump[at + 2 + 50]);
    const double expected = 6.0 * 0.5 * 9.0 * (500.0 / 144.0) * 12.0 * std::pow(0.005, 0.3333333432674408) / 0.003;
    EXPECT_NEAR(spring, expected, 1e-6 * expected);
    const std::vector<std::string> K = matrix_rows(r);
    ASSERT_EQ(K.size(), 6u);
    EXPECT_GT(entry(K, 2, 2), 0.0);
    EXPECT_EQ(entry(K, 3, 3), entry(K, 2, 2));
}

// tests/decks/yielding_pair_stiffness_2d.dat: two pinned piles (EI = 8.7e9
// lb-in^2, moment capacity 2e5 lb-in) 6 ft apart in the same elastic
// subgrade (1200 lb/in^2), stiffness estimated at 0.5 and 1.0 of 19,000 lb
// along Y (the tests set the levels 0.5, 0.8, 1.0, 1.2 and 1.5), and
// yielding_pair_stiffness_3d.dat, two such pairs 6 ft apart along Z under
// twice the load. A long free-head pile on springs k takes its largest moment
// 0.3224 H / beta at beta z = pi / 4, beta = (k / 4 EI)^(1/4) = 0.013627 /in:
// 112,400 lb-in at H = 4,750 lb (elastic), 224,800 lb-in at H = 9,500 lb,
// above the capacity (the piles yield). The equivalent stiffness is that of
// the state of the point: K22 times the cap's lateral displacement gives back
// the load, elastic or yielded, at levels up to 1.5 (the beam model gives
// each element the harmonic mean of its nodes' secant stiffness, the
// flexibility of the pile solution's nodes under a constant moment); a
// matrix built with the elastic stiffness would exceed the yielded load by
// a fifth.
struct LevelState {
    double load = 0, disp = 0, k22 = 0;
};

std::vector<LevelState> level_states(const EstimationRun& r) {
    std::vector<LevelState> out;
    for (std::size_t k = 0; k < r.results.size(); ++k) {
        if (r.results[k].find("   LOAD  ") != 0) continue;
        LevelState s;
        std::istringstream load(r.results[k].substr(7)), disp(r.results.at(k + 1).substr(7));
        double a = 0;
        if (!(load >> a >> s.load) || !(disp >> a >> s.disp)) continue;  // the unit heading
        std::size_t m = k;
        while (m < r.results.size() && r.results[m].find("EQUIVALENT STIFFNESS MATRIX") == std::string::npos) ++m;
        if (m + 3 >= r.results.size()) break;
        std::istringstream row(r.results[m + 3]);
        double id = 0, k21 = 0;
        row >> id >> k21 >> s.k22;
        out.push_back(s);
    }
    return out;
}

TEST(YieldedSprings, EquivalentStiffnessOfAYieldedPairIsItsSecantStiffness) {
    // Levels from elastic to far past the capacity, in 2D and in the 3D deck
    // of two such pairs side by side (twice the load, the same state).
    const char* const decks[] = {"yielding_pair_stiffness_2d.dat", "yielding_pair_stiffness_3d.dat"};
    const double levels[] = {0.5, 0.8, 1.0, 1.2, 1.5};
    for (const char* name : decks) {
        const bool three_d = std::string(name).find("3d") != std::string::npos;
        const std::string d = testsupport::replaced(runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name),
                                                    "0\n2\n0.5\n1.0\n0\n0\n",
                                                    "0\n5\n0.5\n0.8\n1.0\n1.2\n1.5\n0\n0\n");
        const EstimationRun r = run_text(d);
        ASSERT_EQ(r.status, 0) << name;
        const std::vector<LevelState> s = level_states(r);
        ASSERT_EQ(s.size(), 5u) << name;
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(s[k].load, levels[k] * (three_d ? 38000.0 : 19000.0)) << name;
            // Elastic or yielded, the stiffness is that of the state reached.
            EXPECT_NEAR(s[k].k22 * s[k].disp, s[k].load, 0.02 * s[k].load) << name << " level " << levels[k];
        }
        // Elastic at 0.5 (the stiffness reproduces the load closely); past
        // the capacity softer than the elastic pair.
        EXPECT_NEAR(s[0].k22 * s[0].disp, s[0].load, 1e-3 * s[0].load) << name;
        EXPECT_LT(s[2].k22, 0.9 * s[0].k22) << name;
        EXPECT_LT(s[4].k22, s[3].k22) << name;
    }
}

// The same pair in the analysis of the total load, worked by hand from the
// free-head long pile on springs: M(z) = (H / beta) e^(-beta z) sin(beta z).
// At H = 4,750 lb per pile the largest moment, 112,380 lb-in, stays below the
// capacity: no node yields. At H = 9,500 lb the elastic moment reaches the
// capacity between beta z = 0.4845 and 1.1633, 2.96 ft and 7.11 ft deep
// (e^(-x) sin x = 2e5 beta / 9500 = 0.28688): the first node that yields
// (its flexural rigidity below the elastic 8.7e9 lb-in^2) lies there, and
// no moment passes the capacity by more than the closure tolerance.
struct NodeRow {
    double x_ft = 0, moment = 0, ei = 0;
};

std::vector<NodeRow> pile_one_rows(const EstimationRun& r) {
    std::vector<NodeRow> rows;
    std::size_t k = 0;
    while (k < r.results.size() && r.results[k].find("EFFECTS FOR LATERALLY LOADED PILE") == std::string::npos) ++k;
    while (k < r.results.size() && r.results[k].find("**********") == std::string::npos) ++k;
    for (++k; k < r.results.size(); ++k) {
        std::istringstream in(r.results[k]);
        double v[8];
        int got = 0;
        while (got < 8 && in >> v[got]) ++got;
        if (got < 8) break;
        rows.push_back({v[0], v[2], v[6]});
    }
    return rows;
}

TEST(YieldedSprings, PlasticHingeFormsWhereTheElasticMomentPassesTheCapacity) {
    const std::string deck =
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/yielding_pair_stiffness_2d.dat");
    const double EI = 8.7e9, Mn = 2.0e5;
    const EstimationRun low = run_text(testsupport::replaced(deck, "0.0 19000.0 0.0", "0.0 9500.0 0.0"));
    ASSERT_EQ(low.status, 0);
    const std::vector<NodeRow> elastic = pile_one_rows(low);
    ASSERT_GT(elastic.size(), 100u);
    for (const NodeRow& n : elastic) EXPECT_EQ(n.ei, EI) << n.x_ft;
    const EstimationRun high = run_text(deck);
    ASSERT_EQ(high.status, 0);
    const std::vector<NodeRow> yielded = pile_one_rows(high);
    ASSERT_GT(yielded.size(), 100u);
    double first = -1.0;
    for (const NodeRow& n : yielded) {
        if (first < 0.0 && n.ei < EI) first = n.x_ft;
        EXPECT_LT(n.moment, 1.01 * Mn) << n.x_ft;
    }
    EXPECT_GE(first, 2.96);
    EXPECT_LE(first, 7.11);
}

}  // namespace
}  // namespace pilecap
