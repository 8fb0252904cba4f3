// The driven-pile clay t-z template (single-precision values widened):
// movement in inches and t / tmax at its ten points, for expected values
// worked by hand.
#pragma once

namespace pilecap::testing {

constexpr double DRIVE_CLAY_Z[10] = {0.0, 0.009999999776482582, 0.019999999552965164, 0.03999999910593033,
                                     0.05999999865889549, 0.07999999821186066, 0.11999999731779099,
                                     0.1599999964237213, 0.5, 10.0};
constexpr double DRIVE_CLAY_T[10] = {0.0, 0.18000000715255737, 0.3799999952316284, 0.7900000214576721,
                                     0.9700000286102295, 1.0, 0.9700000286102295, 0.9300000071525574,
                                     0.9300000071525574, 0.9300000071525574};

}  // namespace pilecap::testing
