// Input sections of the load cases, the load combinations and the
// distributed-load and soil-movement sets.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "model/input_records.h"
#include "model/run_status.h"
#include "model/run_codes.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

bool read_envelope(Reader& r, std::int32_t& n, EnvelopeOptions& e, int capacity, const char* count_item) {
    if (!record(r, {n, e.envelope, e.print_option, e.print_every_n, e.reserved}, count_item)) return false;
    if (!count_not_negative(r, n, count_item)) return false;
    if (!count_fits(r, n, capacity, count_item)) return false;
    if (e.envelope > 0) {
        std::vector<io::Target> t;
        for (auto& f : e.column_flags) t.emplace_back(f);
        if (!record(r, t, "ENVELOPE COLUMN FLAGS")) return false;
    }
    return true;
}

bool read_flags(Reader& r, std::array<std::int32_t, N_COLUMN_FLAGS>& flags) {
    std::vector<io::Target> t;
    for (auto& f : flags) t.emplace_back(f);
    return record(r, t, "COLUMN FLAGS");
}

// A distributed-load or soil-movement entry; its piles and sets are checked
// once the pile groups and sets are read.
// The depth of a coordinate that a 2D analysis does not use is not converted.
double used_z(double z) { return run_control.analysis_type == ANALYSIS_2D ? 0.0 : z; }

bool read_entry(Reader& r, PileRangeEntry& e, const std::string& name, Bound sets) {
    if (!record(r, {e.number, e.axis, e.first_pile, e.last_pile, e.pile_step, e.set_y, e.factor_y,
                    e.set_z, e.factor_z},
                name.c_str()))
        return false;
    // A pile number of 0 names no pile; a set number of 0 names no set.
    index_later(r, e.first_pile, 0, Bound::Piles, name + ", FIRST PILE");
    index_later(r, e.last_pile, 0, Bound::Piles, name + ", LAST PILE");
    index_later(r, e.set_y, 0, sets, name + ", SET IN Y");
    index_later(r, e.set_z, 0, sets, name + ", SET IN Z");
    return true;
}

// A flexible cap carries a concentrated load at its point of the cap's
// plan (y, z): a point outside the plan, beyond a rounding tolerance of
// its edges, has no plate to act on. The plan's centre lies at (offset y,
// minus offset z); lengths and offsets are in the same input units here.
bool on_flexible_plan(Reader& r, const ConcentratedLoad& q, const std::string& id, int k) {
    if (run_control.flexible_cap_option <= 0 || run_control.analysis_type == ANALYSIS_2D) return true;
    const PileCap& cap = input_records.lists.pile_cap;
    const FlexibleCapModel& f = input_records.lists.flexible_cap_model;
    const double tol = 1e-10 * (std::fabs(cap.length_yy) + std::fabs(cap.width_zz));
    const bool inside = std::fabs(q.y - f.origin_offset_y) <= cap.length_yy / 2 + tol &&
                        std::fabs(q.z + f.origin_offset_z) <= cap.width_zz / 2 + tol;
    if (inside) return true;
    fail(r, ST_INPUT_INVALID, nth("CONCENTRATED LOAD", k) + " OF " + id,
         "ITS POINT (Y, Z) LIES OUTSIDE THE PLAN OF THE FLEXIBLE CAP");
    return false;
}

bool read_case_loads(Reader& r, LoadCase& c, const std::string& id, LoadCaseLines& lines) {
    if (!record1(r, c.n_conc_loads, "NUMBER OF CONCENTRATED LOADS")) return false;
    if (!count_fits(r, c.n_conc_loads, MAX_CONC_LOADS, "NUMBER OF CONCENTRATED LOADS OF " + id)) return false;
    for (int k = 1; k <= c.n_conc_loads; ++k) {
        ConcentratedLoad& q = c.conc_loads(k);
        if (!record(r, {q.vertical, q.horizontal_y, q.moment_z, q.horizontal_z, q.moment_y, q.moment_x,
                        q.x, q.y, q.z},
                    "CONCENTRATED LOAD"))
            return false;
        if (!lengths_fit(r, {q.x, q.y, used_z(q.z)}, nth("CONCENTRATED LOAD", k) + " OF " + id)) return false;
        if (!on_flexible_plan(r, q, id, k)) return false;
    }
    if (!record1(r, c.n_dist_loads, "NUMBER OF DISTRIBUTED-LOAD ENTRIES")) return false;
    if (!count_fits(r, c.n_dist_loads, MAX_DIST_LOAD_ENTRIES, "NUMBER OF DISTRIBUTED-LOAD ENTRIES OF " + id))
        return false;
    for (int k = 1; k <= c.n_dist_loads; ++k)
        if (!read_entry(r, c.dist_loads(k), nth("DISTRIBUTED-LOAD ENTRY", k) + " OF " + id, Bound::DistLoadSets))
            return false;
    if (!record1(r, c.n_stiffness_levels, "NUMBER OF STIFFNESS LEVELS")) return false;
    if (!count_fits(r, c.n_stiffness_levels, MAX_STIFFNESS_LEVELS, "NUMBER OF STIFFNESS LEVELS OF " + id))
        return false;
    for (int k = 1; k <= c.n_stiffness_levels; ++k) {
        if (!record1(r, c.stiffness_levels(k), "STIFFNESS LEVEL")) return false;
        lines.levels[static_cast<std::size_t>(k - 1)] = r.line();
    }
    return true;
}

bool read_case_conditions(Reader& r, LoadCase& c, const std::string& id) {
    CapCondition& k = c.cap_conditions;
    std::vector<io::Target> kinds;
    for (auto& d : k.dof_kind) kinds.emplace_back(d);
    if (!record(r, kinds, "CAP CONDITION KINDS")) return false;
    if (!record(r, {k.displacement[0], k.load[0], k.displacement[1], k.load[1], k.displacement[2], k.load[2]},
                "CAP CONDITIONS 1 TO 3"))
        return false;
    if (!record(r, {k.displacement[3], k.load[3], k.displacement[4], k.load[4], k.displacement[5], k.load[5]},
                "CAP CONDITIONS 4 TO 6"))
        return false;
    if (!record(r, {k.location[0], k.location[1], k.location[2]}, "CAP CONDITION LOCATION")) return false;
    return lengths_fit(r, {k.location[0], k.location[1], used_z(k.location[2])}, "CAP CONDITION LOCATION OF " + id);
}

bool read_case_pushover(Reader& r, LoadCase& c, const std::string& id) {
    if (!record1(r, c.n_pushover_factors, "NUMBER OF PUSHOVER FACTORS")) return false;
    if (!count_fits(r, c.n_pushover_factors, MAX_PUSHOVER_FACTORS, "NUMBER OF PUSHOVER FACTORS OF " + id))
        return false;
    if (c.n_pushover_factors <= 0) return true;
    for (int k = 1; k <= c.n_pushover_factors; ++k)
        if (!record1(r, c.pushover_factors(k), "PUSHOVER FACTOR")) return false;
    std::vector<io::Target> t;
    for (auto& f : c.pushover_fixed) t.emplace_back(f);
    return record(r, t, "PUSHOVER CONSTANT COMPONENTS");
}

// Most load steps one analysis may take to reach the full load.
constexpr double MAX_LOAD_STEPS = 10000.0;

// The load stepping needs a positive increment and a positive minimum
// increment: with zero or less the load factor never reaches the full load,
// or the halving of a failed step never stops. An increment far below any
// practical one would keep the stepping going for days, so it is refused too.
bool increments_ok(Reader& r, double increment, double minimum, const std::string& id) {
    if (!(increment > 0.0)) {
        fail(r, ST_INPUT_INVALID, "LOAD INCREMENT OF " + id, "LOAD INCREMENT MUST BE GREATER THAN ZERO");
        return false;
    }
    if (!(increment >= 1.0 / MAX_LOAD_STEPS)) {
        fail(r, ST_INPUT_INVALID, "LOAD INCREMENT OF " + id, "LOAD INCREMENT MUST BE AT LEAST 0.0001");
        return false;
    }
    // The stepping adds at most the remaining load, so an increment above
    // the whole load would leave the case without a single step.
    if (!(increment <= 1.0)) {
        fail(r, ST_INPUT_INVALID, "LOAD INCREMENT OF " + id + " (RECORD B)",
             value_text(increment) + " IS ABOVE 1 (THE FULL LOAD)");
        return false;
    }
    if (!(minimum > 0.0)) {
        fail(r, ST_INPUT_INVALID, "MINIMUM LOAD INCREMENT OF " + id,
             "MINIMUM LOAD INCREMENT MUST BE GREATER THAN ZERO");
        return false;
    }
    // No step is smaller than the whole load either.
    if (!(minimum <= 1.0)) {
        fail(r, ST_INPUT_INVALID, "MINIMUM LOAD INCREMENT OF " + id + " (RECORD B)",
             value_text(minimum) + " IS ABOVE 1 (THE FULL LOAD)");
        return false;
    }
    return true;
}

// Record a: the kind of loading (1 static, 0 cyclic; the curves know no
// other) and the iteration limits (each loop needs one iteration at least).
bool record_a_ok(Reader& r, std::int32_t loading, std::int32_t cap, std::int32_t pile, const std::string& id) {
    return field_ok(r, Field::StaticLoading, loading, field_item(Field::StaticLoading, id)) &&
           field_ok(r, Field::CapIterationLimit, cap, field_item(Field::CapIterationLimit, id)) &&
           field_ok(r, Field::PileIterationLimit, pile, field_item(Field::PileIterationLimit, id));
}

// The tolerances of record b: a convergence test against a negative
// tolerance can never pass.
bool tolerances_ok(Reader& r, double cap, double pile, const std::string& id) {
    return field_ok(r, Field::CapTolerance, cap, field_item(Field::CapTolerance, id)) &&
           field_ok(r, Field::PileTolerance, pile, field_item(Field::PileTolerance, id));
}

// The alternative deflection and rotation tolerances of record e.
bool alternative_tolerances_ok(Reader& r, double deflection, double rotation, const std::string& id) {
    return field_ok(r, Field::AltDeflectionTolerance, deflection, field_item(Field::AltDeflectionTolerance, id)) &&
           field_ok(r, Field::AltRotationTolerance, rotation, field_item(Field::AltRotationTolerance, id));
}

// The method of a stiffness estimation's parameter block (its first value,
// read as a real): 0 by the total load or 1 by a target deflection; a
// method of 2 or 1.5 would run neither as asked. Checked at its own line.
bool target_method_ok(Reader& r, const LoadCase& c, const LoadCaseLines& lines, const std::string& id) {
    if (c.stiffness_mode < 11 || c.n_stiffness_levels <= 12) return true;
    const int k = c.n_stiffness_levels - 12 + 1;
    const double method = c.stiffness_levels(k);
    const FieldRule& rule = field_rule(Field::TargetMethod);
    if (method == 0.0 || method == 1.0) return true;
    fail_at(r, lines.levels[static_cast<std::size_t>(k - 1)], ST_INPUT_INVALID,
            std::string(rule.name) + " (PARAMETER 1 OF THE STIFFNESS ESTIMATION) OF " + id,
            value_text(method) + " IS NOT " + allowed_text(rule) + " (BY THE TOTAL LOAD, BY A TARGET DEFLECTION)");
    return false;
}

bool read_case(Reader& r, LoadCase& c, int i) {
    const std::string id = nth("LOAD CASE", i);
    std::vector<LoadCaseLines>& case_lines = input_records.lists.lines.load_cases;
    case_lines.resize(static_cast<std::size_t>(i));
    LoadCaseLines& lines = case_lines.back();
    if (!record(r, {c.number, c.reserved_a, c.n_threads, c.static_loading, c.n_cycles, c.max_cap_iterations,
                    c.max_pile_iterations},
                "LOAD CASE CONTROL INTEGERS"))
        return false;
    if (!record_a_ok(r, c.static_loading, c.max_cap_iterations, c.max_pile_iterations, id)) return false;
    if (!record(r, {c.cap_tolerance, c.pile_tolerance, c.load_increment, c.min_load_increment},
                "LOAD CASE TOLERANCES"))
        return false;
    if (!tolerances_ok(r, c.cap_tolerance, c.pile_tolerance, id)) return false;
    if (!increments_ok(r, c.load_increment, c.min_load_increment, id)) return false;
    std::string name;
    if (!text_line(r, name, "LOAD CASE NAME")) return false;
    c.name = name;
    if (!record(r, {c.load_type, c.stiffness_mode, c.stiffness_print, c.stiffness_print2, c.reserved_d1,
                    c.reserved_d2, c.dist_load_totals, c.has_cap_conditions},
                "LOAD CASE TYPE RECORD"))
        return false;
    lines.type_record = r.line();
    if (!record(r, {c.print_option, c.print_every_n, c.scale_factor, c.alt_tolerance_mode, c.alt_tol_deflection,
                    c.alt_tol_rotation, c.axial_load_variation, c.not_analysed, c.ei_from_previous, c.pushover,
                    c.n_pushover_factors},
                "LOAD CASE OPTIONS"))
        return false;
    if (!alternative_tolerances_ok(r, c.alt_tol_deflection, c.alt_tol_rotation, id)) return false;
    lines.options_record = r.line();
    if (!record1(r, c.reserved_f, "LOAD CASE RESERVED")) return false;
    if (!read_flags(r, c.column_flags)) return false;
    if (!read_case_loads(r, c, id, lines) || !target_method_ok(r, c, lines, id)) return false;
    if (c.has_cap_conditions == 1 && !read_case_conditions(r, c, id)) return false;
    if (!read_case_pushover(r, c, id)) return false;
    if (!record1(r, c.n_soil_moves, "NUMBER OF SOIL-MOVEMENT ENTRIES")) return false;
    if (!count_fits(r, c.n_soil_moves, MAX_SOIL_MOVE_ENTRIES, "NUMBER OF SOIL-MOVEMENT ENTRIES OF " + id))
        return false;
    for (int k = 1; k <= c.n_soil_moves; ++k)
        if (!read_entry(r, c.soil_moves(k), nth("SOIL-MOVEMENT ENTRY", k) + " OF " + id, Bound::SoilMoveSets))
            return false;
    return true;
}

bool read_combination(Reader& r, LoadCombination& c, int i) {
    const std::string id = nth("LOAD COMBINATION", i);
    if (!record(r, {c.number, c.reserved_a, c.n_threads, c.static_loading, c.n_cycles, c.max_cap_iterations,
                    c.max_pile_iterations},
                "COMBINATION CONTROL INTEGERS"))
        return false;
    if (!record_a_ok(r, c.static_loading, c.max_cap_iterations, c.max_pile_iterations, id)) return false;
    if (!record(r, {c.cap_tolerance, c.pile_tolerance, c.load_increment, c.min_load_increment},
                "COMBINATION TOLERANCES"))
        return false;
    if (!tolerances_ok(r, c.cap_tolerance, c.pile_tolerance, id)) return false;
    if (!increments_ok(r, c.load_increment, c.min_load_increment, id)) return false;
    std::string name;
    if (!text_line(r, name, "COMBINATION NAME")) return false;
    c.name = name;
    if (!record(r, {c.bending_rf, c.shear_rf, c.n_terms}, "COMBINATION RESISTANCE FACTORS")) return false;
    if (!field_ok(r, Field::BendingResistanceFactor, c.bending_rf, field_item(Field::BendingResistanceFactor, id)) ||
        !field_ok(r, Field::ShearResistanceFactor, c.shear_rf, field_item(Field::ShearResistanceFactor, id)))
        return false;
    r.resistance_factor_line.resize(static_cast<std::size_t>(i), 0);
    r.resistance_factor_line.back() = r.line();
    if (!record(r, {c.print_option, c.print_every_n, c.alt_tolerance_mode, c.alt_tol_deflection,
                    c.alt_tol_rotation, c.axial_load_variation, c.not_analysed, c.ei_from_previous},
                "COMBINATION OPTIONS"))
        return false;
    if (!alternative_tolerances_ok(r, c.alt_tol_deflection, c.alt_tol_rotation, id)) return false;
    if (!record1(r, c.reserved_f, "COMBINATION RESERVED")) return false;
    if (!read_flags(r, c.column_flags)) return false;
    if (!record1(r, c.n_terms, "NUMBER OF COMBINATION TERMS")) return false;
    if (!count_fits(r, c.n_terms, MAX_COMB_TERMS, "NUMBER OF TERMS OF " + id)) return false;
    for (int k = 1; k <= c.n_terms; ++k) {
        CombinationTerm& t = c.terms(k);
        if (!record(r, {t.load_case, t.factor}, "COMBINATION TERM")) return false;
        if (!index_fits(r, t.load_case, 1, n_load_cases, "LOAD CASE OF TERM " + std::to_string(k) + " OF " + id))
            return false;
    }
    return true;
}

// A distributed-load set (dist) or soil-movement set that some entry of a
// load case names, in y or in z.
bool set_named(int s, bool dist) {
    for (int i = 1; i <= n_load_cases; ++i) {
        const LoadCase& c = load_cases(i);
        const int n = dist ? c.n_dist_loads : c.n_soil_moves;
        for (int k = 1; k <= n; ++k) {
            const PileRangeEntry& e = dist ? c.dist_loads(k) : c.soil_moves(k);
            if (e.set_y == s || e.set_z == s) return true;
        }
    }
    return false;
}

// One list of depth curves: the set count, then per set its points. The
// points of a set that a load case names are read along the pile by depth:
// one shallower than the point before it is refused at its line.
template <class Set, class Values>
bool read_sets(Reader& r, std::int32_t& n_sets, Vec1<Set>& sets, Values value_of, const char* what, bool dist) {
    if (!record1(r, n_sets, "NUMBER OF SETS")) return false;
    if (!count_not_negative(r, n_sets, "NUMBER OF SETS")) return false;
    if (!count_fits(r, n_sets, MAX_LOAD_SETS, "NUMBER OF SETS")) return false;
    sets.resize(n_sets);
    for (int s = 1; s <= n_sets; ++s) {
        Set& set = sets(s);
        if (!record1(r, set.n_points, "NUMBER OF POINTS")) return false;
        if (!count_fits(r, set.n_points, MAX_SET_POINTS, "NUMBER OF POINTS OF " + nth(what, s))) return false;
        const bool named = set_named(s, dist);
        for (int k = 1; k <= set.n_points; ++k) {
            const std::string item = "DEPTH OF " + nth("POINT", k) + " OF " + nth(what, s);
            if (!record(r, {set.depth(k), value_of(set)(k)}, "SET POINT") || !lengths_fit(r, {set.depth(k)}, item))
                return false;
            if (named && k > 1 && !depth_order_ok(r, Field::SetDepth, set.depth(k - 1), set.depth(k), item))
                return false;
        }
    }
    return true;
}

}  // namespace

bool read_load_cases(Reader& r) {
    if (!header(r, "LOAD CASES")) return false;
    InputLists& in = input_records.lists;
    if (!read_envelope(r, in.n_load_cases, in.case_envelope, MAX_LOAD_CASES, "NUMBER OF LOAD CASES")) return false;
    for (int i = 1; i <= n_load_cases; ++i)
        if (!read_case(r, input_records.tables.load_cases(i), i)) return false;
    return true;
}

bool read_combinations(Reader& r) {
    if (!header(r, "LOAD COMBINATIONS")) return false;
    InputLists& in = input_records.lists;
    if (!read_envelope(r, in.n_combinations, in.combination_envelope, MAX_LOAD_COMBINATIONS,
                       "NUMBER OF LOAD COMBINATIONS"))
        return false;
    for (int i = 1; i <= n_combinations; ++i)
        if (!read_combination(r, input_records.tables.load_combinations(i), i)) return false;
    return true;
}

bool read_load_sets(Reader& r) {
    if (!header(r, "DISTRIBUTED-LOAD SETS")) return false;
    InputLists& in = input_records.lists;
    if (!read_sets(r, in.n_dist_load_sets, in.dist_load_sets,
                   [](DistributedLoadSet& s) -> auto& { return s.load; }, "DISTRIBUTED-LOAD SET", true))
        return false;
    if (!header(r, "SOIL-MOVEMENT SETS")) return false;
    return read_sets(r, in.n_soil_move_sets, in.soil_move_sets,
                     [](SoilMovementSet& s) -> auto& { return s.movement; }, "SOIL-MOVEMENT SET", false);
}

}  // namespace pilecap::input
