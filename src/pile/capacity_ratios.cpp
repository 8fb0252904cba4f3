// Per-plane capacities of the demand/capacity ratios of a pile bending in
// two planes.
#include "pile/capacity_ratios.h"

#include <cmath>

#include "model/input_records.h"
#include "pile/bending_stiffness.h"
#include "pile/lateral_work.h"
#include "pile/layers.h"

namespace pilecap::pile {

namespace {

// The comparison is strict, so a capacity equal to RESULT_GUARD counts as not given, and so does a
// NaN.
bool given(double capacity) { return capacity > RESULT_GUARD; }

}  // namespace

PlaneCapacities plane_shear_capacities(double along_y, double along_z) {
    if (given(along_y) && given(along_z)) return {along_y, along_z, true};
    if (given(along_y)) return {along_y, along_y, true};
    if (given(along_z)) return {along_z, along_z, true};
    return {};
}

PlaneCapacities plane_moment_capacities(double about_z, double about_y, bool round) {
    if (given(about_z) && given(about_y)) return {about_z, about_y, true};
    // Tested only after the two-capacity case, so a section that is not round is still checked
    // when both values are given.
    if (!round) return {};
    if (given(about_z)) return {about_z, about_z, true};
    if (given(about_y)) return {about_y, about_y, true};
    return {};
}

double two_plane_ratio(double demand_y, double demand_z, const PlaneCapacities& c, double factor) {
    if (!c.checked) return 0.0;
    // Absolute values keep demands of opposite sign from cancelling: demands -30 and 40 on
    // capacities 100 and 200 with factor 0.5 give 30/50 + 40/100 = 1.0.
    return ratio_or_zero(std::fabs(demand_y), c.plane_y * factor) +
           ratio_or_zero(std::fabs(demand_z), c.plane_z * factor);
}

bool moment_ratio_unchecked(std::int32_t section) {
    // Must come before the table lookup below; round_section also answers false for a number
    // outside the table, so it would not stop one.
    if (section < 1 || section > n_cross_sections) return false;
    if (round_section(section)) return false;
    const CrossSection& cs = cross_sections(section);
    // One end with exactly one capacity given is enough; an end with both or neither does not
    // count.
    for (const SectionEnd* e : {&cs.top, &cs.bottom})
        if (given(e->moment_capacity) != given(e->moment_capacity_y)) return true;
    return false;
}

}  // namespace pilecap::pile
