// Global soil movement: scaled per analysis, laid onto each pile.
#include "model/global_soil_move.h"

#include <cmath>

#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/run_codes.h"
#include "model/layers.h"


namespace pilecap::model {

void size_global_move_profile(int piles) {
    piles = piles < 0 ? 0 : piles > MAX_PILES ? MAX_PILES : piles;
    global_move_profile.depth.resize(MAX_GLOBAL_MOVE_POINTS, piles);
    global_move_profile.move_1.resize(MAX_GLOBAL_MOVE_POINTS, piles);
    global_move_profile.move_2.resize(MAX_GLOBAL_MOVE_POINTS, piles);
}

namespace {
int global_points() {
    const int n = global_soil_movement.n_points;
    return n < MAX_GLOBAL_MOVE_POINTS ? n : MAX_GLOBAL_MOVE_POINTS;
}
}  // namespace

// SMDATASCALE: i load case (0 or less: a combination, factor 1.0).
void SMDATASCALE(std::int32_t i) {
    GlobalSoilMovement& g = global_soil_movement;
    const double s = (i >= 1 && i <= MAX_LOAD_CASES) ? load_cases(i).scale_factor : 1.0;
    const int n = global_points();
    for (int k = 1; k <= n; ++k) {
        g.scaled_move_y(k) = g.base_move_y(k) * s;
        g.scaled_move_z(k) = g.base_move_z(k) * s;
    }
}

// SMDATAPILE: p pile (1-based). Reads move_y, move_z of the current load step.
void SMDATAPILE(std::int32_t p) {
    const GlobalSoilMovement& g = global_soil_movement;
    const int n = global_points();
    GlobalMoveProfile& m = global_move_profile;
    // Only piles of the table have a column to write.
    if (n <= 0 || p < 1 || p > m.depth.cols) return;
    const bool two_d = run_control.analysis_type == ANALYSIS_2D;
    const double a2 = 1.5707963267948966 - pile_table.slope(p);
    const double al = pile_table.alpha(p), be = pile_table.beta(p), th = pile_table.theta(p);
    for (int k = 1; k <= n; ++k) {
        m.depth(k, p) = g.depth(k);
        m.move_1(k, p) = 0.0;
        m.move_2(k, p) = 0.0;
        if (two_d) {
            m.move_1(k, p) = g.move_y(k) * std::sin(a2);
        } else {
            const double my = g.move_y(k), mz = g.move_z(k);
            const double a = (my * std::cos(al) + mz * std::sin(al)) * std::sin(be);
            const double b = mz * std::cos(al) - my * std::sin(al);
            m.move_1(k, p) = std::cos(th) * a + std::sin(th) * b;
            m.move_2(k, p) = -std::sin(th) * a + std::cos(th) * b;
        }
    }
}

}  // namespace pilecap::model
