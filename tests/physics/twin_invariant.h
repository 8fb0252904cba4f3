// The invariant of a 2D deck and its declared 3D twin.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "physics/invariants.h"
#include "physics/printed_run.h"

namespace physics {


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
    const double size = group_size(three);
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

// ------------------------------------------------------------ unit systems

// The name of the English deck this one declares itself the SI twin of ("SI
// TWIN OF name.dat": the same problem with every value converted exactly,
// the inch 0.0254 m and the pound-force 4.4482216152605 N), or empty.
inline std::string declared_si_twin(const PrintedRun& r) { return declared_deck(r, "SI TWIN OF "); }

// A deck and its SI twin give the same results: at every point the outcome
// agrees, and the cap's load and displacement at the origin and every pile
// head's displacement and force, the SI values converted back to inches and
// pounds, agree within 1e-6 of the larger of the two (besides 1e-9 of the
// largest value of their kind at the point, for a component that is nearly
// nothing; a rotation is measured against a translation over the group's
// size, a moment against a force times it).
inline Verdict units_agree(const PrintedRun& english, const PrintedRun& si) {
    constexpr double INCH = 0.0254, POUND = 4.4482216152605e-3;
    Verdict v;
    if (!english.echo.english || si.echo.english) {
        v.faults.push_back("the first deck is not English or its twin not SI");
        return v;
    }
    if (english.points.size() != si.points.size()) {
        v.faults.push_back(std::to_string(english.points.size()) + " points in English, " +
                           std::to_string(si.points.size()) + " in SI");
        return v;
    }
    const std::size_t nd = static_cast<std::size_t>(english.echo.ndof);
    const std::size_t nt = nd == 6 ? 3 : 2;  // translations (forces) first, then rotations (moments)
    const double size = group_size(english);
    // Each group of values is (displacements) or (forces), ndof long.
    auto agree = [&](const std::string& what, const std::vector<double>& a, const std::vector<double>& b,
                     bool force) {
        if (a.size() < nd || b.size() < nd) {
            v.faults.push_back(what + ": values missing");
            return;
        }
        double first = 0.0, second = 0.0;  // largest translation (force) and rotation (moment)
        for (std::size_t k = 0; k < nd; ++k) (k < nt ? first : second) = std::max(k < nt ? first : second, std::fabs(a[k]));
        const double scale[2] = {std::max(first, force ? second / size : second * size),
                                 std::max(second, force ? first * size : first / size)};
        for (std::size_t k = 0; k < nd; ++k) {
            const bool translation = k < nt;
            const double to_english = force ? (translation ? 1.0 / POUND : 1.0 / (POUND * INCH))
                                            : (translation ? 1.0 / INCH : 1.0);
            const double x = a[k], y = b[k] * to_english;
            const double allowed = 1e-6 * std::max(std::fabs(x), std::fabs(y)) + 1e-9 * scale[translation ? 0 : 1] + 1e-300;
            v.measure(std::fabs(x - y), allowed);
            if (std::fabs(x - y) > allowed) {
                std::ostringstream o;
                o.precision(10);
                o << what << " " << k + 1 << ": English " << x << ", SI " << y;
                v.faults.push_back(o.str());
            }
        }
    };
    for (std::size_t n = 0; n < english.points.size(); ++n) {
        const Point& a = english.points[n];
        const Point& b = si.points[n];
        const std::string at = point_name(a);
        if (a.code != b.code || std::fabs(a.fraction - b.fraction) > 1e-9) {
            v.faults.push_back(at + ": outcome " + std::to_string(a.code) + " in English, " + std::to_string(b.code) +
                               " in SI");
            continue;
        }
        ++v.checked;
        if (a.has_load() || b.has_load()) agree(at + ", cap load", a.load, b.load, true);
        if (!a.disp.empty() || !b.disp.empty()) agree(at + ", cap displacement", a.disp, b.disp, false);
        if (a.piles.size() != b.piles.size()) {
            v.faults.push_back(at + ": " + std::to_string(a.piles.size()) + " piles in English, " +
                               std::to_string(b.piles.size()) + " in SI");
            continue;
        }
        for (std::size_t i = 0; i < a.piles.size(); ++i) {
            const std::string pile = at + ", pile " + std::to_string(i + 1);
            agree(pile + " displacement", a.piles[i].disp, b.piles[i].disp, false);
            agree(pile + " force", a.piles[i].force, b.piles[i].force, true);
        }
    }
    return v;
}

// -------------------------------------------------------------------- turns

// The name of the 3D deck this one declares itself the turn of ("3D TURN OF
// name.dat": the same problem turned 90 degrees about the vertical axis x,
// y -> z and z -> -y), or empty.
inline std::string declared_turn(const PrintedRun& r) { return declared_deck(r, "3D TURN OF "); }

// A 3D deck and its turn move alike: at every point the outcome and the
// fraction of the load reached agree, and the cap's load and displacement
// at the origin turned, (x, y, z, rx, ry, rz) -> (x, -z, y, rx, -rz, ry),
// agree within 1e-3 of the larger of the two and 1e-6 of the largest value
// of their kind (a rotation against a translation over the group's size, a
// moment against a force times it).
inline Verdict turns_agree(const PrintedRun& first, const PrintedRun& turned) {
    Verdict v;
    if (first.points.size() != turned.points.size()) {
        v.faults.push_back(std::to_string(first.points.size()) + " points, " +
                           std::to_string(turned.points.size()) + " turned");
        return v;
    }
    const double size = group_size(first);
    auto turn = [](const std::vector<double>& a) {
        return std::vector<double>{a[0], -a[2], a[1], a[3], -a[5], a[4]};
    };
    for (std::size_t n = 0; n < first.points.size(); ++n) {
        const Point& a = first.points[n];
        const Point& b = turned.points[n];
        const std::string at = point_name(b);
        if (a.code != b.code || std::fabs(a.fraction - b.fraction) > 1e-9) {
            std::ostringstream o;
            o << at << ": outcome " << a.code << " at " << 100.0 * a.fraction << " %, turned " << b.code << " at "
              << 100.0 * b.fraction << " %";
            v.faults.push_back(o.str());
            continue;
        }
        ++v.checked;
        for (const auto& [what, va, vb] : {std::make_tuple("displacement", &a.disp, &b.disp),
                                           std::make_tuple("load", &a.load, &b.load)}) {
            if (va->size() != 6 || vb->size() != 6) continue;
            const std::vector<double> t = turn(*va);
            double move = 0.0, rot = 0.0;
            for (std::size_t k = 0; k < 3; ++k) move = std::max(move, std::fabs(t[k]));
            for (std::size_t k = 3; k < 6; ++k) rot = std::max(rot, std::fabs(t[k]));
            const double scale[2] = {move, std::string(what) == "load" ? std::max(rot, move * size)
                                                                        : std::max(rot, move / size)};
            for (std::size_t k = 0; k < 6; ++k) {
                const double allowed = 1e-3 * std::max(std::fabs(t[k]), std::fabs((*vb)[k])) +
                                       1e-6 * scale[k < 3 ? 0 : 1] + 1e-300;
                v.measure(std::fabs(t[k] - (*vb)[k]), allowed);
                if (std::fabs(t[k] - (*vb)[k]) > allowed) {
                    std::ostringstream o;
                    o << at << ", " << what << " " << k + 1 << ": " << t[k] << " turned, " << (*vb)[k];
                    v.faults.push_back(o.str());
                }
            }
        }
    }
    return v;
}

}  // namespace physics
