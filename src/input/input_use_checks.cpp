// Rules of fields that hold only where the deck uses them, checked once
// every table is read: the cross sections that the piles use, and the
// resistance factors of the combinations against the capacities of those
// sections.
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// The property set of pile row i.
int set_of_row(int i) {
    return run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.rows(i).property_set
                                                    : pile_group_3d.rows(i).property_set;
}

int pile_rows() {
    return run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.n_groups : pile_group_3d.n_groups;
}

// Cross sections that some pile uses through the length sections of its
// property set, by number (index 0 unused).
std::vector<bool> sections_used() {
    std::vector<bool> used(static_cast<std::size_t>(n_cross_sections) + 1, false);
    for (int i = 1; i <= pile_rows(); ++i) {
        const PileProperty& p = pile_properties(set_of_row(i));
        for (int k = 1; k <= p.n_sections; ++k) {
            const int s = p.sections(k).cross_section;
            if (s >= 1 && s <= n_cross_sections) used[static_cast<std::size_t>(s)] = true;
        }
    }
    return used;
}

bool gives(const SectionEnd& e, bool moment) {
    return moment ? (e.moment_capacity > 0.0 || e.moment_capacity_y > 0.0)
                  : (e.shear_capacity > 0.0 || e.shear_capacity_y > 0.0);
}

// A cross section that a pile uses bends with E I and shortens with E A: a
// Young's modulus of 0 leaves it without either.
bool moduli_ok(Reader& r, const std::vector<bool>& used) {
    r.section = "CROSS SECTIONS";
    for (int s = 1; s <= n_cross_sections; ++s) {
        if (!used[static_cast<std::size_t>(s)]) continue;
        const CrossSection& cs = cross_sections(s);
        for (const bool bottom : {false, true}) {
            const double e = bottom ? cs.bottom.modulus : cs.top.modulus;
            if (e > 0.0) continue;
            fail_at(r, section_properties_line(s, bottom), ST_INPUT_INVALID,
                    field_item(Field::YoungModulus, nth("CROSS SECTION", s) + (bottom ? " AT ITS BOTTOM" : "")),
                    value_text(e) + " IS NOT ABOVE 0; IT MAY BE ABOVE 0 IN A CROSS SECTION THAT A PILE USES");
            return false;
        }
    }
    return true;
}

// The demand over capacity of a combination divides by the factored
// capacity: a factor of 0 where a section gives that capacity has none.
bool resistance_factors_ok(Reader& r, const std::vector<bool>& used) {
    bool moment = false, shear = false;
    for (int s = 1; s <= n_cross_sections; ++s) {
        if (!used[static_cast<std::size_t>(s)]) continue;
        const CrossSection& cs = cross_sections(s);
        moment = moment || gives(cs.top, true) || gives(cs.bottom, true);
        shear = shear || gives(cs.top, false) || gives(cs.bottom, false);
    }
    r.section = "LOAD COMBINATIONS";
    auto refuse = [&](int c, Field f, const char* capacity) {
        fail_at(r, r.resistance_factor_line[static_cast<std::size_t>(c - 1)], ST_INPUT_INVALID,
                field_item(f, nth("LOAD COMBINATION", c)),
                std::string("0 IS NOT ABOVE 0; IT MAY BE ABOVE 0 WHERE A CROSS SECTION GIVES A ") + capacity +
                    " CAPACITY");
        return false;
    };
    for (int c = 1; c <= n_combinations; ++c) {
        const LoadCombination& lc = load_combinations(c);
        if (moment && lc.bending_rf == 0.0) return refuse(c, Field::BendingResistanceFactor, "MOMENT");
        if (shear && lc.shear_rf == 0.0) return refuse(c, Field::ShearResistanceFactor, "SHEAR");
    }
    return true;
}

// ------------------------------------------------------------ the piles hold the cap

constexpr std::int32_t ELASTIC_SUBGRADE = 12;

// What a pile row gives the checks below, in the deck's units.
struct Row {
    std::int32_t ls_curve, ls_gen, tr_curve, tr_gen;
    double x, y, z, down;     // head and the downward share of the axis
    bool holds_z, holds_y;    // bending about z (about y) held at the head
};

Row row(int i) {
    const double to_rad = std::numbers::pi / 180.0;
    auto holds = [](std::int32_t c, double spring) { return c == HEAD_FIXED || (c == HEAD_SPRING && spring > 0.0); };
    if (run_control.analysis_type == ANALYSIS_2D) {
        const PileGroup2DRow& g = pile_group_2d.rows(i);
        const bool z = holds(g.connection, g.spring_z);
        return {g.ls_curve, g.ls_gen_index, 1, 1, g.cor_x, g.cor_y, 0.0, std::cos(g.slope * to_rad), z, true};
    }
    const PileGroup3DRow& g = pile_group_3d.rows(i);
    return {g.ls_curve,      g.ls_gen_index, g.tr_curve, g.tr_gen_index, g.cor_x, g.cor_y, g.cor_z,
            std::sin(g.beta * to_rad), holds(g.connection, g.spring_z), holds(g.connection_y, g.spring_y)};
}

// The axial force of a pile comes from its load-settlement curve: a user
// curve, or a generated one that the row names.
bool axial_curves_named(Reader& r) {
    r.section = "PILE GROUPS";
    for (int i = 1; i <= pile_rows(); ++i) {
        const Row g = row(i);
        if (g.ls_curve != 0 || g.ls_gen != 0) continue;
        fail_at(r, r.pile_row_line[static_cast<std::size_t>(i - 1)], ST_PILES_CANNOT_HOLD_CAP,
                nth("PILE GROUP", i),
                "THE PILE HAS NO AXIAL CURVE: ITS LOAD-SETTLEMENT CURVE IS 0 (GENERATED) AND ITS GENERATED CURVE 0; "
                "NAME A USER CURVE (SECTION 16) OR A GENERATED ONE (SECTION 14)");
        return false;
    }
    return true;
}

// A layer of the elastic subgrade estimates no side friction and no tip
// resistance: its own values, when given, are the only ones it has.
bool subgrade_side(const SoilLayerInput& s) {
    return s.criterion != ELASTIC_SUBGRADE || s.rows(1).side_friction > 0.0 || s.rows(2).side_friction > 0.0;
}
bool subgrade_tip(const SoilLayerInput& s) {
    if (s.criterion != ELASTIC_SUBGRADE) return true;
    // A cohesive row without friction bears at the tip as a stiff clay.
    for (int k = 1; k <= 2; ++k) {
        const SoilValueRow& v = s.rows(k);
        if (v.tip_resistance > 0.0 || (v.cohesion > 0.0 && v.friction_angle == 0.0)) return true;
    }
    return false;
}

void warn_no_side_friction(const Reader& r, int layer, int pile) {
    const std::string text = error_text(
        r, r.soil_row_line[static_cast<std::size_t>(layer - 1)], nth("SOIL LAYER", layer),
        "ELASTIC SUBGRADE (CRITERION 12) ESTIMATES NO SIDE FRICTION AND THE LAYER GIVES NONE: IT ADDS NONE TO THE "
        "GENERATED LOAD-SETTLEMENT CURVE OF " + nth("PILE GROUP", pile));
    for (const int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG}) io::write(unit, "(/,29X,'**** WARNING ****',/,5X,A)", {text});
}

// A generated load-settlement curve sums the side friction of the layers
// along its pile and the tip resistance at its tip. Layers of the elastic
// subgrade estimate neither: crossed without values of their own, they are
// warned of (once per layer), and a pile that gets no resistance at all
// from them has no axial curve.
bool generated_curves_resist(Reader& r) {
    r.section = "SOIL LAYERS";
    std::vector<bool> warned(static_cast<std::size_t>(n_soil_layers) + 1, false);
    for (int i = 1; i <= pile_rows(); ++i) {
        const Row g = row(i);
        if (g.ls_curve != 0) continue;
        const double tip = g.x + pile_properties(set_of_row(i)).length * g.down;
        bool side = false, bottom = false;
        int first_crossed = 0;
        for (int L = 1; L <= n_soil_layers; ++L) {
            const SoilLayerInput& s = soil_layers(L);
            if (!(s.x_top < tip && s.x_bottom > g.x)) continue;
            if (first_crossed == 0) first_crossed = L;
            side = side || subgrade_side(s);
            if (tip <= s.x_bottom) bottom = bottom || subgrade_tip(s);
            if (!subgrade_side(s) && !warned[static_cast<std::size_t>(L)]) {
                warned[static_cast<std::size_t>(L)] = true;
                warn_no_side_friction(r, L, i);
            }
        }
        if (first_crossed == 0 || side || bottom) continue;
        fail_at(r, r.soil_row_line[static_cast<std::size_t>(first_crossed - 1)], ST_PILES_CANNOT_HOLD_CAP,
                nth("SOIL LAYER", first_crossed),
                "THE GENERATED LOAD-SETTLEMENT CURVE OF " + nth("PILE GROUP", i) +
                    " HAS NO RESISTANCE: ELASTIC SUBGRADE (CRITERION 12) ESTIMATES NO SIDE FRICTION OR TIP "
                    "RESISTANCE, AND ITS LAYERS GIVE NONE; GIVE THEIR ULTIMATE SIDE FRICTION");
        return false;
    }
    return true;
}

// Some load case or combination is analysed: the piles must then hold the cap.
bool any_analysis() {
    for (int i = 1; i <= n_load_cases; ++i)
        if (load_cases(i).not_analysed != 1) return true;
    for (int c = 1; c <= n_combinations; ++c)
        if (load_combinations(c).not_analysed != 1) return true;
    return false;
}

// Every analysis gives the cap's rotation of degree of freedom `dof` (1 to
// 6, in the order of the cap conditions) as a displacement: no pile need
// hold it. Combinations give no cap conditions.
bool rotation_given(int dof) {
    for (int c = 1; c <= n_combinations; ++c)
        if (load_combinations(c).not_analysed != 1) return false;
    for (int i = 1; i <= n_load_cases; ++i) {
        const LoadCase& lc = load_cases(i);
        if (lc.not_analysed == 1) continue;
        if (lc.has_cap_conditions != 1 || lc.cap_conditions.dof_kind[static_cast<std::size_t>(dof - 1)] == 1)
            return false;
    }
    return true;
}

// Where every pile head lies at one point, the piles' forces all pass
// through it: only the heads themselves can hold the cap's rotation about
// that point, by a fixed head or a rotational spring above 0 (about the
// vertical axis, by the torque of a pile held about both axes with a
// torque-rotation curve), unless every analysis gives that rotation as a
// displacement. A single pinned pile holds none.
bool cap_rotation_held(Reader& r) {
    const int n = pile_rows();
    if (n < 1) return true;
    const Row first = row(1);
    auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(a)); };
    bool about_z = false, about_y = false, about_x = false;
    for (int i = 1; i <= n; ++i) {
        const Row g = row(i);
        if (!same(g.x, first.x) || !same(g.y, first.y) || !same(g.z, first.z)) return true;
        about_z = about_z || g.holds_z;
        about_y = about_y || g.holds_y;
        about_x = about_x || (g.holds_z && g.holds_y && (g.tr_curve != 0 || g.tr_gen != 0));
    }
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    about_z = about_z || rotation_given(3);
    about_y = about_y || rotation_given(5);
    about_x = about_x || rotation_given(6);
    const char* axis = !about_z ? "Z" : three_d && !about_y ? "Y" : three_d && !about_x ? "X (THE VERTICAL)" : nullptr;
    if (axis == nullptr) return true;
    r.section = "PILE GROUPS";
    fail_at(r, r.pile_row_line[0], ST_PILES_CANNOT_HOLD_CAP, n == 1 ? nth("PILE GROUP", 1) : "THE PILE GROUPS",
            std::string(n == 1 ? "THE ONE PILE" : "EVERY PILE HEAD LIES AT ONE POINT AND") +
                " HOLDS NOTHING OF THE CAP'S ROTATION ABOUT " + axis +
                ": NO HEAD IS FIXED OR HELD BY A SPRING ABOVE 0" +
                (axis[0] == 'X' ? " ABOUT BOTH AXES WITH A TORQUE-ROTATION CURVE" : " ABOUT THAT AXIS"));
    return false;
}

}  // namespace

bool check_uses(Reader& r) {
    if (!r.ok()) return false;
    const std::vector<bool> used = sections_used();
    if (!moduli_ok(r, used) || !resistance_factors_ok(r, used)) return false;
    // A deck that only describes (no case or combination analysed) is echoed.
    return !any_analysis() || (axial_curves_named(r) && generated_curves_resist(r) && cap_rotation_held(r));
}

}  // namespace pilecap::input
