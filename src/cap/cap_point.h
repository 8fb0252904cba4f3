// Loads and displacements given at a point of definition (X, Y, Z) instead
// of the cap origin.
//
// Per degree of freedom i the case gives either the load (flag 1; the
// loads reach the solver already moved to the origin), or the displacement
// at the point (flag 0), or both (any other flag, which the equations treat
// as load given). The solver then solves, in every iteration, for the n
// increments at the origin and n companion unknowns: for each displacement
// given, the force at the point that imposes it. With the transfer vectors
//   t_1 = e_1 + Z e_5 - Y e_6, t_2 = e_2 - Z e_4 + X e_6,
//   t_3 = e_3 + Y e_4 - X e_5, t_4..6 = e_4..6,
// the point displacement of an origin displacement u is d_i(u) = t_i . u.
//
// The kernels serve 3D (n = 6: ux, uy, uz, rx, ry, rz) and 2D (n = 3: X, Y
// and the rotation, the components 1, 2 and 6 of the 3D vectors, Z = 0).
// Vectors hold n values; the system matrix A is 2n x 2n, column by column
// with leading dimension 2n: A(i, j) at [(i - 1) + (j - 1) 2n].
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "cap/cap_solve_work.h"
#include "model/cap_load.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Point displacement d_i(u), i = 1..n (out n values).
void point_displacement(const double* u, const double* xyz, double* d, int n = 6);

// PODSYSTEM: A := [[k, T], [T', 0]] with column n + i of T the transfer
// vector t_i for every displacement given; 1 on the diagonal of the rows of
// the loads given.
void PODSYSTEM(double* A, const double* k, const double* xyz, const std::int32_t* flags, int n = 6);
// PODRHS: b := (r, point_disp - d(u) where given, else 0), c := (f,
// point_disp where given, else 0).
void PODRHS(double* b, double* c, const double* r, const double* f, const double* point_disp, const double* u,
            const double* xyz, const std::int32_t* flags, int n = 6);
// One solve of an iteration: b and c := PODRHS, s := the solution of the
// system PODSYSTEM builds from the stiffness k (n x n): s(1..n) the
// increments at the origin, s(n + i) the force at the point that holds a
// given displacement i (0 where the load is given). The given displacements
// are not unknowns: in the displacements at the point the system is reduced
// to the rows and columns of the loads given, whose stiffness is inverted
// (MATINV_CHECKED); a given displacement's increment is its gap exactly.
// singular := 1, and s is not computed, when that stiffness cannot be
// inverted.
void point_solve(const double* k, double* b, double* c, double* s, const double* r, const double* f,
                 const double* point_disp, const double* u, const double* xyz, const std::int32_t* flags, int n,
                 std::int32_t& singular);
// PODSHIFT: the values at the point for the cap tables. differs := 0 (and
// nothing else) when the point is the origin; otherwise point_disp_out :=
// d(u), point_load_out := the loads F moved about the point, and for every
// load given alone (flag 1) the given load, which also replaces F for a force.
void PODSHIFT(const double* u, double* load, const double* xyz, double* point_disp_out, double* point_load_out,
              const double* given_loads, const std::int32_t* flags, std::int32_t& differs, int n = 6);
// PODMARK: "*" after the given values: load marks where a load is given
// (flag not 0), displacement marks where a displacement is given.
void PODMARK(const std::int32_t* flags, std::string& load_marks, std::string& disp_marks, int n = 6);

// Off-diagonal terms of an n x n stiffness limited in magnitude to half of
// either diagonal term of their row and column, signs kept.
void limit_off_diagonal(double* k, int n);

// Use in the solver. point_increment solves one iteration's increment w.du
// through the 2n x 2n system of the n = w.n cap displacements (limiting k
// on a step's first iteration and writing the system rows to the dump);
// false when the system cannot be inverted. The step hooks of the 3D
// solver keep the dump's sums and totals over the accepted steps.
bool point_increment(CapSolveWork& w);
void point_step_start(CapSolveWork& w);
void point_step_accepted(CapSolveWork& w);
void point_step_failed(CapSolveWork& w);
// The increment rows "DDUV" to "RUV" of the iteration dump.
void dump_point_increment(const CapSolveWork& w);

// Cap conditions of an analysis point for TABLE L (n values used: 3 in
// 2D, 6 in 3D).
struct PointConditions {
    std::array<double, 3> xyz{};            // point of definition (X, Y, Z; Z = 0 in 2D)
    std::array<std::int32_t, 6> flags{};    // 0 displacement given, else load given
    std::array<double, 6> given_loads{};    // loads given at the point times the load factor reached
    std::array<double, 6> origin_load{};    // load at the origin in equilibrium with the piles of the last iteration
};

}  // namespace pilecap::cap
