// Four fixed-head 16 in steel pipes, 60 ft, on 6 ft centres in soft clay
// (tests/decks/fixed_four_soft_clay_lateral_3d.dat, its SI twin, and its 2D
// twin fixed_four_soft_clay_lateral_2d.dat: two rows of two piles at y = -3
// and +3 ft), under a lateral load of 290.7 kips, some 73 kips a pile.
//
// The cap's rotation takes the two piles it pushes down and the two it
// pulls up onto the plateaus of their axial curves, where each carries the
// pull-out force of its shaft: the cap may then settle or rise about
// 0.24 in with the same forces in the piles, and the states between, where
// both pairs lie on the falling ends of their curves, are not stable. The
// step that crosses into that range is refused and searched past it; from
// the crossing the corrections converge at the rate of Newton's method at a
// double root, each half the last, so that a tight tolerance asks some
// twenty of them. Given ten, the runs at the tighter tolerances stopped at
// 96.88 % where the looser ones completed.
//
// Every tolerance pair completes on both increments, and every answer
// balances: the heads' lateral forces sum to the load, their axial forces
// to nothing, and their moments with the axial couple to nothing; and the
// axial force is the same (the plateau's) whichever way the cap went.
//
// The 2D report prints each row's head forces for one of its piles: the
// group carries the load with every pile of each row, so a row's forces
// count as many times as the row has piles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

struct Twin {
    const char* deck;
    const char* tolerances;  // the deck's own record of tolerances and increments
    double load;             // lb or kN
    double centre;           // the piles' offset along y, in or m
    double lever;            // the cap's larger side, in or m
    std::vector<double> y;   // the heads' places along y, in units of `centre`, in the report's order
    double piles;            // the piles each head stands for
};

// 3D: piles 1 and 2 at -centre, 3 and 4 at +centre. 2D: one row of two
// piles at -centre, one at +centre.
const Twin ENGLISH{"fixed_four_soft_clay_lateral_3d.dat", "\n1e-05 1e-07 0.25 0.01\n", 290700.0, 36.0, 120.0,
                   {-1.0, -1.0, 1.0, 1.0}, 1.0};
const Twin SI{"fixed_four_soft_clay_lateral_si_3d.dat", "\n1e-05 2.54e-09 0.25 0.01\n", 1293.0980235562274, 0.9144,
              3.048, {-1.0, -1.0, 1.0, 1.0}, 1.0};
const Twin PLANE{"fixed_four_soft_clay_lateral_2d.dat", "\n1e-05 1e-07 0.25 0.01\n", 290700.0, 36.0, 120.0,
                 {-1.0, 1.0}, 2.0};

struct Case {
    const Twin* twin;
    double cap_tolerance;
    double pile_tolerance_in;
    const char* increments;
};

std::string deck(const Case& c) {
    std::string d = wholerun::deck_text(c.twin->deck);
    const double pile = c.twin == &SI ? c.pile_tolerance_in * 0.0254 : c.pile_tolerance_in;
    char record[96];
    std::snprintf(record, sizeof record, "\n%g %g %s 0.01\n", c.cap_tolerance, pile, c.increments);
    testsupport::replace_once(d, c.twin->tolerances, record);
    return d;
}

// The heads' forces in the global axes: x (axial), y, and the moment about z.
struct Head {
    double fx = NAN, fy = NAN, mz = NAN;
};

// 3D: the line under "FOR. X" holds Fx, Fy, Fz, Mx, My, Mz. 2D: the first
// line of numbers under "FOR.X" (a blank line between) holds ux, uy, the
// slope, Fx, Fy, Mz and the stress.
std::vector<Head> heads(const std::vector<std::string>& out) {
    std::vector<Head> h;
    bool global = false;
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        if (out[k].find("THE GLOBAL STRUCTURAL COORDINATE SYSTEM") != std::string::npos) global = true;
        if (global && out[k].find("FOR. X") != std::string::npos) {
            const std::vector<double> v = wholerun::numbers(out[k + 1]);
            if (v.size() == 6) h.push_back({v[0], v[1], v[5]});
            global = false;
        }
        if (global && out[k].find("FOR.X") != std::string::npos) {
            std::size_t n = k + 1;
            while (n + 1 < out.size() && wholerun::numbers(out[n]).empty()) ++n;
            const std::vector<double> v = wholerun::numbers(out[n]);
            if (v.size() == 7) h.push_back({v[3], v[4], v[5]});
            global = false;
        }
    }
    return h;
}

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const char* inc : {"0.25", "0.1"})
        for (const double cap : {1e-5, 1e-6, 1e-7, 1e-8}) out.push_back({&ENGLISH, cap, cap * 1e-2, inc});
    for (const double cap : {1e-5, 1e-6, 1e-7}) out.push_back({&SI, cap, cap * 1e-2, "0.25"});
    for (const char* inc : {"0.25", "0.1"})
        for (const double cap : {1e-5, 1e-6, 1e-7, 1e-8}) out.push_back({&PLANE, cap, cap * 1e-2, inc});
    return out;
}

TEST(RockingPlateau, EveryTolerancePairCompletesWithTheHeadsBalancingTheLoad) {
    std::vector<double> axial;  // kips, every pile of every run
    for (const Case& c : cases()) {
        const Twin& t = *c.twin;
        SCOPED_TRACE(testing::Message() << t.deck << " tolerances " << c.cap_tolerance << " increments " << c.increments);
        const wholerun::Outcome run = wholerun::run_deck(deck(c));
        EXPECT_TRUE(wholerun::reached(run.status, t.load).completed);
        const std::vector<Head> h = heads(run.out);
        ASSERT_EQ(h.size(), t.y.size());
        double fx = 0.0, fy = 0.0, mz = 0.0;
        for (std::size_t i = 0; i < h.size(); ++i) {
            const double y = t.y[i] * t.centre;
            fx += t.piles * h[i].fx;
            fy += t.piles * h[i].fy;
            mz += t.piles * (h[i].mz - y * h[i].fx);
            // Pulled (up, negative) at -centre, pushed at +centre.
            EXPECT_GT(h[i].fx * y, 0.0) << "head " << i + 1;
            axial.push_back(std::fabs(h[i].fx) * (&t == &SI ? 1.0 / 4.4482216152605 : 1e-3));
        }
        const double bound = 1e-3 * t.load;
        EXPECT_NEAR(fy, t.load, bound);
        EXPECT_NEAR(fx, 0.0, bound);
        EXPECT_NEAR(mz, 0.0, bound * t.lever);
    }
    // One plateau force whichever way the cap went and whatever the
    // tolerance: the shaft's pull-out force, by hand about 175.9 kips (an
    // adhesion of the whole cohesion, 700 psf on average over the 60 ft,
    // on a perimeter of 4.19 ft).
    const auto [lo, hi] = std::minmax_element(axial.begin(), axial.end());
    EXPECT_LT(*hi - *lo, 0.01 * *lo);
    EXPECT_NEAR(*lo, 175.9, 0.05 * 175.9);
}

}  // namespace
}  // namespace pilecap
