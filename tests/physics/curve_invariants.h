// Invariants of the soil reactions: every reaction lies on the p-y curve
// the run prints or the user gave for its node, read at the node's
// deflection relative to the soil, and acts along that relative deflection.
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
#include "physics/soil_movement.h"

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

// A node's state as the tables along a pile print it: its deflection
// relative to the soil, r = y - s in each plane, with s the soil's movement
// rebuilt from the deck (0 where the soil stays), and its reaction in each
// plane; `r` and `p` their lengths (the curve is read at |r|), `rounding`
// what the printed digits of s leave open of r. Without soil movement a 3D
// pile that prints only the resultants is read in them, with no planes.
struct NodeState {
    bool planes = false;  // r1, r2, p1, p2 known
    double r1 = 0.0, r2 = 0.0, p1 = 0.0, p2 = 0.0;
    double r = 0.0, p = 0.0;
    double rounding = 0.0;
};

inline std::optional<NodeState> node_state(const PrintedRun& run, const SoilMovementEcho& m, const Point& pt,
                                           std::size_t pile, std::size_t k) {
    const PileHead& h = pt.piles[pile];
    const bool three = run.echo.ndof == 6;
    NodeState n;
    const double y1 = h.at(k, 2), y2 = three ? h.at(k, 3) : 0.0;
    const double q1 = h.at(k, 15), q2 = three ? h.at(k, 16) : 0.0;
    n.planes = !std::isnan(y1) && !std::isnan(y2) && !std::isnan(q1) && !std::isnan(q2);
    const std::optional<NodeMovement> s = movement_at_node(run, m, pt, pile, h.rows[k][0]);
    if (!s) return std::nullopt;
    const bool moving = s->s1 != 0.0 || s->s2 != 0.0;
    if (n.planes) {
        n.r1 = y1 - s->s1, n.r2 = y2 - s->s2, n.p1 = q1, n.p2 = q2;
        n.r = std::hypot(n.r1, n.r2), n.p = std::hypot(q1, q2);
        n.rounding = s->rounding;
        if (three && !std::isnan(h.at(k, 17))) n.p = std::fabs(h.at(k, 17));
        return n;
    }
    if (moving || !three) return std::nullopt;
    n.r = std::fabs(h.at(k, 4)), n.p = std::fabs(h.at(k, 17));
    if (std::isnan(n.r) || std::isnan(n.p)) return std::nullopt;
    return n;
}

// The reaction of a node acts along its relative deflection r (the spring
// resists the pile's movement relative to the soil): in 2D it has the sign
// of r, in 3D it lies along r. Allowed: `slack` along r, and across it
// besides the turn that the deflection's tolerance and the rounding of s
// leave open (|p| (tol + rounding) / |r|). A fault's text, or empty.
inline std::string reaction_direction_fault(const NodeState& n, double slack, double pile_tol) {
    if (!n.planes || n.r <= 0.0) return {};
    const double along = (n.p1 * n.r1 + n.p2 * n.r2) / n.r;
    const double across = (n.p2 * n.r1 - n.p1 * n.r2) / n.r;
    std::ostringstream o;
    if (along < -slack) o << "the reaction (" << n.p1 << ", " << n.p2 << ") acts against the relative deflection";
    else if (std::fabs(across) > slack + n.p * (pile_tol + 2.0 * n.rounding) / n.r)
        o << "the reaction (" << n.p1 << ", " << n.p2 << ") is " << across << " across the relative deflection";
    return o.str();
}

inline std::string relative_deflection(const NodeState& n) {
    std::ostringstream o;
    if (n.planes) o << " (y - s = " << n.r1 << ", " << n.r2 << ")";
    return o.str();
}

// Where TABLE N prints a p-y curve at a node's depth, the soil reaction
// the node reports lies on that curve at the node's deflection relative to
// the soil (on the positive branch: |p| at |y - s|, the length of the
// vector y - s of its two planes in 3D) and acts along y - s, at every
// point that prints the pile, within the band of curve_band widened by the
// printed digits (those of the curve, at its points' p and, through the
// slope, y; 1e-4 of the reaction, and 1e-5 of the curve's largest p; those
// of the soil's movement, through the slope) and by what the pile's
// tolerance on deflections leaves open (the secant may belong to a
// deflection that far away: (Es + the band's slope) times the tolerance).
inline Verdict reactions_on_curves(const PrintedRun& r) {
    Verdict v;
    if (r.curves.empty()) {
        v.skipped = "TABLE N prints no p-y curve";
        return v;
    }
    if (r.echo.distributed_loads) {
        v.skipped = "distributed loads change the reaction at a deflection";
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
    const SoilMovementEcho moves = soil_movement_echo(r);
    const bool si = !r.echo.english;
    const double depth_slack = si ? 0.005 : 0.06;  // F10.2 of the depth in m or ft
    double pile_tol = 0.0;
    for (const CaseEcho& c : r.echo.cases) pile_tol = std::max(pile_tol, c.pile_tolerance);
    int unread = 0;
    for (const PrintedCurve& c : r.curves) {
        if (c.cap_level || c.points.size() < 3 || c.pile < 1 || c.pile > static_cast<int>(r.echo.piles.size()))
            continue;
        const std::size_t pile = static_cast<std::size_t>(c.pile - 1);
        const PileRow& row = r.echo.piles[pile];
        const bool vertical = r.echo.ndof == 6 ? std::fabs(row.beta - 90.0) < 1e-9 : row.beta == 0.0;
        if (!vertical) continue;
        double pmax = 0.0;
        for (const auto& q : c.points) pmax = std::max(pmax, std::fabs(q.second));
        for (const Point& p : r.points) {
            if (p.piles.size() != r.echo.piles.size()) continue;
            const PileHead& h = p.piles[pile];
            for (std::size_t k = 0; k < h.rows.size(); ++k) {
                if (std::fabs(row.x + h.rows[k][0] - c.depth) > depth_slack) continue;
                const std::optional<NodeState> n = node_state(r, moves, p, pile, k);
                if (!n) {
                    ++unread;
                    continue;
                }
                if (std::isnan(n->r) || std::isnan(n->p) || n->r < 1e-12 * c.points.back().first) continue;
                const auto band = curve_band(c.points, n->r);
                if (!band) continue;
                const double slope = segment_slope(c.points, n->r);
                const double slack = 1e-4 * n->p + 2.0 * c.print_rel * (n->p + slope * n->r) + 1e-5 * pmax +
                                     (n->p / n->r + slope) * pile_tol + slope * 2.0 * n->rounding;
                ++v.checked;
                const double out = std::max(band->first - n->p, n->p - band->second);
                v.measure(std::max(out, 0.0), slack);
                const std::string turned = reaction_direction_fault(*n, slack, pile_tol);
                if (out > slack || !turned.empty()) {
                    std::ostringstream o;
                    o << point_name(p) << ", pile " << c.pile << " at depth " << c.depth << ": reaction " << n->p
                      << " at relative deflection " << n->r << relative_deflection(*n);
                    if (out > slack) o << ", the printed curve gives " << band->first << " to " << band->second;
                    if (!turned.empty()) o << "; " << turned;
                    v.faults.push_back(o.str());
                }
            }
        }
    }
    if (v.checked == 0 && v.faults.empty())
        v.skipped = unread > 0 ? "the soil's movement at the nodes of printed curves cannot be rebuilt (an "
                                 "estimation or pushover point, a partial point, or planes not printed)"
                               : "no printed curve lies at a node of a vertical pile";
    return v;
}

// Where a pile's own user p-y curve holds, the soil reaction at a node is
// the curve's p at the node's deflection relative to the soil (p = Es r
// with Es the curve's secant at |r|, r = y - s as for the printed curves),
// by linear interpolation between its points, to five digits and to what
// the pile's tolerance on deflections leaves open: the solve stops when the
// deflections move by less than that tolerance, so the secant Es may belong
// to a deflection that far away, which moves p by up to (Es + the curve's
// slope) times the tolerance; the reaction acts along r.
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
        v.skipped = "distributed loads change the reaction at a deflection";
        return v;
    }
    const SoilMovementEcho moves = soil_movement_echo(r);
    double pile_tol = 0.0;
    for (const CaseEcho& c : r.echo.cases) pile_tol = std::max(pile_tol, c.pile_tolerance);
    for (std::size_t i = 0; i < r.echo.piles.size(); ++i) {
        const PileRow& row = r.echo.piles[i];
        const auto set = r.echo.user_sets.find(row.py_set);
        if (row.py_set <= 0 || set == r.echo.user_sets.end() || set->second.empty()) continue;
        const bool vertical = r.echo.ndof == 6 ? std::fabs(row.beta - 90.0) < 1e-9 : row.beta == 0.0;
        if (!vertical) continue;
        const std::vector<UserCurve>& curves = set->second;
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
                const std::optional<NodeState> n = node_state(r, moves, p, i, k);
                const auto& pts = c->points;
                if (!n || std::isnan(n->r) || std::isnan(n->p) || n->r > pts.back().first || n->r < pts.front().first)
                    continue;
                std::size_t m = 1;
                while (m + 1 < pts.size() && pts[m].first < n->r) ++m;
                const double slope = (pts[m].second - pts[m - 1].second) / (pts[m].first - pts[m - 1].first);
                const double on = pts[m - 1].second + slope * (n->r - pts[m - 1].first);
                double pmax = 0.0;
                for (const auto& q : pts) pmax = std::max(pmax, std::fabs(q.second));
                const double es = n->r > 0.0 ? n->p / n->r : slope;
                const double allowed = 1e-5 * n->p + 1e-7 * pmax + (es + std::fabs(slope)) * pile_tol +
                                       std::fabs(slope) * 2.0 * n->rounding;
                ++v.checked;
                v.measure(std::fabs(n->p - on), allowed);
                const std::string turned = reaction_direction_fault(*n, allowed, pile_tol);
                if (std::fabs(n->p - on) > allowed || !turned.empty()) {
                    std::ostringstream o;
                    o << point_name(p) << ", pile " << i + 1 << " at depth " << depth << ": reaction " << n->p
                      << " at relative deflection " << n->r << relative_deflection(*n) << ", the user curve gives "
                      << on;
                    if (!turned.empty()) o << "; " << turned;
                    v.faults.push_back(o.str());
                }
            }
        }
    }
    if (v.checked == 0 && v.faults.empty()) v.skipped = "no node of a vertical pile lies on its user curve";
    return v;
}
}  // namespace physics
