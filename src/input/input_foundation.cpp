// Input sections of the pile groups, pile properties, cross sections and
// soil layers.
#include <cmath>
#include <numbers>
#include <vector>

#include "model/input_records.h"
#include "model/run_status.h"
#include "model/run_codes.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// Head connection codes are 1 pinned, 2 fixed, 3 rotational spring; any
// other code would leave the pile head without a boundary condition.
bool connection_ok(Reader& r, std::int32_t code, const std::string& item) {
    return field_ok(r, Field::HeadConnection, code, item);
}

// The rotational spring of a head of connection 3 (read on the record after
// the connection): a negative spring pushes the head the way it turns.
bool spring_ok(Reader& r, std::int32_t connection, double spring, const std::string& item) {
    return connection != HEAD_SPRING || field_ok(r, Field::RotationalSpring, spring, item);
}

// Curve and set numbers of a pile row, checked once their tables are read;
// 0 names none.
void row_indices_later(Reader& r, const std::string& id, std::int32_t property_set, std::int32_t py_set,
                       std::int32_t ls_curve, std::int32_t py_modifier_set, std::int32_t ls_gen_index) {
    index_later(r, property_set, 1, Bound::PropertySets, "PROPERTY SET OF " + id);
    // A positive set is the pile's own; a negative one serves its layers of
    // user-defined curves (criterion 5) only.
    index_later_either_sign(r, py_set, Bound::UserPySets, "P-Y CURVE SET OF " + id);
    index_later(r, ls_curve, 0, Bound::UserAxialCurves, "LOAD-SETTLEMENT CURVE OF " + id);
    index_later(r, py_modifier_set, 0, Bound::PyModifierSets, "REDUCTION-FACTOR SET OF " + id);
    index_later(r, ls_gen_index, 0, Bound::LsGenCurves, "GENERATED LOAD-SETTLEMENT CURVE OF " + id);
}

// A p-multiplier scales the soil's resistance (0: no lateral soil), a
// y-multiplier divides its modulus: a negative p-multiplier or a
// y-multiplier of 0 or less is a soil that pushes the pile the way it moves.
bool multiplier_pair_ok(Reader& r, double p_mult, double y_mult, const std::string& item) {
    return field_ok(r, Field::PMultiplier, p_mult, "P-MULTIPLIER " + item) &&
           field_ok(r, Field::YMultiplier, y_mult, "Y-MULTIPLIER " + item);
}

// The factors of the y pair along z are used only where the group factors
// are taken from the pile rows (options 2 and 4).
bool z_pair_used() {
    const std::int32_t option = run_control.group_reduction_option;
    return option == 2 || option == 4;
}

// A 2D row stands for n_in_group piles side by side at its spacing: the
// computed group factors (options 1 and 3) need that spacing.
bool row_spacing_ok(Reader& r, const PileGroup2DRow& g, const std::string& id) {
    if (!field_ok(r, Field::RowSpacing, g.spacing, field_item(Field::RowSpacing, id))) return false;
    const std::int32_t option = run_control.group_reduction_option;
    if (!(g.n_in_group > 1) || g.spacing != 0.0 || (option != 1 && option != 3)) return true;
    fail(r, ST_INPUT_INVALID, "SPACING OF " + id,
         "0 FOR A ROW OF " + std::to_string(g.n_in_group) + " PILES: GROUP REDUCTION OPTION " +
             std::to_string(option) + " COMPUTES ITS FACTORS FROM THE SPACING");
    return false;
}

bool read_row_2d(Reader& r, PileGroup2DRow& g, const std::string& id) {
    if (!record(r, {g.connection, g.n_in_group, g.property_set, g.py_set, g.ls_curve, g.py_modifier_set,
                    g.ls_gen_index},
                "PILE GROUP INTEGERS"))
        return false;
    if (!connection_ok(r, g.connection, "HEAD CONNECTION OF " + id)) return false;
    // The row's force is its pile's times this count: a row of no pile (or
    // of fewer) would drop its piles from the group without a word.
    if (!field_ok(r, Field::IdenticalPiles, g.n_in_group, field_item(Field::IdenticalPiles, id))) return false;
    row_indices_later(r, id, g.property_set, g.py_set, g.ls_curve, g.py_modifier_set, g.ls_gen_index);
    if (!record(r, {g.spring_z, g.spacing, g.p_mult, g.y_mult, g.axial_load_factor}, "PILE GROUP FACTORS"))
        return false;
    if (!spring_ok(r, g.connection, g.spring_z, "ROTATIONAL SPRING OF " + id)) return false;
    if (!lengths_fit(r, {g.spacing}, "SPACING OF " + id)) return false;
    if (!multiplier_pair_ok(r, g.p_mult, g.y_mult, "OF " + id)) return false;
    if (!row_spacing_ok(r, g, id)) return false;
    if (!record(r, {g.cor_x, g.cor_y, g.slope, g.stick_up}, "PILE GROUP COORDINATES")) return false;
    if (!lengths_fit(r, {g.cor_x, g.cor_y, g.stick_up}, "COORDINATES AND STICK-UP OF " + id)) return false;
    // The batter is measured from the vertical: the axis goes down by its cosine.
    return pile_direction_ok(r, std::cos(g.slope * std::numbers::pi / 180.0), id);
}

bool read_row_3d(Reader& r, PileGroup3DRow& g, const std::string& id) {
    if (!record(r, {g.connection, g.connection_y, g.property_set, g.py_set, g.ls_curve, g.tr_curve,
                    g.py_modifier_set, g.reserved, g.ls_gen_index, g.tr_gen_index},
                "PILE GROUP INTEGERS"))
        return false;
    if (!connection_ok(r, g.connection, "HEAD CONNECTION ABOUT Z OF " + id)) return false;
    if (!connection_ok(r, g.connection_y, "HEAD CONNECTION ABOUT Y OF " + id)) return false;
    row_indices_later(r, id, g.property_set, g.py_set, g.ls_curve, g.py_modifier_set, g.ls_gen_index);
    index_later(r, g.tr_curve, 0, Bound::UserTorsionCurves, "TORQUE-ROTATION CURVE OF " + id);
    index_later(r, g.tr_gen_index, 0, Bound::TrGenCurves, "GENERATED TORQUE-ROTATION CURVE OF " + id);
    if (!record(r, {g.spring_z, g.spring_y, g.p_mult_y, g.y_mult_y, g.p_mult_z, g.y_mult_z, g.axial_load_factor},
                "PILE GROUP FACTORS"))
        return false;
    if (!spring_ok(r, g.connection, g.spring_z, "ROTATIONAL SPRING ABOUT Z OF " + id) ||
        !spring_ok(r, g.connection_y, g.spring_y, "ROTATIONAL SPRING ABOUT Y OF " + id))
        return false;
    if (!multiplier_pair_ok(r, g.p_mult_y, g.y_mult_y, "ALONG Y OF " + id)) return false;
    if (z_pair_used() && !multiplier_pair_ok(r, g.p_mult_z, g.y_mult_z, "ALONG Z OF " + id)) return false;
    if (!record(r, {g.cor_x, g.cor_y, g.cor_z, g.alpha, g.beta, g.theta, g.stick_up}, "PILE GROUP COORDINATES"))
        return false;
    if (!lengths_fit(r, {g.cor_x, g.cor_y, g.cor_z, g.stick_up}, "COORDINATES AND STICK-UP OF " + id)) return false;
    // beta is measured from the horizontal: the axis goes down by its sine.
    return pile_direction_ok(r, std::sin(g.beta * std::numbers::pi / 180.0), id);
}

// ------------------------------------------------------------ cross sections

bool read_geometry(Reader& r, SectionEnd& e, const char* item) {
    return record(r, {e.diameter, e.inner_diameter, e.outer_width, e.outer_depth, e.inner_width, e.inner_depth,
                      e.flange_thickness, e.web_thickness},
                  item);
}

// Every p-y curve, skin friction and tip area of a pile scales with its
// (equivalent) diameter: a section without one has no soil resistance.
bool diameter_ok(Reader& r, double diameter, const std::string& item) {
    return field_ok(r, Field::Diameter, diameter, item);
}

// Moments of inertia: 0 asks for that of a solid round section of the
// diameter (the echo tells the value), a negative one is no inertia at all.
// The other properties are magnitudes too: a negative area turns the axial
// stress, a negative perimeter the side friction, a negative GJ the torque
// (an area of 0 drops the axial force from the stresses: warned of). A
// shear capacity of 0 gives none, and a moment capacity of 0 none where
// its flag does not specify one; with the flag at 1 it must be above 0
// (about y too in 3D). `owner` is the cross section, with " AT ITS BOTTOM"
// for the bottom values.
bool properties_ok(Reader& r, const SectionEnd& e, std::int32_t mn_flag, const std::string& owner) {
    auto ok = [&](Field f, double v, const std::string& item) { return field_ok(r, f, v, item + owner); };
    const bool three_d = run_control.analysis_type == ANALYSIS_3D;
    if (!(ok(Field::InertiaZ, e.iz, "MOMENT OF INERTIA IZ OF ") && ok(Field::InertiaY, e.iy, "MOMENT OF INERTIA IY OF ") &&
          ok(Field::ShearModulus, e.shear_modulus, "SHEAR MODULUS OF ") && ok(Field::Area, e.area, "AREA OF ") &&
          ok(Field::TorsionalRigidity, e.gj, "TORSIONAL RIGIDITY GJ OF ") &&
          ok(Field::MomentCapacity, e.moment_capacity, "MOMENT CAPACITY OF ") &&
          ok(Field::MomentCapacity, e.moment_capacity_y, "MOMENT CAPACITY ABOUT Y OF ") &&
          ok(Field::ShearCapacity, e.shear_capacity, "SHEAR CAPACITY OF ") &&
          ok(Field::ShearCapacity, e.shear_capacity_y, "SHEAR CAPACITY ABOUT Y OF ") &&
          ok(Field::YoungModulus, e.modulus, "YOUNG'S MODULUS OF ") && ok(Field::Perimeter, e.perimeter, "PERIMETER OF ")))
        return false;
    if (mn_flag != 1) return true;
    // The moment capacity is specified: the bilinear law yields at M / EI.
    const char* what = "; IT MAY BE ABOVE 0 WHERE THE MOMENT-CAPACITY FLAG IS 1";
    if (!(e.moment_capacity > 0.0)) {
        fail(r, ST_INPUT_INVALID, "MOMENT CAPACITY OF " + owner, value_text(e.moment_capacity) + " IS NOT ABOVE 0" + what);
        return false;
    }
    if (three_d && !(e.moment_capacity_y > 0.0)) {
        fail(r, ST_INPUT_INVALID, "MOMENT CAPACITY ABOUT Y OF " + owner,
             value_text(e.moment_capacity_y) + " IS NOT ABOVE 0" + what);
        return false;
    }
    return true;
}

// The lines of the properties records of the cross section being read.
struct PropertyLines {
    int& top;
    int& bottom;
};

bool read_elastic(Reader& r, CrossSection& s, const std::string& id, PropertyLines lines) {
    SectionEnd& t = s.top;
    if (!read_geometry(r, t, "SECTION GEOMETRY")) return false;
    if (!diameter_ok(r, t.diameter, "DIAMETER OF " + id)) return false;
    if (!record(r, {t.shear_modulus, t.area, t.iz, t.iy, t.reserved_1, t.gj, t.moment_capacity, t.shear_capacity,
                    t.modulus, t.reserved_2, t.perimeter, s.mn_flag, t.moment_capacity_y, t.shear_capacity_y,
                    s.tapered},
                "SECTION PROPERTIES"))
        return false;
    if (!properties_ok(r, t, s.mn_flag, id)) return false;
    lines.top = lines.bottom = r.line();
    if (s.tapered > 0) {
        SectionEnd& b = s.bottom;
        if (!read_geometry(r, b, "SECTION GEOMETRY AT BOTTOM")) return false;
        // A section may taper to a point: a bottom diameter of 0 stands.
        if (!field_ok(r, Field::BottomDiameter, b.diameter, "DIAMETER AT THE BOTTOM OF " + id)) return false;
        if (!record(r, {b.shear_modulus, b.area, b.iz, b.iy, b.reserved_1, b.gj, b.moment_capacity,
                        b.shear_capacity, b.modulus, b.reserved_2, b.perimeter, b.moment_capacity_y,
                        b.shear_capacity_y},
                    "SECTION PROPERTIES AT BOTTOM"))
            return false;
        if (!properties_ok(r, b, s.mn_flag, id + " AT ITS BOTTOM")) return false;
        lines.bottom = r.line();
    } else {
        s.bottom = s.top;
    }
    if (!record(r, {s.aisc_series, s.reserved_e5, s.wall_thickness, s.circular_shape, s.reserved_e5b,
                    s.reserved_e5c},
                "STEEL SHAPE RECORD"))
        return false;
    return record(r, {io::Target(s.aisc_name, 80)}, "STEEL SHAPE NAME");
}

bool read_bar_rows(Reader& r, Table1<SectionBarRow, MAX_REBAR_ROWS>& rows, std::int32_t& n, const std::string& item) {
    if (!count_fits(r, n, MAX_REBAR_ROWS, item)) return false;
    for (int k = 1; k <= n; ++k) {
        SectionBarRow& b = rows(k);
        if (!record(r, {b.code, b.area, b.dim_1, b.dim_2, b.dim_3}, item.c_str())) return false;
    }
    return true;
}

bool read_nonlinear(Reader& r, CrossSection& s, const std::string& id, PropertyLines lines) {
    SectionEnd& t = s.top;
    if (!record(r, {t.diameter, t.area, t.iz, t.iy, t.gj, t.moment_capacity, t.shear_capacity, t.modulus,
                    t.perimeter},
                "EQUIVALENT SECTION PROPERTIES"))
        return false;
    // N1 gives no moment-capacity flag: its capacities are the section's own.
    if (!diameter_ok(r, t.diameter, "EQUIVALENT DIAMETER OF " + id) || !properties_ok(r, t, 0, id)) return false;
    lines.top = lines.bottom = r.line();
    SectionEnd& b = s.bottom;
    b.diameter = t.diameter; b.area = t.area; b.iz = t.iz; b.iy = t.iy; b.gj = t.gj;
    b.moment_capacity = t.moment_capacity; b.shear_capacity = t.shear_capacity;
    b.modulus = t.modulus; b.perimeter = t.perimeter;
    NonlinearSection& n = s.nl;
    if (!record(r, {n.nl_type, n.ext_width, n.ext_depth, n.ext_diameter, n.void_diameter, n.chamfer,
                    n.web_thickness, n.flange_thickness, n.casing_diameter, n.casing_thickness, n.steel_diameter},
                "NONLINEAR SECTION SHAPE"))
        return false;
    if (!field_ok(r, Field::NonlinearType, n.nl_type, field_item(Field::NonlinearType, id))) return false;
    if (!record(r, {n.steel_thickness, n.concrete_strength, n.casing_modulus, n.casing_yield, n.steel_modulus,
                    n.steel_yield, n.section_options[0], n.section_options[1], n.section_options[2],
                    n.section_options[3]},
                "NONLINEAR SECTION MATERIALS"))
        return false;
    if (!record(r, {io::Target(s.aisc_name, 80)}, "STEEL SHAPE NAME")) return false;
    if (!record(r, {n.rebar_options[0], n.rebar_options[1], n.rebar_options[2], n.rebar_options[3],
                    n.n_rebar_rows, n.bar_area, n.bar_diameter, n.bar_cover, n.bar_modulus, n.bar_yield,
                    n.rebar_flag},
                "REINFORCEMENT"))
        return false;
    auto& tr = n.transverse_options;
    if (!record(r, {tr[0], tr[1], tr[2], tr[3], tr[4], tr[5], n.transverse_area, n.transverse_diameter,
                    n.transverse_spacing, n.transverse_yield},
                "TRANSVERSE REINFORCEMENT"))
        return false;
    if (!read_bar_rows(r, n.rebar_rows, n.n_rebar_rows, "REINFORCEMENT ROWS OF " + id)) return false;
    if (!record(r, {n.strand_options[0], n.strand_options[1], n.strand_options[2], n.strand_options[3],
                    n.n_strand_rows, n.strand_area, n.strand_diameter, n.strand_cover, n.strand_ultimate,
                    n.strand_force_after_losses},
                "STRANDS"))
        return false;
    if (!read_bar_rows(r, n.strand_rows, n.n_strand_rows, "STRAND ROWS OF " + id)) return false;
    if (!record(r, {n.n_casing_values, n.casing_options[0], n.casing_options[1], n.casing_reals[0],
                    n.casing_reals[1]},
                "CASING RECORD"))
        return false;
    if (!count_fits(r, n.n_casing_values, MAX_REBAR_ROWS, "CASING VALUES OF " + id)) return false;
    for (int k = 1; k <= n.n_casing_values; ++k)
        if (!record1(r, n.casing_values(k), "CASING VALUE")) return false;
    return record(r, {n.hardening_options[0], n.hardening_options[1], n.mphi_set_z, n.mphi_set_y,
                      n.hardening_options_2[0], n.hardening_options_2[1], n.hardening_options_2[2],
                      n.hardening_options_2[3], n.hardening_reals[0], n.hardening_reals[1], n.hardening_reals[2],
                      n.prestress_option, n.prestress_reals[0], n.prestress_reals[1], n.prestress_reals[2],
                      n.bilinear},
                  "STRAIN HARDENING AND PRESTRESS");
}

bool read_cross_section(Reader& r, CrossSection& s, int i) {
    const std::string id = nth("CROSS SECTION", i);
    std::int32_t first_number = 0;
    if (!record(r, {first_number, s.number, s.section_class, s.nonlinear}, "CROSS-SECTION HEADER")) return false;
    if (!field_ok(r, Field::SectionShape, s.section_class, field_item(Field::SectionShape, id))) return false;
    if (!record(r, {io::Target(s.name, 80)}, "CROSS-SECTION NAME")) return false;
    InputLines& kept = input_records.lists.lines;
    kept.section_properties.resize(static_cast<std::size_t>(i), 0);
    kept.section_properties_bottom.resize(static_cast<std::size_t>(i), 0);
    const PropertyLines lines{kept.section_properties.back(), kept.section_properties_bottom.back()};
    return s.nonlinear == 0 ? read_elastic(r, s, id, lines) : read_nonlinear(r, s, id, lines);
}

// Soil criteria whose value columns carry another quantity.
constexpr int VUGGY_LIMESTONE = 6;
constexpr int WEAK_ROCK = 9;
constexpr int ELASTIC_SUBGRADE = 12;

// Soil criteria that read the friction angle.
bool uses_friction_angle(std::int32_t criterion) {
    return criterion == 4 || criterion == 7 || criterion == 8 || criterion == ELASTIC_SUBGRADE;
}

// Every value of a soil row is a magnitude, whatever the criterion (0
// leaves k, e50, side friction and tip resistance to be estimated); the
// friction angle lies below 90 degrees, and above 50 it is warned of where
// the criterion reads it. The strength in column 2 and e50 carry the names
// of what they are under the rock criteria and the elastic subgrade.
bool soil_values_ok(Reader& r, std::int32_t criterion, const SoilValueRow& v, const std::string& row) {
    const bool rock = criterion == VUGGY_LIMESTONE || criterion == WEAK_ROCK;
    const char* strength = rock ? "ROCK STRENGTH OF "
                           : criterion == ELASTIC_SUBGRADE ? "MAXIMUM STRESS TRANSFER OF "
                                                           : "COHESION OF ";
    const std::string of = " OF " + row;
    return field_ok(r, Field::UnitWeight, v.unit_weight, "UNIT WEIGHT" + of) &&
           field_ok(r, Field::Cohesion, v.cohesion, strength + row) &&
           field_ok(r, Field::FrictionAngle, v.friction_angle, "FRICTION ANGLE" + of,
                    uses_friction_angle(criterion)) &&
           field_ok(r, Field::SubgradeModulus, v.subgrade_modulus, "SUBGRADE MODULUS K" + of) &&
           field_ok(r, Field::RockModulus, v.rock_modulus, "ROCK MODULUS ER" + of) &&
           field_ok(r, Field::E50, v.e50, (criterion == WEAK_ROCK ? "KRM" : "E50") + of) &&
           field_ok(r, Field::JFactor, v.j_factor, (criterion == WEAK_ROCK ? "RQD" : "J FACTOR") + of) &&
           field_ok(r, Field::SideFriction, v.side_friction, "SIDE FRICTION" + of) &&
           field_ok(r, Field::TipResistance, v.tip_resistance, "TIP RESISTANCE" + of);
}

// A property set that some pile row names.
bool property_set_used(int set) {
    const bool is2d = run_control.analysis_type == ANALYSIS_2D;
    const int n = is2d ? pile_group_2d.n_groups : pile_group_3d.n_groups;
    for (int i = 1; i <= n; ++i)
        if ((is2d ? pile_group_2d.rows(i).property_set : pile_group_3d.rows(i).property_set) == set) return true;
    return false;
}

}  // namespace

bool read_pile_groups(Reader& r) {
    if (!header(r, "PILE GROUPS")) return false;
    const std::int32_t type = run_control.analysis_type;
    if (type != ANALYSIS_2D && type != ANALYSIS_3D) return true;
    InputTables& tables = input_records.tables;
    std::int32_t& n = type == ANALYSIS_2D ? tables.pile_group_2d.n_groups : tables.pile_group_3d.n_groups;
    if (!record1(r, n, "NUMBER OF PILE GROUPS")) return false;
    if (!count_fits(r, n, MAX_PILES, "NUMBER OF PILE GROUPS")) return false;
    for (int i = 1; i <= n; ++i) {
        const std::string id = nth("PILE GROUP", i);
        r.pile_row_line.resize(static_cast<std::size_t>(i), 0);
        r.pile_row_line.back() = r.line() + 1;  // the row's first record begins on the next line
        const bool ok = type == ANALYSIS_2D ? read_row_2d(r, tables.pile_group_2d.rows(i), id)
                                            : read_row_3d(r, tables.pile_group_3d.rows(i), id);
        if (!ok) return false;
    }
    return true;
}

bool read_pile_properties(Reader& r) {
    if (!header(r, "PILE PROPERTIES")) return false;
    std::int32_t& count = input_records.lists.n_property_sets;
    if (!record1(r, count, "NUMBER OF PROPERTY SETS")) return false;
    if (!count_fits(r, count, MAX_INPUT_PROPERTY_SETS, "NUMBER OF PROPERTY SETS")) return false;
    for (int i = 1; i <= n_property_sets; ++i) {
        const std::string id = nth("PROPERTY SET", i);
        PileProperty& p = input_records.tables.pile_properties(i);
        if (!record(r, {p.number, p.n_sections}, "PROPERTY SET HEADER")) return false;
        if (!count_fits(r, p.n_sections, MAX_SEGMENTS, "NUMBER OF SECTIONS OF " + id)) return false;
        if (!record(r, {p.n_increments, p.length, p.install_type}, "PROPERTY SET LENGTH")) return false;
        r.property_set_line.resize(static_cast<std::size_t>(i) + 1, 0);
        r.property_set_line[static_cast<std::size_t>(i)] = r.line();
        // Nodes are laid out over the length: a pile of no length, or one
        // that would reach up from its head, has none to lay out. The side
        // friction and tip resistance of the soil are those of a driven pile
        // or a drilled shaft: a pile must be one of them.
        if (!field_ok(r, Field::PileLength, p.length, field_item(Field::PileLength, id))) return false;
        if (property_set_used(i) && !field_ok(r, Field::Installation, p.install_type, field_item(Field::Installation, id)))
            return false;
        if (!lengths_fit(r, {p.length}, "PILE LENGTH OF " + id)) return false;
        std::vector<std::array<int, MAX_SEGMENTS>>& section_lines = input_records.lists.lines.property_sections;
        section_lines.resize(static_cast<std::size_t>(i));
        for (int k = 1; k <= p.n_sections; ++k) {
            PileSection& s = p.sections(k);
            if (!record(r, {s.from, s.to, s.cross_section}, "PROPERTY SECTION")) return false;
            section_lines.back()[static_cast<std::size_t>(k - 1)] = r.line();
            if (!lengths_fit(r, {s.from, s.to}, nth("SECTION", k) + " OF " + id)) return false;
            if (!section_joint_ok(r, i, k)) return false;
            index_later(r, s.cross_section, 1, Bound::CrossSections,
                        "CROSS SECTION OF " + nth("SECTION", k) + " OF " + id);
        }
        warn_short_sections(i);
    }
    return true;
}

bool read_cross_sections(Reader& r) {
    if (!header(r, "CROSS SECTIONS")) return false;
    std::int32_t& count = input_records.lists.n_cross_sections;
    if (!record1(r, count, "NUMBER OF CROSS SECTIONS")) return false;
    if (!count_fits(r, count, MAX_CROSS_SECTIONS, "NUMBER OF CROSS SECTIONS")) return false;
    // Fresh sections: whatever a section's records do not give reads as 0.
    input_records.lists.cross_sections.resize(count);
    for (int i = 1; i <= n_cross_sections; ++i)
        if (!read_cross_section(r, input_records.lists.cross_sections(i), i)) return false;
    return true;
}

bool read_soil_layers(Reader& r) {
    if (!header(r, "SOIL LAYERS")) return false;
    std::int32_t& count = input_records.lists.n_soil_layers;
    if (!record1(r, count, "NUMBER OF SOIL LAYERS")) return false;
    if (!count_fits(r, count, MAX_INPUT_SOIL_LAYERS, "NUMBER OF SOIL LAYERS")) return false;
    for (int i = 1; i <= n_soil_layers; ++i) {
        const std::string id = nth("SOIL LAYER", i);
        SoilLayerInput& s = input_records.lists.soil_layers(i);
        if (!record(r, {s.number, s.criterion}, "SOIL LAYER HEADER")) return false;
        // The p-y frame, the echo and the axial curves know criteria 1 to
        // 14: any other code would run as soft clay under no name.
        if (!field_ok(r, Field::SoilCriterion, s.criterion, field_item(Field::SoilCriterion, id))) return false;
        if (!record(r, {s.x_top, s.x_bottom}, "SOIL LAYER LIMITS")) return false;
        if (!layer_limits_ok(r, i)) return false;
        if (!record(r, {s.n_rows, s.n_values}, "SOIL LAYER ROW COUNTS")) return false;
        if (!count_fits(r, s.n_rows, MAX_SOIL_ROWS, "NUMBER OF VALUE ROWS OF " + id)) return false;
        if (!count_fits(r, s.n_values, MAX_SOIL_VALUES, "NUMBER OF VALUES PER ROW OF " + id)) return false;
        for (int k = 1; k <= s.n_rows; ++k) {
            SoilValueRow& v = s.rows(k);
            double* cells[MAX_SOIL_VALUES] = {&v.unit_weight, &v.cohesion, &v.friction_angle, &v.subgrade_modulus,
                                              &v.rock_modulus, &v.e50, &v.j_factor, &v.side_friction,
                                              &v.tip_resistance, &v.spare};
            std::vector<io::Target> t;
            for (int j = 0; j < s.n_values; ++j) t.emplace_back(*cells[j]);
            if (!record(r, t, "SOIL LAYER VALUES")) return false;
            if (k == 1) {
                r.soil_row_line.resize(static_cast<std::size_t>(i), 0);
                r.soil_row_line.back() = r.line();
            }
            if (!soil_values_ok(r, s.criterion, v, "ROW " + std::to_string(k) + " OF " + id)) return false;
            // Weak rock has no default krm: without a positive one its p-y
            // curve would be an unbounded line p = Kir y. The deck can still
            // be echoed; no analysis runs on it (the first such row is named).
            if (s.criterion == 9 && !(v.e50 > 0.0) && analysis_refusal.empty())
                input_records.lists.analysis_refusal =
                    error_text(r, r.line(), "KRM OF ROW " + std::to_string(k) + " OF " + id,
                               "KRM OF WEAK ROCK MUST BE GREATER THAN ZERO");
        }
    }
    return true;
}

// Every property set that a pile uses must divide the pile into 1 to
// MAX_INCREMENTS increments: the node tables along a pile have that size.
bool check_piles(Reader& r) {
    if (!r.ok()) return false;
    r.section = "PILE PROPERTIES";
    const bool is2d = run_control.analysis_type == ANALYSIS_2D;
    const int n = is2d ? pile_group_2d.n_groups : pile_group_3d.n_groups;
    for (int i = 1; i <= n; ++i) {
        const int set = is2d ? pile_group_2d.rows(i).property_set : pile_group_3d.rows(i).property_set;
        const std::int32_t inc = pile_properties(set).n_increments;
        if (inc >= 1 && inc <= MAX_INCREMENTS) continue;
        fail_at(r, r.property_set_line[static_cast<std::size_t>(set)], ST_INPUT_INVALID, "NUMBER OF INCREMENTS OF " + nth("PROPERTY SET", set) + " USED BY " + nth("PILE GROUP", i),
             std::to_string(inc) + " IS OUTSIDE THE RANGE 1 TO " + std::to_string(MAX_INCREMENTS));
        return false;
    }
    return true;
}

}  // namespace pilecap::input
