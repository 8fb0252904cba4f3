// Input records of the run: the problem title, the control line, the pile
// cap, the load cases and combinations with their envelope options, and the
// distributed-load and soil-movement sets. The foundation tables (pile
// groups, pile properties, cross sections, soil layers) are in
// input_foundation.h and the optional curve and factor tables in
// input_optional.h; this header includes both.
//
// Every table has a named capacity and a count; the input reader refuses a
// count above the capacity. Lengths are stored in the units of the file until
// INPUTCONV converts them in place to internal units (feet to inches in
// English files; see units.h). Values that the file does not give read as 0
// after the per-run reset, unless a default is stated here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/solve_control.h"
#include "model/table.h"
#include "model/input_foundation.h"
#include "model/input_optional.h"
#include "model/layers.h"

namespace pilecap::model {

constexpr int TITLE_WIDTH = 80;             // fixed-format text lines and names
constexpr int N_CONTROL_ITEMS = 24;         // integers of the control line
constexpr int N_COLUMN_FLAGS = 25;          // result-column print flags
constexpr int MAX_LOAD_CASES = 100;
constexpr int MAX_CONC_LOADS = 100;         // per load case
constexpr int MAX_DIST_LOAD_ENTRIES = 100;  // per load case
constexpr int MAX_SOIL_MOVE_ENTRIES = 100;  // per load case
constexpr int MAX_STIFFNESS_LEVELS = 25;    // per load case
constexpr int MAX_PUSHOVER_FACTORS = 24;    // per load case
constexpr int N_PUSHOVER_FIXED = 8;         // UX/FX UY/FY RZ/MZ UZ/FZ RY/MY RX/MX, dist. load, soil movement
constexpr int N_CAP_DOF = 6;
constexpr int MAX_LOAD_COMBINATIONS = 100;
constexpr int MAX_COMB_TERMS = 100;         // per combination
constexpr int MAX_LOAD_SETS = 2500;         // distributed-load sets, and soil-movement sets
constexpr int MAX_SET_POINTS = 201;         // per set

// ------------------------------------------------------------ title, control

struct InputTitle {
    std::string title;         // 80 columns, blank padded
    std::string version_line;  // 80 columns, blank padded
};

struct RunControl {
    std::int32_t units_system = 0;            // 1 English, 2 SI, other: generic labels, English conversions
    std::int32_t analysis_type = 0;           // 2 = 2D, 3 = 3D
    std::int32_t cap_passive_option = 0;      // >= 1 embedded cap; 2 short, > 2 full CapPassiveModel record
    std::int32_t flexible_cap_option = 0;     // > 0 plate model of the cap; 2 writes the model files only
    std::int32_t user_py_curves = 0;          // 1: user p-y curve section present
    std::int32_t user_axial_curves = 0;       // 1: user axial curve section present
    std::int32_t user_torsion_curves = 0;     // 1: user torque-rotation section present
    std::int32_t group_reduction_option = 0;  // 0..4; 3 and 4 read the predefined movement
    std::int32_t nonlinear_ei = 0;            // > 0 bending stiffness from moment-curvature sets
    std::int32_t nonsymmetric_sections = 0;   // 1: section curve records carry one more value
    std::int32_t print_axial_load_factor = 0;
    std::int32_t print_py_curves = 0;         // 1: p-y print list present
    std::int32_t discarded = 0;               // item 13, read and dropped
    std::int32_t average_diameter = 0;
    std::int32_t batter_depth_adjust = 0;
    std::int32_t layered_eq_depth = 0;
    std::int32_t eq_depth_on_type_change = 0;
    std::int32_t generate_axial_curves = 0;
    std::int32_t extend_axial_curves = 0;
    std::int32_t force_in_kips = 0;           // 1 (English): reports print kips
    std::int32_t depth_reduction_factors = 0; // 1: reduction-factor section present
    std::int32_t global_soil_movement = 0;    // 1: global soil-movement section present
    std::int32_t curve_export = 0;            // 1: curve export section present
    std::int32_t curve_export_binary = 0;     // not 0: CurveDataFile holds unformatted records

    // Predefined movement combined with the group reduction factors
    // (group_reduction_option 3 or 4); 1.0 when the file gives none.
    double predefined_move_y = 1.0;
    double predefined_move_z = 1.0;
};

// ------------------------------------------------------------ pile cap

struct PileCap {
    double length_yy = 0.0;     // length along Y (a length)
    double width_zz = 0.0;      // width along Z (a length)
    double thickness_xx = 0.0;  // thickness along X (a length)
    double eq_diameter = 0.0;   // equivalent diameter (a length)
    double reserved = 0.0;      // read, not used
    double plan_width_zz = 0.0; // width along Z as read (width_zz may be replaced for the passive resistance)
};

// Passive resistance of an embedded cap (cap_passive_option >= 1).
struct CapPassiveModel {
    std::int32_t lateral_model = 0;  // 0 equivalent lateral load, else lateral springs
    std::int32_t soil_model = 0;     // 0 layer data, 1 model from soil parameters, other: k50, f_ult, y_max
    std::int32_t increments = 2;     // increments of the cap face member
    double k50 = 0.0;
    double f_ult = 0.0;
    double y_max = 0.0;
};

// Plate model of a flexible cap (flexible_cap_option > 0).
struct FlexibleCapModel {
    double origin_offset_y = 0.0;
    double origin_offset_z = 0.0;
    std::int32_t n_elements_y = 0;
    std::int32_t n_elements_z = 0;
    double young_modulus = 0.0;
    double poisson_ratio = 0.0;
};

// ------------------------------------------------------------ load cases

// Envelope options of one series (load cases, or load combinations).
struct EnvelopeOptions {
    std::int32_t envelope = 0;       // > 0: envelopes reported, column flags read
    std::int32_t print_option = 0;
    std::int32_t print_every_n = 0;
    std::int32_t reserved = 0;
    std::array<std::int32_t, N_COLUMN_FLAGS> column_flags{};  // flag k at [k - 1]
};

struct ConcentratedLoad {
    double vertical = 0.0;      // force along X
    double horizontal_y = 0.0;
    double moment_z = 0.0;
    double horizontal_z = 0.0;
    double moment_y = 0.0;
    double moment_x = 0.0;
    double x = 0.0, y = 0.0, z = 0.0;  // point of application (lengths)
};

// Specified displacements and loads of the cap; dof in concentrated-load
// order: 1 X, 2 Y, 3 rotation Z, 4 Z, 5 rotation Y, 6 rotation X.
struct CapCondition {
    std::array<std::int32_t, N_CAP_DOF> dof_kind{};  // 0 displacement given, 1 load given, other both
    std::array<double, N_CAP_DOF> displacement{};    // dof d at [d - 1]
    std::array<double, N_CAP_DOF> load{};
    std::array<double, 3> location{};                // x, y, z (lengths)
};

// A distributed-load or soil-movement entry: sets laid on a range of piles.
struct PileRangeEntry {
    std::int32_t number = 0;      // read, not used
    std::int32_t axis = 0;        // distributed load: 0 local, else global; soil movement: 1 local, else global
    std::int32_t first_pile = 0;
    std::int32_t last_pile = 0;
    std::int32_t pile_step = 0;
    std::int32_t set_y = 0;       // set acting in Y (0 none)
    double factor_y = 0.0;
    std::int32_t set_z = 0;       // set acting in Z (0 none)
    double factor_z = 0.0;
};
using DistLoadEntry = PileRangeEntry;
using SoilMoveEntry = PileRangeEntry;

// The control values of records a, b and e are those of SolveControl.
struct LoadCase : SolveControl {
    // record a
    std::int32_t number = 0;
    std::int32_t reserved_a = 0;
    std::int32_t n_cycles = 0;
    // record c
    FixedText<TITLE_WIDTH> name;       // 80 columns as they stand
    // record d
    std::int32_t load_type = 0;
    std::int32_t stiffness_mode = 0;
    std::int32_t stiffness_print = 0;
    std::int32_t stiffness_print2 = 0;
    std::int32_t reserved_d1 = 0;
    std::int32_t reserved_d2 = 0;
    std::int32_t dist_load_totals = 0;
    std::int32_t has_cap_conditions = 0;  // 1: CapCondition records follow
    // record e
    double scale_factor = 0.0;
    std::int32_t not_analysed = 0;
    std::int32_t pushover = 0;
    std::int32_t n_pushover_factors = 0;  // replaced by the count of record l
    // record f
    std::int32_t reserved_f = 0;
    // record g
    std::array<std::int32_t, N_COLUMN_FLAGS> column_flags{};
    // record h
    std::int32_t n_conc_loads = 0;
    Table1<ConcentratedLoad, MAX_CONC_LOADS> conc_loads;
    // record i
    std::int32_t n_dist_loads = 0;
    Table1<DistLoadEntry, MAX_DIST_LOAD_ENTRIES> dist_loads;
    // record j
    std::int32_t n_stiffness_levels = 0;
    Table1<double, MAX_STIFFNESS_LEVELS> stiffness_levels;
    // record k
    CapCondition cap_conditions;
    // record l
    Table1<double, MAX_PUSHOVER_FACTORS> pushover_factors;
    std::array<std::int32_t, N_PUSHOVER_FIXED> pushover_fixed{};  // 0 follows the factor, else constant
    // record m
    std::int32_t n_soil_moves = 0;
    Table1<SoilMoveEntry, MAX_SOIL_MOVE_ENTRIES> soil_moves;
};

// ------------------------------------------------------------ combinations

struct CombinationTerm {
    std::int32_t load_case = 0;  // position in the load-case section (1 = first case read)
    double factor = 0.0;
};

// The control values of records a, b and e are those of SolveControl.
struct LoadCombination : SolveControl {
    // record a
    std::int32_t number = 0;
    std::int32_t reserved_a = 0;
    std::int32_t n_cycles = 0;
    // record c
    FixedText<TITLE_WIDTH> name;
    // record d
    double bending_rf = 0.0;
    double shear_rf = 0.0;
    std::int32_t n_terms = 0;  // replaced by the count of record h
    // record e
    std::int32_t not_analysed = 0;
    // record f
    std::int32_t reserved_f = 0;
    // record g
    std::array<std::int32_t, N_COLUMN_FLAGS> column_flags{};
    // records h, i
    Table1<CombinationTerm, MAX_COMB_TERMS> terms;
};

// ------------------------------------------------------------ load sets

// Depth curve of distributed load (load) or of soil movement (movement);
// depth measured along the pile from its head.
struct DistributedLoadSet {
    std::int32_t n_points = 0;
    Table1<double, MAX_SET_POINTS> depth;
    Table1<double, MAX_SET_POINTS> load;
};
struct SoilMovementSet {
    std::int32_t n_points = 0;
    Table1<double, MAX_SET_POINTS> depth;
    Table1<double, MAX_SET_POINTS> movement;
};

// ------------------------------------------------------------ global instances

inline InputTitle input_title{};
inline RunControl run_control{};
inline PileCap pile_cap{};
inline CapPassiveModel cap_passive_model{};
inline FlexibleCapModel flexible_cap_model{};

inline std::int32_t n_load_cases = 0;

// An input error that leaves the deck readable and echoable but refuses
// every analysis (message naming file, line and item; empty when none).
inline std::string analysis_refusal{};
inline EnvelopeOptions case_envelope{};
inline Table1<LoadCase, MAX_LOAD_CASES> load_cases{};

inline std::int32_t n_combinations = 0;
inline EnvelopeOptions combination_envelope{};
inline Table1<LoadCombination, MAX_LOAD_COMBINATIONS> load_combinations{};

// Sets are numbered by reading order; storage sized from the counts read.
inline std::int32_t n_dist_load_sets = 0;
inline Vec1<DistributedLoadSet> dist_load_sets{};
inline std::int32_t n_soil_move_sets = 0;
inline Vec1<SoilMovementSet> soil_move_sets{};

// Clears every input record to its start-of-run value (0, or the defaults
// stated above).
void reset_input_records();

}  // namespace pilecap::model

