// Lateral soil resistance on an embedded pile cap, in its two models.
//
// Equivalent lateral load (lateral_model 0): a pressure that grows linearly
// with depth from the ground surface down to the cap origin acts on the
// embedded part of the cap; its force and moment at the origin oppose the
// cap's lateral movement relative to the soil at the cap level.
//
// Equivalent lateral springs (lateral_model 1): the cap is a short rigid
// vertical member (pile n_piles + 1, property set n_property_sets + 1) from
// the cap top down through the cap thickness, on the p-y springs of the soil
// layers it crosses, which resist its deflection relative to the soil at
// the cap level. Its nodes j = 0..n (head j = 0) lie h = L / n apart and
// carry the tributary lengths and lever arms below the head
//   j = 0: h/2, h/4;   0 < j < n: h, j h;   j = n: h/2, n h - h/4.
//
// Vectors are (Fx, Fy, Fz, Mx, My, Mz) and (ux, uy, uz, rx, ry, rz) at the
// cap origin (2D: (Fx, Fy, M) and (X, Y, rotation)); 6 x 6 matrices column
// by column. Every routine runs on the solver's thread, outside the parallel
// pile loops.
#pragma once

#include <array>
#include <cstdint>

#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Force F and moment M of the equivalent lateral load, before they are
// laid along the direction of the relative movement.
//   ground   mean ground coordinate of the piles (x downward)
//   p_cap    mean soil resistance per length at the cap level
//   thickness, x_ref  cap thickness and the reference level of the lever arms
// The embedded depth is the thickness when the ground lies above the cap top
// (the pressure at the cap top is then p_top > 0), else the depth of the
// origin below the ground (triangle, p_top = 0). Nothing when the ground is
// not above the origin.
struct PassiveLoad {
    double force = 0.0;
    double moment = 0.0;
    double p_top = 0.0;  // pressure at the top of the embedded part
    double depth = 0.0;  // embedded depth
};
PassiveLoad passive_load(double ground, double p_cap, double thickness, double x_ref);

// A lateral movement in global axes (y, z; z is 0 in 2D).
struct LateralMove {
    double y = 0.0, z = 0.0;
};

// The soil's lateral movement at the cap level for the current load step:
// the mean over the piles of the movement at their heads (the cap carries
// them), n = 6 in 3D, n = 3 in 2D; none without piles or moving soil.
LateralMove cap_level_soil_move(int n);
// The cap's lateral movement at u relative to the soil at the cap level.
LateralMove cap_relative_move(const CapVector& u, int n);

// The equivalent lateral load of an embedded cap in 2D at a horizontal cap
// displacement u_y, from the mean ground coordinate G and the mean
// cap-level resistance Q of the piles, the reference level x_b and the cap
// thickness t; `resists` is false when the cap option gives no load. The
// load acts against the cap's movement relative to the soil at the cap
// level (a relative movement of nothing counts as one along +Y).
//   force       (0, -R_s, M_s): subtracted from the pile resultant
//   signed_r    R_s, the signed horizontal force (table value)
//   lever       position of the resultant below the reference (table value)
struct EmbeddedLoad2D {
    std::array<double, 3> force{};
    double signed_r = 0.0;
    double lever = 0.0;
};
EmbeddedLoad2D embedded_cap_load_2d(double G, double Q, double x_b, double t, bool resists, double u_y);

// Means of the ground coordinate and of the cap-level resistance over the
// piles as the last force resultant left them; both 0 without piles.
void passive_means(double& ground, double& p_cap);

// The lateral movement of the cap at u relative to the soil at the cap
// level, as the embedded cap's load measures it: the length of the y-z
// vector in 3D (n 6), its size along Y in 2D (n 3).
double cap_lateral_move(const CapVector& u, int n);

// CAPPASSIVE(force out 6, u in 6, status io): load of the soil on the cap at
// u. Writes the cap's lateral movement relative to the soil at u to the cap
// state, then runs the force resultant of the group at u to refresh the
// per-pile ground and cap-level resistance (its result is not used), a
// pile's own curves at the cap level read at that movement. The load acts
// against that relative movement, along it in the y-z plane.
void CAPPASSIVE(double* force, const CapVector& u, std::int32_t& status);
// The load of CAPPASSIVE at u from the ground and cap-level resistance of
// the piles as their last evaluation left them (the piles not evaluated
// again); writes the cap's relative lateral movement to the cap state.
void passive_force(double* force, const CapVector& u);
// CAPPASSTIFF(K out 36, u, status io): central differences of CAPPASSIVE
// with the pile step rule, twelve evaluations, status not tested between
// them.
void CAPPASSTIFF(double* k, const CapVector& u, std::int32_t& status);

// The embedded cap's force on the cap at u in 3D by its lateral model
// (force out 6): the equivalent lateral load (CAPPASSIVE, or with
// refresh_piles false passive_force on the piles' last evaluation) or the
// cap member (CAPSPFORCE). False, force untouched, when the cap is not
// embedded or its lateral model gives it no resistance.
bool embedded_cap_force_3d(double* force, const CapVector& u, bool refresh_piles, std::int32_t& status);
// Its tangent at u by the lateral model (K out 36): CAPPASSTIFF or CAPSPSTIFF.
void embedded_cap_stiffness_3d(double* k, const CapVector& u, std::int32_t& status);
// What the passive-resistance table prints of a 3D force of the embedded
// cap: the sizes of its horizontal components and the lever of the
// resultant (Mz / Fy, else -My / Fz, else the last pile's head level).
struct PassiveTableValues {
    double force_y = 0.0, force_z = 0.0, lever = 0.0;
};
PassiveTableValues passive_table_values(const CapVector& force);

// CAPSPNODES(status): nodes and layer map of the cap member. Status 3 after
// the fatal-error record when a node lies below the deepest layer; a status
// set before is otherwise left as it is.
void CAPSPNODES(std::int32_t& status);
// CAPSPLLP(head in, planes, forces out, status io, soil in): soil forces on
// the member at its head, member axes, for a rigid member displacement in
// `planes` lateral planes (2 in 3D; 1, the plane y, in 2D).
//   head    per plane the head deflection and rotation: (uy, rz), then (uz, ry)
//   forces  per plane the shear and moment: (fy, mz), then (fz, my)
//   soil    per plane the soil's movement along the member (none: at rest)
// The springs act on the deflection relative to the soil: the moduli follow
// its signed value in one plane, the magnitude of its vector in two.
void CAPSPLLP(const double* head, int planes, double* forces, std::int32_t& status, const double* soil = nullptr);
// CAPSPMEMB(force out 6, member-head displacement in 6 (cap axes), status io,
// soil): member head forces in cap axes, with the soil's lateral movement at
// the cap level (global axes); no axial force, no torsion.
void CAPSPMEMB(double* force, const double* head_disp, std::int32_t& status, const LateralMove& soil = {});
// CAPSPFORCE(force out n, u in n, n, status io): force of the member on
// the cap at the origin for the cap displacement u, n = 6 in 3D, n = 3 in
// 2D ((0, V, M + x0 V) for the member head at x0), the member in the soil
// moving as it does at the cap level; zero when the status is or becomes
// non-zero.
void CAPSPFORCE(double* force, const double* u, int n, std::int32_t& status);
// CAPSPSTIFF(K out 36, u, status io): central differences of CAPSPFORCE
// with the pile step rule.
void CAPSPSTIFF(double* k, const CapVector& u, std::int32_t& status);

}  // namespace pilecap::cap
