// Constants of the linear pile groups of tests/decks/linear_group_2d.dat and
// linear_group_3d.dat, shared by the tests of those decks: piles of 600 in
// on linear lateral springs, with the closed-form values of the elastic
// foundation.
#pragma once

namespace pilecap::linear_group_deck {

inline constexpr double KA = 1.0e6;   // axial head stiffness of every pile, lb/in
inline constexpr double ARM = 36.0;   // pile offset from the origin along Y (and Z in 3D), in
inline constexpr double BETA = 0.013627007675093306;
inline constexpr double H_TOTAL = 40000.0;  // lateral load of the 3D deck along Y at the origin, lb
inline constexpr double Y0_FREE = 0.22711679458488845;  // 2 H beta / k_h with H = 10000 lb per pile

}  // namespace pilecap::linear_group_deck
