// Beam element matrices (plane and space) with the optional axial-force
// terms, and static condensation onto the last unknowns.
#include "stiffness/beam_elements.h"

#include <cstddef>
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// Sets K(i, j) and K(j, i) of an n x n matrix.
struct SymmetricSetter {
    double* K;
    int n;
    void set(int i, int j, double v) const {
        K[static_cast<std::size_t>((i - 1) + n * (j - 1))] = v;
        K[static_cast<std::size_t>((j - 1) + n * (i - 1))] = v;
    }
    void add(int i, int j, double v) const {
        K[static_cast<std::size_t>((i - 1) + n * (j - 1))] += v;
        if (i != j) K[static_cast<std::size_t>((j - 1) + n * (i - 1))] += v;
    }
};

// One bending plane of an element: lateral dofs va, vb and rotations ra, rb;
// sign +1 for the x-y plane (v, rz), -1 for the x-z plane (w, ry), where
// every term coupling a displacement with a rotation changes sign.
struct BendingPlane {
    int va, ra, vb, rb;
    double sign;
};

void bending_terms(const SymmetricSetter& k, const BendingPlane& b, double EI, double L) {
    const double s = b.sign;
    k.set(b.va, b.va, 12.0 * EI / (L * L * L));
    k.set(b.vb, b.vb, 12.0 * EI / (L * L * L));
    k.set(b.va, b.vb, -12.0 * EI / (L * L * L));
    k.set(b.va, b.ra, -s * 6.0 * EI / (L * L));
    k.set(b.va, b.rb, -s * 6.0 * EI / (L * L));
    k.set(b.ra, b.vb, s * 6.0 * EI / (L * L));
    k.set(b.vb, b.rb, s * 6.0 * EI / (L * L));
    k.set(b.ra, b.ra, 4.0 * EI / L);
    k.set(b.rb, b.rb, 4.0 * EI / L);
    k.set(b.ra, b.rb, 2.0 * EI / L);
}

// The axial-force terms of one plane, t = -P / L (the lateral coefficient is 1).
void axial_force_terms(const SymmetricSetter& k, const BendingPlane& b, double P, double L) {
    const double t = -P / L;
    const double s = b.sign;
    k.add(b.va, b.va, t);
    k.add(b.vb, b.vb, t);
    k.add(b.va, b.vb, -t);
    k.add(b.va, b.ra, -s * t * L / 10.0);
    k.add(b.va, b.rb, -s * t * L / 10.0);
    k.add(b.ra, b.vb, s * t * L / 10.0);
    k.add(b.vb, b.rb, s * t * L / 10.0);
    k.add(b.ra, b.ra, t * 2.0 * L * L / 15.0);
    k.add(b.rb, b.rb, t * 2.0 * L * L / 15.0);
    k.add(b.ra, b.rb, t * (-L * L / 30.0));
}

void zero(double* K, int n) {
    for (int k = 0; k < n * n; ++k) K[k] = 0.0;
}

}  // namespace

template <int P>
void BEAMSTIFF(std::span<const double, P> EI, double EA, double GJ, double L, double axial_force,
               std::int32_t axial_force_switch, std::span<double, 36 * P * P> K) {
    constexpr int n = 6 * P;     // order of the matrix
    constexpr int node = 3 * P;  // unknowns per node
    zero(K.data(), n);
    const SymmetricSetter k{K.data(), n};
    k.set(1, 1, EA / L);
    k.set(1 + node, 1 + node, EA / L);
    k.set(1, 1 + node, -EA / L);
    if constexpr (P == 2) {
        k.set(4, 4, GJ / L);
        k.set(10, 10, GJ / L);
        k.set(4, 10, -GJ / L);
    } else {
        (void)GJ;
    }
    // Plane y (v, rz); in space also plane z (w, ry).
    constexpr BendingPlane planes[2] = {P == 2 ? BendingPlane{2, 6, 8, 12, 1.0} : BendingPlane{2, 3, 5, 6, 1.0},
                                        BendingPlane{3, 5, 9, 11, -1.0}};
    for (int b = 0; b < P; ++b) bending_terms(k, planes[b], EI[static_cast<std::size_t>(b)], L);
    if (axial_force_switch == 1)
        for (int b = 0; b < P; ++b) axial_force_terms(k, planes[b], axial_force, L);
}

template void BEAMSTIFF<1>(std::span<const double, 1>, double, double, double, double, std::int32_t,
                           std::span<double, 36>);
template void BEAMSTIFF<2>(std::span<const double, 2>, double, double, double, double, std::int32_t,
                           std::span<double, 144>);

void MATCONDENSE(double* A, double* C, std::int32_t n, std::int32_t m, std::int32_t& flag) {
    const auto a = [A, n](int i, int j) -> double& { return A[static_cast<std::size_t>((i - 1) + n * (j - 1))]; };
    flag = 0;
    for (int k = 0; k < m * m; ++k) C[k] = 0.0;
    for (int k = 1; k <= n - m; ++k) {
        const double p = a(k, k);
        if (p == 0.0) {
            flag = 1;
            return;
        }
        for (int i = k + 1; i <= n; ++i) {
            const double f = a(i, k) / (-p);
            for (int j = k + 1; j <= n; ++j) a(i, j) += f * a(k, j);
        }
    }
    for (int i = 1; i <= m; ++i)
        for (int j = 1; j <= m; ++j) C[(i - 1) + m * (j - 1)] = a(n - m + i, n - m + j);
}

}  // namespace pilecap::stiffness
