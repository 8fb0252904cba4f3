// Soft clay p-y curves: the plain criterion (J = 0.5), the criterion with a
// user-defined J, and the modified soft clay with an initial modulus k.
//
// The curve is a cube-root parabola through p = 0.5 pu at y = y50. The
// ultimate resistance pu has a shallow wedge form (3 + g z / c + J z / D) c D
// and the deep flow limit 9 c D. Everything that does not depend on the
// deflection is worked out once per node in a SoftClayCurve.
#pragma once

#include <cstdint>

#include "model/single_precision.h"
#include "py/layers.h"



namespace pilecap::py {

// Which of the three soft-clay routines the curve belongs to.
enum class SoftClayKind : std::int32_t { plain = 1, user_j = 13, initial_k = 14 };

// Soil and pile values at one node, as the soft-clay routines see them.
struct SoftClaySoil {
    SoftClayKind kind = SoftClayKind::plain;
    double c = 0.0;     // undrained cohesion (force / length^2)
    double g = 0.0;     // average effective unit weight from the ground to the node
    double e50 = 0.0;   // strain at half the peak deviator stress (default already applied)
    double J = 0.5;     // wedge coefficient (0.5 for the plain criterion)
    double k = 0.0;     // initial modulus (initial_k only; default already applied)
    double D = 0.0;     // pile diameter
    double zeq = 0.0;   // depth used in the formulas (equivalent depth in lower layers)
    std::int32_t static_loading = 1;  // 1 static, any other value cyclic
    // Minimum deflection of the curve, below which its initial line holds:
    // 1e-14 in, in the run's length unit (py::min_deflection).
    double y_min = 1e-14;
};

// Deflection-independent constants of the curve at one node.
struct SoftClayCurve {
    SoftClayKind kind = SoftClayKind::plain;
    std::int32_t static_loading = 1;
    double y50 = 0.0;   // deflection at half the ultimate resistance
    double zr = 0.0;    // transition depth actually used (D when the computed one is below 1e-6)
    double zeq = 0.0;
    double pu = 0.0;    // ultimate resistance, force per length
    double pc = 0.0;    // cyclic ultimate value 0.72 pu
    double pz = 0.0;    // cyclic residual value zeq pc / zr
    double es0 = 0.0;   // secant modulus at the minimum deflection y_min
    double y_min = 1e-14;  // minimum deflection (SoftClaySoil::y_min)
    double kz = 0.0;    // initial line slope k zeq (initial_k only)
    double c = 0.0, g = 0.0, e50 = 0.0, J = 0.0, D = 0.0;  // soil and pile values, for the printed header
};

// Cyclic reduction of the ultimate resistance (single-precision 0.72 widened).
inline constexpr double SOFT_CLAY_CYCLIC = f32(0.72f);

// Builds the curve constants at one node from its soil values.
SoftClayCurve soft_clay_curve(const SoftClaySoil& s);

// Resistance p at deflection y >= 1e-14: the cube-root law with its static
// or cyclic continuation; for the initial-k variant capped by k zeq y.
double soft_clay_p(const SoftClayCurve& c, double y);

// Default deflection j (1..17) of a printed or exported curve: 8 y50 times
// the fraction of point j.
double soft_clay_default_y(const SoftClayCurve& c, int j);

// Small-deflection rule (y < 1e-14): the unfactored p and the modulus Es.
// Plain and user-J: Es = Es0, p = y Es0; initial-k: Es = k zeq, p = min(p(y), k zeq y).
void soft_clay_small(const SoftClayCurve& c, double y, double& p, double& es);

}  // namespace pilecap::py
