// Invariants of physics that every whole run must keep, each a small
// function over what the run printed. An invariant that does not apply to a
// run says why; one that applies lists every point that breaks it.
#pragma once

#include <algorithm>
#include <optional>
#include <cmath>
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
// head positions times the forces.
inline double equilibrium_tolerance(const PrintedRun& r) { return std::max(1e-5, 100.0 * cap_tolerance_of(r)); }

inline Verdict equilibrium(const PrintedRun& r) {
    Verdict v;
    if (r.echo.distributed_loads) {
        v.skipped = "distributed loads or soil movements act along the piles, besides the cap's load";
        return v;
    }
    const std::size_t nd = static_cast<std::size_t>(r.echo.ndof);
    const double tol = equilibrium_tolerance(r);
    for (const Point& p : r.points) {
        if (p.piles.empty()) continue;
        std::vector<double> load = p.load;
        if (load.empty()) load = echo_load(r, p.combination, p.series);  // a plate prints no cap block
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
            const double allowed = k < nf ? tol * fscale : tol * mscale + mslack;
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
        // largest term of the whole product (1e-9 of it).
        double largest = 0.0;
        for (std::size_t i = 0; i < nd; ++i) {
            largest = std::max(largest, std::fabs(p.load[i]));
            for (std::size_t j = 0; j < nd; ++j) largest = std::max(largest, std::fabs(p.K[i][j] * p.disp[j]));
        }
        for (std::size_t i = 0; i < nd; ++i) {
            double ku = 0.0, big = std::fabs(p.load[i]);
            for (std::size_t j = 0; j < nd; ++j) {
                ku += p.K[i][j] * p.disp[j];
                big = std::max(big, std::fabs(p.K[i][j] * p.disp[j]));
            }
            const bool axial_row = i == 0 || (nd == 6 && i == 3);
            const double allowed = (0.02 + (axial_row ? 0.0 : share)) * big + 1e-9 * largest;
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

// ------------------------------------------------- reactions on their curves

// The band in which a smooth curve through the printed points (y_k, p_k)
// lies at y: between the chord of the segment holding y and the
// extensions of its neighbouring segments (a concave stretch lies above
// its chord and below the extended chords of its neighbours; a convex one
// the other way round). Empty where the points do not bound the curve: y
// before the first point, beyond the last point of a curve that does not
// end on a plateau, or a curve of fewer than three points.
inline std::optional<std::pair<double, double>> curve_band(const std::vector<std::pair<double, double>>& pts,
                                                           double y) {
    const std::size_t n = pts.size();
    if (n < 3 || y < pts[0].first) return std::nullopt;
    if (y >= pts[n - 1].first) {
        if (pts[n - 1].second != pts[n - 2].second) return std::nullopt;
        return std::make_pair(pts[n - 1].second, pts[n - 1].second);
    }
    std::size_t k = 0;
    while (k + 2 < n && pts[k + 1].first <= y) ++k;
    auto line = [&](std::size_t a) {
        const double y0 = pts[a].first, y1 = pts[a + 1].first;
        if (y1 == y0) return pts[a].second;
        return pts[a].second + (pts[a + 1].second - pts[a].second) * (y - y0) / (y1 - y0);
    };
    double lo = line(k), hi = lo;
    if (k >= 1) lo = std::min(lo, line(k - 1)), hi = std::max(hi, line(k - 1));
    if (k + 2 < n) lo = std::min(lo, line(k + 1)), hi = std::max(hi, line(k + 1));
    return std::make_pair(lo, hi);
}

// Where TABLE N prints a p-y curve at a node's depth, the soil reaction
// the node reports at its deflection lies on that curve (on the positive
// branch: |p| at |y|), at every point that prints the pile; 0.5 % of the
// reaction (and six printed digits of the curve) is allowed beyond the band
// of curve_band. A 3D pile is read in the resultant of its two planes.
inline Verdict reactions_on_curves(const PrintedRun& r) {
    Verdict v;
    if (r.curves.empty()) {
        v.skipped = "TABLE N prints no p-y curve";
        return v;
    }
    if (r.echo.distributed_loads) {
        v.skipped = "distributed loads or soil movements change the reaction at a deflection";
        return v;
    }
    if (!r.echo.static_loading) {
        v.skipped = "cyclic loading";
        return v;
    }
    for (const std::string& l : r.rplot)
        if (has(l, "REDUCTION FACTORS FOR CLOSELY-SPACED PILE")) {
            v.skipped = "group reduction factors scale the curves of the analysis";
            return v;
        }
    const bool si = !r.echo.english;
    const double depth_slack = si ? 0.005 : 0.06;  // F10.2 of the depth in m or ft
    for (const PrintedCurve& c : r.curves) {
        if (c.cap_level || c.pile < 1 || c.pile > static_cast<int>(r.echo.piles.size())) continue;
        const PileRow& row = r.echo.piles[static_cast<std::size_t>(c.pile - 1)];
        const bool vertical = r.echo.ndof == 6 ? std::fabs(row.beta - 90.0) < 1e-9 : row.beta == 0.0;
        if (!vertical) continue;
        double pmax = 0.0;
        for (const auto& q : c.points) pmax = std::max(pmax, std::fabs(q.second));
        for (const Point& p : r.points) {
            if (p.piles.size() != r.echo.piles.size()) continue;
            const PileHead& h = p.piles[static_cast<std::size_t>(c.pile - 1)];
            for (std::size_t k = 0; k < h.rows.size(); ++k) {
                if (std::fabs(row.x + h.rows[k][0] - c.depth) > depth_slack) continue;
                const bool resultant = !std::isnan(h.at(k, 4)) && !std::isnan(h.at(k, 17));
                const double y = std::fabs(resultant ? h.at(k, 4) : h.at(k, 2));
                const double react = std::fabs(resultant ? h.at(k, 17) : h.at(k, 15));
                if (std::isnan(y) || std::isnan(react) || y < 1e-12 * c.points.back().first) continue;
                const auto band = curve_band(c.points, y);
                if (!band) continue;
                const double slack = 0.005 * react + 1e-5 * pmax;
                ++v.checked;
                const double out = std::max(band->first - react, react - band->second);
                v.measure(std::max(out, 0.0), slack);
                if (out > slack) {
                    std::ostringstream o;
                    o << point_name(p) << ", pile " << c.pile << " at depth " << c.depth << ": reaction " << react
                      << " at deflection " << y << ", the printed curve gives " << band->first << " to "
                      << band->second;
                    v.faults.push_back(o.str());
                }
            }
        }
    }
    if (v.checked == 0 && v.faults.empty()) v.skipped = "no printed curve lies at a node of a vertical pile";
    return v;
}

// A deck whose title says "EVERY ANALYSIS COMPLETES" reaches the full load
// at every point: the host exits 0 and every status line is code 1. One
// that says "ALL BUT CASE n COMPLETE" has load case n end short of its
// load with an outcome of its own on the status file, while every other
// load case and combination completes and the run goes on to its end (the
// host's exit 60).
inline Verdict completes_as_declared(const PrintedRun& r) {
    Verdict v;
    int short_case = 0;
    const std::size_t but = r.title.find("ALL BUT CASE ");
    if (but != std::string::npos) short_case = std::atoi(r.title.c_str() + but + 13);
    if (!has(r.title, "EVERY ANALYSIS COMPLETES") && short_case == 0) {
        v.skipped = "the deck does not declare which analyses complete";
        return v;
    }
    ++v.checked;
    const int want_exit = short_case == 0 ? 0 : 60;
    if (r.exit_code != want_exit)
        v.faults.push_back("host exit " + std::to_string(r.exit_code) + " (" + std::to_string(want_exit) +
                           " declared): " + r.host_err);
    bool short_seen = false;
    for (const StatusEntry& s : r.outcomes) {
        const bool the_short_one = !s.combination && s.series == short_case;
        if (the_short_one) short_seen = short_seen || s.code != 1;
        if (s.code != 1 && !the_short_one)
            v.faults.push_back((s.combination ? "combination " : "load case ") + std::to_string(s.series) + ": " +
                               s.line);
    }
    std::size_t series = 0;
    for (const CaseEcho& c : r.echo.cases) series += c.load.empty() ? 0 : 1;
    std::map<std::pair<bool, int>, bool> seen;
    for (const StatusEntry& s : r.outcomes) seen[{s.combination, s.series}] = true;
    if (seen.size() < series + r.echo.combinations.size())
        v.faults.push_back(std::to_string(seen.size()) + " analyses on the status file of " +
                           std::to_string(series + r.echo.combinations.size()) + " in the deck");
    if (short_case > 0 && !short_seen)
        v.faults.push_back("load case " + std::to_string(short_case) + " has no outcome of its own short of its load");
    return v;
}

// The name of the 2D deck whose 3D twin this deck declares itself to be,
// or empty.
inline std::string declared_twin(const PrintedRun& r) {
    const std::size_t at = r.title.find("3D TWIN OF ");
    if (at == std::string::npos) return {};
    std::istringstream in(r.title.substr(at + 11));
    std::string name;
    in >> name;
    const std::size_t dot = name.find(".dat");
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
}

// -------------------------------------------------------------------- twins

// A 2D deck and its 3D twin (a group symmetric about the x-y plane) move
// alike: at every point the outcome, the load and the displacement at the
// origin agree (x, y and the rotation about z; nothing moves out of the
// plane in 3D), every 3D pile carries the forces of the 2D row at its
// position (per pile), and the equivalent stiffness matrices agree on
// their in-plane terms. Displacements and forces agree within 1e-3 of the
// larger of the two, and besides within 1e-6 of the largest value of their
// kind (translations, forces; a rotation is measured against a translation
// over the group's size, a moment against a force times it), matrix terms
// within 1 % of the geometric mean of their diagonal terms.
inline Verdict twins_agree(const PrintedRun& two, const PrintedRun& three) {
    Verdict v;
    static const std::size_t in_plane[3] = {0, 1, 5};
    auto close = [&](const std::string& what, double a, double b, double kind_scale, double rel) {
        const double allowed = rel * std::max(std::fabs(a), std::fabs(b)) + 1e-6 * kind_scale + 1e-300;
        v.measure(std::fabs(a - b), allowed);
        if (std::fabs(a - b) > allowed) {
            std::ostringstream o;
            o << what << ": 2D " << a << ", 3D " << b;
            v.faults.push_back(o.str());
        }
    };
    if (two.points.size() != three.points.size()) {
        v.faults.push_back(std::to_string(two.points.size()) + " points in 2D, " +
                           std::to_string(three.points.size()) + " in 3D");
        return v;
    }
    // The group's size: the farthest pile head from the origin (at least
    // one length unit).
    double size = 1.0;
    for (const PileRow& p : three.echo.piles) size = std::max(size, std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z));
    for (std::size_t n = 0; n < two.points.size(); ++n) {
        const Point& a = two.points[n];
        const Point& b = three.points[n];
        const std::string at = point_name(b);
        if (a.code != b.code || std::fabs(a.fraction - b.fraction) > 1e-9) {
            v.faults.push_back(at + ": outcome " + std::to_string(a.code) + " in 2D, " + std::to_string(b.code) +
                               " in 3D");
            continue;
        }
        ++v.checked;
        if (a.disp.size() == 3 && b.disp.size() == 6 && a.load.size() == 3 && b.load.size() == 6) {
            const double ut = std::max(std::fabs(a.disp[0]), std::fabs(a.disp[1]));
            const double rot = std::max(std::fabs(a.disp[2]), ut / size);
            const double ft = std::max(std::fabs(a.load[0]), std::fabs(a.load[1]));
            const double mt = std::max(std::fabs(a.load[2]), ft * size);
            for (std::size_t k = 0; k < 3; ++k) {
                close(at + ", displacement " + std::to_string(in_plane[k] + 1), a.disp[k], b.disp[in_plane[k]],
                      k < 2 ? ut : rot, 1e-3);
                close(at + ", load " + std::to_string(in_plane[k] + 1), a.load[k], b.load[in_plane[k]],
                      k < 2 ? ft : mt, 1e-3);
            }
            for (std::size_t k : {2, 3, 4})
                close(at + ", out-of-plane displacement " + std::to_string(k + 1), 0.0, b.disp[k], k == 2 ? ut : rot,
                      0.0);
        }
        // Each 3D pile against the 2D row at its (x, y).
        for (std::size_t i = 0; i < b.piles.size() && i < three.echo.piles.size(); ++i) {
            const PileRow& p3 = three.echo.piles[i];
            std::size_t j = 0;
            while (j < two.echo.piles.size() && (std::fabs(two.echo.piles[j].x - p3.x) > 1e-6 ||
                                                 std::fabs(two.echo.piles[j].y - p3.y) > 1e-6))
                ++j;
            if (j >= two.echo.piles.size() || j >= a.piles.size()) {
                v.faults.push_back(at + ": no 2D row at the position of 3D pile " + std::to_string(i + 1));
                continue;
            }
            const PileHead& h2 = a.piles[j];
            const PileHead& h3 = b.piles[i];
            if (h2.force.size() != 3 || h3.force.size() != 6) continue;
            const double ft = std::max(std::fabs(h2.force[0]), std::fabs(h2.force[1]));
            const double mt = std::max(std::fabs(h2.force[2]), ft * size);
            for (std::size_t k = 0; k < 3; ++k)
                close(at + ", pile " + std::to_string(i + 1) + " force " + std::to_string(in_plane[k] + 1),
                      h2.force[k], h3.force[in_plane[k]], k < 2 ? ft : mt, 1e-3);
        }
        if (a.K.size() == 3 && b.K.size() == 6) {
            for (std::size_t i = 0; i < 3; ++i)
                for (std::size_t j = 0; j < 3; ++j) {
                    const double g = std::sqrt(std::fabs(a.K[i][i] * a.K[j][j]));
                    const double d = std::fabs(a.K[i][j] - b.K[in_plane[i]][in_plane[j]]);
                    v.measure(d, 0.01 * g);
                    if (d > 0.01 * g) {
                        std::ostringstream o;
                        o << at << ": K(" << in_plane[i] + 1 << "," << in_plane[j] + 1 << ") 2D " << a.K[i][j]
                          << ", 3D " << b.K[in_plane[i]][in_plane[j]];
                        v.faults.push_back(o.str());
                    }
                }
        }
    }
    return v;
}

// Where a pile's own user p-y curve holds, the soil reaction at a node is
// the curve's p at the node's deflection (p = Es y with Es the curve's
// secant), by linear interpolation between its points, to five digits and
// to what the pile's tolerance on deflections leaves open: the solve stops
// when the deflections move by less than that tolerance, so the secant Es
// may belong to a deflection that far away, which moves p by up to
// (Es + the curve's slope) times the tolerance.
// Checked at every node of a vertical pile whose set holds one curve for
// every depth (all its curves alike) or at the depth of one of its curves,
// within the curve's points.
inline Verdict reactions_on_user_curves(const PrintedRun& r) {
    Verdict v;
    if (r.echo.user_sets.empty()) {
        v.skipped = "no pile has user p-y curves";
        return v;
    }
    if (r.echo.distributed_loads) {
        v.skipped = "distributed loads or soil movements change the reaction at a deflection";
        return v;
    }
    for (std::size_t i = 0; i < r.echo.piles.size(); ++i) {
        const PileRow& row = r.echo.piles[i];
        const auto set = r.echo.user_sets.find(row.py_set);
        if (row.py_set <= 0 || set == r.echo.user_sets.end() || set->second.empty()) continue;
        const bool vertical = r.echo.ndof == 6 ? std::fabs(row.beta - 90.0) < 1e-9 : row.beta == 0.0;
        if (!vertical) continue;
        const std::vector<UserCurve>& curves = set->second;
        double pile_tol = 0.0;
        for (const CaseEcho& c : r.echo.cases) pile_tol = std::max(pile_tol, c.pile_tolerance);
        bool alike = true;
        for (const UserCurve& c : curves) alike = alike && c.points == curves.front().points;
        for (const Point& p : r.points) {
            if (p.piles.size() != r.echo.piles.size()) continue;
            const PileHead& h = p.piles[i];
            for (std::size_t k = 0; k < h.rows.size(); ++k) {
                const double depth = row.x + h.rows[k][0];
                const UserCurve* c = nullptr;
                for (const UserCurve& u : curves)
                    if (std::fabs(u.depth - depth) < 1e-6 * std::max(1.0, std::fabs(depth))) c = &u;
                if (c == nullptr && alike && depth >= curves.front().depth && depth <= curves.back().depth)
                    c = &curves.front();
                if (c == nullptr || c->points.size() < 2) continue;
                const bool resultant = !std::isnan(h.at(k, 4)) && !std::isnan(h.at(k, 17));
                const double y = std::fabs(resultant ? h.at(k, 4) : h.at(k, 2));
                const double react = std::fabs(resultant ? h.at(k, 17) : h.at(k, 15));
                const auto& pts = c->points;
                if (std::isnan(y) || std::isnan(react) || y > pts.back().first || y < pts.front().first) continue;
                std::size_t m = 1;
                while (m + 1 < pts.size() && pts[m].first < y) ++m;
                const double on = pts[m - 1].second + (pts[m].second - pts[m - 1].second) * (y - pts[m - 1].first) /
                                                          (pts[m].first - pts[m - 1].first);
                double pmax = 0.0;
                for (const auto& q : pts) pmax = std::max(pmax, std::fabs(q.second));
                const double slope = (pts[m].second - pts[m - 1].second) / (pts[m].first - pts[m - 1].first);
                const double es = y > 0.0 ? react / y : slope;
                const double allowed = 1e-5 * react + 1e-7 * pmax + (es + std::fabs(slope)) * pile_tol;
                ++v.checked;
                v.measure(std::fabs(react - on), allowed);
                if (std::fabs(react - on) > allowed) {
                    std::ostringstream o;
                    o << point_name(p) << ", pile " << i + 1 << " at depth " << depth << ": reaction " << react
                      << " at deflection " << y << ", the user curve gives " << on;
                    v.faults.push_back(o.str());
                }
            }
        }
    }
    if (v.checked == 0 && v.faults.empty()) v.skipped = "no node of a vertical pile lies on its user curve";
    return v;
}

// ------------------------------------------------------------ outcomes

// A completed point carries its full load, a partial one the fraction its
// status line gives: the load at the origin is the case's load (a
// combination's: the sum of its cases' times their factors) times the
// point's factor (pushover, estimation) times that fraction. A component
// that a pushover keeps constant, or an estimation that scales only its
// target's component, carries the fraction of the unscaled load.
inline Verdict loads_reached(const PrintedRun& r) {
    Verdict v;
    for (const Point& p : r.points) {
        if (!p.has_load() || p.failed || (p.code != 1 && p.code != 2)) continue;
        const std::vector<double> base = echo_load(r, p.combination, p.series);
        if (base.size() != p.load.size()) continue;
        ++v.checked;
        double scale = 0.0;
        for (double x : base) scale = std::max(scale, std::fabs(x));
        // The echo prints six digits, the factor of an iteration five
        // decimals, the status line the fraction in per cent with two.
        const double slack = (2e-5 + 5e-5 * std::fabs(p.factor)) * scale + 1e-5 * scale + 1e-300;
        for (std::size_t k = 0; k < base.size(); ++k) {
            const double full = p.fraction * base[k] * (p.kind == PointKind::total ? 1.0 : p.factor);
            const double unscaled = p.fraction * base[k];
            v.measure(std::min(std::fabs(p.load[k] - full),
                               p.kind != PointKind::total ? std::fabs(p.load[k] - unscaled) : 1e300),
                      slack);
            const bool ok = std::fabs(p.load[k] - full) <= slack ||
                            (p.kind != PointKind::total && std::fabs(p.load[k] - unscaled) <= slack);
            if (!ok) {
                std::ostringstream o;
                o << point_name(p) << ": load component " << k + 1 << " is " << p.load[k] << ", the case's "
                  << base[k] << " times factor " << p.factor << " times the fraction " << p.fraction << " is "
                  << full << " (status line: code " << p.code << ")";
                v.faults.push_back(o.str());
            }
        }
    }
    if (v.checked == 0) v.skipped = "no point prints a load whose case load the echo gives";
    return v;
}

// A target-deflection point that says it completed reached its target:
// the computed displacement of the target's degree of freedom lies within
// the case's tolerance (per cent) of the target, and it is the
// displacement the point prints at the origin.
inline Verdict targets_reached(const PrintedRun& r) {
    Verdict v;
    if (r.targets.empty()) {
        v.skipped = "no target-deflection estimation";
        return v;
    }
    std::vector<const Point*> reported;
    for (const Point& p : r.points)
        if (p.kind == PointKind::estimation && !p.failed) reported.push_back(&p);
    if (reported.size() != r.targets.size()) {
        v.faults.push_back(std::to_string(r.targets.size()) + " target lines on the results report for " +
                           std::to_string(reported.size()) + " estimation points that print a matrix");
        return v;
    }
    for (std::size_t k = 0; k < reported.size(); ++k) {
        const Point& p = *reported[k];
        const auto [target, computed] = r.targets[k];
        const CaseEcho* c = p.combination ? nullptr : case_of(r, p.series);
        if (c == nullptr || c->target_tolerance <= 0.0) continue;
        ++v.checked;
        // The printed values carry five decimals (or five digits).
        const double print = 5e-6 + 5e-5 * std::fabs(computed);
        bool printed = false;
        for (double d : p.disp) printed = printed || std::fabs(d - computed) <= print;
        if (!printed)
            v.faults.push_back(point_name(p) + ": computed " + std::to_string(computed) +
                               " is no displacement the point prints at the origin " + vec(p.disp));
        if (p.code != 1) continue;
        const double allowed = c->target_tolerance / 100.0 * std::fabs(target) + print;
        v.measure(std::fabs(computed - target), allowed);
        if (std::fabs(computed - target) > allowed) {
            std::ostringstream o;
            o << point_name(p) << " says it completed with " << computed << " against its target " << target
              << " (" << c->target_tolerance << " %)";
            v.faults.push_back(o.str());
        }
    }
    return v;
}

// The status file, the results report, the log and the host tell one
// story: every code-2 point has its "RESULTS ARE FOR x %" warning with the
// same percentage; a series (load case or combination) completes when each
// of its points does, the host's count and its exit say so, and the log's
// last status message is "ANALYSIS COMPLETED" exactly when the engine
// returned 0 (the host's exits 0 and 60).
inline Verdict outcomes_agree(const PrintedRun& r) {
    Verdict v;
    std::vector<double> partial;
    std::map<std::pair<bool, int>, bool> series_done;
    for (const StatusEntry& s : r.outcomes) {
        if (s.code == 2) partial.push_back(100.0 * s.fraction);
        auto [it, fresh] = series_done.emplace(std::make_pair(s.combination, s.series), true);
        it->second = it->second && s.code == 1;
    }
    ++v.checked;
    if (partial.size() != r.partial_percents.size()) {
        v.faults.push_back(std::to_string(partial.size()) + " partial points on the status file, " +
                           std::to_string(r.partial_percents.size()) + " \"RESULTS ARE FOR\" warnings on the results report");
    } else {
        for (std::size_t k = 0; k < partial.size(); ++k)
            if (std::fabs(partial[k] - r.partial_percents[k]) > 0.006)
                v.faults.push_back("partial point " + std::to_string(k + 1) + ": " + std::to_string(partial[k]) +
                                   " % on the status file, " + std::to_string(r.partial_percents[k]) + " % on the report");
    }
    // The engine's own message: the log's last status message.
    bool completed_message = false;
    for (auto it = r.log.rbegin(); it != r.log.rend(); ++it) {
        if (has(*it, "ANALYSIS COMPLETED")) {
            completed_message = true;
            break;
        }
        if (has(*it, "ERROR") || has(*it, "STOPPED")) break;
    }
    const bool engine_ok = r.exit_code == 0 || r.exit_code == 60;
    if (engine_ok != completed_message)
        v.faults.push_back("host exit " + std::to_string(r.exit_code) + " but the log " +
                           (completed_message ? "ends with" : "does not end with") + " \"ANALYSIS COMPLETED\"");
    if (!engine_ok) return v;
    int done = 0;
    for (const auto& [key, ok] : series_done) done += ok ? 1 : 0;
    const bool all = done == static_cast<int>(series_done.size());
    if ((r.exit_code == 0) != all)
        v.faults.push_back("host exit " + std::to_string(r.exit_code) + " while " + std::to_string(done) + " of " +
                           std::to_string(series_done.size()) + " analyses completed on the status file");
    // "k of n load cases and combinations completed" (or "load case").
    if (series_done.empty()) {
        if (!has(r.host_out, "no load case or combination to analyse"))
            v.faults.push_back("nothing analysed on the status file, but the host does not say so");
        return v;
    }
    int k = -1, n = -1;
    std::istringstream out(r.host_out);
    for (std::string l; std::getline(out, l);)
        if (has(l, " completed") && has(l, " of ") && std::sscanf(l.c_str(), "%d of %d", &k, &n) == 2) break;
    if (k != done || n != static_cast<int>(series_done.size()))
        v.faults.push_back("host counts " + std::to_string(k) + " of " + std::to_string(n) +
                           " completed; the status file " + std::to_string(done) + " of " +
                           std::to_string(series_done.size()));
    // Each series' line on the host: "load case i: completed" when it did.
    for (const auto& [key, ok] : series_done) {
        const std::string head = (key.first ? "load combination " : "load case ") + std::to_string(key.second) + ": ";
        const std::size_t at = r.host_out.find(head);
        if (at == std::string::npos) {
            v.faults.push_back("the host prints no line \"" + head + "\"");
            continue;
        }
        const bool says_done = r.host_out.compare(at + head.size(), 9, "completed") == 0;
        if (says_done != ok)
            v.faults.push_back("the host says \"" + head + (says_done ? "completed" : "not completed") +
                               "\" against the status file");
    }
    return v;
}

}  // namespace physics
