// Points on element edges, by whole runs of the decks of flexible_decks.h:
// a torque whose ring of loads crosses element sides at rounded node
// coordinates, in English and SI units; meshes whose pitch puts piles on
// element sides and corners; and a load point of a hand-written deck that
// lies in no element, which is its point's error, never a silent drop.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fecap/plate_debug.h"
#include "flexible_decks.h"
#include "io/file_units.h"
#include "pilecap.h"
#include "plate_runs.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using flexdeck::Deck;
using flexdeck::Load;

constexpr double LB = 4.4482216152605e-3;     // kN
constexpr double LB_IN = 1.1298482902e-4;     // kN m

// The sums of the piles' head forces of one point (SI: kN and kN m about the
// origin; the plot file holds internal units: lb, lb-in, or kN, kN-m).
struct PileSums {
    double fx = 0, fy = 0, fz = 0, torque = 0;
};

PileSums pile_sums(const std::vector<std::vector<double>>& heads, std::size_t first,
                   const std::vector<std::pair<double, double>>& piles_m, bool si) {
    PileSums s;
    const double kn = si ? 1.0 : LB, knm = si ? 1.0 : LB_IN;
    for (std::size_t p = 0; p < piles_m.size(); ++p) {
        const std::vector<double>& h = heads[first + p];
        const auto [y, z] = piles_m[p];
        s.fx += h[6] * kn;
        s.fy += h[7] * kn;
        s.fz += h[8] * kn;
        s.torque += h[9] * knm + y * h[8] * kn - z * h[7] * kn;
    }
    return s;
}

// A cap 9 x 6.5 x 0.9 m with the centre of its plan at (y, z) = (0.5,
// -0.25) m, 18 x 13 elements of 0.5 m, twelve piles, a torque of 400 kN m
// alone. The ring of the torque's loads, 1.625 m around the centre, crosses
// the element side y = 0.5 m: its loads at y = 0.5 lie on that side. The
// piles must carry the whole torque (within 1 %) and no side force.
class TorqueOnElementSides : public ::testing::TestWithParam<int> {};

TEST_P(TorqueOnElementSides, PilesCarryTheWholeTorqueAndNoSideForce) {
    const bool si = GetParam() == 2;
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    const Deck d = flexdeck::torque_on_element_sides(GetParam());
    const std::vector<std::pair<double, double>> piles_m = flexdeck::twelve_piles_m();
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    fecap::close_plate_debug();
    EXPECT_EQ(runtest::read_file(f.dir() / "deck.slab_case_1_listing.txt").find("LIES IN NO ELEMENT"), std::string::npos);
    const std::vector<std::vector<double>> heads = platerun::pile_heads(f);
    ASSERT_EQ(heads.size(), 12u);
    const PileSums s = pile_sums(heads, 0, piles_m, si);
    EXPECT_NEAR(std::fabs(s.torque), 400.0, 4.0);
    EXPECT_NEAR(s.fy, 0.0, 0.5);
    EXPECT_NEAR(s.fz, 0.0, 0.5);
    EXPECT_NEAR(s.fx, 0.0, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Units, TorqueOnElementSides, ::testing::Values(2, 1));

// Meshes whose pitch puts the piles on element sides and corners (1/3 m and
// 1/6 m pitches: node coordinates that no decimal writes exactly). SI, a
// 1 m thick cap of E = 3e7 kPa; a vertical load of 600 kN over every pair
// of piles (at z = 0 between them), so every pile carries about 300 kN:
// every pile must be in the mesh and carry its share, the piles at z = 1.5
// and -1.5 alike, and the sum must be the load.
struct MeshRow {
    const char* name;
    double L, W;
    int ny, nz;
    std::vector<double> pile_y;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const MeshRow& c, std::ostream* os) { *os << c.name; }

class PilesOnElementSides : public ::testing::TestWithParam<MeshRow> {};

TEST_P(PilesOnElementSides, EveryPileIsFoundAndCarriesItsShare) {
    const MeshRow& row = GetParam();
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    const Deck d = flexdeck::piles_on_element_sides(row.L, row.W, row.ny, row.nz, row.pile_y);
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(f.file(L_RUNTIME_LOG));
    fecap::close_plate_debug();
    const std::vector<std::vector<double>> heads = platerun::pile_heads(f);
    ASSERT_EQ(heads.size(), d.piles.size());
    double total = 0.0;
    for (std::size_t p = 0; p < d.piles.size(); ++p) {
        total += heads[p][6];
        EXPECT_GT(std::fabs(heads[p][6]), 150.0) << "pile " << p + 1;
        if (p % 2 == 1) {
            EXPECT_NEAR(heads[p][6], heads[p - 1][6], 0.01 * std::fabs(heads[p][6])) << "pile " << p + 1;
        }
    }
    EXPECT_NEAR(std::fabs(total), 600.0 * static_cast<double>(row.pile_y.size()), 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, PilesOnElementSides,
    ::testing::Values(MeshRow{"Cap8x5At24x15", 8, 5, 24, 15, {-3, 0, 3}},
                      MeshRow{"Cap8x5At24x10", 8, 5, 24, 10, {-3, 0, 3}},
                      MeshRow{"Cap8x5At48x30", 8, 5, 48, 30, {-3, 0, 3}},
                      MeshRow{"Cap16x4At96x24", 16, 4, 96, 24, {-6, -3, 0, 3, 6}}),
    [](const ::testing::TestParamInfo<MeshRow>& i) { return std::string(i.param.name); });

int plate_host_run(const std::string& deck) {
    const std::string cmd = "'" + std::string(PILECAP_HOST_EXE) + "' " + deck + " > out.txt 2> err.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A hand-written deck (option 3) with a load point outside the mesh: the
// point ends with its own error on the status file, the results report and
// the runtime log, the host says the case failed and exits 60; the second
// case runs on (and meets the same deck). The same deck with the point on the plan's edge completes.
TEST(PlateLoadPoints, ALoadPointInNoElementIsItsPointsErrorThroughTheHost) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d;
    d.piles = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    d.cases.push_back({{Load{1000, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0}}});
    d.cases.push_back({{Load{1000, 0, 0, 0, 0, 0, 0.0, 0.0, 0.0}}});
    d.option = 2;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(plate_host_run("pier.dat"), 0);
    // Each point has its own deck; the one of case 1 becomes the deck that
    // option 3 analyses, with its load record moved.
    const std::string source = "pier.slab_case_1_model.dat";
    std::vector<std::string> deck = runtest::records(f.dir() / source);
    auto with_load_at = [&](double px, double py) {
        std::string text;
        int moved = 0;
        for (const std::string& r : deck) {
            std::vector<double> v = platerun::numbers(r);
            if (v.size() == 9 && std::fabs(v[4] + 1000.0) < 1e-6) {
                std::ostringstream out;
                out.precision(17);
                out << px << ' ' << py;
                for (std::size_t k = 2; k < v.size(); ++k) out << ' ' << v[k];
                text += out.str() + "\n";
                ++moved;
            } else {
                text += r + "\n";
            }
        }
        EXPECT_EQ(moved, 1);
        return text;
    };
    d.option = 3;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    runtest::write_file(f.dir() / "slab_model.dat", with_load_at(4.2, 0.0));
    EXPECT_EQ(plate_host_run("pier.dat"), 60);
    const std::string said = runtest::read_file(f.dir() / "out.txt");
    EXPECT_NE(said.find("load case 1: A LOAD POINT LIES IN NO ELEMENT OF THE PLATE\n"), std::string::npos) << said;
    // The same deck at every point.
    EXPECT_NE(said.find("load case 2: A LOAD POINT LIES IN NO ELEMENT OF THE PLATE\n"), std::string::npos) << said;
    std::string results, log;
    for (const auto& e : std::filesystem::directory_iterator(f.dir())) {
        const std::string name = e.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".out") results = runtest::read_file(e.path());
        if (name == "pier.log")
            log = runtest::read_file(e.path());
    }
    EXPECT_NE(results.find("FLEXIBLE CAP: CONCENTRATED LOAD POINT    1 OF THE PLATE DECK"), std::string::npos);
    EXPECT_NE(log.find("LIES IN NO ELEMENT OF THE MESH: THIS POINT IS NOT ANALYSED"), std::string::npos);
    // On the plan's edge, plate x = 4: the plate's.
    runtest::write_file(f.dir() / "slab_model.dat", with_load_at(4.0, 0.0));
    EXPECT_EQ(plate_host_run("pier.dat"), 0) << runtest::read_file(f.dir() / "out.txt");
}

}  // namespace
}  // namespace pilecap
