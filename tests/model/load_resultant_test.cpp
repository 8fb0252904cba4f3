// Resultant of a load case at the cap origin, against hand-worked moments.
#include <gtest/gtest.h>

#include <array>

#include "model/load_resultant.h"
#include "model/input_records.h"
#include "run/stages.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using R6 = std::array<double, 6>;

ConcentratedLoad load(double v, double hy, double hz, double mx, double my, double mz, double x, double y, double z) {
    ConcentratedLoad q;
    q.vertical = v;
    q.horizontal_y = hy;
    q.horizontal_z = hz;
    q.moment_x = mx;
    q.moment_y = my;
    q.moment_z = mz;
    q.x = x;
    q.y = y;
    q.z = z;
    return q;
}

struct Case {
    const char* name;
    int analysis_type;
    int has_cap_conditions;
    double scale;
    std::vector<ConcentratedLoad> loads;
    R6 expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Load away from the origin: V 10, Hy 2, Hz 3, Mx 1, My 4, Mz 5 at
// (x, y, z) = (1.5, 2, -1), scale 2:
//   Mx = 1 + 3*2 - 2*(-1) = 9, My = 4 + 10*(-1) - 3*1.5 = -10.5,
//   Mz = 5 + 2*1.5 - 10*2 = -12; all times 2.
const ConcentratedLoad AWAY = load(10, 2, 3, 1, 4, 5, 1.5, 2, -1);

const Case CASES[] = {
    {"NoLoads", 3, 0, 1.0, {}, {0, 0, 0, 0, 0, 0}},
    {"VerticalAtY2", 3, 0, 1.0, {load(100, 0, 0, 0, 0, 0, 0, 2, 0)}, {100, 0, 0, 0, 0, -200}},
    {"AwayFromOrigin3D", 3, 0, 2.0, {AWAY}, {20, 4, 6, 18, -21, -24}},
    {"AwayFromOrigin2D", 2, 0, 2.0, {AWAY}, {20, 4, 0, 0, 0, -24}},
    // Two loads add: the second, Hz 5 at x 2 and y 1: Mx 5*1, My -5*2.
    {"TwoLoads3D", 3, 0, 1.0, {AWAY, load(0, 0, 5, 0, 0, 0, 2, 1, 0)}, {10, 2, 8, 14, -20.5, -12}},
    {"CapConditionsGiven", 3, 1, 1.0, {AWAY}, {0, 0, 0, 0, 0, 0}},
};

class LoadResultant : public ::testing::TestWithParam<Case> {};

TEST_P(LoadResultant, AtOrigin) {
    const Case& c = GetParam();
    reset_tables();
    input_records.lists.run_control.analysis_type = c.analysis_type;
    input_records.lists.n_load_cases = 2;
    LoadCase& lc = input_records.tables.load_cases(2);
    lc.has_cap_conditions = c.has_cap_conditions;
    lc.scale_factor = c.scale;
    lc.n_conc_loads = static_cast<std::int32_t>(c.loads.size());
    for (std::size_t k = 0; k < c.loads.size(); ++k) lc.conc_loads(static_cast<int>(k) + 1) = c.loads[k];
    R6 r{9, 9, 9, 9, 9, 9};
    LCRESULT(2, r);
    for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(r[k], c.expected[k]) << "component " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadResultant, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
