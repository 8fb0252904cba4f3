// Load-transfer march and axial solution against closed-form elastic piles
// on linear springs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "profiles/axial_fixture.h"
#include "model/solver_state.h"
#include "profiles/axial_transfer.h"
#include "profiles/profiles_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testing::LinearPile;

TransferColumn column_of(const LinearPile& pile, const AxialWork& w) {
    TransferColumn c;
    c.length = pile.L;
    c.n = pile.n;
    c.head_depth = 0.0;
    c.vertical_length = pile.L;
    c.node_depth = w.depth.ptr();
    c.T = w.T.ptr();
    c.Z = w.Z.ptr();
    c.n_points = w.n_points.ptr();
    c.n_profile = w.n_profile;
    c.x = w.x.ptr();
    c.rigidity = w.EA.ptr();
    c.perimeter = w.perimeter.ptr();
    return c;
}

// Head movement, head force and every node against u(y) = w (cosh ly + W sinh ly)
// with l^2 = ks P / EA and W = kb / (EA l). The mid-point increment is second
// order: with l h = 0.0067 the discretisation error is below 1e-5 relative;
// the increment iteration stops at 1e-4 in on movements near 1 in, so 2e-4
// relative is allowed.
TEST(AxialMarch, ElasticPileOnLinearSpringsMatchesClosedForm) {
    struct Case { double ks, kb, EA; };
    const Case cases[] = {{100.0, 1.0e6, 3.0e9}, {400.0, 0.0, 3.0e9}, {20.0, 5.0e6, 1.0e9}};
    for (const Case& k : cases) {
        LinearPile pile;
        pile.ks = k.ks;
        pile.kb = k.kb;
        pile.EA = k.EA;
        auto w = std::make_unique<AxialWork>();
        pile.fill(*w);
        const TransferColumn c = column_of(pile, *w);
        const double tip = 1.0;
        std::vector<double> F(pile.n + 1), M(pile.n + 1);
        double hf = 0.0, hm = 0.0;
        ASSERT_TRUE(MARCH(c, pile.kb * tip, tip, F.data(), M.data(), hf, hm));
        EXPECT_NEAR(hm, pile.move_at(pile.L, tip), 2e-4 * hm);
        EXPECT_NEAR(hf, pile.force_at(pile.L, tip), 2e-4 * hf);
        EXPECT_NEAR(hf / hm, pile.force_at(pile.L, 1.0) / pile.move_at(pile.L, 1.0), 2e-4 * hf / hm);
        for (int k2 = 1; k2 <= pile.n + 1; ++k2) {  // k2 from the head
            const double y = pile.L - (k2 - 1) * (pile.L / pile.n);
            EXPECT_NEAR(M[k2 - 1], pile.move_at(y, tip), 2e-4 * M[k2 - 1]);
        }
        EXPECT_DOUBLE_EQ(F[pile.n], pile.kb * tip);  // the tip node keeps the tip load
    }
}

// A pile that does not shorten moves as one body: head force = (kb + ks P L) w.
TEST(AxialMarch, RigidPileLimit) {
    LinearPile pile;
    pile.EA = 1.0e18;
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    double hf = 0.0, hm = 0.0;
    ASSERT_TRUE(MARCH(column_of(pile, *w), pile.kb * 0.3, 0.3, nullptr, nullptr, hf, hm));
    EXPECT_NEAR(hm, 0.3, 1e-9);
    EXPECT_NEAR(hf, (pile.kb + pile.ks * pile.P * pile.L) * 0.3, 1e-9 * hf);
}

// Torsion: GJ q'' = ks P r^2 q with no tip torque gives q(y) = q_tip cosh(ly) and
// T(y) = GJ l q_tip sinh(ly), l^2 = ks P r^2 / GJ. Same tolerance argument.
TEST(AxialMarch, TorsionalAnalogueMatchesClosedForm) {
    LinearPile pile;
    const double r = 6.0, GJ = 5.0e10;
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    double gj[2] = {GJ, GJ};
    TransferColumn c = column_of(pile, *w);
    c.rigidity = gj;
    c.lever = r;
    const double lam = std::sqrt(pile.ks * pile.P * r * r / GJ);
    const double theta_tip = 1.0;  // large enough that the 1e-4 rad stop of an increment is relatively small
    double torque = 0.0, twist = 0.0;
    ASSERT_TRUE(MARCH(c, 0.0, theta_tip, nullptr, nullptr, torque, twist));
    EXPECT_NEAR(twist, theta_tip * std::cosh(lam * pile.L), 2e-4 * twist);
    EXPECT_NEAR(torque, GJ * lam * theta_tip * std::sinh(lam * pile.L), 2e-4 * torque);
}

// An increment whose mid-point movement flips between two values (a side
// curve that drops to nothing just past the tip movement) is reported, not
// repeated forever. With h = 1, P = 8 and EA = 1 the mid-point movement is
// 1 + t(u): t(1) = 1 sends it to 2, t(2) = 0 back to 1.
TEST(AxialMarch, IncrementThatNeverSettlesIsReported) {
    LinearPile pile;
    pile.n = 1;
    pile.L = 1.0;
    pile.P = 8.0;
    pile.EA = 1.0;
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    const double Z[10] = {0.0, 0.5, 1.0, 1.001, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0};
    const double T[10] = {0.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= 10; ++j) {
            w->Z(j, k) = Z[j - 1];
            w->T(j, k) = T[j - 1];
        }
    double hf = 0.0, hm = 0.0;
    EXPECT_FALSE(MARCH(column_of(pile, *w), 0.0, 1.0, nullptr, nullptr, hf, hm));
}

TEST(AxialCurves, CurveValueBetweenAtAndBeyondPoints) {
    const double Z[4] = {0.0, 1.0, 2.0, 4.0};
    const double T[4] = {0.0, 10.0, 15.0, 12.0};
    EXPECT_DOUBLE_EQ(curve_at(Z, T, 4, 0.5), 5.0);
    EXPECT_DOUBLE_EQ(curve_at(Z, T, 4, 2.0), 15.0);
    EXPECT_DOUBLE_EQ(curve_at(Z, T, 4, 3.0), 13.5);
    EXPECT_DOUBLE_EQ(curve_at(Z, T, 4, 9.0), 12.0);  // no softening beyond the end
    // The tip curve extends its last segment instead.
    EXPECT_DOUBLE_EQ(tip_load_at(Z, T, 4, 6.0), 9.0);
    EXPECT_DOUBLE_EQ(tip_load_at(Z, T, 4, 0.0), 0.0);
    // Profile: contiguous segments with a step at x = 10.
    const double x[4] = {0.0, 10.0, 10.0, 20.0};
    const double v[4] = {1.0, 2.0, 5.0, 7.0};
    EXPECT_DOUBLE_EQ(profile_at(x, v, 4, 5.0), 1.5);
    EXPECT_DOUBLE_EQ(profile_at(x, v, 4, 10.0), 2.0);
    EXPECT_DOUBLE_EQ(profile_at(x, v, 4, 15.0), 6.0);
    EXPECT_DOUBLE_EQ(profile_at(x, v, 4, 25.0), 7.0);  // below the last segment
}

// ------------------------------------------------------------------ TZSOLVE

constexpr double TIP_MOVES[9] = {0.0001, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0, 2.0};

// The set's table from the closed form: head movement beta x tip movement;
// `tip_factor` falsifies the stored tip movements.
void fill_table(const LinearPile& pile, double tip_factor = 1.0) {
    const double beta = pile.move_at(pile.L, 1.0);
    LoadTransferTable& T = profiles_state.tables;
    for (int m = 1; m <= 9; ++m) {
        T.top_movement(10 + m, 1) = beta * TIP_MOVES[m - 1];
        T.tip_movement(10 + m, 1) = tip_factor * TIP_MOVES[m - 1];
        T.top_movement(10 - m, 1) = -beta * TIP_MOVES[m - 1];
        T.tip_movement(10 - m, 1) = -tip_factor * TIP_MOVES[m - 1];
    }
    T.top_movement(10, 1) = T.tip_movement(10, 1) = 0.0;
}

struct Solved {
    std::vector<double> move = std::vector<double>(profiles::NODE_SLOTS, 0.0);
    std::vector<double> force = std::vector<double>(profiles::NODE_SLOTS, 0.0);
    bool ok = false;
};

Solved solve(const AxialWork& w, double u) {
    Solved s;
    s.ok = TZSOLVE(1, 1, u, s.move.data(), s.force.data(), w);
    return s;
}

// Slot of node j (0 head .. N tip), 1-based as documented: index slot - 1.
constexpr int at(int j) { return j + 3; }

TEST(AxialSolve, HeadMovementAndStiffnessOnLinearSprings) {
    LinearPile pile;
    pile.register_pile();
    fill_table(pile);
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    const double K = pile.force_at(pile.L, 1.0) / pile.move_at(pile.L, 1.0);
    // Force tolerance: 4e-4 relative where the increments iterate; at 0.004 in
    // the mid-point movement of an increment changes by less than the 1e-4 in
    // stop at once, so the side friction is read at the lower end of each
    // increment, which is off by about l h / 2 = 3.4e-3 relative.
    struct Case { double u, force_tol; };
    for (const Case c : {Case{0.004, 4e-3}, Case{0.3, 4e-4}, Case{1.7, 4e-4}, Case{-0.2, 4e-4}}) {
        const double u = c.u;
        clear_pile_outcomes();
        const Solved s = solve(*w, u);
        ASSERT_TRUE(s.ok) << u;
        EXPECT_EQ(solver_state.fail_code, PF_NONE);
        // Converged within 1e-4 relative head movement; force within that plus discretisation.
        EXPECT_NEAR(s.move[at(0)], u, 1.1e-4 * std::fabs(u)) << u;
        EXPECT_NEAR(s.force[at(0)], K * u, c.force_tol * std::fabs(K * u)) << u;
        // The tip node carries the tip spring load, with the sign of the movement.
        EXPECT_NEAR(s.force[at(pile.n)], pile.kb * s.move[at(pile.n)], 1e-9 * std::fabs(K * u)) << u;
        EXPECT_EQ(s.move[0], 0.0);  // slots before the head are not written
        EXPECT_EQ(s.move[at(pile.n) + 1], 0.0);
    }
}

TEST(AxialSolve, ZeroHeadMovementGivesZeroEverywhere) {
    LinearPile pile;
    pile.register_pile();
    fill_table(pile);
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    clear_pile_outcomes();
    const Solved s = solve(*w, 0.0);
    ASSERT_TRUE(s.ok);
    for (int j = 0; j <= pile.n; ++j) {
        EXPECT_EQ(std::fabs(s.move[at(j)]), 0.0);
        EXPECT_EQ(std::fabs(s.force[at(j)]), 0.0);
    }
}

// Beyond the table: one evaluation at the last tip movement, no failure, the
// head movement is that of the table's end, not the one asked for.
TEST(AxialSolve, BeyondTheTableTakesTheTableEnd) {
    LinearPile pile;
    pile.register_pile();
    fill_table(pile);
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    const double beta = pile.move_at(pile.L, 1.0);
    for (double u : {5.0, -5.0}) {
        clear_pile_outcomes();
        const Solved s = solve(*w, u);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(solver_state.fail_code, PF_NONE);
        EXPECT_NEAR(s.move[at(0)], std::copysign(2.0 * beta, u), 2e-4 * 2.0 * beta);
        EXPECT_NEAR(s.move[at(pile.n)], std::copysign(2.0, u), 1e-12);
    }
}

// A table whose tip movements are three times too large keeps the true
// solution outside the bracket: after 25 updates the solution gives up with
// the axial-transfer failure code.
TEST(AxialSolve, TooManyUpdatesSetTheFailureCode) {
    LinearPile pile;
    pile.register_pile();
    const double beta = pile.move_at(pile.L, 1.0);
    LoadTransferTable& T = profiles_state.tables;
    for (int m = 1; m <= 9; ++m) {
        const double head = m < 9 ? 0.1 * m : 2.0;
        T.top_movement(10 + m, 1) = head;
        T.tip_movement(10 + m, 1) = 3.0 * head / beta;
        T.top_movement(10 - m, 1) = -head;
        T.tip_movement(10 - m, 1) = -3.0 * head / beta;
    }
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    clear_pile_outcomes();
    const Solved s = solve(*w, 1.0);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(solver_state.fail_code, PF_AXIAL_TRANSFER);
    EXPECT_GT(s.move[at(0)], 2.0);  // the last march is left in the arrays
}

// Many piles solved in a parallel loop give the same numbers as one by one.
TEST(AxialSolve, ParallelLoopEqualsSerial) {
    LinearPile pile;
    pile.register_pile();
    fill_table(pile);
    auto w = std::make_unique<AxialWork>();
    pile.fill(*w);
    constexpr int n = 48;
    auto head = [](int i) { return -1.5 + 3.0 * i / (n - 1); };
    std::vector<Solved> serial(n), parallel(n);
    for (int i = 0; i < n; ++i) serial[i] = solve(*w, head(i));
#pragma omp parallel for schedule(static)
    for (int i = 0; i < n; ++i) parallel[i] = solve(*w, head(i));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(serial[i].ok, parallel[i].ok);
        EXPECT_EQ(serial[i].move, parallel[i].move);
        EXPECT_EQ(serial[i].force, parallel[i].force);
    }
}

}  // namespace
}  // namespace pilecap
