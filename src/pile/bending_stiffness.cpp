// Nonlinear bending stiffness of a pile.
#include "pile/bending_stiffness.h"

#include <algorithm>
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

// Bilinear law of an elastic section with a specified moment capacity mn
// and yield curvature phi_y.
bool bilinear_node(double phi_y, double mn, double phi, double& EI, std::int32_t& flag) {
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
bool interpolated_node(std::int32_t mset, double P, double phi, double& EI, bool* beyond) {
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
    if (!mphi_secant(mset, c, phi, EI, e1, beyond)) return false;
    if (c < nc && P > load(c)) {
        double e2 = EI;
        if (!mphi_secant(mset, c + 1, phi, EI, e2, beyond)) return false;
        EI = e2 - (load(c + 1) - P) * (e2 - e1) / (load(c + 1) - load(c));
    } else {
        EI = e1;
    }
    return true;
}

}  // namespace

bool mphi_secant(std::int32_t mset, std::int32_t c, double phi, double EI, double& secant, bool* beyond) {
    const MphiSetCurve* cv = curve_of(mset, c);
    const int np = cv ? (cv->n_points < cv->moment.size() ? cv->n_points : cv->moment.size()) : 0;
    if (np < 1) {
        secant = EI;
        return true;
    }
    auto M = [&](int k) { return cv->moment(k); };
    auto K = [&](int k) { return cv->curvature(k); };
    // Below a first point of negative curvature the section holds its moment.
    if (phi < K(1) && K(1) < 0.0) {
        if (beyond != nullptr) *beyond = true;
        return ratio(M(1), phi, secant);
    }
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
    // Past the last point the section holds the last moment: the moment is
    // never extrapolated beyond the curve.
    if (beyond != nullptr) *beyond = true;
    return phi != 0.0 ? ratio(M(np), phi, secant) : ratio(M(np), K(np), secant);
}

namespace {

// Curvature phi lies past an end of bilinear curve cv: beyond its last point
// (the end of the plateau), or, with nonsymmetric sections, below its first
// (the end of the negative plateau).
bool past_bilinear_end(const MphiSetCurve& cv, double phi, bool nonsymmetric) {
    // A bilinear curve has at least its origin, yield point and end.
    if (cv.n_yield_points < 3) return false;
    const int last = std::min<int>(cv.n_yield_points, cv.yield_curvature.capacity);
    if (phi > cv.yield_curvature(last)) return true;
    return nonsymmetric && phi < 0.0 && phi < cv.yield_curvature(1);
}

}  // namespace

bool EIZEROAXIAL(std::int32_t mset, double phi, double& EI, std::int32_t& flag, bool* beyond) {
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
    // Past the end of a curve that the law reads the section holds the
    // plateau, as past the end of any other curve; the node is noted.
    const bool nonsymmetric = run_control.nonsymmetric_sections != 0;
    const bool reads_two = c1 != c2 && t > 0.0;
    if (beyond != nullptr && (!nonsymmetric || c1 != c2) &&
        (past_bilinear_end(set.curves(c1), phi, nonsymmetric) ||
         (reads_two && past_bilinear_end(set.curves(c2), phi, nonsymmetric))))
        *beyond = true;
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

namespace {

// Curvature at slot s from the deflections: its magnitude unless the
// sections are nonsymmetric; a vanishing one counts as zero.
double node_curvature(const SlotArray& y, int s, double h2) {
    double phi = (y(s + 1) - 2.0 * y(s) + y(s - 1)) / h2;
    if (run_control.nonsymmetric_sections != 1) phi = std::fabs(phi);
    if (std::fabs(phi) < TINY_CURVATURE) phi = 0.0;
    return phi;
}

// The bending law of a node read once from its property set, for axis 0
// (bending about z) and, when asked, axis 1 (about y): the moment-curvature
// set of the axis and, for an axis without one whose section has a specified
// moment capacity, that capacity and its yield curvature.
struct NodeLaw {
    std::int32_t mset[2] = {0, 0};
    std::int32_t mn_flag = 0;
    double phi_yield[2] = {0.0, 0.0};
    double mn[2] = {0.0, 0.0};
};

NodeLaw node_law(const PilePoint& at, bool axis_z, bool axis_y) {
    NodeLaw law;
    law.mn_flag = PILEMNFLAGAT(at);
    if (axis_z) {
        law.mset[0] = PILEMCSETZAT(at);
        if (law.mset[0] == 0 && law.mn_flag != 0) {
            law.phi_yield[0] = PILEYCURVZAT(at);
            law.mn[0] = PILEMNZAT(at);
        }
    }
    if (axis_y) {
        law.mset[1] = PILEMCSETYAT(at);
        if (law.mset[1] == 0 && law.mn_flag != 0) {
            law.phi_yield[1] = PILEYCURVYAT(at);
            law.mn[1] = PILEMNYAT(at);
        }
    }
    return law;
}

// Secant stiffness and hinge flag of one node of a pile (its bending law) at
// curvature phi about `axis`; `beyond` is set when the curvature lies past an
// end of a moment-curvature curve.
bool node_secant(const NodeLaw& law, std::int32_t axis, double phi, double P, double& EI, std::int32_t& flag,
                 bool& beyond) {
    const std::int32_t mset = law.mset[axis == 0 ? 0 : 1];
    if (mset == 0) {
        if (law.mn_flag == 0) {
            flag = 0;
            return true;
        }
        return bilinear_node(law.phi_yield[axis == 0 ? 0 : 1], law.mn[axis == 0 ? 0 : 1], phi, EI, flag);
    }
    // A set number outside the table reads as an elastic section.
    if (mset < 1 || mset > moment_curvature.sets.size()) {
        flag = 0;
        return true;
    }
    if (moment_curvature.sets(mset).kind == 1) return EIZEROAXIAL(mset, phi, EI, flag, &beyond);
    return interpolated_node(mset, P, phi, EI, &beyond);
}

void note_beyond(bool beyond, int s, std::int32_t* first_beyond) {
    if (beyond && first_beyond != nullptr && (*first_beyond == 0 || s < *first_beyond)) *first_beyond = s;
}

bool same_value(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// Two moment-curvature sets that carry one law: the same set, or curves
// equal point for point.
bool same_set(std::int32_t a, std::int32_t b) {
    if (a == b) return true;
    const MomentCurvature& M = moment_curvature;
    if (a < 1 || b < 1 || a > M.sets.size() || b > M.sets.size()) return false;
    const MphiSet &sa = M.sets(a), &sb = M.sets(b);
    if (sa.kind != sb.kind || sa.n_curves != sb.n_curves) return false;
    if (sa.n_curves > sa.curves.size() || sb.n_curves > sb.curves.size()) return false;
    for (int c = 1; c <= sa.n_curves; ++c) {
        const MphiSetCurve &ca = sa.curves(c), &cb = sb.curves(c);
        if (ca.axial_load != cb.axial_load || ca.n_points != cb.n_points) return false;
        if (ca.n_points > ca.moment.size() || cb.n_points > cb.moment.size()) return false;
        for (int k = 1; k <= ca.n_points; ++k)
            if (!same_value(ca.moment(k), cb.moment(k)) || !same_value(ca.curvature(k), cb.curvature(k)))
                return false;
        for (int k = 1; k <= 5; ++k)
            if (!same_value(ca.yield_moment(k), cb.yield_moment(k)) ||
                !same_value(ca.yield_curvature(k), cb.yield_curvature(k)))
                return false;
    }
    return true;
}

// The node bends about its resultant curvature: a round section whose two
// axes carry the same law (the same moment capacity and yield curvature, or
// the same moment-curvature curves), sections symmetric.
bool resultant_law(const PilePoint& at, const NodeLaw& law) {
    if (run_control.nonsymmetric_sections != 0) return false;
    if (!round_section(PILESECTIONAT(at))) return false;
    const std::int32_t mz = law.mset[0], my = law.mset[1];
    if (mz == 0 && my == 0)
        return law.mn_flag != 0 && same_value(law.mn[0], law.mn[1]) && same_value(law.phi_yield[0], law.phi_yield[1]);
    return mz != 0 && my != 0 && same_set(mz, my);
}

}  // namespace

bool round_section(std::int32_t section) {
    if (section < 1 || section > n_cross_sections) return false;
    const CrossSection& cs = cross_sections(section);
    if (cs.nonlinear == 0) return cs.section_class == 1 || (cs.section_class == 5 && cs.circular_shape != 0);
    const std::int32_t t = cs.nl.nl_type;
    return t == 2 || t == 3 || t == 4 || t == 7;
}

bool EISECANT(std::int32_t i, std::int32_t axis, double axial_force, SlotArray& EI, const SlotArray& y,
              SlotFlags& flags, std::int32_t* first_beyond) {
    const std::int32_t p = pile_table.property_set(i);
    const int n = property_sets.n_increments(p);
    const double h = property_sets.increment_length(p);
    const double h2 = h * h;
    bool ok = true;
    for (int s = 4; s <= n + 4; ++s) {
        const PilePoint at = pile_point(i, p, pile_nodes.node_axis(s - 3, i));
        bool beyond = false;
        const NodeLaw law = node_law(at, axis == 0, axis != 0);
        ok = node_secant(law, axis, node_curvature(y, s, h2), axial_force, EI(s), flags(s), beyond) && ok;
        note_beyond(beyond, s, first_beyond);
    }
    return ok;
}

bool EISECANT3D(std::int32_t i, double axial_force, SlotArray& EI_y, SlotArray& EI_z, const SlotArray& y_y,
                const SlotArray& y_z, SlotFlags& flags_y, SlotFlags& flags_z, std::int32_t* first_beyond) {
    const std::int32_t p = pile_table.property_set(i);
    const int n = property_sets.n_increments(p);
    const double h = property_sets.increment_length(p);
    const double h2 = h * h;
    bool ok = true;
    for (int s = 4; s <= n + 4; ++s) {
        const PilePoint at = pile_point(i, p, pile_nodes.node_axis(s - 3, i));
        const double phi_y = node_curvature(y_y, s, h2), phi_z = node_curvature(y_z, s, h2);
        bool beyond = false;
        const NodeLaw law = node_law(at, true, true);
        if (resultant_law(at, law)) {
            // One secant from the resultant curvature for both planes: the
            // resultant moment follows the section's law whatever the direction.
            double phi = std::sqrt(phi_y * phi_y + phi_z * phi_z);
            if (phi < TINY_CURVATURE) phi = 0.0;
            ok = node_secant(law, 0, phi, axial_force, EI_y(s), flags_y(s), beyond) && ok;
            EI_z(s) = EI_y(s);
            flags_z(s) = flags_y(s);
        } else {
            ok = node_secant(law, 0, phi_y, axial_force, EI_y(s), flags_y(s), beyond) && ok;
            ok = node_secant(law, 1, phi_z, axial_force, EI_z(s), flags_z(s), beyond) && ok;
        }
        note_beyond(beyond, s, first_beyond);
    }
    return ok;
}

}  // namespace pilecap::pile
