// Acceleration of the secant iteration of a laterally loaded pile. The plain
// iteration solves the pile on the soil moduli of its last deflections and
// takes the new deflections whole. Near the lateral capacity of a short pile
// on softening p-y curves (cyclic clay below free water), or near a hinge,
// the deflections can creep for hundreds of iterations along a nearly
// neutral mode, the rotation of the pile about its pivot, before they
// settle: the case's iteration limit ends them first. Where the plain
// iteration reaches its limit, the solve is taken again from the middle of
// it with a mixed update (Anderson mixing of depth MIXING_DEPTH): the next
// iterate combines the last solves so that the combination of their changes
// is the least in the least-squares sense,
//     x(k+1) = G(x(k)) - sum_j gamma_j (G(x(j+1)) - G(x(j))),
// gamma minimising |f(k) - sum_j gamma_j (f(j+1) - f(j))|, f = G(x) - x,
// G the solve on the moduli of x. For a linear map G it finds the fixed
// point within as many steps as the map has modes to remove.
// Closure is judged, as in the plain iteration, on the whole change
// G(x) - x at the state reached, never on the mixed step, so a closed pile
// is a fixed point of the plain iteration within the tolerance.
#pragma once

#include <span>

#include "pile/bending_stiffness.h"

namespace pilecap::pile {

// Past solves the mixed update combines.
inline constexpr int MIXING_DEPTH = 5;
// Entries of a stacked iterate: both planes, every slot.
inline constexpr int MIXING_SIZE = 2 * NODE_SLOTS;

// History of the mixed iteration of one solve.
struct SecantMixing {
    int size = 0;    // entries of each stacked vector
    int stored = 0;  // differences held, at most MIXING_DEPTH, the oldest first
    bool have_last = false;
    double f_last[MIXING_SIZE] = {};
    double g_last[MIXING_SIZE] = {};
    double dF[MIXING_DEPTH][MIXING_SIZE] = {};
    double dG[MIXING_DEPTH][MIXING_SIZE] = {};

    void reset(int entries) {
        size = entries;
        stored = 0;
        have_last = false;
    }
};

// One mixed update: from the iterate x and its solve g = G(x) (stacked alike,
// mix.size entries each) the next iterate into `next`; the history takes
// the pair. Without a history, or where the past changes are nearly
// dependent, the next iterate is g (the plain update), and the history
// restarts from this pair.
void mixed_update(SecantMixing& mix, std::span<const double> x, std::span<const double> g, std::span<double> next);

}  // namespace pilecap::pile
