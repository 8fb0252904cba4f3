// The search along a ray past a peak, on a hand model of one movement x
// along the ray's direction (x = s for a direction of one length unit): the
// group's resistance R(x) in closed form against a load L, the load beyond
// g = L - R(x), and the step's reach (the wander bound of its iterations)
// as a largest x. The doublings start at s = 1 and stop at the first
// crossing (g <= 0) or at the reach.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cap/peak_search.h"

namespace pilecap::cap {
namespace {

struct HandRay {
    std::function<double(double)> resistance;
    double load = 100.0;
    double reach = 0.0;
    std::vector<double> evaluated{};

    using Vector = std::vector<double>;
    bool beyond_reach(const Ray<Vector>& ray, double s) const { return std::fabs(ray.origin[0] + s * ray.d[0]) > reach; }
    bool ray_state(const Ray<Vector>& ray, double s, double& g) {
        const double x = ray.origin[0] + s * ray.d[0];
        evaluated.push_back(x);
        g = load - resistance(x);
        return true;
    }
};

const Ray<std::vector<double>> RAY{{0.0}, {1.0}};

// Rising as x, crossing the load of 100 at x = 100.
double rising(double x) { return x; }
// Up to 80 at x = 2, down to 50 at x = 8, then rising as x - 8 + 50:
// crossing the load at x = 58.
double peaked(double x) { return x <= 2.0 ? 40.0 * x : x <= 8.0 ? 80.0 - 5.0 * (x - 2.0) : 50.0 + (x - 8.0); }

struct ReachCase {
    const char* name;
    double (*resistance)(double);
    double reach;
    RayEnd end;
    double lo, hi;  // the crossing's bracket where one is met
};

class BracketRay : public ::testing::TestWithParam<ReachCase> {};

TEST_P(BracketRay, MeetsTheCrossingOnlyWithinTheStepsReach) {
    const ReachCase& c = GetParam();
    HandRay m{c.resistance, 100.0, c.reach};
    const RayBracket b = bracket_ray(m, RAY, 1.0, false);
    EXPECT_EQ(b.end, c.end);
    if (c.end == RayEnd::Rises || c.end == RayEnd::Passed) {
        EXPECT_EQ(b.lo, c.lo);
        EXPECT_EQ(b.hi, c.hi);
    }
    for (const double x : m.evaluated) EXPECT_LE(x, c.reach) << "a state beyond the reach was evaluated";
}

INSTANTIATE_TEST_SUITE_P(
    PeakSearch, BracketRay,
    ::testing::Values(
        // Lengths 1, 2, ..., 64, 128: the crossing at 100 lies between 64 and 128.
        ReachCase{"rises_within_reach", rising, 200.0, RayEnd::Rises, 64.0, 128.0},
        // The same resistance with a reach of 50: 1 to 32 evaluated, no crossing.
        ReachCase{"levels_within_reach", rising, 50.0, RayEnd::Levels, 0.0, 0.0},
        // Past a fall from 80 to 50, the crossing at 58 between 32 and 64.
        ReachCase{"passes_the_peak_within_reach", peaked, 100.0, RayEnd::Passed, 32.0, 64.0},
        // The crossing at 58 beyond a reach of 40: the group's peak, no state beyond.
        ReachCase{"peak_only_within_reach", peaked, 40.0, RayEnd::PeakOnly, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<ReachCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pilecap::cap
