// Load factor of a target-deflection iteration from the history of the
// point's (load factor, computed displacement) pairs.
//
// The search looks at every pair analysed, not only the last two: the
// displacement need not grow with the factor (the vertical load of a
// battered group turns its cap one way, the lateral load the other, so a
// rotation first grows, then turns back), and the factor may be negative.
#include "stiffness/target_factor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "model/single_precision.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// Largest change of the load factor in one extrapolation, up or down: the
// first analyses of a soil that softens are far stiffer than the state the
// target asks for, and a linear guess from them lands far beyond it.
constexpr double EXTRAPOLATION_CAP = 10.0;

// Moves the newest pair n before the first earlier pair of larger factor, so
// the history stays ordered by factor (a pair of equal factor goes after).
void order_newest_pair(EstimationState& e, int n) {
    const double fn = e.history_factor(n);
    const double dn = e.history_disp(n);
    const double tn = e.history_tried(n);
    int k = 1;
    while (k < n && !(e.history_factor(k) > fn)) ++k;
    for (int j = n; j > k; --j) {
        e.history_factor(j) = e.history_factor(j - 1);
        e.history_disp(j) = e.history_disp(j - 1);
        e.history_tried(j) = e.history_tried(j - 1);
    }
    e.history_factor(k) = fn;
    e.history_disp(k) = dn;
    e.history_tried(k) = tn;
}

bool same_factor(double a, double b) { return std::fabs(a - b) <= FACTOR_RESOLUTION * std::max(std::fabs(a), std::fabs(b)); }

// The history seen from the target: the displacement taken in the sense of
// the target (so a negative target is approached as a positive one) and its
// excess over the target.
struct Search {
    const EstimationState& e;
    int n;
    double sense;   // +1, or -1 for a negative target
    double target;  // the size of the target

    double f(int k) const { return e.history_factor(k); }
    double v(int k) const { return sense * e.history_disp(k); }
    double g(int k) const { return v(k) - target; }
    // The pair of an analysis that carried its whole load.
    bool whole(int k) const { return e.history_tried(k) == f(k); }
    // A factor reached or tried by an analysis of the history, or tried by
    // one that stopped short.
    bool analysed(double factor) const {
        for (int k = 1; k <= n; ++k)
            if (same_factor(factor, f(k)) || same_factor(factor, e.history_tried(k))) return true;
        for (int k = 1; k <= e.stopped_count; ++k)
            if (same_factor(factor, e.stopped_factor(k))) return true;
        return false;
    }
    // The nearest factors on either side of 0 whose analysis stopped short.
    double stop_above() const {
        double b = std::numeric_limits<double>::infinity();
        for (int k = 1; k <= e.stopped_count; ++k)
            if (e.stopped_factor(k) > 0.0) b = std::min(b, e.stopped_factor(k));
        return b;
    }
    double stop_below() const {
        double b = -std::numeric_limits<double>::infinity();
        for (int k = 1; k <= e.stopped_count; ++k)
            if (e.stopped_factor(k) < 0.0) b = std::max(b, e.stopped_factor(k));
        return b;
    }
    // A factor short of every stop on its side, and not analysed yet.
    bool open(double factor) const {
        return std::isfinite(factor) && factor < stop_above() && factor > stop_below() && !analysed(factor);
    }
    // Factor and displacement of both pairs positive: a secant in logs.
    bool logs(int a, int b) const { return f(a) > 0.0 && f(b) > 0.0 && v(a) > 0.0 && v(b) > 0.0 && target > 0.0; }
    // The factor at the target along the secant of pairs a and b (in
    // log(factor) against log(displacement) where both are positive: the
    // displacement grows as a power of the factor, a power of one in linear
    // soil, and such a secant converges in a few iterations where a straight
    // one creeps towards the target from its far end); NaN without a slope.
    double secant(int a, int b) const {
        if (g(a) == g(b) || f(a) == f(b)) return std::nan("");
        if (logs(a, b)) return f(a) * std::exp(std::log(target / v(a)) * std::log(f(b) / f(a)) / std::log(v(b) / v(a)));
        return f(a) - g(a) * (f(b) - f(a)) / (g(b) - g(a));
    }
};

// The midpoint of the widest gap that the factors analysed leave inside
// (lo, hi) (the ends, and factors tried there by analyses that stopped
// short); none when that gap is too narrow for a new factor.
std::optional<double> widest_gap_middle(const Search& s, double lo, double hi) {
    std::vector<double> cuts{lo, hi};
    for (int k = 1; k <= s.n; ++k) {
        const double t = s.e.history_tried(k);
        if (t > lo && t < hi) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    std::size_t widest = 0;
    for (std::size_t j = 1; j + 1 < cuts.size(); ++j)
        if (cuts[j + 1] - cuts[j] > cuts[widest + 1] - cuts[widest]) widest = j;
    const double mid = 0.5 * (cuts[widest] + cuts[widest + 1]);
    if (s.analysed(mid)) return std::nullopt;
    return mid;
}

// Steps in a row that have kept the far end of bracket (k, k + 1): where
// the newest pair is an end, the other end was kept by this step, and by
// the steps before it that kept the same end; 0 where the newest pair is
// no end of the bracket.
int kept_steps(const Search& s, int k, double newest) {
    const double lo = s.f(k), hi = s.f(k + 1);
    if (lo != newest && hi != newest) return 0;
    const double kept = lo == newest ? hi : lo;
    return s.e.kept_steps >= 1 && s.e.kept_end == kept ? s.e.kept_steps + 1 : 1;
}

// A step inside bracket (k, k + 1). Where one end has been kept by two
// steps in a row, the middle of the bracket (a secant that keeps a far end
// creeps towards the target from the near one, so the bracket is halved:
// it at least halves every two analyses). Where the newest pair is an end
// and its neighbour outside the bracket lies nearer to it than the other
// end, the steps have been closing in from that side: the secant through
// those two, where it falls inside. Else the secant of the ends. Where
// neither falls strictly inside without repeating a factor analysed, the
// middle of the widest gap left; none when the bracket has no room for a
// new factor.
std::optional<double> bracket_step(const Search& s, int k, double newest) {
    const double lo = s.f(k), hi = s.f(k + 1);
    if (kept_steps(s, k, newest) >= 2) return widest_gap_middle(s, lo, hi);
    auto fits = [&](double f) { return std::isfinite(f) && f > lo && f < hi && !s.analysed(f); };
    const int end = lo == newest ? k : hi == newest ? k + 1 : 0;
    const int outer = end == k ? k - 1 : end == k + 1 ? k + 2 : 0;
    if (outer >= 1 && outer <= s.n && std::fabs(s.f(outer) - newest) < hi - lo) {
        const double f = s.secant(end, outer);
        if (fits(f)) return f;
    }
    const double f = s.secant(k, k + 1);
    if (fits(f)) return f;
    return widest_gap_middle(s, lo, hi);
}

// The bracket chosen and its step.
struct BracketStep {
    int k = 0;
    double factor = 0.0;
};

// The step inside the bracket nearest factor 0 (the smallest load that gives
// the target) of those that have room for one: a bracket is a pair of
// neighbouring factors whose displacements lie on either side of the
// target. `narrowed` tells that a bracket without room was seen.
std::optional<BracketStep> nearest_bracket_step(const Search& s, bool& narrowed, double newest) {
    std::optional<BracketStep> best;
    double best_distance = 0.0;
    for (int k = 1; k < s.n; ++k) {
        if ((s.g(k) < 0.0) == (s.g(k + 1) < 0.0)) continue;
        const std::optional<double> step = bracket_step(s, k, newest);
        if (!step) {
            narrowed = true;
            continue;
        }
        const double lo = s.f(k), hi = s.f(k + 1);
        const double distance = lo <= 0.0 && hi >= 0.0 ? 0.0 : std::min(std::fabs(lo), std::fabs(hi));
        if (!best || distance < best_distance) {
            best = BracketStep{k, *step};
            best_distance = distance;
        }
    }
    return best;
}

// `proposed` from the pair of factor `from` (neighbour at `other`), moved at
// most EXTRAPOLATION_CAP times: within that ratio of `from` while the sign
// stays, else by at most that many times the larger of |from| and the
// spacing of the two pairs.
double bounded(double proposed, double from, double other) {
    if (proposed > 0.0 && from > 0.0)
        return std::min(std::max(proposed, from / EXTRAPOLATION_CAP), from * EXTRAPOLATION_CAP);
    if (proposed < 0.0 && from < 0.0)
        return std::max(std::min(proposed, from / EXTRAPOLATION_CAP), from * EXTRAPOLATION_CAP);
    const double reach = EXTRAPOLATION_CAP * std::max(std::fabs(from), std::fabs(other - from));
    return std::min(std::max(proposed, from - reach), from + reach);
}

// The pair whose displacement lies nearest the target (the first of equals).
int nearest_pair(const Search& s) {
    int m = 1;
    for (int k = 2; k <= s.n; ++k)
        if (std::fabs(s.g(k)) < std::fabs(s.g(m))) m = k;
    return m;
}

// A factor at or beyond a stop on its side moved back to the middle
// between the stop and the factor analysed farthest towards it.
double short_of_stops(const Search& s, double factor) {
    const double above = s.stop_above(), below = s.stop_below();
    if (factor < above && factor > below) return factor;
    double far = 0.0;
    for (int k = 1; k <= s.n; ++k)
        far = factor > 0.0 ? std::max(far, s.f(k)) : std::min(far, s.f(k));
    return 0.5 * (far + (factor > 0.0 ? above : below));
}

// Without a bracket and without a secant that leads to a new factor: the
// range of factors analysed widened on one side, the side reaching less
// far from 0 (up on a tie), to twice its farthest factor, or by the span
// of the range when that side has not left 0; short of the stops. Where
// one side has no room left, the other; none when neither has.
std::optional<double> widening(const Search& s) {
    double lo = s.f(1), hi = s.f(1);
    for (int k = 2; k <= s.n; ++k) {
        lo = std::min(lo, s.f(k));
        hi = std::max(hi, s.f(k));
    }
    const double span = hi > lo ? hi - lo : 1.0;
    const double up = short_of_stops(s, hi > 0.0 ? 2.0 * hi : hi + span);
    const double down = short_of_stops(s, lo < 0.0 ? 2.0 * lo : lo - span);
    const bool up_first = std::max(hi, 0.0) <= std::max(-lo, 0.0);
    const double order[2] = {up_first ? up : down, up_first ? down : up};
    for (double f : order)
        if (s.open(f)) return f;
    return std::nullopt;
}

// Without a bracket: the bounded secant from the pair nearest the target
// through either neighbour in factor order, the shorter step of the two
// that leads to a factor not analysed yet.
std::optional<double> extrapolation(const Search& s) {
    const int m = nearest_pair(s);
    std::optional<double> best;
    for (int j : {m - 1, m + 1}) {
        if (j < 1 || j > s.n) continue;
        const double f = s.secant(m, j);
        if (!std::isfinite(f)) continue;
        const double step = short_of_stops(s, bounded(f, s.f(m), s.f(j)));
        if (!s.open(step)) continue;
        if (!best || std::fabs(step - s.f(m)) < std::fabs(*best - s.f(m))) best = step;
    }
    return best;
}

Search search_of(const EstimationState& e, int n) {
    const double sense = e.target < 0.0 ? -1.0 : 1.0;
    return Search{e, n, sense, sense * e.target};
}

}  // namespace

double best_whole_factor(const EstimationState& e) {
    const Search s = search_of(e, e.history_count);
    int m = 0;
    for (int k = 1; k <= s.n; ++k)
        if (s.whole(k) && (m == 0 || std::fabs(s.g(k)) < std::fabs(s.g(m)))) m = k;
    if (m == 0 && s.n >= 1) m = nearest_pair(s);
    return m == 0 ? 0.0 : s.f(m);
}

// STFESTFACT: reads `history_count`, the pairs and `target`; writes
// `load_factor`. Empty history: 0. One pair: target x factor / displacement
// (1.0 for a displacement of at most 1e-4), at most EXTRAPOLATION_CAP times
// the factor either way. More pairs: the search over all of them (the
// newest put in factor order first). Where the displacements of two
// neighbouring factors lie on either side of the target, a step inside the
// bracket (of several, the one nearest factor 0); else a bounded secant
// from the pair nearest the target; else the range of factors widened.
// A factor already analysed is never proposed again, nor one at or beyond
// (on its side of 0) a factor whose analysis stopped short: when no other
// can help, `load_factor` is the best factor found among the analyses that
// carried their whole load, and the result says why. No status.
TargetSearch STFESTFACT(EstimationState& e) {
    const int n = e.history_count;
    if (n <= 0) {
        e.load_factor = 0.0;
        return TargetSearch::NewFactor;
    }
    if (n == 1) {
        const double d1 = e.history_disp(1), f1 = e.history_factor(1);
        e.load_factor = std::fabs(d1) > f32(0.0001f) ? bounded(e.target * f1 / d1, f1, 0.0) : 1.0;
        if (e.stopped_count == 0) return TargetSearch::NewFactor;
        // The one pair and analyses that stopped short: the same step, held
        // short of the stops, else the range widened.
        const Search s = search_of(e, n);
        const double f = short_of_stops(s, e.load_factor);
        const std::optional<double> w = s.open(f) ? std::optional<double>(f) : widening(s);
        e.load_factor = w ? *w : f1;
        return w ? TargetSearch::NewFactor : TargetSearch::NoApproach;
    }
    const double newest = e.history_factor(n);
    order_newest_pair(e, n);
    const Search s = search_of(e, n);
    bool narrowed = false;
    const std::optional<BracketStep> b = nearest_bracket_step(s, narrowed, newest);
    // The end this step keeps, counted for the next step.
    const int kept = b ? kept_steps(s, b->k, newest) : 0;
    e.kept_end = kept > 0 ? (s.f(b->k) == newest ? s.f(b->k + 1) : s.f(b->k)) : 0.0;
    e.kept_steps = kept;
    if (b) {
        e.load_factor = b->factor;
        return TargetSearch::NewFactor;
    }
    if (!narrowed) {
        if (const std::optional<double> f = extrapolation(s)) {
            e.load_factor = *f;
            return TargetSearch::NewFactor;
        }
        if (const std::optional<double> f = widening(s)) {
            e.load_factor = *f;
            return TargetSearch::NewFactor;
        }
    }
    e.load_factor = best_whole_factor(e);
    return narrowed ? TargetSearch::BracketNarrowed : TargetSearch::NoApproach;
}

}  // namespace pilecap::stiffness
