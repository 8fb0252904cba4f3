// Invariants of physics that every whole run must keep, each a small
// function over what the run printed. An invariant that does not apply to a
// run says why; one that applies lists every point that breaks it. Here the
// verdict and the shared helpers, equilibrium at the origin and the
// equivalent stiffness against the load; the reactions, the outcomes and
// the twins in the headers beside.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "physics/printed_run.h"

namespace physics {

struct Verdict {
    std::string skipped;              // why the invariant does not apply (empty: it does)
    std::vector<std::string> faults;  // one line per point that breaks it
    int checked = 0;                  // points or values checked
    double worst = 0.0;               // largest departure over its allowance
    void measure(double departure, double allowed) {
        if (allowed > 0.0) worst = std::max(worst, departure / allowed);
    }
};

inline std::string point_name(const Point& p) {
    std::ostringstream o;
    o << (p.combination ? "combination " : "load case ") << p.series;
    if (p.kind == PointKind::pushover) o << ", pushover point " << p.number << " (factor " << p.factor << ")";
    if (p.kind == PointKind::estimation) o << ", estimation point " << p.number << " (factor " << p.factor << ")";
    return o.str();
}

// The deck that the title names after `marker` ("3D TWIN OF name.dat"),
// without its .dat, or empty.
inline std::string declared_deck(const PrintedRun& r, const std::string& marker) {
    const std::size_t at = r.title.find(marker);
    if (at == std::string::npos) return {};
    std::istringstream in(r.title.substr(at + marker.size()));
    std::string name;
    in >> name;
    const std::size_t dot = name.find(".dat");
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

inline std::string vec(const std::vector<double>& v) {
    std::ostringstream o;
    o.precision(6);
    o << "(";
    for (std::size_t k = 0; k < v.size(); ++k) o << (k ? ", " : "") << v[k];
    return o.str() + ")";
}

inline const CaseEcho* case_of(const PrintedRun& r, int series) {
    return series >= 1 && series <= static_cast<int>(r.echo.cases.size())
               ? &r.echo.cases[static_cast<std::size_t>(series - 1)]
               : nullptr;
}

// The load of a load case or combination at the origin as the echo gives it
// (a combination: its cases' loads times their factors); empty when it is
// not known (a case scaled by its own factor, a case with displacements
// given at a point).
inline std::vector<double> echo_load(const PrintedRun& r, bool combination, int series) {
    auto one = [&](int c) -> std::vector<double> {
        const CaseEcho* e = case_of(r, c);
        if (e == nullptr || e->cap_conditions || e->scale != 1.0) return {};
        return e->load;
    };
    if (!combination) return one(series);
    if (series < 1 || series > static_cast<int>(r.echo.combinations.size())) return {};
    std::vector<double> sum(static_cast<std::size_t>(r.echo.ndof), 0.0);
    for (const auto& [c, f] : r.echo.combinations[static_cast<std::size_t>(series - 1)]) {
        const std::vector<double> l = one(c);
        if (l.size() != sum.size()) return {};
        for (std::size_t k = 0; k < sum.size(); ++k) sum[k] += f * l[k];
    }
    return sum;
}

// The strictest tolerance of the run's cases on the movement of the cap.
inline double cap_tolerance_of(const PrintedRun& r) {
    double t = 0.0;
    for (const CaseEcho& c : r.echo.cases) t = std::max(t, c.cap_tolerance);
    return t;
}

// ------------------------------------------------------------ equilibrium

// Forces left unbalanced at the origin, relative to the size of the forces
// and of the moments that meet there: the cap's solution stops when an
// iteration moves the cap by less than its tolerance times its
// displacement, which leaves an unbalance of about that fraction of the
// load; a hundred times the tolerance is allowed (steps that converge in one
// or two iterations stop short of the tolerance by their last correction),
// and no less than 1e-5 (nine digits are printed, and the pile forces sum
// with cancellation). Moments also allow the rounding of the printed
// head positions times the forces. A moving soil pushes the piles along
// their length but puts no load on the cap: its pile heads and the cap's
// resistance still balance the cap's load.
inline double equilibrium_tolerance(const PrintedRun& r) { return std::max(1e-5, 100.0 * cap_tolerance_of(r)); }

inline Verdict equilibrium(const PrintedRun& r) {
    Verdict v;
    if (r.echo.distributed_loads) {
        v.skipped = "distributed loads act along the piles, besides the cap's load";
        return v;
    }
    const std::size_t nd = static_cast<std::size_t>(r.echo.ndof);
    const double tol = equilibrium_tolerance(r);
    for (const Point& p : r.points) {
        if (p.piles.empty()) continue;
        std::vector<double> load = p.load;
        // The status line gives a partial point's fraction in per cent with
        // two decimals: the load taken from it is known to half a unit of
        // that digit, 5e-5 of the case's load.
        std::vector<double> rounding(nd, 0.0);
        if (load.empty()) {
            // A plate prints no cap block: the case's load, times the
            // fraction a partial point carried.
            load = echo_load(r, p.combination, p.series);
            if (p.code == 2 && load.size() == nd)
                for (std::size_t k = 0; k < nd; ++k) {
                    rounding[k] = 5e-5 * std::fabs(load[k]);
                    load[k] *= p.fraction;
                }
        }
        if (load.size() != nd) continue;
        if (p.piles.size() != r.echo.piles.size()) {
            v.faults.push_back(point_name(p) + ": " + std::to_string(p.piles.size()) + " pile heads printed for " +
                               std::to_string(r.echo.piles.size()) + " rows of the arrangement");
            continue;
        }
        std::vector<double> sum(nd, 0.0), mag(nd, 0.0);
        double force_sum = 0.0;
        auto add = [&](std::size_t k, double x) {
            sum[k] += x;
            mag[k] += std::fabs(x);
        };
        for (std::size_t i = 0; i < p.piles.size(); ++i) {
            const PileHead& h = p.piles[i];
            const PileRow& at = r.echo.piles[i];
            if (h.force.size() != nd) continue;
            const double n = at.count;
            if (nd == 6) {
                const double fx = h.force[0], fy = h.force[1], fz = h.force[2];
                add(0, n * fx), add(1, n * fy), add(2, n * fz);
                add(3, n * h.force[3]), add(4, n * h.force[4]), add(5, n * h.force[5]);
                add(3, n * (at.y * fz - at.z * fy));
                add(4, n * (at.z * fx - at.x * fz));
                add(5, n * (at.x * fy - at.y * fx));
                force_sum += n * (std::fabs(fx) + std::fabs(fy) + std::fabs(fz));
            } else {
                const double fx = h.force[0], fy = h.force[1];
                add(0, n * fx), add(1, n * fy), add(2, n * h.force[2]);
                add(2, n * (at.x * fy - at.y * fx));
                force_sum += n * (std::fabs(fx) + std::fabs(fy));
            }
        }
        if (p.cap_force) {
            // The cap's resistance acts at its lever arm below the origin.
            add(1, p.cap_fy);
            if (nd == 6) {
                add(2, p.cap_fz);
                add(4, -p.cap_lever * p.cap_fz);
                add(5, p.cap_lever * p.cap_fy);
            } else {
                add(2, p.cap_lever * p.cap_fy);
            }
        }
        const std::size_t nf = nd == 6 ? 3 : 2;
        double fscale = 0.0, mscale = 0.0;
        for (std::size_t k = 0; k < nd; ++k)
            (k < nf ? fscale : mscale) = std::max(k < nf ? fscale : mscale, std::max(std::fabs(load[k]), mag[k]));
        const double mslack = r.echo.position_error * force_sum;
        ++v.checked;
        for (std::size_t k = 0; k < nd; ++k) {
            const double allowed = (k < nf ? tol * fscale : tol * mscale + mslack) + rounding[k];
            v.measure(std::fabs(sum[k] - load[k]), allowed);
            if (std::fabs(sum[k] - load[k]) > allowed) {
                std::ostringstream o;
                o << point_name(p) << ": component " << k + 1 << " of the piles (and cap) " << sum[k]
                  << " against the load " << load[k] << " (allowed " << allowed << "); load " << vec(load)
                  << ", sum " << vec(sum);
                v.faults.push_back(o.str());
            }
        }
    }
    if (v.checked == 0 && v.faults.empty()) v.skipped = "no point prints its pile-head forces and its load";
    return v;
}

// --------------------------------------------------- stiffness against load

// The share of a lateral load that the axial force of the piles takes
// (P-delta), which an equivalent stiffness without the axial-force terms
// leaves out: for a long beam-column on springs of modulus k (force per
// length per deflection) with bending stiffness EI, the head's lateral
// flexibility grows by about 1.5 P / Pcr with Pcr = 2 sqrt(k EI) (the
// closed form of a pinned head: 1.52 at P / Pcr = 0.008, 1.59 at 0.03; a
// fixed head less); twice P / Pcr is allowed. P, k and EI are read from the
// case's total-load point: P the axial force of each pile times the
// estimation point's level over the case's, EI at the head, k the mean of
// p / y over the nodes above the first reversal of the deflection. Zero
// when the case prints no such point.
inline double pdelta_share(const PrintedRun& r, const Point& est) {
    const Point* total = nullptr;
    for (const Point& p : r.points)
        if (p.kind == PointKind::total && p.combination == est.combination && p.series == est.series &&
            !p.piles.empty() && (p.code == 1 || p.code == 2))
            total = &p;
    if (total == nullptr) return 0.0;
    double q = 0.0;
    const bool three = r.echo.ndof == 6;
    for (const PileHead& h : total->piles) {
        if (h.rows.empty() || h.force.empty()) continue;
        // The axial force along the pile: the head force along its axis,
        // which the vertical component bounds for the batters in use.
        const double P = std::fabs(h.force[0]) * std::fabs(est.factor) / std::max(total->fraction, 1e-12);
        const double EI = h.at(0, 20);
        double ksum = 0.0;
        int kn = 0;
        const int ycol = three ? 4 : 2, pcol = three ? 17 : 15;
        const double y0 = h.at(0, ycol);
        for (std::size_t k = 0; k < h.rows.size(); ++k) {
            const double y = h.at(k, ycol), p = h.at(k, pcol);
            if (std::isnan(y) || std::isnan(p) || y * y0 <= 0.0 || std::fabs(y) < 1e-3 * std::fabs(y0)) break;
            ksum += std::fabs(p / y);
            ++kn;
        }
        if (kn == 0 || std::isnan(EI) || EI <= 0.0 || ksum <= 0.0) continue;
        q = std::max(q, P / (2.0 * std::sqrt(ksum / kn * EI)));
    }
    return 2.0 * q;
}

// Whether displacement j of an nd-component point is a rotation: the last
// of three in 2D (ux, uy, rz), the last three of six in 3D.
inline bool is_rotation(std::size_t j, std::size_t nd) { return nd == 6 ? j >= 3 : j == 2; }

// The group's size: the farthest pile head from the origin, the lever arm
// that turns a force into a moment; at least a foot (in inches) or 0.3 m,
// so that a single pile at the origin, whose head carries no moment of its
// own under a free cap, is measured against a moment of the pile's scale.
inline double group_size(const PrintedRun& r) {
    double size = r.echo.english ? 12.0 : 0.3;
    for (const PileRow& p : r.echo.piles) size = std::max(size, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    return size;
}

// The equivalent stiffness matrix of an estimation point is a secant of the
// state reached: the beam on the springs the point left behind carries the
// point's load at the point's displacement. Each row of K u must equal the
// load within 2 % of the larger of the load's component and the row's
// largest term; the lateral rows besides within the P-delta share of
// pdelta_share when the case's matrix leaves out the axial forces.
inline Verdict stiffness_against_load(const PrintedRun& r) {
    Verdict v;
    const std::size_t nd = static_cast<std::size_t>(r.echo.ndof);
    for (const Point& p : r.points) {
        if (p.kind != PointKind::estimation || p.failed) continue;
        if (p.K.size() != nd || p.load.size() != nd || p.disp.size() != nd) {
            v.faults.push_back(point_name(p) + ": no matrix, load or displacement of " + std::to_string(nd) +
                               " components");
            continue;
        }
        ++v.checked;
        const CaseEcho* c = p.combination ? nullptr : case_of(r, p.series);
        const double share = c != nullptr && c->axial_terms ? 0.0 : pdelta_share(r, p);
        // Rows whose terms are all rounding noise are measured against the
        // largest term of the whole product (1e-9 of it), a force turned
        // into a moment (or back) over the group's size: a twist of 1e-13
        // under a lateral load of 1e5 is rounding, whatever the units.
        double largest_f = 0.0, largest_m = 0.0;
        for (std::size_t i = 0; i < nd; ++i) {
            double& largest = is_rotation(i, nd) ? largest_m : largest_f;
            largest = std::max(largest, std::fabs(p.load[i]));
            for (std::size_t j = 0; j < nd; ++j) largest = std::max(largest, std::fabs(p.K[i][j] * p.disp[j]));
        }
        const double size = group_size(r);
        const double largest_of[2] = {std::max(largest_f, largest_m / size), std::max(largest_m, largest_f * size)};
        // The state converged only to the cap tolerance: a displacement the
        // load does not ask for (a settlement of 1e-7 in under a lateral
        // load) is noise of that size, relative to the largest translation
        // or rotation, and its row of K u carries it.
        const double tol = c != nullptr && c->cap_tolerance > 0.0 ? c->cap_tolerance : 1e-5;
        double u_move = 0.0, u_turn = 0.0;
        for (std::size_t j = 0; j < nd; ++j)
            (is_rotation(j, nd) ? u_turn : u_move) = std::max(is_rotation(j, nd) ? u_turn : u_move,
                                                              std::fabs(p.disp[j]));
        // A row whose load is zero (the vertical row of a battered group under
        // a lateral load) is measured against a thousandth of the largest
        // load of its kind: coupling terms of a secant are not exact to less.
        double f_load = 0.0, m_load = 0.0;
        for (std::size_t j = 0; j < nd; ++j)
            (is_rotation(j, nd) ? m_load : f_load) = std::max(is_rotation(j, nd) ? m_load : f_load,
                                                              std::fabs(p.load[j]));
        for (std::size_t i = 0; i < nd; ++i) {
            double ku = 0.0, big = std::fabs(p.load[i]), noise = 1e-3 * (is_rotation(i, nd) ? m_load : f_load);
            for (std::size_t j = 0; j < nd; ++j) {
                ku += p.K[i][j] * p.disp[j];
                big = std::max(big, std::fabs(p.K[i][j] * p.disp[j]));
                noise += std::fabs(p.K[i][j]) * tol * (is_rotation(j, nd) ? u_turn : u_move);
            }
            const bool axial_row = i == 0 || (nd == 6 && i == 3);
            const double allowed =
                (0.02 + (axial_row ? 0.0 : share)) * big + noise + 1e-9 * largest_of[is_rotation(i, nd) ? 1 : 0];
            v.measure(std::fabs(ku - p.load[i]), allowed);
            if (std::fabs(ku - p.load[i]) > allowed) {
                std::ostringstream o;
                o << point_name(p) << ": row " << i + 1 << " of K u is " << ku << " against the load " << p.load[i]
                  << " (" << 100.0 * (ku - p.load[i]) / std::max(std::fabs(p.load[i]), 1e-300) << " %, allowed "
                  << allowed << ", of which P-delta " << 100.0 * share << " %)";
                v.faults.push_back(o.str());
            }
        }
    }
    if (v.checked == 0 && v.faults.empty()) v.skipped = "no equivalent stiffness matrix is printed";
    return v;
}

// A deck whose title says "LINEAR GROUP" (elastic piles, linear soil,
// linear axial and torsional curves) has one stiffness whatever its load:
// every estimation point's matrix, of every load case, agrees with the
// first one's to 1e-6 of the geometric mean of their diagonal terms.
inline Verdict linear_stiffness_unique(const PrintedRun& r) {
    Verdict v;
    if (!has(r.title, "LINEAR GROUP")) {
        v.skipped = "the deck does not declare a linear group";
        return v;
    }
    const Point* first = nullptr;
    for (const Point& p : r.points) {
        if (p.kind != PointKind::estimation || p.failed || p.K.empty()) continue;
        if (first == nullptr) {
            first = &p;
            continue;
        }
        ++v.checked;
        const std::size_t n = std::min(p.K.size(), first->K.size());
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                const double scale = std::sqrt(std::fabs(first->K[i][i] * first->K[j][j]));
                const double d = std::fabs(p.K[i][j] - first->K[i][j]);
                v.measure(d, 1e-6 * scale);
                if (d > 1e-6 * scale + 1e-300) {
                    std::ostringstream o;
                    o << point_name(p) << ": K(" << i + 1 << "," << j + 1 << ") = " << p.K[i][j] << " but "
                      << first->K[i][j] << " at " << point_name(*first);
                    v.faults.push_back(o.str());
                }
            }
    }
    if (first == nullptr) v.skipped = "no equivalent stiffness matrix is printed";
    return v;
}

// Every printed matrix is symmetric to its printed digits (nine).
inline Verdict symmetric_matrices(const PrintedRun& r) {
    Verdict v;
    for (const Point& p : r.points) {
        if (p.K.empty()) continue;
        ++v.checked;
        const std::size_t n = p.K.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const double scale = std::sqrt(std::fabs(p.K[i][i] * p.K[j][j]));
                v.measure(std::fabs(p.K[i][j] - p.K[j][i]), 1e-7 * scale);
                if (std::fabs(p.K[i][j] - p.K[j][i]) > 1e-7 * scale + 1e-300) {
                    std::ostringstream o;
                    o << point_name(p) << ": K(" << i + 1 << "," << j + 1 << ") = " << p.K[i][j] << " but K(" << j + 1
                      << "," << i + 1 << ") = " << p.K[j][i];
                    v.faults.push_back(o.str());
                }
            }
    }
    if (v.checked == 0) v.skipped = "no equivalent stiffness matrix is printed";
    return v;
}

}  // namespace physics
