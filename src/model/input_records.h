// Input records of the run: the problem title, the control line, the pile
// cap, the load cases and combinations with their envelope options, and the
// distributed-load and soil-movement sets. The records of the foundation
// (pile groups, pile properties, cross sections, soil layers) are declared
// in input_foundation_types.h and the optional curve and factor tables in
// input_optional_types.h. All of them are held in one struct, InputRecords,
// renewed whole at the start of every run; each keeps its plain name as a
// reference into it.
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
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/solve_control.h"
#include "model/table.h"
#include "model/input_foundation_types.h"
#include "model/input_optional_types.h"
#include "model/case_state.h"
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

// ------------------------------------------------------------ shared constants

// Constants shared by every stage, stored by the input reader at the start
// of each run.
struct SharedConstants {
    // The shared pi cell: the reader stores the single-precision value of
    // 3.14159; the pile-table builder replaces it by the exact double value
    // before any formula reads it.
    double pi = 0.0;
    double tol_1e5 = 0.0;   // 1e-5
    double tol_1e6 = 0.0;   // 1e-6
    double tol_1e14 = 0.0;  // 1e-14
};

// ------------------------------------------------------------ lines of the deck

// Lines of the input deck that a check made after the reading names in its
// message (0: the record was not read). Filled by the reader.
struct LoadCaseLines {
    int type_record = 0;     // record d (load type, stiffness estimation, cap conditions)
    int options_record = 0;  // record e (print options, pushover)
    std::array<int, MAX_STIFFNESS_LEVELS> levels{};  // record j, one line per value
};
struct InputLines {
    // Property set p at [p - 1]: the line of each length section's record.
    std::vector<std::array<int, MAX_SEGMENTS>> property_sections;
    // Cross section s at [s - 1]: the line of its properties record (E2 of an
    // elastic section, N1 of a nonlinear one), and at its bottom (E4 of a
    // tapered section, else the same line).
    std::vector<int> section_properties;
    std::vector<int> section_properties_bottom;
    // Load case i at [i - 1].
    std::vector<LoadCaseLines> load_cases;
};

// The lines kept in input_lines (0 for a record that was not read).
int property_section_line(int set, int section);
int section_properties_line(int cross_section, bool bottom);
const LoadCaseLines& load_case_lines(int load_case);

// The message of an input error found at a line of the deck, in the form
// every check of the input gives it: "INPUT DATA ERROR IN FILE path, LINE n,
// SECTION section, item: what".
std::string input_data_error(int line, std::string_view section, std::string_view item, std::string_view what);

// ------------------------------------------------------------ the run's input

// The large tables of plain numbers among the input records: renewed by
// clearing their bytes (renew_zeroed), so the pages no run has written are
// never touched.
struct InputTables {
    Table1<LoadCase, MAX_LOAD_CASES> load_cases;
    Table1<LoadCombination, MAX_LOAD_COMBINATIONS> load_combinations;
    PileGroup2D pile_group_2d;
    PileGroup3D pile_group_3d;
    Table1<PileProperty, MAX_INPUT_PROPERTY_SETS> pile_properties;
    Table1<UserPyCurveSet, MAX_USER_PY_SETS> user_py_sets;
    Table1<UserAxialCurve, MAX_USER_CURVES> user_axial_curves;
    Table1<UserTorsionCurve, MAX_USER_CURVES> user_torsion_curves;
    Table1<PyModifierSet, MAX_PY_MODIFIER_SETS> py_modifier_sets;
};
static_assert(std::is_trivially_copyable_v<InputTables>, "InputTables is renewed by clearing its bytes");

// The other input records (with texts, sized lists and stated defaults):
// renewed by renew().
struct InputLists {
    InputTitle input_title;
    RunControl run_control;
    PileCap pile_cap;
    CapPassiveModel cap_passive_model;
    FlexibleCapModel flexible_cap_model;

    std::int32_t n_load_cases = 0;
    // An input error that leaves the deck readable and echoable but refuses
    // every analysis (message naming file, line and item; empty when none).
    std::string analysis_refusal;
    InputLines lines;
    EnvelopeOptions case_envelope;
    std::int32_t n_combinations = 0;
    EnvelopeOptions combination_envelope;
    // Sets are numbered by reading order; storage sized from the counts read.
    std::int32_t n_dist_load_sets = 0;
    Vec1<DistributedLoadSet> dist_load_sets;
    std::int32_t n_soil_move_sets = 0;
    Vec1<SoilMovementSet> soil_move_sets;

    // Pile count of every pile loop: n_groups of the table of the analysis type.
    std::int32_t n_piles = 0;
    std::int32_t n_property_sets = 0;
    std::int32_t n_cross_sections = 0;
    Vec1<CrossSection> cross_sections;  // sized from n_cross_sections
    std::int32_t n_soil_layers = 0;
    Table1<SoilLayerInput, MAX_INPUT_SOIL_LAYERS> soil_layers;

    std::int32_t n_py_print = 0;
    Table1<PyPrintRequest, MAX_PY_PRINT_CURVES> py_print_requests;
    std::int32_t n_user_py_sets = 0;
    std::int32_t n_ls_gen = 0;
    Table1<std::int32_t, MAX_PILES> ls_gen_pile;
    std::int32_t n_tr_gen = 0;
    Table1<std::int32_t, MAX_PILES> tr_gen_pile;
    std::int32_t n_user_axial_curves = 0;
    std::int32_t n_user_torsion_curves = 0;
    std::int32_t n_mphi_sets = 0;
    Vec1<MomentCurvatureInput> mphi_sets;  // sized n_mphi_sets
    // Section curves and characteristic points: block b of each list belongs
    // to cross section b; the _y blocks (bending about y) are read in 3D only.
    std::int32_t n_section_mphi_blocks = 0;
    Vec1<SectionMphiBlock> section_mphi_z;
    Vec1<SectionMphiBlock> section_mphi_y;
    std::int32_t n_section_point_blocks = 0;
    Vec1<SectionPointBlock> section_points_z;
    Vec1<SectionPointBlock> section_points_y;
    std::int32_t n_py_modifier_sets = 0;
    GlobalSoilMovement global_soil_movement;
    CurveExportOptions curve_export_options;
    SharedConstants shared_constants;
};

// Every input record of the run.
struct InputRecords {
    InputTables tables;
    InputLists lists;
};

inline InputRecords input_records{};

// Renews every input record (the shared constants included) to its start-of-run
// value (0, or the defaults stated above): the whole of InputRecords, so a
// record added to it later is renewed too.
void reset_input_records();

// The records by their plain names, read-only. Only their owners write them,
// through input_records itself: the input layer (the reader and the unit
// conversion) and this layer (defaults of the load cases, the pile count).
inline const Table1<LoadCase, MAX_LOAD_CASES>& load_cases = input_records.tables.load_cases;
inline const Table1<LoadCombination, MAX_LOAD_COMBINATIONS>& load_combinations =
    input_records.tables.load_combinations;
inline const PileGroup2D& pile_group_2d = input_records.tables.pile_group_2d;
inline const PileGroup3D& pile_group_3d = input_records.tables.pile_group_3d;
inline const Table1<PileProperty, MAX_INPUT_PROPERTY_SETS>& pile_properties = input_records.tables.pile_properties;
inline const Table1<UserPyCurveSet, MAX_USER_PY_SETS>& user_py_sets = input_records.tables.user_py_sets;
inline const Table1<UserAxialCurve, MAX_USER_CURVES>& user_axial_curves = input_records.tables.user_axial_curves;
inline const Table1<UserTorsionCurve, MAX_USER_CURVES>& user_torsion_curves =
    input_records.tables.user_torsion_curves;
inline const Table1<PyModifierSet, MAX_PY_MODIFIER_SETS>& py_modifier_sets = input_records.tables.py_modifier_sets;

inline const InputTitle& input_title = input_records.lists.input_title;
inline const RunControl& run_control = input_records.lists.run_control;
inline const PileCap& pile_cap = input_records.lists.pile_cap;
inline const CapPassiveModel& cap_passive_model = input_records.lists.cap_passive_model;
inline const FlexibleCapModel& flexible_cap_model = input_records.lists.flexible_cap_model;
inline const std::int32_t& n_load_cases = input_records.lists.n_load_cases;
inline const std::string& analysis_refusal = input_records.lists.analysis_refusal;
inline const InputLines& input_lines = input_records.lists.lines;
inline const EnvelopeOptions& case_envelope = input_records.lists.case_envelope;
inline const std::int32_t& n_combinations = input_records.lists.n_combinations;
inline const EnvelopeOptions& combination_envelope = input_records.lists.combination_envelope;
inline const std::int32_t& n_dist_load_sets = input_records.lists.n_dist_load_sets;
inline const Vec1<DistributedLoadSet>& dist_load_sets = input_records.lists.dist_load_sets;
inline const std::int32_t& n_soil_move_sets = input_records.lists.n_soil_move_sets;
inline const Vec1<SoilMovementSet>& soil_move_sets = input_records.lists.soil_move_sets;
inline const std::int32_t& n_piles = input_records.lists.n_piles;
inline const std::int32_t& n_property_sets = input_records.lists.n_property_sets;
inline const std::int32_t& n_cross_sections = input_records.lists.n_cross_sections;
inline const Vec1<CrossSection>& cross_sections = input_records.lists.cross_sections;
inline const std::int32_t& n_soil_layers = input_records.lists.n_soil_layers;
inline const Table1<SoilLayerInput, MAX_INPUT_SOIL_LAYERS>& soil_layers = input_records.lists.soil_layers;
inline const std::int32_t& n_py_print = input_records.lists.n_py_print;
inline const Table1<PyPrintRequest, MAX_PY_PRINT_CURVES>& py_print_requests = input_records.lists.py_print_requests;
inline const std::int32_t& n_user_py_sets = input_records.lists.n_user_py_sets;
inline const std::int32_t& n_ls_gen = input_records.lists.n_ls_gen;
inline const Table1<std::int32_t, MAX_PILES>& ls_gen_pile = input_records.lists.ls_gen_pile;
inline const std::int32_t& n_tr_gen = input_records.lists.n_tr_gen;
inline const Table1<std::int32_t, MAX_PILES>& tr_gen_pile = input_records.lists.tr_gen_pile;
inline const std::int32_t& n_user_axial_curves = input_records.lists.n_user_axial_curves;
inline const std::int32_t& n_user_torsion_curves = input_records.lists.n_user_torsion_curves;
inline const std::int32_t& n_mphi_sets = input_records.lists.n_mphi_sets;
inline const Vec1<MomentCurvatureInput>& mphi_sets = input_records.lists.mphi_sets;
inline const std::int32_t& n_section_mphi_blocks = input_records.lists.n_section_mphi_blocks;
inline const Vec1<SectionMphiBlock>& section_mphi_z = input_records.lists.section_mphi_z;
inline const Vec1<SectionMphiBlock>& section_mphi_y = input_records.lists.section_mphi_y;
inline const std::int32_t& n_section_point_blocks = input_records.lists.n_section_point_blocks;
inline const Vec1<SectionPointBlock>& section_points_z = input_records.lists.section_points_z;
inline const Vec1<SectionPointBlock>& section_points_y = input_records.lists.section_points_y;
inline const std::int32_t& n_py_modifier_sets = input_records.lists.n_py_modifier_sets;
inline const GlobalSoilMovement& global_soil_movement = input_records.lists.global_soil_movement;
inline const CurveExportOptions& curve_export_options = input_records.lists.curve_export_options;
inline const SharedConstants& shared_constants = input_records.lists.shared_constants;

}  // namespace pilecap::model

