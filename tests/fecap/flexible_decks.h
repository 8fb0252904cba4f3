// Input decks of flexible caps on linear piles, in English or SI units:
// vertical piles with fixed heads in an elastic subgrade, linear axial and
// torsional springs (or an axial spring with a plateau, the pile's
// capacity), load cases of concentrated loads at their points and load
// combinations. The whole-run tests of the flexible cap write them, and
// any other test may generate the same decks from these descriptions.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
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

// ------------------------------------------------ the decks of the tests
// Unit factors: a length of 1 m, a force of 1 kN, a moment of 1 kN m and a
// modulus of 1 kPa in the units of the deck.
struct Units {
    double m = 1, kn = 1, knm = 1, kpa = 1;
};
inline Units units_of(int units) {
    if (units == 2) return {};
    return {1.0 / 0.3048, 1.0 / 4.4482216152605e-3, 1.0 / 1.1298482902e-4, 1.0 / 6.894757293168361};
}

// A 3 x 3 group at 3 m under a cap 8 x 8 x 0.8 m of E = 3e7 kPa, 16 x 16
// elements, in SI (units 2) or English (1), without loads.
inline Deck nine_piles(int units = 2) {
    const Units u = units_of(units);
    Deck d;
    d.units = units;
    d.L = 8 * u.m, d.W = 8 * u.m, d.t = 0.8 * u.m;
    d.E = 3e7 * u.kpa;
    d.ny = d.nz = 16;
    for (double y : {-3.0, 0.0, 3.0})
        for (double z : {-3.0, 0.0, 3.0}) d.piles.emplace_back(y * u.m, z * u.m);
    return d;
}

// A column of 4,500 kN over the corner pile at (y, z) = (3, 3).
inline Deck column_over_corner_pile() {
    Deck d = nine_piles();
    d.cases.push_back({{Load{4500, 0, 0, 0, 0, 0, 0.0, 3.0, 3.0}}});
    return d;
}

// A load above the plate: Fx = 900, Fy = 150, Fz = -120 kN, moments Mz =
// 30, My = 20, Mx = 10 kN m, at (x, y, z) = (-1.5, 1.0, -2.0) m.
inline Deck load_above_the_plate(int units) {
    const Units u = units_of(units);
    Deck d = nine_piles(units);
    d.cases.push_back({{Load{900 * u.kn, 150 * u.kn, 30 * u.knm, -120 * u.kn, 20 * u.knm, 10 * u.knm, -1.5 * u.m,
                             1.0 * u.m, -2.0 * u.m}}});
    return d;
}

// Case 1: 1,500 kN over pile 9 at (3, 3), scale factor 2; case 2: 1,000 kN
// and 100 kN along y at (-1, -3, 0); case 3: 4,500 kN at (3, 3) and 500 kN
// with 50 kN at (-1, -3, 0); the combination 1.5 x case 1 + 0.5 x case 2
// (the loads of case 3). 8 x 8 elements.
inline Deck combination_terms() {
    Deck d = nine_piles();
    d.ny = d.nz = 8;
    d.cases.push_back({{Load{1500, 0, 0, 0, 0, 0, 0.0, 3.0, 3.0}}, 2.0});
    d.cases.push_back({{Load{1000, 100, 0, 0, 0, 0, -1.0, -3.0, 0.0}}});
    d.cases.push_back({{Load{4500, 0, 0, 0, 0, 0, 0.0, 3.0, 3.0}, Load{500, 50, 0, 0, 0, 0, -1.0, -3.0, 0.0}}});
    d.combinations.push_back({{{1, 1.5}, {2, 0.5}}});
    return d;
}

// The piles (y, z) in m of torque_on_element_sides.
inline std::vector<std::pair<double, double>> twelve_piles_m() {
    std::vector<std::pair<double, double>> p;
    for (double y : {-2.5, -0.5, 1.5, 3.5})
        for (double z : {-2.25, -0.25, 1.75}) p.emplace_back(y, z);
    return p;
}

// A cap 9 x 6.5 x 0.9 m with the centre of its plan at (y, z) = (0.5,
// -0.25) m, 18 x 13 elements of 0.5 m, twelve piles, a torque of 400 kN m
// alone (its ring of loads crosses the element side y = 0.5 m).
inline Deck torque_on_element_sides(int units) {
    const Units u = units_of(units);
    Deck d;
    d.units = units;
    d.L = 9.0 * u.m, d.W = 6.5 * u.m, d.t = 0.9 * u.m;
    d.offset_y = 0.5 * u.m, d.offset_z = 0.25 * u.m;
    d.ny = 18, d.nz = 13;
    d.E = 3e7 * u.kpa;
    for (const auto& [y, z] : twelve_piles_m()) d.piles.emplace_back(y * u.m, z * u.m);
    d.cases.push_back({{Load{0, 0, 0, 0, 0, 400.0 * u.knm, 0, 0, 0}}});
    return d;
}

// SI, a cap L x W x 1 m, piles at z = -1.5 and 1.5 for each y of pile_y, a
// vertical load of 600 kN at (y, 0) for each of them.
inline Deck piles_on_element_sides(double L, double W, int ny, int nz, const std::vector<double>& pile_y) {
    Deck d;
    d.L = L, d.W = W, d.t = 1.0;
    d.ny = ny, d.nz = nz;
    Case c;
    for (double y : pile_y) {
        d.piles.emplace_back(y, -1.5);
        d.piles.emplace_back(y, 1.5);
        c.loads.push_back(Load{600, 0, 0, 0, 0, 0, 0.0, y, 0.0});
    }
    d.cases.push_back(c);
    return d;
}

// Four piles at (+-1.5, +-1.5) m under a cap 4 x 4 x 1 m, 8 x 8 elements.
inline Deck four_piles() {
    Deck d;
    d.L = d.W = 4.0, d.t = 1.0;
    d.piles = {{-1.5, -1.5}, {1.5, -1.5}, {1.5, 1.5}, {-1.5, 1.5}};
    return d;
}

// The four piles with a capacity of 500 kN each, vertical loads of 1,000,
// 1,900, 3,000 and 500 kN at the centre in steps of a tenth.
inline Deck piles_at_capacity() {
    Deck d = four_piles();
    d.capacity = 500.0;
    d.increment = 0.1, d.min_increment = 0.01;
    for (double p : {1000.0, 1900.0, 3000.0, 500.0}) d.cases.push_back({{Load{p, 0, 0, 0, 0, 0, 0, 0, 0}}});
    return d;
}

// The four piles, two load cases and a combination: 1,000 kN at the
// centre, 500 kN at (1, 1) m, and their sum.
inline Deck three_points() {
    Deck d = four_piles();
    d.cases.push_back({{Load{1000, 0, 0, 0, 0, 0, 0, 0, 0}}});
    d.cases.push_back({{Load{500, 0, 0, 0, 0, 0, 0, 1.0, 1.0}}});
    d.combinations.push_back({{{1, 1.0}, {2, 1.0}}});
    return d;
}

// Every deck above as the whole-run tests analyse it with flexible-cap
// option 1, by name.
inline std::vector<std::pair<std::string, Deck>> catalogue() {
    return {{"column_over_corner_pile", column_over_corner_pile()},
            {"load_above_the_plate_si", load_above_the_plate(2)},
            {"load_above_the_plate_english", load_above_the_plate(1)},
            {"combination_terms", combination_terms()},
            {"torque_on_element_sides_si", torque_on_element_sides(2)},
            {"torque_on_element_sides_english", torque_on_element_sides(1)},
            {"piles_on_element_sides_24x15", piles_on_element_sides(8, 5, 24, 15, {-3, 0, 3})},
            {"piles_on_element_sides_24x10", piles_on_element_sides(8, 5, 24, 10, {-3, 0, 3})},
            {"piles_on_element_sides_48x30", piles_on_element_sides(8, 5, 48, 30, {-3, 0, 3})},
            {"piles_on_element_sides_96x24", piles_on_element_sides(16, 4, 96, 24, {-6, -3, 0, 3, 6})},
            {"piles_at_capacity", piles_at_capacity()},
            {"three_points", three_points()}};
}

}  // namespace flexdeck
