// A flexibility estimation of a linear group on pile-head springs: the group
// solver analyses each degree of freedom alone at three levels, leaves its
// rows on the work files, and the stiffness table inverts them back. For a
// linear group every level must give the group stiffness at the origin
// assembled independently here with the rigid-cap kinematics (B^T K B).
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "cap/cap_fixture.h"
#include "stiffness/estimation.h"
#include "model/estimation_run.h"

namespace {

using namespace captest;

// Nine piles on a 3 x 3 grid, outer ones battered, heads below the origin,
// lateral-rotation coupling: every term of the group matrix is coupled.
std::vector<SpringPile> coupled_group() { return battered_grid(0.5, 2.0); }

// The six rows of the matrix printed on the plot file after the heading of
// level l ("N:    l").
std::vector<std::vector<double>> plot_matrix(const std::string& plot, int l) {
    std::ostringstream head;
    head << "       N:" << std::string(4, ' ') << l << "  FACTOR :";
    std::istringstream in(plot.substr(plot.find(head.str())));
    std::string line;
    std::getline(in, line);  // the heading
    std::getline(in, line);  // the diagonal
    std::vector<std::vector<double>> rows;
    for (int i = 1; i <= 6 && std::getline(in, line); ++i) {
        std::istringstream values(line);
        int row = 0;
        values >> row;
        EXPECT_EQ(row, i);
        std::vector<double> r(6);
        for (double& v : r) values >> v;
        rows.push_back(r);
    }
    return rows;
}

TEST_F(CapSolveTest, FlexibilityEstimationOfALinearGroupGivesTheGroupStiffness) {
    set_piles(coupled_group());
    const Mat6 g = group_stiffness();
    file_names.name[L_FLEXIBILITY_SCRATCH - 5] = (dir / "flex.tmp").string();
    file_names.name[L_POINT_SCRATCH - 5] = (dir / "point.tmp").string();
    ASSERT_TRUE(io::open_replace(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH)));
    const double levels[3] = {0.5, 1.0, 2.0};
    const Vec6 case_load{300.0, 40.0, -25.0, 120.0, -80.0, 60.0};
    EstimationState& e = estimation_run.estimation;
    e.point_kind = POINT_FLEXIBILITY;
    for (int d = 1; d <= 6; ++d) {
        e.point_index = d;
        ASSERT_TRUE(io::open_replace(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH)));
        for (int l = 1; l <= 3; ++l) {
            e.level_index = l;
            Vec6 load{};
            load[static_cast<std::size_t>(d - 1)] = levels[l - 1] * case_load[static_cast<std::size_t>(d - 1)];
            ASSERT_EQ(solve(load), 0);
        }
        std::int32_t open = 1, status = 0;
        STFESTTABWR(POINT_FLEXIBILITY, d, 3, 3, 6, open, status);
        ASSERT_EQ(status, 0);
    }
    std::int32_t status = 0;
    STFESTWR(1, 0, 3, 6, 6, levels, status);
    ASSERT_EQ(status, 0);
    io::flush(U_RESULTS_PLOT);
    (void)io::write_failures();  // waits for records handed to the writer
    const std::string plot = file("plot.txt");
    double scale = 0;
    for (double v : g) scale = std::max(scale, std::fabs(v));
    for (int l = 1; l <= 3; ++l) {
        const auto k = plot_matrix(plot, l);
        ASSERT_EQ(k.size(), 6u) << "level " << l;
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                // Eight digits printed; the cap tolerance of the solves bounds the rest.
                EXPECT_NEAR(k[i][j], g[static_cast<std::size_t>(i + 6 * j)], 1e-5 * scale)
                    << "level " << l << " K" << i + 1 << j + 1;
                EXPECT_NEAR(k[i][j], k[j][i], 1e-5 * scale) << "symmetry K" << i + 1 << j + 1;
            }
    }
    // No component stands on a unit row: no warning on the reports.
    EXPECT_EQ(file("results.txt").find("WERE NOT ESTIMATED"), std::string::npos);
}

}  // namespace
