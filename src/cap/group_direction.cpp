// Group reduction factors combined by the direction of the cap movement,
// and the stiffness term that follows the factors as the cap moves.
#include <cmath>

#include "cap/cap_branches.h"
#include "cap/cap_state.h"
#include "cap/group_sums.h"
#include "model/input_records.h"
#include "pile/pile_response.h"
#include "py/group_reduction.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

double sense(double x) { return x < 0.0 ? -1.0 : 1.0; }

// Factors for movement along y and z from the spacing, the y pair kept as
// the y-movement pair.
void spacing_factors(double sign_y, double sign_z) {
    REDFACGRPY(sign_y);
    REDFACGRPZ(sign_z);
    keep_y_factors();
}

}  // namespace

void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion) {
    const RunControl& rc = run_control;
    const std::int32_t option = rc.group_reduction_option;
    if (option < 1 || option > 4) return;  // no other option combines factors
    if (option == 1) spacing_factors(sense(u[1]), sense(u[2]));
    if (option == 3) spacing_factors(sense(rc.predefined_move_y), sense(rc.predefined_move_z));
    double a_y = std::fabs(u[1]), a_z = std::fabs(u[2]);
    if (a_y == 0.0 && a_z == 0.0) {
        a_y = std::fabs(load[1]);
        a_z = std::fabs(load[2]);
        if (a_y == 0.0 && a_z == 0.0) a_y = 1.0;
    }
    if (option >= 3) {
        a_y = std::fabs(rc.predefined_move_y);
        a_z = std::fabs(rc.predefined_move_z);
        if (a_y == 0.0 && a_z == 0.0) a_y = a_z = 1.0;
    }
    // A cap turning under torsion alone has no lateral direction of its own
    // once the iterations drag on: both directions count alike.
    if (iteration > PURE_TORSION_ITERATIONS && pure_torsion == 1 && option <= 2) {
        if (option == 1) spacing_factors(1.0, 1.0);
        a_y = a_z = 1.0;
    }
    combine_group_factors(a_y, a_z);
}

void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& load, std::int32_t iteration,
                 std::int32_t pure_torsion, std::int32_t& status) {
    double step[6];
    stiffness_steps(run_control.units_system, u.data(), false, step);
    double plus[6][6], minus[6][6];
    CapVector c = u;
    for (int side = 0; side < 2; ++side) {
        for (int j = 0; j < 6; ++j) {
            const double s = step[j];
            c[static_cast<std::size_t>(j)] = side == 0 ? u[static_cast<std::size_t>(j)] + s : u[static_cast<std::size_t>(j)] - s;
            REDFACCOMB(c, load, iteration, pure_torsion);
            FVEC(cap_job(), side == 0 ? plus[j] : minus[j], c.data(), 6, status);
            c[static_cast<std::size_t>(j)] = u[static_cast<std::size_t>(j)];
        }
    }
    for (int j = 0; j < 6; ++j) {
        const double s = step[j];
        for (int i = 0; i < 6; ++i) k_term[j * 6 + i] = (plus[j][i] - minus[j][i]) / s * 0.5;
    }
}

}  // namespace pilecap::cap
