// The plate program from deck to step data: thin-plate closed forms, a
// membrane patch under tension, the step control (no step, two iterations
// at least, the last step shortened, halving down to the minimum
// increment) and the files it leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cap/group_sums.h"
#include "fecap/plate_debug.h"
#include "fecap/plate_driver.h"
#include "io/file_units.h"
#include "plate_fixture.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// A deck of an nx by ny mesh of eight-node elements over a by b (numbered
// as the engine's meshes are), one material, the restraints, loads and
// controls given.
struct DeckSpec {
    int nx = 8, ny = 8;
    double a = 1.0, b = 1.0, E = 1e7, nu = 0.3, t = 0.01;
    std::function<bool(double, double)> restrained;  // nodes with a restraint record
    std::function<std::string(double, double)> codes;  // "code code ... value value ..." of such a node
    double pressure = 0.0;                              // distributed load on w, every element
    std::vector<std::string> conc_loads;                // "x y v1 .. v6"
    std::vector<std::string> edge_loads;                // "element side dof a1 a2 a3"
    std::vector<std::string> piles;                     // "x y"
    std::string controls = "1.0 0.0 1.0 0.01 10 1.0e-4";
};

std::string deck_text(const DeckSpec& d) {
    const PlateModel m = test::rect_mesh(d.nx, d.ny, d.a, d.b);
    std::ostringstream body;
    body.precision(17);
    int nvfix = 0;
    std::ostringstream fix;
    fix.precision(17);
    for (int n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n), y = m.node_coords(2, n);
        if (d.restrained && d.restrained(x, y)) {
            // Codes given as "110001 values": one free-format item per code.
            const std::string c = d.codes(x, y);
            fix << n;
            for (std::size_t k = 0; k < 6; ++k) fix << " " << c[k];
            fix << c.substr(6) << "\n";
            ++nvfix;
        }
    }
    const int ndlod = d.pressure != 0.0 ? m.NELEM : 0;
    body << "PLATE TEST\n"
         << m.NPOIN << " " << m.NELEM << " 1 8 2 " << nvfix << " 0 0 " << ndlod << " 0 " << d.conc_loads.size()
         << " 0 " << d.edge_loads.size() << " 0 " << d.piles.size() << " 1\n"
         << d.controls << "\n";
    for (int e = 1; e <= m.NELEM; ++e) {
        body << e << " " << e << " 1";
        for (int i = 1; i <= 8; ++i) body << " " << m.element_nodes(i, e);
        body << "\n";
    }
    for (int n = 1; n <= m.NPOIN; ++n) body << n << " " << n << " " << m.node_coords(1, n) << " " << m.node_coords(2, n) << "\n";
    body << fix.str() << "1 " << d.E << " " << d.nu << " " << d.t << "\n";
    for (int e = 1; e <= ndlod; ++e) body << e << " 0 0 " << d.pressure << " 0 0 0\n";
    for (const auto& l : d.conc_loads) body << l << "\n";
    for (const auto& l : d.edge_loads) body << l << "\n";
    for (const auto& l : d.piles) body << l << "\n";
    return body.str();
}

class PlateProgram : public test::PlateFiles {
protected:
    PlatePaths paths;
    std::int32_t status = 0;
    void SetUp() override {
        test::PlateFiles::SetUp();
        io::close(U_PLATE_LISTING);
        io::close(U_PLATE_LOG);
        paths = {(dir / "deck.dat").string(), (dir / "listing.txt").string(), (dir / "step.txt").string(),
                 (dir / "log.txt").string()};
        set_plate_debug_path((dir / "fort.9").string());
        ASSERT_TRUE(io::open_replace(U_RUNTIME_LOG, (dir / "runtime.log").string()));
    }
    void TearDown() override {
        close_plate_debug();
        io::close(U_RUNTIME_LOG);
        test::PlateFiles::TearDown();
    }
    void run(const std::string& deck) {
        std::ofstream(paths.deck, std::ios::binary) << deck;
        SLABMAIN(paths, status);
    }
    std::string file(const char* name) { return test::lf(testsupport::read_file(dir / name)); }
    // Displacements of the last step of the step data, by node label.
    std::map<int, std::vector<double>> last_step() {
        std::istringstream in(file("step.txt"));
        std::map<int, std::vector<double>> nodes;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("STEP", 0) == 0) nodes.clear();
            if (line.size() < 5 + 14 * 12) continue;
            std::vector<double> v;
            for (int k = 0; k < 14; ++k) v.push_back(std::stod(line.substr(5 + 12 * static_cast<std::size_t>(k), 12)));
            nodes[std::stoi(line.substr(0, 5))] = v;
        }
        return nodes;
    }
};

bool on_edge(double x, double y, double a) { return x == 0 || y == 0 || x == a || y == a; }

// Simply supported: w = 0 on the edges; the membrane held at two corners.
std::string simple_codes(double x, double y) {
    if (x == 0 && y == 0) return "111001 0 0 0 0 0 0";
    if (x == 1 && y == 0) return "011000 0 0 0 0 0 0";
    return "001000 0 0 0 0 0 0";
}

int centre_node(const DeckSpec& d) {
    const PlateModel m = test::rect_mesh(d.nx, d.ny, d.a, d.b);
    for (int n = 1; n <= m.NPOIN; ++n)
        if (std::fabs(m.node_coords(1, n) - d.a / 2) < 1e-12 && std::fabs(m.node_coords(2, n) - d.b / 2) < 1e-12) return n;
    return 0;
}

// One element on simple supports.
DeckSpec one_simple_element() {
    DeckSpec d;
    d.nx = d.ny = 1;
    d.restrained = [](double x, double y) { return on_edge(x, y, 1.0); };
    d.codes = simple_codes;
    return d;
}

double plate_D(const DeckSpec& d) { return d.E * d.t * d.t * d.t / (12 * (1 - d.nu * d.nu)); }

TEST_F(PlateProgram, SimplySupportedSquareUnderUniformLoad) {
    DeckSpec d;
    d.restrained = [](double x, double y) { return on_edge(x, y, 1.0); };
    d.codes = simple_codes;
    d.pressure = 1.0;
    run(deck_text(d));
    ASSERT_EQ(status, 0) << file("listing.txt").substr(0, 3000);
    const auto nodes = last_step();
    ASSERT_EQ(nodes.count(centre_node(d)), 1u);
    const double w = nodes.at(centre_node(d))[2];
    EXPECT_NEAR(w / (0.00406 * d.pressure / plate_D(d)), 1.0, 0.02);
    // A linear model converges at the second iteration.
    EXPECT_EQ(test::captured_stderr.find("ITER =    3"), std::string::npos);
    EXPECT_NE(test::captured_stderr.find("ITER =    2"), std::string::npos);
}

TEST_F(PlateProgram, ClampedSquareUnderUniformLoad) {
    DeckSpec d;
    d.restrained = [](double x, double y) { return on_edge(x, y, 1.0); };
    d.codes = [](double x, double y) {
        return std::string(x == 0 && y == 0 ? "111111" : x == 1 && y == 0 ? "011110" : "001110") + " 0 0 0 0 0 0";
    };
    d.pressure = 1.0;
    run(deck_text(d));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(last_step().count(centre_node(d)), 1u);
    EXPECT_NEAR(last_step().at(centre_node(d))[2] / (0.00126 * d.pressure / plate_D(d)), 1.0, 0.02);
}

TEST_F(PlateProgram, SimplySupportedSquareUnderACentralPointLoad) {
    DeckSpec d;
    d.restrained = [](double x, double y) { return on_edge(x, y, 1.0); };
    d.codes = simple_codes;
    d.conc_loads = {"0.5 0.5 0 0 10 0 0 0"};
    run(deck_text(d));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(last_step().count(centre_node(d)), 1u);
    EXPECT_NEAR(last_step().at(centre_node(d))[2] / (0.01160 * 10 / plate_D(d)), 1.0, 0.02);
}

// Edge loads q = 3 per length along the side x = 2 of a 2 x 1 patch of
// 2 x 2 elements, t = 0.5: sigma_xx = q / t = 6 at every Gauss point.
TEST_F(PlateProgram, MembranePatchUnderUniformTension) {
    DeckSpec d;
    d.nx = 2, d.ny = 2, d.a = 2.0, d.b = 1.0, d.E = 1000.0, d.nu = 0.25, d.t = 0.5;
    d.restrained = [](double x, double) { return x == 0.0; };
    d.codes = [](double, double y) { return std::string(y == 0 ? "111111" : "101111") + " 0 0 0 0 0 0"; };
    d.edge_loads = {"2 2 1 3 3 3", "4 2 1 3 3 3"};
    // Hold the plate part of the free nodes with a restraint on w and the rotations.
    d.restrained = [](double, double) { return true; };
    d.codes = [](double x, double y) {
        if (x == 0.0) return std::string(y == 0 ? "111111" : "101111") + " 0 0 0 0 0 0";
        return std::string("001111 0 0 0 0 0 0");
    };
    run(deck_text(d));
    ASSERT_EQ(status, 0);
    const std::string listing = file("listing.txt");
    const std::size_t max = listing.find("MAXIMUM STRESSES");
    ASSERT_NE(max, std::string::npos);
    const std::size_t row = listing.find("STRESS", max + 20);
    EXPECT_NEAR(std::stod(listing.substr(row + 15, 13)), 6.0, 1e-9);
    const std::size_t min_row = listing.find("STRESS", listing.find("MINIMUM STRESSES") + 20);
    EXPECT_NEAR(std::stod(listing.substr(min_row + 15, 13)), 6.0, 1e-9);
    // u at the loaded side: sigma_xx / E times the length, 6 / 1000 * 2
    // (sigma_yy = 0 with v free).
    const PlateModel mesh = test::rect_mesh(d.nx, d.ny, d.a, d.b);
    const auto nodes = last_step();
    int loaded = 0;
    for (int n = 1; n <= mesh.NPOIN; ++n) {
        if (mesh.node_coords(1, n) != 2.0) continue;
        ++loaded;
        EXPECT_NEAR(nodes.at(n)[0], 0.012, 1e-6) << "node " << n;
    }
    EXPECT_EQ(loaded, 5);
}

TEST_F(PlateProgram, NoStepWhenTheFirstIncrementPassesTheEnd) {
    DeckSpec d = one_simple_element();
    d.controls = "1.5 0.0 1.0 0.01 10 1.0e-4";
    run(deck_text(d));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(file("step.txt"), "END_STEP_DATA\n");
    EXPECT_EQ(file("listing.txt").find("STEP ="), std::string::npos);
    EXPECT_EQ(test::captured_stderr, "");
}

TEST_F(PlateProgram, LastStepIsShortenedToTheEndAndEveryStepMakesTwoIterations) {
    DeckSpec d;
    d.nx = d.ny = 2;
    d.restrained = [](double x, double y) { return on_edge(x, y, 1.0); };
    d.codes = simple_codes;
    d.pressure = 1.0;
    d.controls = "0.3 0.0 1.0 0.01 0 1.0e-8";
    run(deck_text(d));
    ASSERT_EQ(status, 0);
    const std::string log = file("log.txt");
    for (const char* line : {"STEP     1   TCUR   =    0.3000  DT =     0.3000", "STEP     2   TCUR   =    0.6000",
                             "STEP     3   TCUR   =    0.9000", "STEP     4   TCUR   =    1.0000  DT =     0.3000"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(log.find("STEP     5"), std::string::npos);
    const std::string step = file("step.txt");
    EXPECT_EQ(step.rfind("STEP_DATA\n14\nUX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ\nSTEP       1\n", 0), 0u);
    EXPECT_NE(step.find("\nSTEP       4\n"), std::string::npos);
    EXPECT_EQ(step.substr(step.size() - 14), "END_STEP_DATA\n");
}

// A pile of a hardening spring law (F = -k G - c G^3 on the vertical): two
// iterations never settle it, so every step is halved down to the minimum
// increment, keeping its step number.
void hardening_response(const PileJob&, std::int32_t, double* F, const double* G, std::int32_t&) {
    for (int d = 0; d < 6; ++d) F[d] = 0.0;
    F[0] = -1e3 * G[0] - 1e9 * G[0] * G[0] * G[0];
}
void hardening_stiffness(const PileJob&, std::int32_t, double* K, const double*, std::int32_t&) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    K[0] = -1e3;  // the initial tangent only: the iteration converges slowly
}

TEST_F(PlateProgram, HalvingDownToTheMinimumIncrementEndsInOrderWithAWarning) {
    const PileResponseSeam saved = pile_response_seam;
    pile_response_seam = PileResponseSeam{&hardening_response, &hardening_stiffness};
    DeckSpec d;
    d.nx = d.ny = 2;  // one eight-node element alone has a zero-energy mode of its reduced rule
    d.E = 1e9;
    d.t = 0.5;
    // Held in its plane at one corner, and along y at the next one so that
    // it cannot turn in its plane.
    d.restrained = [](double x, double y) { return y == 0 && (x == 0 || x == 1); };
    d.codes = [](double x, double) { return std::string(x == 0 ? "110001" : "010000") + " 0 0 0 0 0 0"; };
    d.piles = {"0.0 0.0", "1.0 0.0", "1.0 1.0", "0.0 1.0"};
    d.conc_loads = {"0.5 0.5 0 0 1000 0 0 0"};
    d.controls = "0.5 0.0 1.0 0.2 1 1.0e-4";
    run(deck_text(d));
    pile_response_seam = saved;
    EXPECT_EQ(status, 0) << file("listing.txt");
    const std::string log = file("log.txt");
    EXPECT_NE(log.find("STEP     1   TCUR   =    0.5000  DT =     0.5000"), std::string::npos);
    EXPECT_NE(log.find("STEP     1   TCUR   =    0.2500  DT =     0.2500"), std::string::npos);
    EXPECT_NE(log.find("error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"), std::string::npos);
    EXPECT_NE(test::captured_stderr.find("error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"), std::string::npos);
    EXPECT_EQ(file("step.txt"), "END_STEP_DATA\n");
    io::flush(U_RUNTIME_LOG);
    (void)io::write_failures();  // waits for records handed to the writer
    EXPECT_NE(file("runtime.log").find("** WARNING **  FLEXIBLE CAP: REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED"),
              std::string::npos);
    // The trace is bounded by the iterations: a step line (two records) per
    // step and an iteration line (two records) per iteration, as the log.
    close_plate_debug();
    const std::string trace = file("fort.9");
    std::size_t steps = 0, iterations = 0, records = 0;
    for (std::size_t at = 0; (at = trace.find("STEP ", at)) != std::string::npos; ++at) ++steps;
    for (std::size_t at = 0; (at = trace.find("ITER =", at)) != std::string::npos; ++at) ++iterations;
    for (char ch : trace) records += ch == '\n';
    EXPECT_GT(iterations, 0u);
    EXPECT_EQ(records, 2 * steps + 2 * iterations) << trace;
}

// Four linear piles (F = -k G on the vertical, k = 1000) at the corners of
// a stiff unit plate under a load P at its centre, one step of the whole
// load: by symmetry each pile carries P / 4 at G = P / 4k = 0.25 whatever
// the plate's bending (about 2e-6 against the piles' 0.25). The piles report
// their tangent at `scale` of k: the first correction carries the plate
// rigidly 1 / scale too far (bending exactly), every later one, loaded at
// the piles, moves it rigidly by -e / scale, so the error e of the piles'
// movement goes e -> (1 - 1 / scale) e and each correction all but undoes
// the one before. A correction that undoes the one before (|du + du_prev|
// within 5 % of |du|) takes the plate halfway back.
//   scale 0.51: e -> -0.960784 e (0.96^173 would reach the balance: twenty
//   corrections never do); by hand from e0 = -0.25 (P = 1000): du1 = 0.490196
//   (e1 = 0.240196), du2 = -0.470973 undoes it (|du1 + du2| = 0.0408 |du2|):
//   halfway, e2 = 0.240196 x 0.019608 = 0.0047097; du3 = -0.0092347 (e3 =
//   -0.0045250), du4 = 0.0088726: halfway, e4 = -8.8725e-5, balanced within
//   1e-3 of P (0.355) but du4 / 2 = 0.0044 against 0.25 fails the 1e-4
//   test; du5 = 1.7397e-4 (7e-4 of 0.25: no), du6 = -1.6715e-4: halfway,
//   du6 / 2 = 8.36e-5 (3.3e-4: no); du7 = -3.28e-6 (1.3e-5 of 0.25): taken
//   after seven corrections, G = 0.25 - 1.6e-6.
//   scale 0.5: du1 = 0.5, du2 = -0.5 back to the start: halfway lands on
//   G = 0.25; its half correction fails the test, du3 is nil: three.
// The mirror load (P up) takes the same corrections with their signs.
struct HalfStiffTangent {
    const char* name;
    double scale, load;
    int corrections;
};
void PrintTo(const HalfStiffTangent& c, std::ostream* os) { *os << c.name; }
double tangent_scale = 1.0;
std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}
void linear_pile_response(const PileJob&, std::int32_t, double* F, const double* G, std::int32_t&) {
    for (int d = 0; d < 6; ++d) F[d] = 0.0;
    F[0] = -1e3 * G[0];
}
void scaled_pile_stiffness(const PileJob&, std::int32_t, double* K, const double*, std::int32_t&) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    K[0] = -1e3 * tangent_scale;
}
class PlateAlternation : public PlateProgram, public ::testing::WithParamInterface<HalfStiffTangent> {};

TEST_P(PlateAlternation, ACorrectionUndoingTheOneBeforeTakesThePlateHalfwayAndTheStepConverges) {
    const HalfStiffTangent& c = GetParam();
    const PileResponseSeam saved = pile_response_seam;
    pile_response_seam = PileResponseSeam{&linear_pile_response, &scaled_pile_stiffness};
    tangent_scale = c.scale;
    DeckSpec d;
    d.nx = d.ny = 2;
    d.E = 1e9;
    d.t = 0.5;
    d.restrained = [](double x, double y) { return y == 0 && (x == 0 || x == 1); };
    d.codes = [](double x, double) { return std::string(x == 0 ? "110001" : "010000") + " 0 0 0 0 0 0"; };
    d.piles = {"0.0 0.0", "1.0 0.0", "1.0 1.0", "0.0 1.0"};
    std::ostringstream load;
    load << "0.5 0.5 0 0 " << c.load << " 0 0 0";
    d.conc_loads = {load.str()};
    d.controls = "1.0 0.0 1.0 0.01 20 1.0e-4";
    run(deck_text(d));
    pile_response_seam = saved;
    ASSERT_EQ(status, 0) << file("listing.txt");
    const std::string log = file("log.txt");
    EXPECT_EQ(log.find("REQUIRED INCREMENT LESS THAN MINIMUM"), std::string::npos) << log;
    EXPECT_EQ(count_of(log, "STEP     1"), 1u) << log;  // never halved
    EXPECT_EQ(count_of(log, "ITER ="), static_cast<std::size_t>(c.corrections)) << log;
    // Every pile at its share: the corners at P / 4k.
    const auto nodes = last_step();
    const PlateModel m = test::rect_mesh(d.nx, d.ny, d.a, d.b);
    int corners = 0;
    for (int n = 1; n <= m.NPOIN; ++n) {
        const double x = m.node_coords(1, n), y = m.node_coords(2, n);
        if ((x != 0 && x != 1) || (y != 0 && y != 1)) continue;
        ++corners;
        ASSERT_EQ(nodes.count(n), 1u);
        EXPECT_NEAR(nodes.at(n)[2], c.load / 4e3, 1e-5) << "node " << n;
    }
    EXPECT_EQ(corners, 4);
}

INSTANTIATE_TEST_SUITE_P(
    PlateProgram, PlateAlternation,
    ::testing::Values(HalfStiffTangent{"just_above_half", 0.51, 1000.0, 7},
                      HalfStiffTangent{"just_above_half_up", 0.51, -1000.0, 7},
                      HalfStiffTangent{"half", 0.5, 1000.0, 3}, HalfStiffTangent{"half_up", 0.5, -1000.0, 3}),
    [](const ::testing::TestParamInfo<HalfStiffTangent>& i) { return std::string(i.param.name); });

// A plate with nothing under it (no pile, no restraint) cannot carry a
// load: the first solution meets a pivot that is round-off against the
// plate's stiffness and ends with the singular-model status, not with the
// increment halved down to its minimum.
TEST_F(PlateProgram, PlateHeldByNothingEndsAsSingular) {
    DeckSpec d;
    d.nx = d.ny = 2;
    d.conc_loads = {"0.5 0.5 0 0 1000 0 0 0"};
    run(deck_text(d));
    EXPECT_EQ(status, ST_PLATE_ZERO_PIVOT);
    EXPECT_NE(file("listing.txt").find("NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO."), std::string::npos);
    EXPECT_EQ(file("log.txt").find("REQUIRED INCREMENT LESS THAN MINIMUM"), std::string::npos);
}

TEST_F(PlateProgram, MissingDeckAndNonPositiveIncrementsEndWithAStatus) {
    SLABMAIN(paths, status);
    EXPECT_EQ(status, ST_PLATE_FILE);
    status = 0;
    run_status_state.status_details.clear();
    DeckSpec d = one_simple_element();
    d.controls = "0.0 0.0 1.0 -0.01 10 1.0e-4";
    run(deck_text(d));
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
    EXPECT_NE(file("log.txt").find(" *** DIAGNOSIS BY SLABMAIN, DT IS NOT POSITIVE\n\n\n *** DIAGNOSIS BY SLABMAIN, DTMIN IS NOT POSITIVE"),
              std::string::npos);
}

}  // namespace
}  // namespace pilecap
