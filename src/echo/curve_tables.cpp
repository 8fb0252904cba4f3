// Echo of the p-y print list, TABLE G, TABLE H and TABLE I, and the plot
// blocks of the generated pile-head curves (generated in profiles/ before
// their blocks are written).
#include "echo/curve_tables.h"

#include "model/user_py_curves.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "profiles/profiles_state.h"
#include "profiles/torque_rotation.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Prints input and generated curves as report tables, taking everything from the shared curve and
// run-control objects and storing nothing back. The two heading functions write a table title and
// the user curves. The two generated-curve functions pass their family to one common writer, which
// puts each curve first on the echo report and then on the plot file. A caller must therefore run
// heading, generation and generated block in that order for each table. Curve, set and point
// numbers start at 1, and in the tables the point index comes before the curve index.
constexpr const char* FMT_PRINT_TITLE = "(/,/,5X,'* DATA TO PRINT GENERATED P-Y CURVES *')";
constexpr const char* FMT_PRINT_COUNT = "(/,5X,' NUMBER OF CURVES TO PRINT : ',I5)";
constexpr const char* FMT_PRINT_HEADS = "(/,5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A2,')   ')";
constexpr const char* FMT_G_TITLE = "(/,/,/,5X,'* TABLE G *   INPUT P-Y CURVES')";
constexpr const char* FMT_G_SETS = "(/,7X,'NUM OF SETS :',I3)";
constexpr const char* FMT_G_SET = "(/,/,7X,'SET',I3,10X,'NUM OF CURVES',I3,/)";
// The closing backslash holds the output line open, so the curve number and distance that table_g
// writes next land on this same line. The line ends only at the LINEENDWR call there.
constexpr const char* FMT_G_CURVE = "(/,8X,'CURVE',\\)";
constexpr const char* FMT_G_DISTANCE = "('DISTANCE FROM ORIGIN (X-COORD.)',\\)";
constexpr const char* FMT_G_UNIT = "(A3)";
constexpr const char* FMT_G_POINTS = "(12X,'POINT',13X,'P',A4,17X,'Y',A3)";
constexpr const char* FMT_H_TITLE = "(/,/,/,5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')";
constexpr const char* FMT_H_USER = "(/,5X,'USER DEFINED',' AXIAL LOAD-DISPLACEMENT CURVES')";
constexpr const char* FMT_H_GENERATED = "(/,5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')";
constexpr const char* FMT_N_CURVES = "(/,7X,'NUM OF CURVES',I3)";
constexpr const char* FMT_CURVE_LINE = "(/,8X,'CURVE',I3,10X,'NUM OF POINTS',I3,/)";
constexpr const char* FMT_H_COLUMNS = "(7X,'DISPLACEMENT,',A3,7X,'AXIAL LOAD,',A3)";
constexpr const char* FMT_H_PLOT = "(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')";
constexpr const char* FMT_I_TITLE = "(/,/,/,5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')";
// The heading of the user curves is ended after its text, as the axial one.
constexpr const char* FMT_I_USER = "(/,5X,'USER DEFINED TORQUE-ROTATION CURVE')";
constexpr const char* FMT_I_GENERATED = "(/,5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')";
// Takes three labels, since a torque unit is built from force, dash and length, where
// FMT_H_COLUMNS takes two. The item list must match whichever format is used.
constexpr const char* FMT_I_COLUMNS = "(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A3,A1,A2)";
constexpr const char* FMT_I_PLOT = "(5X,'* TORQUE-ROTATION CURVES *')";
constexpr const char* FMT_PLOT_COUNT = "(5X,I5)";
constexpr const char* FMT_PLOT_CURVE = "(5X,3I5)";

// One echo row of a curve: first value, second value in kips where asked.
void echo_pair(double first, double force) {
    // Only the second value goes through LBTOKIPS; the first is printed as stored. Callers must
    // pass displacement or rotation first and load or torque second, or the wrong column is
    // converted.
    BLANKWR(ECHO, 10);
    REALWR(ECHO, 12, 5, first);
    BLANKWR(ECHO, 9);
    REALWR(ECHO, 12, 5, LBTOKIPS(force));
    LINEENDWR(ECHO);
}

void py_print_list() {
    io::write(ECHO, FMT_PRINT_TITLE);
    // The title is already out at this point, so a requested but empty list leaves its title alone
    // in the report, without count or column heads.
    if (n_py_print <= 0) return;
    io::write(ECHO, FMT_PRINT_COUNT, {n_py_print});
    io::write(ECHO, FMT_PRINT_HEADS, {unit_labels.unit_len});
    for (int r = 1; r <= n_py_print; ++r) {
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 8, r);
        BLANKWR(ECHO, 8);
        INTWR(ECHO, 8, py_print_requests(r).pile);
        BLANKWR(ECHO, 10);
        // The first column is the position in the request list and the second the pile group. The
        // depth is converted by INTOFT to agree with the unit_len label in the heading.
        REALWR(ECHO, 14, 5, INTOFT(py_print_requests(r).depth));
        LINEENDWR(ECHO);
    }
}

void table_g() {
    const UserPyCurves& U = user_py_curves;
    // Tested before the title, so with no sets the whole table is left out, unlike the print list.
    if (U.n_sets <= 0) return;
    const UnitLabels& lab = unit_labels;
    io::write(ECHO, FMT_G_TITLE);
    io::write(ECHO, FMT_G_SETS, {U.n_sets});
    for (int s = 1; s <= U.n_sets; ++s) {
        io::write(ECHO, FMT_G_SET, {s, U.n_curves(s)});
        for (int c = 1; c <= U.n_curves(s); ++c) {
            io::write(ECHO, FMT_G_CURVE);
            INTWR(ECHO, 8, c);
            BLANKWR(ECHO, 6);
            io::write(ECHO, FMT_G_DISTANCE);
            BLANKWR(ECHO, 3);
            // The distance is converted for its unit_len3 label, whereas the P and Y values below
            // are printed as stored under their own labels.
            REALWR(ECHO, 10, 5, INTOFT(U.x(c, s)));
            io::write(ECHO, FMT_G_UNIT, {lab.unit_len3});
            LINEENDWR(ECHO);
            io::write(ECHO, FMT_G_POINTS, {lab.unit_forcein4, lab.unit_disp3});
            for (int k = 1; k <= U.n_points(c, s); ++k) {
                BLANKWR(ECHO, 10);
                INTWR(ECHO, 5, k);
                BLANKWR(ECHO, 11);
                // P and Y sit in flat arrays that share one index, so both reads must use the same
                // at(k, c, s) to keep a point's pair together. Here the force comes first, the
                // reverse of the row order in tables H and I.
                REALWR(ECHO, 12, 5, U.p(UserPyCurves::at(k, c, s)));
                BLANKWR(ECHO, 9);
                REALWR(ECHO, 12, 5, U.y(UserPyCurves::at(k, c, s)));
                LINEENDWR(ECHO);
            }
        }
    }
}

// The generated columns of a curve family: first the displacement (or
// rotation), second the load (or torque).
struct GeneratedColumns {
    // The struct is filled by position: count, points per curve, first column, second column. The
    // two matrices have the same type, so swapping them would still compile and would print the
    // columns under each other's headings.
    std::int32_t n_generated;
    // The references point into the shared curve tables and copy nothing, so those tables must
    // outlive the call and already hold the generated curves.
    const Vec1<std::int32_t>& n_points;
    const Mat1<double>& first;
    const Mat1<double>& second;
};

// Echo and plot blocks of a generated family.
void write_generated(GeneratedColumns f, const char* heading, const char* columns, const char* plot_title,
                     bool axial) {
    const UnitLabels& lab = unit_labels;
    const int P = U_PLOT_FILE;
    io::write(ECHO, heading);
    // With no generated curves the headings and a count of 0 still go to both files, and the loop
    // below is skipped.
    io::write(ECHO, FMT_N_CURVES, {f.n_generated});
    io::write(P, plot_title);
    io::write(P, FMT_PLOT_COUNT, {f.n_generated});
    for (int g = 1; g <= f.n_generated; ++g) {
        io::write(ECHO, FMT_CURVE_LINE, {g, f.n_points(g)});
        // The flag picks the label list to fit the format in columns: two labels for axial curves,
        // three for torque-rotation curves.
        if (axial) io::write(ECHO, columns, {lab.unit_disp3, lab.unit_force});
        else io::write(ECHO, columns, {lab.unit_force, lab.sym_dash, lab.unit_disp});
        for (int k = 1; k <= f.n_points(g); ++k) echo_pair(f.first(k, g), f.second(k, g));
        // The curve number is written twice, then the number of points: curve 2 with 15 points
        // gives the fields 2, 2 and 15, each five wide.
        io::write(P, FMT_PLOT_CURVE, {g, g, f.n_points(g)});
        for (int k = 1; k <= f.n_points(g); ++k) {
            BLANKWR(P, 10);
            INTWR(P, 5, k);
            BLANKWR(P, 11);
            // Plot rows put the load or torque before the displacement or rotation, opposite to
            // the echo. They also skip LBTOKIPS, so the plotted force can differ in scale from the
            // echoed one.
            REALWR(P, 15, 8, f.second(k, g));
            BLANKWR(P, 9);
            REALWR(P, 15, 8, f.first(k, g));
            LINEENDWR(P);
        }
    }
}

void user_axial() {
    const LoadSettlementCurves& C = load_settlement_curves;
    // Both the option and a positive count are needed. Otherwise nothing is added, and the TABLE H
    // title written by CURVETABLESHEAD stands without user curves.
    if (run_control.user_axial_curves != 1) return;
    if (C.n_user <= 0) return;
    io::write(ECHO, FMT_H_USER);
    io::write(ECHO, FMT_N_CURVES, {C.n_user});
    for (int c = 1; c <= C.n_user; ++c) {
        io::write(ECHO, FMT_CURVE_LINE, {c, C.n_points(c)});
        io::write(ECHO, FMT_H_COLUMNS, {unit_labels.unit_disp3, unit_labels.unit_force});
        for (int k = 1; k <= C.n_points(c); ++k) echo_pair(C.displacement(k, c), C.load(k, c));
    }
}

void user_torsion() {
    const TorqueRotationCurves& C = torque_rotation_curves;
    if (run_control.user_torsion_curves != 1) return;
    if (C.n_user <= 0) return;
    io::write(ECHO, FMT_I_USER);
    io::write(ECHO, FMT_N_CURVES, {C.n_user});
    for (int c = 1; c <= C.n_user; ++c) {
        io::write(ECHO, FMT_CURVE_LINE, {c, C.n_points(c)});
        io::write(ECHO, FMT_I_COLUMNS, {unit_labels.unit_force, unit_labels.sym_dash, unit_labels.unit_disp});
        // Torque is force times length, so converting its force part alone is enough to match the
        // force-dash-length label.
        for (int k = 1; k <= C.n_points(c); ++k) echo_pair(C.rotation(k, c), C.torque(k, c));
    }
}

}  // namespace

void CURVETABLESHEAD() {
    if (run_control.print_py_curves == 1) py_print_list();
    if (run_control.user_py_curves == 1) table_g();
    // Written whatever the options say, because the generated block may follow under this title
    // even when there are no user curves.
    io::write(ECHO, FMT_H_TITLE);
    user_axial();
}

void GENERATEDLSWR() {
    const LoadSettlementCurves& C = load_settlement_curves;
    // No option is tested here: a call always writes the block, so the caller decides whether
    // generated curves belong in the report.
    write_generated({C.n_generated, C.gen_n_points, C.gen_displacement, C.gen_load}, FMT_H_GENERATED,
                    FMT_H_COLUMNS, FMT_H_PLOT, true);
}

void TORSIONTABLEHEAD() {
    // There is no test for a 3D analysis here either; calling this at all puts the title in the
    // report.
    io::write(ECHO, FMT_I_TITLE);
    user_torsion();
}

void GENERATEDTRWR() {
    const TorqueRotationCurves& C = torque_rotation_curves;
    // The final false selects the three-label torque heading that FMT_I_COLUMNS needs.
    write_generated({C.n_generated, C.gen_n_points, C.gen_rotation, C.gen_torque}, FMT_I_GENERATED,
                    FMT_I_COLUMNS, FMT_I_PLOT, false);
}

}  // namespace pilecap::echo
