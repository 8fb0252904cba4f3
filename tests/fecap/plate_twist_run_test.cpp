// The piles' twist on a thin plate, by whole runs of the decks of
// flexible_decks.h: eight fixed heads under a 0.2 m plate of 8 x 8
// elements of 1 m, a lateral load and a torque at the origin. The plate has
// no drilling freedom: a pile's torsion acts on the plate's in-plane
// rotation at its point, which jumps across element sides. A deck and its
// mirror image about the y axis (z to -z) or about the z axis (y to -y)
// must give mirrored pile torques, whether the piles stand on mesh nodes,
// on element sides between nodes or inside elements; and the piles' torques
// with the moments of their shears must carry the applied torque.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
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

constexpr double FY = 300.0;      // kN along y at the origin
constexpr double TORQUE = 400.0;  // kN m about the vertical axis

struct Placement {
    const char* name;
    std::vector<std::pair<double, double>> piles;  // (y, z), m
};

// No placement is its own mirror image, so each mirror moves every pile.
const std::vector<Placement>& placements() {
    static const std::vector<Placement> all = {
        // Corner nodes and mid-side nodes of the 1 m mesh.
        {"nodes", {{-3, -3}, {3, -2}, {-2, 3}, {2, 2}, {1, -3}, {-3, 1}, {0.5, -1}, {-1, -2.5}}},
        // On element sides, between the nodes.
        {"sides", {{-3, -2.3}, {2.7, -2}, {-2, 2.6}, {1.2, 3}, {3, 0.3}, {-2.6, 1}, {0.8, -1}, {-1, -0.35}}},
        // Inside elements.
        {"inside", {{-2.7, -2.6}, {2.3, -1.8}, {-1.6, 2.7}, {1.4, 2.2}, {2.8, 0.6}, {-2.4, 1.3}, {0.7, -1.2}, {-0.6, -0.4}}},
    };
    return all;
}

enum class Mirror { None, AboutY, AboutZ };

// The deck of a placement, or its mirror image: about the y axis (z to
// -z) the force along y stays and the torque turns; about the z axis (y to
// -y) both turn.
Deck twist_deck(const Placement& p, Mirror mirror) {
    Deck d;
    d.units = 2;
    d.L = 8.0, d.W = 8.0, d.t = 0.2;
    d.E = 3e7;
    d.ny = d.nz = 8;
    for (auto [y, z] : p.piles) {
        if (mirror == Mirror::AboutY) z = -z;
        if (mirror == Mirror::AboutZ) y = -y;
        d.piles.emplace_back(y, z);
    }
    const double fy = mirror == Mirror::AboutZ ? -FY : FY;
    const double mx = mirror == Mirror::None ? TORQUE : -TORQUE;
    d.cases.push_back({{Load{0, fy, 0, 0, 0, mx, 0, 0, 0}}});
    return d;
}

struct Heads {
    std::int32_t status = -1;
    std::vector<std::vector<double>> heads;  // per pile: six displacements, six forces (kN, kN m)
};

Heads run(const Placement& p, Mirror mirror) {
    Heads h;
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(twist_deck(p, mirror)));
    h.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    fecap::close_plate_debug();
    h.heads = platerun::pile_heads(f);
    return h;
}

const Heads& heads_of(std::size_t placement, Mirror mirror) {
    static std::map<std::pair<std::size_t, int>, Heads> done;
    const auto key = std::make_pair(placement, static_cast<int>(mirror));
    auto it = done.find(key);
    if (it == done.end()) it = done.emplace(key, run(placements()[placement], mirror)).first;
    return it->second;
}

struct Row {
    std::size_t placement;
    Mirror mirror;
};

void PrintTo(const Row& r, std::ostream* os) {
    *os << placements()[r.placement].name << (r.mirror == Mirror::AboutY ? " about y" : " about z");
}

class PlateTwist : public ::testing::TestWithParam<Row> {};

// Every pile's torque in the mirror deck is minus its torque in the deck,
// within 0.1 % of the largest torque.
TEST_P(PlateTwist, MirrorGivesMirroredPileTorques) {
    const Row row = GetParam();
    const Heads& deck = heads_of(row.placement, Mirror::None);
    const Heads& mirror = heads_of(row.placement, row.mirror);
    ASSERT_EQ(deck.status, 0);
    ASSERT_EQ(mirror.status, 0);
    const std::size_t n = placements()[row.placement].piles.size();
    ASSERT_EQ(deck.heads.size(), n);
    ASSERT_EQ(mirror.heads.size(), n);
    double largest = 0.0;
    for (const std::vector<double>& h : deck.heads) largest = std::max(largest, std::fabs(h[9]));
    ASSERT_GT(largest, 1.0);
    for (std::size_t p = 0; p < n; ++p)
        EXPECT_NEAR(mirror.heads[p][9], -deck.heads[p][9], 1e-3 * largest) << "pile " << p + 1;
}

// Sum over the piles of the head torque and the moment of the head's
// shears about the vertical axis through the origin, M = T + y Fz - z Fy,
// equals the applied torque; the shears along y sum to the load along y.
TEST_P(PlateTwist, PileTorquesAndShearsCarryTheAppliedTorque) {
    const Row row = GetParam();
    const Placement& p = placements()[row.placement];
    for (Mirror mirror : {Mirror::None, row.mirror}) {
        const Heads& h = heads_of(row.placement, mirror);
        ASSERT_EQ(h.status, 0);
        ASSERT_EQ(h.heads.size(), p.piles.size());
        const Deck d = twist_deck(p, mirror);
        const Load& load = d.cases[0].loads[0];
        double torque = 0.0, fy = 0.0, fz = 0.0;
        for (std::size_t k = 0; k < p.piles.size(); ++k) {
            const auto [y, z] = d.piles[k];
            const std::vector<double>& v = h.heads[k];
            torque += v[9] + y * v[8] - z * v[7];
            fy += v[7];
            fz += v[8];
        }
        EXPECT_NEAR(torque, load.mx, 1e-3 * TORQUE) << (mirror == Mirror::None ? "deck" : "mirror");
        EXPECT_NEAR(fy, load.fy, 1e-3 * FY) << (mirror == Mirror::None ? "deck" : "mirror");
        EXPECT_NEAR(fz, 0.0, 1e-3 * FY) << (mirror == Mirror::None ? "deck" : "mirror");
    }
}

std::vector<Row> rows() {
    std::vector<Row> r;
    for (std::size_t p = 0; p < placements().size(); ++p)
        for (Mirror m : {Mirror::AboutY, Mirror::AboutZ}) r.push_back({p, m});
    return r;
}

std::string row_name(const ::testing::TestParamInfo<Row>& i) {
    return std::string(placements()[i.param.placement].name) + (i.param.mirror == Mirror::AboutY ? "_AboutY" : "_AboutZ");
}

INSTANTIATE_TEST_SUITE_P(Placements, PlateTwist, ::testing::ValuesIn(rows()), row_name);

}  // namespace
}  // namespace pilecap
