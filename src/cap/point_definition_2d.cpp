// Loads and displacements given at a point other than the cap origin in 2D:
// the extended system of six unknowns (the three displacement increments at
// the origin and, per freedom whose displacement is given, the force at the
// point that imposes it), and the values at the point for the cap tables.
#include <cmath>

#include "cap/cap_solve_2d.h"
#include "model/matinv.h"
#include "model/small_linalg.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

inline double& at6(double* A, int i, int j) { return A[(i - 1) + (j - 1) * 6]; }
inline double& at3(Mat3& k, int i, int j) { return k[static_cast<std::size_t>((i - 1) + (j - 1) * 3)]; }

// Displacement at the point (X, Y) of a cap displacement u at the origin.
void point_displacement(const double* u, double X, double Y, double* d) {
    d[0] = u[0] - Y * u[2];
    d[1] = u[1] + X * u[2];
    d[2] = u[2];
}

// First iteration of a step: every off-diagonal term held to half the
// magnitude of its row's diagonal term, its mirror term following it.
void limit_off_diagonals(Mat3& k) {
    for (int i = 1; i <= 3; ++i) {
        const double bound = 0.5 * std::fabs(at3(k, i, i));
        for (int j = 1; j <= 3; ++j) {
            if (j == i || !(std::fabs(at3(k, i, j)) > bound)) continue;
            at3(k, i, j) = std::copysign(bound, at3(k, i, j));
            at3(k, j, i) = at3(k, i, j);
        }
    }
}

}  // namespace

void PODSYSTEM2D(double* A, const double* k, double point_x, double point_y, const std::int32_t* dof_flags) {
    for (int m = 0; m < 36; ++m) A[m] = 0.0;
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) at6(A, i, j) = k[(i - 1) + (j - 1) * 3];
    // Row 3 + i ties component i of d(u) to the given displacement: the
    // vertical d1 = uX - Y theta, the horizontal d2 = uY + X theta, d3 = theta.
    const double lever[3] = {-point_y, point_x, 0.0};
    for (int i = 1; i <= 3; ++i) {
        if (dof_flags[i - 1] != 0) {
            at6(A, 3 + i, 3 + i) = 1.0;  // load given (or both): an identity row
            continue;
        }
        at6(A, i, 3 + i) = at6(A, 3 + i, i) = 1.0;
        if (i < 3) at6(A, 3, 3 + i) = at6(A, 3 + i, 3) = lever[i - 1];
    }
}

void PODRHS2D(double* b, double* c, const double* r, const double* f, const double* point_disp, const double* u,
              double point_x, double point_y, const std::int32_t* dof_flags) {
    double d[3];
    point_displacement(u, point_x, point_y, d);
    for (int i = 0; i < 3; ++i) {
        b[i] = r[i];
        c[i] = f[i];
        b[3 + i] = c[3 + i] = 0.0;
        if (dof_flags[i] != 0) continue;
        c[3 + i] = point_disp[i];
        b[3 + i] = point_disp[i] - d[i];
    }
}

void PODSHIFT2D(const double* u, double* F, double point_x, double point_y, double* disp_out, double* load_out,
                const double* given_loads, const std::int32_t* dof_flags, std::int32_t& differs) {
    differs = 0;
    if (point_x == 0.0 && point_y == 0.0) return;
    point_displacement(u, point_x, point_y, disp_out);
    load_out[0] = F[0];
    load_out[1] = F[1];
    load_out[2] = F[2] - point_x * F[1] + point_y * F[0];
    differs = 1;
    // A freedom with its load given (not both) reports the given load; the
    // moment at the origin keeps its computed value.
    for (int i = 0; i < 3; ++i) {
        if (dof_flags[i] != 1) continue;
        load_out[i] = given_loads[i];
        if (i < 2) F[i] = given_loads[i];
    }
}

void PODMARK2D(const std::int32_t* dof_flags, char* load_marks, char* disp_marks) {
    for (int i = 0; i < 3; ++i) {
        const bool load_given = dof_flags[i] != 0;
        load_marks[i] = load_given ? '*' : ' ';
        disp_marks[i] = load_given ? ' ' : '*';
    }
}

bool point_increment_2d(CapSolveWork2D& w) {
    if (w.iteration == 1) limit_off_diagonals(w.k);
    PODSYSTEM2D(w.pod_system.data(), w.k.data(), w.point_x, w.point_y, w.dof_flags.data());
    dump_point_system_2d(w);
    Mat6 inverse = w.pod_system;
    std::int32_t singular = 0;
    MATINV(inverse.data(), 6, 6, singular);
    if (singular != 0) return false;
    PODRHS2D(w.pod_rhs.data(), w.pod_companion.data(), w.r.data(), w.f.data(), w.point_disp.data(), w.u.data(),
             w.point_x, w.point_y, w.dof_flags.data());
    MAT6MUL(w.pod_solution.data(), inverse.data(), w.pod_rhs.data(), 1);
    for (int k = 0; k < 3; ++k) {
        w.du[static_cast<std::size_t>(k)] = w.pod_solution[static_cast<std::size_t>(k)];
        w.pod_step_sum[static_cast<std::size_t>(k)] += w.pod_solution[static_cast<std::size_t>(k)];
        w.pod_total[static_cast<std::size_t>(k)] += w.pod_solution[static_cast<std::size_t>(k)];
        w.pod_step_sum[static_cast<std::size_t>(k + 3)] = w.pod_solution[static_cast<std::size_t>(k + 3)];
        w.pod_total[static_cast<std::size_t>(k + 3)] = w.pod_solution[static_cast<std::size_t>(k + 3)];
    }
    return true;
}

}  // namespace pilecap::cap
