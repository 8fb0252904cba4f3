// INPUTCONV: converts the input records in place to internal units, once per
// run, after the reader and before the echo. Every field goes through the
// conversion functions, which act or not by the unit system, so one pass
// serves English, SI and generic files.
#include <cmath>
#include <string>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/units.h"
#include "io/file_units.h"
#include "input/input_reader.h"
#include "input/input_stages.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// The section and item being converted, and the first of them whose value
// left the finite numbers on conversion (a length of 1e308 ft is finite as
// read and infinite in inches).
struct ConversionCheck {
    const char* section = "";
    std::string item;
    bool failed = false;
    const char* failed_section = "";
    std::string failed_item;
};
ConversionCheck check;

void at(const char* section, std::string item) {
    check.section = section;
    check.item = std::move(item);
}

void checked(double x) {
    if (std::isfinite(x) || check.failed) return;
    check.failed = true;
    check.failed_section = check.section;
    check.failed_item = check.item;
}

void to_in(double& x) { checked(x = FTTOIN(x)); }
void to_m(double& x) { checked(x = MMTOM(x)); }
void to_m2(double& x) { checked(x = MM2TOM2(x)); }
void to_m4(double& x) { checked(x = MM4TOM4(x)); }

void convert_cases(bool is2d) {
    for (int i = 1; i <= n_load_cases; ++i) {
        LoadCase& c = input_records.tables.load_cases(i);
        at("LOAD CASES", "LOAD POSITIONS OF " + nth("LOAD CASE", i));
        for (int k = 1; k <= c.n_conc_loads; ++k) {
            ConcentratedLoad& q = c.conc_loads(k);
            to_in(q.x);
            to_in(q.y);
            if (!is2d) to_in(q.z);
        }
        if (c.has_cap_conditions > 0) {
            auto& loc = c.cap_conditions.location;
            to_in(loc[0]);
            to_in(loc[1]);
            if (!is2d) to_in(loc[2]);
        }
    }
    InputLists& in = input_records.lists;
    at("DISTRIBUTED-LOAD SETS", "DEPTHS");
    for (int s = 1; s <= n_dist_load_sets; ++s)
        for (int k = 1; k <= in.dist_load_sets(s).n_points; ++k) to_in(in.dist_load_sets(s).depth(k));
    at("SOIL-MOVEMENT SETS", "DEPTHS");
    for (int s = 1; s <= n_soil_move_sets; ++s)
        for (int k = 1; k <= in.soil_move_sets(s).n_points; ++k) to_in(in.soil_move_sets(s).depth(k));
}

void convert_groups() {
    if (run_control.analysis_type == ANALYSIS_2D) {
        for (int i = 1; i <= pile_group_2d.n_groups; ++i) {
            PileGroup2DRow& g = input_records.tables.pile_group_2d.rows(i);
            at("PILE GROUPS", "SPACING, COORDINATES AND STICK-UP OF " + nth("PILE GROUP", i));
            to_in(g.spacing);
            to_in(g.cor_x);
            to_in(g.cor_y);
            to_in(g.stick_up);
        }
    } else {
        for (int i = 1; i <= pile_group_3d.n_groups; ++i) {
            PileGroup3DRow& g = input_records.tables.pile_group_3d.rows(i);
            at("PILE GROUPS", "COORDINATES AND STICK-UP OF " + nth("PILE GROUP", i));
            to_in(g.cor_x);
            to_in(g.cor_y);
            to_in(g.cor_z);
            to_in(g.stick_up);
        }
    }
    for (int i = 1; i <= n_property_sets; ++i) {
        PileProperty& p = input_records.tables.pile_properties(i);
        at("PILE PROPERTIES", "LENGTHS OF " + nth("PROPERTY SET", i));
        to_in(p.length);
        for (int k = 1; k <= p.n_sections; ++k) {
            to_in(p.sections(k).from);
            to_in(p.sections(k).to);
        }
    }
}

void convert_section_end(SectionEnd& e, bool is2d) {
    for (double* d : {&e.diameter, &e.inner_diameter, &e.outer_width, &e.outer_depth, &e.inner_width,
                      &e.inner_depth, &e.flange_thickness, &e.web_thickness, &e.perimeter})
        to_m(*d);
    to_m2(e.area);
    to_m4(e.iz);
    if (!is2d) to_m4(e.iy);
}

void convert_nonlinear(NonlinearSection& n) {
    for (double* d : {&n.ext_width, &n.ext_depth, &n.ext_diameter, &n.void_diameter, &n.chamfer, &n.web_thickness,
                      &n.flange_thickness, &n.casing_diameter, &n.casing_thickness, &n.steel_diameter,
                      &n.steel_thickness, &n.bar_diameter, &n.bar_cover, &n.transverse_diameter,
                      &n.transverse_spacing, &n.strand_diameter, &n.strand_cover})
        to_m(*d);
    to_m2(n.bar_area);
    to_m2(n.transverse_area);
    to_m2(n.strand_area);
    // Every row, read or not: unread rows are 0 and stay 0.
    for (auto* rows : {&n.rebar_rows, &n.strand_rows}) {
        for (int k = 1; k <= MAX_REBAR_ROWS; ++k) {
            SectionBarRow& b = (*rows)(k);
            to_m2(b.area);
            to_m(b.dim_1);
            to_m(b.dim_2);
            to_m(b.dim_3);
        }
    }
}

void convert_sections(bool is2d) {
    for (int i = 1; i <= n_cross_sections; ++i) {
        CrossSection& s = input_records.lists.cross_sections(i);
        at("CROSS SECTIONS", "DIMENSIONS OF " + nth("CROSS SECTION", i));
        convert_section_end(s.top, is2d);
        convert_section_end(s.bottom, is2d);
        to_m(s.wall_thickness);
        convert_nonlinear(s.nl);
    }
}

void convert_soil() {
    for (int i = 1; i <= n_soil_layers; ++i) {
        SoilLayerInput& s = input_records.lists.soil_layers(i);
        at("SOIL LAYERS", "DEPTHS AND VALUES OF " + nth("SOIL LAYER", i));
        to_in(s.x_top);
        to_in(s.x_bottom);
        // Rock strength of criteria 6 and 9 is given per square inch already.
        const bool rock = s.criterion == 6 || s.criterion == 9;
        for (int k = 1; k <= MAX_SOIL_ROWS; ++k) {
            SoilValueRow& v = s.rows(k);
            checked(v.unit_weight = PCFTOPCI(v.unit_weight));
            if (!rock) checked(v.cohesion = PSFTOPSI(v.cohesion));
            checked(v.side_friction = PSFTOPSI(v.side_friction));
            checked(v.tip_resistance = PSFTOPSI(v.tip_resistance));
        }
    }
}

void convert_optional() {
    const RunControl& c = run_control;
    InputLists& in = input_records.lists;
    InputTables& tables = input_records.tables;
    at("P-Y CURVE PRINT REQUESTS", "DEPTHS");
    if (c.print_py_curves == 1)
        for (int i = 1; i <= n_py_print; ++i) to_in(in.py_print_requests(i).depth);
    at("USER P-Y CURVES", "CURVE DEPTHS");
    if (c.user_py_curves == 1)
        for (int s = 1; s <= n_user_py_sets; ++s)
            for (int k = 1; k <= user_py_sets(s).n_curves; ++k) to_in(tables.user_py_sets(s).curves(k).x);
    at("REDUCTION FACTORS ALONG DEPTH", "DEPTHS");
    if (c.depth_reduction_factors == 1)
        for (int s = 1; s <= n_py_modifier_sets; ++s)
            for (int k = 1; k <= py_modifier_sets(s).n_points; ++k) to_in(tables.py_modifier_sets(s).depth(k));
    at("GLOBAL SOIL MOVEMENT", "DEPTHS");
    if (c.global_soil_movement == 1)
        for (int k = 1; k <= global_soil_movement.n_points; ++k) to_in(in.global_soil_movement.depth(k));
}

}  // namespace

// INPUTCONV(status): converts lengths, soil values per area and volume and
// section dimensions to internal units, each field exactly once, and fixes
// the pile count n_piles. A value that is no longer a finite number in
// internal units sets ST_INPUT_INVALID with a message naming the section
// and the item; returns at once when the status is not 0 on entry.
void INPUTCONV(std::int32_t& status) {
    // A refused deck may have left a count above its table's capacity.
    if (status != 0) return;
    check = ConversionCheck{};
    const bool is2d = run_control.analysis_type == ANALYSIS_2D;
    at("PILE CAP", "CAP DIMENSIONS");
    PileCap& cap = input_records.lists.pile_cap;
    to_in(cap.length_yy);
    to_in(cap.width_zz);
    to_in(cap.thickness_xx);
    to_in(cap.eq_diameter);
    convert_cases(is2d);
    convert_groups();
    convert_sections(is2d);
    convert_soil();
    convert_optional();
    input_records.lists.n_piles = is2d ? pile_group_2d.n_groups : pile_group_3d.n_groups;
    if (!check.failed) return;
    status = ST_INPUT_INVALID;
    input_error_message = "INPUT DATA ERROR IN FILE " + io::path_of(U_INPUT_DATA) + ", SECTION " +
                          check.failed_section + ", " + check.failed_item +
                          ": A VALUE IS NOT A FINITE NUMBER IN INTERNAL UNITS";
    add_status_detail("    " + input_error_message);
}

}  // namespace pilecap::input
