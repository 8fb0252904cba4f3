// The cap model decks and the flexible-cap entry: mesh numbering, the deck
// records in the plate's axes, the torque loads, the file list, and a deck
// written with option 2 analysed with option 1.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cap/cap_branches.h"
#include "cap/group_sums.h"
#include "fecap/cap_model_decks.h"
#include "fecap/deck_reader.h"
#include "fecap/model_checks.h"
#include "fecap/flexible_cap_entry.h"
#include "fecap/flexible_cap_report.h"
#include "fecap/plate_debug.h"
#include "io/file_units.h"
#include "model/case_state.h"
#include "model/estimation_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// The note of an option 2 point on the results report.
const std::string DECKS_WRITTEN_NOTE =
    "\n     NOTE: FLEXIBLE CAP OPTION   2: THE PLATE DECKS cap.slab_model.dat AND cap.slab_model.key WERE WRITTEN,\n"
    "     NOT ANALYSED: THIS LOAD CASE OR COMBINATION HAS NO RESULTS\n\n";

std::vector<std::array<double, 6>> final_pass;
void stiff_pile_response(const PileJob&, std::int32_t, double* F, const double* G, std::int32_t&) {
    for (int d = 0; d < 6; ++d) F[d] = -1e4 * G[d];
}
void stiff_pile_stiffness(const PileJob&, std::int32_t, double* K, const double*, std::int32_t&) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    for (int d = 0; d < 6; ++d) K[d * 6 + d] = -1e4;
}

class CapDecks : public test::PlateFiles {
protected:
    std::filesystem::path home;
    PileResponseSeam saved = pile_response_seam;
    std::int32_t status = 0;
    void SetUp() override {
        test::PlateFiles::SetUp();
        io::close(U_PLATE_LISTING);
        io::close(U_PLATE_LOG);
        home = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        set_plate_debug_path((dir / "fort.9").string());
        file_names = FileNameTable{};
        // The plate files are named after the run's deck.
        file_names.name[L_INPUT_DATA - 5] = "cap.dat";
        // One analysis point (the case being written): its decks take the
        // deck's own names, whatever cases an earlier test left.
        input_records.lists.n_load_cases = 0;
        input_records.lists.n_combinations = 0;
        input_records.lists.run_control = RunControl{};
        input_records.lists.run_control.units_system = 2;
        input_records.lists.run_control.flexible_cap_option = 2;
        input_records.lists.pile_cap = PileCap{10.0, 10.0, 2.0, 0.0, 0.0, 10.0};
        input_records.lists.flexible_cap_model = FlexibleCapModel{0.0, 0.0, 1, 1, 3e7, 0.2};
        case_state.case_control.load_increment = 0.25;
        case_state.case_control.min_load_increment = 0.01;
        case_state.case_control.max_cap_iterations = 20;
        case_state.case_control.cap_tolerance = 1e-5;
        input_records.lists.n_piles = 1;
        PileTable& t = derived_tables.tables.pile_table;
        t.cor_x(1) = 0.0, t.cor_y(1) = 2.0, t.cor_z(1) = 3.0;
        t.alpha(1) = 0.0, t.beta(1) = std::numbers::pi / 2, t.connection(1) = 1;
        for (int u : {U_PLOT_FILE, U_RESULTS_REPORT, U_SUMMARY_REPORT})
            ASSERT_TRUE(io::open_replace(u, (dir / ("unit" + std::to_string(u))).string()));
    }
    void TearDown() override {
        for (int u : {U_PLOT_FILE, U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::close(u);
        close_plate_debug();
        pile_response_seam = saved;
        std::filesystem::current_path(home);
        input_records.lists.n_piles = 0;
        test::PlateFiles::TearDown();
    }
    std::string text(const std::string& name) {
        for (int u : {U_PLOT_FILE, U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::flush(u);
        (void)io::write_failures();  // waits for records handed to the writer
        return test::lf(testsupport::read_file(dir / name));
    }
    void write_decks(CapVector load) { SLABRUN(load, status); }
    // Reads the fixed deck back as the plate program does.
    PlateModel read_back() {
        PlateModel m;
        ElementWork w;
        EXPECT_TRUE(io::open_replace(U_PLATE_LISTING, (dir / "echo.txt").string()));
        EXPECT_TRUE(io::open_replace(U_PLATE_LOG, (dir / "echolog.txt").string()));
        EXPECT_TRUE(io::open_read(U_PLATE_DECK, (dir / "cap.slab_model.dat").string()));
        std::int32_t st = 0;
        read_plate_controls(m, st);
        if (st == 0) SLABINPUT(m, w, st);
        EXPECT_EQ(st, 0) << text("echo.txt");
        io::close(U_PLATE_DECK);
        io::close(U_PLATE_LISTING);
        io::close(U_PLATE_LOG);
        return m;
    }
};

// One element, L = W = 10, t = 2, no offsets: nodes at y = -5, 0, 5 and z =
// 5, 0, -5, written as (z, y, vertical); the cap load turned into the
// plate's axes; the pile at (z, y) = (3, 2), vertical, pinned.
TEST_F(CapDecks, OneElementDeckInThePlateAxes) {
    write_decks(CapVector{-100.0, 5.0, 0.0, 0.0, 0.0, 0.0});
    ASSERT_EQ(status, 0);
    const std::string expected =
        " TEST OF ZORVA5_FC\n"
        "       8       1       1       8       2       0       0       0       0       0       1       0       0       0       1       1\n"
        "    0.2500    0.0000    1.0000    0.0100        20  0.10000E-04\n"
        "       1       1       1       1       3       8       6       2       5       7       4\n"
        "       1       1  0.50000000000000000E+001 -0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       2       2  0.50000000000000000E+001  0.00000000000000000E+000  0.00000000000000000E+000\n"
        "       3       3  0.50000000000000000E+001  0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       4       4  0.00000000000000000E+000 -0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       5       5  0.00000000000000000E+000  0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       6       6 -0.50000000000000000E+001 -0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       7       7 -0.50000000000000000E+001  0.00000000000000000E+000  0.00000000000000000E+000\n"
        "       8       8 -0.50000000000000000E+001  0.50000000000000000E+001  0.00000000000000000E+000\n"
        "       1  0.30000E+08  0.20000E+00  0.20000E+01\n"
        // The load at the origin, then the pile at (z, y) = (3, 2), every digit.
        "  0.00000000000000000E+000  0.00000000000000000E+000  0.00000000000000000E+000  0.50000000000000000E+001"
        "  0.10000000000000000E+003  0.00000000000000000E+000  0.00000000000000000E+000  0.00000000000000000E+000"
        "  0.00000000000000000E+000\n"
        "  0.30000000000000000E+001  0.20000000000000000E+001  0.00000000000000000E+000  0.10000000000000000E+001"
        "  0.00000000000000000E+000  0.00000000000000000E+000  0.00000000000000000E+000  0.00000000000000000E+000"
        "  0.00000000000000000E+000\n";
    EXPECT_EQ(text("cap.slab_model.dat"), expected);
    const std::string zslab = text("zslab.dat");
    EXPECT_EQ(zslab, "cap.slab_model.key" + std::string(57, ' ') + "\ncap.slab_model.dat" + std::string(57, ' ') +
                         "\ncap.slab_listing.txt" + std::string(55, ' ') + "\ncap.slab_steps.txt" +
                         std::string(57, ' ') + "\ncap.slab_log.txt" + std::string(59, ' ') + "\n");
    // Option 2 writes nothing to the plot file or the summary, and on the
    // results report only that the decks were written, not analysed.
    EXPECT_EQ(text("unit17") + text("unit18"), "");
    EXPECT_EQ(text("unit16"), DECKS_WRITTEN_NOTE);
    const std::string key = text("cap.slab_model.key");
    EXPECT_EQ(key.rfind(" ZORVA5_FC\n TITLE\n TEST OF ZORVA5_FC\n ELEMENT_DATA\n QUAD8  REDUCED_INTEGRATION\n*       1       1", 0), 0u);
    EXPECT_NE(key.find("\n*    ALL  0.30000E+08  0.20000E+00  0.20000E+01\n"), std::string::npos);
    EXPECT_EQ(key.substr(key.size() - 34), " END_TIME_STEPPING_DATA\n END_DATA\n");
}

TEST_F(CapDecks, TwoElementMeshNumberingAndItsDeckReadsBackAndPassesTheChecks) {
    input_records.lists.flexible_cap_model.n_elements_y = 2;
    write_decks(CapVector{});
    ASSERT_EQ(status, 0);
    const PlateModel m = read_back();
    EXPECT_EQ(m.NPOIN, 13);
    const int e1[8] = {1, 3, 11, 9, 2, 7, 10, 6}, e2[8] = {3, 5, 13, 11, 4, 8, 12, 7};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(m.element_nodes(i, 1), e1[i - 1]);
        EXPECT_EQ(m.element_nodes(i, 2), e2[i - 1]);
    }
    EXPECT_EQ(m.pile_elements(1), 2);  // (z, y) = (3, 2) lies in the element of larger y
}

// A plan longer along y than along z has its node rows along z, the shorter
// side, so that the solver's front spans the short side; the elements still
// run counter-clockwise in the plate's axes (the deck passes the checks).
TEST_F(CapDecks, NodeRowsRunAlongTheShorterSide) {
    input_records.lists.pile_cap.length_yy = 20.0;
    input_records.lists.flexible_cap_model.n_elements_y = 4;
    input_records.lists.flexible_cap_model.n_elements_z = 2;
    write_decks(CapVector{});
    ASSERT_EQ(status, 0);
    const PlateModel m = read_back();
    EXPECT_EQ(m.NPOIN, 37);
    // Node 1 at (y, z) = (-10, -5); node 2 half an element along z, node 5
    // the end of the first row.
    EXPECT_EQ(m.node_coords(1, 1), -5.0);
    EXPECT_EQ(m.node_coords(2, 1), -10.0);
    EXPECT_EQ(m.node_coords(1, 2), -2.5);
    EXPECT_EQ(m.node_coords(2, 2), -10.0);
    EXPECT_EQ(m.node_coords(1, 5), 5.0);
    EXPECT_EQ(m.node_coords(2, 5), -10.0);
    // The front of rows of two elements, narrower than rows of four.
    EXPECT_EQ(max_front_width(m), max_front_width(test::rect_mesh(2, 4, 10.0, 20.0)));
    EXPECT_LT(max_front_width(m), max_front_width(test::rect_mesh(4, 2, 20.0, 10.0)));
}

TEST_F(CapDecks, OffsetsMoveTheMesh) {
    input_records.lists.flexible_cap_model.origin_offset_y = 2.0;
    input_records.lists.flexible_cap_model.origin_offset_z = 3.0;
    derived_tables.tables.pile_table.cor_z(1) = 0.0;  // inside the moved mesh
    write_decks(CapVector{});
    const PlateModel m = read_back();
    double ymin = 1e9, ymax = -1e9, zmin = 1e9, zmax = -1e9;
    for (int n = 1; n <= m.NPOIN; ++n) {
        zmin = std::min(zmin, m.node_coords(1, n)), zmax = std::max(zmax, m.node_coords(1, n));
        ymin = std::min(ymin, m.node_coords(2, n)), ymax = std::max(ymax, m.node_coords(2, n));
    }
    EXPECT_EQ(ymin, -3.0);
    EXPECT_EQ(ymax, 7.0);
    EXPECT_EQ(zmin, -8.0);
    EXPECT_EQ(zmax, 2.0);
}

// L = 10, W = 8, t = 2, T = 8: eight loads at d = min(L, W) / 4 = 2 around
// the centre of the plan, f = T / (8 d) = 0.5, whose moments about the
// vertical axis add up to T.
TEST_F(CapDecks, TorqueAsEightPointLoadsOfMomentTInsideThePlan) {
    input_records.lists.pile_cap.width_zz = 8.0;
    input_records.lists.pile_cap.plan_width_zz = 8.0;
    write_decks(CapVector{0, 0, 0, 1.000000013351432e-10, 0, 0});
    EXPECT_EQ(read_back().NCLOD, 1);
    write_decks(CapVector{0, 0, 0, 8.0, 0, 0});
    const PlateModel m = read_back();
    ASSERT_EQ(m.NCLOD, 9);
    // Load 2: group point (y, z) = (d, 0) with Fz = f: plate x component f.
    // Load 6: (d2, d2) with (Fy, Fz) = (-f2, f2).
    EXPECT_EQ(m.conc_load_values(1, 2), 0.5);
    EXPECT_EQ(m.conc_load_values(2, 2), 0.0);
    // f2 = f / sqrt(2) = 0.5 / sqrt(2), written with every digit.
    EXPECT_NEAR(m.conc_load_values(1, 6), 0.5 / std::sqrt(2.0), 1e-16);
    EXPECT_NEAR(m.conc_load_values(2, 6), -0.5 / std::sqrt(2.0), 1e-16);
    // The moment about the vertical axis, y Fz - z Fy = y_p P1 - x_p P2,
    // from the deck's records, and every point inside the plan.
    std::istringstream deck(text("cap.slab_model.dat"));
    std::vector<std::vector<double>> loads;
    for (std::string line; std::getline(deck, line);) {
        std::istringstream in(line);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        if (v.size() == 9 && line.find('E') != std::string::npos) loads.push_back(v);
    }
    ASSERT_GE(loads.size(), 9u);
    double moment = 0.0;
    for (std::size_t k = 1; k <= 8; ++k) {
        const std::vector<double>& v = loads[k];
        moment += v[1] * v[2] - v[0] * v[3];
        EXPECT_LT(std::fabs(v[0]), 4.0);
        EXPECT_LT(std::fabs(v[1]), 5.0);
    }
    EXPECT_NEAR(moment, 8.0, 1e-4);
}

TEST_F(CapDecks, FixityOfPinnedAndOtherHeads) {
    input_records.lists.n_piles = 2;
    PileTable& t = derived_tables.tables.pile_table;
    t.cor_x(2) = 0.0, t.cor_y(2) = -2.0, t.cor_z(2) = -3.0;
    t.alpha(2) = 0.0, t.beta(2) = std::numbers::pi / 2, t.connection(2) = 2;
    write_decks(CapVector{});
    const std::string deck = text("cap.slab_model.dat");
    const std::string zero = "  0.00000000000000000E+000", one = "  0.10000000000000000E+001";
    // Pile 1 pinned (no fixity), pile 2 fixed (1 for each rotation).
    EXPECT_NE(deck.find(zero + zero + zero + "\n -0.30000000000000000E+001 -0.20000000000000000E+001"), std::string::npos)
        << deck;
    EXPECT_EQ(deck.substr(deck.size() - 79), one + one + one + "\n");
}

TEST_F(CapDecks, PlatePathsThatAreTooLongOrFilesOfTheRunAreRefused) {
    SlabFiles files;
    files.listing = std::string(76, 'a');
    SLABFILESWR(files, status);
    EXPECT_EQ(status, ST_PLATE_FILE);
    EXPECT_FALSE(std::filesystem::exists(dir / "zslab.dat"));
    status = 0;
    files = SlabFiles{};
    files.listing = std::string(75, 'a');  // exactly 75 characters is carried whole
    SLABFILESWR(files, status);
    EXPECT_EQ(status, 0);
    EXPECT_NE(text("zslab.dat").find(std::string(75, 'a') + "\n"), std::string::npos);
    // The run's input data file is never a plate file.
    file_names.name[L_INPUT_DATA - 5] = "run_input.dat";
    files = SlabFiles{};
    files.deck = "./run_input.dat";
    SLABFILESWR(files, status);
    EXPECT_EQ(status, ST_PLATE_FILE);
    file_names = FileNameTable{};
}

// A very stiff cap on four equal linear piles under a central vertical
// load: the deck written with option 2 is the deck that the plate program
// analyses (as a value above 2 has it do), and it moves every pile head by
// Fx / (4 k) along the group's vertical.
TEST_F(CapDecks, DeckWrittenWithOptionTwoIsTheDeckThePlateProgramAnalyses) {
    pile_response_seam = PileResponseSeam{&stiff_pile_response, &stiff_pile_stiffness};
    input_records.lists.flexible_cap_model = FlexibleCapModel{0.0, 0.0, 2, 2, 1e9, 0.2};
    input_records.lists.n_piles = 4;
    const double at[4][2] = {{-3, -3}, {3, -3}, {3, 3}, {-3, 3}};
    PileTable& t = derived_tables.tables.pile_table;
    for (int i = 1; i <= 4; ++i) {
        t.cor_x(i) = 0.0, t.cor_y(i) = at[i - 1][0], t.cor_z(i) = at[i - 1][1];
        t.alpha(i) = 0.0, t.beta(i) = std::numbers::pi / 2, t.connection(i) = 2;
    }
    case_state.case_control.load_increment = 1.0;
    write_decks(CapVector{-4000.0, 0, 0, 0, 0, 0});
    ASSERT_EQ(status, 0);
    // Option 2 writes nothing to the plot file or the summary, and on the
    // results report only that the decks were written, not analysed.
    EXPECT_EQ(text("unit17") + text("unit18"), "");
    EXPECT_EQ(text("unit16"), DECKS_WRITTEN_NOTE);
    const PlateOutcome o = SLABMAIN(point_slab_files("").plate(), status);
    ASSERT_EQ(status, 0) << text("cap.slab_listing.txt");
    EXPECT_TRUE(o.completed);
    close_plate_debug();
    const std::string trace = test::lf(testsupport::read_file(dir / "fort.9"));
    // The final pass: four DD2 records after the last "ITER = " heading of the pass.
    const std::size_t last = trace.rfind(" ITER = ");
    std::istringstream in(trace.substr(last));
    int seen = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("DD2", 0) != 0) continue;
        ++seen;
        EXPECT_NEAR(std::stod(line.substr(5, 13)), -0.1, 1e-5) << line;
    }
    EXPECT_EQ(seen, 4);
}

// The outcome line of an analysis point: completed at the full load, the
// load factor reached after a converged step, no convergence on the cap
// when no step converged (the host reads codes other than 1 as failures).
// A singular system in the last failed step (the piles' capacity) adds its
// warning on the results report; with no converged step it is the point's
// outcome, as on a rigid cap. Option 2's points say their decks were
// written, not analysed.
TEST_F(CapDecks, OutcomeLinesOfAPlateAnalysis) {
    const std::string capacity = "SINGULAR STIFFNESS MATRIX: THE PILES HAVE REACHED THEIR CAPACITY";
    const struct {
        PlateOutcome outcome;
        const char* line;
        bool warned;
    } rows[] = {
        {{true, true, 1.0, false}, "    1 ANALYSIS COMPLETED", false},
        {{true, false, 0.5, false}, "    2 SOLUTION AT    50.00 % OF THE TOTAL LOAD", false},
        {{false, false, 0.0, false}, "    3 NO CONVERGENCE ON PILE CAP", false},
        {{true, false, 0.6625, true}, "    2 SOLUTION AT    66.25 % OF THE TOTAL LOAD", true},
        {{false, false, 0.0, true}, "    7 SINGULAR STIFFNESS MATRIX", true},
    };
    for (const auto& row : rows) {
        ASSERT_TRUE(io::open_replace(U_STATUS_FILE, (dir / "status.txt").string()));
        ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, (dir / "unit16").string()));
        plate_outcome_lines(row.outcome);
        io::close(U_STATUS_FILE);
        io::close(U_RESULTS_REPORT);
        std::string line = test::lf(testsupport::read_file(dir / "status.txt"));
        while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
        EXPECT_EQ(line, row.line);
        EXPECT_EQ(text("unit16").find(capacity) != std::string::npos, row.warned) << row.line;
        if (row.outcome.converged_step && !row.outcome.completed) {
            const std::string pct = std::string(row.line).substr(18, 8);
            EXPECT_NE(text("unit16").find("RESULTS ARE FOR " + pct + "% OF THE TOTAL LOAD"), std::string::npos)
                << row.line;
        }
    }
    ASSERT_TRUE(io::open_replace(U_STATUS_FILE, (dir / "status.txt").string()));
    ASSERT_TRUE(io::open_replace(U_RESULTS_REPORT, (dir / "unit16").string()));
    decks_written_lines(point_slab_files(""));
    io::close(U_STATUS_FILE);
    io::close(U_RESULTS_REPORT);
    EXPECT_EQ(test::lf(testsupport::read_file(dir / "status.txt")), "    12 PLATE DECKS WRITTEN, NOT ANALYSED\n");
    EXPECT_EQ(text("unit16"), DECKS_WRITTEN_NOTE);
}

}  // namespace
}  // namespace pilecap
