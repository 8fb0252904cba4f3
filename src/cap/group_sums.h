// Force resultant and tangent stiffness of the pile group at the cap origin,
// each a sum over the piles of one independent single-pile evaluation.
//
// Both sums run as OpenMP loops over the piles with static scheduling. Every
// pile writes its contribution (already moved to the origin) into its own
// slot; after the loop one thread adds the slots in pile order, so the
// result does not depend on the number of threads. Pile failure codes
// (fail_code) and run statuses are kept per pile too, and the
// lowest-numbered failed pile's code is the one left; warning records
// raised inside the loop reach their files in pile order.
#pragma once

#include <cstdint>
#include "model/pile_job.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Every routine here takes first the job of the evaluation (model/pile_job.h):
// the kind of pass and whether warnings are recorded, handed unchanged to
// every pile.
//
// Response of one pile: head forces on the cap (6, global axes, at the pile
// head) for a head displacement (6, global axes); status is the pile's own
// run-status cell.
using PileResponseFn = void (*)(const PileJob& job, std::int32_t pile, double* forces, const double* head_disp,
                                std::int32_t& status);
// Tangent stiffness of one pile at its head (6 x 6, column by column, global
// axes) at a head displacement, over difference steps sized to it.
using PileStiffnessFn = void (*)(const PileJob& job, std::int32_t pile, double* k, const double* head_disp,
                                 std::int32_t& status);

// The single-pile routines the group sums call. They point at the pile
// solutions; a test may point them at a simpler pile model and must restore
// them afterwards.
struct PileResponseSeam {
    PileResponseFn response;
    PileStiffnessFn stiffness;
};
PileResponseSeam default_pile_response_seam();
inline PileResponseSeam pile_response_seam = default_pile_response_seam();

// FVEC: resultant at the cap origin of all pile-head forces, n = 6 in 3D,
// n = 3 in 2D.
//   R       out  n forces at the origin: (Fx, Fy, Fz, Mx, My, Mz) in 3D;
//                (vertical, horizontal, moment) in 2D, the sum over the
//                rows of piles of n_in_group T (N, V, M), T the row's transform
//   u       in   n cap displacements at the origin (2D: X vertical,
//                Y horizontal, rotation)
//   n       in   6 or 3
//   status  io   run status; when a pile leaves a non-zero status, that pile
//                and every later pile are left out of R (as a serial pass
//                would leave them) and the lowest-numbered pile's status is
//                returned. Every pile is evaluated.
// Adds the loop's wall-clock time to t_parallel of RunTiming (3D), or in 2D
// to t_parallel on iteration passes and to t_print on final and stiffness
// passes.
void FVEC(const PileJob& job, double* R, const double* u, int n, std::int32_t& status);
// FVEC, and besides the sizes of the piles' own head forces (head_sizes,
// out, 2 values): the sum over the piles of the size of each head's force,
// and of the size of its moment, at the head (a 2D row counts n_in_group
// times). Sizes, not the resultant: nil only where no pile carries anything.
void FVEC(const PileJob& job, double* R, const double* u, int n, std::int32_t& status, double* head_sizes);

// FVECS: the resultants at m cap displacements, as m calls of FVEC one
// after another give them, in one pile loop: each pile is evaluated at the
// m displacements in turn on its thread, so the loop starts once and the
// piles' work is m times larger (the central differences of a 2D group).
//   R       out  m x n forces, resultant k at R + n k
//   u       in   m x n cap displacements, displacement k at u + n k
//   status  io   as for FVEC, taken from one resultant to the next: once a
//                resultant leaves a non-zero status where it entered 0, the
//                later ones are evaluated again with that status, each by
//                a loop of its own, as FVEC gives them. Warnings and failure
//                codes are written resultant by resultant, each in pile order.
//   cap_p   out  when not null, m values: the mean over the piles of the
//                cap-level resistance each resultant's evaluation left
//                (the equivalent lateral load of an embedded cap), as the
//                embedded cap's means would read it after that resultant alone
//   round_failure  out  when not null, m values: the code of the lowest-
//                numbered pile whose solution failed the step in that
//                resultant (0 where none did); such codes are then left to
//                the caller, not merged into the solver state
//   head_sizes  out  when not null, 2 x m values: for each resultant the
//                sums of the piles' head force and moment sizes, as FVEC
//                gives them
//   cap_moves  in   when not null, m values: the cap's lateral movement at
//                which resultant k's piles read their own curves at the cap
//                level (the job's cap_move for that resultant alone), so
//                that the cap-level resistance of each displacement is its
//                own
// The loop's wall-clock time is charged as FVEC charges it.
void FVECS(const PileJob& job, double* R, const double* u, int m, int n, std::int32_t& status,
           double* cap_p = nullptr, std::int32_t* round_failure = nullptr, double* head_sizes = nullptr,
           const double* cap_moves = nullptr);

// Response of one pile of a 2D group at its head, in pile axes: the forces
// (axial N already times axial_load_factor, lateral V, moment M) for the
// head displacement d (axial, lateral, rotation). T (9, column by column)
// takes pile-axes forces to the cap origin; status is the pile's own cell.
using PileResponse2DFn = void (*)(const PileJob& job, std::int32_t pile, const double* d, const double* T,
                                  double* force, std::int32_t& status);
// The 2D pile head: AXIALRESP<1>, PILENODES<1> and LLPSOLVE<1> in that order
// (V and M stay 0 when the lateral solution does not close).
void pile_head_response_2d(const PileJob& job, std::int32_t pile, const double* d, const double* T, double* force,
                           std::int32_t& status);
// The routine FVEC calls per pile of a 2D group; a test may point it at a
// simpler pile model and must restore it afterwards.
inline PileResponse2DFn pile_response_2d_seam = &pile_head_response_2d;

// STIFF: tangent stiffness of the group at the cap origin.
//   K          out  6 x 6, column by column: K(i, j) = dR_i / du_j
//   u          in   6 cap displacements at the origin
//   status     io   run status; every pile contributes whatever its status;
//                   the lowest-numbered pile's non-zero status is returned
// Adds the loop's wall-clock time to t_parallel (iteration passes) or to
// t_print (final passes) of RunTiming.
void STIFF(const PileJob& job, double* K, const double* u, std::int32_t& status);

}  // namespace pilecap::cap
