// Whole 2D runs with layered equivalent depth (control switch 16) in nine
// layers of soft clay, deck tests/decks/layered_soft_clay_2d.dat, static and
// cyclic: the equivalent depths and the curves printed in Table N against
// tests/py/layered_eq_depth.py, which works them from the criteria alone
// (layer sums over the pile's nodes, the equivalent-depth quadratic and its
// linear continuation, the cube-root curve and its cyclic branch).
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
     {0, 17.39140944, 37.46865579, 54.03915331, 74.93731314, 94.41509889, 108.0783089, 128.1410066, 146.6848371, 167.9122192, 184.8113153, 203.4111715, 219.1180415, 239.1438687, 256.2820185, 276.0714348, 276.0714291}},
    {2.659563905,
     {0, 37.6627608, 81.14195835, 117.0269558, 162.28392, 204.4649283, 234.0539165, 277.5016077, 317.6600466, 363.629973, 400.2265821, 440.50635, 474.5210796, 517.8889241, 555.0032269, 597.8591009, 597.8590885}},
    {4.264248542,
     {0, 43.30607439, 93.30010892, 134.5620435, 186.6002217, 235.1015488, 269.1240925, 319.0818998, 365.2575997, 418.1155691, 460.1957417, 506.5109504, 545.6223797, 595.4883763, 638.1638128, 687.4411262, 687.441112}},
    {5.904495097,
     {0, 49.07465263, 105.728134, 152.4863575, 211.4562723, 266.4182105, 304.9727213, 361.5851498, 413.9116759, 473.810582, 521.4960369, 573.980655, 618.3019156, 674.8103037, 723.1703144, 779.011604, 779.0115879}},
    {16.07777004,
     {0, 56.69644464, 122.1487871, 176.1690376, 244.2975792, 307.7956646, 352.3380825, 417.7429962, 478.1963633, 547.398178, 602.4896683, 663.1256807, 714.3304832, 779.615198, 835.4860096, 900.0000186, 900}},
};

const LayeredCurve CYCLIC[] = {
    {1.02059321,
     {0, 31.90221531, 68.73123933, 99.12760147, 137.4624815, 173.1918752, 198.255207, 235.0575436, 269.0737213, 308.0125155, 339.0116478, 358.923563, 336.1393247, 301.9629706, 267.7866029, 222.2181263, 176.6496361}},
    {3.324660326,
     {0, 15.83734168, 34.12051829, 49.21030339, 68.241038, 85.97832083, 98.4206088, 116.6905369, 133.5773212, 152.9078593, 168.2968799, 179.0124303, 171.0239621, 159.0412611, 147.0585553, 131.081619, 115.1046779}},
    {2.121952343,
     {0, 35.77989437, 77.08544561, 111.176452, 154.1708944, 194.2431565, 222.3529086, 263.6285286, 301.7793352, 345.4510968, 380.2181394, 403.0164732, 379.3274244, 343.7938547, 308.2602708, 260.8821731, 213.5040613}},
    {3.268013335,
     {0, 39.8115457, 85.77137509, 123.7037302, 171.5427537, 216.1303279, 247.4074656, 293.333991, 335.7836015, 384.3762641, 423.0608306, 448.9673309, 424.7660873, 388.4642255, 352.1623493, 303.7598621, 255.3573604}},
    {4.442904513,
     {0, 43.94406062, 94.67460858, 136.544415, 189.3492211, 238.5650711, 273.0888357, 323.7826228, 370.6385843, 424.2752587, 466.9753575, 496.1811385, 471.9083037, 435.499055, 399.0897919, 350.5441223, 301.9984381}},
    {13.9340315,
     {0, 56.69644464, 122.1487871, 176.1690376, 244.2975792, 307.7956646, 352.3380825, 417.7429962, 478.1963633, 547.398178, 602.4896683, 648.0000257, 648.0000257, 648.0000257, 648.0000257, 648.0000257, 648.0000257}},
};

struct PrintedCurve {
    double zeq_ft = 0.0;
    std::vector<double> y, p;
};

std::vector<double> numbers_in(const std::string& record) {
    std::istringstream in(record);
    std::vector<double> v;
    std::string item;
    while (in >> item) v.push_back(std::strtod(item.c_str(), nullptr));
    return v;
}

// The curves of Table N on the echo report: the equivalent depth of each
// and its point rows.
std::vector<PrintedCurve> printed_curves(const std::vector<std::string>& echo) {
    std::vector<PrintedCurve> out;
    for (std::size_t k = 0; k < echo.size(); ++k) {
        const std::size_t at = echo[k].find("EQ. DEPTH =");
        if (at == std::string::npos) continue;
        PrintedCurve c;
        c.zeq_ft = std::strtod(echo[k].c_str() + at + 11, nullptr);
        for (std::size_t r = k + 3; r < echo.size(); ++r) {
            const std::vector<double> v = numbers_in(echo[r]);
            if (v.size() != 2 || echo[r].compare(0, 21, std::string(21, ' ')) != 0) break;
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

class LayeredRun : public ::testing::TestWithParam<Loading> {};

TEST_P(LayeredRun, EquivalentDepthsAndPrintedCurvesAsWorkedFromTheCriteria) {
    const Loading& l = GetParam();
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/layered_soft_clay_2d.dat");
    const std::string record = "1 0 1 1 1 100 100";
    const std::size_t at = deck.find(record);
    ASSERT_NE(at, std::string::npos);
    deck.replace(at, record.size(), l.case_record);
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.file(L_RUNTIME_LOG));
    const std::vector<PrintedCurve> curves = printed_curves(runtest::records(folder.file(L_ECHO_REPORT)));
    ASSERT_EQ(curves.size(), 6u);
    for (std::size_t q = 0; q < curves.size(); ++q) {
        SCOPED_TRACE(q + 1);
        EXPECT_NEAR(curves[q].zeq_ft, l.want[q].zeq_ft, 0.0051);  // printed to 0.01 ft
        ASSERT_EQ(curves[q].p.size(), 17u);
        for (std::size_t j = 0; j < 17; ++j) {
            // y = 8 y50 times the default fractions, y50 = 2.5 x 0.01 x 24 = 0.6 in.
            EXPECT_NEAR(curves[q].p[j], l.want[q].p[j], 1e-5 * l.want[q].p[j] + 1e-9) << j;
        }
        EXPECT_NEAR(curves[q].y[16], 8.0 * 0.6 * 1.2000000476837158, 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Loadings, LayeredRun,
                         ::testing::Values(Loading{"static", "1 0 1 1 1 100 100", STATIC},
                                           Loading{"cyclic", "1 0 1 0 1 100 100", CYCLIC}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace layered_run
}  // namespace pilecap
