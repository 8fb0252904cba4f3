// Slips of a new user that only a later stage of the run can find (a length
// section of the pile properties upside down, a cross section without axial
// stiffness, piles reaching below the soil layers or wholly above them):
// each whole run ends with its status and names where the deck is wrong,
// the line of the record or the pile and the depths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "model/run_status.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using testsupport::replace_once;

struct SlippedRun {
    const char* label;
    const char* deck;    // under tests/ (decks/...) or the project (examples/...)
    const char* from;    // a whole line of the deck
    const char* to;
    std::int32_t status;
    // Lines the runtime log must hold in full, after the status message.
    std::vector<const char*> details;
};
void PrintTo(const SlippedRun& c, std::ostream* os) { *os << c.label; }

std::string deck_text(const std::string& name) {
    const std::string dir = name.rfind("examples/", 0) == 0 ? std::string(PILECAP_TEST_DIR) + "/../" : PILECAP_TEST_DIR "/";
    return runtest::read_file(dir + name);
}

// 1-based number of the first line of `text` equal to `line`.
int line_of(const std::string& text, const std::string& line) {
    const std::string wanted = "\n" + line + "\n";
    const std::size_t at = ("\n" + text).find(wanted);
    if (at == std::string::npos) return 0;
    return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

const SlippedRun SLIPPED_RUNS[] = {
    // The second length section of the property set ends above its start
    // (found once the property sets are built, before the echo's tables).
    {"section_upside_down", "decks/input_2d_english.dat", "20.0 40.0 2", "20.0 10.0 2", ST_INPUT_INVALID,
     {", LINE @, SECTION PILE PROPERTIES, SECTION 2 OF PROPERTY SET 1: BOTTOM OF SECTION IS NOT BELOW ITS TOP"}},
    // Cross section 1 without an area: the generated load-settlement curve
    // of the pile finds no axial stiffness, and names the section's record.
    {"no_axial_stiffness", "decks/input_2d_english.dat",
     "11.2E6 36.9 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0",
     "11.2E6 0.0 2549. 2549. 0 5098. 0 0 29.0E6 0 75.4 0 0 0 0", ST_INPUT_INVALID,
     {"    LOAD-SETTLEMENT CURVE 1 OF PILE 1: AXIAL STIFFNESS EA IS NOT GREATER THAN ZERO",
      ", LINE @, SECTION CROSS SECTIONS, CROSS SECTION 1 OF SECTION 1 OF PROPERTY SET 1: AREA TIMES YOUNG'S MODULUS "
      "IS NOT GREATER THAN ZERO"}},
    // Nine piles of 60 ft in soil down to 40 ft, their axial curves generated
    // from the soil: the side friction below 40 ft is looked up first.
    {"below_soil_generated_curves", "examples/example.dat", "20.0 80.0", "20.0 40.0", ST_BEYOND_SIDE_FRICTION,
     {"    PILE GROUP 1: ITS TIP AT X = 60.000 FT LIES BELOW THE BOTTOM OF THE DEEPEST SOIL LAYER AT X = 40.000 FT",
      "    AND 8 MORE PILE GROUPS REACH BELOW IT"}},
    // Piles of 50 ft with user axial curves in soil down to 40 ft: the node
    // layout of the analysis finds them, in 2D and in 3D.
    {"below_soil_2d", "decks/soft_clay_twin_2d.dat", "0.0 80.0", "0.0 40.0", ST_PILE_BELOW_LAYERS_2D,
     {"    PILE GROUP 1: ITS TIP AT X = 50.000 FT LIES BELOW THE BOTTOM OF THE DEEPEST SOIL LAYER AT X = 40.000 FT",
      "    AND 1 MORE PILE GROUP REACHES BELOW IT"}},
    {"below_soil_3d", "decks/soft_clay_twin_3d.dat", "0.0 80.0", "0.0 40.0", ST_PILE_BELOW_LAYERS,
     {"    PILE GROUP 1: ITS TIP AT X = 50.000 FT LIES BELOW THE BOTTOM OF THE DEEPEST SOIL LAYER AT X = 40.000 FT",
      "    AND 3 MORE PILE GROUPS REACH BELOW IT"}},
    // Only the second pile row is too long (its head 20 ft lower): the first
    // is not named.
    {"below_soil_second_row", "decks/soft_clay_twin_2d.dat", "0.0 -3.0 0.0 0.0", "20.0 -3.0 0.0 0.0",
     ST_PILE_BELOW_LAYERS_2D,
     {"    PILE GROUP 2: ITS TIP AT X = 70.000 FT LIES BELOW THE BOTTOM OF THE DEEPEST SOIL LAYER AT X = 50.000 FT"}},
};

class SlippedRunTest : public ::testing::TestWithParam<SlippedRun> {};

TEST_P(SlippedRunTest, EndsWithItsStatusNamingWhereTheDeckIsWrong) {
    const SlippedRun& c = GetParam();
    std::string deck = deck_text(c.deck);
    replace_once(deck, "\n" + std::string(c.from) + "\n", "\n" + std::string(c.to) + "\n");
    // The second row's case moves the soil bottom up to 50 ft as well.
    if (std::string(c.label) == "below_soil_second_row") replace_once(deck, "\n0.0 80.0\n", "\n0.0 50.0\n");
    const std::string line = std::to_string(line_of(deck, c.to));
    runtest::RunFolder folder;
    folder.write_names();
    runtest::write_file(folder.file(L_INPUT_DATA), deck);
    EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), c.status);
    const auto log = runtest::records(folder.file(L_RUNTIME_LOG));
    for (std::string detail : c.details) {
        const std::size_t at = detail.find('@');
        if (at != std::string::npos) detail.replace(at, 1, line);
        const bool found = std::any_of(log.begin(), log.end(), [&](const std::string& r) {
            return at == std::string::npos ? r == " " + detail : r.find(detail) != std::string::npos;
        });
        EXPECT_TRUE(found) << detail;
    }
}

INSTANTIATE_TEST_SUITE_P(Slips, SlippedRunTest, ::testing::ValuesIn(SLIPPED_RUNS),
                         [](const auto& info) { return std::string(info.param.label); });

// Records of the runtime log that hold `text`.
std::size_t count_records(const std::vector<std::string>& records, const std::string& text) {
    return static_cast<std::size_t>(std::count_if(records.begin(), records.end(), [&](const std::string& r) {
        return r.find(text) != std::string::npos;
    }));
}

// A pile that no soil layer reaches gets no soil resistance: the run warns
// on the results report and the runtime log, naming the pile and the depths
// of its head, its tip and the ground, before the analysis (whose group,
// with no soil at all, has no lateral stiffness).
TEST(SlippedRun, PilesAboveTheSoilAreNamedWithTheirDepths) {
    struct Case {
        const char* label;
        const char* deck;
        const char* from;
        const char* to;
        std::vector<const char*> warned;
        std::vector<const char*> not_warned;
    };
    const Case cases[] = {
        {"soil_below_tips_2d", "decks/soft_clay_twin_2d.dat", "0.0 80.0", "60.0 80.0",
         {"PILE GROUP 1: HEAD AT X = 0.000 FT, TIP AT X = 50.000 FT, ABOVE THE TOP OF THE SOIL AT X = 60.000 FT:",
          "PILE GROUP 2: HEAD AT X = 0.000 FT, TIP AT X = 50.000 FT, ABOVE THE TOP OF THE SOIL AT X = 60.000 FT:"},
         {}},
        // One pile of the 3D group raised 100 ft: it alone is named.
        {"one_pile_above_ground_3d", "decks/soft_clay_twin_3d.dat", "0.0 3.0 3.0 0.0 90.0 0.0 0.0",
         "-100.0 3.0 3.0 0.0 90.0 0.0 0.0",
         {"PILE GROUP 1: HEAD AT X = -100.000 FT, TIP AT X = -50.000 FT, ABOVE THE TOP OF THE SOIL AT X = 0.000 FT:"},
         {"PILE GROUP 2: HEAD", "PILE GROUP 3: HEAD", "PILE GROUP 4: HEAD"}},
        // A tip at the ground itself touches the soil: no warning.
        {"tip_at_ground_2d", "decks/soft_clay_twin_2d.dat", "0.0 80.0", "50.0 80.0", {}, {": HEAD AT X ="}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string deck = deck_text(c.deck);
        replace_once(deck, "\n" + std::string(c.from) + "\n", "\n" + std::string(c.to) + "\n");
        runtest::RunFolder folder;
        folder.write_names();
        runtest::write_file(folder.file(L_INPUT_DATA), deck);
        IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
        for (int unit_line : {L_RUNTIME_LOG, L_RESULTS_REPORT}) {
            const auto records = runtest::records(folder.file(unit_line));
            for (const char* w : c.warned) {
                EXPECT_EQ(count_records(records, w), 1u) << w;
            }
            for (const char* w : c.not_warned) EXPECT_EQ(count_records(records, w), 0u) << w;
            EXPECT_EQ(count_records(records, "NO SOIL LAYER REACHES THE PILE: IT GETS NO SOIL RESISTANCE."),
                      c.warned.size());
        }
    }
}

// A generated load-settlement curve whose clay tip has no cohesion ends the
// run with status 33: the warning on the results report and the runtime
// log, then the ending's message. Where the pile lies wholly above the soil
// (the example's pile group 1 raised 100 ft: head at -100 ft, tip at -40 ft,
// the ground at 0), the ending names that pile as the cause; where the pile
// is in the soil and the clay itself has no cohesion, it names no pile.
TEST(SlippedRun, AClayTipWithoutCohesionEndsWithItsStatusAndItsCause) {
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, const char*>> edits;
        bool above_soil;
    };
    const Case cases[] = {
        {"pile_above_the_soil", {{"0.0 -4.5 -4.5 0.0 90.0 0.0 0.0", "-100.0 -4.5 -4.5 0.0 90.0 0.0 0.0"}}, true},
        {"clay_without_cohesion",
         {{"115.0 800.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0", "115.0 0.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0"},
          {"115.0 1200.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0", "115.0 0.0 0.0 0.0 0.0 0.01 0.5 0.0 0.0"}},
         false},
    };
    const std::string warning = "     THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE";
    const std::string pile = "     PILE GROUP 1: HEAD AT X = -100.000 FT, TIP AT X = -40.000 FT, ABOVE THE TOP OF THE "
                             "SOIL AT X = 0.000 FT:";
    const std::string cause = "     NO SOIL LAYER REACHES THE PILE: ITS CURVES CANNOT BE GENERATED FROM THE SOIL";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string deck = deck_text("examples/example.dat");
        for (const auto& [from, to] : c.edits)
            replace_once(deck, "\n" + std::string(from) + "\n", "\n" + std::string(to) + "\n");
        runtest::RunFolder folder;
        folder.write_names();
        runtest::write_file(folder.file(L_INPUT_DATA), deck);
        EXPECT_EQ(IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2), ST_LS_COHESION_ZERO);
        const auto out = runtest::records(folder.file(L_RESULTS_REPORT));
        EXPECT_EQ(std::count(out.begin(), out.end(), warning), 1);
        // The log: the warning, then the ending's message, its lines in
        // order, then the run's times.
        const auto log = runtest::records(folder.file(L_RUNTIME_LOG));
        const auto at = std::find(log.begin(), log.end(), warning);
        ASSERT_NE(at, log.end());
        const auto head = std::find(at, log.end(), "     * ERROR IN ANALYSIS *");
        ASSERT_NE(head, log.end());
        const std::vector<std::string> message(head + 1, log.end());
        std::vector<std::string> expected = {"       LS CURVE, COHESION VALUE IS ZERO"};
        if (c.above_soil) {
            expected.push_back(pile);
            expected.push_back(cause);
        }
        ASSERT_GE(message.size(), expected.size() + 1);
        for (std::size_t k = 0; k < expected.size(); ++k) EXPECT_EQ(message[k], expected[k]) << k;
        EXPECT_EQ(message[expected.size()].rfind("     Execution Time", 0), 0u) << message[expected.size()];
    }
}

}  // namespace
}  // namespace pilecap
