// Whole runs of caps that loads along their piles or the soil's movement
// carry against their own load, each against the same piles worked on their
// own (tests/cap/pile_in_moving_soil.h: the difference equations of the pile
// with the soil's curves worked by hand, solved by dense elimination, the
// head shear fixed by the cap load):
//
// - two pinned elastic piles 6 ft apart, 10 lb/in along -y over their top
//   10 ft and a cap load of +500 lb (tests/decks/distributed_against_cap_
//   load_2d.dat): every node stays on the initial line p = k z y of the
//   modified soft clay, so the piles are linear and the cap's movement is
//   the superposition of the runs with no cap load and with -1,000 lb
//   (-0.0096887 in). Its 3D twin (distributed_against_cap_load_3d.dat; the
//   heads fixed about y to a cap free to rotate, which leaves them no moment
//   as in 2D: a line of piles pinned both ways gives the cap no stiffness
//   about it) moves the same along the load, with the load along y, along z
//   and at 45 degrees;
// - one 16 in pipe in soft clay (soil_against_cap_load_2d.dat), its head
//   fixed to a cap free to rotate (so it carries no moment), the soil moving
//   at the ground and nothing from 15 ft down: -1.0 in against +8,000 lb,
//   and +0.5 in against -300 lb (0.488003 in, and the mirror image). The 3D
//   twin (soil_against_cap_load_3d.dat) along y and along z; with the soil
//   moving at 135 degrees to the load (a vector answer: the soil's reaction
//   lies along the pile's deflection relative to the soil, so the planes do
//   not part), its mirror image about the x-y plane and the whole problem
//   turned 90 degrees about the vertical;
// - the SI twin of the pipe (soil_against_cap_load_2d_si.dat);
// - the same loads given as cap conditions, at the origin or at another
//   point of the cap with the moment that carries them to the origin, and
//   as the displacements the piles take under them: the same state, whose
//   piles carry the load.
//
// Each run completes; its displacement (and rotations) at the origin are
// those of the piles worked on their own: a cap that holds the heads fixed
// about z turns about z by the pile's slope dy/dx at the head, one that
// holds them fixed about y by -dz/dx (a positive rotation turns x towards y,
// and z towards x); heads pinned about an axis leave the cap no moment to
// turn it about that axis. A printed figure agrees within half a unit of its
// last digit plus 2e-6 of the size of its vector (the cap converges to 1e-6
// of its movement).
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cap/pile_in_moving_soil.h"
#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace against_own_load {
namespace {

using wholerun::Printed;

// The piles of the two decks, in lb and in.
enum class Piles { distributed_pair, pipe };

oracle::Pile worked_pile(Piles piles) {
    oracle::Pile p;
    const double c = 500.0 / 144.0, g = 110.0 / 1728.0;  // 500 psf, 110 pcf
    if (piles == Piles::distributed_pair) {
        p.EI = 29.0e6 * 300.0, p.h = 50.0 * 12.0 / 200.0, p.n = 200;
        p.curve = oracle::SoftClay{c, g, 0.02, 0.5, 12.0, 20.0};
    } else {
        p.EI = 29.0e6 * 731.9, p.h = 40.0 * 12.0 / 40.0, p.n = 40;
        p.curve = oracle::SoftClay{c, g, 0.01, 0.5, 16.0, 0.0};
    }
    return p;
}

constexpr double DIST_DEPTH = 120.0;  // in: the distributed load's depth
constexpr double MOVE_DEPTH = 180.0;  // in: the soil moves above it
constexpr double IN_PER_M = 1.0 / 0.0254;
constexpr double LB_PER_KN = 1.0 / 0.0044482216152605;
const double R = std::sqrt(0.5);

// What the piles are worked under, in lb and in: the cap load (y, z), the
// soil's movement at the ground (y, z), the distributed load along y and z.
struct Loads {
    double cap_y = 0.0, cap_z = 0.0;
    double move_y = 0.0, move_z = 0.0;
    double dist_y = 0.0, dist_z = 0.0;
};

// A point of the cap where its conditions are given, in (x down, y).
struct Point {
    double x = 0.0, y = 0.0;
};

struct Case {
    const char* name;
    const char* deck;
    std::vector<std::pair<std::string, std::string>> edits;  // each replaced once
    Piles piles;
    Loads loads;
    bool three_d = false;
    bool si = false;
    Point point{};  // the cap conditions' point when it is not the origin
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
std::string case_name(const ::testing::TestParamInfo<Case>& info) { return info.param.name; }

// What the report prints at the origin: the equivalent load (V, Hy[, Hz])
// and the displacement (u_x, u_y, u_z or rotation in 2D), the rotations
// (3D); and, for cap conditions at another point, the displacement there.
struct AtOrigin {
    std::vector<Printed> load, disp, rot, at_point;
};

// The first `count` lines after line k that hold three printed numbers or
// more.
std::vector<std::vector<Printed>> rows_after(const std::vector<std::string>& out, std::size_t k, int count) {
    std::vector<std::vector<Printed>> rows;
    for (std::size_t j = k + 1; j < out.size() && static_cast<int>(rows.size()) < count; ++j) {
        std::vector<Printed> v = wholerun::printed_numbers(out[j]);
        if (v.size() >= 3) rows.push_back(std::move(v));
    }
    return rows;
}

AtOrigin at_origin(const std::vector<std::string>& out, bool three_d) {
    AtOrigin a;
    const int rows = three_d ? 2 : 1;
    for (std::size_t k = 0; k < out.size(); ++k) {
        const std::string& l = out[k];
        if (l.find("EQUIVALENT CONCENTRATED LOAD AT ORIGIN") != std::string::npos) a.load = rows_after(out, k, 1).at(0);
        if (l.find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT ORIGIN") != std::string::npos) {
            const auto r = rows_after(out, k, rows);
            a.disp = r.at(0);
            if (three_d) a.rot = r.at(1);
        }
        if (l.find("DISPLACEMENT OF GROUPED PILE FOUNDATION AT SPECIFIED POINT") != std::string::npos)
            a.at_point = rows_after(out, k, 1).at(0);
    }
    return a;
}

void expect_figure(const Printed& got, double want, double scale, const char* what) {
    EXPECT_NEAR(got.value, want, got.rounding + 2e-6 * scale) << what;
}

class AgainstOwnLoad : public ::testing::TestWithParam<Case> {};

TEST_P(AgainstOwnLoad, CompletesAtTheStateOfThePilesWorkedOnTheirOwn) {
    const Case& c = GetParam();
    std::string deck = wholerun::deck_text(c.deck);
    for (const auto& [from, to] : c.edits) testsupport::replace_once(deck, from, to);
    const wholerun::Outcome o = wholerun::run_deck(deck);
    ASSERT_EQ(o.status.size(), 1u);
    EXPECT_NE(o.status[0].find("1 ANALYSIS COMPLETED"), std::string::npos) << o.status[0];

    // The piles share the cap load equally.
    const Loads& L = c.loads;
    const double piles = c.piles == Piles::distributed_pair ? 2.0 : 1.0;
    oracle::Pile pile = worked_pile(c.piles);
    pile.move[0] = oracle::tapering(L.move_y, MOVE_DEPTH);
    pile.move[1] = oracle::tapering(L.move_z, MOVE_DEPTH);
    pile.load[0] = oracle::uniform_to(L.dist_y, DIST_DEPTH);
    pile.load[1] = oracle::uniform_to(L.dist_z, DIST_DEPTH);
    const oracle::PileState s = oracle::solve(pile, L.cap_y / piles, L.cap_z / piles);
    ASSERT_TRUE(s.converged);
    const double uy = s.y[0][0], uz = s.y[1][0];
    const double slope_y = (s.y[0][1] - uy) / pile.h, slope_z = (s.y[1][1] - uz) / pile.h;

    // The report's units: in or m, lb or kN.
    const double length = c.si ? IN_PER_M : 1.0, force = c.si ? LB_PER_KN : 1.0;
    const AtOrigin a = at_origin(o.out, c.three_d);
    ASSERT_GE(a.disp.size(), 3u);
    ASSERT_GE(a.load.size(), 3u);
    const double u = std::hypot(uy, uz) / length, turn = std::hypot(slope_y, slope_z);
    const double load = std::hypot(L.cap_y, L.cap_z) / force;
    expect_figure(a.disp[1], uy / length, u, "displacement along y");
    expect_figure(a.load[1], L.cap_y / force, load, "load along y");
    // The pair's heads are pinned about z (and in 3D fixed about y).
    const double turn_z = c.piles == Piles::distributed_pair ? 0.0 : slope_y;
    if (c.three_d) {
        ASSERT_EQ(a.rot.size(), 3u);
        expect_figure(a.disp[2], uz / length, u, "displacement along z");
        expect_figure(a.load[2], L.cap_z / force, load, "load along z");
        expect_figure(a.rot[1], -slope_z, turn, "rotation about y");
        expect_figure(a.rot[2], turn_z, turn, "rotation about z");
    } else {
        expect_figure(a.disp[2], turn_z, turn, "rotation");
    }
    // The rigid cap at its point of definition: u_x - y rz, u_y + x rz.
    if (c.point.x != 0.0 || c.point.y != 0.0) {
        ASSERT_EQ(a.at_point.size(), 3u);
        expect_figure(a.at_point[0], -c.point.y * slope_y, u, "vertical displacement at the point");
        expect_figure(a.at_point[1], uy + c.point.x * slope_y, u, "horizontal displacement at the point");
    }
}

const char* const DIST_2D = "distributed_against_cap_load_2d.dat";
const char* const DIST_3D = "distributed_against_cap_load_3d.dat";
const char* const SOIL_2D = "soil_against_cap_load_2d.dat";
const char* const SOIL_3D = "soil_against_cap_load_3d.dat";
const char* const SOIL_SI = "soil_against_cap_load_2d_si.dat";

using Edit = std::pair<std::string, std::string>;

// The distributed load and the cap load turned from y towards z.
const Edit DIST_ALONG_Z_LOAD{"\n0.0 500.0 0.0 0.0 ", "\n0.0 0.0 0.0 500.0 "};
const Edit DIST_ALONG_Z_SET{"\n1 0 1 2 1 1 -1.0 1 0.0\n", "\n1 0 1 2 1 0 0.0 1 -1.0\n"};
const Edit DIST_AT_45_LOAD{"\n0.0 500.0 0.0 0.0 ", "\n0.0 353.55339059327378 0.0 353.55339059327378 "};
const Edit DIST_AT_45_SET{"\n1 0 1 2 1 1 -1.0 1 0.0\n",
                          "\n1 0 1 2 1 1 -0.70710678118654752 1 -0.70710678118654752\n"};

// No load on the pair's cap.
const Edit DIST_NO_LOAD{"\n0.0 500.0 0.0 0.0 ", "\n0.0 0.0 0.0 0.0 "};

// The pipe's load and the soil's movement.
Edit pipe_load(const char* to) { return {"\n0.0 8000.0 0 0 0 0 0 0 0\n", std::string("\n") + to + "\n"}; }
Edit pipe_move(const char* to) { return {"\n0.0 -1.0 0.0\n", std::string("\n") + to + "\n"}; }
const Edit SI_LOAD_BACK{"\n0.0 35.585772922084004 0 ", "\n0.0 -1.33446648457815 0 "};
const Edit SI_SOIL_UP{"\n0.0 -0.0254 0.0\n", "\n0.0 0.0127 0.0\n"};

// A load case given by its cap conditions: the case's flag, then after its
// distributed loads and stiffness levels (`after`) the kinds (0 the
// displacement is given, 1 the load) and the pairs (displacement, load) of
// X, Y, rotation Z, then of Z, rotation Y, rotation X, and the point (ft).
// The case keeps its concentrated loads, which cap conditions replace.
std::vector<Edit> cap_conditions(const char* name, const char* after, const std::string& records) {
    return {{std::string("\n") + name + "\n0 0 0 0 0 0 0 0\n", std::string("\n") + name + "\n0 0 0 0 0 0 0 1\n"},
            {after, after + records}};
}
const char* const AFTER_PIPE_LOAD = "\n0.0 8000.0 0 0 0 0 0 0 0\n0\n0\n";
const char* const AFTER_DIST_SET = "\n1 0 1 2 1 1 -1.0 0 0.0\n0\n";

std::vector<Edit> plus(std::vector<Edit> a, const std::vector<Edit>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Loads DIST_Y{500.0, 0.0, 0.0, 0.0, -10.0, 0.0};
const Loads PIPE_BACK{8000.0, 0.0, -1.0, 0.0};
const Loads PIPE_UP{-300.0, 0.0, 0.5, 0.0};
const Loads PIPE_135{8000.0, 0.0, -R, R};

INSTANTIATE_TEST_SUITE_P(
    CapIteration, AgainstOwnLoad,
    ::testing::Values(
        Case{"distributed_3d_along_y", DIST_3D, {}, Piles::distributed_pair, DIST_Y, true},
        Case{"distributed_3d_along_z", DIST_3D, {DIST_ALONG_Z_LOAD, DIST_ALONG_Z_SET}, Piles::distributed_pair,
             {0.0, 500.0, 0.0, 0.0, 0.0, -10.0}, true},
        Case{"distributed_3d_at_45_degrees", DIST_3D, {DIST_AT_45_LOAD, DIST_AT_45_SET}, Piles::distributed_pair,
             {500.0 * R, 500.0 * R, 0.0, 0.0, -10.0 * R, -10.0 * R}, true},
        Case{"distributed_2d_as_cap_conditions", DIST_2D,
             cap_conditions("Lateral load along Y", AFTER_DIST_SET,
                            "1 1 1 1 1 1\n0.0 0.0 0.0 500.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"),
             Piles::distributed_pair, DIST_Y},
        Case{"pipe_soil_up_load_back", SOIL_2D, {pipe_load("0.0 -300.0 0 0 0 0 0 0 0"), pipe_move("0.0 0.5 0.0")},
             Piles::pipe, PIPE_UP},
        Case{"pipe_soil_up_load_back_mirror_image", SOIL_2D,
             {pipe_load("0.0 300.0 0 0 0 0 0 0 0"), pipe_move("0.0 -0.5 0.0")}, Piles::pipe, {300.0, 0.0, -0.5, 0.0}},
        Case{"pipe_soil_up_load_back_steps_of_half", SOIL_2D,
             {pipe_load("0.0 -300.0 0 0 0 0 0 0 0"), pipe_move("0.0 0.5 0.0"), {" 0.25 0.01\n", " 0.5 0.01\n"}},
             Piles::pipe, PIPE_UP},
        Case{"pipe_3d_along_y", SOIL_3D, {}, Piles::pipe, PIPE_BACK, true},
        Case{"pipe_3d_along_z", SOIL_3D, {pipe_load("0.0 0.0 0 8000.0 0 0 0 0 0"), pipe_move("0.0 0.0 -1.0")},
             Piles::pipe, {0.0, 8000.0, 0.0, -1.0}, true},
        Case{"pipe_3d_soil_up_load_back_along_z", SOIL_3D,
             {pipe_load("0.0 0.0 0 -300.0 0 0 0 0 0"), pipe_move("0.0 0.0 0.5")}, Piles::pipe,
             {0.0, -300.0, 0.0, 0.5}, true},
        Case{"pipe_3d_soil_at_135_degrees", SOIL_3D, {pipe_move("0.0 -0.70710678118654752 0.70710678118654752")},
             Piles::pipe, PIPE_135, true},
        Case{"pipe_3d_soil_at_135_degrees_steps_of_tenth", SOIL_3D,
             {pipe_move("0.0 -0.70710678118654752 0.70710678118654752"), {" 0.25 0.01\n", " 0.1 0.01\n"}},
             Piles::pipe, PIPE_135, true},
        Case{"pipe_3d_soil_at_135_degrees_mirror_image", SOIL_3D,
             {pipe_move("0.0 -0.70710678118654752 -0.70710678118654752")}, Piles::pipe, {8000.0, 0.0, -R, -R}, true},
        Case{"pipe_3d_soil_at_135_degrees_turned_90_degrees", SOIL_3D,
             {pipe_load("0.0 0.0 0 8000.0 0 0 0 0 0"), pipe_move("0.0 -0.70710678118654752 -0.70710678118654752")},
             Piles::pipe, {0.0, 8000.0, -R, -R}, true},
        Case{"pipe_si_twin", SOIL_SI, {}, Piles::pipe, PIPE_BACK, false, true},
        // No load on the cap: the soil's movement or the distributed load
        // alone drives the step, and the state reported is the one where
        // the piles' heads carry nothing, as the piles worked on their own
        // with a free head.
        Case{"pipe_soil_alone", SOIL_2D, {pipe_load("0.0 0.0 0 0 0 0 0 0 0")}, Piles::pipe, {0.0, 0.0, -1.0, 0.0}},
        Case{"pipe_3d_soil_alone_at_135_degrees", SOIL_3D,
             {pipe_load("0.0 0.0 0 0.0 0 0 0 0 0"), pipe_move("0.0 -0.70710678118654752 0.70710678118654752")},
             Piles::pipe, {0.0, 0.0, -R, R}, true},
        Case{"pipe_si_twin_soil_alone", SOIL_SI, {{"\n0.0 35.585772922084004 0 ", "\n0.0 0.0 0 "}}, Piles::pipe,
             {0.0, 0.0, -1.0, 0.0}, false, true},
        Case{"distributed_2d_alone", DIST_2D, {DIST_NO_LOAD}, Piles::distributed_pair, {0.0, 0.0, 0.0, 0.0, -10.0, 0.0}},
        Case{"distributed_3d_alone", DIST_3D, {DIST_NO_LOAD}, Piles::distributed_pair,
             {0.0, 0.0, 0.0, 0.0, -10.0, 0.0}, true},
        Case{"pipe_si_twin_soil_up_load_back", SOIL_SI, {SI_LOAD_BACK, SI_SOIL_UP}, Piles::pipe, PIPE_UP, false,
             true},
        Case{"pipe_as_cap_conditions_at_origin", SOIL_2D,
             cap_conditions("REF", AFTER_PIPE_LOAD,
                            "1 1 1 1 1 1\n0.0 0.0 0.0 8000.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"),
             Piles::pipe, PIPE_BACK},
        // 8,000 lb at x 2 ft, y 1.5 ft with -8,000 x 24 lb-in: the same load
        // at the origin.
        Case{"pipe_as_cap_conditions_at_a_point", SOIL_2D,
             cap_conditions("REF", AFTER_PIPE_LOAD,
                            "1 1 1 1 1 1\n0.0 0.0 0.0 8000.0 0.0 -192000.0\n0.0 0.0 0.0 0.0 0.0 0.0\n2.0 1.5 0.0\n"),
             Piles::pipe, PIPE_BACK, false, false, {24.0, 18.0}},
        // The head deflection of the pipe worked on its own, to 1e-9 in.
        Case{"pipe_as_its_displacement", SOIL_2D,
             cap_conditions("REF", AFTER_PIPE_LOAD,
                            "1 0 1 1 1 1\n0.0 0.0 -0.490450296 0.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"),
             Piles::pipe, PIPE_BACK},
        Case{"pipe_3d_soil_at_135_degrees_as_cap_conditions", SOIL_3D,
             plus({pipe_move("0.0 -0.70710678118654752 0.70710678118654752")},
                  cap_conditions("REF", AFTER_PIPE_LOAD,
                                 "1 1 1 1 1 1\n0.0 0.0 0.0 8000.0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n")),
             Piles::pipe, PIPE_135, true},
        // Both lateral displacements of the pipe worked on its own, to 1e-9 in.
        Case{"pipe_3d_soil_at_135_degrees_as_its_displacements", SOIL_3D,
             plus({pipe_move("0.0 -0.70710678118654752 0.70710678118654752")},
                  cap_conditions("REF", AFTER_PIPE_LOAD,
                                 "1 0 1 0 1 1\n0.0 0.0 -0.277772308 0.0 0.0 0.0\n0.592872619 0.0 0.0 0.0 0.0 0.0\n"
                                 "0.0 0.0 0.0\n")),
             Piles::pipe, PIPE_135, true}),
    case_name);

// The worked piles against figures worked otherwise: the pipe against
// -1.0 in of soil and +8,000 lb, -0.490450 in (an earlier finite-difference
// working); the pair of piles with no cap load and with -1,000 lb (-0.0203382
// and -0.0416373 in, runs of the engine) and their superposition for
// +500 lb, -0.0096887 in. The pair stays on the initial line k z y at every
// node (below the cube-root curve), so it is linear and the superposition
// exact. The displacements the cap-condition cases give are the pipe's
// head deflections, to 1e-9 in.
TEST(AgainstOwnLoadWorkedPiles, AgreeWithTheFiguresWorkedOtherwise) {
    oracle::Pile pipe = worked_pile(Piles::pipe);
    pipe.move[0] = oracle::tapering(-1.0, MOVE_DEPTH);
    const oracle::PileState back = oracle::solve(pipe, 8000.0, 0.0);
    ASSERT_TRUE(back.converged);
    EXPECT_NEAR(back.y[0][0], -0.490450, 1e-6);
    EXPECT_NEAR(back.y[0][0], -0.490450296, 1e-9);
    pipe.move[0] = oracle::tapering(-R, MOVE_DEPTH);
    pipe.move[1] = oracle::tapering(R, MOVE_DEPTH);
    const oracle::PileState at_135 = oracle::solve(pipe, 8000.0, 0.0);
    ASSERT_TRUE(at_135.converged);
    EXPECT_NEAR(at_135.y[0][0], -0.277772308, 1e-9);
    EXPECT_NEAR(at_135.y[1][0], 0.592872619, 1e-9);

    oracle::Pile pair = worked_pile(Piles::distributed_pair);
    pair.load[0] = oracle::uniform_to(-10.0, DIST_DEPTH);
    const oracle::SoftClay clay{500.0 / 144.0, 110.0 / 1728.0, 0.02, 0.5, 12.0, 20.0};
    const std::pair<double, double> figures[] = {{0.0, -0.0203382}, {-1000.0, -0.0416373}, {500.0, -0.0096887}};
    for (const auto& [cap, figure] : figures) {
        const oracle::PileState s = oracle::solve(pair, cap / 2.0, 0.0);
        ASSERT_TRUE(s.converged);
        EXPECT_NEAR(s.y[0][0], figure, 5e-8) << cap << " lb";
        for (int j = 1; j <= pair.n; ++j) {
            const double z = j * pair.h, y = std::fabs(s.y[0][static_cast<std::size_t>(j)]);
            EXPECT_LT(20.0 * z * y, clay.cube_root(z, y)) << "node " << j << ", " << cap << " lb";
        }
    }
}

}  // namespace
}  // namespace against_own_load
}  // namespace pilecap
