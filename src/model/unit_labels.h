// Unit labels printed beside numbers in every report, and the three heading
// lines of the 29 result columns of the pile-response tables. Both are set
// once per run, right after the control line is read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include "model/layers.h"

namespace pilecap::model {

constexpr int N_RESULT_COLUMNS = 29;

// Fixed-width label texts (each string holds exactly its width).
struct UnitLabels {
    std::string unit_disp3;     // 3: internal length, right-aligned
    std::string unit_forcein4;  // 4: force as stored
    std::string unit_disp;      // 2: internal length (displacements, moment arm)
    std::string unit_forcein;   // 3: force as stored
    std::string sym_slash;      // "/"
    std::string sym_dash;       // "-"
    std::string sym_pow;        // "**"
    std::string sym_2;          // "2"
    std::string sym_3;          // "3"
    std::string sym_blank_a;    // blank
    std::string sym_blank_b;    // blank
    std::string sym_4;          // "4"
    std::string unit_rad;       // "RAD"
    std::string unit_deg;       // "DEG"
    std::string sym_caret;      // "^"
    std::string unit_stress;    // 5: stress
    std::string sym_blank;      // blank
    std::string sym_star;       // "*"
    std::string unit_len3;      // 3: printed depth/coordinate length
    std::string unit_dim3;      // 3: section dimension
    std::string unit_len;       // 2: printed depth/coordinate length
    std::string unit_dim;       // 2: section dimension
    std::string unit_force4;    // 4: printed force
    std::string unit_force;     // 3: printed force
};

struct ColumnHeads {
    std::array<std::string, N_RESULT_COLUMNS> head_name;  // column c at [c - 1], 10 characters each
    std::array<std::string, N_RESULT_COLUMNS> head_dir;
    std::array<std::string, N_RESULT_COLUMNS> head_unit;
    std::string x_title;     // 10 characters
    std::string x_title2;
    std::string x_unit;
    std::string stars10;
    std::string pile_title;  // 6 characters
    std::string blank6;
    std::string x_unit6;
    std::string stars6;
};

inline UnitLabels unit_labels{};
inline ColumnHeads column_heads{};

// switch < 0 SI labels, 0 generic labels, > 0 English labels (kips force
// labels when force_in_kips is 1).
void UNITLABELSET(std::int32_t unit_switch, std::int32_t force_in_kips);
// analysis_type 3: the 3D headings, else the 2D ones; formats the unit lines
// from the current unit_labels, so it runs after UNITLABELSET.
void COLHEADSET(std::int32_t analysis_type);

}  // namespace pilecap::model
