// Input decks of flexible caps on linear piles, in English or SI units:
// vertical piles with fixed heads in an elastic subgrade, linear axial and
// torsional springs (or an axial spring with a plateau, the pile's
// capacity), load cases of concentrated loads at their points and load
// combinations. The whole-run tests of the flexible cap write them, and
// any other test may generate the same decks from these descriptions.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace flexdeck {

struct Load {
    double vertical = 0, fy = 0, mz = 0, fz = 0, my = 0, mx = 0;  // lb, lb-in / kN, kN-m
    double x = 0, y = 0, z = 0;                                  // ft / m
};

struct Case {
    std::vector<Load> loads;
    double scale = 1.0;
};

struct Combination {
    std::vector<std::pair<int, double>> terms;  // load case, factor
};

struct Deck {
    int units = 2;        // 1 English (ft, lb, in, psi), 2 SI (m, kN, mm, kPa)
    int option = 1;       // the flexible-cap switch
    double L = 8, W = 8, t = 0.8;                 // cap plan and thickness, ft / m
    double offset_y = 0, offset_z = 0;            // ft / m
    int ny = 8, nz = 8;
    double E = 3e7, nu = 0.2;                     // psi / kPa
    std::vector<std::pair<double, double>> piles;  // (y, z), ft / m
    std::vector<Case> cases;
    std::vector<Combination> combinations;
    double increment = 1.0, min_increment = 0.1;
    // Axial spring: stiffness (lb/in / kN/m) and, when above 0, the
    // plateau of the pile's capacity (lb / kN) in push and pull.
    double axial_k = 0, capacity = 0;
};

inline std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// The pile and soil sections of a deck: 12 in (305 mm) elastic piles 50 ft
// (15 m) long in an elastic subgrade, axial and torsional springs as user
// curves.
inline std::string pile_sections(const Deck& d) {
    const bool si = d.units == 2;
    const double length = si ? 15.0 : 50.0;
    std::string s = "* PILE PROPERTIES\n1\n1 1\n40 " + num(length) + " 1\n0.0 " + num(length) + " 1\n";
    s += "* CROSS SECTIONS\n1\n1 1 0 0\n'Elastic pile'\n";
    s += si ? "305.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
              "7.7E7 13000 1.25E8 1.25E8 0.0 2.9E4 0.0 0.0 2.0E8 0.0 958 0 0.0 0.0 0\n"
            : "12.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n"
              "11.2E6 20.0 300.0 300.0 0.0 1.0E10 0.0 0.0 29.0E6 0.0 37.7 0 0.0 0.0 0\n";
    s += "0 0 0.0 0 0 0\nNONE\n";
    const std::string k = si ? "27000.0" : "100.0", gamma = si ? "16.0" : "100.0";
    s += "* SOIL LAYERS\n1\n1 12\n0.0 " + num(si ? 25.0 : 80.0) + "\n2 9\n";
    for (int row = 0; row < 2; ++row) s += gamma + " 0.0 0.0 " + k + " 0.0 0.0 0.0 0.0 0.0\n";
    s += "* GENERATED LOAD-SETTLEMENT\n0\n* GENERATED TORQUE-ROTATION\n0\n";
    // Axial curve: load against head displacement (lb, in / kN, m).
    const double k_ax = d.axial_k > 0 ? d.axial_k : (si ? 1.75e5 : 1.0e6);
    const double far = si ? 1.0 : 40.0;
    s += "* USER AXIAL CURVES\n1\n";
    if (d.capacity > 0) {
        const double u = d.capacity / k_ax;
        s += "1 5\n" + num(-d.capacity) + " " + num(-far) + "\n" + num(-d.capacity) + " " + num(-u) + "\n0.0 0.0\n" +
             num(d.capacity) + " " + num(u) + "\n" + num(d.capacity) + " " + num(far) + "\n";
    } else {
        s += "1 3\n" + num(-k_ax * far) + " " + num(-far) + "\n0.0 0.0\n" + num(k_ax * far) + " " + num(far) + "\n";
    }
    const std::string torque = si ? "1.13E4" : "1.0E8";
    s += "* USER TORQUE-ROTATION CURVES\n1\n1 3\n-" + torque + " -1.0\n0.0 0.0\n" + torque + " 1.0\n";
    s += "* MOMENT-CURVATURE SETS\n0\n* SECTION CURVES\n1\n1 0\n1 0\n* CHARACTERISTIC POINTS\n1\n1 0\n1 0\n";
    return s;
}

inline std::string case_block(int c, const Case& k, const Deck& d) {
    std::string s = std::to_string(c) + " 0 1 1 0 100 100\n1.0E-10 1.0E-8 " + num(d.increment) + " " +
                    num(d.min_increment) + "\nCASE " + std::to_string(c) + "\n0 0 0 0 0 0 0 0\n1 1 " +
                    num(k.scale) + " 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n" + std::to_string(k.loads.size()) + "\n";
    for (const Load& q : k.loads)
        s += num(q.vertical) + " " + num(q.fy) + " " + num(q.mz) + " " + num(q.fz) + " " + num(q.my) + " " +
             num(q.mx) + " " + num(q.x) + " " + num(q.y) + " " + num(q.z) + "\n";
    return s + "0\n0\n0\n0\n";
}

inline std::string combination_block(int c, const Combination& k, const Deck& d) {
    std::string s = std::to_string(c) + " 0 1 1 0 100 100\n1.0E-10 1.0E-8 " + num(d.increment) + " " +
                    num(d.min_increment) + "\nCOMBINATION " + std::to_string(c) + "\n1.0 1.0 " +
                    std::to_string(k.terms.size()) + "\n1 1 0 0.0 0.0 0 0 0\n0\n25*1\n" +
                    std::to_string(k.terms.size()) + "\n";
    for (const auto& [i, f] : k.terms) s += std::to_string(i) + " " + num(f) + "\n";
    return s;
}

// The whole deck.
inline std::string deck(const Deck& d) {
    std::string s = "FLEXIBLE CAP ON LINEAR PILES\nLOADS WHERE THEY STAND\n* CONTROL\n";
    s += std::to_string(d.units) + " 3 0 " + std::to_string(d.option) +
         " 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n* PILE CAP\n";
    s += num(d.L) + " " + num(d.W) + " " + num(d.t) + " 0.0 0.0 0\n";
    if (d.option > 0)
        s += num(d.offset_y) + " " + num(d.offset_z) + " " + std::to_string(d.ny) + " " + std::to_string(d.nz) + " " +
             num(d.E) + " " + num(d.nu) + "\n";
    s += "* LOAD CASES\n" + std::to_string(d.cases.size()) + " 0 0 0 0\n";
    for (std::size_t c = 0; c < d.cases.size(); ++c) s += case_block(static_cast<int>(c + 1), d.cases[c], d);
    s += "* LOAD COMBINATIONS\n" + std::to_string(d.combinations.size()) + " 0 0 0 0\n";
    for (std::size_t c = 0; c < d.combinations.size(); ++c)
        s += combination_block(static_cast<int>(c + 1), d.combinations[c], d);
    s += "* DISTRIBUTED LOAD SETS\n0\n* SOIL MOVEMENT SETS\n0\n* PILE GROUPS\n" + std::to_string(d.piles.size()) + "\n";
    for (const auto& [y, z] : d.piles)
        s += "2 2 1 0 1 1 0 0 0 0\n0.0 0.0 1.0 1.0 1.0 1.0 1.0\n0.0 " + num(y) + " " + num(z) + " 0.0 90.0 0.0 0.0\n";
    return s + pile_sections(d);
}

}  // namespace flexdeck
