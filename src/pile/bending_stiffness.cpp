// Nonlinear bending stiffness of a pile.
#include "pile/bending_stiffness.h"

#include <cmath>

#include "model/moment_curvature.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "profiles/pile_lookups.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

const MphiSetCurve* curve_of(std::int32_t mset, std::int32_t c) {
    const MomentCurvature& M = moment_curvature;
    if (mset < 1 || mset > M.sets.size()) return nullptr;
    const MphiSet& set = M.sets(mset);
    if (c < 1 || c > set.curves.size()) return nullptr;
    return &set.curves(c);
}

// A ratio M / kappa that exists: a zero curvature leaves it undefined.
bool ratio(double m, double kappa, double& out) {
    if (kappa == 0.0) return false;
    out = m / kappa;
    return std::isfinite(out);
}

// Yield pair `pair` (1: first yield point, 2: second, non-symmetric sections)
// of curve c: points 2 and 4 of the characteristic list.
void yield_pair(const MphiSetCurve& cv, int pair, double& moment, double& curvature) {
    const int j = pair == 1 ? 2 : 4;
    moment = cv.yield_moment(j);
    curvature = cv.yield_curvature(j);
}

// Bilinear law of an elastic section with a specified moment capacity.
bool bilinear_node(std::int32_t i, std::int32_t p, std::int32_t axis, double x, double phi, double& EI,
                   std::int32_t& flag) {
    const double phi_y = axis == 0 ? PILEYCURVZAT(i, p, x) : PILEYCURVYAT(i, p, x);
    const double mn = axis == 0 ? PILEMNZAT(i, p, x) : PILEMNYAT(i, p, x);
    // A yield curvature of 0 or less gives no elastic branch: the node keeps
    // the caller's (elastic) stiffness and no hinge.
    if (phi_y <= 0.0) {
        flag = 0;
        return true;
    }
    if (phi_y > phi) {
        flag = 0;
        EI = mn / phi_y;
    } else {
        flag = 1;
        EI = mn / phi;  // phi >= phi_y > 0
    }
    return true;
}

// Curves of the set around axial force P and the interpolated secant.
bool interpolated_node(std::int32_t mset, double P, double phi, double& EI) {
    const MphiSet& set = moment_curvature.sets(mset);
    const int nc = set.n_curves < set.curves.size() ? set.n_curves : set.curves.size();
    if (nc < 1) return true;  // a set of no curves leaves the stiffness as it is
    auto load = [&](int c) { return set.curves(c).axial_load; };
    int c = 1;
    if (nc == 1 || P <= load(1)) c = 1;
    else if (P >= load(nc)) c = nc;
    else
        while (c < nc - 1 && !(load(c) <= P && P < load(c + 1))) ++c;
    double e1 = EI;
    if (!mphi_secant(mset, c, phi, EI, e1)) return false;
    if (c < nc && P > load(c)) {
        double e2 = EI;
        if (!mphi_secant(mset, c + 1, phi, EI, e2)) return false;
        EI = e2 - (load(c + 1) - P) * (e2 - e1) / (load(c + 1) - load(c));
    } else {
        EI = e1;
    }
    return true;
}

}  // namespace

bool mphi_secant(std::int32_t mset, std::int32_t c, double phi, double EI, double& secant) {
    const MphiSetCurve* cv = curve_of(mset, c);
    const int np = cv ? (cv->n_points < cv->moment.size() ? cv->n_points : cv->moment.size()) : 0;
    if (np < 1) {
        secant = EI;
        return true;
    }
    auto M = [&](int k) { return cv->moment(k); };
    auto K = [&](int k) { return cv->curvature(k); };
    if (phi <= K(1)) {
        if (K(1) != 0.0) return ratio(M(1), K(1), secant);
        return np >= 2 && ratio(M(2), K(2), secant);
    }
    for (int k = 2; k <= np; ++k) {
        if (phi > K(k)) continue;
        if (phi == 0.0) return K(k) != 0.0 ? ratio(M(k), K(k), secant) : ratio(M(k - 1), K(k - 1), secant);
        const double m = M(k - 1) + (phi - K(k - 1)) * (M(k) - M(k - 1)) / (K(k) - K(k - 1));
        return ratio(m, phi, secant);
    }
    return ratio(M(np), K(np), secant);
}

bool EIZEROAXIAL(std::int32_t mset, double phi, double& EI, std::int32_t& flag) {
    const MphiSet& set = moment_curvature.sets(mset);
    const int nc = set.n_curves < set.curves.size() ? set.n_curves : set.curves.size();
    if (nc < 1) {  // no curves: nothing to read, the stiffness stays
        flag = 0;
        return true;
    }
    auto load = [&](int c) { return set.curves(c).axial_load; };
    int c1 = 1, c2 = 1;
    if (nc <= 1 || load(1) >= 0.0) {
        c1 = c2 = 1;
    } else if (load(nc) <= 0.0) {
        c1 = c2 = nc;
    } else {
        int c = 1;
        while (c < nc - 1 && !(load(c) <= 0.0 && load(c + 1) > 0.0)) ++c;
        c1 = c;
        c2 = c + 1;
    }
    const double t = c1 == c2 ? 0.0 : (0.0 - load(c1)) / (load(c2) - load(c1));
    auto pair_at = [&](int pair, double& my, double& phy) {
        double m1, k1, m2, k2;
        yield_pair(set.curves(c1), pair, m1, k1);
        yield_pair(set.curves(c2), pair, m2, k2);
        my = m1 + t * (m2 - m1);
        phy = k1 + t * (k2 - k1);
    };
    double my = 0.0, phy = 0.0;
    bool yielded = false;
    if (run_control.nonsymmetric_sections == 0) {
        pair_at(1, my, phy);
        yielded = phy <= phi;
    } else {
        if (c1 == c2) {
            flag = 0;
            return true;
        }
        if (phi < 0.0) {
            pair_at(1, my, phy);
            yielded = phi <= phy;
        } else {
            pair_at(2, my, phy);
            yielded = phi >= phy;
        }
    }
    double e = 0.0;
    if (!ratio(my, yielded ? phi : phy, e)) return false;
    EI = e;
    flag = yielded ? 1 : 0;
    return true;
}

bool EISECANT(std::int32_t i, std::int32_t axis, double axial_force, SlotArray& EI, const SlotArray& y,
              SlotFlags& flags) {
    const std::int32_t p = pile_table.property_set(i);
    const int n = property_sets.n_increments(p);
    const double h = property_sets.increment_length(p);
    const double h2 = h * h;
    bool ok = true;
    for (int s = 4; s <= n + 4; ++s) {
        const double x = pile_nodes.node_axis(s - 3, i);
        double phi = (y(s + 1) - 2.0 * y(s) + y(s - 1)) / h2;
        if (run_control.nonsymmetric_sections != 1) phi = std::fabs(phi);
        if (std::fabs(phi) < TINY_CURVATURE) phi = 0.0;
        const std::int32_t mset = axis == 0 ? PILEMCSETZAT(i, p, x) : PILEMCSETYAT(i, p, x);
        if (mset == 0) {
            if (PILEMNFLAGAT(i, p, x) == 0) flags(s) = 0;
            else ok = bilinear_node(i, p, axis, x, phi, EI(s), flags(s)) && ok;
            continue;
        }
        // A set number outside the table reads as an elastic section.
        if (mset < 1 || mset > moment_curvature.sets.size()) {
            flags(s) = 0;
            continue;
        }
        if (moment_curvature.sets(mset).kind == 1) ok = EIZEROAXIAL(mset, phi, EI(s), flags(s)) && ok;
        else ok = interpolated_node(mset, axial_force, phi, EI(s)) && ok;
    }
    return ok;
}

}  // namespace pilecap::pile
