// Small models for the tests of the analysis driver and the load assembly:
// a few piles of one property set, load cases and sets set up directly in
// the input tables.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/pile_loads.h"
#include "run/stages.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap::testing_driver {

constexpr double PI = 3.141592653589793;

// Fresh tables; `dims` 2 or 3; `piles` vertical piles of property set 1 with
// 10 increments over a length of 100.
inline void fresh_model(int dims, int piles) {
    // The reset runs before any sizing or filling, so the values written below are the ones a test
    // starts from.
    reset_tables();
    // Pile tables get PILE_SLOTS places whatever the model size, while the pile loads are sized to
    // the actual count. The loop below writes up to `piles`, so that number must not exceed
    // PILE_SLOTS.
    pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
    input_records.lists.run_control.analysis_type = dims;
    input_records.lists.run_control.units_system = 1;
    input_records.lists.n_piles = piles;
    size_pile_loads(piles);
    for (int p = 1; p <= piles; ++p) {
        derived_tables.tables.pile_table.property_set(p) = 1;
        // Set for 2D models too, so callers need no separate branch.
        derived_tables.tables.pile_table.beta(p) = PI / 2;  // 3D vertical
    }
    derived_tables.tables.property_sets.n_increments(1) = 10;
    derived_tables.tables.property_sets.length(1) = 100.0;
}

// Adds a distributed-load set of (depth, load) points; returns its number.
inline int add_load_set(const std::vector<std::pair<double, double>>& pts) {
    // Numbers start at 1 and follow the count of sets in use, not the array size, which may
    // already be larger.
    const int s = n_dist_load_sets + 1;
    // Grows only when the next number does not fit. With two sets in an array of two, s is 3: a
    // new array of three takes over sets 1 and 2 and replaces the old one. Don't keep a reference
    // to a set across a call.
    if (dist_load_sets.size() < s) {
        Vec1<DistributedLoadSet> grown;
        grown.resize(s);
        for (int k = 1; k < s; ++k) grown(k) = dist_load_sets(k);
        input_records.lists.dist_load_sets = std::move(grown);
    }
    input_records.lists.n_dist_load_sets = s;
    DistributedLoadSet& set = input_records.lists.dist_load_sets(s);
    set.n_points = static_cast<int>(pts.size());
    // Table points count from 1, the vector from 0. Nothing here enlarges the point arrays, so
    // `pts` must fit them; an empty list leaves a set with zero points.
    for (int k = 1; k <= set.n_points; ++k) {
        set.depth(k) = pts[k - 1].first;
        set.load(k) = pts[k - 1].second;
    }
    return s;
}

// Numbers and grows like add_load_set but on its own counter, so load set 1 and movement set 1 can
// exist together.
inline int add_move_set(const std::vector<std::pair<double, double>>& pts) {
    const int s = n_soil_move_sets + 1;
    if (soil_move_sets.size() < s) {
        Vec1<SoilMovementSet> grown;
        grown.resize(s);
        for (int k = 1; k < s; ++k) grown(k) = soil_move_sets(k);
        input_records.lists.soil_move_sets = std::move(grown);
    }
    input_records.lists.n_soil_move_sets = s;
    SoilMovementSet& set = input_records.lists.soil_move_sets(s);
    set.n_points = static_cast<int>(pts.size());
    for (int k = 1; k <= set.n_points; ++k) {
        set.depth(k) = pts[k - 1].first;
        set.movement(k) = pts[k - 1].second;
    }
    return s;
}

// Adds a plain load case (scale 1, one iteration limits, static) and returns its index.
inline int add_case(const std::string& name = "CASE") {
    // The raised count is also the new index. Unlike the set lists, the case table is not grown
    // here and must already have room.
    const int i = ++input_records.lists.n_load_cases;
    LoadCase& lc = input_records.tables.load_cases(i);
    // Pads the name with blanks to 80 characters: "CASE" gets 76. A name must not be longer,
    // because the unsigned subtraction would wrap.
    lc.name = name + std::string(80 - name.size(), ' ');
    lc.scale_factor = 1.0;
    lc.static_loading = 1;
    lc.max_cap_iterations = 100;
    lc.max_pile_iterations = 100;
    lc.cap_tolerance = 1e-5;
    lc.pile_tolerance = 1e-5;
    lc.load_increment = 1.0;
    lc.min_load_increment = 0.1;
    return i;
}

// `i` is an index returned by add_case; loads are kept in call order from place 1.
inline void add_conc_load(int i, const ConcentratedLoad& c) {
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.conc_loads(++lc.n_conc_loads) = c;
}

// Touches no table. The same record serves loads and movements: passing it to add_dist_entry or
// add_move_entry decides which list receives it.
inline PileRangeEntry entry(int axis, int first, int last, int step, int set_y, double fy, int set_z = 0,
                            double fz = 0.0) {
    PileRangeEntry e;
    e.axis = axis;
    e.first_pile = first;
    e.last_pile = last;
    e.pile_step = step;
    e.set_y = set_y;
    e.factor_y = fy;
    e.set_z = set_z;
    e.factor_z = fz;
    return e;
}

inline void add_dist_entry(int i, const PileRangeEntry& e) {
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.dist_loads(++lc.n_dist_loads) = e;
}

inline void add_move_entry(int i, const PileRangeEntry& e) {
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.soil_moves(++lc.n_soil_moves) = e;
}

// Each term pairs a load case index with its factor: {{1, 1.0}, {2, 0.5}} stores case 1 times 1.0,
// then case 2 times 0.5. Fields not assigned here keep what the table already held.
inline int add_combination(const std::vector<std::pair<int, double>>& terms, const std::string& name = "COMB") {
    const int c = ++input_records.lists.n_combinations;
    LoadCombination& lc = input_records.tables.load_combinations(c);
    lc.name = name + std::string(80 - name.size(), ' ');
    lc.n_terms = static_cast<int>(terms.size());
    for (int j = 1; j <= lc.n_terms; ++j) {
        lc.terms(j).load_case = terms[j - 1].first;
        lc.terms(j).factor = terms[j - 1].second;
    }
    lc.bending_rf = 1.0;
    lc.shear_rf = 1.0;
    return c;
}

}  // namespace pilecap::testing_driver
