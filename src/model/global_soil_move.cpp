// Global soil movement: scaled per analysis, laid onto each pile.
#include "model/pile_load_state.h"

#include <cmath>

#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/run_codes.h"
#include "model/layers.h"


namespace pilecap::model {

namespace {
// Caps the stored count at the 25 rows of the movement tables; with a count of 0 the loops that
// use it do nothing.
int global_points() {
    const int n = global_soil_movement.n_points;
    return n < MAX_GLOBAL_MOVE_POINTS ? n : MAX_GLOBAL_MOVE_POINTS;
}
}  // namespace

void size_global_move_profile(int piles) {
    piles = piles < 0 ? 0 : piles > MAX_PILES ? MAX_PILES : piles;
    pile_load_state.global_move_profile.depth.resize(MAX_GLOBAL_MOVE_POINTS, piles);
    pile_load_state.global_move_profile.move_1.resize(MAX_GLOBAL_MOVE_POINTS, piles);
    pile_load_state.global_move_profile.move_2.resize(MAX_GLOBAL_MOVE_POINTS, piles);
    GlobalMoveProfile& m = pile_load_state.global_move_profile;
    const GlobalSoilMovement& g = global_soil_movement;
    // Until SMDATASCALE and SMDATASTEP run, SMDATAPILE thus lays the movements as read, as if both
    // factors were 1.
    for (int k = 1; k <= global_points(); ++k) {
        m.scaled_y(k) = m.step_y(k) = g.move_y(k);
        m.scaled_z(k) = m.step_z(k) = g.move_z(k);
    }
}

// SMDATASCALE: i load case (0 or less: a combination, factor 1.0).
void SMDATASCALE(std::int32_t i) {
    const GlobalSoilMovement& g = global_soil_movement;
    GlobalMoveProfile& m = pile_load_state.global_move_profile;
    // The range test comes first, so load_cases is not indexed for a combination.
    const double s = (i >= 1 && i <= MAX_LOAD_CASES) ? load_cases(i).scale_factor : 1.0;
    const int n = global_points();
    for (int k = 1; k <= n; ++k) {
        // Starts from the movements as read, so repeated calls do not compound. The step values
        // keep their old scale until SMDATASTEP runs.
        m.scaled_y(k) = g.move_y(k) * s;
        m.scaled_z(k) = g.move_z(k) * s;
    }
}

void SMDATASTEP(double tcur) {
    GlobalMoveProfile& m = pile_load_state.global_move_profile;
    for (int k = 1; k <= global_soil_movement.n_points; ++k) {
        // Scaled 2.0 gives 1.0 at tcur 0.5, then 2.0 at tcur 1.0.
        m.step_y(k) = m.scaled_y(k) * tcur;
        m.step_z(k) = m.scaled_z(k) * tcur;
    }
}

// SMDATAPILE: p pile (1-based). Reads the movements of the current load step.
void SMDATAPILE(std::int32_t p) {
    const GlobalSoilMovement& g = global_soil_movement;
    const int n = global_points();
    GlobalMoveProfile& m = pile_load_state.global_move_profile;
    // Only piles of the table have a column to write.
    if (n <= 0 || p < 1 || p > m.depth.cols) return;
    const bool two_d = run_control.analysis_type == ANALYSIS_2D;
    // The sine of this angle is the cosine of the slope: 1 for slope 0, so an unbattered pile
    // takes the full Y movement.
    const double a2 = 1.5707963267948966 - pile_table.slope(p);
    const double al = pile_table.alpha(p), be = pile_table.beta(p), th = pile_table.theta(p);
    for (int k = 1; k <= n; ++k) {
        m.depth(k, p) = g.depth(k);
        m.move_1(k, p) = 0.0;
        // In 2D no branch writes move_2, so this zero is its final value.
        m.move_2(k, p) = 0.0;
        if (two_d) {
            m.move_1(k, p) = m.step_y(k) * std::sin(a2);
        } else {
            // a is the movement in the vertical plane at angle alpha, reduced by sin(beta) for
            // batter; b is the horizontal movement across that plane. Theta then turns the pair
            // about the pile axis. With alpha 0 and beta a right angle, a = my and b = mz; theta 0
            // keeps them, while a right-angle theta gives move_1 = mz and move_2 = -my.
            const double my = m.step_y(k), mz = m.step_z(k);
            const double a = (my * std::cos(al) + mz * std::sin(al)) * std::sin(be);
            const double b = mz * std::cos(al) - my * std::sin(al);
            m.move_1(k, p) = std::cos(th) * a + std::sin(th) * b;
            m.move_2(k, p) = -std::sin(th) * a + std::cos(th) * b;
        }
    }
}

}  // namespace pilecap::model
