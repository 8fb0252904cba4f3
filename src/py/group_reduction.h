// Group reduction factors for closely spaced piles: a p-multiplier per pile
// row from the spacing of every pair of piles, in pile diameters, and the
// sense of the movement along y or along z.
//
// The factors are computed over members, the individual piles of the group:
// a 2D row stands for int(n_in_group) identical piles side by side at the
// row's spacing, a 3D row for one pile. Each member has an along coordinate
// u (in the direction of the movement) and an across coordinate v. A member's
// product is the product of its pair factors with every other member; a
// row's multiplier is the mean of its members' products (1.0 for a row
// without members).
#pragma once

#include <cstdint>
#include <vector>
#include "py/layers.h"

namespace pilecap::py {

// Pair factor of member a with member b, du = (u(a) - u(b)) / D and
// dv = (v(a) - v(b)) / D, for a movement of sense `sign` (+1 or -1) along u:
// side by side, in line (a leading when du sign > 0, else trailing) or
// skewed (the two combined by the angle of the pair). Lies in [0, 1].
double pair_factor(double du, double dv, double sign);

// pair_factor with a floor for members closer than one diameter at their
// heads (two piles battered from one head point, or a 2D row spaced closer
// than a diameter): never below the factor the rules give at one diameter
// in the same direction, the side-by-side rule's where the heads coincide.
// A spacing of 0 would otherwise give the side-by-side factor 0: no soil.
double floored_pair_factor(double du, double dv, double sign);

// Geometry of the pile rows that the factors read (arrays [i - 1], i = 1..n_rows).
struct GroupGeometry {
    std::int32_t n_rows = 0;
    bool three_d = true;
    bool average_diameter = false;  // pair diameter: the mean of the two rows' diameters
    const double* n_in_group = nullptr;
    const double* spacing = nullptr;   // 2D
    const double* cor_y = nullptr;
    const double* cor_z = nullptr;     // 3D
    const double* diameter = nullptr;  // first-segment top diameter of each row's property set
    double reference_diameter = 0.0;   // the diameter of pile row 1's property set
};

struct FactorMember {
    std::int32_t row = 0;
    double u = 0.0, v = 0.0;
};

// Members of the rows, numbered row by row; along_z: movement along z.
std::vector<FactorMember> factor_members(const GroupGeometry& g, bool along_z);

// Two pile rows with members closer than one diameter at their heads (the
// same row twice: members of one 2D row), and the distance of the closest
// such members in diameters.
struct CloseHeads {
    std::int32_t row_a = 0, row_b = 0;
    double diameters = 0.0;
};
std::vector<CloseHeads> close_head_pairs(const GroupGeometry& g);
// The same over the run's pile rows.
std::vector<CloseHeads> run_close_head_pairs();

// Multiplier of every row (rows[i - 1]) for the movement along y or z of
// sense `sign`.
std::vector<double> group_row_factors(const GroupGeometry& g, bool along_z, double sign);

// REDFACGRPY: p_mult of every pile row for movement along y of sense `sign`
// (-1.0 for a negative driving component, else +1.0), y_mult = 1.0.
// REDFACGRPZ: the same for movement along z into p_mult_z, y_mult_z. The
// factors depend only on the geometry and the sense: each of the four sets
// is computed once per run and copied on later calls.
void REDFACGRPY(double sign);
void REDFACGRPZ(double sign);

// The y-movement pair of every pile row taken from p_mult and y_mult.
void keep_y_factors();
// p_mult and y_mult of every pile row from the y and z pairs weighted by the
// direction (a_y, a_z), not both 0: the root of the weighted squares, so that
// movement along y alone takes the y pair and equal pairs stay unchanged.
void combine_group_factors(double a_y, double a_z);

// The four factor sets of a run (along y and z, senses + and -), each
// computed on its first use: set k = 2 (along z) + (1 for the - sense).
struct GroupFactorSets {
    bool valid[4] = {false, false, false, false};
    std::vector<double> rows[4];
};

// Forgets the factor sets of the previous run (part of the p-y state).
void clear_group_factor_sets();

}  // namespace pilecap::py
