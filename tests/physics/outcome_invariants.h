// Invariants of the outcomes: the load a point says it reached, the
// outcomes a deck declares, targets met, and one story told by every file
// and the host.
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
        // A target iteration scales the load of its point, whose own factor
        // its heading gives, by the iteration's factor.
        const CaseEcho* c = p.combination ? nullptr : case_of(r, p.series);
        const bool target = p.kind == PointKind::estimation && c != nullptr && c->target_tolerance > 0.0;
        const double factor = p.kind == PointKind::total ? 1.0 : target ? p.factor * p.heading_factor : p.factor;
        double scale = 0.0;
        for (double x : base) scale = std::max(scale, std::fabs(x));
        // The echo prints six digits, the factor of an iteration five
        // decimals, the status line the fraction in per cent with two.
        const double slack = (2e-5 + 5e-5 * std::fabs(factor)) * scale + 1e-5 * scale + 1e-300;
        for (std::size_t k = 0; k < base.size(); ++k) {
            const double full = p.fraction * base[k] * factor;
            const double unscaled = p.fraction * base[k];
            v.measure(std::min(std::fabs(p.load[k] - full),
                               p.kind != PointKind::total ? std::fabs(p.load[k] - unscaled) : 1e300),
                      slack);
            const bool ok = std::fabs(p.load[k] - full) <= slack ||
                            (p.kind != PointKind::total && std::fabs(p.load[k] - unscaled) <= slack);
            if (!ok) {
                std::ostringstream o;
                o << point_name(p) << ": load component " << k + 1 << " is " << p.load[k] << ", the case's "
                  << base[k] << " times factor " << factor << " times the fraction " << p.fraction << " is "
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
inline std::string declared_twin(const PrintedRun& r) { return declared_deck(r, "3D TWIN OF "); }
}  // namespace physics
