// Working copy of the user p-y curve sets of the input, built before the echo
// (which prints it as TABLE G).
#pragma once

#include <cstdint>

#include "model/input_optional.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

// Set s, curve c, point k. Values in internal units, copied unchanged from
// the input.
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

// Copies the user p-y curve sets of the input into user_py_curves when the
// input has its user p-y curve section; without it the copy stays empty.
void build_user_py_curves();

}  // namespace pilecap::model
