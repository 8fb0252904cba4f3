// Load factor of a target-deflection iteration from the history of the
// point's (load factor, computed displacement) pairs.
#include "stiffness/target_factor.h"

#include <algorithm>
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

// Largest change of the load factor in one extrapolation, up or down: the
// first analyses of a soil that softens are far stiffer than the state the
// target asks for, and a linear guess from them lands far beyond it.
constexpr double EXTRAPOLATION_CAP = 10.0;

// `proposed` kept within EXTRAPOLATION_CAP times `from` either way; a
// factor of the other sign is left as it is.
double capped(double proposed, double from) {
    if (!(proposed > 0.0 && from > 0.0)) return proposed;
    return std::min(std::max(proposed, from / EXTRAPOLATION_CAP), from * EXTRAPOLATION_CAP);
}

// STFESTFACT: reads `history_count`, the pairs and `target`; writes
// `load_factor`. Empty history: 0. One pair: target x factor / displacement
// (1.0 for a displacement of at most 1e-4), at most EXTRAPOLATION_CAP times
// the factor either way. More pairs: the interval of the history that
// brackets the target (the pairs nearest to it on both sides), or the first
// or last interval outside them; along it a secant in log(factor) against
// log(displacement), where the displacement grows as a power of the factor
// (linear soil: a power of one) and the secant converges in a few
// iterations where a linear one creeps towards the target from its far
// end; a straight line where a factor or a displacement of the interval is
// not positive. An extrapolation moves at most EXTRAPOLATION_CAP times the
// factor of the nearest pair. No status.
void STFESTFACT(EstimationState& e) {
    const int n = e.history_count;
    if (n <= 0) {
        e.load_factor = 0.0;
        return;
    }
    if (n == 1) {
        const double d1 = e.history_disp(1), f1 = e.history_factor(1);
        e.load_factor = std::fabs(d1) > f32(0.0001f) ? capped(e.target * f1 / d1, f1) : 1.0;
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
    int lo = 1, hi = 2, nearest = 0;  // nearest: the pair an extrapolation starts from
    if (disp(1) >= target) {
        nearest = 1;
    } else if (target >= disp(n)) {
        lo = n - 1;
        hi = n;
        nearest = n;
    } else {
        for (int i = 2; i <= n; ++i) {
            if (disp(i) >= target) {
                lo = i - 1;
                hi = i;
                break;
            }
        }
    }
    const double fl = e.history_factor(lo), fh = e.history_factor(hi);
    const double dl = disp(lo), dh = disp(hi);
    // Two analyses with the same displacement give no slope to follow: keep
    // the factor of the last analysis instead of dividing by zero.
    if (dh == dl) {
        e.load_factor = previous;
        return;
    }
    const bool logs = fl > 0.0 && fh > 0.0 && dl > 0.0 && dh > 0.0 && target > 0.0;
    double f = 0.0;
    if (logs)
        f = fl * std::exp(std::log(target / dl) * std::log(fh / fl) / std::log(dh / dl));
    else
        f = fl + (target - dl) * (fh - fl) / (dh - dl);
    e.load_factor = nearest > 0 ? capped(f, e.history_factor(nearest)) : f;
}

}  // namespace pilecap::stiffness
