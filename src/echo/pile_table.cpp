// The pile-group table of the echo and the per-pile table every later stage
// reads: rows copied from the input, the batter and direction angles in
// radians, the group factors seeded from the rows, and the cap member row.
#include "model/pile_table.h"

#include <algorithm>
#include <cmath>

#include "echo/cap_member.h"
#include "echo/echo_tables.h"
#include "model/group_factors.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/shared_constants.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

constexpr int ECHO = U_ECHO_REPORT;
constexpr double EXACT_PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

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

// 3D rows: copy into the pile table and the group factors; returns the
// highest pile head (smallest x, 0 without rows).
double copy_rows_3d() {
    PileTable& t = pile_table;
    GroupFactors& g = group_factors;
    double min_x = 0.0;
    for (int i = 1; i <= n_piles; ++i) {
        const PileGroup3DRow& r = pile_group_3d.rows(i);
        t.connection(i) = r.connection;
        t.connection_y(i) = r.connection_y;
        t.n_in_group(i) = 1.0;
        t.property_set(i) = r.property_set;
        t.py_set(i) = r.py_set;
        t.ls_curve(i) = r.ls_curve;
        t.tr_curve(i) = r.tr_curve;
        t.py_modifier_set(i) = r.py_modifier_set;
        t.ls_gen_index(i) = r.ls_gen_index;
        t.tr_gen_index(i) = r.tr_gen_index;
        t.spring_z(i) = r.spring_z;
        t.spring_y(i) = r.spring_y;
        t.axial_load_factor(i) = r.axial_load_factor;
        t.cor_x(i) = r.cor_x;
        t.cor_y(i) = r.cor_y;
        t.cor_z(i) = r.cor_z;
        t.alpha(i) = r.alpha;
        t.beta(i) = r.beta;
        t.theta(i) = r.theta;
        t.stick_up(i) = r.stick_up;
        t.head_depth(i) = r.cor_x;
        g.p_mult(i) = r.p_mult_y;
        g.p_mult_y(i) = r.p_mult_y;
        g.y_mult(i) = r.y_mult_y;
        g.y_mult_y(i) = r.y_mult_y;
        g.p_mult_z(i) = r.p_mult_z;
        g.y_mult_z(i) = r.y_mult_z;
        min_x = (i == 1) ? r.cor_x : std::min(min_x, r.cor_x);
    }
    return min_x;
}

double copy_rows_2d() {
    PileTable& t = pile_table;
    GroupFactors& g = group_factors;
    double min_x = 0.0;
    for (int i = 1; i <= n_piles; ++i) {
        const PileGroup2DRow& r = pile_group_2d.rows(i);
        t.connection(i) = r.connection;
        t.n_in_group(i) = static_cast<double>(r.n_in_group);
        t.property_set(i) = r.property_set;
        t.py_set(i) = r.py_set;
        t.ls_curve(i) = r.ls_curve;
        t.py_modifier_set(i) = r.py_modifier_set;
        t.ls_gen_index(i) = r.ls_gen_index;
        t.spring_z(i) = r.spring_z;
        t.spacing(i) = r.spacing;
        t.axial_load_factor(i) = r.axial_load_factor;
        t.cor_x(i) = r.cor_x;
        t.cor_y(i) = r.cor_y;
        t.alpha(i) = r.slope;
        t.stick_up(i) = r.stick_up;
        g.p_mult(i) = r.p_mult;
        g.y_mult(i) = r.y_mult;
        min_x = (i == 1) ? r.cor_x : std::min(min_x, r.cor_x);
    }
    return min_x;
}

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
        const double values[9] = {INTOFT(t.cor_x(i)), INTOFT(t.cor_y(i)), INTOFT(t.cor_z(i)),
                                  t.alpha(i),         t.beta(i),         t.theta(i),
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
    n_piles = pile_group_3d.n_groups;
    const double min_x = copy_rows_3d();
    // The soil layers are not built yet: the member's stick-up is measured from
    // x = 0 now and set again from the ground surface once they are.
    CAPMEMBERROW(min_x, pile_cap.thickness_xx, 0.0, true);
    rows_3d(with_factor);
    coordinates_3d();
    PileTable& t = pile_table;
    const double pi = shared_constants.pi;
    for (int i = 1; i <= n_piles; ++i) {
        t.alpha(i) = t.alpha(i) * pi / 180.0;
        t.beta(i) = t.beta(i) * pi / 180.0;
        t.theta(i) = t.theta(i) * pi / 180.0;
        t.slope(i) = HALF_PI - t.beta(i);
        t.extra_angle(i) = 0.0;
    }
}

void table_d_2d(bool with_factor) {
    PileTable& t = pile_table;
    const UnitLabels& L = unit_labels;
    io::write(ECHO, with_factor ? "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    "
                                  "R-F-L SET   ','FACT. AXIAL LOAD')"
                                : "(/,7X,'GROUP   CONNECT   NO OF PILE   PILE PROP ','   P-Y CURVE    L-S CURVE    "
                                  "R-F-L SET')");
    n_piles = pile_group_2d.n_groups;
    const double min_x = copy_rows_2d();
    CAPMEMBERROW(min_x, pile_cap.thickness_xx, 0.0, false);  // stick-up completed with the soil layers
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
        t.head_depth(i) = t.cor_x(i);
        t.head_x(i) = t.cor_y(i);
        t.slope(i) = t.alpha(i);
    }
    const double pi = shared_constants.pi;
    for (int i = 1; i <= n_piles; ++i) {
        t.alpha(i) = t.alpha(i) * pi / 180.0;
        t.slope(i) = t.alpha(i);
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

// TABLED: the pile-group table; builds the pile table, seeds the group
// factors, appends the cap member row. Stores the exact pi in the shared cell
// before any angle is converted. No status.
void TABLED() {
    io::write(ECHO, "(/,/,/,5X,'* TABLE D *   ARRANGEMENT OF PILE GROUPS')");
    shared_constants.pi = EXACT_PI;
    const bool with_factor = run_control.print_axial_load_factor != 0;
    if (run_control.analysis_type == ANALYSIS_2D) {
        table_d_2d(with_factor);
    } else {
        table_d_3d(with_factor);
    }
}

}  // namespace pilecap::echo
