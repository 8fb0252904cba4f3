// Sand, API sand and silt inside the p-y frame: zero friction angles and
// their statuses and warning texts, the layer integrations, equivalent
// depths of sand under clay and clay under sand, the small-deflection
// modulus with group factors and modifiers, and stored curves. Expected
// values are worked from the formulas by hand (python, math module).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/unit_labels.h"
#include "profiles/soil_lookups.h"
#include "py/frame_pile.h"
#include "py/py_state.h"
#include "py/sand.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap::py {
namespace {

constexpr int FRAME_PILE = 3;
constexpr double D = 24.0;

// Uniform soil per layer; the ground is at x = 0 and the charts are read
// at (x - 0) / D as the table lookups do.
struct FakeGranularSoil : PySoilSource {
    std::vector<double> tops, c, g, phi_, k_, e50_;
    double phi_zero_below = 1e30;  // friction angle 0 at x beyond this
    std::size_t layer_of(double x) const {
        std::size_t L = 0;
        for (std::size_t j = 0; j < tops.size(); ++j)
            if (tops[j] <= x) L = j;
        return L;
    }
    double cohesion(double x, std::int32_t&) const override { return c[layer_of(x)]; }
    double cohesion_avg(double x, std::int32_t& st) const override { return cohesion(x, st); }
    double unit_weight_avg(double x, std::int32_t&) const override { return g[layer_of(x)]; }
    double e50(double x) const override { return e50_[layer_of(x)]; }
    double k(double x) const override { return k_[layer_of(x)]; }
    double j(double) const override { return 0.5; }
    double e50_soft_default(double) const override { return 0.01; }
    double e50_stiff_default(double) const override { return 0.007; }
    double rock_modulus(double) const override { return 0.0; }
    double k_clay_default(double) const override { return 500.0; }
    double phi(double x, std::int32_t&) const override { return x > phi_zero_below ? 0.0 : phi_[layer_of(x)]; }
    double k_sand_default(double, double) const override { return 0.0; }  // as the API rule at phi = 0
    double k_cphi_default(double, double, double) const override { return 0.0; }
    double diameter(double) const override { return D; }
    double clay_as(double) const override { return 0.5; }
    double clay_ac(double) const override { return 0.3; }
    double chart(double x, const double values[10], const double ratios[10]) const override {
        return chart_value(x / D, ratios, values, 10);
    }
};

double rad(double deg) { return deg * PI / 180.0; }

// A pile from the ground (x = 0) to 200 or 300, nodes every 20, in layers
// with tops `top`; soil per layer by code: sand and API sand phi = 35 deg,
// k = 100; silt phi = 30 deg, c = 2, k = 100; soft clay c = 5, e50 = 0.02.
struct GranularPile : testing_frame::FramePile<FakeGranularSoil> {
    GranularPile(const std::vector<double>& t, const std::vector<double>& b, const std::vector<std::int32_t>& codes)
        : FramePile(t, b, codes, {FRAME_PILE, 0.0, 0.0, b.back(), static_cast<int>(b.back() / 20.0), 0.45}) {
        for (std::int32_t cd : code) {
            soil.c.push_back(cd == 7 ? 2.0 : (cd == 1 ? 5.0 : 0.0));
            soil.g.push_back(0.04);
            soil.phi_.push_back(cd == 7 ? rad(30.0) : (cd == 1 ? 0.0 : rad(35.0)));
            soil.k_.push_back(cd == 1 ? 0.0 : 100.0);
            soil.e50_.push_back(0.02);
        }
    }
};

class GranularFrame : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        clear_py_eval_state();
        reset_node_tables();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        pilecap::model::size_pile_nodes(pilecap::model::PILE_SLOTS);
        dir = std::filesystem::temp_directory_path() / ("granular_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void open_reports() {
        ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, dir + "/echo.txt"));
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, dir + "/log.txt"));
    }
    void close_reports() {
        io::close(U_ECHO_REPORT);
        io::close(U_RUNTIME_LOG);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

const std::string SAND_PHI_TEXT =
    "\r\n       --------------------WARNING----------------------\r\n"
    "       THE FRICTION ANGLE IS 0 FOR SAND ACCORING TO THE INPUT\r\n"
    "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\r\n";
const std::string SILT_PHI_TEXT =
    "\r\n       --------------------WARNING----------------------\r\n"
    "       THE FRICTION ANGLE IS 0 FOR SILT ACCORING TO THE INPUT\r\n"
    "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\r\n";
const std::string SILT_SLOPE_TEXT =
    "\r\n\r\n       WARNING-------The Angle of the slope can not\r\n"
    "                     be greater than the internal  \r\n"
    "                     friction angle of the silt.   \r\n\r\n";

struct ZeroFrictionCase {
    const char* name;
    std::int32_t code;
    double phi_zero_below;     // x beyond which phi = 0 in the lower layer
    std::int32_t status;
    const std::string* text;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const ZeroFrictionCase& c, std::ostream* os) { *os << c.name; }

class ZeroFriction : public GranularFrame, public ::testing::WithParamInterface<ZeroFrictionCase> {};

// Layer 1 (0..100) of the same criterion with its friction; layer 2
// (100..300) from node 6 at its top. A zero angle at node 6 (the layer's
// first node) lets sand and API sand compute on with no resistance and stops
// silt with the slope status; from node 7 on it stops all three.
TEST_P(ZeroFriction, StatusAndWarningOnBothFiles) {
    const ZeroFrictionCase& c = GetParam();
    GranularPile pile({0.0, 100.0}, {100.0, 300.0}, {c.code, c.code});
    pile.soil.phi_[1] = rad(35.0);
    pile.soil.phi_zero_below = c.phi_zero_below;
    open_reports();
    EXPECT_EQ(pile.run(), c.status);
    close_reports();
    EXPECT_EQ(testsupport::read_file(dir + "/echo.txt"), *c.text);
    EXPECT_EQ(testsupport::read_file(dir + "/log.txt"), *c.text);
    if (c.phi_zero_below < 100.0 && c.code != 7) {
        EXPECT_EQ(pile.P(6), 0.0);  // no resistance, no NaN
        EXPECT_EQ(pile.Es(6), 0.0);
    }
    EXPECT_NE(pile.P(5), 0.0);  // layer 1 evaluated
    EXPECT_EQ(pile.P(8), 7.0);  // the rest of layer 2 is not
}

const ZeroFrictionCase ZERO_FRICTION_CASES[] = {
    {"sand_first_node_then_second", 4, 99.0, 30, &SAND_PHI_TEXT},
    {"api_sand_first_node_then_second", 8, 99.0, 30, &SAND_PHI_TEXT},
    {"sand_second_node", 4, 110.0, 30, &SAND_PHI_TEXT},
    {"api_sand_second_node", 8, 110.0, 30, &SAND_PHI_TEXT},
    {"silt_first_node", 7, 99.0, 29, &SILT_SLOPE_TEXT},
    {"silt_second_node", 7, 110.0, 28, &SILT_PHI_TEXT},
};

INSTANTIATE_TEST_SUITE_P(Criteria, ZeroFriction, ::testing::ValuesIn(ZERO_FRICTION_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// One layer from the ground to 200, nodes at z = 20..200 each of length 20:
// sand adds 20 pu, API sand 20 A pu, silt 20 (A ps + A ps of the node above) / 2,
// the node at the ground giving none.
TEST_F(GranularFrame, LayerSumsWhateverTheLoading) {
    const struct {
        std::int32_t code;
        int loading;
        double sum;
    } cases[] = {
        {4, 1, 401181.6177137061},  {4, 0, 389932.7535949118},  {4, 2, 389932.7535949118},
        {8, 1, 403776.98262051016}, {8, 0, 394355.02707748965}, {8, 2, 394355.02707748965},
        {7, 1, 236249.3766378709},  {7, 0, 228392.91110149474}, {7, 2, 228392.91110149474},
    };
    for (const auto& c : cases) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        GranularPile pile({0.0}, {200.0}, {c.code});
        pile.v.static_loading = c.loading;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_NEAR(py_eval_state.layer_pu_sum(1, FRAME_PILE), c.sum, 1e-9 * c.sum) << c.code << " " << c.loading;
    }
}

// Soft clay over sand: layer 1 sums 20 (pu(20) + ... + pu(80)) = 42640; the
// sand's 50 steps to zr = 407.0 with the equivalent depth's own static A
// values (2.83, 2.48, ...) reach it at 77.2101432576536. Sand over soft clay: the sand sums 51732.99462671892,
// below the clay's wedge integral to zr, so the quadratic gives 97.7682406939242.
TEST_F(GranularFrame, EquivalentDepthsAcrossCriteria) {
    const struct {
        std::int32_t upper, lower;
        double ze, p7;
    } cases[] = {{1, 4, 77.2101432576536, 815.4436612353286}, {4, 1, 97.7682406939242, 276.7237419055847}};
    for (const auto& c : cases) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        GranularPile pile({0.0, 100.0}, {100.0, 300.0}, {c.upper, c.lower});
        pile.v.layered_eq_depth = 1;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_NEAR(py_eval_state.layer_eq_depth(2, FRAME_PILE), c.ze, 1e-9 * c.ze) << c.lower;
        EXPECT_NEAR(pile.P(7), -c.p7, 1e-8 * c.p7) << c.lower;  // node 7 at x = 120, y = 0.45
    }
}

// Below 1e-14 the curve is its initial line k zeq yw: the node (deflection
// 0.5e-14) reads it at yw = 0.5e-14 / (y_mult ym) = 0.5e-14 / 4, its
// reaction is p_mult pm = 0.25 times that, and Es the reaction over the
// deflection, k zeq x 0.25 / 4.
TEST_F(GranularFrame, SmallDeflectionModulusIsTheInitialLine) {
    const double depth[] = {0.0, 1000.0}, pf[] = {0.5, 0.5}, yf[] = {2.0, 2.0};
    for (std::int32_t code : {4, 8, 7}) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        GranularPile pile({0.0}, {200.0}, {code});
        pile.v.p_mult = 0.5;
        pile.v.y_mult = 2.0;
        pile.v.modifiers_on = true;
        pile.v.modifier_set = 1;
        pile.v.n_modifier_points = 2;
        pile.v.modifier_depth = depth;
        pile.v.modifier_p = pf;
        pile.v.modifier_y = yf;
        pile.y.assign(pile.y.size(), 0.5e-14);
        ASSERT_EQ(pile.run(), 0);
        EXPECT_DOUBLE_EQ(pile.Es(4), 6000.0 * 0.25 / 4.0) << code;  // k 100 x zeq 60
        EXPECT_NEAR(pile.P(4), -0.25 * 6000.0 * 0.5e-14 / 4.0, 1e-27) << code;
    }
}

// Stored points: sand keeps the factored point (y y_mult, p p_mult), API sand
// and silt the working deflection and resistance as they are.
TEST_F(GranularFrame, StoredCurvesFactoredOrNot) {
    for (std::int32_t code : {4, 8, 7}) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        GranularPile pile({0.0}, {200.0}, {code});
        node_tables.layer_node_map.first_node(1, FRAME_PILE) = 4;
        node_tables.layer_node_map.last_node(1, FRAME_PILE) = 4;
        pile.v.mode = 1;
        pile.v.p_mult = 0.5;
        pile.v.y_mult = 2.0;
        pile.v.store_points = 1;
        py_state.py_eval_state.n_curve_points = 2;
        const double request[2] = {0.2, 0.5};
        pile.v.request_y = request;
        ASSERT_EQ(pile.run(), 0);
        EXPECT_EQ(py_eval_state.curve_kind, code);
        const bool factored = code == 4;
        // p at z = 60: sand 423.2064052127735 and 583.4598562379381 (static charts);
        // API sand A pu tanh(y / yr) with A = 0.99999997, pu = 624.689341790303,
        // yr = 0.10411488719551831; silt 718.0898620952346 at 0.2, pm + m (0.5 - ym) at 0.5.
        const double p_api[2] = {0.9999999701976776 * 624.689341790303 * std::tanh(0.2 / 0.10411488719551831),
                                 0.9999999701976776 * 624.689341790303 * std::tanh(0.5 / 0.10411488719551831)};
        const double p_silt[2] = {718.0898620952346, 904.9281844154244 - 754.7981300288711 * 0.1};
        const double p_sand[2] = {423.2064052127735, 583.4598562379381};
        const double* pv = code == 4 ? p_sand : (code == 8 ? p_api : p_silt);
        for (int j = 1; j <= 2; ++j) {
            EXPECT_DOUBLE_EQ(py_eval_state.export_y(j), request[j - 1] * (factored ? 2.0 : 1.0)) << code;
            EXPECT_NEAR(py_eval_state.export_p(j), pv[j - 1] * (factored ? 0.5 : 1.0), 1e-9 * pv[j - 1]) << code;
        }
    }
}

// The node at z = 60 in printed with its 17 default points, English units
// with forces in pounds. Expected header and plot-file blocks written by
// gfortran from hand-worked values (tests/fortran/py_granular_*).
TEST_F(GranularFrame, PrintedCurvesOfTheThreeCriteria) {
    const struct {
        std::int32_t code;
        const char* name;
    } cases[] = {{4, "sand"}, {8, "api"}, {7, "silt"}};
    for (const auto& c : cases) {
        clear_py_eval_state();
        pilecap::py::size_py_eval_state(pilecap::model::PILE_SLOTS);
        input_records.lists.run_control.units_system = 1;
        input_records.lists.run_control.force_in_kips = 0;
        UNITLABELSET(1, 0);
        ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, dir + "/echo.txt"));
        ASSERT_TRUE(io::open_replace(U_PLOT_FILE, dir + "/plot.txt"));
        GranularPile pile({0.0}, {200.0}, {c.code});
        ASSERT_EQ(testing_frame::print_node_4(pile), 0);
        const std::string expected = std::string(PILECAP_TEST_DIR) + "/expected/py_" + c.name + "_print_";
        EXPECT_EQ(testsupport::read_file(dir + "/plot.txt"), testsupport::read_file(expected + "plot.txt")) << c.name;
        const std::string head = testsupport::read_file(expected + "head.txt");
        const std::string echo = testsupport::read_file(dir + "/echo.txt");
        ASSERT_GE(echo.size(), head.size());
        EXPECT_EQ(echo.substr(0, head.size()), head) << c.name;
        // no small-deflection warning
        EXPECT_EQ(testing_frame::printed_point_rows(echo.substr(head.size())), 17) << c.name;
    }
}

}  // namespace
}  // namespace pilecap::py
