// The pile-group table of the echo, printed from the pile table (the
// direction angles of a 3D pile as the input gives them, in degrees), and the
// warning of a pile whose ground is not the top of the soil.
#include "model/pile_table.h"

#include <cmath>

#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/property_sets.h"
#include "model/run_codes.h"
#include "model/derived_tables.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

const char* connection_name(std::int32_t code) {
    switch (code) {
        case HEAD_PINNED: return "PIN";
        case HEAD_FIXED: return "FIX";
        case HEAD_SPRING: return "RES";
        default: return "   ";  // the reader refuses other codes
    }
}

// Curve number shown in the table and its mark: the generated curve and "G"
// when no user curve is named, else the user curve and "U".
std::int32_t curve_shown(std::int32_t curve, std::int32_t gen_index) { return curve == 0 ? gen_index : curve; }
const char* curve_mark(std::int32_t curve) { return curve == 0 ? "G" : "U"; }

void rows_3d(bool with_factor) {
    const PileTable& t = pile_table;
    for (int i = 1; i <= n_piles; ++i) {
        const std::int32_t ls = curve_shown(t.ls_curve(i), t.ls_gen_index(i));
        const std::int32_t tr = curve_shown(t.tr_curve(i), t.tr_gen_index(i));
        if (with_factor) {
            io::write(ECHO,
                      "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5,5X,1X,F10.4)",
                      {i, connection_name(t.connection(i)), connection_name(t.connection_y(i)), t.property_set(i),
                       t.py_set(i), ls, curve_mark(t.ls_curve(i)), tr, curve_mark(t.tr_curve(i)),
                       t.py_modifier_set(i), t.axial_load_factor(i)});
        } else {
            io::write(ECHO, "(3X,I5,3X,4X,A3,4X,4X,A3,4X,1X,I5,5X,1X,I5,6X,I5,1X,A1,4X,I5,1X,A1,3X,1X,I5)",
                      {i, connection_name(t.connection(i)), connection_name(t.connection_y(i)), t.property_set(i),
                       t.py_set(i), ls, curve_mark(t.ls_curve(i)), tr, curve_mark(t.tr_curve(i)),
                       t.py_modifier_set(i)});
        }
    }
}

void coordinates_3d() {
    const PileTable& t = pile_table;
    const UnitLabels& L = unit_labels;
    io::write(ECHO,
              "(/,5X,'GROUP',1X,2X,'CorX,',A2,4X,'CorY,',A2,4X,'CorZ,',A2,1X,' ALPHA,',A3,1X,'  BETA,',A3,1X,"
              "' THETA,',A3,2X,'GROUND,',A2,1X,'SPz,',A3,A1,A2,1X,'SPy,',A3,A1,A2)",
              {L.unit_len, L.unit_len, L.unit_len, L.unit_deg, L.unit_deg, L.unit_deg, L.unit_len, L.unit_force,
               L.sym_dash, L.unit_disp, L.unit_force, L.sym_dash, L.unit_disp});
    for (int i = 1; i <= n_piles; ++i) {
        const PileGroup3DRow& r = pile_group_3d.rows(i);
        const double values[9] = {INTOFT(t.cor_x(i)), INTOFT(t.cor_y(i)), INTOFT(t.cor_z(i)),
                                  r.alpha,            r.beta,            r.theta,
                                  INTOFT(t.stick_up(i)), LBTOKIPS(t.spring_z(i)), LBTOKIPS(t.spring_y(i))};
        BLANKWR(ECHO, 4);
        INTWR(ECHO, 4, i);
        BLANKWR(ECHO, 2);
        for (int k = 0; k < 9; ++k) {
            if (k > 0) BLANKWR(ECHO, 1);
            REALWR(ECHO, 10, 3, values[k]);
        }
        LINEENDWR(ECHO);
    }
}

void table_d_3d(bool with_factor) {
    io::write(ECHO, with_factor ? "(/,3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S CURVE  T-R CURVE  "
                                  "R-F-L SET ',' FACT.AX.LD')"
                                : "(/,3X,'  GROUP  CONN.Z-Z   CONN.Y-Y   PILE PROP ',' P-Y CURVE  L-S CURVE  T-R CURVE  "
                                  "R-F-L SET ')");
    rows_3d(with_factor);
    coordinates_3d();
}

void table_d_2d(bool with_factor) {
    const PileTable& t = pile_table;
    const UnitLabels& L = unit_labels;
    io::write(ECHO, with_factor ? "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    "
                                  "R-F-L SET   ','FACT. AXIAL LOAD')"
                                : "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    "
                                  "R-F-L SET')");
    for (int i = 1; i <= n_piles; ++i) {
        const std::int32_t ls = curve_shown(t.ls_curve(i), t.ls_gen_index(i));
        const auto count = static_cast<std::int32_t>(t.n_in_group(i));
        if (with_factor) {
            io::write(ECHO, "(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5,6X,F10.4)",
                      {i, connection_name(t.connection(i)), count, t.property_set(i), t.py_set(i), ls,
                       curve_mark(t.ls_curve(i)), t.py_modifier_set(i), t.axial_load_factor(i)});
        } else {
            io::write(ECHO, "(5X,I5,7X,A3,5X,I5,8X,I5,7X,I5,7X,I5,1X,A1,7X,I5)",
                      {i, connection_name(t.connection(i)), count, t.property_set(i), t.py_set(i), ls,
                       curve_mark(t.ls_curve(i)), t.py_modifier_set(i)});
        }
    }
    io::write(ECHO,
              "(/,7X,'GROUP',5X,'VERT,',A2,7X,'HOR,',A2,4X,'SLOPE,',A2,A1,A2,3X,'GROUND,',A2,2X,'SPRING,',A3,A1,"
              "A2,2X,'SPACING,',A2)",
              {L.unit_len, L.unit_len, L.unit_disp, L.sym_slash, L.unit_disp, L.unit_len, L.unit_force, L.sym_dash,
               L.unit_disp, L.unit_len});
    for (int i = 1; i <= n_piles; ++i) {
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 5, i);
        BLANKWR(ECHO, 3);
        REALWR(ECHO, 13, 5, INTOFT(t.head_depth(i)));
        REALWR(ECHO, 13, 5, INTOFT(t.head_x(i)));
        REALWR(ECHO, 13, 5, std::tan(t.alpha(i)));  // batter as horizontal per vertical
        REALWR(ECHO, 13, 5, INTOFT(t.stick_up(i)));
        REALWR(ECHO, 13, 5, LBTOKIPS(t.spring_z(i)));
        REALWR(ECHO, 13, 5, INTOFT(t.spacing(i)));
        LINEENDWR(ECHO);
    }
}

}  // namespace

// A pile's curves count their depths from the pile's ground (head plus
// stick-up), the soil properties from the layers' own depths: a pile whose
// ground is not the top of the soil reads every property at the right
// elevation but its p-y, t-z, q-w and torque curves at the wrong depth below
// the ground. Each such pile is named on the results report and the log with
// both depths; a difference within a millionth of the pile's scale is a
// rounding of the input, not a ground of its own. A pile on its own user p-y
// set reads that set at the x of its nodes, whatever its ground: only its
// axial curves count their depths below its own ground, and its warning says
// so.
void GROUNDWARN() {
    const SoilLayers& L = soil_layer_table;
    if (L.n_layers < 1) return;
    constexpr const char* FMT =
        "(/,29X,'**** WARNING ****',/,5X,'PILE',I6,': GROUND (HEAD + STICK-UP) AT X =',F10.3,1X,A2,"
        "', TOP OF THE SOIL AT X =',F10.3,1X,A2,/,5X,'ITS P-Y AND AXIAL CURVES COUNT DEPTHS BELOW ITS OWN "
        "GROUND, NOT BELOW THE TOP OF THE SOIL')";
    constexpr const char* FMT_OWN_SET =
        "(/,29X,'**** WARNING ****',/,5X,'PILE',I6,': GROUND (HEAD + STICK-UP) AT X =',F10.3,1X,A2,"
        "', TOP OF THE SOIL AT X =',F10.3,1X,A2,/,5X,'ITS AXIAL CURVES COUNT DEPTHS BELOW ITS OWN "
        "GROUND, NOT BELOW THE TOP OF THE SOIL;',/,5X,'ITS OWN USER P-Y CURVES ARE READ AT THE X OF ITS NODES')";
    const PileTable& t = pile_table;
    const double top = L.top(1);
    for (int i = 1; i <= n_piles; ++i) {
        const double ground = t.head_depth(i) + t.stick_up(i);
        const double length = property_sets.length(t.property_set(i));
        const double scale = std::fabs(length) + std::fabs(t.head_depth(i)) + std::fabs(t.stick_up(i)) + std::fabs(top);
        if (!(std::fabs(ground - top) > 1e-6 * scale)) continue;
        const bool own_set = run_control.user_py_curves == 1 && t.py_set(i) > 0;
        for (int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG})
            io::write(unit, own_set ? FMT_OWN_SET : FMT,
                      {i, INTOFT(ground), unit_labels.unit_len, INTOFT(top), unit_labels.unit_len});
    }
}

// TABLED: the pile-group table, printed from the pile table. No status.
void TABLED() {
    io::write(ECHO, "(/,/,/,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
    const bool with_factor = run_control.print_axial_load_factor != 0;
    if (run_control.analysis_type == ANALYSIS_2D) {
        table_d_2d(with_factor);
    } else {
        table_d_3d(with_factor);
    }
}

}  // namespace pilecap::echo
