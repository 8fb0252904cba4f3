// The deck checks: diagnoses, counts, the front width and capacity, the
// post-disaster listing and the restored connectivity.
#include <gtest/gtest.h>

#include <string>

#include "fecap/model_checks.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// Runs CHECK1 and CHECK2 on small plate models built in memory and compares the status, the
// counters in the model and the exact text written out. The deck file matters only when a check
// fails, because the failing check then copies the remaining cards to the listing. Tests that
// compare a failing listing therefore open a deck first, often an empty one so that nothing
// follows the heading.
class PlateChecks : public test::PlateFiles {};

// CHECK1 also derives the element variable counts: 8 nodes with 6 freedoms give 48, of which 8 x 2
// = 16 are membrane and 8 x 3 = 24 are bending. The remaining 8 are one drilling rotation per
// node.
TEST_F(PlateChecks, Check1PassesTheEngineDeckOfOneElement) {
    PlateModel m = test::sized_model(8, 1, 8);
    std::int32_t status = 0;
    CHECK1(m, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(m.NEVAB, 48);
    EXPECT_EQ(m.membrane_evab, 16);
    EXPECT_EQ(m.plate_evab, 24);
    EXPECT_EQ(listing(), "");
}

// Nine nodes against a single element of eight raise error 2 alone.
TEST_F(PlateChecks, Check1Error2GoesToLogListingAndStandardErrorThenTheRestOfTheDeck) {
    open_deck("1 1 1 2 3 4 5 6 7 8\nlast line\n");
    PlateModel m = test::sized_model(9, 1, 8);
    std::int32_t status = 0;
    CHECK1(m, status);
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
    const std::string diag = "\n\n *** DIAGNOSIS BY CHECK1, ERROR  2\n";
    EXPECT_EQ(log(), diag);
    EXPECT_EQ(test::captured_stderr, diag);
    // Each card is echoed after five blanks and padded to 80 columns: the first has 19 characters
    // and 61 blanks, the second 9 and 71.
    EXPECT_EQ(listing(), diag + "\n\n NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n" + "     " +
                             std::string("1 1 1 2 3 4 5 6 7 8") + std::string(61, ' ') + "\n     last line" +
                             std::string(71, ' ') + "\n");
}

// One set of counts for CHECK1 with the error numbers it must raise, in the order they are
// written; an empty list means the model passes.
struct Check1Case {
    const char* name;
    std::int32_t npoin, nelem, nnode, ngaus, nvfix, nmats;
    std::vector<int> errors;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const Check1Case& c, std::ostream* os) { *os << c.name; }

class Check1Errors : public test::PlateFiles, public ::testing::WithParamInterface<Check1Case> {};

TEST_P(Check1Errors, RaiseTheirNumbers) {
    const Check1Case& c = GetParam();
    PlateModel m = test::sized_model(c.npoin, c.nelem, c.nnode, c.ngaus);
    // These two counts are overwritten after the model is sized, so a case can hold values no
    // table could have, such as -1 restraints.
    m.NVFIX = c.nvfix;
    m.NMATS = c.nmats;
    std::int32_t status = 0;
    CHECK1(m, status);
    std::string expected;
    // The number is right-aligned in three columns, so 8 takes two blanks before it and 10 takes
    // one.
    for (int n : c.errors) expected += "\n\n *** DIAGNOSIS BY CHECK1, ERROR" + std::string(n < 10 ? "  " : " ") + std::to_string(n) + "\n";
    // The log holds the diagnoses without the deck listing, so it can be compared as a whole; for
    // a passing case it must be empty.
    EXPECT_EQ(log(), expected);
    EXPECT_EQ(status, c.errors.empty() ? 0 : ST_PLATE_DECK_CHECK);
}

// The cases sit on both sides of the limits: 4 and 9 nodes per element pass while 5, 7 and 10 do
// not, and 2 or 3 Gauss points pass while 0 and 4 do not. Cases about the nodes per element set
// the node total to the same number, which keeps error 2 out of the result.
INSTANTIATE_TEST_SUITE_P(
    Counts, Check1Errors,
    ::testing::Values(Check1Case{"NoNodes", 0, 1, 8, 2, 0, 1, {1}},
                      Check1Case{"RestraintsAboveNodes", 8, 1, 8, 2, 9, 1, {3}},
                      Check1Case{"NegativeRestraints", 8, 1, 8, 2, -1, 1, {3}},
                      Check1Case{"FiveNodes", 5, 1, 5, 2, 0, 1, {6}},
                      Check1Case{"SevenNodes", 7, 1, 7, 2, 0, 1, {6}},
                      Check1Case{"TenNodes", 10, 1, 10, 2, 0, 1, {6}},
                      Check1Case{"FourNodes", 4, 1, 4, 2, 0, 1, {}},
                      Check1Case{"NineNodes", 9, 1, 9, 3, 0, 1, {}},
                      Check1Case{"MoreMaterialsThanElements", 8, 1, 8, 2, 0, 2, {8}},
                      Check1Case{"NoMaterial", 8, 1, 8, 2, 0, 0, {8}},
                      Check1Case{"FourGaussPoints", 8, 1, 8, 4, 0, 1, {10}},
                      Check1Case{"SeveralAtOnce", 9, 1, 8, 0, 0, 1, {2, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds the line CHECK2 writes for one error, with the number in three columns and its count in
// five.
std::string check2_line(int n, int count) {
    char buf[100];
    std::snprintf(buf, sizeof buf, "\n\n *** DIAGNOSIS BY CHECK2, ERROR%3d       ASSOCIATED NUMBER%5d\n", n, count);
    return buf;
}

// Eight nodes of 6 variables make 48. CHECK2 writes this line for faulty models too, ahead of the
// diagnoses.
const std::string WIDTH48 = "\n\n MAXIMUM FRONTWIDTH ENCOUNTERED =   48\n";
const std::string POST = "\n\n NOW FOLLOWING A LISTING OF POST-DISASTER DATA CARDS\n\n";

// The connectivity is compared with a copy taken beforehand because CHECK2 receives the model by
// non-const reference and must hand the node numbers back unchanged.
TEST_F(PlateChecks, OneElementHasWidth48AndCapacity60WithNodesRestored) {
    PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0);
    const auto before = m.element_nodes.data;
    std::int32_t status = 0;
    CHECK2(m, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(listing(), WIDTH48);
    EXPECT_EQ(m.front_capacity, 60);
    EXPECT_EQ(m.element_nodes.data, before);
}

// Width of a mesh of 8-node elements, counted by hand from the first and
// last element of every node: one strip row keeps 8 nodes in the front;
// 2 x 2 elements reach 10 nodes (60 variables, the capacity stays 60);
// 3 x 2 reach 12 (72 variables, capacity 73).
TEST_F(PlateChecks, FrontWidthAndTheCapacityAboveSixty) {
    // The 2 x 2 mesh is the boundary case: a width of exactly 60 keeps the capacity at 60, and
    // only a greater width gets one more than itself, as 72 gives 73.
    struct Case {
        int nx, ny, width, capacity;
    };
    for (const Case c : {Case{2, 1, 48, 60}, Case{2, 2, 60, 60}, Case{3, 2, 72, 73}}) {
        PlateModel m = test::rect_mesh(c.nx, c.ny, 1.0 * c.nx, 1.0 * c.ny);
        EXPECT_EQ(max_front_width(m), c.width) << c.nx << " x " << c.ny;
        std::int32_t status = 0;
        CHECK2(m, status);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(m.front_capacity, c.capacity) << c.nx << " x " << c.ny;
    }
}

TEST_F(PlateChecks, CoincidentNodesCountPairs) {
    open_deck("");
    PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0);
    m.node_coords(1, 2) = m.node_coords(1, 1);
    m.node_coords(2, 2) = m.node_coords(2, 1);
    std::int32_t status = 0;
    CHECK2(m, status);
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
    EXPECT_EQ(listing(), WIDTH48 + check2_line(13, 1) + POST);
    m = test::rect_mesh(1, 1, 1.0, 1.0);
    // Nodes 1, 2 and 3 now coincide, which makes the pairs 1-2, 1-3 and 2-3, so the count is 3 and
    // not the 2 moved nodes.
    for (int n : {2, 3}) m.node_coords(1, n) = m.node_coords(1, 1), m.node_coords(2, n) = m.node_coords(2, 1);
    CHECK2(m, status);
    // The counters are indexed from zero, so error n is found at n - 1.
    EXPECT_EQ(m.check_errors[12], 3);
}

TEST_F(PlateChecks, UnusedNodeIsNamedAndCounted) {
    open_deck("");
    // Nine nodes, the ninth used by no element, lying away from the origin
    // and restrained twice.
    const PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0);
    PlateModel big = test::sized_model(9, 1, 8);
    // The restraint count is set before the tables are sized, since two entries are filled in
    // below.
    big.NVFIX = 2;
    size_plate_tables(big);
    for (int n = 1; n <= 8; ++n) big.node_coords(1, n) = m.node_coords(1, n), big.node_coords(2, n) = m.node_coords(2, n);
    big.node_coords(1, 9) = 5.0;
    big.element_nodes = m.element_nodes;
    big.element_material(1) = 1;
    // The modulus, Poisson's ratio and thickness lie inside the accepted ranges, so error 21 stays
    // out of the expected listing.
    big.material_props(1, 1) = 3e7, big.material_props(2, 1) = 0.2, big.material_props(3, 1) = 0.1;
    big.fixed_nodes(1) = big.fixed_nodes(2) = 9;
    // Each entry restrains one freedom, because an entry without any code would raise error 23 as
    // well.
    big.fixed_codes(1, 1) = big.fixed_codes(3, 2) = 1;
    std::int32_t status = 0;
    CHECK2(big, status);
    // The message naming the node comes before the width and the counted errors after it. Error 20
    // counts both restraint entries on node 9, while error 24 counts the one pair they form.
    EXPECT_EQ(listing(), "\n CHECK WHY NODE   9 NEVER APPEARS\n" + WIDTH48 + check2_line(18, 1) + check2_line(19, 1) +
                             check2_line(20, 2) + check2_line(24, 1) + POST);
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
}

// Puts several faults into one model to show that CHECK2 counts them separately and does not stop
// at the first.
TEST_F(PlateChecks, ConnectivityErrorsAndRestraintErrors) {
    open_deck("");
    PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0);
    m.NVFIX = 3;
    m.fixed_nodes.resize(3);
    m.fixed_codes.resize(6, 3);
    m.fixed_values.resize(6, 3);
    m.element_material(1) = 2;         // 14
    m.element_nodes(7, 1) = 0;         // 15 (node 7 now unused: 18)
    m.element_nodes(8, 1) = 3;         // 17 (node 3 twice; node 4 now unused: 18, 19)
    for (int k = 1; k <= 3; ++k) m.fixed_nodes(k) = 1, m.fixed_codes(1, k) = 1;
    // The loop above gave all three entries a code; clearing the third leaves it restraining
    // nothing.
    m.fixed_codes(1, 3) = 0;           // 23
    std::int32_t status = 0;
    CHECK2(m, status);
    EXPECT_EQ(m.check_errors[13], 1);
    EXPECT_EQ(m.check_errors[14], 1);
    EXPECT_EQ(m.check_errors[16], 1);
    EXPECT_EQ(m.check_errors[17], 2);
    EXPECT_EQ(m.check_errors[22], 1);
    EXPECT_EQ(m.check_errors[23], 3);  // the same node listed three times: 1 + 2
    EXPECT_EQ(status, ST_PLATE_DECK_CHECK);
    // The repeated node must still be there: the connectivity comes back as given even when it is
    // faulty.
    EXPECT_EQ(m.element_nodes(8, 1), 3);
}

// A material that cannot exist: a modulus or a thickness not above 0, a
// Poisson's ratio outside (-1, 0.5). Each refused one is named with its
// values on the listing; its neighbours inside the ranges pass.
TEST_F(PlateChecks, MaterialsThatCannotExistAreRefusedAndNamed) {
    // Each refused row breaks one limit only, so error 21 counts 1. The limits themselves are
    // refused, as with a ratio of 0.5 or -1, while 0.49 and -0.99 pass. The expected text has
    // mantissas below one, so -3e7 reads -0.30000E+08.
    const struct {
        double E, nu, t;
        bool refused;
        const char* named;
    } rows[] = {
        {-3e7, 0.2, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS -0.30000E+08, POISSON RATIO  0.20000E+00, THICKNESS  0.10000E+00"},
        {0.0, 0.2, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.00000E+00, POISSON RATIO  0.20000E+00, THICKNESS  0.10000E+00"},
        {1000.0, 0.3, 0.0, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO  0.30000E+00, THICKNESS  0.00000E+00"},
        {1000.0, 0.3, -0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO  0.30000E+00, THICKNESS -0.10000E+00"},
        {1000.0, 0.5, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO  0.50000E+00, THICKNESS  0.10000E+00"},
        {1000.0, 0.7, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO  0.70000E+00, THICKNESS  0.10000E+00"},
        {1000.0, 1.0, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO  0.10000E+01, THICKNESS  0.10000E+00"},
        {1000.0, -1.0, 0.1, true, " CHECK MATERIAL   1: YOUNG MODULUS  0.10000E+04, POISSON RATIO -0.10000E+01, THICKNESS  0.10000E+00"},
        {1e-3, 0.49, 0.1, false, ""},
        {1000.0, -0.99, 0.1, false, ""},
        {1000.0, 0.0, 1e-3, false, ""},
    };
    for (const auto& row : rows) {
        // The listing is started anew for each row, otherwise the text of earlier rows would
        // remain in the comparison.
        ASSERT_TRUE(io::open_replace(U_PLATE_LISTING, (dir / "listing.txt").string()));
        open_deck("");
        PlateModel m = test::rect_mesh(1, 1, 1.0, 1.0, row.E, row.nu, row.t);
        std::int32_t status = 0;
        CHECK2(m, status);
        EXPECT_EQ(status, row.refused ? ST_PLATE_DECK_CHECK : 0) << row.E << " " << row.nu << " " << row.t;
        EXPECT_EQ(m.check_errors[20], row.refused ? 1 : 0);
        if (row.refused)
            EXPECT_EQ(listing(), WIDTH48 + "\n" + row.named + "\n" + check2_line(21, 1) + POST);
        else
            EXPECT_EQ(listing(), WIDTH48);
        // The deck unit is released here so that the next row can open its own deck on it.
        io::close(U_PLATE_DECK);
    }
}

}  // namespace
}  // namespace pilecap
