// Load factor of a target-deflection iteration by linear interpolation in the
// history of the point's (load factor, computed displacement) pairs.
#include "stiffness/target_factor.h"

#include <cmath>

#include "model/single_precision.h"
#include "stiffness/layers.h"


namespace pilecap::stiffness {

namespace {

// Moves the newest pair n before the first earlier pair of larger factor, so
// the history stays ordered by factor (a pair of equal factor goes after).
void order_newest_pair(EstimationState& e, int n) {
    const double fn = e.history_factor(n);
    const double dn = e.history_disp(n);
    int k = 1;
    while (k < n && !(e.history_factor(k) > fn)) ++k;
    for (int j = n; j > k; --j) {
        e.history_factor(j) = e.history_factor(j - 1);
        e.history_disp(j) = e.history_disp(j - 1);
    }
    e.history_factor(k) = fn;
    e.history_disp(k) = dn;
}

}  // namespace

// STFESTFACT: reads `history_count`, the pairs and `target`; writes
// `load_factor`. Empty history: 0. One pair: target x factor / displacement
// (1.0 for a displacement of at most 1e-4). More pairs: linear interpolation
// in the first interval whose displacements, taken in the sense of the
// target, reach it; extrapolation along the first or the last interval
// outside them. No status.
void STFESTFACT(EstimationState& e) {
    const int n = e.history_count;
    if (n <= 0) {
        e.load_factor = 0.0;
        return;
    }
    if (n == 1) {
        const double d1 = e.history_disp(1);
        e.load_factor = std::fabs(d1) > f32(0.0001f) ? e.target * e.history_factor(1) / d1 : 1.0;
        return;
    }
    const double previous = e.history_factor(n);  // factor of the last analysis
    order_newest_pair(e, n);
    // The intervals are searched on the displacement measured in the sense
    // of the target, so that a negative target is bracketed as a positive
    // one is (the displacements then grow more negative with the factor).
    const double s = e.target < 0.0 ? -1.0 : 1.0;
    const double target = s * e.target;
    auto disp = [&](int i) { return s * e.history_disp(i); };
    int lo = 1, hi = 2;
    if (disp(1) >= target) {
        lo = 1;
        hi = 2;
    } else if (target >= disp(n)) {
        lo = n - 1;
        hi = n;
    } else {
        for (int i = 2; i <= n; ++i) {
            if (disp(i) >= target) {
                lo = i - 1;
                hi = i;
                break;
            }
        }
    }
    const double dd = disp(hi) - disp(lo);
    // Two analyses with the same displacement give no slope to follow: keep
    // the factor of the last analysis instead of dividing by zero.
    if (dd == 0.0) {
        e.load_factor = previous;
        return;
    }
    e.load_factor = e.history_factor(lo) + (target - disp(lo)) * (e.history_factor(hi) - e.history_factor(lo)) / dd;
}

}  // namespace pilecap::stiffness
