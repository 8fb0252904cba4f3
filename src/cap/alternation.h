// The watch over the corrections of one load step, the same on every cap
// (the rigid cap in 2D and 3D, the plate), whatever the size of its state:
// an iteration caught between two states, and a correction that carries a
// component nil by symmetry past zero.
//
// An iteration caught between two states: each correction undoes the one
// before. It arises where the tangent is about half as stiff as the piles
// between the two states (a component nil by symmetry where the resistance
// grows faster than linearly from zero, the cube-root law of soft clay: the
// difference tangent about zero is too soft, and the component jumps from
// +a to -a). The fixed point lies halfway; the iteration moves there. The
// unbalance of such states shrinks only slowly, which the line search's
// sufficient decrease accepts; an alternation that keeps coming back is an
// iteration going round, which the line search's stall rule ends.
//
// Either finding calls for the tight difference steps of the piles'
// tangents (pile::stiffness_steps): about zero deflection the difference
// quotient over the whole step is the secant over it, too soft to settle
// there; a component nearer zero than its step then takes a step of its own
// size.
#pragma once

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "model/input_records.h"
#include "model/units.h"
#include "pile/pile_response.h"
#include "cap/layers.h"

namespace pilecap::cap {

struct CycleWatch {
    static constexpr double UNDONE = 0.05;  // |du + du_prev| <= this x |du|: undone
    std::vector<double> previous;           // the correction before, none where empty
};

// The latest correction of a step as the watch reads it: its components
// (du), the state they took the cap to (u, the whole displacements, not the
// step's share), which components are translations (component i where
// i % block < translations; the others are rotations), whether each part
// passed its displacement test on this correction, and the floors of the
// difference steps of a translation (in the run's length unit) and of a
// rotation.
struct CorrectionView {
    std::span<const double> du;
    std::span<const double> u;
    int block = 6;
    int translations = 3;
    bool converged[2] = {false, false};  // translations, rotations
    double step_translation = 0.0;
    double step_rotation = 0.0;
    int part(std::size_t i) const { return static_cast<int>(i % static_cast<std::size_t>(block)) < translations ? 0 : 1; }
};

// The floors of the difference steps, a translation's in the run's length
// unit, set on a view.
inline void set_step_floors(CorrectionView& c) {
    c.step_translation = length_from_inches(DIFFERENCE_STEP_IN, run_control.units_system);
    c.step_rotation = DIFFERENCE_STEP_RAD;
}

// A tangent too soft to hold a component at zero: a correction that carries
// the component, within the floor of its difference step of zero (step),
// past zero to a larger size (from before to after). Where a component is
// nil by symmetry and the resistance grows faster than linearly from zero,
// each correction overshoots zero by more than the component was, and the
// component grows from rounding to the size of the step before the
// iteration alternates about it.
inline bool overshoots_zero(double before, double after, double step) {
    return before * after < 0.0 && std::fabs(after) > std::fabs(before) && std::fabs(after) < step;
}

// A tangent that drives a component away from zero: within the floor of
// its difference step of zero (step), the correction (du) carries the
// component further out on its own side than the correction before (prev)
// did. A component on its way to a value of its own gets there by
// corrections that shrink; one nil but for rounding, which the tangent's
// difference quotients about zero (secants of a curve that rises faster
// than linearly, over unequal movements of the translation and the rotation
// steps) hold with the wrong sign, grows by corrections that grow, until
// the iteration stalls far from its load's state.
inline bool strays_from_zero(double before, double du, double prev, double step) {
    return before * du > 0.0 && du * prev > 0.0 && std::fabs(du) > std::fabs(prev) && std::fabs(before + du) < step;
}

// True when the correction overshoots zero or strays from it in any
// component, translations against the translation step's floor, rotations
// against the rotation's; prev: the correction before (none where empty).
inline bool correction_overshoots_zero(const CorrectionView& c, const std::vector<double>& prev) {
    for (std::size_t i = 0; i < c.du.size(); ++i) {
        const double step = c.part(i) == 0 ? c.step_translation : c.step_rotation;
        const double before = c.u[i] - c.du[i];
        if (overshoots_zero(before, c.u[i], step)) return true;
        if (prev.size() == c.du.size() && strays_from_zero(before, c.du[i], prev[i], step)) return true;
    }
    return false;
}

// True when every part of the correction (translations, rotations) either
// passes its displacement test or undoes the correction before it (|du +
// du_prev| <= UNDONE |du| over the part), and one part at least undoes it:
// the iteration alternates between two states.
inline bool alternates(const CorrectionView& c, const std::vector<double>& previous) {
    if (previous.size() != c.du.size()) return false;
    double size[2] = {0.0, 0.0}, sum[2] = {0.0, 0.0};
    for (std::size_t i = 0; i < c.du.size(); ++i) {
        const int p = c.part(i);
        size[p] += c.du[i] * c.du[i];
        sum[p] += (c.du[i] + previous[i]) * (c.du[i] + previous[i]);
    }
    bool undone_any = false;
    for (int p = 0; p < 2; ++p) {
        if (c.converged[p]) continue;
        const double s = std::sqrt(size[p]);
        if (!(s > 0.0) || std::sqrt(sum[p]) > CycleWatch::UNDONE * s) return false;
        undone_any = true;
    }
    return undone_any;
}

// What the watch finds in the latest correction: the tight difference steps
// called for, the state to be moved halfway back along it.
struct CycleFinding {
    bool tighten = false;
    bool halfway = false;
};

// The latest correction watched: an alternation takes the state halfway
// back and starts the watch afresh (the half correction is no correction of
// the cycle); otherwise the correction is kept for the next.
inline CycleFinding watch_correction(CycleWatch& w, const CorrectionView& c) {
    CycleFinding f;
    f.tighten = correction_overshoots_zero(c, w.previous);
    if (alternates(c, w.previous)) {
        f.tighten = f.halfway = true;
        w.previous.clear();
    } else {
        w.previous.assign(c.du.begin(), c.du.end());
    }
    return f;
}

}  // namespace pilecap::cap
