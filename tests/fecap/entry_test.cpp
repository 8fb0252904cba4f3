// The flexible cap through the entry function: the linear four-pile group
// (tests/decks/linear_group_3d.dat: pinned vertical piles at (y, z) =
// (+-36 in, +-36 in) in an elastic subgrade, 40,000 lb along Y) under a
// stiff concrete cap, which moves along Y as the rigid cap does, 0.24734 in
// with 100 increments (the rigid-cap closed form of the same deck).
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <filesystem>
#include <vector>
#include <sstream>
#include <string>
#include <utility>

#include "fecap/plate_debug.h"
#include "io/file_units.h"
#include "model/run_status.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

constexpr double RIGID_CAP_Y = 0.2473398029432727;  // in, 2 H beta / (k_h (1 - beta h)), h = 6 in

// The deck with the flexible-cap option and the plate-model record (no
// offsets, 2 x 2 elements, E = 3e6 psi, nu = 0.2).
std::string flexible_deck(int option) {
    std::istringstream in(runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat"));
    std::string out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") line[6] = static_cast<char>('0' + option);
        out += line + "\n";
        if (line == "8.0 8.0 2.0 0.0 0.0 0") out += "0.0 0.0 2 2 3.0E6 0.2\n";
    }
    return out;
}

std::string text_of(const runtest::RunFolder& f, const std::string& name) {
    return runtest::read_file(f.dir() / name);
}

// The translations along Y in the step file of a plate analysis: every
// node of the last step moves as the rigid cap does.
void expect_rigid_along_y(const std::string& steps) {
    std::istringstream in(steps);
    int nodes = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() < 5 + 14 * 12 || line.rfind("STEP", 0) == 0) continue;
        if (std::stoi(line.substr(0, 5)) == 1) nodes = 0;  // a later step starts again
        ++nodes;
        EXPECT_NEAR(std::stod(line.substr(5 + 12, 12)), RIGID_CAP_Y, 0.01 * RIGID_CAP_Y) << line;
        EXPECT_NEAR(std::stod(line.substr(5 + 24, 12)), 0.0, 1e-4) << line;
    }
    EXPECT_EQ(nodes, 21);
}

// Option 1 analyses the case in one call: its own deck (E read in psi,
// which is the internal unit), a completed outcome, the plate moving as the
// rigid cap, and the pile-head forces of the final pass in the results:
// each of the four piles carries a quarter of the load along Y. The plate
// files are named after the deck ("deck.dat"): an earlier run's file of
// this deck goes, while a hand-written "slab_model.dat" (the deck that an
// option above 2 analyses) and its keyword deck, and the plate files of
// another deck run into the same folder, stay byte for byte.
TEST(FlexibleCapRun, OptionOneAnalysesTheCaseInOneCall) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    runtest::write_file(folder.dir() / "deck.slab_case_7_listing.txt", "left by an earlier run\n");
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"slab_model.dat", "written by hand\r\n  0.10000E+01\n"},
        {"slab_model.key", "written by hand\n"},
        {"other.slab_case_1_model.dat", "the deck of another run\n"},
        {"other.slab_case_1_listing.txt", "the listing of another run\n"},
        {"other.slab_model.dat", "another run's decks\n"},
        {"slab_case_1_listing.txt", "named as no run of this deck names its files\n"}};
    for (const auto& [name, text] : kept) runtest::write_file(folder.dir() / name, text);
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(1));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0)
        << text_of(folder, "deck.slab_case_1_log.txt");
    close_plate_debug();
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "deck.slab_case_7_listing.txt"));
    for (const auto& [name, text] : kept) EXPECT_EQ(text_of(folder, name), text) << name;
    const std::string deck = text_of(folder, "deck.slab_case_1_model.dat");
    EXPECT_NE(deck.find("\r\n       1  0.30000E+07  0.20000E+00  0.24000E+02\r\n"), std::string::npos) << deck;
    expect_rigid_along_y(text_of(folder, "deck.slab_case_1_steps.txt"));
    EXPECT_NE(runtest::read_file(folder.file(L_STATUS_FILE)).find("LOAD CASE :     1\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n    1 ANALYSIS COMPLETED"),
              std::string::npos);
    const std::vector<std::string> plot = runtest::records(folder.file(L_RESULTS_PLOT));
    int piles = 0;
    for (std::size_t k = 0; k + 1 < plot.size(); ++k) {
        if (plot[k].find("* PILE TOP DISP. AND REACT. GLOBAL") == std::string::npos) continue;
        std::istringstream values(plot[k + 1]);
        std::vector<double> v;
        for (double x; values >> x;) v.push_back(x);
        ASSERT_GE(v.size(), 12u);
        ++piles;
        EXPECT_NEAR(v[7], 10000.0, 10.0) << plot[k + 1];  // force along Y
        EXPECT_NEAR(v[1], RIGID_CAP_Y, 0.01 * RIGID_CAP_Y);
    }
    EXPECT_EQ(piles, 4);
    // The file list names this run's files, in its record order.
    const std::vector<std::string> zslab = runtest::records(folder.dir() / "zslab.dat");
    const char* listed[] = {"deck.slab_case_1_model.key", "deck.slab_case_1_model.dat", "deck.slab_case_1_listing.txt",
                            "deck.slab_case_1_steps.txt", "deck.slab_case_1_log.txt"};
    ASSERT_EQ(zslab.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_EQ(zslab[k], listed[k] + std::string(75 - std::string(listed[k]).size(), ' '));
}

// A plate file that cannot be opened (a folder stands in its place: the
// clean-up of earlier plate files removes files only) ends the run with
// the plate-file status, and the runtime log names the file with the
// system's reason; the folder is left as it was.
TEST(FlexibleCapRun, APlateFileThatCannotBeOpenedIsNamedWithTheReason) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    std::filesystem::create_directory(folder.dir() / "deck.slab_case_1_listing.txt");
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(1));
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_PLATE_FILE);
    close_plate_debug();
    const std::string log = text_of(folder, runtest::role(L_RUNTIME_LOG));
    EXPECT_NE(log.find("deck.slab_case_1_listing.txt (Is a directory)"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(folder.dir() / "deck.slab_case_1_listing.txt"));
}

// An input deck named like a plate file is the run's own: the clean-up of
// earlier plate files leaves it as it was, and the run's plate files are
// named after it.
TEST(FlexibleCapRun, AnInputDeckNamedLikeAPlateFileIsKept) {
    for (const char* name : {"slab_case_7_listing.txt", "slab_model.dat", "x.slab_case_1_listing.txt"}) {
        runtest::RunFolder folder;
        folder.write_names();
        set_plate_debug_path((folder.dir() / "fort.9").string());
        std::string names = runtest::read_file(folder.dir() / "Names.dat");
        const std::string role = folder.file(L_INPUT_DATA).filename().string() + "\r\n";
        ASSERT_NE(names.find(role), std::string::npos);
        names.replace(names.find(role), role.size(), std::string(name) + "\r\n");
        runtest::write_file(folder.dir() / "Names.dat", names);
        const std::string deck = flexible_deck(1);
        runtest::write_file(folder.dir() / name, deck);
        ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0) << name;
        close_plate_debug();
        EXPECT_EQ(text_of(folder, name), deck) << name;
        const std::string stem = std::filesystem::path(name).stem().string();
        EXPECT_TRUE(std::filesystem::exists(folder.dir() / (stem + ".slab_case_1_listing.txt"))) << name;
    }
}

// A load combination (twice the case) is a point of its own: its own plate
// files, and twice the pile-head forces of the case.
TEST(FlexibleCapRun, CombinationHasItsOwnPlateFilesAndTwiceTheForces) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    std::string deck = flexible_deck(1);
    const std::string none = "* LOAD COMBINATIONS\n0 0 0 0 0\n";
    ASSERT_NE(deck.find(none), std::string::npos);
    deck.replace(deck.find(none), none.size(),
                 "* LOAD COMBINATIONS\n1 0 0 0 0\n1 0 1 1 0 100 100\n1.0E-8 1.0E-8 1.0 0.1\nTwice case 1\n"
                 "1.0 1.0 1\n1 1 0 0.0 0.0 0 0 0\n0\n25*1\n1\n1 2.0\n");
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    close_plate_debug();
    for (const char* name : {"deck.slab_case_1_listing.txt", "deck.slab_comb_1_listing.txt", "deck.slab_comb_1_model.dat"})
        EXPECT_TRUE(std::filesystem::exists(folder.dir() / name)) << name;
    const std::vector<std::string> plot = runtest::records(folder.file(L_RESULTS_PLOT));
    std::vector<double> force_y;
    for (std::size_t k = 0; k + 1 < plot.size(); ++k) {
        if (plot[k].find("* PILE TOP DISP. AND REACT. GLOBAL") == std::string::npos) continue;
        std::istringstream values(plot[k + 1]);
        std::vector<double> v;
        for (double x; values >> x;) v.push_back(x);
        ASSERT_GE(v.size(), 12u);
        force_y.push_back(v[7]);
    }
    ASSERT_EQ(force_y.size(), 8u);
    for (std::size_t p = 0; p < 4; ++p) {
        EXPECT_NEAR(force_y[p], 10000.0, 10.0);
        EXPECT_NEAR(force_y[4 + p], 20000.0, 20.0);
    }
}

// Option 2 writes the decks only (and says they were not analysed), under
// the deck's name, beside a hand-written "slab_model.dat" and another
// run's trace, which it keeps;
// a later run with a value above 2 analyses "slab_model.dat", here the
// written deck copied to that name, as a user or a host may have edited
// it, keeps that deck, and writes its listing, step data and log under the
// deck's name.
TEST(FlexibleCapRun, DeckWrittenByOneRunIsAnalysedByTheNextWithTheRealPiles) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    const std::string by_hand = "written by hand\n", trace = "the trace of another deck's plate run\n";
    runtest::write_file(folder.dir() / "slab_model.dat", by_hand);
    runtest::write_file(folder.dir() / "fort.9", trace);
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(2));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    EXPECT_EQ(text_of(folder, "slab_model.dat"), by_hand);
    // Option 2 analyses no plate: the trace of another run stays.
    EXPECT_EQ(text_of(folder, "fort.9"), trace);
    const std::string deck = text_of(folder, "deck.slab_model.dat");
    const std::string zero = "  0.00000000000000000E+000";
    ASSERT_NE(deck.find(zero + zero + zero + "  0.40000000000000000E+005"), std::string::npos) << deck;
    EXPECT_TRUE(std::filesystem::exists(folder.dir() / "deck.slab_model.key"));
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "deck.slab_listing.txt"));
    EXPECT_NE(runtest::read_file(folder.file(L_STATUS_FILE)).find("    12 PLATE DECKS WRITTEN, NOT ANALYSED"),
              std::string::npos);
    // The run's input is untouched.
    EXPECT_EQ(runtest::read_file(folder.file(L_INPUT_DATA)), flexible_deck(2));
    runtest::write_file(folder.dir() / "slab_model.dat", deck);
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(3));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0) << text_of(folder, "deck.slab_log.txt");
    close_plate_debug();
    EXPECT_EQ(text_of(folder, "slab_model.dat"), deck);
    expect_rigid_along_y(text_of(folder, "deck.slab_steps.txt"));
    // The option 2 run's decks are this deck's files of an earlier run.
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "deck.slab_model.dat"));
    // A deck edited to hold a fifth pile spring names a pile the run does
    // not have: refused with the deck checks' status.
    std::string edited = deck;
    const std::size_t counts = edited.find("\r\n") + 2;  // the record after the title
    ASSERT_EQ(edited.substr(counts + 14 * 8, 16), "       4       1");
    edited.replace(counts + 14 * 8, 16, "       5       1");
    edited += "  0.10000E+01  0.10000E+01  0.00000E+00  0.10000E+01  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\r\n";
    runtest::write_file(folder.dir() / "slab_model.dat", edited);
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_PLATE_DECK_CHECK);
    EXPECT_NE(text_of(folder, "deck.slab_log.txt").find("5 PILE SPRINGS FOR      4 PILES OF THE RUN"), std::string::npos);
}

// A rigid-cap run of a deck leaves no plate file that an earlier plate run
// of the same deck wrote (nor the file list and trace that name them),
// and leaves the plate files of another deck, a hand-written
// "slab_model.dat" and the file list and trace of another deck's run as
// they are.
TEST(FlexibleCapRun, RigidRunRemovesItsDecksPlateFilesAndLeavesOthersAlone) {
    runtest::RunFolder folder;
    folder.write_names();
    set_plate_debug_path((folder.dir() / "fort.9").string());
    runtest::write_file(folder.file(L_INPUT_DATA), flexible_deck(1));
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    close_plate_debug();
    ASSERT_TRUE(std::filesystem::exists(folder.dir() / "deck.slab_case_1_listing.txt"));
    const std::string rigid = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/linear_group_3d.dat");
    // zslab.dat and fort.9 name this deck's plate files: they go with them.
    runtest::write_file(folder.file(L_INPUT_DATA), rigid);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    for (const char* gone : {"deck.slab_case_1_model.dat", "deck.slab_case_1_model.key", "deck.slab_case_1_listing.txt",
                             "deck.slab_case_1_steps.txt", "deck.slab_case_1_log.txt", "zslab.dat", "fort.9"})
        EXPECT_FALSE(std::filesystem::exists(folder.dir() / gone)) << gone;
    // Another deck's plate run in the folder: its files, its file list and
    // its trace stay.
    const std::string other_list = std::string("other.slab_case_1_model.key") + std::string(48, ' ') + "\r\n";
    const std::vector<std::pair<std::string, std::string>> kept = {
        {"other.slab_case_1_model.dat", "the deck of another run\n"},
        {"other.slab_case_1_listing.txt", "the listing of another run\n"},
        {"slab_model.dat", "written by hand\n"},
        {"zslab.dat", other_list},
        {"fort.9", "the trace of another run\n"}};
    for (const auto& [name, text] : kept) runtest::write_file(folder.dir() / name, text);
    ASSERT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), 0);
    for (const auto& [name, text] : kept) EXPECT_EQ(text_of(folder, name), text) << name;
    EXPECT_NE(runtest::read_file(folder.file(L_RESULTS_REPORT)).find("COMPUTATION RESULTS"), std::string::npos);
}

// A flexible cap gives no cap displacement at the origin for a stiffness
// estimation to work on: the case is refused at input, naming the option.
TEST(FlexibleCapRun, StiffnessEstimationIsRefusedAtInput) {
    runtest::RunFolder folder;
    folder.write_names();
    std::string deck = flexible_deck(1);
    const std::string plain = "\n0 0 0 0 0 0 0 0\n", levels = "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
    ASSERT_NE(deck.find(plain), std::string::npos);
    deck.replace(deck.find(plain), plain.size(), "\n0 1 0 0 0 0 0 0\n");
    ASSERT_NE(deck.find(levels), std::string::npos);
    deck.replace(deck.find(levels), levels.size(), "0.0 40000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n1\n1.0\n");
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_INPUT_INVALID);
    // The message names the line of record d, which asks for the estimation.
    const std::string head = deck.substr(0, deck.find("\n0 1 0 0 0 0 0 0\n") + 1);
    const auto line = std::count(head.begin(), head.end(), '\n') + 1;
    EXPECT_NE(runtest::read_file(folder.file(L_RUNTIME_LOG))
                  .find(", LINE " + std::to_string(line) +
                        ", SECTION LOAD CASES, LOAD CASE 1: ASKS FOR A STIFFNESS ESTIMATION OR TARGET POINTS, WHICH "
                        "FLEXIBLE_CAP_OPTION 1 CANNOT ANALYSE"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.dir() / "deck.slab_case_1_model.dat"));
}

}  // namespace
}  // namespace pilecap
