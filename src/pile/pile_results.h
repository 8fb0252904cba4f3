// Results of the current analysis carried from the pile solutions to the
// reports, and their running maxima and minima over a series of load cases
// or of load combinations (the envelopes).
//
// The lateral pile solutions fill them on the final pass at the converged
// cap displacement (TOPENV, PILEREC, NODEENV), the group solvers fold the
// cap values in (CAPENV), and the reports
// read them. While CaseControl.series_counter is 1 (the first analysis of a
// series) every envelope routine first sets maximum and minimum to the
// current value, so envelopes never mix series. A value equal to the stored
// extreme, or a NaN, never replaces it.
//
// Pile rows i = 1..n_piles (+1 for the embedded-cap member); node rows
// j = 0..n of a pile with n increments. The fixed tables are 1-based
// Table2 (column-major); the node tables are sized from the actual counts
// by ensure_pile_results() (see there) and indexed (j, c, i) at
// [((i - 1) * RESULT_COLUMNS + (c - 1)) * node_rows + j].
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/pile_table.h"
#include "model/table.h"
#include "pile/layers.h"

namespace pilecap::pile {

inline constexpr int RESULT_COLUMNS = 29;   // quantities along a pile
inline constexpr int TOP_COLUMNS = 26;      // pile-head values, structure block 1-13 then pile block 14-26
inline constexpr int RECORD_SLOTS = 207;    // rows of a packed record: node j in row j + 4
inline constexpr int RESULT_NODE_ROWS = 201;  // nodes of a pile at most (200 increments)

// Columns of the packed record and of PileDistribution / NodeEnvelope.
enum ResultColumn : int {
    RC_AXIAL_DISP = 1, RC_DEFL_Y = 2, RC_DEFL_Z = 3, RC_DEFL_RES = 4,
    RC_DISP_X = 5, RC_DISP_Y = 6, RC_DISP_Z = 7, RC_DISP_YZ = 8,
    RC_MOMENT_Y = 9, RC_MOMENT_Z = 10, RC_MOMENT_RES = 11,
    RC_SHEAR_Y = 12, RC_SHEAR_Z = 13, RC_SHEAR_RES = 14,
    RC_SOIL_Y = 15, RC_SOIL_Z = 16, RC_SOIL_RES = 17,
    RC_AXIAL_FORCE = 18, RC_STRESS = 19, RC_EI_Y = 20, RC_EI_Z = 21,
    RC_LOAD_Y = 22, RC_LOAD_Z = 23, RC_MOMENT_RATIO = 24, RC_SHEAR_RATIO = 25,
    RC_ROTATION_Y = 26, RC_ROTATION_Z = 27, RC_HINGE_Y = 28, RC_HINGE_Z = 29,
};

// Pile-head values of the current analysis, value(c, i), c = 1..26:
// 3D: 1-6 head displacement in structure axes, 7-12 head forces in structure
// axes, 13 stress at the head, 14-19 head displacement in pile axes, 20-25
// head forces in pile axes (axial force, shear_y, shear_z, torque, m_z, -m_y),
// 26 stress at the head.
// 2D: 1 X, 2 Y, 3 rotation, 4 force X, 5 force Y, 6 moment, 7 stress (global);
// 14 axial displacement, 15 lateral displacement, 16 rotation, 17 axial force,
// 18 lateral force, 19 moment, 20 stress (pile axes); other columns untouched.
// TOP_COLUMNS rows, one column per pile row of the run (size_pile_heads).
struct PileTopResults {
    Mat1<double> value;
};
struct PileTopEnvelope {
    Mat1<double> max;
    Mat1<double> min;
};
// Cap load and displacement at the origin: maximum and minimum (2D: 1-3).
struct CapEnvelope {
    std::array<double, 6> load_max{};
    std::array<double, 6> disp_max{};
    std::array<double, 6> load_min{};
    std::array<double, 6> disp_min{};
};

// Values per node row j (0..node_rows-1), column c and pile i; heap storage
// sized by ensure_pile_results(), zero until a pile writes its rows.
struct NodeResultTable {
    ZeroedBlock<double> data;
    int node_rows = 0;
    int piles = 0;
    bool holds(int j, int i) const { return j >= 0 && j < node_rows && i >= 1 && i <= piles; }
    double& operator()(int j, int c, int i) {
        return data[(static_cast<std::size_t>(i - 1) * RESULT_COLUMNS + static_cast<std::size_t>(c - 1)) *
                        static_cast<std::size_t>(node_rows) + static_cast<std::size_t>(j)];
    }
    double operator()(int j, int c, int i) const {
        return data[(static_cast<std::size_t>(i - 1) * RESULT_COLUMNS + static_cast<std::size_t>(c - 1)) *
                        static_cast<std::size_t>(node_rows) + static_cast<std::size_t>(j)];
    }
};

// Distributions along every pile of the current analysis: value(j, c, i).
struct PileDistribution {
    NodeResultTable value;
};
// Maxima and minima per node over the current series: max(j, c, i), min(j, c, i).
struct NodeEnvelope {
    NodeResultTable max;
    NodeResultTable min;
};

// Equivalent springs of the last stiffness-estimation pass (3D: both
// springs; 2D: node_spring_y only, torsional_stiffness unused). Head values
// per pile i; node values (j, i), j = 0..n, in node_distance(j, i) etc.
struct EquivalentSpringResults {
    Table1<double, PILE_SLOTS> head_axial_force;
    Table1<double, PILE_SLOTS> axial_stiffness;
    Table1<double, PILE_SLOTS> torsional_stiffness;
    Table1<double, PILE_SLOTS> increment_length;
    Table1<std::int32_t, PILE_SLOTS> n_nodes;  // nodes written for pile i (n + 1)
    int node_rows = 0;
    int piles = 0;
    ZeroedBlock<double> distance;  // (j, i) at [(i - 1) * node_rows + j]
    ZeroedBlock<double> spring_y;
    ZeroedBlock<double> spring_z;
    // Bending stiffness of each node in the state of the pass (plane y, and
    // plane z in 3D): the secant stiffness with nonlinear bending, else the
    // section's.
    ZeroedBlock<double> ei_y;
    ZeroedBlock<double> ei_z;
    bool holds(int j, int i) const { return j >= 0 && j < node_rows && i >= 1 && i <= piles; }
    double& node_ei_y(int j, int i) { return ei_y[at(j, i)]; }
    double& node_ei_z(int j, int i) { return ei_z[at(j, i)]; }
    double node_ei_y(int j, int i) const { return ei_y[at(j, i)]; }
    double node_ei_z(int j, int i) const { return ei_z[at(j, i)]; }
    double& node_distance(int j, int i) { return distance[at(j, i)]; }
    double& node_spring_y(int j, int i) { return spring_y[at(j, i)]; }
    double& node_spring_z(int j, int i) { return spring_z[at(j, i)]; }
    double node_distance(int j, int i) const { return distance[at(j, i)]; }
    double node_spring_y(int j, int i) const { return spring_y[at(j, i)]; }
    double node_spring_z(int j, int i) const { return spring_z[at(j, i)]; }

private:
    std::size_t at(int j, int i) const {
        return static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(node_rows) + static_cast<std::size_t>(j);
    }
};

// The results and envelopes of a run: one struct, renewed whole at the start
// of every run; each part keeps its plain name as a read-only reference into
// it, and only this layer writes, through pile_results_state itself.
// A member of the current series whose load stepping stopped short of its
// load (case-status 2): its state is folded into the envelopes all the same,
// and the envelope reports name it.
struct StoppedMember {
    std::int32_t index = 0;  // load case or combination
    double percent = 0.0;    // part of the total load reached
};

struct PileResultsState {
    std::vector<StoppedMember> stopped_short;
    PileTopResults pile_top_results;
    PileTopEnvelope pile_top_envelope;
    CapEnvelope cap_envelope;
    PileDistribution pile_distribution;
    NodeEnvelope node_envelope;
    EquivalentSpringResults equivalent_spring_results;
};

inline PileResultsState pile_results_state{};

inline const std::vector<StoppedMember>& stopped_short_members = pile_results_state.stopped_short;
inline const PileTopResults& pile_top_results = pile_results_state.pile_top_results;
inline const PileTopEnvelope& pile_top_envelope = pile_results_state.pile_top_envelope;
inline const CapEnvelope& cap_envelope = pile_results_state.cap_envelope;
inline const PileDistribution& pile_distribution = pile_results_state.pile_distribution;
inline const NodeEnvelope& node_envelope = pile_results_state.node_envelope;
inline const EquivalentSpringResults& equivalent_spring_results = pile_results_state.equivalent_spring_results;

// Packed record of one pile, built by PILEREC and held by the
// caller: (row, column), node j in row j + 4, column-major.
using PileRecord = Table2<double, RECORD_SLOTS, RESULT_COLUMNS>;

// Renews the whole results state (start of a run): every table cleared, the
// sized ones left empty.
void reset_pile_results_state();

// Gives PileTopResults and PileTopEnvelope one column per pile row 1..piles
// (at most PILE_SLOTS), every value 0: on the analysis thread once the pile
// count is read, before any pile solve.
void size_pile_heads(int piles);

// Sizes the node tables (PileDistribution, NodeEnvelope, the node values of
// EquivalentSpringResults) for piles 1..n_piles + 1 and the largest node
// count of the property sets, keeping them when already large enough. Call
// on the analysis thread, outside the parallel pile loops, before a final or
// stiffness pass (the envelope resets call it too). Pile rows the tables do
// not hold are skipped by the writers. Both return true when they laid the
// tables out anew (every value 0), false when they kept them as they were.
bool ensure_pile_results();
bool size_pile_results(int piles, int node_rows);

// TOPENV<P>(i, head_stress, disp_structure, disp_pile, force_structure,
// force_pile): stores the head values of pile i of an analysis over P planes
// (m = 3 P components each) and folds them into PileTopEnvelope: columns
// 1..m the displacement in structure axes, m+1..2m the forces in structure
// axes, 2m+1 the stress; from column 14 the same in pile axes. In 2D the
// columns 8-13 and 21-26 are left as they are.
template <int P>
void TOPENV(std::int32_t i, double head_stress, std::span<const double, 3 * P> disp_structure,
            std::span<const double, 3 * P> disp_pile, std::span<const double, 3 * P> force_structure,
            std::span<const double, 3 * P> force_pile);
extern template void TOPENV<1>(std::int32_t, double, std::span<const double, 3>, std::span<const double, 3>,
                               std::span<const double, 3>, std::span<const double, 3>);
extern template void TOPENV<2>(std::int32_t, double, std::span<const double, 6>, std::span<const double, 6>,
                               std::span<const double, 6>, std::span<const double, 6>);

// PILEREC(record, q, hinge_y, hinge_z): q[c - 1] points at the RECORD_SLOTS
// values of column c (c = 1..29) except the two hinge columns, given by
// hinge_y, hinge_z. A pile of a 2D analysis gives 0 in the columns of plane
// z and of the resultants.
void PILEREC(PileRecord& record, std::span<const double* const, RESULT_COLUMNS> q,
             std::span<const std::int32_t, RECORD_SLOTS> hinge_y, std::span<const std::int32_t, RECORD_SLOTS> hinge_z);

// NODEENV(i, last_slot, record): rows 4..last_slot of the record (nodes
// 0..last_slot - 4) folded into NodeEnvelope and copied into PileDistribution.
void NODEENV(std::int32_t i, std::int32_t last_slot, const PileRecord& record);

// CAPENV<P>(loads, disps): the cap load and displacement at the origin, 3 P
// components each (3D: 6, 2D: 3), folded into CapEnvelope.
template <int P>
void CAPENV(std::span<const double, 3 * P> loads, std::span<const double, 3 * P> disps);
extern template void CAPENV<1>(std::span<const double, 3>, std::span<const double, 3>);
extern template void CAPENV<2>(std::span<const double, 6>, std::span<const double, 6>);

// Notes a member of the current series that stopped at `percent` of its load.
void note_stopped_short(std::int32_t index, double percent);

// ENVEINIT<P>: clears the envelopes at the start of a series of an analysis
// over P planes, and the list of members stopped short. 3D (P = 2): the cap
// envelope and, for piles 1..n_piles, every column of both PileTopEnvelope
// tables and the node envelopes (an embedded-cap member keeps its own). 2D
// (P = 1): components 1-3 of the cap envelope and, for piles 1..n_piles, the
// 14 columns a 2D analysis uses of both PileTopEnvelope tables and the node
// envelopes, so that nothing of another series or an earlier run stays in
// them. Lays the node tables out first
// (ensure_pile_results), so a run whose driver resets the envelopes before
// its first analysis has them sized.
template <int P>
void ENVEINIT();
extern template void ENVEINIT<1>();
extern template void ENVEINIT<2>();

}  // namespace pilecap::pile
