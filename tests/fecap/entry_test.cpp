// The flexible cap through the entry function: the linear four-pile group
// (tests/decks/linear_group_3d.dat: pinned vertical piles at (y, z) =
// (+-36 in, +-36 in) in an elastic subgrade, 40,000 lb along Y) under a
// stiff concrete cap. A run with flexible_cap_option 2 writes the cap model
// decks; a run with option 1 analyses that deck with the real pile
// solutions and moves the cap along Y as the rigid cap does, 0.24734 in
// with 100 increments (the rigid-cap closed form of the same deck).
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "fecap/plate_debug.h"
#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

constexpr double RIGID_CAP_Y = 0.2473398029432727;  // in, 2 H beta / (k_h (1 - beta h)), h = 6 in

// The deck with the flexible-cap option and the plate-model record (no
// offsets, 2 x 2 elements, E = 3e6 psi given per square foot, nu = 0.2).
std::string flexible_deck(int option) {
    std::istringstream in(runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") line[6] = static_cast<char>('0' + option);
        out += line + "\n";
        if (line == "8.0 8.0 2.0 0.0 0.0 0") out += "0.0 0.0 2 2 4.32E8 0.2\n";
    }
    return out;
}

TEST(FlexibleCapRun, DeckWrittenByOneRunIsAnalysedByTheNextWithTheRealPiles) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(2));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    const std::string deck = runtest::read_file(folder.dir() / "slab_model.dat");
    ASSERT_NE(deck.find("  0.00000E+00  0.00000E+00  0.00000E+00  0.40000E+05"), std::string::npos) << deck;
    // The run's input is untouched.
    EXPECT_EQ(runtest::read_file(folder.file(L_INPUT_DATA)), flexible_deck(2));
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(1));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << runtest::read_file(folder.dir() / "slab_log.txt");
    close_plate_debug();
    std::istringstream steps(runtest::read_file(folder.dir() / "slab_steps.txt"));
    int nodes = 0;
    for (std::string line; std::getline(steps, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 5 + 14 * 12 || line.rfind("STEP", 0) == 0) continue;
        if (std::stoi(line.substr(0, 5)) == 1) nodes = 0;  // a later step starts again
        ++nodes;
        EXPECT_NEAR(std::stod(line.substr(5 + 12, 12)), RIGID_CAP_Y, 0.01 * RIGID_CAP_Y) << line;
        EXPECT_NEAR(std::stod(line.substr(5 + 24, 12)), 0.0, 1e-4) << line;
    }
    EXPECT_EQ(nodes, 21);
}

}  // namespace
}  // namespace pilecap
