// Tables of the ordinary ending of a 2D analysis point: TABLE L with the
// point of definition, and the passive resistance of an embedded cap.
// Vectors are (vertical, horizontal, rotation or moment) at the cap origin.
#pragma once

#include <array>
#include <cstdint>
#include "cap/layers.h"

namespace pilecap::cap {

// Cap conditions of a 2D load case at its point of definition (X, Y).
struct PointConditions2D {
    double x = 0.0, y = 0.0;
    std::array<std::int32_t, 3> flags{};    // 0 displacement given, else load given
    std::array<double, 3> given_loads{};    // loads given at the point times the load factor reached
    std::array<double, 3> companion{};      // force resultant of the last iteration (companion vector 1..3)
};

// TABLE L of a 2D point on the results report, the case summary, the
// summary report and the results plot file, with the iteration count on the
// runtime log; folds the cap values into the envelope and sets
// computed_disp of a target point. With cap conditions (point not null)
// step_load becomes the force resultant of the last iteration and, when the
// point is not the origin, the point block goes to both reports, markers
// included.
void table_l_2d(double* step_load, const double* u, std::int32_t iteration, const PointConditions2D* point);

// The passive resistance of an embedded cap (lateral_model 0 or 1): the
// table on both reports when print_option >= 0, its line on the results
// plot file always.
void passive_resistance_table_2d(double cap_force_y, double cap_lever, std::int32_t print_option);

}  // namespace pilecap::cap
