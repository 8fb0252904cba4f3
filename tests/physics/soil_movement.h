// The soil's movement at the nodes of the piles, rebuilt from what the echo
// prints of the deck: the movement sets that a load case lays on chosen
// piles (TABLE C: its entries and the sets of soil movement) and the site's
// movement profile (TABLE J2), with each pile's position, angles and
// ground (TABLE D). Worked from the definitions of the input, not from the
// engine's routines:
//   - a case's entry takes the piles first, first + step, ... up to last (a
//     last of 0 is the first; a step of 0 takes only the two ends), reads
//     its sets at the distance of each node from the pile head along the
//     pile (the first or last point's value within a rounding of its depth,
//     0 outside the set, linear between its points), times its factors and
//     the case's scale factor (in a combination, times the term's factor as
//     well, summed over the terms), in the pile's own lateral axes when the
//     entry says LOCAL, else in the global horizontal axes, resolved into the
//     pile's lateral axes; entries that reach one pile add up;
//   - the site's profile holds at every node at or below the pile's ground
//     (its head plus its stick-up) within the profile's depths, linear in the
//     vertical coordinate between its points, times the case's scale factor
//     (1 in a combination), resolved into the pile's lateral axes;
//   - a pile that any entry of the analysis reaches takes the entries alone,
//     not the site's profile.
// The values printed carry a few digits: each movement comes with a bound
// of what their rounding leaves open.
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "physics/printed_run.h"

namespace physics {

// Half a unit of the last digit a printed number carries ("0.4000": 5e-5;
// "1.20000E-03": 5e-9).
inline double half_unit(const std::string& word) {
    const std::size_t e = word.find_first_of("Ee");
    const std::string mantissa = word.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::atoi(word.c_str() + e + 1);
    const std::size_t dot = mantissa.find('.');
    const int decimals = dot == std::string::npos ? 0 : static_cast<int>(mantissa.size() - dot - 1);
    return 0.5 * std::pow(10.0, exponent - decimals);
}

// The words of a line.
inline std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A depth curve of the echo: depth (internal length units) and one or two
// values per point, with the rounding of the printed digits.
struct PrintedProfile {
    std::vector<double> depth;
    std::vector<std::vector<double>> value;  // value[c][k]: component c at point k
    double depth_rounding = 0.0;
    double value_rounding = 0.0;
};

// One soil-movement entry of a load case.
struct MoveEntry {
    bool local = false;
    int first = 0, last = 0, step = 0;
    int set_y = 0, set_z = 0;
    double factor_y = 0.0, factor_z = 0.0;
};

struct SoilMovementEcho {
    std::vector<std::vector<MoveEntry>> entries;  // per load case, in order
    std::map<int, PrintedProfile> sets;           // sets of soil movement by number
    PrintedProfile site;                          // TABLE J2: values y and z
    bool any = false;
};

// The rows of numbers that follow line k of the echo (blank lines and
// headings before them skipped, up to `max_skip` lines), each of `n` numbers
// or more, read until the first line that is not such a row.
inline std::size_t read_rows(const std::vector<std::string>& t, std::size_t k, std::size_t n, std::size_t max_skip,
                             std::vector<std::vector<std::string>>& rows) {
    std::size_t j = k + 1;
    for (std::size_t skipped = 0; j < t.size() && skipped < max_skip && numbers(t[j]).size() < n; ++j, ++skipped) {}
    for (; j < t.size(); ++j) {
        const std::vector<std::string> w = words(t[j]);
        if (w.size() < n || numbers(t[j]).size() < n) break;
        rows.push_back(w);
    }
    return j;
}

inline void add_profile_row(PrintedProfile& p, const std::vector<std::string>& w, std::size_t first,
                            std::size_t values, double length_unit) {
    p.depth.push_back(std::atof(w[first].c_str()) * length_unit);
    p.depth_rounding = std::max(p.depth_rounding, half_unit(w[first]) * length_unit);
    p.value.resize(values);
    for (std::size_t c = 0; c < values; ++c) {
        p.value[c].push_back(std::atof(w[first + 1 + c].c_str()));
        p.value_rounding = std::max(p.value_rounding, half_unit(w[first + 1 + c]));
    }
}

inline SoilMovementEcho soil_movement_echo(const PrintedRun& r) {
    SoilMovementEcho m;
    const std::vector<std::string>& t = r.echo_text;
    const bool three = r.echo.ndof == 6;
    bool in_cases = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const std::string& l = t[k];
        if (has(l, "** LOAD CASES **")) in_cases = true;
        if (has(l, "** LOAD COMBINATIONS **") || has(l, "LOAD CASES ENVELOPES") || has(l, "* TABLE D *"))
            in_cases = false;
        if (in_cases && l.rfind("     LOAD CASE    :", 0) == 0) m.entries.emplace_back();
        if (in_cases && has(l, "* SOIL MOVEMENT *") && !m.entries.empty()) {
            // NL AXIS FIRST LAST STEP SET_Y FACTOR_Y [SET_Z FACTOR_Z]
            std::size_t j = k + 1;
            while (j < t.size() && !has(t[j], "AXIS")) ++j;
            for (++j; j < t.size(); ++j) {
                const std::vector<std::string> w = words(t[j]);
                if (w.size() < 7 || (w[1] != "LOCAL" && w[1] != "GLOBAL")) break;
                MoveEntry e;
                e.local = w[1] == "LOCAL";
                e.first = std::atoi(w[2].c_str()), e.last = std::atoi(w[3].c_str()), e.step = std::atoi(w[4].c_str());
                e.set_y = std::atoi(w[5].c_str()), e.factor_y = std::atof(w[6].c_str());
                if (three && w.size() >= 9) e.set_z = std::atoi(w[7].c_str()), e.factor_z = std::atof(w[8].c_str());
                m.entries.back().push_back(e);
                m.any = true;
            }
        }
        if (has(l, "SOIL MOVE. SET :")) {
            // The set's number, then (when it has points) the heading, the
            // units and a row "k depth move" per point.
            const int s = static_cast<int>(numbers_after(l, "SOIL MOVE. SET :").at(0));
            PrintedProfile& p = m.sets[s];
            if (k + 2 < t.size() && has(t[k + 1], "DEPTH")) {
                const double unit = has(t[k + 2], "(FT)") ? 12.0 : 1.0;
                std::vector<std::vector<std::string>> rows;
                read_rows(t, k + 2, 3, 0, rows);
                for (const auto& w : rows) add_profile_row(p, w, 1, 1, unit);
            }
        }
        if (has(l, "* TABLE J2 *") && k + 2 < t.size()) {
            // POINT DEPTH MOVE-Y [MOVE-Z]; units on the second heading line.
            const double unit = has(t[k + 2], "FT") ? 12.0 : 1.0;
            std::vector<std::vector<std::string>> rows;
            read_rows(t, k + 2, 3, 0, rows);
            for (const auto& w : rows) {
                std::vector<std::string> yz = w;
                if (yz.size() < 4) yz.push_back("0.0E-99");  // 2D: no movement along z, exactly
                add_profile_row(m.site, yz, 1, 2, unit);
            }
            m.any = m.any || !m.site.depth.empty();
        }
    }
    return m;
}

// The value of component c of a profile at depth d, and its rounding bound:
// the first or last point's value within `near` of its depth, 0 outside the
// profile, else linear between the points that bracket d (two points at the
// same depth, within 1e-5, give their mean).
inline std::pair<double, double> profile_at(const PrintedProfile& p, std::size_t c, double d, double near) {
    const std::size_t n = p.depth.size();
    if (n < 2 || c >= p.value.size()) return {0.0, 0.0};
    const std::vector<double>& v = p.value[c];
    if (std::fabs(d - p.depth[0]) <= near) return {v[0], p.value_rounding};
    if (std::fabs(d - p.depth[n - 1]) <= near) return {v[n - 1], p.value_rounding};
    if (d < p.depth[0] || d > p.depth[n - 1]) return {0.0, 0.0};
    std::size_t k = 1;
    while (k + 1 < n && p.depth[k] < d) ++k;
    const double d0 = p.depth[k - 1], d1 = p.depth[k];
    if (std::fabs(d1 - d0) < 1e-5) return {0.5 * (v[k - 1] + v[k]), p.value_rounding};
    const double slope = (v[k] - v[k - 1]) / (d1 - d0);
    return {v[k - 1] + (d - d0) * slope, p.value_rounding + std::fabs(slope) * p.depth_rounding};
}

// The piles an entry reaches (1-based).
inline std::vector<int> entry_piles(const MoveEntry& e) {
    const int last = e.last != 0 ? e.last : e.first;
    const int lo = std::min(e.first, last), hi = std::max(e.first, last);
    const int step = e.step != 0 ? e.step : (hi > lo ? hi - lo : 1);
    std::vector<int> out;
    if (step <= 0) return out;
    for (int p = lo; p <= hi; p += step)
        if (p > 0) out.push_back(p);
    return out;
}

// The movement of the soil at one node in the pile's lateral axes (2D: s2
// is 0), and the bound of what the printed digits leave open.
struct NodeMovement {
    double s1 = 0.0, s2 = 0.0;
    double rounding = 0.0;
};

// Global horizontal components (y, z) in the lateral axes of a pile with
// direction angles alpha, beta, theta (degrees; 2D: a vertical pile).
inline std::pair<double, double> to_pile_axes(const PrintedRun& r, const PileRow& row, double gy, double gz) {
    if (r.echo.ndof != 6) return {gy, 0.0};
    const double rad = std::acos(-1.0) / 180.0;
    const double al = row.alpha * rad, be = row.beta * rad, th = row.theta * rad;
    const double a = (gy * std::cos(al) + gz * std::sin(al)) * std::sin(be);
    const double b = gz * std::cos(al) - gy * std::sin(al);
    return {std::cos(th) * a + std::sin(th) * b, -std::sin(th) * a + std::cos(th) * b};
}

// The soil's movement at the node `along` (internal length units from the
// head along the pile) of pile `pile` (0-based) of a vertical pile, for the
// total load of a load case or combination that reached its whole load.
// Empty where it cannot be rebuilt: other analysis points (the estimation
// and pushover points change the movement), a partial point (the site's
// movement follows the load factor) or a battered 2D pile.
inline std::optional<NodeMovement> movement_at_node(const PrintedRun& r, const SoilMovementEcho& m, const Point& p,
                                                    std::size_t pile, double along) {
    NodeMovement out;
    if (!m.any) return out;
    if (p.kind != PointKind::total || p.code != 1 || pile >= r.echo.piles.size()) return std::nullopt;
    const PileRow& row = r.echo.piles[pile];
    if (r.echo.ndof != 6 && row.beta != 0.0) return std::nullopt;
    // The cases of the analysis with their scales.
    std::vector<std::pair<int, double>> terms;
    if (!p.combination) {
        const std::size_t c = static_cast<std::size_t>(p.series - 1);
        if (p.series < 1 || c >= r.echo.cases.size()) return std::nullopt;
        terms.emplace_back(p.series, r.echo.cases[c].scale);
    } else {
        const std::size_t c = static_cast<std::size_t>(p.series - 1);
        if (p.series < 1 || c >= r.echo.combinations.size()) return std::nullopt;
        for (const auto& [ci, f] : r.echo.combinations[c]) {
            if (ci < 1 || static_cast<std::size_t>(ci) > r.echo.cases.size()) return std::nullopt;
            terms.emplace_back(ci, r.echo.cases[static_cast<std::size_t>(ci - 1)].scale * f);
        }
    }
    const double near = 1e-6 * std::max(1.0, std::fabs(along));
    const double angle_rounding = 1e-5;  // degrees printed to 3 decimals, in radians
    bool reached = false;
    for (const auto& [ci, scale] : terms) {
        if (static_cast<std::size_t>(ci) > m.entries.size()) continue;
        for (const MoveEntry& e : m.entries[static_cast<std::size_t>(ci - 1)]) {
            bool on = false;
            for (int q : entry_piles(e)) on = on || q == static_cast<int>(pile) + 1;
            if (!on) continue;
            reached = true;
            auto set_value = [&](int s) {
                const auto it = m.sets.find(s);
                return s < 1 || it == m.sets.end() ? std::make_pair(0.0, 0.0) : profile_at(it->second, 0, along, near);
            };
            const auto [vy, ey] = set_value(e.set_y);
            const auto [vz, ez] = r.echo.ndof == 6 ? set_value(e.set_z) : std::make_pair(0.0, 0.0);
            const double y = vy * e.factor_y * scale, z = vz * e.factor_z * scale;
            const auto [s1, s2] = e.local ? std::make_pair(y, z) : to_pile_axes(r, row, y, z);
            out.s1 += s1, out.s2 += s2;
            out.rounding += std::fabs(scale) * (std::fabs(e.factor_y) * ey + std::fabs(e.factor_z) * ez) +
                            (e.local ? 0.0 : angle_rounding * (std::fabs(y) + std::fabs(z)));
        }
    }
    if (reached || m.site.depth.empty()) return out;
    // The site's profile, in the vertical coordinate, from the pile's ground down.
    const double x = row.x + along, ground = row.x + row.stick_up;
    const double x_near = 1e-6 * std::max(1.0, std::fabs(x));
    if (x < ground - x_near) return out;
    const double scale = p.combination ? 1.0 : terms.front().second;
    const auto [gy, ey] = profile_at(m.site, 0, x, x_near);
    const auto [gz, ez] = profile_at(m.site, 1, x, x_near);
    const auto [s1, s2] = to_pile_axes(r, row, gy * scale, gz * scale);
    out.s1 = s1, out.s2 = s2;
    out.rounding = std::fabs(scale) * (ey + ez + angle_rounding * (std::fabs(gy) + std::fabs(gz)));
    return out;
}

}  // namespace physics
