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

// Runs pilecap-run on the deck (quiet, or with its account on out.txt).
int host_run(const std::string& deck, bool quiet = true) {
    const std::string cmd = "'" + std::string(PILECAP_HOST_EXE) + "' " + (quiet ? "-q " : "") + deck +
                            " > out.txt 2> err.txt < /dev/null";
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

// The percentage of a "2 SOLUTION AT" line; -1 for any other line.
double solution_pct(const std::string& line) {
    const std::string tag = "2 SOLUTION AT ";
    return line.rfind(tag, 0) == 0 ? std::stod(line.substr(tag.size())) : -1.0;
}

// Runs the deck as a rigid cap (option 0) and as a plate (option 1); the
// status lines of each.
struct Twins {
    std::vector<std::string> rigid, plate;
    int rigid_rc = 0, plate_rc = 0;
};
Twins run_twins(const runtest::RunFolder& f, Deck d) {
    Twins t;
    d.option = 0;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    t.rigid_rc = host_run("pier.dat");
    t.rigid = outcomes(f.dir() / "pier.status");
    d.option = 1;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    t.plate_rc = host_run("pier.dat");
    t.plate = outcomes(f.dir() / "pier.status");
    return t;
}

// Four piles of 500 kN capacity (axial springs of 1.75e5 kN/m up to 500 kN,
// then a plateau) under a cap 4 x 4 x 1 m, vertical loads of 1,000, 1,900,
// 3,000 and 500 kN at the centre in steps of a tenth. The piles hold 2,000
// kN: case 3 ends alone on a singular stiffness matrix, named on the
// results report, and reports the fraction f of its load it carried ("2
// SOLUTION AT"), f x 3,000 <= 2,000, as the rigid cap's run of the same
// deck ends it; the piles' forces at that fraction balance f x 3,000; cases 1, 2
// and 4 complete (each pile carries a quarter of the load); the host exits
// 60 (a case did not complete).
TEST(PlateCapacity, ACaseAtThePilesCapacityEndsAloneAndTheNextCaseRuns) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    const Twins t = run_twins(f, flexdeck::piles_at_capacity());
    EXPECT_EQ(t.rigid_rc, 60);
    ASSERT_EQ(t.rigid.size(), 4u);
    EXPECT_EQ(t.rigid[2].rfind("2 SOLUTION AT ", 0), 0u) << t.rigid[2];
    EXPECT_EQ(t.plate_rc, 60) << runtest::read_file(f.dir() / "err.txt");
    const std::vector<std::string>& plate = t.plate;
    ASSERT_EQ(plate.size(), 4u) << runtest::read_file(f.dir() / "pier.status");
    EXPECT_EQ(plate[0], "1 ANALYSIS COMPLETED");
    EXPECT_EQ(plate[1], "1 ANALYSIS COMPLETED");
    EXPECT_EQ(plate[2].rfind("2 SOLUTION AT ", 0), 0u) << plate[2];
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
    EXPECT_NEAR(std::stod(plate[2].substr(std::string("2 SOLUTION AT ").size())), 100.0 * fraction, 0.005);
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

// Option 2 with several points writes each point's decks under the names
// that option 1 gives them, byte for byte the decks that option 1 writes
// and analyses; none is lost to the next point. A deck analysed as it
// stands (option 3) carries a note at every point that the deck's own
// loads were analysed, and gives the piles the forces of the point it was
// written for.
TEST(PlateDecksOfPoints, OptionTwoWritesOneDeckPerPointAndOptionThreeSaysWhoseLoadsItAnalysed) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d = flexdeck::three_points();
    d.option = 2;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(host_run("pier.dat"), 0);
    const char* names[] = {"pier.slab_case_1_model.dat", "pier.slab_case_1_model.key", "pier.slab_case_2_model.dat",
                           "pier.slab_case_2_model.key", "pier.slab_comb_1_model.dat", "pier.slab_comb_1_model.key"};
    std::vector<std::string> written;
    for (const char* n : names) written.push_back(text_of(f.dir() / n));
    EXPECT_FALSE(std::filesystem::exists(f.dir() / "pier.slab_model.dat"));
    EXPECT_FALSE(std::filesystem::exists(f.dir() / "slab_model.dat"));
    EXPECT_NE(written[0], written[2]);
    EXPECT_NE(written[2], written[4]);
    d.option = 1;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(host_run("pier.dat"), 0);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(text_of(f.dir() / names[k]), written[k]) << names[k];
    const std::vector<std::vector<double>> placed =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(placed.size(), 12u);
    // Case 2's deck analysed as it stands at both cases and the combination.
    std::filesystem::copy_file(f.dir() / names[2], f.dir() / "slab_model.dat",
                               std::filesystem::copy_options::overwrite_existing);
    d.option = 3;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(host_run("pier.dat"), 0);
    const std::string results = runtest::read_file(f.dir() / "pier.out");
    const std::string note = "THE PLATE DECK slab_model.dat WAS ANALYSED AS IT STANDS,";
    int notes = 0;
    for (std::size_t at = results.find(note); at != std::string::npos; at = results.find(note, at + 1)) ++notes;
    EXPECT_EQ(notes, 3);
    EXPECT_NE(results.find("WITH ITS OWN LOADS, NOT THE LOADS OF THIS LOAD CASE OR COMBINATION"), std::string::npos);
    const std::vector<std::vector<double>> as_given =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(as_given.size(), 12u);
    for (std::size_t point = 0; point < 3; ++point)
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_NEAR(as_given[4 * point + p][6], placed[4 + p][6], 1e-6 * 500.0) << point << " " << p;
}

// A hand-written deck whose only loads are edge loads along the four sides
// of the plan (a line load of q kN/m downward, 16 m of sides), on the four
// piles of 500 kN: the edge loads follow the load factor like every other
// load. At 1,000 kN the point completes with 250 kN a pile; at 3,000 kN the
// piles reach their capacity after converged steps, and the piles carry the
// fraction of the edge loads reached, f x 3,000 <= 2,000, within one
// halving of the increment of the capacity.
TEST(PlateDecksOfPoints, EdgeLoadsOfAHandWrittenDeckFollowTheLoadFactor) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d = flexdeck::four_piles();
    d.capacity = 500.0;
    d.increment = 0.1, d.min_increment = 0.01;
    d.cases.push_back({{Load{}}});
    d.option = 2;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    ASSERT_EQ(host_run("pier.dat"), 0);
    const std::vector<std::string> base = runtest::records(f.dir() / "pier.slab_model.dat");
    // The 8 x 8 mesh: rows of elements along y, the first row at the
    // largest z (side 1), the last at the smallest (side 3); the first
    // element of a row at the smallest y (side 4), the last at the largest
    // (side 2). Edge loads go after the concentrated load and before the
    // pile points.
    auto with_edges = [&](double q) {
        std::vector<std::string> edges;
        for (int k = 1; k <= 8; ++k) {
            for (const auto& [e, side] : {std::pair{k, 1}, std::pair{56 + k, 3}, std::pair{8 * k - 7, 4},
                                          std::pair{8 * k, 2}}) {
                edges.push_back(std::to_string(e) + " " + std::to_string(side) + " 3 " + flexdeck::num(-q) + " " +
                                flexdeck::num(-q) + " " + flexdeck::num(-q));
            }
        }
        std::vector<std::string> lines = base;
        std::vector<double> counts = platerun::numbers(lines[1]);
        counts[12] = static_cast<double>(edges.size());  // NELOD
        lines[1].clear();
        for (double v : counts) lines[1] += std::to_string(static_cast<long>(v)) + " ";
        lines.insert(lines.end() - 4, edges.begin(), edges.end());
        std::string out;
        for (const std::string& l : lines) out += l + "\n";
        return out;
    };
    d.option = 3;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    runtest::write_file(f.dir() / "slab_model.dat", with_edges(1000.0 / 16.0));
    ASSERT_EQ(host_run("pier.dat"), 0) << text_of(f.dir() / "pier.slab_listing.txt");
    std::vector<std::vector<double>> heads =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(heads.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) EXPECT_NEAR(std::fabs(heads[p][6]), 250.0, 0.5) << p;
    runtest::write_file(f.dir() / "slab_model.dat", with_edges(3000.0 / 16.0));
    EXPECT_EQ(host_run("pier.dat"), 60) << text_of(f.dir() / "pier.log");
    // Steps of a tenth, halved where the piles' capacity (2,000 kN, 2/3 of
    // the load) makes the plate singular: 0.6 holds, 0.7 fails; 0.65
    // holds, 0.7 fails; 0.675 fails; 0.6625 holds, 0.675 fails; the next
    // half increment, 0.00625, is below the minimum of 0.01.
    EXPECT_EQ(outcomes(f.dir() / "pier.status"),
              std::vector<std::string>{"2 SOLUTION AT    66.25 % OF THE TOTAL LOAD"});
    const std::string results = runtest::read_file(f.dir() / "pier.out");
    const std::string tag = "RESULTS ARE FOR ";
    const std::size_t at = results.find(tag);
    ASSERT_NE(at, std::string::npos);
    const double fraction = std::stod(results.substr(at + tag.size(), 8)) / 100.0;
    EXPECT_GT(fraction, 0.3);
    EXPECT_LE(fraction * 3000.0, 2000.0 + 1e-6);
    heads = platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(heads.size(), 4u);
    for (std::size_t p = 0; p < 4; ++p) EXPECT_NEAR(std::fabs(heads[p][6]), 3000.0 * fraction / 4.0, 1.0) << p;
}

}  // namespace

namespace {

// Six piles of 500 kN at y = -3, 0, 3 and z = -1.5, 1.5 m under a cap 7 x 4
// x 1 m, 8 x 4 elements, one load case of a vertical load at (y, z).
Deck six_piles(double load, double y, double z) {
    Deck d;
    d.L = 7.0, d.W = 4.0, d.t = 1.0;
    d.ny = 8, d.nz = 4;
    d.capacity = 500.0;
    for (double py : {-3.0, 0.0, 3.0})
        for (double pz : {-1.5, 1.5}) d.piles.emplace_back(py, pz);
    d.cases.push_back({{Load{load, 0, 0, 0, 0, 0, 0, y, z}}});
    return d;
}

// A flexible cap at its piles' capacity against its rigid twin: the plate
// halves its step where the piles can take no more, as the rigid cap does,
// and reaches the same fraction of the load within the smallest increment.
// Where the capacity is the piles' sum (a load at the centre of a
// symmetric group), the fraction follows by hand from the halvings:
//  - four piles, 3,000 kN (capacity 2/3), increment 0.5, minimum 0.01:
//    0.5 holds; 1.0, 0.75 fail; 0.625 holds; 0.75, 0.6875 fail; 0.65625
//    holds; 0.6875, 0.671875 fail; the next half (0.0078) is below 0.01;
//  - six piles, 4,200 kN (capacity 5/7 = 0.714), increment 0.25: 0.25, 0.5
//    hold; 0.75 fails; 0.625 holds; 0.75 fails; 0.6875 holds; 0.75, 0.71875
//    fail; 0.703125 holds; 0.71875 fails; the next half is below 0.01.
// Off the centre the plate shares the load otherwise than the rigid cap,
// yet the capacity is still the piles' sum, 3,000 kN: the heads are fixed,
// and once every pile stands on its plateau the load's moment is carried
// by the piles' head moments. 3,300 kN at (y, z) = (1, 0.5) m and at its
// mirror image (-1, -0.5) (capacity 10/11 = 0.909): 0.25 to 0.75 hold;
// 1.0 fails; 0.875 holds; 1.0, 0.9375 fail; 0.90625 holds (the pile
// farthest from the load, at (-3, -1.5) m, on 490.6 kN, the others at
// 500); 0.9375 and 0.921875 fail; the next half (0.0078) is below 0.01.
// The plate's corrections carry that pile past the knee of its curve on
// the way, where the plate on five plateaus and one spring is singular:
// they are halved, and the step converges below the knee. A load of exactly the piles' capacity
// would leave the last pile on the knee itself, where the outcome
// (complete, or one halving short) is decided by rounding.
// At the fraction reached the piles balance the load carried, each within
// its capacity.
TEST(PlateCapacity, FractionAtTheCapacityWithinTheSmallestIncrementOfTheRigidTwin) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    struct Row {
        const char* name;
        Deck deck;
        double load;
        double by_hand;  // the plate's percentage by hand; 0: the twins' agreement only
    };
    Deck four = flexdeck::four_piles();
    four.capacity = 500.0;
    four.increment = 0.5, four.min_increment = 0.01;
    four.cases.push_back({{Load{3000, 0, 0, 0, 0, 0, 0, 0, 0}}});
    Deck six = six_piles(4200.0, 0.0, 0.0);
    six.increment = 0.25, six.min_increment = 0.01;
    Deck off = six_piles(3300.0, 1.0, 0.5);
    off.increment = 0.25, off.min_increment = 0.01;
    Deck mirror = six_piles(3300.0, -1.0, -0.5);
    mirror.increment = 0.25, mirror.min_increment = 0.01;
    const Row rows[] = {{"four piles", four, 3000.0, 65.62},
                        {"six piles", six, 4200.0, 70.31},
                        {"six piles, load off the centre", off, 3300.0, 90.62},
                        {"six piles, load off the centre, mirror image", mirror, 3300.0, 90.62}};
    for (const Row& row : rows) {
        runtest::RunFolder f;
        const Twins t = run_twins(f, row.deck);
        EXPECT_EQ(t.rigid_rc, 60) << row.name;
        EXPECT_EQ(t.plate_rc, 60) << row.name;
        ASSERT_EQ(t.rigid.size(), 1u) << row.name;
        ASSERT_EQ(t.plate.size(), 1u) << row.name;
        const double rigid = solution_pct(t.rigid[0]), plate = solution_pct(t.plate[0]);
        ASSERT_GT(plate, 0.0) << row.name << ": " << t.plate[0];
        ASSERT_GT(rigid, 0.0) << row.name << ": " << t.rigid[0];
        EXPECT_NEAR(plate, rigid, 100.0 * row.deck.min_increment) << row.name;
        if (row.by_hand > 0.0) {
            EXPECT_DOUBLE_EQ(plate, row.by_hand) << row.name;
        }
        // The capacity warning and the piles of the plate at the fraction.
        EXPECT_NE(runtest::read_file(f.dir() / "pier.out")
                      .find("SINGULAR STIFFNESS MATRIX: THE PILES HAVE REACHED THEIR CAPACITY"),
                  std::string::npos)
            << row.name;
        const std::vector<std::vector<double>> heads =
            platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
        ASSERT_EQ(heads.size(), row.deck.piles.size()) << row.name;
        double sum = 0.0;
        for (const std::vector<double>& h : heads) {
            EXPECT_LE(std::fabs(h[6]), 500.0 + 1e-6) << row.name;
            sum += std::fabs(h[6]);
        }
        EXPECT_NEAR(sum, plate / 100.0 * row.load, 0.002 * row.load) << row.name;
    }
}

// Just below the capacity off the centre: 2,990 kN at (y, z) = (1, 0.5) m
// on the six piles of 500 kN completes on the plate as on its rigid twin.
// Five piles stand on their plateau and the one farthest from the load
// carries the rest, 490 kN, on its spring; the piles' forces balance the
// load, and their head moments with the axial forces' levers balance its
// moments, 2,990 and 1,495 kN m, within the bound of a state taken on its
// balance alone: 1e-4 of the load, its moments 1e-4 of the load times the
// plate's lever (7 m).
TEST(PlateCapacity, AnEccentricLoadJustBelowThePilesCapacityCompletesOnBothTwins) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    Deck d = six_piles(2990.0, 1.0, 0.5);
    d.increment = 0.25, d.min_increment = 0.01;
    runtest::RunFolder f;
    const Twins t = run_twins(f, d);
    EXPECT_EQ(t.rigid, std::vector<std::string>{"1 ANALYSIS COMPLETED"});
    EXPECT_EQ(t.rigid_rc, 0);
    EXPECT_EQ(t.plate, std::vector<std::string>{"1 ANALYSIS COMPLETED"});
    EXPECT_EQ(t.plate_rc, 0) << runtest::read_file(f.dir() / "err.txt");
    const std::vector<std::vector<double>> heads =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(heads.size(), 6u);
    double sum = 0.0, about_z = 0.0, about_y = 0.0;
    for (std::size_t p = 0; p < 6; ++p) {
        const auto [y, z] = d.piles[p];
        EXPECT_NEAR(heads[p][6], p == 0 ? 490.0 : 500.0, 0.3) << "pile " << p + 1;
        sum += heads[p][6];
        about_z += heads[p][6] * y - heads[p][11];
        about_y += heads[p][6] * z + heads[p][10];
    }
    EXPECT_NEAR(sum, 2990.0, 0.3);
    EXPECT_NEAR(about_z, 2990.0 * 1.0, 2.1);
    EXPECT_NEAR(about_y, 2990.0 * 0.5, 2.1);
}

// An increment of 1.0: the piles' capacity within the first step is the
// point's outcome, never the run's end, in the first case as in a middle
// one, and the next cases run. Four piles of 500 kN, increment 1.0, minimum
// 0.3, loads of 3,000, 1,000, 10,000 and 500 kN at the centre:
//  - 3,000 kN: 1.0 fails, 0.5 (1,500 kN) holds, 1.0 fails, the next half
//    (0.25) is below 0.3: 50 % of the load, 375 kN a pile;
//  - 10,000 kN: 1.0 and 0.5 (5,000 kN) fail, 0.25 is below 0.3: no step
//    converged, the singular stiffness matrix is the outcome;
//  - 1,000 and 500 kN complete.
// The rigid twin ends every case the same way; both exit 60.
TEST(PlateCapacity, CapacityInTheFirstStepIsThePointsOutcomeAndTheNextCasesRun) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    Deck d = flexdeck::four_piles();
    d.capacity = 500.0;
    d.increment = 1.0, d.min_increment = 0.3;
    for (double p : {3000.0, 1000.0, 10000.0, 500.0}) d.cases.push_back({{Load{p, 0, 0, 0, 0, 0, 0, 0, 0}}});
    runtest::RunFolder f;
    const Twins t = run_twins(f, d);
    const std::vector<std::string> expected = {"2 SOLUTION AT    50.00 % OF THE TOTAL LOAD", "1 ANALYSIS COMPLETED",
                                               "7 SINGULAR STIFFNESS MATRIX", "1 ANALYSIS COMPLETED"};
    EXPECT_EQ(t.plate, expected);
    EXPECT_EQ(t.plate_rc, 60) << runtest::read_file(f.dir() / "err.txt");
    EXPECT_EQ(t.rigid, expected);
    EXPECT_EQ(t.rigid_rc, 60);
    // The plate's piles: case 1 at half its load, cases 2 and 4 at their
    // full load; case 3 has no final pass.
    const std::vector<std::vector<double>> heads =
        platerun::after(runtest::records(f.dir() / "pier.rplot"), "* PILE TOP DISP. AND REACT. GLOBAL");
    ASSERT_EQ(heads.size(), 12u);
    const double share[3] = {375.0, 250.0, 125.0};
    for (std::size_t k = 0; k < 12; ++k) EXPECT_NEAR(std::fabs(heads[k][6]), share[k / 4], 0.5) << k;
    // The cause of case 3 on the results report, once per ended point.
    const std::string results = runtest::read_file(f.dir() / "pier.out");
    const std::string capacity = "SINGULAR STIFFNESS MATRIX: THE PILES HAVE REACHED THEIR CAPACITY";
    const std::size_t first = results.find(capacity);
    ASSERT_NE(first, std::string::npos);
    const std::size_t second = results.find(capacity, first + 1);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(results.find(capacity, second + 1), std::string::npos);
}

// Option 2 writes the plate decks of every point and analyses none: each
// point's status line, the results report and the host's summary say so,
// and the host counts them as not failed (exit 0).
TEST(PlateDecksOfPoints, OptionTwoSaysTheDecksWereWrittenAndNotAnalysed) {
    ASSERT_FALSE(std::string(PILECAP_HOST_EXE).empty()) << "pilecap-run not built";
    runtest::RunFolder f;
    Deck d = flexdeck::three_points();
    d.option = 2;
    runtest::write_file(f.dir() / "pier.dat", flexdeck::deck(d));
    EXPECT_EQ(host_run("pier.dat", false), 0) << runtest::read_file(f.dir() / "err.txt");
    EXPECT_EQ(outcomes(f.dir() / "pier.status"),
              std::vector<std::string>(3, "12 PLATE DECKS WRITTEN, NOT ANALYSED"));
    const std::string results = runtest::read_file(f.dir() / "pier.out");
    for (const char* point : {"case_1", "case_2", "comb_1"}) {
        const std::string note = std::string("NOTE: FLEXIBLE CAP OPTION   2: THE PLATE DECKS pier.slab_") + point +
                                 "_model.dat AND pier.slab_" + point + "_model.key WERE WRITTEN,";
        EXPECT_NE(results.find(note), std::string::npos) << point;
    }
    const std::string out = runtest::read_file(f.dir() / "out.txt");
    const std::string told = "plate decks written, not analysed (flexible cap option 2)";
    for (const char* name : {"load case 1: ", "load case 2: ", "load combination 1: "})
        EXPECT_NE(out.find(name + told), std::string::npos) << out;
    EXPECT_NE(out.find("plate decks of 3 load cases and combinations written, not analysed\n"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("completed\n"), std::string::npos) << out;
}

}  // namespace
