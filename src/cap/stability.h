// Stability of a converged state of the rigid cap, judged on the group's own
// response.
//
// A state is unstable where the group's force pushes the cap further along
// some movement: past a peak of the group's resistance, on its falling
// branch. The tangent names the movement to look at: the elimination of
// the tangent as assembled (not a symmetrised copy) on its diagonal gives
// its least pivot, and the movement that pivot belongs to, the one whose
// force lies along that pivot's row alone (the back-substitution of the
// upper factor with that movement at one). Where every pivot is positive
// beyond rounding, or the tangent is flat along what is left (piles on the
// plateaus of their curves, no two movements driving each other), nothing
// gives way. Otherwise the piles are evaluated a small movement either side
// of the state along that direction: the state is unstable only where the
// unbalanced force grows along the movement, beyond what the pile solutions
// leave unsettled. The tangent alone cannot decide: about a deflection nil,
// where the soil's resistance grows faster than linearly, each of its
// columns is a secant over its own difference step, and the tangent of a
// stable single pile is indefinite.
//
// For a linear response (F = K u) the test gives the sign of the least
// pivot of K along its direction; for a symmetric K the eigenvalue answer.
#pragma once

#include <cstddef>

#include "cap/cap_solve_work.h"
#include "cap/line_search.h"
#include "cap/layers.h"

namespace pilecap::cap {

// The movement either side of the state at which the response is read, in
// inches (converted to the run's length unit).
inline constexpr double STABILITY_PROBE_IN = 0.01;

// The movement along which the tangent k (as assembled; sign makes a
// resisting group's stiffness positive: -1 in 3D, +1 in 2D) may give way:
// suspect where a pivot lies below minus ROUNDING of its kind or,
// once the pivots left are nil, two movements are coupled beyond it. v is
// scaled so that its largest translation, or its largest rotation times
// the lever, is one length unit. reference is the stiffness of the tangent
// along v at the scale of its kinds: the largest diagonal term of each kind
// times the square of v's components of that kind.
struct GiveWay {
    bool suspect = false;
    CapVector v{};
    double reference = 0.0;
};
GiveWay give_way_direction(const CapMatrix& k, int n, double sign, double lever);

// True where the unbalanced forces r_plus and r_minus at the state moved by
// +h v and -h v show the group's force pushing further along v: the
// unbalance grows along v by more than tolerance (at least
// ROUNDING) times the reference stiffness.
bool pushes_further(const CapVector& r_plus, const CapVector& r_minus, const GiveWay& g, int n, double sign,
                    double h, double tolerance);

// Stability of a state whose tangent is k: response(offset, r) evaluates
// the unbalanced force r at the state moved by offset (false where a pile
// does not evaluate there: the tangent's answer stands).
template <class Response>
bool state_stable(const CapMatrix& k, int n, double sign, double lever, double h, double tolerance,
                  Response&& response) {
    const GiveWay g = give_way_direction(k, n, sign, lever);
    if (!g.suspect) return true;
    CapVector plus{}, minus{}, r_plus{}, r_minus{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        plus[i] = h * g.v[i];
        minus[i] = -h * g.v[i];
    }
    if (!response(plus, r_plus) || !response(minus, r_minus)) return false;
    return !pushes_further(r_plus, r_minus, g, n, sign, h, tolerance);
}

}  // namespace pilecap::cap
