// Liquefied sand p-y curve: the empirical power law p0(v) = A (B v)^C of a
// reference pile 0.3 m wide (kN/m against millimetres), with depth-dependent
// coefficients, capped at 15 kN/m and at its value at 150 mm, scaled to the
// pile diameter and converted to the unit system of the run. An English run
// reaches the law through rounded factors of its own; an SI run takes the
// English curve, converted exactly, so that both systems agree.
#pragma once

#include <cstdint>
#include "py/layers.h"

namespace pilecap::py {

struct LiquefiedSandSoil {
    std::int32_t units_system = 2;  // 1 English (inches, pounds), 2 SI (metres, kN)
    bool top_layer = true;          // node in the first soil layer
    double z = 0.0;                 // depth below the ground surface
    double g = 0.0;                 // average effective unit weight to the node
    double D = 0.0;                 // pile diameter
};

struct LiquefiedSandCurve {
    std::int32_t units_system = 2;
    double A = 0.0, B = 0.0, C = 0.0;  // coefficients of the reference law
    double pd = 0.0;   // diameter factor
    double pu = 0.0;   // ultimate resistance in the run's units
    double yl = 0.0;   // reference deflection in metres (p0 reaches 15 kN/m, at most 150 mm)
    double g = 0.0, D = 0.0;  // unit weight and diameter, for the printed header
};

LiquefiedSandCurve liquefied_sand_curve(const LiquefiedSandSoil& s);
// Reference law in kN/m at a deflection v in millimetres.
double liquefied_sand_p0(const LiquefiedSandCurve& c, double v);
// Resistance at deflection y (run units).
double liquefied_sand_p(const LiquefiedSandCurve& c, double y);
// Default deflection j (1..17) in run units.
double liquefied_sand_default_y(const LiquefiedSandCurve& c, int j);

}  // namespace pilecap::py
