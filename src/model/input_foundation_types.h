// Input records of the foundation: pile-group rows (2D and 3D), pile property
// sets with their length sections, cross sections (elastic or nonlinear) and
// soil layers. The instances are in input_records.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr int MAX_PILES = 2500;               // pile-group rows
constexpr int MAX_INPUT_PROPERTY_SETS = 50;
constexpr int MAX_SEGMENTS = 20;              // length sections per property set
constexpr int MAX_INCREMENTS = 200;           // increments along one pile
constexpr int MAX_CROSS_SECTIONS = 100;
constexpr int MAX_REBAR_ROWS = 100;           // reinforcement rows, strand rows and casing values per section
constexpr int MAX_INPUT_SOIL_LAYERS = 20;
constexpr int MAX_SOIL_ROWS = 2;              // value rows per layer: top, bottom
constexpr int MAX_SOIL_VALUES = 10;           // values per row
constexpr int N_SECTION_GEOMETRY = 8;
constexpr int N_SECTION_PROPERTIES = 10;

// Head connection codes.
constexpr std::int32_t HEAD_PINNED = 1;
constexpr std::int32_t HEAD_FIXED = 2;
constexpr std::int32_t HEAD_SPRING = 3;

// ------------------------------------------------------------ pile groups

struct PileGroup2DRow {
    std::int32_t connection = 0;       // 1 pinned, 2 fixed, 3 rotational spring spring_z
    std::int32_t n_in_group = 0;       // identical piles the row stands for
    std::int32_t property_set = 0;
    std::int32_t py_set = 0;           // user p-y set
    std::int32_t ls_curve = 0;         // user load-settlement curve, 0 generated
    std::int32_t py_modifier_set = 0;
    std::int32_t ls_gen_index = 0;     // generated curve used when ls_curve is 0
    double spring_z = 0.0;
    double spacing = 0.0;              // a length
    double p_mult = 0.0;
    double y_mult = 0.0;
    double axial_load_factor = 0.0;
    double cor_x = 0.0;                // head coordinates (lengths)
    double cor_y = 0.0;
    double slope = 0.0;                // batter angle, degrees
    double stick_up = 0.0;             // head down to ground surface (a length)
};

struct PileGroup3DRow {
    std::int32_t connection = 0;       // bending about z: 1 pinned, 2 fixed, 3 spring_z
    std::int32_t connection_y = 0;     // bending about y: same codes, spring_y
    std::int32_t property_set = 0;
    std::int32_t py_set = 0;
    std::int32_t ls_curve = 0;
    std::int32_t tr_curve = 0;         // user torque-rotation curve, 0 generated
    std::int32_t py_modifier_set = 0;
    std::int32_t reserved = 0;
    std::int32_t ls_gen_index = 0;
    std::int32_t tr_gen_index = 0;
    double spring_z = 0.0, spring_y = 0.0;
    double p_mult_y = 0.0, y_mult_y = 0.0;
    double p_mult_z = 0.0, y_mult_z = 0.0;
    double axial_load_factor = 0.0;
    double cor_x = 0.0, cor_y = 0.0, cor_z = 0.0;  // lengths
    double alpha = 0.0, beta = 0.0, theta = 0.0;   // degrees; beta = 90 vertical
    double stick_up = 0.0;                         // a length
};

struct PileGroup2D {
    std::int32_t n_groups = 0;
    Table1<PileGroup2DRow, MAX_PILES> rows;
};
struct PileGroup3D {
    std::int32_t n_groups = 0;
    Table1<PileGroup3DRow, MAX_PILES> rows;
};

// ------------------------------------------------------------ pile properties

struct PileSection {
    double from = 0.0;                 // distance from the pile head (a length)
    double to = 0.0;
    std::int32_t cross_section = 0;
};

struct PileProperty {
    std::int32_t number = 0;
    std::int32_t n_sections = 0;
    std::int32_t n_increments = 0;     // 1..MAX_INCREMENTS for a set that a pile uses
    double length = 0.0;               // a length
    std::int32_t install_type = 0;     // 1 driven pile, 2 drilled shaft
    Table1<PileSection, MAX_SEGMENTS> sections;
};

// ------------------------------------------------------------ cross sections

// Geometry and properties at one end (top or bottom) of a section.
struct SectionEnd {
    // geometry (section dimensions)
    double diameter = 0.0;             // external or equivalent
    double inner_diameter = 0.0;
    double outer_width = 0.0;
    double outer_depth = 0.0;
    double inner_width = 0.0;
    double inner_depth = 0.0;
    double flange_thickness = 0.0;
    double web_thickness = 0.0;
    // properties
    double shear_modulus = 0.0;
    double area = 0.0;
    double iz = 0.0;
    double iy = 0.0;
    double reserved_1 = 0.0;
    double gj = 0.0;                   // torsional rigidity
    double moment_capacity = 0.0;
    double shear_capacity = 0.0;
    double modulus = 0.0;              // Young's modulus
    double reserved_2 = 0.0;
    double perimeter = 0.0;            // a section length
    double moment_capacity_y = 0.0;
    double shear_capacity_y = 0.0;
};

// One reinforcement or strand row: an integer and four reals, the first an
// area, the other three section lengths.
struct SectionBarRow {
    std::int32_t code = 0;
    double area = 0.0;
    double dim_1 = 0.0;
    double dim_2 = 0.0;
    double dim_3 = 0.0;
};

// Description of a nonlinear section (records N2 to N12).
struct NonlinearSection {
    // N2
    std::int32_t nl_type = 0;          // 1..10 (10 user-defined EI)
    double ext_width = 0.0, ext_depth = 0.0, ext_diameter = 0.0, void_diameter = 0.0;
    double chamfer = 0.0, web_thickness = 0.0, flange_thickness = 0.0;
    double casing_diameter = 0.0, casing_thickness = 0.0, steel_diameter = 0.0;
    // N3
    double steel_thickness = 0.0, concrete_strength = 0.0, casing_modulus = 0.0;
    double casing_yield = 0.0, steel_modulus = 0.0, steel_yield = 0.0;
    std::array<std::int32_t, 4> section_options{};  // [1]: not 0 H section, 0 I section
    // N5 reinforcement
    std::array<std::int32_t, 4> rebar_options{};
    std::int32_t n_rebar_rows = 0;
    double bar_area = 0.0, bar_diameter = 0.0, bar_cover = 0.0, bar_modulus = 0.0, bar_yield = 0.0;
    std::int32_t rebar_flag = 0;
    // N6 transverse reinforcement
    std::array<std::int32_t, 6> transverse_options{};  // [4]: legs in Y
    double transverse_area = 0.0, transverse_diameter = 0.0, transverse_spacing = 0.0, transverse_yield = 0.0;
    // N8 strands
    std::array<std::int32_t, 4> strand_options{};
    std::int32_t n_strand_rows = 0;
    double strand_area = 0.0, strand_diameter = 0.0, strand_cover = 0.0;
    double strand_ultimate = 0.0, strand_force_after_losses = 0.0;
    // N10
    std::int32_t n_casing_values = 0;
    std::array<std::int32_t, 2> casing_options{};
    std::array<double, 2> casing_reals{};
    // N12 strain hardening and prestress
    std::array<std::int32_t, 2> hardening_options{};
    std::int32_t mphi_set_z = 0;       // moment-curvature set for bending about z
    std::int32_t mphi_set_y = 0;       // and about y
    std::array<std::int32_t, 4> hardening_options_2{};
    std::array<double, 3> hardening_reals{};
    std::int32_t prestress_option = 0;
    std::array<double, 3> prestress_reals{};
    std::int32_t bilinear = 0;         // 1: bilinear moment-curvature curves
    // N7, N9, N11 rows
    Table1<SectionBarRow, MAX_REBAR_ROWS> rebar_rows;
    Table1<SectionBarRow, MAX_REBAR_ROWS> strand_rows;
    Table1<double, MAX_REBAR_ROWS> casing_values;
};

struct CrossSection {
    std::int32_t number = 0;           // the second number of the header record
    std::int32_t section_class = 0;    // 0 general, 1 circular pipe, 2 rectangular pipe, 3 I, 4 H, 5 AISC
    std::int32_t nonlinear = 0;        // 0 elastic, else nonlinear
    std::string name;                  // free-format text, at most 80 characters
    SectionEnd top;
    SectionEnd bottom;                 // copy of top unless tapered
    std::int32_t mn_flag = 0;          // 1: moment capacity specified
    std::int32_t tapered = 0;          // > 0: bottom values given
    // E5, E6 (elastic) or N4 (nonlinear)
    std::int32_t aisc_series = 0;      // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
    std::int32_t reserved_e5 = 0;
    double wall_thickness = 0.0;       // a section length
    std::int32_t circular_shape = 0;
    std::int32_t reserved_e5b = 0, reserved_e5c = 0;
    std::string aisc_name;             // AISC shape name
    NonlinearSection nl;
};

// ------------------------------------------------------------ soil layers

// The values of one row of a soil layer, in reading order.
struct SoilValueRow {
    double unit_weight = 0.0;     // per cubic foot (English) until converted
    double cohesion = 0.0;        // criteria 6, 9: rock strength (per square inch in English files)
    double friction_angle = 0.0;  // degrees
    double subgrade_modulus = 0.0;
    double rock_modulus = 0.0;
    double e50 = 0.0;
    double j_factor = 0.0;        // J, or RQD in percent
    double side_friction = 0.0;
    double tip_resistance = 0.0;
    double spare = 0.0;           // stored, not used
};

struct SoilLayerInput {
    std::int32_t number = 0;
    std::int32_t criterion = 0;   // soil criterion code 1..14
    double x_top = 0.0;           // X coordinates (lengths)
    double x_bottom = 0.0;
    std::int32_t n_rows = 0;      // 2: top and bottom
    std::int32_t n_values = 0;    // at most MAX_SOIL_VALUES
    Table1<SoilValueRow, MAX_SOIL_ROWS> rows;  // row 1 top, row 2 bottom
};

}  // namespace pilecap::model
