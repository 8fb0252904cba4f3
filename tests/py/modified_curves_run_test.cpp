// A whole 2D run of one pile in soft clay with a p-multiplier of 0.8, a
// y-multiplier of 1.25 and depth modifiers from (p 0.5, y 2.0) at the ground
// to (1.0, 1.0) at 20 ft (deck tests/decks/modified_curves_2d.dat): the
// curves printed in Table N and the p-y block of the curve-data file against
// tests/py/modified_curves.py, which works them from the criterion, the
// factors and the export's half divisions alone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace modified_curves_run {

struct Point {
    double y, p;
};

// Request 1 at 5 ft (60 in: pm 0.625, ym 1.75) with the deflections 0.1 and 0.5.
const Point REQUEST_1[] = {{0.21875, 61.33788356650001}, {1.09375, 104.88630719572767}};
// Request 2 at 30 ft, beyond the modifiers: the 17 default points.
const Point REQUEST_2[] = {
    {0.0, 0.0},
    {0.0015000000712461772, 37.79762976177994},
    {0.014999999664723875, 81.4325247264595},
    {0.044999998994171626, 117.44602507755813},
    {0.119999997317791, 162.86505281728682},
    {0.239999994635582, 205.19710974968595},
    {0.359999991953373, 234.89205500737432},
    {0.6000000089406967, 278.4953307827185},
    {0.900000035762787, 318.7975755548159},
    {1.3499999642372136, 364.9321186428255},
    {1.800000071525574, 401.65977886271213},
    {2.400000035762787, 442.0837871409188},
    {3.0000000000000004, 476.2203221487742},
    {3.899999856948853, 519.7434653621825},
    {4.800000071525574, 556.9906730714137},
    {6.000000000000001, 600.0000123944376},
    {7.200000286102296, 599.9999999999999},
};
// Export nodes at 0, 240 and 480 in: the two points (export deflections 0.1, 1.0).
const Point EXPORT[3][2] = {
    {{0.1875, 12712.419681969197}, {1.875, 27388.07858355693}},
    {{0.125, 31980.439900419387}, {1.25, 64635.36923122499}},
    {{0.125, 19811.563140731218}, {1.25, 42682.71987047834}},
};

std::vector<double> values_of(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

// Point rows of the curves printed on the echo report, curve by curve.
std::vector<std::vector<Point>> printed(const std::vector<std::string>& echo) {
    std::vector<std::vector<Point>> out;
    for (std::size_t k = 0; k < echo.size(); ++k) {
        if (echo[k].find("EQ. DEPTH =") == std::string::npos) continue;
        std::vector<Point> c;
        for (std::size_t r = k + 3; r < echo.size(); ++r) {
            const std::vector<double> v = values_of(echo[r]);
            if (v.size() != 2 || echo[r].compare(0, 21, std::string(21, ' ')) != 0) break;
            c.push_back({v[0], v[1]});
        }
        out.push_back(c);
    }
    return out;
}

void expect_points(const std::vector<Point>& got, const Point* want, std::size_t n) {
    ASSERT_EQ(got.size(), n);
    for (std::size_t j = 0; j < n; ++j) {
        EXPECT_NEAR(got[j].y, want[j].y, 1e-5 * want[j].y + 1e-12) << j;
        EXPECT_NEAR(got[j].p, want[j].p, 1e-5 * want[j].p + 1e-12) << j;
    }
}

TEST(ModifiedCurvesRun, PrintedAndExportedCurvesCarryTheFactorsAndModifiers) {
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA),
                        runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/modified_curves_2d.dat"));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    const std::vector<std::vector<Point>> curves = printed(runtest::records(folder.file(L_ECHO_REPORT)));
    ASSERT_EQ(curves.size(), 2u);
    expect_points(curves[0], REQUEST_1, 2);
    expect_points(curves[1], REQUEST_2, 17);

    // p-y block of pile 1: header (1, 3 nodes, kind 1), then per node its
    // coordinate, (b = 1, m = 3, kind 1) and the points mirrored about 0.
    const std::vector<std::string> data = runtest::records(folder.file(L_CURVE_DATA));
    std::size_t at = data.size();
    for (std::size_t k = 0; k < data.size(); ++k)
        if (values_of(data[k]) == std::vector<double>{1, 3, 1}) {
            at = k + 1;
            break;
        }
    ASSERT_LT(at + 15, data.size());
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n + 1);
        const std::size_t k = at + 5 * static_cast<std::size_t>(n);
        EXPECT_EQ(values_of(data[k]), (std::vector<double>{n + 1.0, 240.0 * n}));
        EXPECT_EQ(values_of(data[k + 1]), (std::vector<double>{1, 3, 1}));
        const Point* w = EXPORT[n];
        const Point rows[3] = {{-w[1].y, -w[1].p}, {w[0].y, w[0].p}, {w[1].y, w[1].p}};
        for (int j = 0; j < 3; ++j) {
            const std::vector<double> v = values_of(data[k + 2 + static_cast<std::size_t>(j)]);
            ASSERT_EQ(v.size(), 3u);
            EXPECT_EQ(v[0], j + 1);
            EXPECT_NEAR(v[1], rows[j].y, 1e-7 * std::fabs(rows[j].y));
            EXPECT_NEAR(v[2], rows[j].p, 1e-7 * std::fabs(rows[j].p));
        }
    }
}

}  // namespace modified_curves_run
}  // namespace pilecap
