// Decks that must be refused: counts above a table's capacity, indices
// outside their table, values outside their allowed range, malformed
// numbers and truncated files. Each gives its run status and a message that
// names the file, the line and the section; nothing is read past the error.
#include <ostream>
#include <gtest/gtest.h>

#include <utility>

#include "deck_reader.h"
#include "echo/echo_tables.h"
#include "model/moment_curvature.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace {

using namespace inputtest;
using namespace pilecap;

struct BadDeck {
    const char* label;
    const char* deck;    // deck file the change is made in
    const char* from;    // a line of the deck
    const char* to;      // what replaces it (may be several lines)
    std::int32_t status;
    const char* marker;  // the line of the changed deck the message must name
    const char* section; // section named by the message
    const char* item;    // part of the item's description
};
void PrintTo(const BadDeck& c, std::ostream* os) { *os << c.label; }

const char* const D2 = "input_2d_english.dat";
const char* const D3 = "input_3d_si.dat";
const char* const FLAGS = "1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1";

const BadDeck BAD_DECKS[] = {
    // Counts above capacity.
    {"load_cases", D2, "2 1 2 3 0", "101 1 2 3 0", ST_INPUT_CAPACITY, "101 1 2 3 0", "LOAD CASES", "NUMBER OF LOAD CASES"},
    {"conc_loads", D2, FLAGS, "1 1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\n101", ST_INPUT_CAPACITY, "101",
     "LOAD CASES", "CONCENTRATED LOADS OF LOAD CASE 1"},
    {"dist_entries", D2, "0 0 0 0 0 0 0.5 -1.0 4.0", "0 0 0 0 0 0 0.5 -1.0 4.0\n101", ST_INPUT_CAPACITY, "101",
     "LOAD CASES", "DISTRIBUTED-LOAD ENTRIES"},
    {"stiffness_levels", D2, "1 0 1 2 1 1 1.0 0 0.0", "1 0 1 2 1 1 1.0 0 0.0\n26", ST_INPUT_CAPACITY, "26",
     "LOAD CASES", "STIFFNESS LEVELS"},
    {"pushover_factors", D2, "2.0 3.0 4.0", "2.0 3.0 4.0\n25", ST_INPUT_CAPACITY, "25", "LOAD CASES",
     "PUSHOVER FACTORS"},
    {"soil_move_entries", D2, "0 0 0 0 0 0 1 1", "0 0 0 0 0 0 1 1\n101", ST_INPUT_CAPACITY, "101", "LOAD CASES",
     "SOIL-MOVEMENT ENTRIES"},
    {"combinations", D2, "1 1 0 0 0", "101 1 0 0 0", ST_INPUT_CAPACITY, "101 1 0 0 0", "LOAD COMBINATIONS",
     "NUMBER OF LOAD COMBINATIONS"},
    {"dist_sets", D2, "* DISTRIBUTED LOAD SETS", "* DISTRIBUTED LOAD SETS\n2501", ST_INPUT_CAPACITY, "2501",
     "DISTRIBUTED-LOAD SETS", "NUMBER OF SETS"},
    {"set_points", D2, "* SOIL MOVEMENT SETS", "* SOIL MOVEMENT SETS\n1\n202", ST_INPUT_CAPACITY, "202",
     "SOIL-MOVEMENT SETS", "SOIL-MOVEMENT SET 1"},
    {"pile_groups", D2, "* PILE GROUPS", "* PILE GROUPS\n2501", ST_INPUT_CAPACITY, "2501", "PILE GROUPS",
     "NUMBER OF PILE GROUPS"},
    {"property_sets", D2, "* PILE PROPERTIES", "* PILE PROPERTIES\n51", ST_INPUT_CAPACITY, "51", "PILE PROPERTIES",
     "NUMBER OF PROPERTY SETS"},
    {"property_sections", D2, "1 2", "1 21", ST_INPUT_CAPACITY, "1 21", "PILE PROPERTIES", "SECTIONS OF PROPERTY SET 1"},
    {"cross_sections", D2, "* CROSS SECTIONS", "* CROSS SECTIONS\n101", ST_INPUT_CAPACITY, "101", "CROSS SECTIONS",
     "NUMBER OF CROSS SECTIONS"},
    {"rebar_rows", D3, "0 0 0 0 2 491 25 75 200e6 420e3 0", "0 0 0 0 101 491 25 75 200e6 420e3 0",
     ST_INPUT_CAPACITY, "0 0 0 0 2 0 113 12 150 420e3", "CROSS SECTIONS", "REINFORCEMENT ROWS OF CROSS SECTION 1"},
    {"soil_layers", D2, "* SOIL LAYERS", "* SOIL LAYERS\n21", ST_INPUT_CAPACITY, "21", "SOIL LAYERS",
     "NUMBER OF SOIL LAYERS"},
    {"soil_rows", D2, "2 9", "3 9", ST_INPUT_CAPACITY, "3 9", "SOIL LAYERS", "VALUE ROWS OF SOIL LAYER 1"},
    {"soil_values", D2, "2 9", "2 11", ST_INPUT_CAPACITY, "2 11", "SOIL LAYERS", "VALUES PER ROW OF SOIL LAYER 1"},
    {"print_deflections", D2, "2 10.0", "2 10.0\n26", ST_INPUT_CAPACITY, "26", "P-Y CURVE PRINT REQUESTS",
     "DEFLECTIONS OF PRINT REQUEST 2"},
    {"user_py_points", D2, "2.75", "2.75\n50", ST_INPUT_CAPACITY, "50", "USER P-Y CURVES", "POINTS OF CURVE 1"},
    // User p-y curves the forward search and the interpolation cannot use.
    {"user_py_no_points", D2, "2.75", "2.75\n0 ", ST_INPUT_INVALID, "0 ", "USER P-Y CURVES",
     "CURVE 1 OF P-Y CURVE SET 1: THE CURVE HAS NO POINTS"},
    {"user_py_deflections", D2, "200 1.0", "200 0.05", ST_INPUT_INVALID, "200 0.05", "USER P-Y CURVES",
     "POINT 3 OF CURVE 1 OF P-Y CURVE SET 1: DEFLECTIONS MUST INCREASE"},
    // A new set in place of the deck's own, refused at its first bad record.
    {"user_py_no_curves", D2, "* USER P-Y CURVES", "* USER P-Y CURVES\n1\n1 0", ST_INPUT_INVALID, "1 0",
     "USER P-Y CURVES", "P-Y CURVE SET 1: THE SET HAS NO CURVES"},
    {"user_py_depths_fall", D2, "* USER P-Y CURVES", "* USER P-Y CURVES\n1\n1 2\n3.0\n1\n0 0\n2.25",
     ST_INPUT_INVALID, "2.25", "USER P-Y CURVES", "CURVE 2 OF P-Y CURVE SET 1: CURVE DEPTHS MUST INCREASE"},
    {"user_py_depths_repeat", D2, "* USER P-Y CURVES", "* USER P-Y CURVES\n1\n1 2\n3.50\n1\n0 0\n3.5",
     ST_INPUT_INVALID, "3.5", "USER P-Y CURVES", "CURVE 2 OF P-Y CURVE SET 1: CURVE DEPTHS MUST INCREASE"},
    {"mphi_points", D2, "9 4", "9 401", ST_INPUT_CAPACITY, "9 401", "MOMENT-CURVATURE SETS", "POINTS OF CURVE 1"},
    {"section_blocks", D2, "* SECTION MOMENT-CURVATURE CURVES", "* SECTION MOMENT-CURVATURE CURVES\n101",
     ST_INPUT_CAPACITY, "101", "SECTION MOMENT-CURVATURE CURVES", "NUMBER OF SECTION BLOCKS"},
    {"modifier_points", D2, "1 3", "1 51", ST_INPUT_CAPACITY, "1 51", "REDUCTION FACTORS ALONG DEPTH",
     "POINTS OF FACTOR SET 1"},
    {"global_points", D2, "* GLOBAL SOIL MOVEMENT", "* GLOBAL SOIL MOVEMENT\n26", ST_INPUT_CAPACITY, "26",
     "GLOBAL SOIL MOVEMENT", "MOVEMENT POINTS"},
    {"export_y", D2, "6 1 1", "6 1 1\n26", ST_INPUT_CAPACITY, "26", "CURVE EXPORT OPTIONS", "EXPORT DEFLECTIONS"},
    // Indices outside their tables (checked now, or once the table is read).
    {"term_case", D2, "2 1.6", "3 1.6", ST_INPUT_CAPACITY, "3 1.6", "LOAD COMBINATIONS",
     "LOAD CASE OF TERM 2 OF LOAD COMBINATION 1"},
    {"entry_pile", D2, "1 0 1 2 1 1 1.0 0 0.0", "1 0 1 3 1 1 1.0 0 0.0", ST_INPUT_CAPACITY, "1 0 1 3 1 1 1.0 0 0.0",
     "LOAD CASES", "DISTRIBUTED-LOAD ENTRY 1 OF LOAD CASE 1, LAST PILE"},
    {"entry_set", D2, "1 0 1 2 1 1 1.0 0 0.0", "1 0 1 2 1 3 1.0 0 0.0", ST_INPUT_CAPACITY, "1 0 1 2 1 3 1.0 0 0.0",
     "LOAD CASES", "SET IN Y"},
    {"move_set", D2, "1 1 1 2 1 1 0.5 0 0.0", "1 1 1 2 1 1 0.5 -1 0.0", ST_INPUT_CAPACITY,
     "1 1 1 2 1 1 0.5 -1 0.0", "LOAD CASES", "SOIL-MOVEMENT ENTRY 1 OF LOAD CASE 1, SET IN Z"},
    {"property_set", D2, "2 3 1 1 0 1 1", "2 3 2 1 0 1 1", ST_INPUT_CAPACITY, "2 3 2 1 0 1 1", "PILE GROUPS",
     "PROPERTY SET OF PILE GROUP 1"},
    {"py_set", D2, "2 3 1 1 0 1 1", "2 3 1 2 0 1 1", ST_INPUT_CAPACITY, "2 3 1 2 0 1 1", "PILE GROUPS",
     "P-Y CURVE SET OF PILE GROUP 1"},
    // A negative set serves the pile's criterion-5 layers; its magnitude must name a set.
    {"py_set_negative", D2, "2 3 1 1 0 1 1", "2 3 1 -2 0 1 1", ST_INPUT_CAPACITY, "2 3 1 -2 0 1 1", "PILE GROUPS",
     "P-Y CURVE SET OF PILE GROUP 1: -2 IS OUTSIDE THE RANGE -1 TO 1"},
    {"ls_curve", D2, "3 1 1 0 1 0 1", "3 1 1 0 2 0 1", ST_INPUT_CAPACITY, "3 1 1 0 2 0 1", "PILE GROUPS",
     "LOAD-SETTLEMENT CURVE OF PILE GROUP 2"},
    {"modifier_set", D2, "2 3 1 1 0 1 1", "2 3 1 1 0 3 1", ST_INPUT_CAPACITY, "2 3 1 1 0 3 1", "PILE GROUPS",
     "REDUCTION-FACTOR SET OF PILE GROUP 1"},
    {"ls_gen_index", D2, "2 3 1 1 0 1 1", "2 3 1 1 0 1 2", ST_INPUT_CAPACITY, "2 3 1 1 0 1 2", "PILE GROUPS",
     "GENERATED LOAD-SETTLEMENT CURVE OF PILE GROUP 1"},
    {"tr_curve", D3, "1 2 1 0 0 1 0 0 1 1", "1 2 1 0 0 2 0 0 1 1", ST_INPUT_CAPACITY, "1 2 1 0 0 2 0 0 1 1",
     "PILE GROUPS", "TORQUE-ROTATION CURVE OF PILE GROUP 1"},
    {"tr_gen_index", D3, "2 3 1 0 0 0 0 0 1 2", "2 3 1 0 0 0 0 0 1 3", ST_INPUT_CAPACITY, "2 3 1 0 0 0 0 0 1 3",
     "PILE GROUPS", "GENERATED TORQUE-ROTATION CURVE OF PILE GROUP 2"},
    {"section_of_property", D2, "20.0 40.0 2", "20.0 40.0 3", ST_INPUT_CAPACITY, "20.0 40.0 3", "PILE PROPERTIES",
     "CROSS SECTION OF SECTION 2 OF PROPERTY SET 1"},
    {"print_pile", D2, "2 10.0", "3 10.0", ST_INPUT_CAPACITY, "3 10.0", "P-Y CURVE PRINT REQUESTS",
     "PILE OF PRINT REQUEST 2"},
    {"ls_gen_pile", D2, "* LOAD-SETTLEMENT CURVES GENERATED", "* LOAD-SETTLEMENT CURVES GENERATED\n1\n-1",
     ST_INPUT_CAPACITY, "-1", "GENERATED LOAD-SETTLEMENT CURVES", "PILE OF LIST ENTRY 1"},
    // Values outside their allowed range.
    {"connection_2d", D2, "2 3 1 1 0 1 1", "4 3 1 1 0 1 1", ST_INPUT_INVALID, "4 3 1 1 0 1 1", "PILE GROUPS",
     "HEAD CONNECTION OF PILE GROUP 1"},
    {"connection_y_3d", D3, "2 3 1 0 0 0 0 0 1 2", "2 0 1 0 0 0 0 0 1 2", ST_INPUT_INVALID, "2 0 1 0 0 0 0 0 1 2",
     "PILE GROUPS", "HEAD CONNECTION ABOUT Y OF PILE GROUP 2"},
    {"increments_zero", D2, "100 40.0 1", "0 40.0 1", ST_INPUT_INVALID, "0 40.0 1", "PILE PROPERTIES",
     "NUMBER OF INCREMENTS OF PROPERTY SET 1 USED BY PILE GROUP 1"},
    {"increments_201", D2, "100 40.0 1", "201 40.0 1", ST_INPUT_INVALID, "201 40.0 1", "PILE PROPERTIES",
     "NUMBER OF INCREMENTS"},
    // The embedded cap's member needs at least one increment (h = thickness / n).
    {"cap_member_increments_zero", D2, "1 4", "1 0", ST_INPUT_INVALID, "1 0", "PILE CAP",
     "INCREMENTS OF THE CAP PASSIVE MODEL: 0 IS OUTSIDE THE RANGE 1 TO 200"},
    {"cap_member_increments_201", D2, "1 4", "1 201", ST_INPUT_INVALID, "1 201", "PILE CAP",
     "INCREMENTS OF THE CAP PASSIVE MODEL: 201 IS OUTSIDE"},
    // A load increment or minimum increment of zero or less would never let
    // the load stepping finish.
    {"load_increment_zero", D2, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 0.0 0.0625", ST_INPUT_INVALID,
     "1.0E-5 1.0E-5 0.0 0.0625", "LOAD CASES", "LOAD INCREMENT OF LOAD CASE 1"},
    {"min_increment_negative", D2, "1.0E-4 1.0E-4 1.0 0.1", "1.0E-4 1.0E-4 1.0 -0.1", ST_INPUT_INVALID,
     "1.0E-4 1.0E-4 1.0 -0.1", "LOAD CASES", "MINIMUM LOAD INCREMENT OF LOAD CASE 2"},
    {"comb_increment_negative", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 -1.0 0.1", ST_INPUT_INVALID,
     "1e-5 1e-5 -1.0 0.1", "LOAD COMBINATIONS", "LOAD INCREMENT OF LOAD COMBINATION 1"},
    {"comb_min_increment_zero", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 1.0 0", ST_INPUT_INVALID,
     "1e-5 1e-5 1.0 0", "LOAD COMBINATIONS", "MINIMUM LOAD INCREMENT OF LOAD COMBINATION 1"},
    // An increment so small that the full load takes more than 10000 steps.
    {"load_increment_tiny", D2, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 1.0E-30 0.0625", ST_INPUT_INVALID,
     "1.0E-5 1.0E-5 1.0E-30 0.0625", "LOAD CASES", "LOAD INCREMENT OF LOAD CASE 1: LOAD INCREMENT MUST BE AT LEAST 0.0001"},
    {"comb_increment_below_bound", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 0.000099 0.00001", ST_INPUT_INVALID,
     "1e-5 1e-5 0.000099 0.00001", "LOAD COMBINATIONS", "LOAD INCREMENT OF LOAD COMBINATION 1: LOAD INCREMENT MUST BE AT LEAST 0.0001"},
    // An increment above the whole load: the case would end without a step.
    {"load_increment_above_one", D2, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 1.0001 0.0625", ST_INPUT_INVALID,
     "1.0E-5 1.0E-5 1.0001 0.0625", "LOAD CASES", "LOAD INCREMENT OF LOAD CASE 1 (RECORD B): 1.0001 IS ABOVE 1"},
    {"load_increment_two_case_two", D2, "1.0E-4 1.0E-4 1.0 0.1", "1.0E-4 1.0E-4 2 0.1", ST_INPUT_INVALID,
     "1.0E-4 1.0E-4 2 0.1", "LOAD CASES", "LOAD INCREMENT OF LOAD CASE 2 (RECORD B): 2 IS ABOVE 1"},
    {"comb_increment_above_one", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 1.5 0.1", ST_INPUT_INVALID,
     "1e-5 1e-5 1.5 0.1", "LOAD COMBINATIONS", "LOAD INCREMENT OF LOAD COMBINATION 1 (RECORD B): 1.5 IS ABOVE 1"},
    {"comb_increment_huge", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 1e308 0.1", ST_INPUT_INVALID,
     "1e-5 1e-5 1e308 0.1", "LOAD COMBINATIONS", "LOAD INCREMENT OF LOAD COMBINATION 1 (RECORD B): 1e+308 IS ABOVE 1"},
    // Soil layers that cannot be: a bottom above its top, tops that go up,
    // and tops so far from the piles that laying out the nodes between
    // them would never end.
    {"layer_bottom_above_top", D2, "0.0 10.0", "10.0 0.0", ST_INPUT_INVALID, "10.0 0.0", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 1: THE BOTTOM OF THE LAYER IS ABOVE ITS TOP"},
    {"layer_tops_decrease", D2, "10.0 50.0", "-5.0 50.0", ST_INPUT_INVALID, "-5.0 50.0", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 2: ITS TOP IS ABOVE THE TOP OF SOIL LAYER 1"},
    {"layer_top_far_2e8", D2, "0.0 10.0", "-2e8 10.0", ST_INPUT_INVALID, "-2e8 10.0", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 1: A LAYER TOP OR BOTTOM IS BEYOND 10000"},
    {"layer_top_far_2_31", D2, "0.0 10.0", "-2147483648 10.0", ST_INPUT_INVALID, "-2147483648 10.0", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 1: A LAYER TOP OR BOTTOM IS BEYOND 10000"},
    // Finite as read, but far beyond the bound (and infinite in inches).
    {"layer_bottom_1e308", D2, "0.0 10.0", "0.0 1e308", ST_INPUT_INVALID, "0.0 1e308", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 1: A LAYER TOP OR BOTTOM IS BEYOND 10000"},
    {"layer_bottom_far_si", D3, "0 30", "0 10000.5", ST_INPUT_INVALID, "0 10000.5", "SOIL LAYERS",
     "LIMITS OF SOIL LAYER 1: A LAYER TOP OR BOTTOM IS BEYOND 10000"},
    // A pile must point into the ground: beta 90 is vertical, -90 straight
    // up, 0 and 180 flat.
    {"pile_upward", D3, "0.0 -1.0 0.5 0.0 90.0 0.0 0.5", "0.0 -1.0 0.5 0.0 -90.0 0.0 0.5", ST_INPUT_INVALID,
     "0.0 -1.0 0.5 0.0 -90.0 0.0 0.5", "PILE GROUPS", "DIRECTION OF PILE GROUP 1: THE PILE AXIS POINTS UPWARD"},
    {"pile_flat", D3, "0.0 1.0 0.5 0.0 90.0 0.0 0.5", "0.0 1.0 0.5 0.0 0.0 0.0 0.5", ST_INPUT_INVALID,
     "0.0 1.0 0.5 0.0 0.0 0.0 0.5", "PILE GROUPS", "DIRECTION OF PILE GROUP 2: THE PILE AXIS LIES FLAT"},
    {"pile_flat_180", D3, "0.0 1.0 0.5 0.0 90.0 0.0 0.5", "0.0 1.0 0.5 0.0 180.0 0.0 0.5", ST_INPUT_INVALID,
     "0.0 1.0 0.5 0.0 180.0 0.0 0.5", "PILE GROUPS", "DIRECTION OF PILE GROUP 2: THE PILE AXIS LIES FLAT"},
    {"pile_upward_battered", D3, "0.0 1.0 0.5 0.0 90.0 0.0 0.5", "0.0 1.0 0.5 0.0 200.0 0.0 0.5", ST_INPUT_INVALID,
     "0.0 1.0 0.5 0.0 200.0 0.0 0.5", "PILE GROUPS", "DIRECTION OF PILE GROUP 2: THE PILE AXIS POINTS UPWARD"},
    // In 2D the batter is measured from the vertical: 90 lies flat, beyond
    // 90 the pile points upward, -90 flat on the other side.
    {"pile_2d_flat", D2, "0.0 2.0 10.0 1.0", "0.0 2.0 90.0 1.0", ST_INPUT_INVALID, "0.0 2.0 90.0 1.0",
     "PILE GROUPS", "DIRECTION OF PILE GROUP 2: THE PILE AXIS LIES FLAT"},
    {"pile_2d_flat_negative", D2, "0.0 -2.0 0.0 1.0", "0.0 -2.0 -90.0 1.0", ST_INPUT_INVALID,
     "0.0 -2.0 -90.0 1.0", "PILE GROUPS", "DIRECTION OF PILE GROUP 1: THE PILE AXIS LIES FLAT"},
    {"pile_2d_upward", D2, "0.0 2.0 10.0 1.0", "0.0 2.0 180.0 1.0", ST_INPUT_INVALID, "0.0 2.0 180.0 1.0",
     "PILE GROUPS", "DIRECTION OF PILE GROUP 2: THE PILE AXIS POINTS UPWARD"},
    {"pile_2d_upward_battered", D2, "0.0 -2.0 0.0 1.0", "0.0 -2.0 120.0 1.0", ST_INPUT_INVALID,
     "0.0 -2.0 120.0 1.0", "PILE GROUPS", "DIRECTION OF PILE GROUP 1: THE PILE AXIS POINTS UPWARD"},
    // Numbers that are no numbers: the pile-head depths and node counts
    // computed from them would leave every table.
    {"nan_dimension", D2, "10.0 8.0 3.0 4.0 99.0 1", "10.0 8.0 NaN 4.0 99.0 1", ST_INPUT_INVALID,
     "10.0 8.0 NaN 4.0 99.0 1", "PILE CAP", "CAP DIMENSIONS: A VALUE IS NOT A FINITE NUMBER"},
    {"infinite_increment", D2, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 -inf 0.0625", ST_INPUT_INVALID,
     "1.0E-5 1.0E-5 -inf 0.0625", "LOAD CASES", "LOAD CASE TOLERANCES: A VALUE IS NOT A FINITE NUMBER"},
    // Group reduction options other than 0 to 4 (the control record ends on
    // its second line).
    {"group_option_5", D2, "1 2 2 0 1 1 0 3 0 0 1 1", "1 2 2 0 1 1 0 5 0 0 1 1", ST_INPUT_INVALID,
     "77 0 0 0 0 1 0 0 1 1 1 0", "CONTROL LINE",
     "GROUP REDUCTION OPTION (ITEM 8 OF THE CONTROL LINE): 5 IS OUTSIDE THE RANGE 0 TO 4"},
    {"group_option_negative", D2, "1 2 2 0 1 1 0 3 0 0 1 1", "1 2 2 0 1 1 0 -1 0 0 1 1", ST_INPUT_INVALID,
     "77 0 0 0 0 1 0 0 1 1 1 0", "CONTROL LINE", "GROUP REDUCTION OPTION (ITEM 8 OF THE CONTROL LINE): -1 IS"},
    // Negative counts of load cases and combinations: refused at their own
    // line (taken as none, the cases' records would be read as the next
    // section and the error blamed on a later line).
    {"load_cases_negative", D2, "2 1 2 3 0", "-5 1 2 3 0", ST_INPUT_INVALID, "-5 1 2 3 0", "LOAD CASES",
     "NUMBER OF LOAD CASES: -5 IS NEGATIVE"},
    {"combinations_negative", D2, "1 1 0 0 0", "-1 1 0 0 0", ST_INPUT_INVALID, "-1 1 0 0 0", "LOAD COMBINATIONS",
     "NUMBER OF LOAD COMBINATIONS: -1 IS NEGATIVE"},
    // Slips of a new user, each refused at its line. A pile of no length,
    // or of a negative one, has no nodes to lay out.
    {"pile_length_zero", D2, "100 40.0 1", "100 0 1", ST_INPUT_INVALID, "100 0 1", "PILE PROPERTIES",
     "PILE LENGTH OF PROPERTY SET 1: 0 IS NOT GREATER THAN ZERO"},
    {"pile_length_negative", D2, "100 40.0 1", "100 -12.0 1", ST_INPUT_INVALID, "100 -12.0 1", "PILE PROPERTIES",
     "PILE LENGTH OF PROPERTY SET 1: -12 IS NOT GREATER THAN ZERO"},
    {"pile_length_negative_si", D3, "50 20.0 2", "50 -1000 2", ST_INPUT_INVALID, "50 -1000 2", "PILE PROPERTIES",
     "PILE LENGTH OF PROPERTY SET 1: -1000 IS NOT GREATER THAN ZERO"},
    {"pile_length_minus_1e308", D2, "100 40.0 1", "100 -1e308 1", ST_INPUT_INVALID, "100 -1e308 1",
     "PILE PROPERTIES", "PILE LENGTH OF PROPERTY SET 1: -1e+308 IS NOT GREATER THAN ZERO"},
    {"pile_length_minus_zero", D2, "100 40.0 1", "100 -0.0 1", ST_INPUT_INVALID, "100 -0.0 1", "PILE PROPERTIES",
     "PILE LENGTH OF PROPERTY SET 1: -0 IS NOT GREATER THAN ZERO"},
    // Analysis types other than 2 and 3 (in the 2D deck the control record
    // ends on its second line, which the message names).
    {"analysis_type_0", D2, "1 2 2 0 1 1 0 3 0 0 1 1", "1 0 2 0 1 1 0 3 0 0 1 1", ST_INPUT_INVALID,
     "77 0 0 0 0 1 0 0 1 1 1 0", "CONTROL LINE",
     "ANALYSIS TYPE (ITEM 2 OF THE CONTROL LINE): 0 IS NOT 2 (TWO-DIMENSIONAL) OR 3 (THREE-DIMENSIONAL)"},
    {"analysis_type_1", D3, "2 3 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1",
     "2 1 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1", ST_INPUT_INVALID,
     "2 1 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1", "CONTROL LINE", "ANALYSIS TYPE (ITEM 2 OF THE CONTROL LINE): 1 IS"},
    {"analysis_type_4", D3, "2 3 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1",
     "2 4 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1", ST_INPUT_INVALID,
     "2 4 3 1 0 0 1 0 1 1 0 0 -5 0 1 1 0 1 1 1 0 0 1 1", "CONTROL LINE", "ANALYSIS TYPE (ITEM 2 OF THE CONTROL LINE): 4 IS"},
    // A smallest load increment above the whole load, as the increment.
    {"min_increment_huge", D2, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 0.25 1e308", ST_INPUT_INVALID,
     "1.0E-5 1.0E-5 0.25 1e308", "LOAD CASES",
     "MINIMUM LOAD INCREMENT OF LOAD CASE 1 (RECORD B): 1e+308 IS ABOVE 1 (THE FULL LOAD)"},
    {"comb_min_increment_above_one", D2, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 1.0 1.5", ST_INPUT_INVALID,
     "1e-5 1e-5 1.0 1.5", "LOAD COMBINATIONS", "MINIMUM LOAD INCREMENT OF LOAD COMBINATION 1 (RECORD B): 1.5 IS ABOVE 1"},
    // Lengths in feet that are finite as read and not once converted to
    // inches: refused at their line.
    {"overflow_cap", D2, "10.0 8.0 3.0 4.0 99.0 1", "10.0 1e308 3.0 4.0 99.0 1", ST_INPUT_INVALID,
     "10.0 1e308 3.0 4.0 99.0 1", "PILE CAP", "CAP DIMENSIONS: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_pile_length", D2, "100 40.0 1", "100 1e308 1", ST_INPUT_INVALID, "100 1e308 1", "PILE PROPERTIES",
     "PILE LENGTH OF PROPERTY SET 1: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_property_section", D2, "20.0 40.0 2", "20.0 1e308 2", ST_INPUT_INVALID, "20.0 1e308 2",
     "PILE PROPERTIES", "SECTION 2 OF PROPERTY SET 1: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_pile_coordinates", D2, "0.0 -2.0 0.0 1.0", "0.0 -1.7e308 0.0 1.0", ST_INPUT_INVALID,
     "0.0 -1.7e308 0.0 1.0", "PILE GROUPS", "COORDINATES AND STICK-UP OF PILE GROUP 1: A VALUE IS NOT"},
    {"overflow_pile_spacing", D2, "0 3.0 0.8 1.0 1.0", "0 3.0e307 0.8 1.0 1.0", ST_INPUT_INVALID,
     "0 3.0e307 0.8 1.0 1.0", "PILE GROUPS", "SPACING OF PILE GROUP 1: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_load_point", D2, "-1000. 500. 200. 0 0 0 1.0 2.0 3.0", "-1000. 500. 200. 0 0 0 1e308 2.0 3.0",
     ST_INPUT_INVALID, "-1000. 500. 200. 0 0 0 1e308 2.0 3.0", "LOAD CASES",
     "CONCENTRATED LOAD 1 OF LOAD CASE 1: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_cap_condition_point", D2, "2.0 3.0 4.0", "2.0 -1e308 4.0", ST_INPUT_INVALID, "2.0 -1e308 4.0",
     "LOAD CASES", "CAP CONDITION LOCATION OF LOAD CASE 1: A VALUE IS NOT"},
    {"overflow_set_depth", D2, "10.0 3.0", "1e308 3.0", ST_INPUT_INVALID, "1e308 3.0", "DISTRIBUTED-LOAD SETS",
     "DEPTH OF POINT 2 OF DISTRIBUTED-LOAD SET 1: A VALUE IS NOT"},
    {"overflow_print_depth", D2, "1 5.0", "1 5.0e307", ST_INPUT_INVALID, "1 5.0e307", "P-Y CURVE PRINT REQUESTS",
     "DEPTH OF PRINT REQUEST 1: A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS"},
    {"overflow_user_py_depth", D2, "2.75", "2e307", ST_INPUT_INVALID, "2e307", "USER P-Y CURVES",
     "DEPTH OF CURVE 1 OF P-Y CURVE SET 1: A VALUE IS NOT"},
    // Malformed records.
    {"doubled_sign", D2, "10.0 8.0 3.0 4.0 99.0 1", "10.0 8.0 ++3.0 4.0 99.0 1", ST_INPUT_READ_ERROR,
     "10.0 8.0 ++3.0 4.0 99.0 1", "PILE CAP", "CAP DIMENSIONS"},
    {"plus_minus_sign", D2, "10.0 8.0 3.0 4.0 99.0 1", "10.0 8.0 +-3.0 4.0 99.0 1", ST_INPUT_READ_ERROR,
     "10.0 8.0 +-3.0 4.0 99.0 1", "PILE CAP", "CAP DIMENSIONS"},
    {"doubled_sign_integer", D2, "* SOIL LAYERS", "* SOIL LAYERS\n++2", ST_INPUT_READ_ERROR, "++2", "SOIL LAYERS",
     "NUMBER OF SOIL LAYERS"},
    {"letter_in_number", D2, "10.0 8.0 3.0 4.0 99.0 1", "10.0 8.0 x3.0 4.0 99.0 1", ST_INPUT_READ_ERROR,
     "10.0 8.0 x3.0 4.0 99.0 1", "PILE CAP", "CAP DIMENSIONS"},
    {"real_for_integer", D2, "1 2 2 0 1 1 0 3 0 0 1 1", "1 2.0 2 0 1 1 0 3 0 0 1 1", ST_INPUT_READ_ERROR,
     "1 2.0 2 0 1 1 0 3 0 0 1 1", "CONTROL LINE", "CONTROL RECORD"},
    {"real_for_count", D2, "* SOIL LAYERS", "* SOIL LAYERS\n2.25", ST_INPUT_READ_ERROR, "2.25", "SOIL LAYERS",
     "NUMBER OF SOIL LAYERS"},
};

class BadDeckTest : public ::testing::TestWithParam<BadDeck> {};

TEST_P(BadDeckTest, RefusedWithStatusAndMessageNamingLine) {
    const BadDeck& b = GetParam();
    const std::string deck = replace_line(deck_text(b.deck), b.from, b.to);
    const int line = line_of(deck, b.marker);
    ASSERT_GT(line, 0);
    DeckRun run;
    EXPECT_EQ(run.read(deck), b.status) << input_error_message;
    const std::string& m = input_error_message;
    EXPECT_NE(m.find("deck.dat, LINE " + std::to_string(line) + ","), std::string::npos) << m;
    EXPECT_NE(m.find(std::string("SECTION ") + b.section + ","), std::string::npos) << m;
    EXPECT_NE(m.find(b.item), std::string::npos) << m;
    // The message reaches the end-of-run report as a detail line.
    ASSERT_FALSE(status_details.empty());
    EXPECT_EQ(status_details.back(), "    " + m);
}

INSTANTIATE_TEST_SUITE_P(Input, BadDeckTest, ::testing::ValuesIn(BAD_DECKS),
                         [](const auto& info) { return std::string(info.param.label); });

// A length finite in feet and in metres: the SI deck takes it as read (the
// conversion leaves metres alone), and no other check of the reader refuses
// a pile that long.
TEST(BadDeck, LengthBeyondFeetIsFiniteInMetres) {
    DeckRun run;
    EXPECT_EQ(run.read(replace_line(deck_text(D3), "50 20.0 2", "50 1e308 2")), 0) << input_error_message;
}

// A byte-order mark before the title is dropped: the title keeps its 80
// columns of text.
TEST(BadDeck, ByteOrderMarkIsNoPartOfTheTitle) {
    const std::string deck = deck_text(D2);
    DeckRun plain;
    ASSERT_EQ(plain.read(deck), 0);
    const std::string title = input_title.title;
    DeckRun marked;
    ASSERT_EQ(marked.read("\xEF\xBB\xBF" + deck), 0);
    EXPECT_EQ(input_title.title, title);
    EXPECT_EQ(input_title.title.substr(0, 23), "PILECAP TEST 2D ENGLISH");
}

TEST(BadDeck, RefusedDeckIsNeitherConvertedNorWalked) {
    // A deck refused for a count above capacity may leave that count stored;
    // the conversion stage must leave the tables alone (the cap length stays
    // at the 10 ft read, not 120 in), and walk no table past its capacity.
    const std::pair<const char*, const char*> over[] = {
        {"2 1 2 3 0", "101 1 2 3 0"},
        {"* PILE PROPERTIES", "* PILE PROPERTIES\n51"},
        {"1 2", "1 21"},
        {"* SOIL LAYERS", "* SOIL LAYERS\n21"},
        {"* SOIL MOVEMENT SETS", "* SOIL MOVEMENT SETS\n1\n202"},
    };
    for (const auto& [from, to] : over) {
        DeckRun run;
        std::int32_t status = run.read(replace_line(deck_text(D2), from, to), false);
        ASSERT_EQ(status, ST_INPUT_CAPACITY) << to;
        INPUTCONV(status);
        EXPECT_EQ(status, ST_INPUT_CAPACITY) << to;
        EXPECT_EQ(pile_cap.length_yy, 10.0) << to;
    }
}

struct NegativeCount {
    const char* deck;
    const char* header;            // section whose first record is the count
    void (*echo)(std::int32_t&);   // echo table built from that section
    const std::int32_t* count;     // where the reader keeps the count
};

void echo_d(std::int32_t&) {
    build_pile_table();
    TABLED();
}
void echo_j(std::int32_t& status) {
    build_moment_curvature();
    TABLEJ(status);
}
void echo_e(std::int32_t& status) {
    build_property_sets();
    TABLEE(status);
}

TEST(BadDeck, CountBelowZeroMeansNone) {
    // A negative count reads as none: it is kept as 0 and the echo table
    // built from it is the same as for a count of 0 (no pile row, property
    // set or user moment-curvature set at index 0 or below).
    const NegativeCount cases[] = {
        {"driver_three_cases.dat", "* PILE GROUPS", echo_d, &pile_group_3d.n_groups},
        {"driver_three_cases.dat", "* PILE PROPERTIES", echo_e, &n_property_sets},
        {"concrete_shaft_2x2.dat", "* MOMENT-CURVATURE SETS", echo_j, &n_mphi_sets},
    };
    for (const NegativeCount& c : cases) {
        const std::string deck = deck_text(c.deck);
        const std::string head = std::string(c.header) + "\n";
        const std::size_t at = deck.find(head + "0\n");
        ASSERT_NE(at, std::string::npos) << c.header;
        std::string echo[2];
        std::int32_t status[2] = {-1, -1};
        const char* counts[2] = {"0", "-2147483648"};
        for (int k = 0; k < 2; ++k) {
            std::string changed = deck;
            changed.replace(at + head.size(), 1, counts[k]);
            DeckRun run;
            status[k] = run.read(changed);
            ASSERT_EQ(status[k], 0) << c.header << " " << counts[k] << ": " << input_error_message;
            EXPECT_EQ(*c.count, 0) << c.header << " " << counts[k];
            const fs::path path = run.log_path().parent_path() / "echo.txt";
            ASSERT_TRUE(io::open_replace(U_ECHO_REPORT, path.string()));
            c.echo(status[k]);
            io::close(U_ECHO_REPORT);
            echo[k] = testsupport::read_file(path);
        }
        EXPECT_EQ(status[1], status[0]) << c.header;
        EXPECT_EQ(echo[1], echo[0]) << c.header;
    }
}

TEST(BadDeck, NegativeCountOfSetsIsRefusedAtItsLine) {
    // A deck with no set: a negative count in place of its 0 would
    // otherwise run as if it were 0.
    struct Case {
        const char* header;
        const char* count;
        const char* message;
    };
    const Case cases[] = {
        {"* DISTRIBUTED LOAD SETS", "-3", "SECTION DISTRIBUTED-LOAD SETS, NUMBER OF SETS: -3 IS NEGATIVE"},
        {"* SOIL MOVEMENT SETS", "-7", "SECTION SOIL-MOVEMENT SETS, NUMBER OF SETS: -7 IS NEGATIVE"},
    };
    const std::string deck = deck_text("driver_three_cases.dat");
    for (const Case& c : cases) {
        const std::string head = std::string(c.header) + "\n";
        const std::size_t at = deck.find(head + "0\n");
        ASSERT_NE(at, std::string::npos) << c.header;
        std::string changed = deck;
        changed.replace(at + head.size(), 1, c.count);
        const int line = line_of(changed, c.header) + 1;
        DeckRun run;
        EXPECT_EQ(run.read(changed), ST_INPUT_INVALID) << c.header << ": " << input_error_message;
        const std::string& m = input_error_message;
        EXPECT_NE(m.find("deck.dat, LINE " + std::to_string(line) + ", " + c.message), std::string::npos) << m;
    }
}

TEST(BadDeck, LimitsThemselvesAreAccepted) {
    // 200 increments, the third connection code, a load increment of
    // 0.0001 (10000 steps to the full load) and a negative p-y set are valid.
    std::string deck = replace_line(deck_text(D2), "100 40.0 1", "200 40.0 1");
    deck = replace_line(deck, "2 3 1 1 0 1 1", "3 3 1 1 0 1 1");
    deck = replace_line(deck, "1.0E-5 1.0E-5 0.25 0.0625", "1.0E-5 1.0E-5 0.0001 0.0001");
    // A negative p-y set names the set of the pile's criterion-5 layers.
    deck = replace_line(deck, "3 1 1 0 1 0 1", "3 1 1 -1 1 0 1");
    // A smallest increment of the whole load; a depth along z, which a 2D
    // analysis neither uses nor converts.
    deck = replace_line(deck, "1e-5 1e-5 1.0 0.1", "1e-5 1e-5 1.0 1.0");
    deck = replace_line(deck, "0 1000 0 0 0 0 0 0 5.0", "0 1000 0 0 0 0 0 0 1e308");
    DeckRun run;
    EXPECT_EQ(run.read(deck), 0) << input_error_message;
}

TEST(BadDeck, TruncatedFileIsAReadErrorAtEveryCut) {
    const std::string full = deck_text(D2);
    const int n = static_cast<int>(testsupport::lines_of(full).size());
    for (int keep : {0, 1, 2, 4, 6, 12, 20, 40, 60, 80, 100, 120, 140, 160, 180, n - 1}) {
        DeckRun run;
        EXPECT_EQ(run.read(head_lines(full, keep)), ST_INPUT_READ_ERROR) << "lines kept: " << keep;
        EXPECT_NE(input_error_message.find("END OF FILE"), std::string::npos) << input_error_message;
        EXPECT_NE(input_error_message.find("deck.dat"), std::string::npos) << input_error_message;
    }
}

TEST(BadDeck, TruncationNamesTheSectionBeingRead) {
    const std::string full = deck_text(D2);
    const int header = line_of(full, "* PILE PROPERTIES");
    DeckRun run;
    EXPECT_EQ(run.read(head_lines(full, header + 1)), ST_INPUT_READ_ERROR);
    EXPECT_NE(input_error_message.find("SECTION PILE PROPERTIES, PROPERTY SET HEADER"), std::string::npos)
        << input_error_message;
}

}  // namespace

namespace {

struct BadExport {
    const char* label;
    const char* section;  // the curve export section that replaces the deck's own
    int line;             // the line the message names, counted within the section
    const char* item;
};

// Export options that cannot cut a pile into divisions or merge the halves
// of two divisions are refused before any analysis.
TEST(BadDeck, ExportOptionsThatCannotBeExported) {
    const BadExport cases[] = {
        {"no_divisions", "0 0 0\n", 1, "NUMBER OF DEPTH DIVISIONS: MUST BE AT LEAST 1"},
        {"negative_divisions", "-3 1 0\n2\n0.1\n0.2\n", 1, "NUMBER OF DEPTH DIVISIONS"},
        {"one_deflection", "6 1 0\n1\n0.5\n", 3, "NUMBER OF EXPORT DEFLECTIONS: A DEFLECTION LIST NEEDS AT LEAST TWO"},
        {"falling_deflections", "6 1 0\n3\n0.1\n0.7\n0.65\n", 5, "EXPORT DEFLECTION 3: THE DEFLECTIONS MUST INCREASE"},
        {"repeated_deflection", "6 1 0\n2\n0.25\n0.25\n", 4, "EXPORT DEFLECTION 2"},
    };
    const std::string text = deck_text(D2);
    const std::size_t at = text.find("* CURVE EXPORT");
    ASSERT_NE(at, std::string::npos);
    const std::string head = text.substr(0, text.find('\n', at) + 1);
    for (const BadExport& c : cases) {
        const std::string deck = head + c.section;
        const int line = static_cast<int>(testsupport::lines_of(head).size()) + c.line;
        DeckRun run;
        EXPECT_EQ(run.read(deck), ST_INPUT_INVALID) << c.label;
        const std::string& m = input_error_message;
        EXPECT_NE(m.find("deck.dat, LINE " + std::to_string(line) + ","), std::string::npos) << c.label << m;
        EXPECT_NE(m.find("SECTION CURVE EXPORT OPTIONS,"), std::string::npos) << c.label << m;
        EXPECT_NE(m.find(c.item), std::string::npos) << c.label << m;
    }
}

}  // namespace
