// The own p-y curve at the cap level of the embedded-cap decks
// embedded_cap_user_curves_2d/3d.dat, worked by hand from the deck: p
// (lb/in) at y (in) through (0, 0), (0.02, 150), (0.2, 600), (1, 1200),
// (5, 1500), linear between its points and flat beyond the last.
#pragma once

#include <cstddef>

namespace physics {

inline double own_curve_p(double y) {
    const double ys[] = {0.0, 0.02, 0.2, 1.0, 5.0}, ps[] = {0.0, 150.0, 600.0, 1200.0, 1500.0};
    if (y >= ys[4]) return ps[4];
    std::size_t k = 0;
    while (y > ys[k + 1]) ++k;
    return ps[k] + (ps[k + 1] - ps[k]) * (y - ys[k]) / (ys[k + 1] - ys[k]);
}

}  // namespace physics
