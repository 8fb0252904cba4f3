// A flexible cap carries every concentrated load from where it stands, by
// whole runs of the decks of flexible_decks.h: a column over a corner pile
// against the same plate deck with the load written at its point by hand,
// and a load above the plate with lateral forces in equilibrium with the
// piles about the origin.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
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

using flexdeck::nine_piles;

// 4,500 kN over the corner pile at (y, z) = (3, 3). The reference: the
// plate deck of the same cap with the load at the origin, whose load record
// the test moves to the pile's point (plate x = z = 3, plate y = y = 3),
// analysed as it stands (option 3). The corner pile's force must be the
// reference's within 1 %, and far above the rigid cap's share (2,000 kN:
// 500 + 2 x 4,500 x 3 x 3 / 54), since the plate spreads a point load over
// its neighbours less than a rigid cap.
TEST(PlateLoadsInPlace, ColumnOverTheCornerPileAsTheSameDeckWithTheLoadAtItsPoint) {
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    Deck d = flexdeck::column_over_corner_pile();
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    const std::vector<std::vector<double>> placed = platerun::pile_heads(f);
    ASSERT_EQ(placed.size(), 9u);
    // The reference deck.
    d.option = 2;
    d.cases[0].loads[0].y = d.cases[0].loads[0].z = 0.0;
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    std::vector<std::string> deck = runtest::records(f.dir() / "deck.slab_model.dat");
    int moved = 0;
    for (std::string& r : deck) {
        std::vector<double> v = platerun::numbers(r);
        if (v.size() != 9 || std::fabs(v[4] + 4500.0) > 1e-6) continue;
        std::ostringstream out;
        out.precision(17);
        out << 3.0 << ' ' << 3.0;
        for (std::size_t k = 2; k < v.size(); ++k) out << ' ' << v[k];
        r = out.str();
        ++moved;
    }
    ASSERT_EQ(moved, 1);
    std::string text;
    for (const std::string& r : deck) text += r + "\n";
    runtest::write_file(f.dir() / "slab_model.dat", text);
    d.option = 3;
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    fecap::close_plate_debug();
    const std::vector<std::vector<double>> reference = platerun::pile_heads(f);
    ASSERT_EQ(reference.size(), 9u);
    double total = 0.0;
    for (std::size_t p = 0; p < 9; ++p) {
        EXPECT_NEAR(placed[p][6], reference[p][6], 0.01 * std::fabs(reference[p][6]) + 1.0) << "pile " << p + 1;
        total += placed[p][6];
    }
    EXPECT_NEAR(std::fabs(total), 4500.0, 0.5);
    // Pile 9 stands at (3, 3).
    EXPECT_GT(std::fabs(placed[8][6]), 2300.0);
}

// A load at a height above the plate: Fx = 900, Fy = 150, Fz = -120 kN,
// its own moments, at (x, y, z) = (-1.5, 1.0, -2.0) m (above the cap, x
// vertical downward). By hand, its resultant at the origin (M + r x F):
// Mx = 10 + y Fz - z Fy = 10 - 120 + 300 = 190,
// My = 20 + z Fx - x Fz = 20 - 1800 - 180 = -1960,
// Mz = 30 + x Fy - y Fx = 30 - 225 - 900 = -1095 kN m.
// The piles' forces and moments about the origin must balance it, in SI and
// with the same load in English units (the piles' sums converted).
class LoadAboveThePlate : public ::testing::TestWithParam<int> {};

TEST_P(LoadAboveThePlate, PilesBalanceItsResultantAboutTheOrigin) {
    const bool si = GetParam() == 2;
    const double m = flexdeck::units_of(GetParam()).m;
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    const Deck d = flexdeck::load_above_the_plate(GetParam());
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    fecap::close_plate_debug();
    const std::vector<std::vector<double>> heads = platerun::pile_heads(f);
    ASSERT_EQ(heads.size(), 9u);
    // Sums over the piles in kN and kN m about the origin (the plot file
    // holds internal units: lb and lb-in, or kN and kN-m).
    const double to_kn = si ? 1.0 : 4.4482216152605e-3, to_knm = si ? 1.0 : 1.1298482902e-4;
    std::array<double, 6> sum{};
    for (std::size_t p = 0; p < 9; ++p) {
        const double y = d.piles[p].first / m, z = d.piles[p].second / m;
        const std::vector<double>& h = heads[p];
        for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(k)] += h[static_cast<std::size_t>(6 + k)] * to_kn;
        const double F1 = h[6] * to_kn, F2 = h[7] * to_kn, F3 = h[8] * to_kn;
        sum[3] += h[9] * to_knm + y * F3 - z * F2;
        sum[4] += h[10] * to_knm + z * F1;
        sum[5] += h[11] * to_knm - y * F1;
    }
    const std::array<double, 6> load = {900, 150, -120, 190, -1960, -1095};
    // The reported pile-head forces act against the load, or with it: one
    // sign for all six.
    const double s = sum[0] * load[0] > 0 ? 1.0 : -1.0;
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_NEAR(s * sum[k], load[k], 0.002 * 1960.0) << "component " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Units, LoadAboveThePlate, ::testing::Values(2, 1));

// Each term of a combination at its own point, times its factor and its
// case's scale factor: case 1, 1,500 kN over pile 9 at (3, 3) with a scale
// factor of 2, and case 2, 1,000 kN at (-3, 0) with a height of 1 m and a
// lateral force of 100 kN; the combination 1.5 x case 1 + 0.5 x case 2 must
// give the piles the forces of case 3, which holds 4,500 kN at (3, 3) and
// 500 kN with 50 kN at (-3, 0), 1 m high, as its own loads.
TEST(PlateLoadsInPlace, EachCombinationTermActsAtItsPointWithScaleTimesFactor) {
    runtest::RunFolder f;
    f.write_names();
    fecap::set_plate_debug_path((f.dir() / "fort.9").string());
    const Deck d = flexdeck::combination_terms();
    runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    fecap::close_plate_debug();
    const std::vector<std::vector<double>> heads = platerun::pile_heads(f);
    ASSERT_EQ(heads.size(), 36u);
    for (std::size_t p = 0; p < 9; ++p)
        for (std::size_t k = 6; k < 12; ++k)
            EXPECT_NEAR(heads[27 + p][k], heads[18 + p][k], 1e-6 * 4500.0 * (k < 9 ? 1.0 : 3.0))
                << "pile " << p + 1 << " value " << k + 1;
    EXPECT_GT(std::fabs(heads[27 + 8][6]), 2000.0);
}

// A load point outside the cap's plan is refused when the deck is read; a
// point on the plan's edge is the plate's. The plan: y from -4 to 4, z from
// -4 to 4 less the offsets (1, 0.5): y from -3 to 5, z from -4.5 to 3.5.
TEST(PlateLoadsInPlace, APointOutsideThePlanIsRefusedAtInputAndOneOnItsEdgeIsCarried) {
    struct Row {
        double y, z;
        int status;
    };
    for (const Row& row : {Row{5.0, 3.5, 0}, Row{-3.0, -4.5, 0}, Row{5.01, 0.0, 46}, Row{0.0, 3.51, 46},
                           Row{0.0, -4.6, 46}}) {
        runtest::RunFolder f;
        f.write_names();
        fecap::set_plate_debug_path((f.dir() / "fort.9").string());
        Deck d = nine_piles();
        d.ny = d.nz = 8;
        d.offset_y = 1.0, d.offset_z = 0.5;
        d.cases.push_back({{Load{100, 0, 0, 0, 0, 0, 0.0, row.y, row.z}}});
        runtest::write_file(f.file(L_INPUT_DATA), flexdeck::deck(d));
        EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), row.status) << row.y << " " << row.z;
        fecap::close_plate_debug();
        if (row.status == 0) continue;
        const std::string log = runtest::read_file(f.file(L_RUNTIME_LOG));
        EXPECT_NE(log.find("CONCENTRATED LOAD 1 OF LOAD CASE 1"), std::string::npos) << log;
        EXPECT_NE(log.find("LIES OUTSIDE THE PLAN OF THE FLEXIBLE CAP"), std::string::npos) << log;
    }
}

}  // namespace
}  // namespace pilecap
