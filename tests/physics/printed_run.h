// One whole run of a deck through the command-line host, and what it
// printed, read back into numbers: the analysis points of the results plot
// file (load and displacement at the origin, the pile-head displacements and
// forces in global axes, the embedded cap's resistance, the equivalent
// stiffness matrix of an estimation point), the outcome lines of the status
// file, the piles and case loads of the echo, the warnings of the results
// report, the log's last status message and the host's exit, its outcome
// lines and its count of completed analyses.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <vector>

#include "support/test_files.h"
#include "model/case_state.h"
#include "model/estimation_run.h"

namespace physics {

namespace fs = std::filesystem;
using testsupport::file_records;
using testsupport::read_file;

// ------------------------------------------------------------ small helpers

inline bool has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

// The numbers of a text, left to right; a word that is no number ends the
// list (so "1   N:    2" gives only 1); a number may end in "%" or "/".
inline std::vector<double> numbers(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> v;
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end == w.c_str() || (*end != '\0' && std::string_view(end) != "%" && std::string_view(end) != "/")) break;
        v.push_back(x);
    }
    return v;
}

// Every word of a line that is a number, wherever it stands.
inline std::vector<double> numeric_words(const std::string& line) {
    std::istringstream in(line);
    std::vector<double> out;
    for (std::string w; in >> w;) {
        char* end = nullptr;
        const double x = std::strtod(w.c_str(), &end);
        if (end != w.c_str() && *end == '\0') out.push_back(x);
    }
    return out;
}

// The numbers that follow `key` on a line (none when the line has no key).
inline std::vector<double> numbers_after(const std::string& line, const std::string& key) {
    const std::size_t at = line.find(key);
    return at == std::string::npos ? std::vector<double>{} : numbers(line.substr(at + key.size()));
}

// ---------------------------------------------------------------- the echo

// One row of the pile arrangement: the head's position (internal length
// units) and, in 2D, the number of identical piles the row stands for.
struct PileRow {
    double x = 0, y = 0, z = 0;
    double count = 1;
    double alpha = 0, beta = 90;  // degrees (3D); 2D: the batter slope in beta
    double theta = 0;             // degrees (3D): the turn of the section about the pile axis
    double stick_up = 0;          // from the head down to the pile's ground, internal units
    int py_set = 0;               // the pile's own user p-y set (0: the soil's criteria)
    int property_set = 0;
};

// A set of user p-y curves (TABLE G): the depth of each curve below the
// origin and its points (y, p), internal units.
struct UserCurve {
    double depth = 0;
    std::vector<std::pair<double, double>> points;
};

struct CaseEcho {
    std::vector<double> load;  // equivalent concentrated load at the origin, internal units
    double scale = 1.0;
    double cap_tolerance = 0.0;
    double pile_tolerance = 0.0;
    bool cap_conditions = false;  // displacements given at a point: the load is a reaction
    bool axial_terms = false;     // the equivalent stiffness includes the piles' axial forces
    double target_tolerance = 0;  // per cent, of a target-deflection estimation
};

struct Echo {
    int ndof = 6;
    bool english = true;
    double position_error = 0.0;  // half the last printed digit of a head position, internal units
    std::vector<PileRow> piles;
    std::map<int, std::vector<UserCurve>> user_sets;
    std::vector<CaseEcho> cases;
    // Combinations: (case index, factor) terms.
    std::vector<std::vector<std::pair<int, double>>> combinations;
    bool distributed_loads = false;  // distributed loads along the piles
    bool soil_movement = false;      // a case moves the soil along its piles, or the site's profile does
    bool static_loading = true;      // no case asks for cyclic curves
};

// ------------------------------------------------------- analysis points

enum class PointKind { total, pushover, estimation };

struct PileHead {
    std::vector<double> disp, force;  // global axes, ndof each
    // The distributions along the pile: the result columns printed (1 to
    // 29: 2 lateral deflection y, 4 its resultant in y-z, 15 soil reaction
    // y, 17 its resultant), and one row per node: x along the pile from the
    // head, then those columns.
    std::vector<int> columns;
    std::vector<std::vector<double>> rows;
    // The value of column c at row k, or NaN when the column is not printed.
    double at(std::size_t k, int c) const {
        for (std::size_t j = 0; j < columns.size(); ++j)
            if (columns[j] == c && j + 1 < rows[k].size()) return rows[k][j + 1];
        return std::nan("");
    }
};

struct Point {
    PointKind kind = PointKind::total;
    bool combination = false;
    int series = 0;    // load case or combination index
    int number = 0;    // N of an estimation or pushover point
    double factor = 1.0;
    double heading_factor = 1.0;  // of an estimation point's status heading
    std::vector<double> load, disp;
    std::vector<PileHead> piles;
    bool cap_force = false;
    double cap_fy = 0, cap_fz = 0, cap_lever = 0;
    std::vector<std::vector<double>> K;  // equivalent stiffness matrix (estimation)
    bool failed = false;                 // estimation point printed as failed ("-1")
    int code = 0;                        // case-status code of the point
    double fraction = 0.0;               // of the load reached (code 1: 1, code 2: from the line)
    bool has_load() const { return !load.empty(); }
};

struct StatusEntry {
    bool combination = false;
    int series = 0;
    PointKind kind = PointKind::total;
    int number = 0;
    double factor = 1.0;
    double heading_factor = 1.0;  // the factor of the point's heading line
    int code = 0;
    double fraction = 0.0;
    std::string line;
};

// A status code line "    c TEXT": its code, or 0 when the line is none.
inline int status_code(const std::string& l) {
    if (l.size() < 6 || l.substr(0, 4) != "    " || !std::isdigit(static_cast<unsigned char>(l[4]))) return 0;
    if (l[5] != ' ' && !std::isdigit(static_cast<unsigned char>(l[5]))) return 0;
    return std::atoi(l.c_str());
}

// A p-y curve of TABLE N: the pile (row of the arrangement), the depth
// below the origin (internal length units) and its points (y, p).
struct PrintedCurve {
    int pile = 0;
    double depth = 0;
    bool cap_level = false;
    std::vector<std::pair<double, double>> points;
    double print_rel = 0.0;  // relative rounding of the printed values
};

struct PrintedRun {
    std::string name;
    fs::path dir;
    int exit_code = -1;
    std::string host_out, host_err;
    Echo echo;
    std::vector<Point> points;         // in the order of the results plot file
    std::vector<StatusEntry> outcomes;  // one per analysis point of the status file
    std::vector<std::string> results, log, rplot, status, echo_text;
    std::vector<PrintedCurve> curves;   // TABLE N of the echo
    std::vector<double> partial_percents;  // "RESULTS ARE FOR x %" of the results report
    // The target lines of the results report, one per estimation point
    // that reports its matrix: (target, computed).
    std::vector<std::pair<double, double>> targets;
    std::string title;                  // the deck's two title lines, where a deck declares its twin
                                        // ("3D TWIN OF name.dat") or that "EVERY ANALYSIS COMPLETES"
    fs::path file(const std::string& ext) const { return dir / (name + ext); }
};

// ------------------------------------------------------------------ parsers

inline void parse_echo(PrintedRun& r) {
    Echo& e = r.echo;
    const std::vector<std::string>& t = r.echo_text;
    // Distributed loads of the cases, and their sets; soil movements of the
    // cases, and the site's profile.
    for (const std::string& l : t) {
        if (has(l, "DISTRIBUTED LOAD")) e.distributed_loads = true;
        if (has(l, "* SOIL MOVEMENT *") || has(l, "* TABLE J2 *")) e.soil_movement = true;
    }
    int ci = -1;
    bool in_cases = false, in_combs = false;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const std::string& l = t[k];
        if (has(l, "** LOAD CASES **")) in_cases = true, in_combs = false;
        if (has(l, "** LOAD COMBINATIONS **")) in_combs = true, in_cases = false;
        if (has(l, "LOAD CASES ENVELOPES")) in_cases = false;
        // The sets of distributed load and of soil movement follow the
        // combinations; their rows would read as terms.
        if (has(l, "* TABLE D *") || has(l, "** SETS OF ")) in_cases = in_combs = false;
        if (in_cases && l.rfind("     LOAD CASE    :", 0) == 0) {
            e.cases.emplace_back();
            ci = static_cast<int>(e.cases.size()) - 1;
        }
        if (in_cases && ci >= 0) {
            CaseEcho& c = e.cases[static_cast<std::size_t>(ci)];
            if (has(l, "SCALE FACTOR :")) c.scale = numbers_after(l, "SCALE FACTOR :").at(0);
            if (has(l, "TOLERANCE ON CONVERGENCE OF PILE CAP MOVEMENT"))
                c.cap_tolerance = numbers_after(l, "=").at(0);
            if (has(l, "TOLERANCE ON DETERMINATION OF PILE DEFLECTIONS"))
                c.pile_tolerance = numbers_after(l, "=").at(0);
            if (has(l, "* THE LOADING IS ") && !has(l, "STATIC")) e.static_loading = false;
            if (has(l, "DISPLACEMENT") && has(l, "SPECIFIED")) c.cap_conditions = true;
            if (has(l, "- CONSIDER AXIAL LOADS IN PILES")) c.axial_terms = true;
            if (has(l, "TOLERANCE (%)")) c.target_tolerance = numbers_after(l, "=").at(0);
            if (has(l, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *") && k + 3 < t.size()) {
                // Header, values (forces); 3D: header, values (moments).
                std::vector<double> v = numbers(t[k + 3]);
                if (k + 6 < t.size() && has(t[k + 5], "MOMENT")) {
                    const std::vector<double> m = numbers(t[k + 6]);
                    v.insert(v.end(), m.begin(), m.end());
                }
                // Forces and moments are printed in kips where the heading says so.
                const double f = has(t[k + 2], ",KIP") ? 1000.0 : 1.0;
                for (double& x : v) x *= f;
                c.load = v;
            }
        }
        if (in_combs && l.rfind("     LOAD COMB. :", 0) == 0) e.combinations.emplace_back();
        if (in_combs && !e.combinations.empty()) {
            // A term "NL  LOAD NUMBER  LOAD NAME  LOAD FACTOR": two integers
            // first, the factor last (a name may hold numbers of its own).
            const std::vector<double> v = numbers(l);
            if (v.size() >= 2 && l.find_first_not_of(' ') == 8)
                e.combinations.back().emplace_back(static_cast<int>(v[1]), numeric_words(l).back());
        }
        if (has(l, "* TABLE G *")) {
            // SET s ... NUM OF CURVES; CURVE c DISTANCE FROM ORIGIN (X-COORD.) x FT; POINT P Y rows.
            int set = 0;
            for (std::size_t j = k + 1; j < t.size() && !has(t[j], "* TABLE "); ++j) {
                const std::string& h = t[j];
                if (h.rfind("       SET", 0) == 0) set = std::atoi(h.c_str() + 10);
                if (has(h, "DISTANCE FROM ORIGIN")) {
                    UserCurve c;
                    c.depth = numbers_after(h, "(X-COORD.)").at(0) * (has(h, " FT") ? 12.0 : 1.0);
                    std::size_t q = j + 1;
                    while (q < t.size() && !has(t[q], "POINT")) ++q;
                    for (++q; q < t.size(); ++q) {
                        const std::vector<double> v = numbers(t[q]);
                        if (v.size() != 3) break;
                        c.points.emplace_back(v[2], v[1]);
                    }
                    e.user_sets[set].push_back(c);
                }
            }
        }
        if (has(l, "* TABLE D *")) {
            // 3D: "GROUP CorX,FT CorY,FT CorZ,FT ALPHA,DEG BETA,DEG ..."; 2D:
            // "GROUP CONNECT NO OF PILE ..." then "GROUP VERT,FT HOR,FT SLOPE,IN/IN ...".
            std::vector<double> counts;
            std::vector<int> py_sets, props;
            std::size_t j = k + 1;
            for (; j < t.size() && !has(t[j], "* TABLE E *"); ++j) {
                const std::string& h = t[j];
                if (has(h, "NO OF PILE")) {
                    // GROUP CONNECT NO-OF-PILE PILE-PROP P-Y-CURVE ...
                    for (std::size_t q = j + 1; q < t.size() && !numbers(t[q]).empty(); ++q) {
                        std::istringstream in(t[q]);
                        std::string g, conn;
                        double n = 1;
                        int prop = 0, py = 0;
                        in >> g >> conn >> n >> prop >> py;
                        counts.push_back(n);
                        py_sets.push_back(py);
                        props.push_back(prop);
                    }
                }
                if (has(h, "CONN.Z-Z")) {
                    // GROUP CONN.Z-Z CONN.Y-Y PILE-PROP P-Y-CURVE ...
                    for (std::size_t q = j + 1; q < t.size() && !numbers(t[q]).empty(); ++q) {
                        std::istringstream in(t[q]);
                        std::string g, cz, cy;
                        int prop = 0, py = 0;
                        in >> g >> cz >> cy >> prop >> py;
                        py_sets.push_back(py);
                        props.push_back(prop);
                    }
                }
                if (has(h, "CorX,")) {
                    e.ndof = 6;
                    const double unit = has(h, "CorX,FT") ? 12.0 : 1.0;
                    e.english = unit > 1.0;
                    e.position_error = 0.0005 * unit;
                    for (std::size_t q = j + 1; q < t.size() && !numbers(t[q]).empty(); ++q) {
                        const std::vector<double> v = numbers(t[q]);
                        PileRow p;
                        p.x = v.at(1) * unit, p.y = v.at(2) * unit, p.z = v.at(3) * unit;
                        p.alpha = v.at(4), p.beta = v.at(5);
                        p.theta = v.size() > 6 ? v[6] : 0.0;
                        p.stick_up = v.size() > 7 ? v[7] * unit : 0.0;
                        p.py_set = e.piles.size() < py_sets.size() ? py_sets[e.piles.size()] : 0;
                        p.property_set = e.piles.size() < props.size() ? props[e.piles.size()] : 0;
                        e.piles.push_back(p);
                    }
                }
                if (has(h, "VERT,")) {
                    e.ndof = 3;
                    const double unit = has(h, "VERT,FT") ? 12.0 : 1.0;
                    e.english = unit > 1.0;
                    e.position_error = 0.000005 * unit;
                    std::size_t n = 0;
                    for (std::size_t q = j + 1; q < t.size() && !numbers(t[q]).empty(); ++q, ++n) {
                        const std::vector<double> v = numbers(t[q]);
                        PileRow p;
                        p.x = v.at(1) * unit, p.y = v.at(2) * unit;
                        p.beta = v.at(3);
                        p.stick_up = v.size() > 4 ? v[4] * unit : 0.0;
                        p.count = n < counts.size() ? counts[n] : 1.0;
                        p.py_set = n < py_sets.size() ? py_sets[n] : 0;
                        p.property_set = n < props.size() ? props[n] : 0;
                        e.piles.push_back(p);
                    }
                }
            }
        }
    }
}

// TABLE N of the echo: every generated curve with its points.
inline void parse_table_n(PrintedRun& r) {
    const std::vector<std::string>& t = r.echo_text;
    std::size_t k = 0;
    while (k < t.size() && !has(t[k], "* TABLE N *")) ++k;
    PrintedCurve* c = nullptr;
    bool want_points = false;
    for (; k < t.size(); ++k) {
        const std::string& l = t[k];
        if (has(l, "CURVE NUMBER")) {
            r.curves.emplace_back();
            c = &r.curves.back();
            want_points = false;
            continue;
        }
        if (c == nullptr) continue;
        if (has(l, "PILE GROUP NUMBER")) c->pile = std::atoi(l.c_str() + l.find('=') + 1);
        if (has(l, "DEPTH BELOW ORIGIN") || has(l, "AT PILE CAP LEVEL, DEPTH")) {
            c->cap_level = has(l, "AT PILE CAP LEVEL");
            c->depth = numbers_after(l, "=").at(0) * (has(l, " FT") ? 12.0 : 1.0);
        }
        if (has(l, "CURVE NOT GENERATED")) {
            r.curves.pop_back();
            c = nullptr;
            continue;
        }
        if (has(l, "P-Y CURVE COMPUTED USING")) want_points = true;
        // The points: the first run of lines of two numbers after the
        // criterion's heading, under a line that gives the unit of p.
        if (want_points && numeric_words(l).size() == 2 && numbers(l).size() == 2 && k > 0) {
            const double p_unit = has(t[k - 1], "KIP") ? 1000.0 : 1.0;
            for (; k < t.size() && numeric_words(t[k]).size() == 2 && numbers(t[k]).size() == 2; ++k) {
                const std::vector<double> v = numbers(t[k]);
                c->points.emplace_back(v[0], v[1] * p_unit);
                // Relative rounding of the printed values: half a unit of
                // the last digit of a mantissa of E format, else of six
                // significant digits.
                std::istringstream in(t[k]);
                for (std::string w; in >> w;) {
                    const std::size_t e = w.find_first_of("Ee");
                    const std::size_t dot = w.find('.');
                    if (e != std::string::npos && dot != std::string::npos && e > dot)
                        c->print_rel = std::max(c->print_rel, 5.0 * std::pow(10.0, -static_cast<double>(e - dot - 1)));
                }
            }
            c->print_rel = std::max(c->print_rel, 5e-6);
            want_points = false;
            --k;
        }
    }
}

// The results plot file, read point by point.
inline void parse_rplot(PrintedRun& r) {
    const std::vector<std::string>& t = r.rplot;
    const int nd = r.echo.ndof;
    bool combination = false;
    int series = 0;
    enum { none, estimation, pushover } mode = none;
    Point* cur = nullptr;
    for (std::size_t k = 0; k < t.size(); ++k) {
        const std::string& l = t[k];
        const std::string next = k + 1 < t.size() ? t[k + 1] : std::string();
        if (l.rfind("LOAD CASE :", 0) == 0 || l.rfind("LOAD COMB. :", 0) == 0) {
            combination = l.rfind("LOAD COMB.", 0) == 0;
            series = std::atoi(l.c_str() + l.find(':') + 1);
            mode = none;
            cur = nullptr;
            continue;
        }
        if (has(l, " ENV ") || has(l, "ENVELOPE") || has(l, "LOAD CASES RESULTS") ||
            has(l, "LOAD COMBINATIONS RESULTS")) {
            // Envelopes print cap and pile blocks of extremes, no state.
            series = 0;
            cur = nullptr;
            continue;
        }
        if (series == 0) continue;
        if (has(l, "* PILE CAP STIFFNESS ESTIMATION *")) mode = estimation;
        if (has(l, "* INCREMENTAL/PUSHOVER ANALYSIS *")) mode = pushover;
        if (has(l, "N:") && has(l, "FACTOR :")) {
            const std::vector<double> lead = numbers(l);
            Point p;
            p.kind = mode == pushover ? PointKind::pushover : PointKind::estimation;
            p.combination = combination, p.series = series;
            p.number = std::atoi(l.c_str() + l.find("N:") + 2);
            p.factor = numbers_after(l, "FACTOR :").at(0);
            p.failed = !lead.empty() && lead[0] < 0;
            r.points.push_back(p);
            cur = &r.points.back();
            continue;
        }
        if (has(l, "* TABLE L *")) {
            Point p;
            p.combination = combination, p.series = series;
            r.points.push_back(p);
            cur = &r.points.back();
            mode = none;
            continue;
        }
        if (has(l, "* TABLE M *") && (cur == nullptr || !cur->piles.empty() || cur->kind != PointKind::total)) {
            // A flexible cap prints its piles without a cap block.
            if (cur == nullptr || cur->kind != PointKind::total) {
                Point p;
                p.combination = combination, p.series = series;
                r.points.push_back(p);
                cur = &r.points.back();
            }
            continue;
        }
        if (cur == nullptr) continue;
        if (has(l, "* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *")) cur->load = numbers(next);
        if (has(l, "* DISPLACEMENT OF PILE CAP AT ORIGIN *")) {
            cur->disp = numbers(next);
            if (cur->kind == PointKind::estimation) {
                // The diagonal line, then ndof numbered rows.
                for (int i = 0; i < nd && k + 3 + i < t.size(); ++i) {
                    std::vector<double> row = numbers(t[k + 3 + static_cast<std::size_t>(i)]);
                    if (row.size() != static_cast<std::size_t>(nd + 1)) break;
                    cur->K.emplace_back(row.begin() + 1, row.end());
                }
            }
        }
        if (has(l, "* PASSIVE RESISTANCE IN PILE CAP *")) {
            const std::vector<double> v = numbers(next);
            cur->cap_force = true;
            if (nd == 3 && v.size() >= 2) cur->cap_fy = v[0], cur->cap_lever = v[1];
            if (nd == 6 && v.size() >= 3) cur->cap_fy = v[0], cur->cap_fz = v[1], cur->cap_lever = v[2];
        }
        if (has(l, "* PILE TOP DISP. AND REACT. GLOBAL")) {
            const std::vector<double> v = numbers(next);
            PileHead h;
            if (v.size() >= static_cast<std::size_t>(2 * nd)) {
                h.disp.assign(v.begin(), v.begin() + nd);
                h.force.assign(v.begin() + nd, v.begin() + 2 * nd);
            }
            cur->piles.push_back(h);
        }
        if (has(l, "* EFFECTS FOR LATERALLY LOADED PILE *") && !cur->piles.empty()) {
            PileHead& h = cur->piles.back();
            const std::vector<double> flags = numbers(next);
            for (std::size_t c = 1; c < flags.size(); ++c)
                if (flags[c] != 0.0) h.columns.push_back(static_cast<int>(c));
            for (std::size_t j = k + 2; j < t.size(); ++j) {
                std::vector<double> row = numbers(t[j]);
                if (row.size() != h.columns.size() + 1) break;
                h.rows.push_back(std::move(row));
            }
        }
    }
}

// The status file: one entry per analysis point, with the last code line
// that follows its heading (a target iteration writes several).
inline void parse_status(PrintedRun& r) {
    bool combination = false;
    int series = 0;
    StatusEntry pending;
    bool open = false;
    auto close = [&] {
        if (open) r.outcomes.push_back(pending);
        open = false;
    };
    for (const std::string& l : r.status) {
        if (l.rfind("LOAD CASE :", 0) == 0 || l.rfind("LOAD COMB. :", 0) == 0) {
            close();
            combination = l.rfind("LOAD COMB.", 0) == 0;
            series = std::atoi(l.c_str() + l.find(':') + 1);
            continue;
        }
        if (l.rfind("LOAD CASE ENV", 0) == 0 || l.rfind("LOAD COMB. ENV", 0) == 0 || has(l, "RESULTS")) {
            close();
            series = 0;
            continue;
        }
        const bool heading = has(l, "ANALYSIS DUE TO TOTAL LOAD") || has(l, "STIFFNESS ESTIMATION, POINT") ||
                             has(l, "INCREMENTAL/PUSHOVER ANALYSIS, POINT");
        if (heading && series > 0) {
            close();
            pending = StatusEntry{};
            pending.combination = combination, pending.series = series;
            pending.kind = has(l, "STIFFNESS") ? PointKind::estimation
                           : has(l, "PUSHOVER") ? PointKind::pushover
                                                : PointKind::total;
            if (pending.kind != PointKind::total) {
                pending.number = std::atoi(l.c_str() + l.find("POINT :") + 7);
                pending.factor = numbers_after(l, "FACTOR :").at(0);
                pending.heading_factor = pending.factor;
            }
            open = true;
            continue;
        }
        if (has(l, "STIFFNESS ESTIMATION, ITER") && open) pending.factor = numbers_after(l, "FACTOR :").at(0);
        const int c = status_code(l);
        if (c > 0 && open) {
            pending.code = c;
            pending.line = l;
            pending.fraction = c == 1 ? 1.0 : c == 2 ? numbers_after(l, "SOLUTION AT").at(0) / 100.0 : 0.0;
        }
    }
    close();
}

// Gives each point of the results plot file the outcome of its status line.
inline void join_outcomes(PrintedRun& r) {
    std::vector<bool> used(r.outcomes.size(), false);
    for (Point& p : r.points) {
        for (std::size_t k = 0; k < r.outcomes.size(); ++k) {
            const StatusEntry& s = r.outcomes[k];
            if (used[k] || s.combination != p.combination || s.series != p.series || s.kind != p.kind) continue;
            if (p.kind != PointKind::total && s.number != p.number) continue;
            used[k] = true;
            p.code = s.code;
            p.fraction = s.fraction;
            if (p.kind == PointKind::estimation) {
                p.factor = s.factor;
                p.heading_factor = s.heading_factor;
            }
            break;
        }
    }
}

// --------------------------------------------------------------- the run

// The deck's text with the thread setting of every load case and
// combination record "i 0 t f 0 p q" set to one, so that the runs of the
// layer, which the test driver starts side by side, share the machine.
inline std::string with_one_thread(const std::string& deck) {
    std::string out;
    std::istringstream in(deck);
    for (std::string line; std::getline(in, line);) {
        std::string body = line;
        const bool cr = !body.empty() && body.back() == '\r';
        if (cr) body.pop_back();
        std::istringstream w(body);
        std::vector<std::string> items;
        for (std::string s; w >> s;) items.push_back(s);
        bool record = items.size() == 7;
        for (const std::string& s : items)
            record = record && !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        if (record && items[1] == "0" && items[4] == "0") {
            items[2] = "1";
            body.clear();
            for (const std::string& s : items) body += (body.empty() ? "" : " ") + s;
        }
        out += body + (cr ? "\r\n" : "\n");
    }
    return out;
}

// Runs `deck_text` as `<dir>/<name>.dat` through the host and reads back
// what it printed.
inline PrintedRun run_printed(const std::string& name, const std::string& deck_text, const fs::path& dir) {
    PrintedRun r;
    r.name = name;
    r.dir = dir;
    fs::create_directories(dir);
    testsupport::write_file(dir / (name + ".dat"), with_one_thread(deck_text));
    {
        std::istringstream in(deck_text);
        std::string a, b;
        std::getline(in, a);
        std::getline(in, b);
        r.title = a + "\n" + b;
    }
    const std::string cmd = std::string("'") + PILECAP_HOST_EXE + "' -o '" + dir.string() + "' '" +
                            (dir / (name + ".dat")).string() + "' > '" + (dir / "host.stdout").string() +
                            "' 2> '" + (dir / "host.stderr").string() + "'";
    const int w = std::system(cmd.c_str());
    r.exit_code = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
    r.host_out = read_file(dir / "host.stdout");
    r.host_err = read_file(dir / "host.stderr");
    r.echo_text = file_records(r.file(".echo"));
    r.results = file_records(r.file(".out"));
    r.log = file_records(r.file(".log"));
    r.rplot = file_records(r.file(".rplot"));
    r.status = file_records(r.file(".status"));
    parse_echo(r);
    parse_table_n(r);
    parse_rplot(r);
    parse_status(r);
    join_outcomes(r);
    for (const std::string& l : r.results)
        if (has(l, "  TARGET =") && has(l, "COMPUTED =")) {
            const std::vector<double> t = numbers_after(l, "TARGET =");
            const std::vector<double> c = numbers_after(l, "COMPUTED =");
            if (!t.empty() && !c.empty()) r.targets.emplace_back(t[0], c[0]);
        }
    for (const std::string& l : r.results)
        if (has(l, "RESULTS ARE FOR ")) r.partial_percents.push_back(numbers_after(l, "RESULTS ARE FOR ").at(0));
    return r;
}

}  // namespace physics
