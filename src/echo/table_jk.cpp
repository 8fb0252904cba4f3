// TABLES J1, J2 and K of the echo report: the reduction factors along depth,
// the global soil-movement profile and the group reduction factors for
// closely spaced piles, as computed before the echo.
#include <array>
#include <cmath>

#include "echo/echo_tables.h"
#include "model/load_resultant.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/node_tables.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Echoes three optional tables to the ECHO unit: depth reduction factors, the global soil movement
// and the pile group factors. TABLEJK is the entry point and decides from run_control which of
// them appear; the other functions print from the model globals, whose factors must be filled in
// beforehand. Table K branches on the analysis type and then on the group option, and each branch
// pairs a heading format with the matching factor tables through factor_rows. Rows are assembled
// field by field and finished by LINEENDWR.
void table_j1() {
    const UnitLabels& u = unit_labels;
    io::write(ECHO, "(/,/,/,5X,'* TABLE J1 *  REDUCTION FACTORS ALONG DEPTH  ')");
    // With no sets the title is still printed, so the report shows that the table was asked for.
    if (n_py_modifier_sets <= 0) return;
    io::write(ECHO, "(/,7X,'NUM OF SETS :',I3)", {n_py_modifier_sets});
    for (int s = 1; s <= n_py_modifier_sets && s <= MAX_PY_MODIFIER_SETS; ++s) {
        const PyModifierSet& m = py_modifier_sets(s);
        io::write(ECHO, "(/,8X,'  SET',I3,10X,'NUM OF POINTS',I3,/)", {s, m.n_points});
        io::write(ECHO, "(12X,'     DEPTH,',A2,10X,'P-FACTOR   ',10X,'Y-FACTOR   ')", {u.unit_len});
        for (int k = 1; k <= m.n_points && k <= MAX_PY_MODIFIER_POINTS; ++k) {
            BLANKWR(ECHO, 11);
            REALWR(ECHO, 12, 5, INTOFT(m.depth(k)));
            BLANKWR(ECHO, 9);
            REALWR(ECHO, 12, 5, m.p_factor(k));
            BLANKWR(ECHO, 9);
            REALWR(ECHO, 12, 5, m.y_factor(k));
            LINEENDWR(ECHO);
        }
    }
}

void table_j2() {
    const UnitLabels& u = unit_labels;
    // This flag selects both the heading and the row layout, so the z column and its title appear
    // together or not at all.
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    io::write(ECHO, "(/,/,/,5X,'* TABLE J2 *  SOIL MOVEMENT DATA       ')");
    if (three_d)
        io::write(ECHO,
                  "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',13X,'MOVE Z-DIR',/,12X,'     ',9X,2X,A2,18X,A2,18X,A2)",
                  {u.unit_len, u.unit_disp, u.unit_disp});
    else
        io::write(ECHO, "(12X,'POINT',9X,'DEPTH',13X,'MOVE Y-DIR',/,12X,'     ',9X,2X,A2,18X,A2)",
                  {u.unit_len, u.unit_disp});
    const GlobalSoilMovement& g = global_soil_movement;
    for (int k = 1; k <= g.n_points && k <= MAX_GLOBAL_MOVE_POINTS; ++k) {
        BLANKWR(ECHO, 10);
        INTWR(ECHO, 5, k);
        BLANKWR(ECHO, 11);
        REALWR(ECHO, 12, 5, INTOFT(g.depth(k)));
        BLANKWR(ECHO, 9);
        REALWR(ECHO, 12, 5, g.move_y(k));
        if (three_d) {
            BLANKWR(ECHO, 9);
            REALWR(ECHO, 12, 5, g.move_z(k));
        }
        LINEENDWR(ECHO);
    }
}

constexpr const char* K_HEAD = "(/,/,/,5X,'* TABLE K *   REDUCTION FACTORS        ')";
constexpr const char* K_NONE =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',/,7X,'ARE NOT CONSIDERED        ',/)";
constexpr const char* K_AVERAGE = "(/,7X,'AVERAGE DIAMETER IS USED TO GET RATIO S/B')";
constexpr const char* K_DIAMETER = "(/,7X,'PILE DIAMETER = ',F10.3,1X,A3)";
// K_H1 to K_H4 each contain one A3 field that takes the three-character sign from sense_text,
// whereas K_H5 to K_H7 take no item. Swapping a format for one of the other kind means changing
// its argument list as well.
constexpr const char* K_H1 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION',/,7X,'ESTIMATED ASSUMING "
    "MOVEMENT IN',1X,'THE DIRECTION OF Y-FORCE ',A3,/,7X,'                                 ',/,7X,'     GROUP NO  "
    "   P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H2 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION',/,7X,'ESTIMATED ASSUMING "
    "MOVEMENT IN',1X,'THE DIRECTION OF Z-FORCE ',A3,/,7X,'                                 ',/,7X,'     GROUP NO  "
    "   P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H3 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION',/,7X,'ESTIMATED BASED ON "
    "DEFINED MOVEMENT IN',1X,'THE Y-DIRECTION OF ',A3,/,7X,'                                 ',/,7X,'     GROUP "
    "NO     P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H4 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION',/,7X,'ESTIMATED BASED ON "
    "DEFINED MOVEMENT IN',1X,'THE Z-DIRECTION OF ',A3,/,7X,'                                 ',/,7X,'     GROUP "
    "NO     P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H5 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Y-DIRECTION',/,7X,'                        "
    "         ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H6 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',1X,'ALONG Z-DIRECTION',/,7X,'                        "
    "         ',/,7X,'     GROUP NO     P-FACTOR     Y-FACTOR        ',/)";
constexpr const char* K_H7 =
    "(/,7X,'REDUCTION FACTORS FOR CLOSELY-SPACED PILE GROUPS',/,7X,'                                 ',/,7X,'     "
    "GROUP NO     P-FACTOR     Y-FACTOR        ',/)";

// Zero counts as positive: -2.5 gives (-), while 0.0 and 3.0 give (+). Both results are three
// characters wide to fill the A3 field.
const char* sense_text(double x) { return x < 0.0 ? "(-)" : "(+)"; }

// Both tables are read with the same pile index, so callers must pass the p and y tables of one
// direction together. With no piles, nothing is written below the heading.
void factor_rows(const Table1<double, PILE_SLOTS>& p, const Table1<double, PILE_SLOTS>& y) {
    for (int i = 1; i <= n_piles && i <= MAX_PILES; ++i) {
        BLANKWR(ECHO, 12);
        INTWR(ECHO, 5, i);
        BLANKWR(ECHO, 5);
        REALWR(ECHO, 12, 4, p(i));
        BLANKWR(ECHO, 1);
        REALWR(ECHO, 12, 4, y(i));
        LINEENDWR(ECHO);
    }
}

// Top diameter of segment 1 of pile 1's property set; 0 without a pile.
double pile_one_diameter() {
    if (n_piles < 1) return 0.0;
    const std::int32_t pset = pile_table.property_set(1);
    // The set number is checked before it indexes the segment table; a number out of range gives
    // diameter 0.
    if (pset < 1 || pset > MAX_PROPERTY_SETS) return 0.0;
    return property_segments.diameter(pset, 1).top;
}

// Value-initialising r makes all six components zero when there is no load case, and table_k_3d
// then shows (+) for both directions.
std::array<double, 6> case_one_resultant() {
    std::array<double, 6> r{};
    if (n_load_cases >= 1) LCRESULT(1, r);
    return r;
}

void table_k_2d(std::int32_t option) {
    const RunControl& rc = run_control;
    io::write(ECHO, K_HEAD);
    // Options 1 and 3 show the diameter, and only when the average diameter is not in use; options
    // 2 and 4 go straight to the factors.
    if ((option == 1 || option == 3) && rc.average_diameter == 0)
        io::write(ECHO, K_DIAMETER, {MTOMM(pile_one_diameter()), unit_labels.unit_dim3});
    io::write(ECHO, K_H7);
    factor_rows(group_factors.p_mult, group_factors.y_mult);
}

// In 3D under options 1 and 3 the y pair shown is the one kept in p_mult_y
// and y_mult_y (p_mult and y_mult hold the combined pair).
void table_k_3d(std::int32_t option) {
    const RunControl& rc = run_control;
    const UnitLabels& u = unit_labels;
    const GroupFactors& g = group_factors;
    if (option == 1) {
        const std::array<double, 6> r = case_one_resultant();
        io::write(ECHO, K_HEAD);
        if (rc.average_diameter != 0) io::write(ECHO, K_AVERAGE);
        else io::write(ECHO, K_DIAMETER, {MTOMM(pile_one_diameter()), u.unit_dim3});
        // r[1] and r[2] supply the signs for the Y and Z force headings, so the directions shown
        // are those of load case 1 alone.
        io::write(ECHO, K_H1, {sense_text(r[1])});
        factor_rows(g.p_mult_y, g.y_mult_y);
        io::write(ECHO, K_H2, {sense_text(r[2])});
        factor_rows(g.p_mult_z, g.y_mult_z);
    } else if (option == 3) {
        io::write(ECHO, K_HEAD);
        // The diameter in internal units, as the defined movement is given.
        if (rc.average_diameter == 0) io::write(ECHO, K_DIAMETER, {pile_one_diameter(), u.unit_disp3});
        io::write(ECHO, K_H3, {sense_text(rc.predefined_move_y)});
        factor_rows(g.p_mult_y, g.y_mult_y);
        io::write(ECHO, K_H4, {sense_text(rc.predefined_move_z)});
        factor_rows(g.p_mult_z, g.y_mult_z);
    } else {
        // Options 2 and 4 arrive here, since TABLEJK has already dealt with 0 and turned away
        // values outside 0 to 4.
        io::write(ECHO, K_HEAD);
        io::write(ECHO, K_H5);
        factor_rows(g.p_mult_y, g.y_mult_y);
        io::write(ECHO, K_H6);
        factor_rows(g.p_mult_z, g.y_mult_z);
    }
}

}  // namespace

// Tables J1 and J2 each depend on their own flag and are printed before the group option is
// tested, so an option out of range suppresses table K only.
void TABLEJK() {
    const RunControl& rc = run_control;
    if (rc.depth_reduction_factors == 1) table_j1();
    if (rc.global_soil_movement == 1) table_j2();
    const std::int32_t option = rc.group_reduction_option;
    if (option < 0 || option > 4) return;  // other options leave the factors and print nothing
    if (option == 0) {
        io::write(ECHO, K_HEAD);
        io::write(ECHO, K_NONE);
        return;
    }
    // An analysis type other than ANALYSIS_2D takes the 3D form, with separate y and z tables.
    if (rc.analysis_type == ANALYSIS_2D) table_k_2d(option);
    else table_k_3d(option);
}

}  // namespace pilecap::echo
