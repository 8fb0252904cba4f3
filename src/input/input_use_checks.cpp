// Rules of fields that hold only where the deck uses them, checked once
// every table is read: the cross sections that the piles use, and the
// resistance factors of the combinations against the capacities of those
// sections.
#include <string>
#include <vector>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// The property set of pile row i.
int set_of_row(int i) {
    return run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.rows(i).property_set
                                                    : pile_group_3d.rows(i).property_set;
}

int pile_rows() {
    return run_control.analysis_type == ANALYSIS_2D ? pile_group_2d.n_groups : pile_group_3d.n_groups;
}

// Cross sections that some pile uses through the length sections of its
// property set, by number (index 0 unused).
std::vector<bool> sections_used() {
    std::vector<bool> used(static_cast<std::size_t>(n_cross_sections) + 1, false);
    for (int i = 1; i <= pile_rows(); ++i) {
        const PileProperty& p = pile_properties(set_of_row(i));
        for (int k = 1; k <= p.n_sections; ++k) {
            const int s = p.sections(k).cross_section;
            if (s >= 1 && s <= n_cross_sections) used[static_cast<std::size_t>(s)] = true;
        }
    }
    return used;
}

bool gives(const SectionEnd& e, bool moment) {
    return moment ? (e.moment_capacity > 0.0 || e.moment_capacity_y > 0.0)
                  : (e.shear_capacity > 0.0 || e.shear_capacity_y > 0.0);
}

// A cross section that a pile uses bends with E I and shortens with E A: a
// Young's modulus of 0 leaves it without either.
bool moduli_ok(Reader& r, const std::vector<bool>& used) {
    r.section = "CROSS SECTIONS";
    for (int s = 1; s <= n_cross_sections; ++s) {
        if (!used[static_cast<std::size_t>(s)]) continue;
        const CrossSection& cs = cross_sections(s);
        for (const bool bottom : {false, true}) {
            const double e = bottom ? cs.bottom.modulus : cs.top.modulus;
            if (e > 0.0) continue;
            fail_at(r, section_properties_line(s, bottom), ST_INPUT_INVALID,
                    field_item(Field::YoungModulus, nth("CROSS SECTION", s) + (bottom ? " AT ITS BOTTOM" : "")),
                    value_text(e) + " IS NOT ABOVE 0; IT MAY BE ABOVE 0 IN A CROSS SECTION THAT A PILE USES");
            return false;
        }
    }
    return true;
}

// The demand over capacity of a combination divides by the factored
// capacity: a factor of 0 where a section gives that capacity has none.
bool resistance_factors_ok(Reader& r, const std::vector<bool>& used) {
    bool moment = false, shear = false;
    for (int s = 1; s <= n_cross_sections; ++s) {
        if (!used[static_cast<std::size_t>(s)]) continue;
        const CrossSection& cs = cross_sections(s);
        moment = moment || gives(cs.top, true) || gives(cs.bottom, true);
        shear = shear || gives(cs.top, false) || gives(cs.bottom, false);
    }
    r.section = "LOAD COMBINATIONS";
    auto refuse = [&](int c, Field f, const char* capacity) {
        fail_at(r, r.resistance_factor_line[static_cast<std::size_t>(c - 1)], ST_INPUT_INVALID,
                field_item(f, nth("LOAD COMBINATION", c)),
                std::string("0 IS NOT ABOVE 0; IT MAY BE ABOVE 0 WHERE A CROSS SECTION GIVES A ") + capacity +
                    " CAPACITY");
        return false;
    };
    for (int c = 1; c <= n_combinations; ++c) {
        const LoadCombination& lc = load_combinations(c);
        if (moment && lc.bending_rf == 0.0) return refuse(c, Field::BendingResistanceFactor, "MOMENT");
        if (shear && lc.shear_rf == 0.0) return refuse(c, Field::ShearResistanceFactor, "SHEAR");
    }
    return true;
}

}  // namespace

bool check_uses(Reader& r) {
    if (!r.ok()) return false;
    const std::vector<bool> used = sections_used();
    return moduli_ok(r, used) && resistance_factors_ok(r, used);
}

}  // namespace pilecap::input
