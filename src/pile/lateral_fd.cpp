// Finite-difference kernel of the laterally loaded pile.
#include "pile/lateral_fd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// An affine expression c0 + cu u + cv v in the two deflections below the tip
// (u = y(t + 1), v = y(t + 2)).
struct Affine {
    double c0 = 0.0, cu = 0.0, cv = 0.0;
};
Affine operator+(Affine a, Affine b) { return {a.c0 + b.c0, a.cu + b.cu, a.cv + b.cv}; }
Affine operator*(double k, Affine a) { return {k * a.c0, k * a.cu, k * a.cv}; }

}  // namespace

bool FDHEAD(FdPlane& plane, std::int32_t code, double y_head, double theta, double spring, double EI_head,
            double h) {
    for (int s = 1; s <= 4; ++s) plane.A(s) = plane.B(s) = plane.C(s) = 0.0;
    plane.A(4) = y_head;
    bool ok = true;
    if (code == HEAD_FIXED) {
        plane.A(3) = 2.0 * h * theta;
        plane.C(3) = 1.0;
        return true;
    }
    if (code != HEAD_PINNED) {
        const double K = spring;
        const double den = 2.0 * EI_head + h * K;
        if (den != 0.0 && std::isfinite(den)) {
            plane.A(3) = (2.0 * h * h * K * theta + 4.0 * EI_head * y_head) / den;
            plane.C(3) = (h * K - 2.0 * EI_head) / den;
            return true;
        }
        // No bending stiffness to carry the spring moment: no head row exists.
        ok = false;
    }
    plane.A(3) = 2.0 * y_head;
    plane.C(3) = -1.0;
    return ok;
}

namespace {

// Tip conditions of a plane whose rows are eliminated (A of the plane; B and
// C of the reduction, the plane's own or shared): y(t+1), y(t+2), with the
// deflections before this solve into y_previous.
void tip_rows(FdPlane& plane, const SlotArray& B, const SlotArray& C, const SlotArray& EI, const SlotArray& Q, int n,
              double h2, SlotArray& y_previous) {
    const SlotArray& A = plane.A;
    SlotArray& y = plane.y;
    const int t = n + 4;
    std::copy(&y(4), &y(t) + 1, &y_previous(4));

    // Tip: y(t), y(t-1), y(t-2) as affine expressions of u = y(t+1), v = y(t+2).
    const Affine u{0.0, 1.0, 0.0};
    const Affine v{0.0, 0.0, 1.0};
    const Affine yt = Affine{A(t), 0.0, 0.0} + B(t) * u + C(t) * v;
    const Affine yt1 = Affine{A(t - 1), 0.0, 0.0} + B(t - 1) * yt + C(t - 1) * u;
    const Affine yt2 = Affine{A(t - 2), 0.0, 0.0} + B(t - 2) * yt1 + C(t - 2) * yt;
    // Zero moment: y(t-1) - 2 y(t) + y(t+1) = 0.
    const Affine m = yt1 + (-2.0) * yt + u;
    // Zero shear: EI (y(t+2) - 2 y(t+1) + 2 y(t-1) - y(t-2)) + Q h^2 (y(t+1) - y(t-1)) = 0.
    const Affine v_shear = EI(t) * (v + (-2.0) * u + 2.0 * yt1 + (-1.0) * yt2) + (Q(t) * h2) * (u + (-1.0) * yt1);
    const double det = m.cu * v_shear.cv - m.cv * v_shear.cu;
    double yu = 0.0, yv = 0.0;
    if (det != 0.0) {
        yu = (-m.c0 * v_shear.cv + m.cv * v_shear.c0) / det;
        yv = (-m.cu * v_shear.c0 + m.c0 * v_shear.cu) / det;
    }
    y(t + 1) = yu;
    y(t + 2) = yv;
}

// The pentadiagonal row of slot s after the two rows above it are
// eliminated: the coefficients a (y(s-2)), d (y(s+1)), e (y(s+2)), the
// reduced b' (y(s-1)) and the pivot D.
struct FdRow {
    double a, d, e, bp, D;
};

inline FdRow fd_row(const SlotArray& EI, const SlotArray& Q, const SlotArray& Es, const SlotArray& B,
                    const SlotArray& C, int s, double h2, double h4) {
    const double a = EI(s - 1);
    const double b = -2.0 * EI(s - 1) - 2.0 * EI(s) + Q(s) * h2;
    const double c = EI(s - 1) + 4.0 * EI(s) + EI(s + 1) - 2.0 * Q(s) * h2 + Es(s) * h4;
    const double d = -2.0 * EI(s) - 2.0 * EI(s + 1) + Q(s) * h2;
    const double e = EI(s + 1);
    const double bp = b + a * B(s - 2);
    const double D = c + a * C(s - 2) + bp * B(s - 1);
    return {a, d, e, bp, D};
}

bool same_bits(const SlotArray& x, const SlotArray& y, int from, int to) {
    return std::memcmp(&x(from), &y(from), sizeof(double) * static_cast<std::size_t>(to - from + 1)) == 0;
}

// r / D for a pivot D that is not zero; a zero r takes the sign the
// division gives (negative when exactly one of the two is) without dividing.
double quotient(double r, double D) {
    if (r == 0.0 && !std::isnan(D)) return std::signbit(r) != std::signbit(D) ? -0.0 : 0.0;
    return r / D;
}

}  // namespace

namespace {

// Forward elimination of the pentadiagonal rows of slots 5 .. n + 5 (the
// row of slot n + 5 is formed but not used): the reduced coefficients B, C
// and the load column A of f; with a second load column (Az of f_z, null
// for one plane, Pair false) eliminated beside it through the same pivots. Returns
// false when a pivot of a pile row is zero.
template <bool Pair>
bool forward_rows(SlotArray& A, SlotArray& B, SlotArray& C, SlotArray* Az, const SlotArray& EI, const SlotArray& Q,
                  const SlotArray& Es, const SlotArray& f, const SlotArray* f_z, int n, double h2, double h4) {
    const int t = n + 4;
    bool regular = true;
    for (int s = 5; s <= n + 5; ++s) {
        const FdRow r = fd_row(EI, Q, Es, B, C, s, h2, h4);
        if (r.D == 0.0) {
            if (s <= t) regular = false;
            A(s) = B(s) = C(s) = 0.0;
            if constexpr (Pair) (*Az)(s) = 0.0;
            continue;
        }
        A(s) = (f(s) * h4 - r.a * A(s - 2) - r.bp * A(s - 1)) / r.D;
        if constexpr (Pair) (*Az)(s) = quotient((*f_z)(s) * h4 - r.a * (*Az)(s - 2) - r.bp * (*Az)(s - 1), r.D);
        B(s) = -(r.d + r.bp * C(s - 1)) / r.D;
        C(s) = -r.e / r.D;
    }
    return regular;
}

}  // namespace

bool FDSOLVE(FdPlane& plane, const SlotArray& EI, const SlotArray& Q, const SlotArray& Es, const SlotArray& f,
             int n, double h, SlotArray& y_previous) {
    SlotArray& A = plane.A;
    SlotArray& B = plane.B;
    SlotArray& C = plane.C;
    SlotArray& y = plane.y;
    const double h2 = h * h;
    const double h4 = h2 * h2;
    const bool regular = forward_rows<false>(A, B, C, nullptr, EI, Q, Es, f, nullptr, n, h2, h4);
    tip_rows(plane, B, C, EI, Q, n, h2, y_previous);
    for (int s = n + 4; s >= 1; --s) y(s) = A(s) + B(s) * y(s + 1) + C(s) * y(s + 2);
    return regular;
}

bool FDSAMEROWS(const FdPlane& plane_y, const SlotArray& EI_y, const FdPlane& plane_z, const SlotArray& EI_z, int n) {
    return same_bits(plane_y.B, plane_z.B, 3, 4) && same_bits(plane_y.C, plane_z.C, 3, 4) &&
           same_bits(EI_y, EI_z, 4, n + 6);
}

bool FDSOLVEPAIR(FdPlane& plane_y, FdPlane& plane_z, const SlotArray& EI, const SlotArray& Q, const SlotArray& Es,
                 const SlotArray& f_y, const SlotArray& f_z, int n, double h, SlotArray& prev_y, SlotArray& prev_z) {
    SlotArray& A = plane_y.A;
    SlotArray& B = plane_y.B;
    SlotArray& C = plane_y.C;
    SlotArray& Az = plane_z.A;
    SlotArray& y = plane_y.y;
    SlotArray& z = plane_z.y;
    const double h2 = h * h;
    const double h4 = h2 * h2;
    // The rows of one plane, with plane z's load column beside plane y's.
    const bool regular = forward_rows<true>(A, B, C, &Az, EI, Q, Es, f_y, &f_z, n, h2, h4);
    tip_rows(plane_y, B, C, EI, Q, n, h2, prev_y);
    tip_rows(plane_z, B, C, EI, Q, n, h2, prev_z);
    for (int s = n + 4; s >= 1; --s) {
        y(s) = A(s) + B(s) * y(s + 1) + C(s) * y(s + 2);
        z(s) = Az(s) + B(s) * z(s + 1) + C(s) * z(s + 2);
    }
    return regular;
}

}  // namespace pilecap::pile
