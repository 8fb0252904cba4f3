// Loads and displacements given at a point of definition: the extended
// system of the solver's iterations, the values at the point for the cap
// tables, and the point-of-definition block of TABLE L.
#include "cap/cap_point.h"
#include "cap/cap_solve_2d.h"

#include <algorithm>
#include <cmath>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/matinv.h"
#include "model/small_linalg.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// Component of the 3D vectors that unknown i (0-based) of an n-system stands for.
int component(int i, int n) { return n == 3 && i == 2 ? 5 : i; }

// Transfer vector t_i (3D components, i 0-based of the 3D order).
void transfer(int i, const double* xyz, double* t) {
    const double X = xyz[0], Y = xyz[1], Z = xyz[2];
    for (int k = 0; k < 6; ++k) t[k] = 0.0;
    t[i] = 1.0;
    switch (i) {
        case 0: t[4] = Z; t[5] = -Y; break;
        case 1: t[3] = -Z; t[5] = X; break;
        case 2: t[3] = Y; t[4] = -X; break;
        default: break;
    }
}

// Entry j (0-based, of the n-system) of the transfer vector of unknown i.
double transfer_entry(int i, int j, const double* xyz, int n) {
    double t[6];
    transfer(component(i, n), xyz, t);
    return t[component(j, n)];
}

}  // namespace

void point_displacement(const double* u, const double* xyz, double* d, int n) {
    for (int i = 0; i < n; ++i) {
        double s = 0.0;
        for (int j = 0; j < n; ++j) s += transfer_entry(i, j, xyz, n) * u[j];
        d[i] = s;
    }
}

void PODSYSTEM(double* A, const double* k, const double* xyz, const std::int32_t* flags, int n) {
    const int m = 2 * n;
    for (int e = 0; e < m * m; ++e) A[e] = 0.0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) A[i + m * j] = k[i + n * j];
    for (int i = 0; i < n; ++i) {
        const int c = n + i;
        if (flags[i] != 0) {
            A[c + m * c] = 1.0;
            continue;
        }
        for (int j = 0; j < n; ++j) {
            const double t = transfer_entry(i, j, xyz, n);
            A[j + m * c] = t;
            A[c + m * j] = t;
        }
    }
}

void PODRHS(double* b, double* c, const double* r, const double* f, const double* point_disp, const double* u,
            const double* xyz, const std::int32_t* flags, int n) {
    double d[6];
    point_displacement(u, xyz, d, n);
    for (int i = 0; i < n; ++i) {
        b[i] = r[i];
        c[i] = f[i];
        b[n + i] = 0.0;
        c[n + i] = 0.0;
        if (flags[i] == 0) {
            c[n + i] = point_disp[i];
            b[n + i] = point_disp[i] - d[i];
        }
    }
}

void MAT12VEC(double* y, const double* A, const double* x) {
    for (int i = 0; i < 12; ++i) {
        double s = 0.0;
        for (int j = 0; j < 12; ++j) s += A[i + 12 * j] * x[j];
        y[i] = s;
    }
}

void point_solve(double* A, double* b, double* c, double* s, const double* r, const double* f,
                 const double* point_disp, const double* u, const double* xyz, const std::int32_t* flags, int n,
                 std::int32_t& singular) {
    singular = 0;
    MATINV_CHECKED(A, 2 * n, 2 * n, singular);
    if (singular != 0) return;
    PODRHS(b, c, r, f, point_disp, u, xyz, flags, n);
    if (n == 6)
        MAT12VEC(s, A, b);
    else
        MAT6MUL(s, A, b, 1);
}

void PODSHIFT(const double* u, double* load, const double* xyz, double* point_disp_out, double* point_load_out,
              const double* given_loads, const std::int32_t* flags, std::int32_t& differs, int n) {
    differs = 0;
    if (xyz[0] == 0.0 && xyz[1] == 0.0 && xyz[2] == 0.0) return;
    point_displacement(u, xyz, point_disp_out, n);
    // The same loads about the point: M_point = M_origin - p x F.
    const double X = xyz[0], Y = xyz[1], Z = xyz[2];
    double F[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n; ++i) F[component(i, n)] = load[i];
    const double moved[6] = {F[0], F[1], F[2], F[3] - Y * F[2] + Z * F[1], F[4] + X * F[2] - Z * F[0],
                             F[5] - X * F[1] + Y * F[0]};
    for (int i = 0; i < n; ++i) point_load_out[i] = moved[component(i, n)];
    differs = 1;
    for (int i = 0; i < n; ++i) {
        if (flags[i] != 1) continue;
        point_load_out[i] = given_loads[i];
        if (component(i, n) < 3) load[i] = given_loads[i];
    }
}

void PODMARK(const std::int32_t* flags, std::string& load_marks, std::string& disp_marks, int n) {
    load_marks.assign(static_cast<std::size_t>(n), ' ');
    disp_marks.assign(static_cast<std::size_t>(n), ' ');
    const UnitLabels& l = unit_labels;
    for (int i = 0; i < n; ++i) {
        const std::string& load = flags[i] != 0 ? l.sym_star : l.sym_blank;
        const std::string& disp = flags[i] == 0 ? l.sym_star : l.sym_blank;
        load_marks[static_cast<std::size_t>(i)] = load.empty() ? ' ' : load[0];
        disp_marks[static_cast<std::size_t>(i)] = disp.empty() ? ' ' : disp[0];
    }
}

void limit_off_diagonal(double* k, int n) {
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if (i == j) continue;
            const double bound = std::min(0.5 * std::fabs(k[i + n * i]), 0.5 * std::fabs(k[j + n * j]));
            double& t = k[i + n * j];
            if (std::fabs(t) > bound) t = std::copysign(bound, t);
        }
}

// ------------------------------------------------------------- in the solver

void point_increment(CapSolveWork& w, std::int32_t& singular) {
    if (w.iteration == 1) limit_off_diagonal(w.k.data(), 6);
    double A[144];
    PODSYSTEM(A, w.k.data(), w.point_xyz.data(), w.dof_flags.data());
    for (int i = 0; i < 12; ++i) {
        std::vector<io::Item> row{i + 1};
        for (int j = 0; j < 12; ++j) row.emplace_back(A[i + 12 * j]);
        io::write(U_CAP_ITERATION_DUMP, "('SE ',I2,12E13.5)", std::span<const io::Item>(row));
    }
    point_solve(A, w.pod_rhs.data(), w.pod_companion.data(), w.pod_solution.data(), w.r.data(), w.f.data(),
                w.point_disp.data(), w.u.data(), w.point_xyz.data(), w.dof_flags.data(), 6, singular);
    if (singular != 0) return;
    for (int i = 0; i < 6; ++i) {
        w.du[static_cast<std::size_t>(i)] = w.pod_solution[static_cast<std::size_t>(i)];
        w.pod_step_sum[static_cast<std::size_t>(i)] += w.pod_solution[static_cast<std::size_t>(i)];
        w.pod_total[static_cast<std::size_t>(i)] += w.pod_solution[static_cast<std::size_t>(i)];
    }
    for (std::size_t i = 6; i < 12; ++i) {
        w.pod_step_sum[i] = w.pod_solution[i];
        w.pod_total[i] = w.pod_saved[i] + w.pod_solution[i];
    }
}

bool point_increment_2d(CapSolveWork2D& w) {
    // k is symmetric here (the first iteration symmetrises it), so limiting
    // each term to the smaller of its two bounds is limiting each pair.
    if (w.iteration == 1) limit_off_diagonal(w.k.data(), 3);
    const double xyz[3] = {w.point_x, w.point_y, 0.0};
    PODSYSTEM(w.pod_system.data(), w.k.data(), xyz, w.dof_flags.data(), 3);
    dump_point_system_2d(w);
    Mat6 inverse = w.pod_system;
    std::int32_t singular = 0;
    point_solve(inverse.data(), w.pod_rhs.data(), w.pod_companion.data(), w.pod_solution.data(), w.r.data(),
                w.f.data(), w.point_disp.data(), w.u.data(), xyz, w.dof_flags.data(), 3, singular);
    if (singular != 0) return false;
    for (std::size_t k = 0; k < 3; ++k) {
        w.du[k] = w.pod_solution[k];
        w.pod_step_sum[k] += w.pod_solution[k];
        w.pod_total[k] += w.pod_solution[k];
        w.pod_step_sum[k + 3] = w.pod_solution[k + 3];
        w.pod_total[k + 3] = w.pod_solution[k + 3];
    }
    return true;
}

void point_step_start(CapSolveWork& w) { w.pod_step_sum.fill(0.0); }

void point_step_accepted(CapSolveWork& w) {
    for (std::size_t i = 0; i < 12; ++i) w.pod_saved[i] += w.pod_step_sum[i];
    w.pod_total = w.pod_saved;
}

void point_step_failed(CapSolveWork& w) { w.pod_total = w.pod_saved; }

void dump_point_increment(const CapSolveWork& w) {
    PointVector ffuv{};
    for (std::size_t i = 0; i < 12; ++i) ffuv[i] = -(w.pod_companion[i] + w.pod_rhs[i]);
    auto row = [](const char* fmt, const PointVector& v) {
        std::vector<io::Item> items(v.begin(), v.end());
        io::write(U_CAP_ITERATION_DUMP, fmt, std::span<const io::Item>(items));
    };
    row("('DDUV ',12E13.5)", w.pod_solution);
    row("('DFUV ',12E13.5)", w.pod_rhs);
    row("('UDUV ',12E13.5)", w.pod_step_sum);
    row("('DUV  ',12E13.5)", w.pod_total);
    row("('FFUV ',12E13.5)", ffuv);
    row("('RUV  ',12E13.5)", w.pod_companion);
}

}  // namespace pilecap::cap
