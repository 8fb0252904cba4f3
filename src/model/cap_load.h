// The load at the cap origin of the current analysis point and the specified
// cap conditions of a load case.
//
// Six-component vectors are std::array<double, 6> in the order
// (Fx, Fy, Fz, Mx, My, Mz) or (ux, uy, uz, rx, ry, rz), component k at [k - 1];
// x is vertical. A 2D analysis uses Fx, Fy and Mz (places 1, 2 and 6).
#pragma once

#include <array>
#include <cstdint>
#include "model/layers.h"

namespace pilecap::model {

using CapVector = std::array<double, 6>;
using DofKinds = std::array<std::int32_t, 6>;

// The load at the cap origin of the current analysis point.
using CapLoad = CapVector;

// Specified cap conditions of the current load case. 3D: point_loads
// (Fx, Fy, Fz, Mx, My, Mz) at their point, displacements (ux, uy, uz, rx, ry,
// rz), location (x, y, z), dof_kinds in the order of displacements. 2D:
// point_loads places 1, 2, 3 = Fx, Fy, Mz; displacements and dof_kinds places
// 1, 2, 6; location places 1, 2. Kinds: 0 displacement given, 1 load given,
// any other value both.
struct SpecifiedCapConditions {
    CapVector point_loads{};
    CapVector displacements{};
    CapVector location{};
    DofKinds dof_kinds{};
};

// Resultant at the origin of combination c: the factored sum of its load
// cases' concentrated loads (cases with specified cap conditions add nothing).
void COMBRESULT(std::int32_t c, CapVector& out);
// Specified cap conditions of load case i, their loads moved to the origin
// into cap_load, everything times the case's scale factor.
void LCCAPCOND(std::int32_t i, CapVector& cap_load_out, CapVector& point_loads, CapVector& displacements,
               CapVector& location, DofKinds& dof_kinds);
// Adds the axial shares of the global distributed loads, carried to the
// pile heads, to the cap load.
void DLOADRESULT(CapVector& cap_load_io);
// Magnitude of two lateral components; a component below 1e-24 counts as 0.
double RESULTANT2(double a, double b);
// True when the vector is a pure torsion about the vertical axis (Mx alone).
bool PURETORSION(const CapVector& v);

// Resultant at the origin of the concentrated loads of load case i, without
// its scale factor (2D: Fx, Fy, Mz only).
void conc_load_resultant(std::int32_t i, CapVector& out);

}  // namespace pilecap::model
