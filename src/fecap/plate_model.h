// The plate model of a flexible pile cap and the solution arrays of its load
// steps: the two records that every routine of the plate program shares,
// the capacities of their tables and the units of the plate program's files.
//
// Tables are 1-based and column-major (Mat1: (i, j) at [(j - 1) * rows +
// (i - 1)]), one column per item; they are sized from the deck's counts once
// the two control records are read, after the counts have been checked
// against the capacities below.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/table.h"
#include "model/single_precision.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Fixed counts of the flat-shell model.
constexpr std::int32_t PLATE_NDOFN = 6;   // u, v, w, rotations in x-z and y-z, drilling rotation
constexpr std::int32_t PLATE_NDIME = 2;   // plane coordinates x, y
constexpr std::int32_t PLATE_NSTRE = 8;   // membrane forces, moments, shear forces
constexpr std::int32_t PLATE_NPROP = 3;   // Young's modulus, Poisson's ratio, thickness
constexpr std::int32_t MAX_ELEM_NODES = 9;
constexpr std::int32_t MAX_GAUSS_POINTS = 9;
constexpr std::int32_t FRONT_MIN_CAPACITY = 60;

// Capacities of a plate model deck. element_matrices holds 48 x 48 doubles
// per eight-node element (18 kB), so the element count bounds the memory.
constexpr std::int32_t MAX_PLATE_NODES = 40000;
constexpr std::int32_t MAX_PLATE_ELEMENTS = 10000;
constexpr std::int32_t MAX_PLATE_RECORDS = 40000;  // each optional block of the deck

// Terms whose magnitude lies below this value are skipped (loads, springs,
// front updates): the single-precision 1e-30, widened.
constexpr double PLATE_LOAD_SKIP = f32(1e-30f);

// Units of the plate program's files.
enum PlateUnit : int {
    U_PLATE_DECK = 60,     // the fixed-format model deck, read
    U_PLATE_LISTING = 61,  // echo, diagnoses, displacements, reactions, stresses
    U_PLATE_STEP = 62,     // step-data post file
    U_PLATE_LOG = 63,      // step and iteration lines, end messages
    U_PLATE_DEBUG = 64,    // debug trace "fort.9"
};

// What the rigid cap applies per iteration that the plate of an analysis
// point of the run applies as its twin (fecap/plate_twin_features.h): the
// group reduction factors by the direction of movement and an embedded
// cap's resistance, both read from the plate's movement as a rigid body.
struct PlateCapFeatures {
    bool group_factors = false;          // group reduction options 1 to 4
    bool embedded_cap = false;           // an embedded cap whose lateral model resists
    std::array<double, 6> cap_load{};    // the point's cap load at the origin, group axes
    std::int32_t pure_torsion = 0;       // that load is a torque about the vertical alone
    std::vector<double> weight;          // [n - 1]: node n's share of the plan's area
    std::array<double, 36> fit{};        // inverse of the rigid fit's normal matrix, column by column
    bool fitted = false;                 // the fit's matrix is regular
    std::array<double, 6> cap_force{};   // the embedded cap's force at its last evaluation
};

struct PlateModel {
    std::string title;  // 72 characters, as read with "(12A6)"

    // First control record, in the deck's order.
    std::int32_t NPOIN = 0, NELEM = 0, NMATS = 0, NNODE = 0, NGAUS = 0, NVFIX = 0;
    std::int32_t NNLOD = 0, NNSTI = 0, NDLOD = 0, NDSTI = 0, NCLOD = 0, NCSTI = 0;
    std::int32_t NELOD = 0, NESTI = 0, NCTSTI = 0, pile_coupling = 0;
    // Second control record.
    double DT = 0.0, TINI = 0.0, TEND = 0.0, DTMIN = 0.0;
    std::int32_t MAXITER = 0;
    double TOLER = 0.0;
    // The first concentrated load point that no element holds (0: none):
    // the load would be lost, so the deck is not analysed.
    std::int32_t unlocated_load = 0;

    // Counts the deck does not carry (set_fixed_counts).
    std::int32_t NDOFN = PLATE_NDOFN, NDIME = PLATE_NDIME, NSTRE = PLATE_NSTRE, NTYPE = 0;
    std::int32_t NPROP = PLATE_NPROP, NCASE = 1, NEVAB = 0;
    std::int32_t membrane_dofs = 2, membrane_strains = 3, membrane_evab = 0;
    std::int32_t plate_dofs = 3, plate_strains = 5, plate_evab = 0;
    std::int32_t front_capacity = FRONT_MIN_CAPACITY;  // set by CHECK2
    std::array<std::int32_t, 24> check_errors{};       // error n at [n - 1]

    Mat1<double> node_coords;         // NDIME x NPOIN
    Vec1<std::int32_t> node_labels;   // NPOIN
    Mat1<std::int32_t> element_nodes; // NNODE x NELEM
    Vec1<std::int32_t> element_material, element_labels;  // NELEM
    Vec1<std::int32_t> fixed_nodes;   // NVFIX
    Mat1<std::int32_t> fixed_codes;   // NDOFN x NVFIX: 1 prescribed, 0 free, 2 free with reaction
    Mat1<double> fixed_values;        // NDOFN x NVFIX
    Mat1<double> material_props;      // NPROP x NMATS: E, nu, t
    Vec1<std::int32_t> nodal_load_nodes;   Mat1<double> nodal_load_values;   // NNLOD
    Vec1<std::int32_t> nodal_stiff_nodes;  Mat1<double> nodal_stiff_values;  // NNSTI
    Vec1<std::int32_t> dist_load_elements; Mat1<double> dist_load_values;    // NDLOD
    Vec1<std::int32_t> dist_stiff_elements; Mat1<double> dist_stiff_values;  // NDSTI
    // Point tables: x, y as read; natural coordinates (xi, eta) once located.
    Mat1<double> conc_load_points, conc_load_values;   Vec1<std::int32_t> conc_load_elements;   // NCLOD
    Mat1<double> conc_stiff_points, conc_stiff_values; Vec1<std::int32_t> conc_stiff_elements;  // NCSTI
    Mat1<std::int32_t> edge_load_ids;  Mat1<double> edge_load_values;   // 3 x NELOD: element, side, DOF
    Mat1<std::int32_t> edge_stiff_ids; Mat1<double> edge_stiff_values;  // 3 x NESTI
    Mat1<double> pile_points;          Vec1<std::int32_t> pile_elements; // NCTSTI; point k is pile k

    PlateCapFeatures cap_features;  // none unless the plate is a point of the run
};

struct PlateSolution {
    Vec1<double> ASDIS;   // NDOFN x NPOIN: total displacement at the last converged step
    Vec1<double> TSDIS;   // increment of the current step
    Vec1<double> DSDIS;   // correction of the current iteration
    Vec1<double> element_rhs;       // NEVAB x NELEM
    Vec1<double> element_matrices;  // NEVAB x NEVAB x NELEM, each element's matrix row by row
    Vec1<double> nodal_rhs;         // NDOFN x NPOIN; the reactions after the solution
    Mat1<double> stress_sums;       // NSTRE x NPOIN
    Vec1<double> weight_sums;       // NPOIN
    std::int32_t step = 0;
    double TCUR = 0.0;
    double dt_current = 0.0;
    std::int32_t ITER = 0;
};

// Sets the counts that the deck does not carry (NEVAB and the part sizes
// follow NNODE).
void set_fixed_counts(PlateModel& m);

// Name of the first count of the control records above its capacity, or
// empty when every count fits. Negative counts are left to the deck checks.
std::string plate_count_over_capacity(const PlateModel& m);

// Creates every table of the model with the extents of its counts (a
// negative count gives an empty table). The counts must fit the capacities.
void size_plate_tables(PlateModel& m);

// Creates the solution arrays for the model's counts, all zero.
void size_plate_solution(PlateSolution& s, const PlateModel& m);

}  // namespace pilecap::fecap
