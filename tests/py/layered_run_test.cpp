// Whole 2D runs with layered equivalent depth (control switch 16) in nine
// layers of soft clay and stiff clay without free water, deck
// tests/decks/layered_clay_2d.dat, static and cyclic (10 cycles): the
// equivalent depths and the curves printed in Table N against
// tests/py/layered_eq_depth.py, which works them from the criteria alone
// (layer sums over the pile's nodes, the equivalent-depth quadratic and its
// linear continuation, the cube-root and quarter-power curves and their
// cyclic branches).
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
namespace layered_run {

// Per print request: the depth used at the request (ft) and the 17 default
// points' resistance (lb/in) from tests/py/layered_eq_depth.py.
struct LayeredCurve {
    double zeq_ft;
    double p[17];
};

const LayeredCurve STATIC[] = {
    {1.12354639,
     {0, 32.26072728, 69.50362994, 100.2415815, 139.0072628, 175.1381776, 200.4831672, 237.6990825, 272.0975285, 311.4739106, 342.8214061, 377.3237788, 406.4597181, 443.6072393, 475.3981748, 512.1071582, 512.1071477}},
    {4.133489479,
     {0, 34.71414481, 61.73144787, 81.24315432, 103.8195064, 123.4628957, 136.6341545, 155.2463739, 171.8083561, 190.1371982, 204.3157195, 219.5515274, 232.1474751, 247.8847437, 261.0922385, 276.0714291, 276.0714291}},
    {2.659563905,
     {0, 37.6627608, 81.14195835, 117.0269558, 162.28392, 204.4649283, 234.0539165, 277.5016077, 317.6600466, 363.629973, 400.2265821, 440.50635, 474.5210796, 517.8889241, 555.0032269, 597.8591009, 597.8590885}},
    {4.264248542,
     {0, 86.44114454, 153.7165048, 202.3022974, 258.5193158, 307.4330097, 340.2305533, 386.5765473, 427.8172782, 473.4576389, 508.7633511, 546.7017962, 578.0667668, 617.2538913, 650.1416658, 687.441112, 687.441112}},
    {5.904495097,
     {0, 49.07465263, 105.728134, 152.4863575, 211.4562723, 266.4182105, 304.9727213, 361.5851498, 413.9116759, 473.810582, 521.4960369, 573.980655, 618.3019156, 674.8103037, 723.1703144, 779.011604, 779.0115879}},
    {16.07777004,
     {0, 56.69644464, 122.1487871, 176.1690376, 244.2975792, 307.7956646, 352.3380825, 417.7429962, 478.1963633, 547.398178, 602.4896683, 663.1256807, 714.3304832, 779.615198, 835.4860096, 900.0000186, 900}},
};

const LayeredCurve CYCLIC[] = {
    {1.02059321,
     {0, 31.90221531, 68.73123933, 99.12760147, 137.4624815, 173.1918752, 198.255207, 235.0575436, 269.0737213, 308.0125155, 339.0116478, 358.923563, 336.1393247, 301.9629706, 267.7866029, 222.2181263, 176.6496361}},
    {3.324660326,
     {0, 31.61214588, 56.21522714, 73.98339958, 94.54236598, 112.4304543, 124.424751, 141.3738131, 156.4558438, 173.1468507, 186.0584026, 199.9327638, 211.4031583, 225.7341704, 237.7614652, 251.4021399, 251.4021399}},
    {2.254889441,
     {0, 36.24547736, 78.08851376, 112.6231266, 156.1770307, 196.7707299, 225.2462579, 267.0589736, 305.7062144, 349.9462514, 385.1656973, 408.31739, 384.5468788, 348.8911157, 313.2353383, 265.6943161, 218.1532796}},
    {3.404888328,
     {0, 80.42423256, 143.0167543, 188.2206338, 240.5245521, 286.0335087, 316.5481125, 359.6680992, 398.0381849, 440.5016553, 473.3498415, 508.6475038, 537.8292517, 574.2886766, 604.8872305, 639.5903728, 639.5903728}},
    {4.865005956,
     {0, 45.42575482, 97.86682197, 141.1483835, 195.733648, 246.608945, 282.2967728, 334.6998395, 383.135678, 438.5808595, 482.720709, 513.1373805, 488.9506711, 452.6706107, 416.3905358, 368.0171171, 319.643684}},
    {14.45907023,
     {0, 56.69644464, 122.1487871, 176.1690376, 244.2975792, 307.7956646, 352.3380825, 417.7429962, 478.1963633, 547.398178, 602.4896683, 648.0000257, 648.0000257, 648.0000257, 648.0000257, 648.0000257, 648.0000257}},
};

struct PrintedCurve {
    double zeq_ft = 0.0;
    std::vector<double> y, p;
};

// The numbers of a record whose every item is a number; empty otherwise.
std::vector<double> numbers_in(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) {
        char* end = nullptr;
        v.push_back(std::strtod(item.c_str(), &end));
        if (end != item.c_str() + item.size()) return {};
    }
    return v;
}

// The curves of Table N on the echo report: the equivalent depth of each
// and its point rows (the first rows of two numbers after it).
std::vector<PrintedCurve> printed_curves(const std::vector<std::string>& echo) {
    std::vector<PrintedCurve> out;
    for (std::size_t k = 0; k < echo.size(); ++k) {
        const std::size_t at = echo[k].find("EQ. DEPTH =");
        if (at == std::string::npos) continue;
        PrintedCurve c;
        c.zeq_ft = std::strtod(echo[k].c_str() + at + 11, nullptr);
        std::size_t r = k + 1;
        while (r < echo.size() && numbers_in(echo[r]).size() != 2) ++r;
        for (; r < echo.size(); ++r) {
            const std::vector<double> v = numbers_in(echo[r]);
            if (v.size() != 2) break;
            c.y.push_back(v[0]);
            c.p.push_back(v[1]);
        }
        out.push_back(c);
    }
    return out;
}

struct Loading {
    const char* name;
    const char* case_record;  // record a of the load case
    const LayeredCurve* want;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const Loading& c, std::ostream* os) { *os << c.name; }

class LayeredRun : public ::testing::TestWithParam<Loading> {};

TEST_P(LayeredRun, EquivalentDepthsAndPrintedCurvesAsWorkedFromTheCriteria) {
    const Loading& l = GetParam();
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/layered_clay_2d.dat");
    const std::string record = "1 0 1 1 1 100 100";
    const std::size_t at = deck.find(record);
    ASSERT_NE(at, std::string::npos);
    deck.replace(at, record.size(), l.case_record);
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    const std::vector<std::string> echo = runtest::records(folder.file(L_ECHO_REPORT));
    int stiff_names = 0, soft_names = 0;
    for (const std::string& r : echo) {
        stiff_names += r.find("USING STIFF CLAY WITHOUT FREE WATER CRITERIA") != std::string::npos;
        soft_names += r.find("USING SOFT CLAY CRITERIA") != std::string::npos;
    }
    EXPECT_EQ(stiff_names, 2);
    EXPECT_EQ(soft_names, 4);
    const std::vector<PrintedCurve> curves = printed_curves(echo);
    ASSERT_EQ(curves.size(), 6u);
    for (std::size_t q = 0; q < curves.size(); ++q) {
        SCOPED_TRACE(q + 1);
        EXPECT_NEAR(curves[q].zeq_ft, l.want[q].zeq_ft, 0.0051);  // printed to 0.01 ft
        ASSERT_EQ(curves[q].p.size(), 17u);
        for (std::size_t j = 0; j < 17; ++j) {
            // y = 8 y50 times the default fractions, y50 = 2.5 x 0.01 x 24 = 0.6 in.
            EXPECT_NEAR(curves[q].p[j], l.want[q].p[j], 1e-5 * l.want[q].p[j] + 1e-9) << j;
        }
        // The last default point: 1.2 times 8 y50 (soft clay) or yr = 16 y50,
        // (16 + 9.6 log10 10) y50 cyclic (stiff clay), y50 = 0.6 in.
        const bool stiff = q == 1 || q == 3;
        const double reach = !stiff ? 8.0 : (l.want == STATIC ? 16.0 : 16.0 + 9.600000381469727);
        EXPECT_NEAR(curves[q].y[16], reach * 0.6 * 1.2000000476837158, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Loadings, LayeredRun,
                         ::testing::Values(Loading{"static", "1 0 1 1 1 100 100", STATIC},
                                           Loading{"cyclic", "1 0 1 0 10 100 100", CYCLIC}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace layered_run
}  // namespace pilecap
