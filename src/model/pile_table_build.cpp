// The per-pile table every later stage reads, built from the pile-group rows
// of the input: rows copied, the batter and direction angles in radians, the
// group factors seeded from the rows, and the cap member row after the piles.
#include "model/pile_table.h"

#include <algorithm>

#include "model/cap_member.h"
#include "model/node_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/shared_constants.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

constexpr double EXACT_PI = 3.141592653589793;
constexpr double HALF_PI = 1.5707963267948966;

// 3D rows: copy into the pile table and the group factors; returns the
// highest pile head (smallest x, 0 without rows).
double pile_rows_from_3d_input() {
    PileTable& t = derived_tables.tables.pile_table;
    GroupFactors& g = node_tables.group_factors;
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

double pile_rows_from_2d_input() {
    PileTable& t = derived_tables.tables.pile_table;
    GroupFactors& g = node_tables.group_factors;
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

void pile_table_3d() {
    input_records.lists.n_piles = pile_group_3d.n_groups;
    const double min_x = pile_rows_from_3d_input();
    // The soil layers are not built yet: the member's stick-up is measured from
    // x = 0 now and set again from the ground surface once they are.
    CAPMEMBERROW(min_x, pile_cap.thickness_xx, 0.0, true);
    PileTable& t = derived_tables.tables.pile_table;
    const double pi = shared_constants.pi;
    for (int i = 1; i <= n_piles; ++i) {
        t.alpha(i) = t.alpha(i) * pi / 180.0;
        t.beta(i) = t.beta(i) * pi / 180.0;
        t.theta(i) = t.theta(i) * pi / 180.0;
        t.slope(i) = HALF_PI - t.beta(i);
        t.extra_angle(i) = 0.0;
    }
}

void pile_table_2d() {
    input_records.lists.n_piles = pile_group_2d.n_groups;
    const double min_x = pile_rows_from_2d_input();
    CAPMEMBERROW(min_x, pile_cap.thickness_xx, 0.0, false);  // stick-up completed with the soil layers
    PileTable& t = derived_tables.tables.pile_table;
    const double pi = shared_constants.pi;
    for (int i = 1; i <= n_piles; ++i) {
        t.head_depth(i) = t.cor_x(i);
        t.head_x(i) = t.cor_y(i);
        t.alpha(i) = t.alpha(i) * pi / 180.0;
        t.slope(i) = t.alpha(i);
    }
}

}  // namespace

// build_pile_table: n_piles, the pile table and the seeded group factors
// from the pile-group rows, the cap member row; stores the exact pi in the
// shared cell before any angle is converted. No status.
void build_pile_table() {
    input_records.lists.shared_constants.pi = EXACT_PI;
    if (run_control.analysis_type == ANALYSIS_2D) {
        pile_table_2d();
    } else {
        pile_table_3d();
    }
}

void use_generated_head_curves(bool torsion) {
    PileTable& t = derived_tables.tables.pile_table;
    auto& curve = torsion ? t.tr_curve : t.ls_curve;
    const auto& generated = torsion ? t.tr_gen_index : t.ls_gen_index;
    for (int i = 1; i <= n_piles; ++i)
        if (curve(i) == 0) curve(i) = -generated(i);
}

}  // namespace pilecap::model
