// Pile-head torque-rotation curves: the user and generated families read by
// the torsional pile response, and the generator TRCURVEGEN.
#pragma once

#include <cstdint>

#include "model/input_optional.h"
#include "model/table.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

// Torque against head twist (radians); point 1 is the negative end. User
// curve c: (k, c); generated curve g: (k, g), the generated columns sized
// from the generation list, so every pile of the input may have one.
struct TorqueRotationCurves {
    std::int32_t n_user = 0;
    Table1<std::int32_t, MAX_USER_CURVES> n_points;
    Table2<double, MAX_CURVE_POINTS, MAX_USER_CURVES> rotation;
    Table2<double, MAX_CURVE_POINTS, MAX_USER_CURVES> torque;

    std::int32_t n_generated = 0;
    Vec1<std::int32_t> gen_pile;
    Vec1<std::int32_t> gen_n_points;
    Mat1<double> gen_rotation;  // (MAX_CURVE_POINTS, n_generated)
    Mat1<double> gen_torque;
};

// TRCURVEGEN(p, pass, g, i, status, m, torque, twist): the head torque and
// twist of pile i (set p) for nine tip twists, m := 9. Pass 1 also prints the
// T-q curves of the layers; both passes print the head table (pass 1 with
// reversed signs) on the load-transfer report. Status in/out: a soil lookup
// beyond its curve; a driven clay tip without e50 or capacity (34, 35); a
// segment without torsional rigidity (ST_TORSION_RIGIDITY_ZERO, after the
// error line of every such segment); an increment that does not settle
// (ST_ITERATION_LIMIT). The routine returns at once on any of them.
void TRCURVEGEN(std::int32_t p, std::int32_t pass, std::int32_t g, std::int32_t i,
                std::int32_t& status, std::int32_t& m, double* torque, double* twist);

}  // namespace pilecap::profiles
