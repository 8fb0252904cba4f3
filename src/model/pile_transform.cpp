// Pile transformation matrices (see the header for the conventions).
#include "model/pile_transform.h"

#include <cmath>

#include "model/pile_table.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

constexpr int N6 = 6;

inline double& at6(double* M, int i, int j) { return M[(i - 1) + (j - 1) * N6]; }
inline double& at3(double* M, int i, int j) { return M[(i - 1) + (j - 1) * 3]; }

// Offset T: identity, with the cross-product matrix S of the head position
// r in rows 4..6, columns 1..3 (S F = r x F); Tt its exact transpose.
void offset_3d(const PileGeometry3D& g, double* T, double* Tt) {
    for (int k = 0; k < N6 * N6; ++k) T[k] = Tt[k] = 0.0;
    for (int i = 1; i <= N6; ++i) at6(T, i, i) = at6(Tt, i, i) = 1.0;
    const double x = g.cor_x, y = g.cor_y, z = g.cor_z;
    const double S[3][3] = {{0.0, -z, y}, {z, 0.0, -x}, {-y, x, 0.0}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            at6(T, i + 3, j) = S[i - 1][j - 1];
            at6(Tt, j, i + 3) = S[i - 1][j - 1];
        }
    }
}

// Rotation R = diag(Q, Q) with Q = Rx(alpha) Rz(pi/2 - beta) Rx(theta): its
// first column is the pile axis in global axes, columns 2 and 3 the section
// axes. Rt = diag(Q', Q').
void rotation_3d(const PileGeometry3D& g, double* R, double* Rt) {
    const double sa = std::sin(g.alpha), ca = std::cos(g.alpha);
    const double sb = std::sin(g.beta), cb = std::cos(g.beta);
    const double st = std::sin(g.theta), ct = std::cos(g.theta);
    double Q[3][3];
    Q[0][0] = sb;
    Q[0][1] = -(cb * ct);
    Q[0][2] = cb * st;
    Q[1][0] = ca * cb;
    Q[1][1] = ct * (ca * sb) - sa * st;
    Q[1][2] = -((ca * sb) * st + sa * ct);
    Q[2][0] = cb * sa;
    Q[2][1] = ca * st + ct * (sa * sb);
    Q[2][2] = ca * ct - st * (sa * sb);
    for (int k = 0; k < N6 * N6; ++k) R[k] = Rt[k] = 0.0;
    for (int b = 0; b <= 3; b += 3) {
        for (int i = 1; i <= 3; ++i) {
            for (int j = 1; j <= 3; ++j) {
                at6(R, b + i, b + j) = Q[i - 1][j - 1];
                at6(Rt, b + j, b + i) = Q[i - 1][j - 1];
            }
        }
    }
}

}  // namespace

// g: head position and angles; T, Tt, R, Rt: 36 doubles each, out.
void pile_transform_3d(const PileGeometry3D& g, double* T, double* Tt, double* R, double* Rt) {
    offset_3d(g, T, Tt);
    rotation_3d(g, R, Rt);
}

// g: head position and slope; T, R, Tt, Rt: 9 doubles each, out (every element set).
void pile_transform_2d(const PileGeometry2D& g, double* T, double* R, double* Tt, double* Rt) {
    const double x = g.head_depth, y = g.head_x;
    const double s = std::sin(g.slope), c = std::cos(g.slope);
    const double t[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {-y, x, 1.0}};
    const double r[3][3] = {{c, -s, 0.0}, {s, c, 0.0}, {0.0, 0.0, 1.0}};
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            at3(T, i, j) = t[i - 1][j - 1];
            at3(Tt, j, i) = t[i - 1][j - 1];
            at3(R, i, j) = r[i - 1][j - 1];
            at3(Rt, j, i) = r[i - 1][j - 1];
        }
    }
}

template <int P>
void PILETRANSF(std::int32_t pile, std::span<double, 9 * P * P> T, std::span<double, 9 * P * P> Tt,
                std::span<double, 9 * P * P> R, std::span<double, 9 * P * P> Rt) {
    if constexpr (P == 2) {
        const PileGeometry3D g{pile_table.cor_x(pile), pile_table.cor_y(pile), pile_table.cor_z(pile),
                               pile_table.alpha(pile), pile_table.beta(pile), pile_table.theta(pile)};
        pile_transform_3d(g, T.data(), Tt.data(), R.data(), Rt.data());
    } else {
        const PileGeometry2D g{pile_table.head_depth(pile), pile_table.head_x(pile), pile_table.slope(pile)};
        pile_transform_2d(g, T.data(), R.data(), Tt.data(), Rt.data());
    }
}

template void PILETRANSF<1>(std::int32_t, std::span<double, 9>, std::span<double, 9>, std::span<double, 9>,
                            std::span<double, 9>);
template void PILETRANSF<2>(std::int32_t, std::span<double, 36>, std::span<double, 36>, std::span<double, 36>,
                            std::span<double, 36>);

}  // namespace pilecap::model
