// Whole runs of the nine fixed-head pipes of
// tests/decks/proportional_pipes_stiff_clay_3d.dat (650 kips down and a
// lateral load along y, stepped together) in a stiffer clay: c 3,000 and
// 5,000 psf, k 700 and 1,400 pci at the top and bottom of the layer, e50
// 0.005, otherwise as the deck. The lateral load runs over a grid of 1,450
// to 1,650 kips; 1,650 kips completes, so every load of the grid below it
// must complete too: no load may stop while a larger one completes. Every
// state reported carries its load: the pile heads sum to 650 kips down, the
// lateral load along y and nothing along z.
//
// Between about 1,550 and 1,580 kips the group's resistance has a peak on
// the load path: the piles the moment pushes down soften along their shafts
// and the group's vertical resistance falls back a few kips over a few
// hundredths of an inch of settlement before it rises again. The first
// correction of the step past it is mostly lateral and does not cross it;
// such a step used to go round between states a few hundredths of an inch
// apart in settlement and stop (1,550 and 1,560 kips at 95.31 %, 1,570 at
// 96.88 %, 1,575 and 1,580 at 98.44 %).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

const char* const PASSED = "THE GROUP PASSED A PEAK OF ITS RESISTANCE";

// The deck in the stiffer clay, `load` the load record's first components
// ("Fx Fy Mz Fz" in lb, lb-in), with the load increment `increment`.
std::string stiffer_deck(const std::string& load, const std::string& increment = "0.25") {
    std::string deck = wholerun::deck_text("proportional_pipes_stiff_clay_3d.dat");
    testsupport::replace_once(deck, "\n60.0 2000.0 0.0 500.0 0.0 0.005", "\n60.0 3000.0 0.0 700.0 0.0 0.005");
    testsupport::replace_once(deck, "\n60.0 4000.0 0.0 1000.0 0.0 0.005", "\n60.0 5000.0 0.0 1400.0 0.0 0.005");
    testsupport::replace_once(deck, "\n650000.0 1550000.0 0.0 0.0 ", "\n" + load + " ");
    testsupport::replace_once(deck, "\n1.0E-5 1.0E-5 0.25 0.01\n", "\n1.0E-5 1.0E-5 " + increment + " 0.01\n");
    return deck;
}

std::string load_of(int down, int along_y) {
    return std::to_string(down) + "000.0 " + std::to_string(along_y) + "000.0 0.0 0.0";
}
std::string along_y(int kips) { return load_of(650, kips); }

// What a run reports: whether it completed, the cap's displacements at the
// origin (vertical, y, z), the pile-head forces x, y, z summed over the
// piles with the sum of their sizes, and the load its passed-peak warning
// names (percent of the load; -1 where it does not warn).
struct GridRun {
    bool completed = false;
    std::array<double, 3> cap{};
    std::array<double, 3> heads{};
    double size = 0.0;
    double named = -1.0;
};

GridRun run(const std::string& deck) {
    const wholerun::Outcome o = wholerun::run_deck(deck);
    GridRun r;
    EXPECT_EQ(o.status.size(), 1u);
    r.completed = o.status.size() == 1 && o.status[0].find("ANALYSIS COMPLETED") != std::string::npos;
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k) {
        const std::string& line = o.out[k];
        if (line.find("VERTICAL ,IN") != std::string::npos) {
            const std::vector<double> v = wholerun::numbers(o.out[k + 1]);
            for (std::size_t i = 0; i < 3 && v.size() == 3; ++i) r.cap[i] = v[i];
        }
        if (line.find("FOR. X,") != std::string::npos) {
            const std::vector<double> v = wholerun::numbers(o.out[k + 1]);
            for (std::size_t i = 0; i < 3 && v.size() == 6; ++i) {
                r.heads[i] += v[i];
                r.size += std::abs(v[i]);
            }
        }
        if (line.find(PASSED) != std::string::npos) {
            const std::string& next = o.out[k + 1];
            const std::size_t pct = next.find('%');
            const std::size_t from = next.find_last_of(' ', pct);
            r.named = std::stod(next.substr(from + 1, pct - from - 1));
        }
    }
    return r;
}

// The heads carry `down` kips down and (y, z) kips across, to the digits
// the report prints.
void expect_carries(const GridRun& r, double y, double z, double down = 650.0) {
    const double tol = 5e-5 * (r.size + down + std::abs(y) + std::abs(z));
    EXPECT_NEAR(r.heads[0], down, tol);
    EXPECT_NEAR(r.heads[1], y, tol);
    EXPECT_NEAR(r.heads[2], z, tol);
}

class StifferPipesGrid : public ::testing::TestWithParam<int> {};

TEST_P(StifferPipesGrid, EveryLoadUpToOneThatCompletesCompletes) {
    const int kips = GetParam();
    const GridRun r = run(stiffer_deck(along_y(kips)));
    EXPECT_TRUE(r.completed) << kips;
    expect_carries(r, kips, 0.0);
    // A run that passed a peak names a load it carried before the whole.
    if (r.named >= 0.0) {
        EXPECT_LT(r.named, 100.0) << kips;
    }
}

const int LOADS[] = {1450, 1500, 1525, 1540, 1550, 1560, 1570, 1575, 1580, 1590, 1600, 1625, 1650};

std::string case_name(const ::testing::TestParamInfo<int>& info) {
    return "lateral_" + std::to_string(info.param) + "_kips";
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, StifferPipesGrid, ::testing::ValuesIn(LOADS), case_name);

// Neighbours on other load paths, the vertical load moved: loads the
// stepping stopped short of (655 kips down with 1,575 across at 95.31 %,
// 655 and 670 with 1,600 at 98.44 and 92.19 %) while 640 and 685 kips
// down with the same lateral loads complete. Each completes and carries
// its load.
struct Combined {
    int down, along_y;
};

void PrintTo(const Combined& c, std::ostream* os) { *os << c.down << " down, " << c.along_y << " along y"; }

class StifferPipesCombined : public ::testing::TestWithParam<Combined> {};

TEST_P(StifferPipesCombined, EveryVerticalLoadBetweenTwoThatCompleteCompletes) {
    const Combined& c = GetParam();
    const GridRun r = run(stiffer_deck(load_of(c.down, c.along_y)));
    EXPECT_TRUE(r.completed);
    expect_carries(r, c.along_y, 0.0, c.down);
}

const Combined COMBINED[] = {{640, 1575}, {655, 1575}, {685, 1575}, {640, 1600}, {655, 1600}, {670, 1600}, {685, 1600}};

std::string combined_name(const ::testing::TestParamInfo<Combined>& info) {
    return "down_" + std::to_string(info.param.down) + "_along_" + std::to_string(info.param.along_y) + "_kips";
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, StifferPipesCombined, ::testing::ValuesIn(COMBINED), combined_name);

// 1,550 kips passes the peak: it warns, and the load it names as the
// largest carried before the peak (the last step converged below it, 0.25
// increments) lies within one increment below the one a run in increments
// of 0.05 names, which holds the peak within 0.05. Both reach the same
// state: the pile forces are those of the load, whatever the steps.
TEST(StifferPipesPeak, TheLoadNamedBeforeThePeakLiesWithinTheIncrementBelowIt) {
    const GridRun coarse = run(stiffer_deck(along_y(1550)));
    const GridRun fine = run(stiffer_deck(along_y(1550), "0.05"));
    ASSERT_TRUE(coarse.completed);
    ASSERT_TRUE(fine.completed);
    ASSERT_GE(coarse.named, 0.0);
    ASSERT_GE(fine.named, 0.0);
    EXPECT_LE(coarse.named, fine.named);
    EXPECT_GE(coarse.named, fine.named - 25.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(coarse.cap[i], fine.cap[i], 1e-3 * std::abs(fine.cap[1])) << i;
    expect_carries(fine, 1550.0, 0.0);
}

// 1,610 kips, on a path with less settlement for its lateral load, meets no
// peak: in increments of 0.25 and of 0.05 it reaches the same state, with no
// warning. A search past a peak that ran while halving could still follow
// the path would take a state on the far branch (settling several times
// as far) for the coarse run.
TEST(StifferPipesPeak, ALoadThatMeetsNoPeakReachesTheSameStateInAnyIncrement) {
    const GridRun coarse = run(stiffer_deck(along_y(1610)));
    const GridRun fine = run(stiffer_deck(along_y(1610), "0.05"));
    ASSERT_TRUE(coarse.completed);
    ASSERT_TRUE(fine.completed);
    EXPECT_EQ(coarse.named, -1.0);
    EXPECT_EQ(fine.named, -1.0);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(coarse.cap[i], fine.cap[i], 1e-3 * std::abs(fine.cap[1])) << i;
}

// Past about 1,590 kips the load has two balanced states close together:
// one on the branch the loading path follows, and one a few hundredths of
// an inch further down (about 0.20 in against 0.18 in at 1,600 kips), where
// the piles the moment pushes down soften along their shafts and the
// group's vertical resistance falls as the cap settles (a push of 0.01 in
// down leaves about 0.3 kips of the load unresisted): the group's own force
// carries the cap on from there, and the state cannot be taken. A full
// step of 0.25 converges to that state and must refuse it; the halved steps
// then reach the state the path in increments of 0.05 follows to, which
// meets no such branch. Both report that state, without a warning, and it
// carries the load. The mirror image and the other plane alike.
struct Refused {
    const char* load;  // "Fx Fy Mz Fz" in lb, lb-in
    int y, z;          // the lateral load in kips
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.load; }

class StifferPipesRefused : public ::testing::TestWithParam<Refused> {};

TEST_P(StifferPipesRefused, AStateThatGivesWayIsNotReported) {
    const Refused& c = GetParam();
    const GridRun coarse = run(stiffer_deck(c.load));
    const GridRun fine = run(stiffer_deck(c.load, "0.05"));
    ASSERT_TRUE(coarse.completed);
    ASSERT_TRUE(fine.completed);
    EXPECT_EQ(coarse.named, -1.0);
    EXPECT_EQ(fine.named, -1.0);
    const double across = std::abs(fine.cap[1]) + std::abs(fine.cap[2]);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(coarse.cap[i], fine.cap[i], 1e-4 * across) << i;
    expect_carries(coarse, c.y, c.z);
}

const Refused REFUSED[] = {{"650000.0 1600000.0 0.0 0.0", 1600, 0},
                           {"650000.0 -1600000.0 0.0 0.0", -1600, 0},
                           {"650000.0 0.0 0.0 1650000.0", 0, 1650}};

std::string refused_name(const ::testing::TestParamInfo<Refused>& info) {
    const Refused& c = info.param;
    return c.z != 0 ? "along_z_" + std::to_string(c.z) + "_kips"
                    : (c.y < 0 ? "minus_y_" : "along_y_") + std::to_string(std::abs(c.y)) + "_kips";
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, StifferPipesRefused, ::testing::ValuesIn(REFUSED), refused_name);

// The group is symmetric about both horizontal axes: the load along -y (the
// mirror image) and along +z (the other plane) reaches the mirrored state
// of the load along +y, the same settlement and the same movement across,
// names the same load before the peak, and carries its load.
struct Twin {
    const char* along;
    double sy, sz;  // the twin's movement across is (sy, sz) times +y's
};

void PrintTo(const Twin& t, std::ostream* os) { *os << t.along; }

class StifferPipesTwin : public ::testing::TestWithParam<Twin> {};

TEST_P(StifferPipesTwin, TheLoadAlongAnAxisOfSymmetryPassesThePeakAlike) {
    const Twin& t = GetParam();
    const GridRun y = run(stiffer_deck(along_y(1550)));
    ASSERT_TRUE(y.completed);
    const GridRun r = run(stiffer_deck(t.along));
    EXPECT_TRUE(r.completed);
    const double tol = 1e-4 * std::abs(y.cap[1]);
    EXPECT_NEAR(r.cap[0], y.cap[0], tol);
    EXPECT_NEAR(r.cap[1], t.sy * y.cap[1], tol);
    EXPECT_NEAR(r.cap[2], t.sz * y.cap[1], tol);
    EXPECT_EQ(r.named, y.named);
    expect_carries(r, 1550.0 * t.sy, 1550.0 * t.sz);
}

const Twin TWINS[] = {{"650000.0 -1550000.0 0.0 0.0", -1.0, 0.0}, {"650000.0 0.0 0.0 1550000.0", 0.0, 1.0}};

std::string twin_name(const ::testing::TestParamInfo<Twin>& info) {
    return info.param.sy != 0.0 ? "mirror_minus_y" : "along_z";
}

INSTANTIATE_TEST_SUITE_P(WholeRuns, StifferPipesTwin, ::testing::ValuesIn(TWINS), twin_name);

}  // namespace
}  // namespace pilecap
