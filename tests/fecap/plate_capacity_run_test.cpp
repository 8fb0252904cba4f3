// A flexible cap whose piles reach their capacity, and the decks of several
// points, by whole runs through pilecap-run on the decks of
// flexible_decks.h.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "flexible_decks.h"
#include "plate_runs.h"
#include "run/run_fixture.h"

namespace {

using flexdeck::Deck;
using flexdeck::Load;

int quiet_host_run(const std::string& deck) {
    const std::string cmd = "'" + std::string(PILECAP_HOST_EXE) + "' -q " + deck + " > out.txt 2> err.txt < /dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The outcome lines of the status file, one per point, in order.
std::vector<std::string> outcomes(const std::filesystem::path& status) {
    std::vector<std::string> out;
    for (const std::string& r : runtest::records(status)) {
        const std::size_t at = r.find_first_not_of(' ');
        if (at == 0 || at == std::string::npos || at > 6 || !std::isdigit(static_cast<unsigned char>(r[at]))) continue;
        std::string line = r.substr(at);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Four piles of 500 kN capacity (axial springs of 1.75e5 kN/m up to 500 kN,
// then a plateau) under a cap 4 x 4 x 1 m, vertical loads of 1,000, 1,900,
// 3,000 and 500 kN at the centre in steps of a tenth. The piles hold 2,000
// kN: case 3 ends alone with a singular stiffness matrix at a fraction f of
// its load with f x 3,000 <= 2,000, as the rigid cap's run of the same deck
// ends it; the piles' forces at that fraction balance f x 3,000; cases 1, 2
// and 4 complete (each pile carries a quarter of the load); the host exits
// 60 (a case did not complete).
TEST(PlateCapacity, ACaseAtThePilesCapacityEndsAloneAndTheNextCaseRuns) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d;
    d.L = d.W = 4.0, d.t = 1.0;
    d.piles = {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}};
    d.capacity = 500.0;
    d.increment = 0.1, d.min_increment = 0.01;
    for (double p : {1000.0, 1900.0, 3000.0, 500.0}) d.cases.push_back({{Load{p, 0, 0, 0, 0, 0, 0, 0, 0}}});
    // The rigid cap first.
    d.option = 0;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    EXPECT_EQ(quiet_host_run("pier.dat"), 60);
    const std::vector<std::string> rigid = outcomes(f.dir() / "pier.status");
    ASSERT_EQ(rigid.size(), 4u);
    EXPECT_EQ(rigid[2], "7 SINGULAR STIFFNESS MATRIX");
    d.option = 1;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    EXPECT_EQ(quiet_host_run("pier.dat"), 60) << runtest::read_file(f.dir() / "out.txt");
    const std::vector<std::string> plate = outcomes(f.dir() / "pier.status");
    ASSERT_EQ(plate.size(), 4u) << runtest::read_file(f.dir() / "pier.status");
    EXPECT_EQ(plate[0], "1 ANALYSIS COMPLETED");
    EXPECT_EQ(plate[1], "1 ANALYSIS COMPLETED");
    EXPECT_EQ(plate[2], "7 SINGULAR STIFFNESS MATRIX");
    EXPECT_EQ(plate[3], "1 ANALYSIS COMPLETED");
    // The fraction reached, on the results report after the capacity line.
    const std::string results = runtest::read_file(f.dir() / "pier.out");
    const std::string line = "SINGULAR STIFFNESS MATRIX: THE PILES HAVE REACHED THEIR CAPACITY";
    const std::size_t at = results.find(line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(results.find(line, at + 1), std::string::npos);
    const std::string tag = "RESULTS ARE FOR ";
    const std::size_t pct_at = results.find(tag, at);
    ASSERT_NE(pct_at, std::string::npos);
    const double fraction = std::stod(results.substr(pct_at + tag.size(), 8)) / 100.0;
    EXPECT_GT(fraction, 0.3);
    EXPECT_LE(fraction * 3000.0, 2000.0 + 1e-6);
    // The piles of every point: cases 1, 2 and 4 at their full load, case 3
    // at the fraction reached, each pile within its capacity.
    const std::vector<std::vector<double>> heads =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(heads.size(), 16u);
    const double carried[4] = {1000.0, 1900.0, 3000.0 * fraction, 500.0};
    for (std::size_t c = 0; c < 4; ++c) {
        double sum = 0.0;
        for (std::size_t p = 0; p < 4; ++p) {
            const double fx = std::fabs(heads[4 * c + p][6]);
            EXPECT_LE(fx, 500.0 + 1e-6) << "case " << c + 1 << " pile " << p + 1;
            EXPECT_NEAR(fx, carried[c] / 4.0, 0.002 * carried[c]) << "case " << c + 1 << " pile " << p + 1;
            sum += fx;
        }
        EXPECT_NEAR(sum, carried[c], 0.002 * carried[c]) << "case " << c + 1;
    }
}

}  // namespace

namespace {

std::string text_of(const std::filesystem::path& p) {
    return std::filesystem::exists(p) ? runtest::read_file(p) : std::string("(missing)");
}

// Two load cases and a combination: 1,000 kN at the centre, 500 kN at
// (1, 1) m, and their sum.
Deck three_points() {
    Deck d;
    d.L = d.W = 4.0, d.t = 1.0;
    d.piles = {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}};
    d.cases.push_back({{Load{1000, 0, 0, 0, 0, 0, 0, 0, 0}}});
    d.cases.push_back({{Load{500, 0, 0, 0, 0, 0, 0, 1.0, 1.0}}});
    d.combinations.push_back({{{1, 1.0}, {2, 1.0}}});
    return d;
}

// Option 2 with several points writes each point's decks under the names
// that option 1 gives them, byte for byte the decks that option 1 writes
// and analyses; none is lost to the next point. A deck analysed as it
// stands (option 3) carries a note at every point that the deck's own
// loads were analysed, and gives the piles the forces of the point it was
// written for.
TEST(PlateDecksOfPoints, OptionTwoWritesOneDeckPerPointAndOptionThreeSaysWhoseLoadsItAnalysed) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d = three_points();
    d.option = 2;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(quiet_host_run("pier.dat"), 0);
    const char* names[] = {"slab_case_1_model.dat", "slab_case_1_model.key", "slab_case_2_model.dat",
                           "slab_case_2_model.key", "slab_comb_1_model.dat", "slab_comb_1_model.key"};
    std::vector<std::string> written;
    for (const char* n : names) written.push_back(text_of(f.dir() / n));
    EXPECT_FALSE(std::filesystem::exists(f.dir() / "slab_model.dat"));
    EXPECT_NE(written[0], written[2]);
    EXPECT_NE(written[2], written[4]);
    d.option = 1;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(quiet_host_run("pier.dat"), 0);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(text_of(f.dir() / names[k]), written[k]) << names[k];
    const std::vector<std::vector<double>> placed =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(placed.size(), 12u);
    // Case 2's deck analysed as it stands at both cases and the combination.
    std::filesystem::copy_file(f.dir() / names[2], f.dir() / "slab_model.dat",
                               std::filesystem::copy_options::overwrite_existing);
    d.option = 3;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(quiet_host_run("pier.dat"), 0);
    const std::vector<std::vector<double>> as_given =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(as_given.size(), 12u);
    for (std::size_t point = 0; point < 3; ++point)
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_NEAR(as_given[4 * point + p][6], placed[4 + p][6], 1e-6 * 500.0) << point << " " << p;
}

}  // namespace
