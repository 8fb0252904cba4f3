// Whole runs of plate caps on piles in soft clay, each reported state
// checked for balance: the pile heads' forces, and their moments with the
// heads' levers about the origin, against the load the point reached,
// within the bound of a state the plate takes (1e-3 of its force scale F,
// the moment 1e-3 of F times the plate's larger side; F the larger of the
// load and the sum of the heads' force sizes plus moment sizes over that
// side). Beside them the plate's twins: the rigid cap of the same deck
// under loads along the piles and soil movement, and the scale factor of
// a case on the global soil movement.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "plate_runs.h"
#include "run/run_fixture.h"

namespace platebalance {
namespace {

// Nine fixed heads 305 mm x 15 m on a 2 m grid in soft clay under a 6 x 6 m
// plate (SI), as tests/fecap/decks/plate_nine_piles_soft_clay.dat gives
// them, with the plate, the load, the stepping and the soil's movement
// set below.
struct Nine {
    int option = 1;                // 0 the rigid cap, 1 the plate
    double t = 1.0, E = 3.0e7;     // plate thickness (m) and modulus (kPa)
    int mesh = 8;
    double vertical = 0, fy = 0, fz = 0;  // cap load at the origin (kN)
    double scale = 1.0;                   // the case's scale factor
    double increment = 0.25, min_increment = 0.01;
    double global_move = 0.0;  // global movement along y at the ground, nil at 5 m (m)
    double own_set = 0.0;      // a per-pile set along y on piles 1 to 3, at the ground, nil at 5 m (m)
    double distributed = 0.0;  // a distributed load along y on the top 5 m of every pile (kN/m)
};

void replace_once(std::string& s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string deck_file(const char* name) { return runtest::read_file(std::string(PILECAP_TEST_DIR) + "/fecap/decks/" + name); }

std::string nine_deck(const Nine& n) {
    std::string d = deck_file("plate_nine_piles_soft_clay.dat");
    const bool moving = n.global_move != 0.0;
    replace_once(d, "2 3 0 1 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
                 "2 3 0 " + std::to_string(n.option) + " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 " + (moving ? "1" : "0") +
                     " 0 0");
    replace_once(d, "6.0 6.0 2.5 0.0 0.0 0", "6.0 6.0 " + num(n.t) + " 0.0 0.0 0");
    replace_once(d, "0.0 0.0 8 8 3000000000.0 0.2\n",
                 n.option == 0 ? std::string()
                               : "0.0 0.0 " + std::to_string(n.mesh) + " " + std::to_string(n.mesh) + " " + num(n.E) +
                                     " 0.2\n");
    replace_once(d, "1e-10 1e-09 1.0 0.01", "1e-10 1e-09 " + num(n.increment) + " " + num(n.min_increment));
    replace_once(d, "1 1 1.0 0 0.0 0.0 0 0 0 0 0", "1 1 " + num(n.scale) + " 0 0.0 0.0 0 0 0 0 0");
    replace_once(d, "0.0 3000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n0\n0\n",
                 num(n.vertical) + " " + num(n.fy) + " 0.0 " + num(n.fz) + " 0.0 0.0 0.0 0.0 0.0\n" +
                     (n.distributed != 0.0 ? "1\n1 1 1 9 1 1 1.0 0 0.0\n" : "0\n") + "0\n0\n" +
                     (n.own_set != 0.0 ? "1\n1 0 1 3 1 1 1.0 0 0.0\n" : "0\n"));
    if (n.distributed != 0.0)
        replace_once(d, "* DISTRIBUTED LOAD SETS\n0\n",
                     "* DISTRIBUTED LOAD SETS\n1\n2\n0.0 " + num(n.distributed) + "\n5.0 " + num(n.distributed) + "\n");
    if (n.own_set != 0.0)
        replace_once(d, "* SOIL MOVEMENT SETS\n0\n",
                     "* SOIL MOVEMENT SETS\n1\n3\n0.0 " + num(n.own_set) + "\n5.0 0.0\n60.0 0.0\n");
    if (moving) d += "* GLOBAL SOIL MOVEMENT\n3\n0.0 " + num(n.global_move) + " 0.0\n5.0 0.0 0.0\n60.0 0.0 0.0\n";
    return d;
}

// The pile heads' places (y, z) in internal lengths.
std::vector<std::array<double, 2>> nine_heads() {
    std::vector<std::array<double, 2>> p;
    for (double y : {-2.0, 0.0, 2.0})
        for (double z : {-2.0, 0.0, 2.0}) p.push_back({y, z});
    return p;
}

struct PlateRun {
    std::vector<std::string> status;             // outcome lines
    std::vector<std::vector<double>> heads;      // per pile: 6 displacements, 6 forces (global)
    double fraction = 0.0;                       // of the load reached
    bool completed = false;
};

PlateRun run_plate(const std::string& deck) {
    runtest::RunFolder f;
    f.run_engine(deck);
    PlateRun r;
    for (const std::string& l : runtest::records(f.file(pilecap::io::L_STATUS_FILE))) {
        if (l.find("ANALYSIS COMPLETED") != std::string::npos) r.completed = true, r.fraction = 1.0;
        const std::size_t at = l.find("SOLUTION AT");
        if (at != std::string::npos) r.fraction = std::stod(l.substr(at + 11)) / 100.0;
        if (l.find("ANALYSIS COMPLETED") != std::string::npos || at != std::string::npos) r.status.push_back(l);
    }
    r.heads = platerun::pile_heads(f);
    return r;
}

// The reported state's balance against the load reached (force Fx, Fy, Fz
// and moment Mx, My, Mz about the origin, internal units), within the bound
// of a state taken. The printed percentage of a partial run carries two
// decimals: the load reached is read within half a unit of them.
void expect_balanced(const PlateRun& r, const std::vector<std::array<double, 2>>& at, const std::array<double, 6>& load,
                     double lever, const std::string& what) {
    ASSERT_EQ(r.heads.size(), at.size()) << what;
    std::array<double, 6> sum{};
    double sizes = 0.0;
    for (std::size_t p = 0; p < at.size(); ++p) {
        const std::vector<double>& h = r.heads[p];
        const double y = at[p][0], z = at[p][1];
        const double F[3] = {h[6], h[7], h[8]}, M[3] = {h[9], h[10], h[11]};
        for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(k)] += F[k];
        sum[3] += M[0] + y * F[2] - z * F[1];
        sum[4] += M[1] + z * F[0];
        sum[5] += M[2] - y * F[0];
        sizes += std::hypot(F[0], F[1], F[2]) + std::hypot(M[0], M[1], M[2]) / lever;
    }
    const double f = r.fraction;
    const double load_size = f * (std::hypot(load[0], load[1], load[2]) + std::hypot(load[3], load[4], load[5]) / lever);
    const double scale = std::max(load_size, sizes);
    // Half a unit of the printed percentage's last decimal.
    const double reading = r.completed ? 0.0 : 5e-5;
    const double uf = std::hypot(sum[0] - f * load[0], sum[1] - f * load[1], sum[2] - f * load[2]);
    const double um = std::hypot(sum[3] - f * load[3], sum[4] - f * load[4], sum[5] - f * load[5]);
    EXPECT_LE(uf, 1e-3 * scale + reading * std::hypot(load[0], load[1], load[2])) << what;
    EXPECT_LE(um, 1e-3 * scale * lever + reading * std::hypot(load[3], load[4], load[5])) << what;
}

// The whole-run table: plates of every stiffness under lateral, combined and
// vertical loads in soft clay, each reported state balanced, whether the
// run completes or stops short.
struct Row {
    const char* name;
    Nine deck;
};

TEST(PlateBalance, EveryReportedStateOfThePlatesInSoftClayBalancesItsLoad) {
    const Row rows[] = {
        {"ordinary concrete plate, 600 kN along y", {1, 1.0, 3.0e7, 8, 0, 600, 0}},
        {"thin plate, 1,500 kN down with 300 kN along y and 200 kN along z", {1, 0.3, 3.0e7, 8, 1500, 300, 200}},
        {"very stiff plate, 1,000 kN along y", {1, 2.5, 3.0e9, 4, 0, 1000, 0}},
        {"very stiff plate, 1,000 kN along z", {1, 2.5, 3.0e9, 4, 0, 0, 1000}},
        {"ordinary plate, 6,000 kN down past the piles' 4,500", {1, 1.0, 3.0e7, 8, 6000, 0, 0, 1.0, 0.25, 0.2}},
        {"ordinary plate, 300 kN along y in soil moving 0.1 m", {1, 1.0, 3.0e7, 8, 0, 300, 0, 1.0, 0.25, 0.01, 0.1}},
    };
    for (const Row& row : rows) {
        const PlateRun r = run_plate(nine_deck(row.deck));
        ASSERT_EQ(r.status.size(), 1u) << row.name;
        EXPECT_GT(r.fraction, 0.0) << row.name << ": " << r.status[0];
        const Nine& n = row.deck;
        expect_balanced(r, nine_heads(), {n.vertical, n.fy, n.fz, 0, 0, 0}, 6.0, row.name);
    }
}

// The battered hexagon of soft clay under an ordinary concrete plate, 410
// kips along y: completed or stopped short, its state balances (the heads
// once carried 280 of the 410 kips, and 20 kips across, reported completed).
TEST(PlateBalance, TheBatteredHexagonUnderAConcretePlateReportsABalancedState) {
    const PlateRun r = run_plate(deck_file("plate_hexagon_concrete_410.dat"));
    ASSERT_EQ(r.status.size(), 1u);
    std::vector<std::array<double, 2>> at;
    const double c = 3.464102 * 12.0;
    for (const std::array<double, 2>& p : std::vector<std::array<double, 2>>{
             {48.0, 0.0}, {24.0, c}, {-24.0, c}, {-48.0, 0.0}, {-24.0, -c}, {24.0, -c}})
        at.push_back(p);
    EXPECT_GT(r.fraction, 0.9) << r.status[0];
    expect_balanced(r, at, {0, 410000.0, 0, 0, 0, 0}, 120.0, "hexagon");
}

// The heads of two runs agree: displacements within `d`, forces within `f`.
void expect_same_heads(const PlateRun& a, const PlateRun& b, double d, double f, const std::string& what) {
    ASSERT_EQ(a.heads.size(), b.heads.size()) << what;
    for (std::size_t p = 0; p < a.heads.size(); ++p)
        for (std::size_t k = 0; k < 12; ++k) {
            if (k >= 3 && k < 6) continue;  // rotations: the plate's own slopes
            if (k >= 9) continue;           // head moments: checked through the balance
            EXPECT_NEAR(a.heads[p][k], b.heads[p][k], k < 6 ? d : f) << what << ", pile " << p + 1 << ", value " << k + 1;
        }
}

// The scale factor of a case multiplies its global soil movement as it
// does its loads: 150 kN in soil moving 0.05 m, scale 2, is the problem of
// 300 kN in soil moving 0.10 m, scale 1, on the rigid cap and the plate.
TEST(PlateBalance, TheCaseScaleFactorMultipliesTheGlobalSoilMovementOnBothCaps) {
    for (int option : {0, 1}) {
        Nine two{option, 1.0, 3.0e7, 8, 0, 150};
        two.scale = 2.0, two.global_move = 0.05;
        Nine one{option, 1.0, 3.0e7, 8, 0, 300};
        one.global_move = 0.10;
        const PlateRun a = run_plate(nine_deck(two)), b = run_plate(nine_deck(one));
        const std::string what = option == 0 ? "rigid cap" : "plate";
        ASSERT_TRUE(a.completed && b.completed) << what;
        expect_same_heads(a, b, 1e-9, 1e-6, what);
        // The movement reaches the heads: near 0.069 m (0.039 m where the
        // movement stayed unscaled).
        EXPECT_NEAR(a.heads[0][1], 0.0693, 0.0005) << what;
        expect_balanced(a, nine_heads(), {0, 300, 0, 0, 0, 0}, 6.0, what);
    }
}

// No cap load: the soil's movement, a per-pile set or a distributed load
// along the piles alone. The very stiff plate completes where its rigid twin
// does, with the same heads, both states balanced; the later steps add nothing of the per-pile set
// and the distributed load, which act whole from the first step, and end at
// their first state in balance.
TEST(PlateBalance, AVeryStiffPlateWithNoCapLoadCompletesAsItsRigidTwin) {
    Nine moving;
    moving.global_move = 0.5;
    Nine own;
    own.own_set = 1.0;
    Nine along;
    along.distributed = 20.0;
    const std::pair<const char*, Nine> rows[] = {
        {"global movement 0.5 m", moving}, {"a per-pile set of 1 m on three piles", own}, {"a distributed load", along}};
    for (auto [name, n] : rows) {
        n.t = 2.5, n.E = 3.0e9, n.mesh = 4;
        n.option = 0;
        const PlateRun rigid = run_plate(nine_deck(n));
        n.option = 1;
        const PlateRun plate = run_plate(nine_deck(n));
        ASSERT_TRUE(rigid.completed) << name;
        ASSERT_TRUE(plate.completed) << name << ": " << (plate.status.empty() ? "" : plate.status[0]);
        // Head forces of up to 210 kN, movements of up to 0.19 m.
        expect_same_heads(rigid, plate, 2e-5, 0.02, name);
        expect_balanced(plate, nine_heads(), {0, 0, 0, 0, 0, 0}, 6.0, name);
        // The rigid cap's state balances by the same bound: its heads carry
        // nothing together, whatever each carries.
        expect_balanced(rigid, nine_heads(), {0, 0, 0, 0, 0, 0}, 6.0, std::string(name) + ", rigid");
    }
}

// A very stiff plate in soil moving 0.3 m under 6,000 kN down, past the
// piles' 4,500: both caps stop at 75 % and report their piles in the
// movement of that load factor (0.225 m at the ground): the heads move
// 0.2135 m across on both; the movement in full moved the plate's 0.28 m.
TEST(PlateBalance, APlateStoppedShortReportsTheMovementOfItsLoadFactor) {
    Nine n{0, 2.5, 3.0e9, 4, 6000, 0, 0, 1.0, 0.25, 0.2, 0.3};
    const PlateRun rigid = run_plate(nine_deck(n));
    n.option = 1;
    const PlateRun plate = run_plate(nine_deck(n));
    ASSERT_FALSE(rigid.completed);
    ASSERT_FALSE(plate.completed);
    EXPECT_DOUBLE_EQ(plate.fraction, rigid.fraction);
    EXPECT_NEAR(plate.fraction, 0.75, 1e-9);
    // The settlement of piles all on their plateau is free; the lateral
    // movement and the forces are not.
    ASSERT_EQ(plate.heads.size(), rigid.heads.size());
    for (std::size_t p = 0; p < plate.heads.size(); ++p) {
        EXPECT_NEAR(plate.heads[p][1], rigid.heads[p][1], 5e-4) << "pile " << p + 1;
        EXPECT_LT(plate.heads[p][1], 0.25) << "pile " << p + 1;
        for (std::size_t k : {6u, 7u, 8u}) EXPECT_NEAR(plate.heads[p][k], rigid.heads[p][k], 0.05) << "pile " << p + 1;
    }
    expect_balanced(plate, nine_heads(), {6000, 0, 0, 0, 0, 0}, 6.0, "stopped short");
}

}  // namespace
}  // namespace platebalance
