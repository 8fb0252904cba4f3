// Results of a converged step and the final pile pass.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cap/group_sums.h"
#include "fecap/plate_debug.h"
#include "fecap/plate_results.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

std::vector<std::array<double, 6>> seen;
void recording_response(const PileJob&, std::int32_t, double* F, const double* G, std::int32_t&) {
    std::array<double, 6> g{};
    for (int d = 0; d < 6; ++d) g[static_cast<std::size_t>(d)] = G[d], F[d] = 0.0;
#pragma omp critical
    seen.push_back(g);
}

// One element with one pile point at its corner 3 (node 8).
PlateModel one_pile_at_corner(std::int32_t coupling) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0);
    m.NCTSTI = 1;
    m.pile_coupling = coupling;
    m.pile_points.resize(2, 1);
    m.pile_elements.resize(1);
    m.pile_elements(1) = 1;
    m.pile_points(1, 1) = 1.0;
    m.pile_points(2, 1) = 1.0;
    return m;
}

class PlateResults : public test::PlateFiles {
protected:
    PileResponseSeam saved = pile_response_seam;
    void SetUp() override {
        test::PlateFiles::SetUp();
        pile_response_seam.response = &recording_response;
        seen.clear();
        set_plate_debug_path((dir / "fort.9").string());
        ASSERT_TRUE(io::open_replace(U_PLATE_STEP, (dir / "step.txt").string()));
    }
    void TearDown() override {
        pile_response_seam = saved;
        close_plate_debug();
        io::close(U_PLATE_STEP);
        test::PlateFiles::TearDown();
    }
};

TEST_F(PlateResults, FinalPilePassTurnsTheNormalDisplacementIntoTheGroupVertical) {
    PlateModel m = one_pile_at_corner(1);
    PlateSolution s;
    size_plate_solution(s, m);
    s.ASDIS(6 * 7 + 3) = 0.01;
    s.ASDIS(6 * 6 + 3) = 0.5;  // a neighbour, shape value 0 at the corner
    std::int32_t status = 0;
    SLABPILEFIN(ITERATION_JOB, m, s, status);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(seen.size(), 1u);
    const std::array<double, 6> expected{-0.01, 0, 0, 0, 0, 0};
    for (int d = 0; d < 6; ++d) EXPECT_NEAR(seen[0][static_cast<std::size_t>(d)], expected[static_cast<std::size_t>(d)], 1e-15);
    close_plate_debug();
    const std::string trace = test::lf(testsupport::read_file(dir / "fort.9"));
    EXPECT_NE(trace.find("DD2   -0.10000E-01  0.00000E+00"), std::string::npos) << trace;
}

TEST_F(PlateResults, FinalPilePassDoesNothingWithoutCoupling) {
    PlateModel m = one_pile_at_corner(0);
    PlateSolution s;
    size_plate_solution(s, m);
    std::int32_t status = 0;
    SLABPILEFIN(ITERATION_JOB, m, s, status);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "fort.9"));
}

TEST_F(PlateResults, FinalPilePassCountsAsPrintingAnUnreportedOneAsParallelWork) {
    // The pile's response takes at least 2 ms: the reported pass adds that
    // to the printing time, a pass of an iteration to the pile-loop time.
    pile_response_seam.response = [](const PileJob&, std::int32_t pile, double* F, const double* G,
                                     std::int32_t& st) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        recording_response(ITERATION_JOB, pile, F, G, st);
    };
    PlateModel m = one_pile_at_corner(1);
    PlateSolution s;
    size_plate_solution(s, m);
    std::int32_t status = 0;
    run_status_state.run_timing.t_parallel = run_status_state.run_timing.t_print = 0.0;
    SLABPILEFIN(PileJob{PASS_FINAL}, m, s, status);
    EXPECT_GE(run_timing.t_print, 0.002);
    EXPECT_EQ(run_timing.t_parallel, 0.0);
    const double printing = run_timing.t_print;
    SLABPILEFIN(ITERATION_JOB, m, s, status);
    EXPECT_GE(run_timing.t_parallel, 0.002);
    EXPECT_EQ(run_timing.t_print, printing);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(seen.size(), 2u);
}

// The displacement and reaction tables against the gfortran rendering of
// the same edit lists and values.
TEST_F(PlateResults, DisplacementAndReactionTablesAsTheReferenceRendering) {
    const PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0);
    PlateSolution s;
    size_plate_solution(s, m);
    s.step = 3;
    s.TCUR = 0.75;
    for (int n = 1; n <= 8; ++n)
        for (int d = 1; d <= 6; ++d) {
            s.ASDIS(6 * (n - 1) + d) = (10 * n + d) * 1e-4;
            s.nodal_rhs(6 * (n - 1) + d) = -(10 * n + d) * 100.0;
        }
    SLABDISPWR(m, s);
    EXPECT_EQ(listing(), testsupport::read_file(std::string(PILECAP_TEST_DIR) + "/expected/plate_disp_listing.txt"));
}

// One element, 2 x 2 Gauss points, a uniform membrane strain: four Gauss
// lines, every extreme in that element at the first point (ties keep the
// earlier point), the step block with its header at step 1.
TEST_F(PlateResults, OneElementStressesExtremesAndStepBlock) {
    PlateModel m = test::rect_mesh(1, 1, 2.0, 2.0, 1000.0, 0.25, 0.1);
    m.element_labels(1) = 7;
    PlateSolution s;
    size_plate_solution(s, m);
    s.step = 1;
    for (int n = 1; n <= m.NPOIN; ++n) s.ASDIS(6 * (n - 1) + 1) = 0.001 * m.node_coords(1, n);
    ElementWork w;
    SLABGAUSS(w, 2);
    std::vector<double> K(48 * 48);
    std::int32_t status = 0;
    element_stiffness(w, m, 1, K.data(), status);
    std::vector<StressRecord> rec(1);
    rec[0].gauss_db_plate = w.gauss_db_plate;
    rec[0].gauss_db_membrane = w.gauss_db_membrane;
    rec[0].gauss_coords = w.gauss_coords;
    SLABSTRESWR(m, s, rec);
    const std::string text = listing();
    EXPECT_NE(text.find("\n     ELEMENT NO.=    7\n    1"), std::string::npos);
    for (const char* gp : {"\n    1", "\n    2", "\n    3", "\n    4"}) EXPECT_NE(text.find(gp), std::string::npos) << gp;
    EXPECT_EQ(text.find("\n    5 "), std::string::npos);
    // sigma_xx = E / (1 - nu^2) * 0.001 = 1.066667 and sigma_yy = nu times
    // that, in both blocks; "(10X,A6,9X,8E13.5)" puts the first value in
    // columns 26 to 38, "(10X,A6,9X,I6,7I12)" the element label in 26 to 31.
    const std::size_t max = text.find("MAXIMUM STRESSES"), min = text.find("MINIMUM STRESSES");
    ASSERT_NE(max, std::string::npos);
    ASSERT_NE(min, std::string::npos);
    for (std::size_t at : {max, min}) {
        const std::size_t row = text.find("\n          STRESS", at) + 1;
        EXPECT_EQ(text.substr(row + 25, 26), "  0.10667E+01  0.26667E+00");
        const std::size_t elem = text.find("\n          ELEM. ", at) + 1;
        EXPECT_EQ(text.substr(elem + 25, 6 + 7 * 12), "     7           7           7           7           7           7           7           7");
        const std::size_t ip = text.find("\n          IP    ", at) + 1;
        for (int c = 0; c < 8; ++c) {
            const int k = std::stoi(text.substr(ip + 25 + (c == 0 ? 0 : 6 + 12 * (c - 1)), c == 0 ? 6 : 12));
            EXPECT_GE(k, 1);
            EXPECT_LE(k, 4);
        }
    }
    io::flush(U_PLATE_STEP);
    (void)io::write_failures();  // waits for records handed to the writer
    const std::string step = test::lf(testsupport::read_file(dir / "step.txt"));
    EXPECT_EQ(step.rfind("STEP_DATA\n14\nUX UY UZ ROTX ROTY ROTZ SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ\nSTEP       1\n", 0), 0u);
    // Smoothed to the nodes, the uniform field stays uniform: sxx at node 1.
    EXPECT_NE(step.find("\n    1  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.1067E+01  0.2667E+00"),
              std::string::npos)
        << step;
}

}  // namespace
}  // namespace pilecap
