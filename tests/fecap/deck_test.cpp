// The deck reader: a deck with every block reads into its tables and echoes
// byte for byte as the gfortran rendering of the same edit lists; empty
// blocks print nothing; malformed, cut and out-of-range decks end with
// their status and a message naming the record.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fecap/deck_reader.h"
#include "plate_fixture.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

std::vector<std::string> full_deck_lines() {
    std::istringstream in(testsupport::read_file(std::string(PILECAP_TEST_DIR) + "/fecap/decks/plate_full.dat"));
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string join(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

class PlateDeck : public test::PlateFiles {
protected:
    PlateModel m;
    ElementWork w;
    std::int32_t status = 0;
    void read(const std::string& text) {
        open_deck(text);
        read_plate_controls(m, status);
        if (status == 0) SLABINPUT(m, w, status);
    }
};

TEST_F(PlateDeck, EveryBlockReadsAndEchoesAsTheReferenceRendering) {
    read(join(full_deck_lines()));
    ASSERT_EQ(status, 0) << listing();
    EXPECT_EQ(listing(), testsupport::read_file(std::string(PILECAP_TEST_DIR) + "/expected/plate_deck_echo.txt"));
    // Nodes in any order, a record running over two lines and a node
    // record of three values.
    EXPECT_EQ(m.node_coords(1, 2), 1.0);
    EXPECT_EQ(m.node_coords(2, 2), 0.0);
    EXPECT_EQ(m.node_coords(2, 4), 0.5);
    EXPECT_EQ(m.element_labels(1), 101);
    EXPECT_EQ(m.element_nodes(3, 1), 8);
    EXPECT_EQ(m.material_props(1, 1), 30000.0);
    EXPECT_EQ(m.nodal_load_nodes(1), 3);
    EXPECT_EQ(m.dist_stiff_values(3, 1), 50.0);
    EXPECT_EQ(m.edge_stiff_ids(2, 1), 2);
    // Points located: natural coordinates in element 1.
    EXPECT_EQ(m.conc_load_elements(1), 1);
    EXPECT_NEAR(m.conc_load_points(1, 1), 0.0, 1e-12);
    EXPECT_NEAR(m.conc_load_points(2, 1), 0.0, 1e-12);
    EXPECT_NEAR(m.conc_stiff_points(1, 1), -0.5, 1e-12);
    EXPECT_NEAR(m.conc_stiff_points(2, 1), -0.5, 1e-12);
    EXPECT_EQ(m.pile_elements(1), 1);
    EXPECT_NEAR(m.pile_points(1, 1), 0.5, 1e-12);
    EXPECT_NEAR(m.pile_points(2, 1), 0.0, 1e-12);
    EXPECT_EQ(m.front_capacity, 60);
    EXPECT_EQ(w.gauss_weight[0], 1.0);
}

TEST_F(PlateDeck, EmptyBlocksPrintNoHeadingButRestraintsAndMaterialsDo) {
    std::vector<std::string> lines = full_deck_lines();
    lines[1] = "8 1 1 8 2 0 0 0 0 0 0 0 0 0 0 0";
    lines.erase(lines.begin() + 13);  // the restraint record
    lines.resize(14);                 // up to the material record
    read(join(lines));
    ASSERT_EQ(status, 0) << listing();
    const std::string text = listing();
    EXPECT_NE(text.find(" RESTRAINED NODES\n    NODF  CODF       FIXED VALUES\n\n\n  MATERIAL"), std::string::npos);
    for (const char* head : {"NODAL LOADS", "STIFFNESSES", "DISTRIBUTED", "CONCENTRATED", "EDGE"})
        EXPECT_EQ(text.find(head), std::string::npos) << head;
}

// A load point in no element is never dropped in silence: the deck names
// it and the model keeps it as the reason not to analyse the deck.
TEST_F(PlateDeck, LoadPointOutsideTheMeshIsNamedAndMarksTheDeck) {
    std::vector<std::string> lines = full_deck_lines();
    lines[19] = "3.0 0.5 0.0 0.0 -100.0 0.0 0.0 0.0";
    read(join(lines));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.conc_load_elements(1), 0);
    EXPECT_EQ(m.unlocated_load, 1);
    EXPECT_NE(listing().find(" *** DIAGNOSIS BY SLABLOCATE, CONCENTRATED LOAD POINT    1 LIES IN NO ELEMENT\n"),
              std::string::npos) << listing();
}

struct BadDeck {
    const char* name;
    int line;              // 0-based line replaced, or cut before when `cut`
    const char* text;
    bool cut;
    std::int32_t status;
    const char* message;   // part of the diagnosis on the standard error stream
};

// The case as a failing test and the list of tests show it.
void PrintTo(const BadDeck& c, std::ostream* os) { *os << c.name; }

class BadDecks : public PlateDeck, public ::testing::WithParamInterface<BadDeck> {};

TEST_P(BadDecks, EndWithTheirStatusAndAMessageNamingTheRecord) {
    const BadDeck& c = GetParam();
    std::vector<std::string> lines = full_deck_lines();
    if (c.cut) lines.resize(static_cast<std::size_t>(c.line));
    else lines[static_cast<std::size_t>(c.line)] = c.text;
    read(join(lines));
    EXPECT_EQ(status, c.status);
    EXPECT_NE(test::captured_stderr.find(c.message), std::string::npos) << test::captured_stderr;
    EXPECT_FALSE(status_details.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Decks, BadDecks,
    ::testing::Values(
        BadDeck{"EmptyDeck", 0, "", true, ST_PLATE_DECK_READ, "TITLE RECORD 1"},
        BadDeck{"CutAfterControls", 3, "", true, ST_PLATE_DECK_READ, "ELEMENT RECORD 1 AT LINE 3: END OF THE DECK"},
        BadDeck{"CutInNodes", 8, "", true, ST_PLATE_DECK_READ, "NODE RECORD 5"},
        BadDeck{"CutBeforePiles", 23, "", true, ST_PLATE_DECK_READ, "PILE RECORD 1"},
        BadDeck{"LetterInControls", 1, "8 1 1 8 2 x 1 1 1 1 1 1 1 1 1 1", false, ST_PLATE_DECK_READ, "CONTROL RECORD 1"},
        BadDeck{"RealForInteger", 3, "1.5 101 1 1 3 8 6 2 5 7 4", false, ST_PLATE_DECK_READ, "ELEMENT RECORD 1"},
        BadDeck{"NotFinite", 5, "1 1 nan 0.0", false, ST_PLATE_DECK_READ, "NODE RECORD 2 AT LINE 6: A NUMBER THAT IS NOT FINITE"},
        BadDeck{"CountAboveCapacity", 1, "40001 1 1 8 2 1 1 1 1 1 1 1 1 1 1 1", false, ST_INPUT_CAPACITY,
                "NPOIN EXCEEDS THE CAPACITY"},
        BadDeck{"ElementNumberOutside", 3, "2 101 1 1 3 8 6 2 5 7 4", false, ST_INPUT_CAPACITY,
                "ELEMENT RECORD 1, ELEMENT NUMBER 2 OUTSIDE 1 TO 1"},
        BadDeck{"NodeNumberOutside", 5, "9 9 1.0 0.0", false, ST_INPUT_CAPACITY, "NODE RECORD 2, NODE NUMBER 9 OUTSIDE 1 TO 8"},
        BadDeck{"RestraintNodeOutside", 13, "0 1 1 1 0 0 0 0.0 0.0 0.0 0.0 0.0 0.0", false, ST_INPUT_CAPACITY,
                "RESTRAINT RECORD 1, NODE NUMBER 0"},
        BadDeck{"MaterialOutside", 14, "2 30000.0 0.2 0.5", false, ST_INPUT_CAPACITY, "MATERIAL RECORD 1, MATERIAL NUMBER 2"},
        BadDeck{"NodalLoadNodeOutside", 15, "-3 0.0 0.0 -10.0 0.0 0.0 0.0", false, ST_INPUT_CAPACITY,
                "NODAL LOAD RECORD 1, NODE NUMBER -3"},
        BadDeck{"DistributedSpringElementOutside", 18, "4 0.0 0.0 50.0 0.0 0.0 0.0", false, ST_INPUT_CAPACITY,
                "DISTRIBUTED STIFFNESS RECORD 1, ELEMENT NUMBER 4"},
        BadDeck{"EdgeSideFive", 21, "1 5 3 -1.0 -1.0 -1.0", false, ST_INPUT_CAPACITY, "EDGE LOAD RECORD 1, SIDE 5 OUTSIDE 1 TO 4"},
        BadDeck{"EdgeDofSeven", 22, "1 2 7 10.0 10.0 10.0", false, ST_INPUT_CAPACITY,
                "EDGE STIFFNESS RECORD 1, DEGREE OF FREEDOM 7 OUTSIDE 1 TO 6"},
        BadDeck{"PileOutsideTheMesh", 23, "5.0 5.0", false, ST_PLATE_DECK_CHECK,
                "DIAGNOSIS BY SLABLOCATE, PILE POINT    1 LIES IN NO ELEMENT"},
        // An element node number beyond the node table: the element holds no
        // point, so the pile point lies in no element (the checks of the
        // whole deck would diagnose the node number later).
        BadDeck{"ElementNodeBeyondTheNodes", 3, "1 101 1 1 3 8 6 2 9 7 4", false, ST_PLATE_DECK_CHECK,
                "DIAGNOSIS BY SLABLOCATE, PILE POINT    1 LIES IN NO ELEMENT"},
        BadDeck{"ElementNodeNegativeBeyond", 3, "1 101 1 1 3 8 6 2 -12 7 4", false, ST_PLATE_DECK_CHECK,
                "DIAGNOSIS BY SLABLOCATE, PILE POINT    1 LIES IN NO ELEMENT"},
        BadDeck{"FiveNodeElements", 1, "8 1 1 5 2 1 1 1 1 1 1 1 1 1 1 1", false, ST_PLATE_DECK_CHECK,
                "DIAGNOSIS BY CHECK1, ERROR  6"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateDeck, CheckFailureListsTheRestOfTheDeck) {
    std::vector<std::string> lines = full_deck_lines();
    lines[14] = "1 30000.0 0.2 0.0";  // zero thickness
    read(join(lines));
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
    const std::string text = listing();
    EXPECT_NE(text.find(" *** DIAGNOSIS BY CHECK2, ERROR 21       ASSOCIATED NUMBER    1\n\n\n"
                        " NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace pilecap
