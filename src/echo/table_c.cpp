// TABLE C, load cases: name, type and scale, concentrated loads with their
// resultant at the origin, specified cap conditions, distributed loads,
// stiffness-estimation and pushover data, soil movements and the analysis
// controls of every load case.
#include "echo/table_c.h"

#include <array>
#include <cmath>
#include <span>
#include <string>

#include "model/load_resultant.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/estimation_state.h"
#include "model/case_control.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Read from the run-wide controls at the moment of the call, so headings, row widths and
// degree-of-freedom tables chosen through it agree as long as the analysis type stays fixed while
// the table is written.
bool two_d() { return run_control.analysis_type == ANALYSIS_2D; }

// Sends a format and its items to the echo report. A format that ends in a backslash leaves the
// line open, so the writers called next continue on it and a LINEENDWR must close it.
void case_line(std::string_view fmt, std::initializer_list<io::Item> items = {}) { io::write(ECHO, fmt, items); }

// A case marked as not analysed gets only the extra note here; case_echo still prints its data and
// checks it like the others.
void case_head(int i, const LoadCase& lc) {
    std::string type;
    LOADTYPENAME(lc.load_type, type);
    case_line("(/,/,5X,'LOAD CASE    : ',I5,/,5X,'CASE NAME    : ',A80)", {i, lc.name.text()});
    case_line("(5X,'LOAD TYPE    : ',A32)", {type});
    case_line("(5X,'SCALE FACTOR : ',\\)");
    REALWR(ECHO, 12, 4, lc.scale_factor);
    LINEENDWR(ECHO);
    if (lc.not_analysed == 1) case_line("(5X,'NOTE: LOAD CASE WILL NOT BE ANALYZED')");
}

// The columns of the concentrated-load rows of an analysis: blanks before
// the load number, the width and decimals of the values, the load
// components and the coordinates printed.
using LoadMember = double ConcentratedLoad::*;
// The spans only point at the arrays below. Those have static lifetime, so a ConcLoadColumns can
// be copied or returned without leaving a span dangling.
struct ConcLoadColumns {
    int lead, width, decimals;
    std::span<const LoadMember> components, coordinates;
};

// The order here is the order of the printed columns, so a change must be made in
// conc_load_heading as well.
constexpr LoadMember COMPONENTS_3D[] = {&ConcentratedLoad::vertical,     &ConcentratedLoad::horizontal_y,
                                        &ConcentratedLoad::horizontal_z, &ConcentratedLoad::moment_x,
                                        &ConcentratedLoad::moment_y,     &ConcentratedLoad::moment_z};
constexpr LoadMember COORDINATES_3D[] = {&ConcentratedLoad::x, &ConcentratedLoad::y, &ConcentratedLoad::z};
// In the plane only the moment about Z remains, so the third value of a 2D row is moment_z and not
// the third entry of the 3D list.
constexpr LoadMember COMPONENTS_2D[] = {&ConcentratedLoad::vertical, &ConcentratedLoad::horizontal_y,
                                        &ConcentratedLoad::moment_z};
constexpr LoadMember COORDINATES_2D[] = {&ConcentratedLoad::x, &ConcentratedLoad::y};

// The field widths must add up to those of the rows. In 3D the unit line skips 4 + 3 = 7 columns
// and then uses 10 per value, for instance 4 + 3 + 3 for a force and 3 + 3 + 1 + 2 + 1 for a
// moment.
void conc_load_heading() {
    const UnitLabels& u = unit_labels;
    if (two_d()) {
        case_line("(5X,'  NL     VERT.LOAD     HOR.LOAD      ','MOMENT      COORD X      COORD Y')");
        case_line("(6X,'          ',1X,A3,'       ',3X,A3,7X,2X,A3,A1,A2,'    ','    ',2X,A2,10X,A2)",
                  {u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp, u.unit_len, u.unit_len});
        return;
    }
    case_line("(4X,'NL ',' VERT.LOAD HR.LOAD Y HR.LOAD Z','  MOMENT X  MOMENT Y  MOMENT Z','   COORD X   COORD Y   COORD Z')");
    case_line("(4X,3X,4X,A3,3X,4X,A3,3X,4X,A3,3X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3X,A3,A1,A2,1X,3(5X,A2,3X))",
              {u.unit_force, u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp, u.unit_force,
               u.sym_dash, u.unit_disp, u.unit_force, u.sym_dash, u.unit_disp, u.unit_len, u.unit_len, u.unit_len});
}

// The concentrated loads of a case, one row each: the forces and moments
// in kips (or kN), the point of application in feet (or m); 3D all six
// components and three coordinates, 2D the three in the plane and two.
void conc_loads_echo(const LoadCase& lc) {
    // The lead, the 4-digit number and one blank come before the values: 2 + 4 + 1 = 7 columns in
    // 3D, followed by nine values of width 10, and 5 + 4 + 1 = 10 columns in 2D, followed by five
    // values of width 13.
    const ConcLoadColumns cols = two_d() ? ConcLoadColumns{5, 13, 5, COMPONENTS_2D, COORDINATES_2D}
                                         : ConcLoadColumns{2, 10, 2, COMPONENTS_3D, COORDINATES_3D};
    conc_load_heading();
    // The second condition keeps the index inside the table when the count is larger than its
    // capacity; rows beyond it are not printed.
    for (int k = 1; k <= lc.n_conc_loads && k <= MAX_CONC_LOADS; ++k) {
        const ConcentratedLoad& c = lc.conc_loads(k);
        BLANKWR(ECHO, cols.lead);
        INTWR(ECHO, 4, k);
        BLANKWR(ECHO, 1);
        // Moments take the same conversion as forces because only their force part changes unit;
        // the length part stays in the displacement unit named in the heading.
        for (LoadMember f : cols.components) REALWR(ECHO, cols.width, cols.decimals, LBTOKIPS(c.*f));
        for (LoadMember x : cols.coordinates) REALWR(ECHO, cols.width, cols.decimals, INTOFT(c.*x));
        LINEENDWR(ECHO);
    }
}

// LCRESULT fills r for load case i, with the forces along X, Y and Z in r[0] to r[2] and the
// moments about X, Y and Z in r[3] to r[5]. The values are converted only when a row is written.
void equivalent_load(int i) {
    const UnitLabels& u = unit_labels;
    std::array<double, 6> r{};
    LCRESULT(i, r);
    case_line("(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    auto row = [&](std::initializer_list<double> v) {
        BLANKWR(ECHO, 8);
        for (double x : v) REALWR(ECHO, 18, 5, LBTOKIPS(x));
        LINEENDWR(ECHO);
    };
    if (two_d()) {
        case_line("(/,13X,' VER.LOAD X,',A3,3X,' HOR.LOAD Y,',A3,3X,' MOMENT,',A3,A1,A2)",
             {u.unit_force, u.unit_force, u.unit_force, u.sym_dash, u.unit_disp});
        // The 2D row skips the out-of-plane entries: vertical load, horizontal load along Y and,
        // from r[5], the moment about Z.
        row({r[0], r[1], r[5]});
        return;
    }
    case_line("(/,11X,' VER.LOAD X,',A3,5X,'HOR.LOAD Y,',A3,5X,'HOR.LOAD Z,',A3)", {u.unit_force, u.unit_force, u.unit_force});
    row({r[0], r[1], r[2]});
    case_line("(/,11X,' MOMENT X,',A3,A1,A2,3X,' MOMENT Y,',A3,A1,A2,3X,' MOMENT Z,',A3,A1,A2)",
         {u.unit_force, u.sym_dash, u.unit_disp, u.unit_force, u.sym_dash, u.unit_disp, u.unit_force, u.sym_dash,
          u.unit_disp});
    row({r[3], r[4], r[5]});
}

// One specified degree of freedom: stored index k (1-based, input order),
// texts of a given displacement and a given load, and whether it is a rotation.
struct DofLine {
    int k;
    const char* disp_fmt;
    const char* load_fmt;
    bool rotation;
};

// The number printed and the index read are separate: `printed` is the position in the report,
// while d.k finds the kind, displacement and load in the stored arrays. A kind of 0 means a given
// displacement, and any other value is echoed as a given load.
void cap_condition_line(int printed, const CapCondition& cc, const DofLine& d) {
    const UnitLabels& u = unit_labels;
    // The number is built into the format text itself, so 3 gives "- DOF 3 , ". The temporary
    // string lives until the call returns, which is long enough for the view passed to the writer.
    case_line("(5X,'- DOF " + std::to_string(printed) + " , ',\\)");
    const int kind = cc.dof_kind[d.k - 1];
    if (kind == 0) {
        // A rotation format carries its unit, RAD, as fixed text and takes no item, whereas a
        // translation format has an A3 field that must be given the displacement unit.
        if (d.rotation)
            case_line(d.disp_fmt);
        else
            case_line(d.disp_fmt, {u.unit_disp});
        BLANKWR(ECHO, 5);
        REALWR(ECHO, 13, 5, cc.displacement[d.k - 1]);
    } else {
        if (d.rotation) {
            case_line(d.load_fmt, {u.unit_force, u.sym_dash, u.unit_disp});
            BLANKWR(ECHO, 2);
        } else {
            case_line(d.load_fmt, {u.unit_force});
            BLANKWR(ECHO, 5);
        }
        REALWR(ECHO, 13, 5, LBTOKIPS(cc.load[d.k - 1]));
    }
    LINEENDWR(ECHO);
}

void cap_conditions_echo(const LoadCase& lc) {
    // Rows stand in print order, while the first member gives the storage order, which is X, Y,
    // rotation Z, Z, rotation Y, rotation X. Printed DOF 3, the displacement along Z, therefore
    // has k = 4 and reads dof_kind[3], and printed DOF 4, the rotation about X, reads dof_kind[5].
    static const DofLine LINES_3D[6] = {
        {1, "(5X,'VERT. DISP,',A3,5X,\\)", "(5X,'VERT. LOAD,',A3,5X,\\)", false},
        {2, "(5X,'HOR.DISP Y,',A3,5X,\\)", "(5X,'HOR.LOAD Y,',A3,5X,\\)", false},
        {4, "(5X,'HOR.DISP Z,',A3,5X,\\)", "(5X,'HOR.LOAD Z,',A3,5X,\\)", false},
        {6, "(5X,'ROTATION X,RAD',5X,\\)", "(5X,'  MOMENT X,',A3,A1,A2,2X,\\)", true},
        {5, "(5X,'ROTATION Y,RAD',5X,\\)", "(5X,'  MOMENT Y,',A3,A1,A2,2X,\\)", true},
        {3, "(5X,'ROTATION Z,RAD',5X,\\)", "(5X,'  MOMENT Z,',A3,A1,A2,2X,\\)", true},
    };
    // The in-plane degrees of freedom are the first three in storage, so here the printed number
    // and k are the same.
    static const DofLine LINES_2D[3] = {
        {1, "(5X,'VERT. DISP,',A3,5X,\\)", "(5X,'VERT. LOAD,',A3,5X,\\)", false},
        {2, "(5X,'HOR. DISP.,',A3,5X,\\)", "(5X,'HOR. LOAD ,',A3,5X,\\)", false},
        {3, "(5X,' ROTATION, RAD',5X,\\)", "(5X,' MOMENT Z, ',A3,A1,A2,2X,\\)", true},
    };
    case_line("(/,5X,'* SPECIFIED DISPLACEMENTS/LOADS *',/)");
    const CapCondition& cc = lc.cap_conditions;
    // This count must match the length of the table picked in the loop below, 3 rows for LINES_2D
    // and 6 for LINES_3D.
    const int n = two_d() ? 3 : 6;
    for (int d = 0; d < n; ++d) cap_condition_line(d + 1, cc, two_d() ? LINES_2D[d] : LINES_3D[d]);
    case_line("(5X,'- LOCATION',\\)");
    static const char* const COORD[3] = {"(5X,'  COORD. X,',A3,5X,\\)", "(5X,'  COORD. Y,',A3,5X,\\)",
                                         "(5X,'  COORD. Z,',A3,5X,\\)"};
    for (int c = 0; c < (two_d() ? 2 : 3); ++c) {
        // The first label was already written before the loop, so it is repeated only from the
        // second coordinate on.
        if (c > 0) case_line("(5X,'- LOCATION',\\)");
        case_line(COORD[c], {unit_labels.unit_len});
        BLANKWR(ECHO, 5);
        REALWR(ECHO, 13, 5, INTOFT(cc.location[c]));
        LINEENDWR(ECHO);
    }
}

// Rows of distributed-load or soil-movement entries; `global_code` is the
// axis value that the kind of entry labels "GLOBAL".
void entry_rows(const Table1<PileRangeEntry, MAX_DIST_LOAD_ENTRIES>& rows, int n, bool dist_load) {
    if (two_d())
        case_line("(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y')");
    else
        case_line("(5X,'  NL    AXIS    INI_PILE  END_PILE','  INC_PILE    SET_Y ','   FACTOR_Y     SET_Z    FACTOR_Z')");
    // Distributed loads and soil movements share this table type, so the same capacity limits
    // both.
    for (int k = 1; k <= n && k <= MAX_DIST_LOAD_ENTRIES; ++k) {
        const PileRangeEntry& e = rows(k);
        // The two kinds of entry use the axis value in opposite ways: axis 1 is GLOBAL for a
        // distributed load but LOCAL for a soil movement. LOCAL is padded to six characters to
        // fill the A6 field.
        const bool global = dist_load ? e.axis == 1 : e.axis != 1;
        case_line("(5X,I4,3X,A6,3(I8,2X),4X,\\)", {k, global ? "GLOBAL" : "LOCAL ", e.first_pile, e.last_pile, e.pile_step});
        BLANKWR(ECHO, 2);
        INTWR(ECHO, 8, e.set_y);
        REALWR(ECHO, 14, 4, e.factor_y);
        // The Z set and factor are written only in 3D, in step with the heading chosen above.
        if (!two_d()) {
            INTWR(ECHO, 8, e.set_z);
            REALWR(ECHO, 14, 4, e.factor_z);
        }
        LINEENDWR(ECHO);
    }
}

// After the rows, a second pass looks for an entry on the global axis. The closing note appears
// once, however many there are, and only if dist_load_totals is 1 as well.
void dist_loads_echo(const LoadCase& lc) {
    case_line("(/,5X,'* DISTRIBUTED LOADS *',/)");
    entry_rows(lc.dist_loads, lc.n_dist_loads, true);
    bool any_global = false;
    for (int k = 1; k <= lc.n_dist_loads && k <= MAX_DIST_LOAD_ENTRIES; ++k) any_global |= lc.dist_loads(k).axis == 1;
    if (any_global && lc.dist_load_totals == 1)
        case_line("(/,5X,'NOTE: FOR GLOBAL LOADING, AXIAL ','COMPONENT IS CONSIDERED AS ','CONCENTRATED LOAD AT PILE HEAD')");
}

// Prints the first n stored values without conversion. The caller picks n so that a parameter
// block stored behind the levels is not listed as levels.
void level_rows(const LoadCase& lc, int n) {
    for (int k = 1; k <= n && k <= MAX_STIFFNESS_LEVELS; ++k) {
        case_line("(5X,I4,4X,\\)", {k});
        REALWR(ECHO, 13, 5, lc.stiffness_levels(k));
        LINEENDWR(ECHO);
    }
}

// Here p is the number of levels, and parameter k of the block stands at position p + k of the
// same array. With p = 8, the tolerance, parameter 9, is read from position 17. A position outside
// the table reads as 0.0.
void target_line(const LoadCase& lc, int p) {
    auto par = [&](int k) { return p + k >= 1 && p + k <= MAX_STIFFNESS_LEVELS ? lc.stiffness_levels(p + k) : 0.0; };
    const double dv = par(2);
    // The degree of freedom is stored as a double. The limit keeps the conversion within the range
    // of int, as converting a larger value is undefined; 1.0e10 or a NaN gives 0, which matches no
    // target below.
    const int d = std::fabs(dv) < 2.0e9 ? static_cast<int>(dv) : 0;
    auto with_unit = [&](const char* fmt, int k) {
        case_line(fmt);
        REALWR(ECHO, 13, 5, par(k));
        case_line("(' ',A2,\\)", {unit_labels.unit_disp});
    };
    auto no_unit = [&](const char* fmt, int k) {
        case_line(fmt);
        REALWR(ECHO, 13, 5, par(k));
    };
    // The meaning of 3 depends on the analysis: displacement Z (parameter 5) in 3D, but rotation Z
    // (parameter 8) in 2D, where it is the third degree of freedom. In 3D rotation Z is number 6
    // and reads the same parameter 8. A number outside 1 to 6 prints no target, only the line end.
    if (d == 1) with_unit("(/,5X,'  DISPLACEMENT X = ',\\)", 3);
    else if (d == 2) with_unit("(/,5X,'  DISPLACEMENT Y = ',\\)", 4);
    else if (d == 3 && !two_d()) with_unit("(/,5X,'  DISPLACEMENT Z = ',\\)", 5);
    else if (d == 3) no_unit("(/,5X,'  ROTATION Z     = ',\\)", 8);
    else if (d == 4) no_unit("(/,5X,'  ROTATION X     = ',\\)", 6);
    else if (d == 5) no_unit("(/,5X,'  ROTATION Y     = ',\\)", 7);
    else if (d == 6) no_unit("(/,5X,'  ROTATION Z     = ',\\)", 8);
    LINEENDWR(ECHO);
    case_line("(5X,'  TOLERANCE (%)  = ',\\)");
    REALWR(ECHO, 12, 4, par(9));
    LINEENDWR(ECHO);
    case_line("(5X,'  ITERATIONS     = ',\\)");
    // Stored as a double too, so it gets the same range check before the conversion and prints 0
    // when it fails.
    const double it = par(10);
    INTWR(ECHO, 5, std::fabs(it) < 2.0e9 ? static_cast<int>(it) : 0);
    LINEENDWR(ECHO);
}

void stiffness_echo(const LoadCase& lc) {
    const int n = lc.n_stiffness_levels;
    // Up to twelve values are all load levels, as the analysis reads them;
    // a parameter block follows the levels only above twelve.
    if (n <= 12) {
        case_line("(/,5X,'* DATA FOR FOUNDATION STIFFNESS *',/,5X,'COMPUTED FOR EQUIVALENT ',5X,'CONCENTRATED LOAD AT ORIGIN',/)");
        case_line("(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/)");
        case_line("(5X,'  NL       LOAD LEVEL')");
        level_rows(lc, n);
        return;
    }
    // The last twelve values are the parameters and the ones before them the levels: with n = 20,
    // p = 8, so levels are 1 to 8 and parameters 9 to 20.
    const int p = n - 12;
    case_line("(/,5X,'* DATA FOR FOUNDATION STIFFNESS *')");
    if (lc.stiffness_levels(p + 11) == 1.0) case_line("(/,5X,'- CONSIDER AXIAL LOADS IN PILES')");
    // Parameter 1 selects the basis: exactly zero means the total applied load, anything else a
    // target deflection, whose details target_line reads from the same block.
    if (lc.stiffness_levels(p + 1) == 0.0) {
        case_line("(/,5X,'- BASED ON TOTAL APPLIED LOAD  ')");
        case_line("(/,5X,'* FOUNDATION STIFFNESS LOAD LEVELS *',/)");
        case_line("(5X,'  NL       LOAD LEVEL')");
        // Passing p and not n keeps the twelve parameters out of the list.
        level_rows(lc, p);
        return;
    }
    case_line("(/,5X,'- BASED ON TARGET DEFLECTION   ')");
    target_line(lc, p);
    case_line("(/,5X,'* FOUNDATION STIFFNESS DISPLACEMENT LEVELS *',/)");
    case_line("(5X,'  NL       DISP. LEVEL')");
    level_rows(lc, p);
}

void pushover_echo(const LoadCase& lc) {
    case_line("(/,5X,'* DATA FOR INCREMENTAL/PUSHOVER ','ANALYSIS *',/)");
    static const char* const TEXTS[8] = {"UX, FX    ", "UY, UY    ", "RZ, MZ    ", "UZ, FZ    ",
                                   "RY, MY    ", "RX, MX    ", "D. LOAD   ", "SOIL MOVE "};
    // The texts follow the storage order of the flags. In 2D, entries 4 to 6 (UZ, RY and RX) are
    // out of plane and skipped, which leaves 1, 2, 3, 7 and 8.
    for (int k = 1; k <= 8; ++k)
        if (!two_d() || k <= 3 || k >= 7) PUSHCOMPWR(lc.pushover_fixed[k - 1], TEXTS[k - 1]);
    case_line("(/,5X,'* INCREMENTAL/PUSHOVER LOAD FACTORS *',/)");
    case_line("(5X,'  NL       LOAD FACTOR')");
    for (int k = 1; k <= lc.n_pushover_factors && k <= MAX_PUSHOVER_FACTORS; ++k) {
        case_line("(5X,I4,4X,\\)", {k});
        REALWR(ECHO, 13, 5, lc.pushover_factors(k));
        LINEENDWR(ECHO);
    }
}

void soil_moves_echo(const LoadCase& lc) {
    case_line("(/,5X,'* SOIL MOVEMENT *',/)");
    // The false argument selects the soil-movement reading of the axis value in entry_rows.
    entry_rows(lc.soil_moves, lc.n_soil_moves, false);
}

// The echo of load case i; false when the case cannot be analysed.
bool case_echo(int i, std::int32_t& status) {
    const LoadCase& lc = load_cases(i);
    case_head(i, lc);
    if (lc.n_conc_loads > 0) {
        case_line("(/,5X,'* CONCENTRATED LOADS *',/)");
        conc_loads_echo(lc);
        // The resultant is printed only for a case that lists concentrated loads; a case with
        // distributed loads alone gets no such block.
        equivalent_load(i);
    }
    if (lc.has_cap_conditions > 0) cap_conditions_echo(lc);
    if (lc.n_dist_loads > 0) dist_loads_echo(lc);
    if (lc.stiffness_mode > 0) stiffness_echo(lc);
    if (lc.pushover > 0) pushover_echo(lc);
    if (lc.n_soil_moves > 0) soil_moves_echo(lc);
    // The controls are fetched by case number through controls_of_case and not read from lc, then
    // printed by the same routine that takes any CaseControl.
    CaseControl controls;
    controls_of_case(i, controls);
    control_lines_echo(controls, true);
    std::string why;
    // The check comes after the echo, so the report already shows the data of a failing case when
    // the error text follows. The reason goes both to the report and to the status detail, and the
    // status set here ends the table.
    if (check_case_points(i, why)) return true;
    case_line("(/,5X,'**** FATAL ERROR ****')");
    case_line("(5X,A)", {why});
    add_status_detail(why);
    status = ST_INPUT_INVALID;
    return false;
}

}  // namespace

// Zero means the component changes during the analysis; any other flag is reported as kept
// constant. The name is written in a field of ten characters, which the texts in pushover_echo
// fill with blanks.
void PUSHCOMPWR(std::int32_t flag, std::string_view component) {
    if (flag == 0)
        case_line("('  -  ',A10,'WILL CHANGE FOR THE ANALYSIS')", {component});
    else
        case_line("('  -  ',A10,'WILL BE KEPT CONSTANT FOR THE ANALYSIS')", {component});
}

// Options other than 0 and 1 share the text for results along the piles, but the node interval is
// added only for option 2 exactly. The step_blank flag changes nothing but the blank before
// NODE(S).
void print_option_echo(std::int32_t print_option, std::int32_t print_every_n, bool step_blank) {
    if (print_option == 0)
        case_line("(9X,'PRINT RESULTS ONLY AT PILE CAP')");
    else if (print_option == 1)
        case_line("(9X,'PRINT RESULTS AT PILE CAP AND PILE HEADS')");
    else
        case_line("(9X,'PRINT RESULTS AT PILE CAP, PILE HEADS AND',' ALONG PILES')");
    if (print_option == 2) {
        if (step_blank)
            case_line("(9X,'PRINT RESULTS EVERY ',I5,' NODE(S)')", {print_every_n});
        else
            case_line("(9X,'PRINT RESULTS EVERY ',I5,'NODE(S)')", {print_every_n});
    }
}

// A loading value that is neither cyclic nor static prints no loading line, and the control
// parameters follow all the same.
void control_lines_echo(const CaseControl& c, bool step_blank) {
    const UnitLabels& u = unit_labels;
    if (c.static_loading == LOADING_CYCLIC)
        case_line("(/,/,5X,'* THE LOADING IS CYCLIC *',/,/,5X,'NO. OF CYCLES =',F10.0)", {c.n_cycles});
    else if (c.static_loading == LOADING_STATIC)
        case_line("(/,/,5X,'* THE LOADING IS STATIC *')");
    // The two formats differ by the alternative deflection and rotation tolerances. Items are
    // matched to fields by position, 7 in the first list and 10 in the second including the unit
    // labels, so a field added to a format needs its item at the same place.
    if (c.alt_tolerance_mode == 0) {
        case_line("(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = ',"
             "G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF "
             "ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE "
             "ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR "
             "FOR LOAD INCREMENTS    ',14X,' = ',G12.5)",
             {c.cap_tolerance, c.pile_tolerance, u.unit_disp3, c.max_cap_iterations, c.max_pile_iterations,
              c.load_increment, c.min_load_increment});
    } else {
        case_line("(/,/,5X,1P,'* CONTROL PARAMETERS *',/,9X,'TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT   ',4X,' = ',"
             "G12.5,/,9X,'ALTER. TOLERANCE CONVERGENCE PILE CAP DEFLECTION',4X,' = ',G12.5,A3,/,9X,'ALTER. "
             "TOLERANCE CONVERGENCE PILE CAP ROTATION  ',4X,' = ',G12.5,/,9X,'TOLERANCE ON DETERMINATION OF PILE "
             "DEFLECTIONS  ',4X,' = ',G12.5,A3,/,9X,'MAX NO OF ITERATIONS ALLOWED FOR FOUNDATION ANALYSIS =',I9,/,"
             "9X,'MAXIMUM NO OF ITERATIONS ALLOWED FOR PILE ANALYSIS   =',I9,/,9X,'FACTOR TO APPLY THE LOAD IN "
             "INCREMENTS',14X,' = ',G12.5,/,9X,'MINIMUM FACTOR FOR LOAD INCREMENTS    ',14X,' = ',G12.5)",
             {c.cap_tolerance, c.alt_tol_deflection, u.unit_disp3, c.alt_tol_rotation, c.pile_tolerance,
              u.unit_disp3, c.max_cap_iterations, c.max_pile_iterations, c.load_increment, c.min_load_increment});
    }
    if (c.axial_load_variation > 0) {
        case_line("(9X,'INCLUDE VARIATION OF AXIAL LOAD AT PILES')");
        case_line("(9X,'* NOT FOR USER DEFINED LOAD SETTL. CURVE')");
    }
    if (c.ei_from_previous > 0) case_line("(9X,'USE EI FROM PREVIOUS ITERATION          ')");
    print_option_echo(c.print_option, c.print_every_n, step_blank);
}

// The title is written even when there are no load cases. The first case that fails its check ends
// the loop, so later cases are not echoed, and the caller learns of it through the status.
void TABLECCASES(std::int32_t& status) {
    case_line("(/,/,/,5X,'* TABLE C *  LOAD AND CONTROL PARAMETERS')");
    if (n_load_cases <= 0) return;
    case_line("(/,/,5X,'** LOAD CASES **',/)");
    case_line("(/,5X,'NUMBER OF LOAD CASES :',I5)", {n_load_cases});
    for (int i = 1; i <= n_load_cases && i <= MAX_LOAD_CASES; ++i)
        if (!case_echo(i, status)) return;
}

// Does nothing when an earlier step has already set the status. The second test keeps the load
// combinations from being written after a load case was rejected.
void TABLEC(std::int32_t& status) {
    if (status != 0) return;
    TABLECCASES(status);
    if (status != 0) return;
    TABLECCOMB();
}

}  // namespace pilecap::echo
