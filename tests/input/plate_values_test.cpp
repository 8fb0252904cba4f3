// The plate of a flexible cap must be a material that can exist: a Young's
// modulus and a thickness above 0, a Poisson's ratio in (-1, 0.5). Any other
// is refused at its line, naming the value, before anything is analysed;
// the neighbours inside the ranges, and a rigid cap of no thickness, are
// read.
#include <gtest/gtest.h>

#include <string>

#include "fecap/flexible_decks.h"
#include "input/deck_reader.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace {

using namespace inputtest;
using namespace pilecap;

TEST(PlateValues, ImpossibleMaterialAndThicknessAreRefusedAtTheirLine) {
    struct Row {
        int option;
        double E, nu, t;
        int line;             // 0: accepted
        const char* message;  // item and value the message names
    };
    // Line 6 of the deck holds the cap's dimensions, line 7 the flexible
    // cap's record (offsets, element counts, modulus, Poisson's ratio).
    const Row rows[] = {
        {1, -3e7, 0.2, 0.8, 7, "YOUNG'S MODULUS OF THE FLEXIBLE CAP: -3e+07 IS NOT ABOVE 0"},
        {1, 0.0, 0.2, 0.8, 7, "YOUNG'S MODULUS OF THE FLEXIBLE CAP: 0 IS NOT ABOVE 0"},
        {2, -1.0, 0.2, 0.8, 7, "YOUNG'S MODULUS OF THE FLEXIBLE CAP: -1 IS NOT ABOVE 0"},
        {1, 3e7, 0.5, 0.8, 7, "POISSON'S RATIO OF THE FLEXIBLE CAP: 0.5 IS OUTSIDE THE RANGE -1 TO 0.5"},
        {1, 3e7, 0.7, 0.8, 7, "POISSON'S RATIO OF THE FLEXIBLE CAP: 0.7 IS OUTSIDE THE RANGE -1 TO 0.5"},
        {1, 3e7, -1.0, 0.8, 7, "POISSON'S RATIO OF THE FLEXIBLE CAP: -1 IS OUTSIDE THE RANGE -1 TO 0.5"},
        {3, 3e7, -1.5, 0.8, 7, "POISSON'S RATIO OF THE FLEXIBLE CAP: -1.5 IS OUTSIDE THE RANGE -1 TO 0.5"},
        {1, 3e7, 0.2, 0.0, 6, "CAP THICKNESS OF THE FLEXIBLE CAP: 0 IS NOT ABOVE 0"},
        {2, 3e7, 0.2, -0.8, 6, "CAP THICKNESS OF THE FLEXIBLE CAP: -0.8 IS NOT ABOVE 0"},
        {1, 1e-3, 0.499, 0.8, 0, ""},
        {1, 3e7, -0.999, 1e-3, 0, ""},
        {1, 3e7, 0.0, 0.8, 0, ""},
        {0, 3e7, 0.2, 0.0, 0, ""},  // a rigid cap has no plate
    };
    for (const Row& row : rows) {
        flexdeck::Deck d = flexdeck::three_points();
        d.option = row.option, d.E = row.E, d.nu = row.nu, d.t = row.t;
        const std::string label = "option " + std::to_string(row.option) + " E " + flexdeck::num(row.E) + " nu " +
                                  flexdeck::num(row.nu) + " t " + flexdeck::num(row.t);
        DeckRun run;
        const std::int32_t status = run.read(flexdeck::deck(d));
        const std::string& m = input_error_message;
        if (row.line == 0) {
            EXPECT_EQ(status, 0) << label << ": " << m;
            continue;
        }
        EXPECT_EQ(status, ST_INPUT_INVALID) << label;
        EXPECT_NE(m.find("deck.dat, LINE " + std::to_string(row.line) + ", SECTION PILE CAP, " + row.message),
                  std::string::npos)
            << label << ": " << m;
    }
}

}  // namespace
