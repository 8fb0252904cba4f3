// Rows that a flexibility point of a stiffness estimation leaves on the point
// and flexibility work files, for the estimation tables to read back.
#include <array>
#include <cmath>

#include "cap/cap_branches.h"
#include "io/file_units.h"
#include "model/estimation_state.h"
#include "model/solver_state.h"

namespace pilecap {

namespace {

// A force below 1e-14 (in single precision) has no displacement per unit
// force: the raw displacements are written.
constexpr double NO_FORCE = 9.9999998245167e-15;

}  // namespace

// Level n = level_index, loaded degree of freedom d = point_index, applied
// force p = load(d): the point file gets (n, p, u) and (n, u / p), the
// flexibility file (n, u / p).
void flexibility_point_records(const CapSolveWork& w, const CapVector& load) {
    const EstimationState& e = estimation;
    const std::int32_t n = e.level_index;
    const int d = e.point_index;
    const double p = d >= 1 && d <= 6 ? load[static_cast<std::size_t>(d - 1)] : 0.0;
    const std::array<double, 7> row_a{p, w.u[0], w.u[1], w.u[2], w.u[3], w.u[4], w.u[5]};
    write_cap_point(U_POINT_SCRATCH, n, row_a);
    std::array<double, 6> s = w.u;
    if (!(std::fabs(p) < NO_FORCE))
        for (double& v : s) v /= p;
    write_cap_point(U_POINT_SCRATCH, n, s);
    write_cap_point(U_FLEXIBILITY_SCRATCH, n, s);
}

// A level whose analysis failed: negated level numbers and zeros on the point
// file, a unit row at the loaded degree of freedom on the flexibility file.
void estimation_failure_records(const CapSolveWork& w) {
    (void)w;
    const EstimationState& e = estimation;
    const std::int32_t n = e.level_index;
    write_cap_point(U_POINT_SCRATCH, -n, std::array<double, 7>{});
    write_cap_point(U_POINT_SCRATCH, -n, std::array<double, 6>{});
    std::array<double, 6> unit_row{};
    if (e.point_index >= 1 && e.point_index <= 6) unit_row[static_cast<std::size_t>(e.point_index - 1)] = 1.0;
    write_cap_point(U_FLEXIBILITY_SCRATCH, n, unit_row);
}

}  // namespace pilecap
