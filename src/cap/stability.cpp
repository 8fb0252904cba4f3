// The movement a tangent may give way along, and the judgement of the
// group's response along it (cap/stability.h).
#include "cap/stability.h"

#include <algorithm>
#include <cmath>

#include "model/small_linalg.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// The movement of the pivot at place m of the elimination: one along the
// pivot's own movement, nil along the movements eliminated after it and
// those left, the movements eliminated before it such that their rows of
// the upper factor carry no force.
CapVector pivot_direction(const OrderedPivots& p, int n, int m, const CapVector& start) {
    CapVector v = start;
    auto rest = [&p, n](int i, int j) { return p.rest[static_cast<std::size_t>(i + n * j)]; };
    for (int q = m - 1; q >= 0; --q) {
        const int c = p.order[static_cast<std::size_t>(q)];
        double s = 0.0;
        for (int j = 0; j < n; ++j)
            if (j != c) s += rest(c, j) * v[static_cast<std::size_t>(j)];
        v[static_cast<std::size_t>(c)] = -s / rest(c, c);
    }
    return v;
}

// Two movements left after the elimination stopped at nil pivots, coupled
// beyond rounding: the pair moved together the way their couplings drive
// each other. False where none is.
bool coupled_pair(const OrderedPivots& p, int n, CapVector& w) {
    const int t = translation_count(n);
    auto rest = [&p, n](int i, int j) { return p.rest[static_cast<std::size_t>(i + n * j)]; };
    double strongest = 0.0;
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (p.done[static_cast<std::size_t>(i)] || p.done[static_cast<std::size_t>(j)]) continue;
            const double si = p.scale[i < t ? 0 : 1], sj = p.scale[j < t ? 0 : 1];
            if (!(si > 0.0 && sj > 0.0)) continue;
            const double c = 0.5 * (rest(i, j) + rest(j, i)), size = std::fabs(c) / std::sqrt(si * sj);
            if (!(size > ROUNDING) || !(size > strongest)) continue;
            strongest = size;
            w = CapVector{};
            w[static_cast<std::size_t>(i)] = 1.0;
            w[static_cast<std::size_t>(j)] = (c > 0.0 ? -1.0 : 1.0) * std::sqrt(si / sj);
        }
    return strongest > 0.0;
}

}  // namespace

GiveWay give_way_direction(const CapMatrix& k, int n, double sign, double lever) {
    CapMatrix m{};
    for (int i = 0; i < n * n; ++i) m[static_cast<std::size_t>(i)] = sign * k[static_cast<std::size_t>(i)];
    const OrderedPivots p = ordered_pivots(m, n);
    GiveWay g;
    int least = -1;
    for (int q = 0; q < p.taken; ++q)
        if (p.relative[static_cast<std::size_t>(q)] < -ROUNDING &&
            (least < 0 || p.relative[static_cast<std::size_t>(q)] < p.relative[static_cast<std::size_t>(least)]))
            least = q;
    CapVector start{};
    int from = p.taken;
    if (least >= 0) {
        start[static_cast<std::size_t>(p.order[static_cast<std::size_t>(least)])] = 1.0;
        from = least;
    } else if (!p.negligible || !coupled_pair(p, n, start)) {
        return g;
    }
    g.v = pivot_direction(p, n, from, start);
    const int t = translation_count(n);
    double size = 0.0;
    for (int i = 0; i < n; ++i) size = std::max(size, std::fabs(g.v[static_cast<std::size_t>(i)]) * (i < t ? 1.0 : lever));
    if (!(size > 0.0) || !std::isfinite(size)) return g;
    for (int i = 0; i < n; ++i) {
        double& vi = g.v[static_cast<std::size_t>(i)];
        vi /= size;
        g.reference += p.scale[i < t ? 0 : 1] * vi * vi;
    }
    g.suspect = true;
    return g;
}

bool pushes_further(const CapVector& r_plus, const CapVector& r_minus, const GiveWay& g, int n, double sign,
                    double h, double tolerance) {
    double growth = 0.0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) growth += (r_plus[i] - r_minus[i]) * g.v[i];
    growth *= sign / (2.0 * h);
    return growth > std::max(ROUNDING, tolerance) * g.reference;
}

}  // namespace pilecap::cap
