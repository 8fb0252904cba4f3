// The tangent of a vector function by central differences, column by column:
// K(:, j) = (F(u + s_j e_j) - F(u - s_j e_j)) * 0.5 / s_j, for the n cap
// components of either group solver (the group resultant in 2D, the
// embedded cap's resistance in 3D).
#pragma once

#include <array>

#include "cap/layers.h"

namespace pilecap::cap {

// Which evaluations come first: the piles may note failures or warnings in
// the order they are evaluated, so each caller keeps its order.
enum class DifferenceOrder { PlusFirst, MinusFirst };

// F(v) returns the N values at v (an N-vector); k receives N x N column by
// column; step[j] is the difference step of component j.
template <int N, class V, class Fn>
void central_differences(const V& u, const double* step, Fn F, double* k, DifferenceOrder order) {
    std::array<std::array<double, N>, N> plus{}, minus{};
    auto side = [&](double sign, std::array<std::array<double, N>, N>& out) {
        for (int j = 0; j < N; ++j) {
            V v = u;
            v[static_cast<std::size_t>(j)] = u[static_cast<std::size_t>(j)] + sign * step[j];
            const auto f = F(v);
            for (int i = 0; i < N; ++i) out[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] = f[static_cast<std::size_t>(i)];
        }
    };
    if (order == DifferenceOrder::PlusFirst) {
        side(1.0, plus);
        side(-1.0, minus);
    } else {
        side(-1.0, minus);
        side(1.0, plus);
    }
    for (int j = 0; j < N; ++j)
        for (int i = 0; i < N; ++i)
            k[i + N * j] = (plus[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)] -
                            minus[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)]) /
                           step[j] * 0.5;
}

}  // namespace pilecap::cap
