// Whole runs of four pinned yielding pipe piles in soft clay (SI) under a
// vertical load of 400 kN and a lateral one of 100 kN, both times a load
// factor, a plain total-load point: tests/decks/pinned_yielding_total_3d.dat.
// Past the group's capacity (about 8.3 times the load with 20 increments a
// pile, 7.6 with 100) each pile is a hinge whose axial load drives its
// deflection on: the group has a falling branch, and on the far side of it
// states where the piles, thrown over the other way, hold the lateral load
// while the cap moves against it. A Newton iteration that jumps the limit
// point can land there and pass every convergence test; such a state is
// no equilibrium the loading reaches.
//
// What every point must show, completed or stopped short: the cap moves
// with its lateral load (the same sign along the loaded axis), and the
// pile-head forces printed on the results report add up to the applied
// lateral load (to the part reached, for a partial point). The table runs
// meshes of 20 and 40 increments, factors below and past the capacity,
// loads along +y, -y and +z.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "cap/whole_runs.h"

namespace pilecap {
namespace falling_branch {

struct Case {
    int mesh;
    int factor;
    double load_y, load_z;  // kN, before the factor
};

using wholerun::numbers;

struct Reported {
    bool completed = false;
    double fraction = 0.0;             // of the total load reached
    double uy = 0.0, uz = 0.0;         // cap displacement at the origin, m
    double sum_fy = 0.0, sum_fz = 0.0; // pile-head forces in global axes, kN
    int piles = 0;
};

Reported run_case(const Case& c) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/pinned_yielding_total_3d.dat");
    std::ostringstream factor, load, mesh;
    factor << "\n1 1 " << c.factor << ".0 0 0.0 0.0 0 0 0 0 0\n";
    load << "\n400.0 " << c.load_y << " 0.0 " << c.load_z << " 0.0 0.0 0.0 0.0 0.0\n";
    mesh << "\n" << c.mesh << " 25.0 1\n";
    testsupport::replace_once(deck, "\n1 1 9.0 0 0.0 0.0 0 0 0 0 0\n", factor.str());
    testsupport::replace_once(deck, "\n400.0 100.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n", load.str());
    testsupport::replace_once(deck, "\n20 25.0 1\n", mesh.str());
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck), 0);
    Reported r;
    for (const std::string& l : runtest::records(folder.file(io::L_STATUS_FILE))) {
        if (l.find("1 ANALYSIS COMPLETED") != std::string::npos) r.completed = true;
        if (l.rfind("    2 SOLUTION AT ", 0) == 0) r.fraction = numbers(l.substr(18)).at(0) / 100.0;
    }
    if (r.completed) r.fraction = 1.0;
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        if (out[k].find("HORIZONTAL Y, M") != std::string::npos) {
            const std::vector<double> v = numbers(out[k + 1]);
            if (v.size() == 3) {
                r.uy = v[1];
                r.uz = v[2];
            }
        }
        if (out[k].find("FOR. X, KN   FOR. Y, KN   FOR. Z, KN") != std::string::npos) {
            const std::vector<double> v = numbers(out[k + 1]);
            if (v.size() == 6) {
                r.sum_fy += v[1];
                r.sum_fz += v[2];
                ++r.piles;
            }
        }
    }
    return r;
}

TEST(FallingBranch, EveryPointMovesWithItsLoadAndBalancesIt) {
    const Case cases[] = {
        {20, 8, 100.0, 0.0},    // below the capacity: completes
        {20, 9, 100.0, 0.0},    // past it: stops short, never on a point that moves against the load
        {20, 10, -100.0, 0.0},  // the mirror image, deeper
        {40, 10, 0.0, 100.0},   // the other lateral plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mesh " + std::to_string(c.mesh) + ", factor " + std::to_string(c.factor) + ", load y " +
                     std::to_string(c.load_y) + ", z " + std::to_string(c.load_z));
        const Reported r = run_case(c);
        ASSERT_EQ(r.piles, 4);
        ASSERT_GT(r.fraction, 0.0);
        const double py = c.factor * c.load_y * r.fraction, pz = c.factor * c.load_z * r.fraction;
        // Four forces printed with five significant digits, and the part
        // reached printed to 0.01 %.
        const double tol = 4 * 0.05 + 5e-5 * c.factor * 100.0;
        EXPECT_NEAR(r.sum_fy, py, tol);
        EXPECT_NEAR(r.sum_fz, pz, tol);
        // The cap goes with the load, never against it.
        if (c.load_y != 0.0) {
            EXPECT_GT(r.uy * c.load_y, 0.0) << r.uy;
        }
        if (c.load_z != 0.0) {
            EXPECT_GT(r.uz * c.load_z, 0.0) << r.uz;
        }
        // Below the capacity the point completes; past it, it stops short.
        EXPECT_EQ(r.completed, c.factor <= 8);
    }
}

}  // namespace falling_branch
}  // namespace pilecap
