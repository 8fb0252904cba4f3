// The tangent of a vector function by central differences, column by column:
// K(:, j) = (F(u + s_j e_j) - F(u - s_j e_j)) * 0.5 / s_j, for the n cap
// components of either group solver (the group resultant in 2D, the
// embedded cap's resistance in 3D).
#pragma once

#include <array>

#include "pile/pile_response.h"
#include "cap/layers.h"

namespace pilecap::cap {

// Which evaluations come first: the piles may note failures or warnings in
// the order they are evaluated, so each caller keeps its order.
enum class DifferenceOrder { PlusFirst, MinusFirst };

// The 2N displacements of the differences, u - s_j e_j and u + s_j e_j for
// j = 1..N, in the order of evaluation: the first side's N columns, then
// the other side's.
template <int N, class V>
std::array<V, 2 * N> difference_points(const V& u, const double* step, DifferenceOrder order) {
    std::array<V, 2 * N> points{};
    const double first = order == DifferenceOrder::PlusFirst ? 1.0 : -1.0;
    for (int side = 0; side < 2; ++side) {
        const double sign = side == 0 ? first : -first;
        for (int j = 0; j < N; ++j) {
            V& v = points[static_cast<std::size_t>(N * side + j)];
            v = u;
            v[static_cast<std::size_t>(j)] = u[static_cast<std::size_t>(j)] + sign * step[j];
        }
    }
    return points;
}

// The difference points at which the evaluation failed (failed[p] for the
// point p of difference_points), and the values at u itself: a column with
// one side failed takes the quotient from the other side and u.
template <int N>
struct FailedSides {
    std::array<bool, 2 * N> failed{};
    std::array<double, N> at{};
};

// Fall(points) returns the N values at each of the 2N difference_points, in
// their order (an array of 2N N-vectors); k receives N x N column by column;
// step[j] is the difference step of component j. Where `sides` is given,
// Fall fills its failed points before it returns.
template <int N, class V, class FnAll>
void central_differences_all(const V& u, const double* step, FnAll Fall, double* k, DifferenceOrder order,
                             const FailedSides<N>* sides = nullptr) {
    const std::array<V, 2 * N> points = difference_points<N>(u, step, order);
    const auto f = Fall(points);
    const std::size_t plus = order == DifferenceOrder::PlusFirst ? 0 : N, minus = N - plus;
    for (int j = 0; j < N; ++j) {
        const std::size_t p = plus + static_cast<std::size_t>(j), m = minus + static_cast<std::size_t>(j);
        const bool plus_ok = sides == nullptr || !sides->failed[p], minus_ok = sides == nullptr || !sides->failed[m];
        for (int i = 0; i < N; ++i) {
            const std::size_t c = static_cast<std::size_t>(i);
            k[i + N * j] = one_sided_quotient(f[p][c], f[m][c], sides != nullptr ? sides->at[c] : 0.0, step[j],
                                                    plus_ok, minus_ok);
        }
    }
}

// F(v) returns the N values at v (an N-vector), called once per point in
// the order of evaluation; k receives N x N column by column; step[j] is the
// difference step of component j.
template <int N, class V, class Fn>
void central_differences(const V& u, const double* step, Fn F, double* k, DifferenceOrder order) {
    central_differences_all<N>(
        u, step,
        [&](const std::array<V, 2 * N>& points) {
            std::array<std::array<double, N>, 2 * N> f{};
            for (std::size_t p = 0; p < points.size(); ++p) {
                const auto fp = F(points[p]);
                for (int i = 0; i < N; ++i) f[p][static_cast<std::size_t>(i)] = fp[static_cast<std::size_t>(i)];
            }
            return f;
        },
        k, order);
}

}  // namespace pilecap::cap
