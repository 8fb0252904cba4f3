// Silt (c-phi soil) p-y curves: a cohesive part from the soft-clay bearing
// factor added to the frictional part of the sand criterion. The curve has
// the four segments of the sand curve (shape 1), or, when the initial line
// k zeq y meets the straight segment between ym and yu, that line and the
// segment (shape 2), or, when the line reaches pu only beyond yu, the line
// capped at pu (shape 3).
#pragma once

#include <cstdint>

#include "py/sand.h"
#include "py/layers.h"

namespace pilecap::py {

using SiltSoil = GranularSoil;

// Shape of the curve; none where the node has no depth used or no initial
// modulus (no resistance at any deflection).
enum class SiltShape : std::int32_t { none = 0, four_segments = 1, line_and_segment = 2, capped_line = 3 };

struct SiltCurve {
    SiltShape shape = SiltShape::none;
    double kz = 0.0;            // initial modulus k zeq
    double pu = 0.0, pm = 0.0;  // A ps, and 1.5 ps + Puc at ym
    double m = 0.0, n = 0.0, C = 0.0;
    double yk = 0.0, yi = 0.0, yc = 0.0, ym = 0.0, yu = 0.0;
    double D = 0.0, phi = 0.0, g = 0.0, A = 0.0, B = 0.0, puc = 0.0, ps = 0.0;  // printed
};

SiltCurve silt_curve(const SiltSoil& s);
// Resistance at a deflection y >= 1e-14 (never above kz y).
double silt_p(const SiltCurve& c, double y);
// Default deflection j = 1..17 of a printed or stored curve.
double silt_default_y(const SiltCurve& c, int j);

}  // namespace pilecap::py
