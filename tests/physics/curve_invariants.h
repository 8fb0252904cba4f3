// Invariants of the soil reactions: every reaction lies on the p-y curve
// the run prints or the user gave for its node.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "physics/invariants.h"
#include "physics/printed_run.h"

namespace physics {


// ------------------------------------------------- reactions on their curves

// The band in which a smooth curve through the printed points (y_k, p_k)
// lies at y: a concave stretch (slopes falling from segment to segment)
// lies above the chord of the segment holding y and below the extended
// chords of its neighbours; a convex one the other way round; where the
// slopes neither fall nor rise throughout, anywhere between the chord and
// those extensions. Empty where the points do not bound the curve: y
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
    auto slope = [&](std::size_t a) {
        const double dy = pts[a + 1].first - pts[a].first;
        return dy > 0.0 ? (pts[a + 1].second - pts[a].second) / dy : 0.0;
    };
    auto line = [&](std::size_t a) { return pts[a].second + slope(a) * (y - pts[a].first); };
    const double chord = line(k);
    std::vector<double> ext;
    std::vector<double> slopes{slope(k)};
    if (k >= 1) ext.push_back(line(k - 1)), slopes.insert(slopes.begin(), slope(k - 1));
    if (k + 2 < n) ext.push_back(line(k + 1)), slopes.push_back(slope(k + 1));
    bool falling = true, rising = true;
    for (std::size_t j = 1; j < slopes.size(); ++j) {
        falling = falling && slopes[j] <= slopes[j - 1];
        rising = rising && slopes[j] >= slopes[j - 1];
    }
    const double ext_lo = *std::min_element(ext.begin(), ext.end());
    const double ext_hi = *std::max_element(ext.begin(), ext.end());
    if (falling) return std::make_pair(chord, std::max(chord, ext_lo));
    if (rising) return std::make_pair(std::min(chord, ext_hi), chord);
    return std::make_pair(std::min(chord, ext_lo), std::max(chord, ext_hi));
}

// The slope of the segment of printed points that holds y (the last one
// beyond them).
inline double segment_slope(const std::vector<std::pair<double, double>>& pts, double y) {
    std::size_t m = 1;
    while (m + 1 < pts.size() && pts[m].first < y) ++m;
    const double dy = pts[m].first - pts[m - 1].first;
    return dy > 0.0 ? std::fabs((pts[m].second - pts[m - 1].second) / dy) : 0.0;
}

// Where TABLE N prints a p-y curve at a node's depth, the soil reaction
// the node reports at its deflection lies on that curve (on the positive
// branch: |p| at |y|), at every point that prints the pile, within the band
// of curve_band widened by the printed digits (those of the curve, at its
// points' p and, through the slope, y; 1e-4 of the reaction, and 1e-5 of the
// curve's largest p) and by what the pile's tolerance on deflections leaves open (the
// secant may belong to a deflection that far away: (Es + the band's slope)
// times the tolerance). A 3D pile is read in the resultant of its two
// planes.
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
    double pile_tol = 0.0;
    for (const CaseEcho& c : r.echo.cases) pile_tol = std::max(pile_tol, c.pile_tolerance);
    for (const PrintedCurve& c : r.curves) {
        if (c.cap_level || c.points.size() < 3 || c.pile < 1 || c.pile > static_cast<int>(r.echo.piles.size()))
            continue;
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
                const double slope = segment_slope(c.points, y);
                const double slack = 1e-4 * react + 2.0 * c.print_rel * (react + slope * y) + 1e-5 * pmax +
                                     (react / y + slope) * pile_tol;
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
}  // namespace physics
