// Loads and displacements given at a point of definition: the extended
// system of the solver's iterations, the values at the point for the cap
// tables, and the point-of-definition block of TABLE L.
#include "cap/cap_point.h"

#include <algorithm>
#include <cmath>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/matinv.h"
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

namespace {

// The point transfer P (rows t_i, d = P u) is the identity plus terms that
// carry rotations into translations only, so P = I + N with N N = 0 and
// P^-1 = I - N: its entries are exact, with no inversion.
void point_transfer_inverse(const double* xyz, double* Pinv, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const double t = transfer_entry(i, j, xyz, n);
            Pinv[i + n * j] = i == j ? t : -t;
        }
}

// The stiffness and the unbalanced force in the displacements at the point
// dd = P du: Kp = P^-T K P^-1, rp = P^-T r (n x n and n, column by column).
void stiffness_at_point(const double* k, const double* r, const double* Pinv, double* Kp, double* rp, int n) {
    double KP[36];
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double t = 0.0;
            for (int l = 0; l < n; ++l) t += k[i + n * l] * Pinv[l + n * j];
            KP[i + n * j] = t;
        }
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        for (int l = 0; l < n; ++l) t += Pinv[l + n * i] * r[l];
        rp[i] = t;
        for (int j = 0; j < n; ++j) {
            double v = 0.0;
            for (int l = 0; l < n; ++l) v += Pinv[l + n * i] * KP[l + n * j];
            Kp[i + n * j] = v;
        }
    }
}

// The increments dd of the components whose load is given, from their own
// rows with the given components' increments (already in dd) moved to the
// right-hand side; singular := 1 when their stiffness cannot be inverted.
void solve_loads_given(const double* Kp, const double* rp, const std::int32_t* flags, double* dd, int n,
                       std::int32_t& singular) {
    int free[6];
    int nf = 0;
    for (int i = 0; i < n; ++i)
        if (flags[i] != 0) free[nf++] = i;
    if (nf == 0) return;
    double Kff[36], rf[6];
    for (int a = 0; a < nf; ++a) {
        double t = rp[free[a]];
        for (int j = 0; j < n; ++j)
            if (flags[j] == 0) t -= Kp[free[a] + n * j] * dd[j];
        rf[a] = t;
        for (int e = 0; e < nf; ++e) Kff[a + nf * e] = Kp[free[a] + n * free[e]];
    }
    MATINV_CHECKED(Kff, nf, nf, singular);
    if (singular != 0) return;
    for (int a = 0; a < nf; ++a) {
        double t = 0.0;
        for (int e = 0; e < nf; ++e) t += Kff[a + nf * e] * rf[e];
        dd[free[a]] = t;
    }
}

}  // namespace

void point_solve(const double* k, double* b, double* c, double* s, const double* r, const double* f,
                 const double* point_disp, const double* u, const double* xyz, const std::int32_t* flags, int n,
                 std::int32_t& singular) {
    singular = 0;
    PODRHS(b, c, r, f, point_disp, u, xyz, flags, n);
    // A displacement given at the point is no unknown: its increment is the
    // gap b(n + i), and only the components whose load is given are solved.
    double Pinv[36], Kp[36], rp[6], dd[6];
    point_transfer_inverse(xyz, Pinv, n);
    stiffness_at_point(k, r, Pinv, Kp, rp, n);
    for (int i = 0; i < n; ++i) dd[i] = flags[i] == 0 ? b[n + i] : 0.0;
    solve_loads_given(Kp, rp, flags, dd, n, singular);
    if (singular != 0) return;
    // du = P^-1 dd; the force at the point that holds a given displacement
    // is what its own row leaves unbalanced, and no force where the load is
    // given.
    for (int i = 0; i < n; ++i) {
        double t = 0.0;
        for (int j = 0; j < n; ++j) t += Pinv[i + n * j] * dd[j];
        s[i] = t;
        double lambda = 0.0;
        if (flags[i] == 0) {
            lambda = rp[i];
            for (int j = 0; j < n; ++j) lambda -= Kp[i + n * j] * dd[j];
        }
        s[n + i] = lambda;
    }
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

namespace {

// The rows of the system as built on the cap iteration dump: 12 values in
// 3D, the 6 of a 2D system with ten decimals.
void dump_point_system(const CapSolveWork& w) {
    const int m = 2 * w.n;
    const char* fmt = w.n == 6 ? "('SE ',I2,12E13.5)" : "('SE  ',I1,7E18.10)";
    for (int i = 0; i < m; ++i) {
        std::vector<io::Item> row{i + 1};
        for (int j = 0; j < m; ++j) row.emplace_back(w.pod_system[static_cast<std::size_t>(i + m * j)]);
        io::write(U_CAP_ITERATION_DUMP, fmt, std::span<const io::Item>(row));
    }
}

}  // namespace

bool point_increment(CapSolveWork& w) {
    const int n = w.n;
    // On the first iteration of a step each off-diagonal term is held
    // within half the smaller of its two diagonal terms. The bound is the
    // same for k(i, j) and k(j, i), and each term is held on its own: the
    // tangent is used as evaluated, so a pair that differs (the lateral
    // force of a deflected pile follows its axial movement, not the other
    // way round) keeps its terms' own signs and sizes within the bound, and
    // only a term past the bound is cut to it.
    if (w.iteration == 1) limit_off_diagonal(w.k.data(), n);
    PODSYSTEM(w.pod_system.data(), w.k.data(), w.point_xyz.data(), w.dof_flags.data(), n);
    dump_point_system(w);
    std::int32_t singular = 0;
    point_solve(w.k.data(), w.pod_rhs.data(), w.pod_companion.data(), w.pod_solution.data(), w.r.data(),
                w.f.data(), w.point_disp.data(), w.u.data(), w.point_xyz.data(), w.dof_flags.data(), n, singular);
    if (singular != 0) return false;
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
        w.du[i] = w.pod_solution[i];
        w.pod_step_sum[i] += w.pod_solution[i];
        w.pod_total[i] += w.pod_solution[i];
    }
    // The forces at the point are the latest (plus those of the accepted
    // steps in 3D; nothing is saved in 2D).
    for (std::size_t i = static_cast<std::size_t>(n); i < static_cast<std::size_t>(2 * n); ++i) {
        w.pod_step_sum[i] = w.pod_solution[i];
        w.pod_total[i] = w.pod_saved[i] + w.pod_solution[i];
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
    const std::size_t m = static_cast<std::size_t>(2 * w.n);
    // The load at the origin: the resultant plus the unbalanced force, of
    // the sign the load has in the unbalanced force.
    PointVector load{};
    for (std::size_t i = 0; i < m; ++i) load[i] = w.load_sign * (w.pod_companion[i] + w.pod_rhs[i]);
    const bool wide = w.n == 6;
    auto row = [&](const char* label, const PointVector& v) {
        const std::string fmt = std::string("('") + label + (wide ? "',12E13.5)" : "',7E18.10)");
        dump_row(fmt, std::span<const double>(v.data(), m));
    };
    row("DDUV ", w.pod_solution);
    row("DFUV ", w.pod_rhs);
    row("UDUV ", w.pod_step_sum);
    row("DUV  ", w.pod_total);
    row("FFUV ", load);
    row("RUV  ", w.pod_companion);
}

}  // namespace pilecap::cap
