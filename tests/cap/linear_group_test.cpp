// A whole run through the entry function of four real pile solutions under a
// rigid cap, checked against the closed-form solution of the linear problem.
//
// Deck tests/decks/linear_group_3d.dat: four vertical piles at (y, z) =
// (+-36 in, +-36 in), heads at x = 0 on the ground surface, 50 ft (600 in)
// long, elastic section EI = 29e6 * 300 = 8.7e9 lb-in^2, width D = 12 in, in
// an elastic subgrade ES = 100 lb/in^3 without a stress limit, so p = D ES y
// with k_h = D ES = 1200 lb/in^2. Axial and torsional head responses are
// linear user curves: ka = 1e6 lb/in and 1e8 lb-in/rad.
//
// Beam on an elastic foundation (long pile, beta L = 8.18 > 4):
//   beta = (k_h / (4 EI))^(1/4) = 0.0136270077 /in
//   head stiffness in (y, slope dy/dx), x downward:
//     [4 EI beta^3   2 EI beta^2]
//     [2 EI beta^2   2 EI beta  ]
//   free head: y0 = 2 H beta / k_h; fixed head: y0 = H beta / k_h.
//
// The finite-difference pile carries no soil at its ground-surface node (the
// p-y curves start below the ground), and the head shear is the trapezoidal
// sum of the soil reactions, so half an increment of soil, h k_h / 2, is
// missing next to the head. That is a point spring taken off the head: the
// lateral head stiffness becomes 4 EI beta^3 - h k_h / 2 (free head:
// k_h / (2 beta) - h k_h / 2), which gives
//   free head  y0 = 2 H beta / (k_h (1 - beta h)).
// What remains is the truncation of the central differences and of the
// trapezoidal sum, of order (beta h)^2; the tolerance is half of that
// (0.33 % at 100 increments). A head buried a hair below the ground has its
// soil at the head node, and then the plain closed form holds to the same
// order. Values below were worked by hand in python3 from these formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "pilecap.h"
#include "pile/pile_results.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "cap/linear_group_deck.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap {
namespace {

using namespace linear_group_deck;
constexpr double PILE_LENGTH = 600.0;  // in

// The deck with its increments, head connection, stick-up and load changed.
struct Variant {
    int increments = 100;
    int head = 1;              // 1 pinned, 2 fixed, both bending axes
    const char* stick_up = "0.0";  // ft, last value of each pile position record
    const char* load = nullptr;  // concentrated-load record, or the deck's own
};

std::string make_deck(const Variant& v, int& edits) {
    const std::string base =
        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat");
    std::string out;
    edits = 0;
    for (std::string line : testsupport::lines_of(base)) {
        if (line == "100 50.0 1") {
            line = std::to_string(v.increments) + " 50.0 1";
            ++edits;
        } else if (line == "1 1 1 0 1 1 0 0 0 0") {
            line = std::to_string(v.head) + " " + std::to_string(v.head) + " 1 0 1 1 0 0 0 0";
            ++edits;
        }
        // pile position records end with beta = 90, theta = 0 and the stick-up
        const std::string tail = " 90.0 0.0 0.0";
        if (line.size() > tail.size() && line.compare(line.size() - tail.size(), tail.size(), tail) == 0) {
            line = line.substr(0, line.size() - 3) + v.stick_up;
            ++edits;
        }
        if (v.load != nullptr && line == "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0") {
            line = v.load;
            ++edits;
        }
        out += line + "\n";
    }
    return out;
}

// Runs the variant through the entry function; the result tables of the one
// load case stay filled after the call.
class LinearGroup : public ::testing::Test {
protected:
    std::int32_t run(const Variant& v) {
        runtest::RunFolder folder;
        folder.write_names();
        int edits = 0;
        runtest::write_file(folder.file(L_INPUT_DATA), make_deck(v, edits));
        // one increment line, four connection records, four position records (+ the load)
        EXPECT_EQ(edits, 9 + (v.load != nullptr ? 1 : 0));
        return IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    }
    static double cap(int k) { return cap_envelope.disp_max[static_cast<std::size_t>(k - 1)]; }
    // Head values of pile i in structure axes: 1-6 displacement, 7-12 force.
    static double top(int c, int i) { return pile_top_results.value(c, i); }
};

double rel_err(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

struct PinnedRow {
    int increments;
    const char* stick_up;
    double want_y0;  // in
};

// Free heads: each pile carries H / 4 = 10000 lb at its head with no moment,
// and the cap moves along Y only.
TEST_F(LinearGroup, PinnedHeadsShareTheLateralLoadAsTheElasticFoundationSolution) {
    const PinnedRow rows[] = {
        // 2 H beta / (k_h (1 - beta h)), h = 600 in / n
        {50, "0.0", 0.2715162414604104},
        {100, "0.0", 0.2473398029432727},
        {200, "0.0", 0.23679731090429115},
        // head 0.012 in below the ground: soil at the head node, plain 2 H beta / k_h
        {100, "-0.001", Y0_FREE},
    };
    for (const PinnedRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.increments) + " increments, stick-up " + r.stick_up);
        ASSERT_EQ(run({r.increments, 1, r.stick_up, nullptr}), 0);
        const double bh = BETA * PILE_LENGTH / r.increments;
        EXPECT_LT(rel_err(cap(2), r.want_y0), 0.5 * bh * bh) << cap(2);
        for (int k : {1, 3, 4, 5, 6}) EXPECT_NEAR(cap(k), 0.0, 1e-9) << "cap component " << k;
        double sum = 0.0;
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(top(2, i), cap(2), 1e-12) << "pile " << i;
            // every pile is in the same state: equal shares, to the cap tolerance
            EXPECT_NEAR(top(8, i), H_TOTAL / 4, 1e-4 * H_TOTAL / 4) << "pile " << i;
            EXPECT_NEAR(top(12, i), 0.0, 1e-6) << "pinned head moment, pile " << i;
            EXPECT_NEAR(top(7, i), 0.0, 1e-6) << "axial force, pile " << i;
            sum += top(8, i);
        }
        EXPECT_NEAR(sum, H_TOTAL, 1e-4 * H_TOTAL);
    }
}

// Doubling the increments halves the distance to the closed form: the gap is
// the half increment of soil missing at the ground, beta h relative.
TEST_F(LinearGroup, RefiningTheIncrementsApproachesTheClosedForm) {
    double previous = 0.0;
    for (int n : {50, 100, 200}) {
        ASSERT_EQ(run({n, 1, "0.0", nullptr}), 0);
        const double err = (cap(2) - Y0_FREE) / Y0_FREE;
        const double bh = BETA * PILE_LENGTH / n;
        EXPECT_GT(err, bh) << n;  // missing soil: the head moves more
        EXPECT_LT(err, 1.5 * bh) << n;
        if (previous > 0.0) {
            EXPECT_GT(err / previous, 0.4) << n;
            EXPECT_LT(err / previous, 0.6) << n;
        }
        previous = err;
    }
}

// A moment about Z on pinned heads is carried by the axial springs alone:
// Mz = sum(ka y^2) rz = 4 * 1e6 * 36^2 * rz = 5.184e9 rz, so 5.184e6 lb-in
// turns the cap by 1e-3 rad; a pile at y gets ux = -rz y and the force ka ux.
TEST_F(LinearGroup, CapMomentIsCarriedByTheAxialSpringsOfPinnedPiles) {
    ASSERT_EQ(run({100, 1, "0.0", "0.0 0.0 5.184E6 0.0 0.0 0.0 0.0 0.0 0.0"}), 0);
    EXPECT_NEAR(cap(6), 1.0e-3, 1e-9);
    for (int k : {1, 2, 3, 4, 5}) EXPECT_NEAR(cap(k), 0.0, 1e-9) << "cap component " << k;
    const double y_of[] = {ARM, -ARM, -ARM, ARM};
    for (int i = 1; i <= 4; ++i) {
        const double y = y_of[i - 1];
        EXPECT_NEAR(top(1, i), -1.0e-3 * y, 1e-9) << "pile " << i;
        EXPECT_NEAR(top(7, i), -KA * 1.0e-3 * y, 1e-3) << "pile " << i;
        EXPECT_NEAR(top(8, i), 0.0, 1e-3) << "no lateral force, pile " << i;
        EXPECT_NEAR(top(12, i), 0.0, 1e-3) << "pinned head moment, pile " << i;
    }
}

struct FixedRow {
    int increments;
    double uy, rz, moment, axial;  // cap Y, cap rotation Z, head moment, axial force of a pile at y = +36
};

// Fixed heads: the heads turn with the cap, which the axial springs hold.
// Per pile K = [Kyy' Kyt; Kyt Ktt] with Kyy' = 4 EI beta^3 - h k_h / 2,
// Kyt = 2 EI beta^2, Ktt = 2 EI beta; the group, with R = 4 Ktt + 4 ka 36^2:
//   uy = H / (4 Kyy' - 16 Kyt^2 / R),  rz = -4 Kyt uy / R,
//   head moment Kyt uy + Ktt rz,  axial force of the pile at y = +36: -ka rz 36.
// The axial forces (+-9.8 kips) change each pile's lateral stiffness by about
// Q / (4 EI beta^2) = 0.15 %, up on one row and down on the other, so the
// shares differ from H / 4 by that much while their sum stays H.
TEST_F(LinearGroup, FixedHeadsFollowTheCoupledClosedForm) {
    const FixedRow rows[] = {
        {100, 0.1287817886239772, -2.7141347429404796e-4, 351751.86268508615, 9770.885074585727},
        {200, 0.12586416637937686, -2.6526445277054087e-4, 343782.7307906209, 9549.520299739472},
    };
    for (const FixedRow& r : rows) {
        SCOPED_TRACE(std::to_string(r.increments) + " increments");
        ASSERT_EQ(run({r.increments, 2, "0.0", nullptr}), 0);
        const double bh = BETA * PILE_LENGTH / r.increments;
        const double tol = 0.5 * bh * bh;
        EXPECT_LT(rel_err(cap(2), r.uy), tol) << cap(2);
        EXPECT_LT(rel_err(cap(6), r.rz), tol) << cap(6);
        const double y_of[] = {ARM, -ARM, -ARM, ARM};
        double sum = 0.0;
        for (int i = 1; i <= 4; ++i) {
            const double sign = y_of[i - 1] > 0 ? 1.0 : -1.0;
            EXPECT_LT(rel_err(top(12, i), r.moment), tol) << "head moment, pile " << i << ": " << top(12, i);
            EXPECT_LT(rel_err(top(7, i), sign * r.axial), tol) << "axial force, pile " << i << ": " << top(7, i);
            EXPECT_LT(rel_err(top(8, i), H_TOTAL / 4), 5e-3) << "shear, pile " << i << ": " << top(8, i);
            sum += top(8, i);
        }
        // piles on one row are mirror images across y = 0
        EXPECT_NEAR(top(8, 1), top(8, 4), 1e-6 * H_TOTAL);
        EXPECT_NEAR(top(8, 2), top(8, 3), 1e-6 * H_TOTAL);
        EXPECT_NEAR(sum, H_TOTAL, 1e-4 * H_TOTAL);
    }
}

}  // namespace
}  // namespace pilecap
