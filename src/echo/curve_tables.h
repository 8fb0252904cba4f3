// Echo of the curves of the input and of the generated pile-head curves:
// the print list of generated p-y curves, TABLE G (user p-y curves), TABLE H
// (axial load-displacement curves) and, in 3D, TABLE I (torque-rotation
// curves), with the blocks of the generated curves on the plot file. On the
// way it fills the working copy of the user p-y curves and the load-settlement
// and torque-rotation curve tables that the analysis reads.
#pragma once

#include <cstdint>

#include "model/input_optional.h"
#include "model/table.h"
#include "echo/layers.h"

namespace pilecap::echo {

// Working copy of the user p-y curve sets, read by the p-y routines: set s,
// curve c, point k. Values in internal units, copied unchanged from the input.
struct UserPyCurves {
    std::int32_t n_sets = 0;
    Table1<std::int32_t, MAX_USER_PY_SETS> n_curves;
    Table2<double, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> x;  // depth coordinate of curve (c, s)
    Table2<std::int32_t, MAX_USER_PY_CURVES, MAX_USER_PY_SETS> n_points;
    // Points (k, c, s) at index k + MAX_USER_PY_POINTS (c - 1 + MAX_USER_PY_CURVES (s - 1)).
    Table1<double, MAX_USER_PY_POINTS * MAX_USER_PY_CURVES * MAX_USER_PY_SETS> p;
    Table1<double, MAX_USER_PY_POINTS * MAX_USER_PY_CURVES * MAX_USER_PY_SETS> y;

    static int at(int k, int c, int s) {
        return k + MAX_USER_PY_POINTS * ((c - 1) + MAX_USER_PY_CURVES * (s - 1));
    }
};

inline UserPyCurves user_py_curves{};

// Clears the working copy and the pile-head curve tables (start of a run).
void reset_curve_tables();

// TABLEGHI(status): the print list, TABLE G, TABLE H with the generated
// load-settlement curves and, in 3D, TABLE I with the generated
// torque-rotation curves. A curve generator that sets the status ends the
// echo of these tables at once (the curves generated so far stay stored).
// A generation list entry naming no pile of the input, or a pile whose
// property set lies outside the sets, sets ST_INPUT_CAPACITY.
void TABLEGHI(std::int32_t& status);

}  // namespace pilecap::echo
