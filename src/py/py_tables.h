// The p-y evaluation of a pile wired to the model tables: the pile's view of
// the tables, the soil lookups behind the criteria, PYCURVE, and the depth
// modifiers and soil movement at the nodes of a pile.
#pragma once

#include <cstdint>

#include "model/pile_job.h"
#include "py/py_frame.h"
#include "py/layers.h"

namespace pilecap::py {

// Soil and pile lookups of one pile through the shared lookup routines.
struct TableSoil final : PySoilSource {
    std::int32_t pile = 1, property_set = 1, units_system = 1, static_loading = 1;
    double cohesion(double x, std::int32_t& status) const override;
    double cohesion_avg(double x, std::int32_t& status) const override;
    double unit_weight_avg(double x, std::int32_t& status) const override;
    double e50(double x) const override;
    double k(double x) const override;
    double j(double x) const override;
    double e50_soft_default(double c) const override;
    double e50_stiff_default(double c) const override;
    double rock_modulus(double x) const override;
    double k_clay_default(double c) const override;
    double phi(double x, std::int32_t& status) const override;
    double phi_in_layer(double x, int L, std::int32_t& status) const override;
    double k_sand_default(double phi, double g) const override;
    double k_cphi_default(double phi, double c, double g) const override;
    double diameter(double s) const override;
    double clay_as(double x) const override;
    double clay_ac(double x) const override;
    double chart(double x, const double values[10], const double ratios[10]) const override;
};

// Everything one pile solve keeps between its iterations: the records in
// use are the workspace's own or those kept for the pile from an earlier
// solve; the nodes above the ground, which every evaluation clears.
struct PyPileSolve {
    TableSoil soil;
    PyPileView view;
    PyWorkspace ws;
    std::span<const PyNodeRecord> records;
    PyAboveGround above;
};

// Fills the view of pile i (property set pset; group factors of factor pile
// f in curve output, of pile i itself in solution) from the tables; the job
// says whether the evaluation solves or produces whole curves (printed or
// stored).
void py_view_from_tables(const PileJob& job, std::int32_t pset, std::int32_t i, std::int32_t f, PyPileSolve& solve);

// PYCURVE: p and secant Es at every node of pile i (arrays hold node k at
// [k - 1], k = 1..n_increments + 1). y is each node's deflection relative to
// the soil (y - s; signed in one plane, the length of that vector in two):
// the curve is read at its magnitude and p opposes it. Run status in/out: a soil lookup
// beyond its curve sets it; the remaining layers are still evaluated and the
// nodes above the ground are then not cleared.
void PYCURVE(const PileJob& job, std::int32_t pset, std::int32_t& status, std::int32_t i, std::int32_t f,
             const double* y, double* es, double* p);

// PYUSERPILE(job, i, y, es, p): soil resistance of every node of
// pile i from the pile's own user p-y set (py_set(i) > 0 with user_py_curves
// 1). Arrays in slot order, NODE_SLOTS elements, node k (1 = head) at
// element k + 3, that is [k + 2]: deflection y relative to the soil (as
// PYCURVE takes it) in; secant modulus es and the soil reaction p out. The
// cap-level point reads the job's cap movement (relative to the soil). Curves that stop above a node: the message,
// PF_PY_TOO_SHORT, and the nodes from there on keep what the caller passed.
void PYUSERPILE(const PileJob& job, std::int32_t i, const double* y, double* es, double* p);
// The same split in two for a pile solve: PYUSERPREPARE once per solve (the
// view of pile i, its node depths and the curve search), PYUSEREVALUATE once
// per iteration with the arrays of PYUSERPILE.
void PYUSERPREPARE(const PileJob& job, py::PyPileSolve& solve, std::int32_t i);
void PYUSEREVALUATE(const py::PyPileSolve& solve, const double* y, double* es, double* p);

// The same split for a pile solve: PYPREPARE once per solve (what does not
// depend on the deflection, the nodes above the ground among it; the records
// kept from the pile's previous solve when nothing they depend on has
// changed), PYEVALUATE once per iteration (closing step included when the
// preparation left the status at 0), with the node depths of the preparation.
void PYPREPARE(const PileJob& job, py::PyPileSolve& solve, std::int32_t pset, std::int32_t i, std::int32_t& status);
void PYEVALUATE(const py::PyPileSolve& solve, std::int32_t status, const double* y, double* es, double* p);

// Cycle count of the analysis about to start: liquefied sand takes it as 1
// when it is 0 or less, at the start of every pass. With a liquefied-sand
// layer in the profile this is done once here, before the pile loops, so no
// pile writes the shared cell.
void LIQSANDCYCLES();

// REDFACDEPTH: modifier set of pile i and the p- and y-modifiers at x.
void REDFACDEPTH(std::int32_t i, std::int32_t& set, double x, double& pm, double& ym);
// SMDATANODEY, SMDATANODEZ: the global soil movement laid on pile i, first
// and second lateral component, at its nodes (values[k - 1] for node k),
// times the job's movement scale.
void SMDATANODEY(const PileJob& job, std::int32_t i, double* values);
void SMDATANODEZ(const PileJob& job, std::int32_t i, double* values);
// NODEZERO: elements 1..n of a node array of pile i set to 0.
void NODEZERO(std::int32_t i, double* values);

}  // namespace pilecap::py
