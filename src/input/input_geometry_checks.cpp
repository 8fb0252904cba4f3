// Checks of the foundation's geometry as read: the soil layers' limits and
// order, and the direction of a pile's axis.
#include <cmath>
#include <string>

#include "model/input_records.h"
#include "model/pile_warnings.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// Layer coordinates are laid out node by node from the pile head to the
// ground; beyond this distance (in the file's length unit, feet or metres)
// no foundation lies, and the layout would run for hours or overflow its
// node count.
constexpr double MAX_LAYER_COORDINATE = 10000.0;

// Two coordinates closer than this, relative to the larger one, are the same
// boundary written with rounding.
constexpr double BOUNDARY_TOLERANCE = 1e-6;

bool same_boundary(double a, double b) {
    const double scale = std::fmax(1.0, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= BOUNDARY_TOLERANCE * scale;
}

// A gap or an overlap between two consecutive layers: in a gap the p-y
// curves take the layer above and the axial curves no soil; in an overlap
// the lower layer wins. Neither is refused (layered profiles are often
// written with small slips), but the results report and the log say so.
void warn_layer_joint(int upper, double upper_bottom, double lower_top) {
    constexpr const char* GAP =
        "(/,29X,'**** WARNING ****',/,5X,'THERE IS A GAP BETWEEN THE BOTTOM OF SOIL LAYER',I3,/,5X,"
        "'AND THE TOP OF SOIL LAYER',I3,'.')";
    constexpr const char* OVERLAP =
        "(/,29X,'**** WARNING ****',/,5X,'SOIL LAYER',I3,' OVERLAPS SOIL LAYER',I3,': THE TOP OF THE',/,5X,"
        "'LOWER LAYER IS ABOVE THE BOTTOM OF THE UPPER ONE.')";
    const model::WarningValue items[] = {model::WarningValue(static_cast<std::int32_t>(upper)),
                                         model::WarningValue(static_cast<std::int32_t>(upper + 1))};
    const char* format = lower_top > upper_bottom ? GAP : OVERLAP;
    model::warn_record(U_RESULTS_REPORT, format, items);
    model::warn_record(U_RUNTIME_LOG, format, items);
}

}  // namespace

bool layer_limits_ok(Reader& r, int i) {
    const SoilLayerInput& s = input_records.lists.soil_layers(i);
    const std::string id = nth("SOIL LAYER", i);
    if (!(std::fabs(s.x_top) <= MAX_LAYER_COORDINATE && std::fabs(s.x_bottom) <= MAX_LAYER_COORDINATE)) {
        fail(r, ST_INPUT_INVALID, "LIMITS OF " + id,
             "A LAYER TOP OR BOTTOM IS BEYOND 10000 (FT OR M) FROM THE ORIGIN");
        return false;
    }
    if (s.x_bottom < s.x_top) {
        fail(r, ST_INPUT_INVALID, "LIMITS OF " + id, "THE BOTTOM OF THE LAYER IS ABOVE ITS TOP");
        return false;
    }
    if (i == 1) return true;
    const SoilLayerInput& above = input_records.lists.soil_layers(i - 1);
    if (s.x_top < above.x_top) {
        fail(r, ST_INPUT_INVALID, "LIMITS OF " + id, "ITS TOP IS ABOVE THE TOP OF " + nth("SOIL LAYER", i - 1));
        return false;
    }
    if (!same_boundary(above.x_bottom, s.x_top)) warn_layer_joint(i - 1, above.x_bottom, s.x_top);
    return true;
}

bool section_joint_ok(Reader& r, int set, int k) {
    if (k < 2) return r.ok();
    const PileProperty& p = pile_properties(set);
    const PileSection& above = p.sections(k - 1);
    const PileSection& s = p.sections(k);
    const std::string id = nth("SECTION", k) + " OF " + nth("PROPERTY SET", set);
    if (!depth_order_ok(r, Field::SectionFrom, above.from, s.from, "TOP OF " + id)) return false;
    if (same_boundary(above.to, s.from)) return true;
    // A gap takes the section above down to the next one; in an overlap the
    // lower section wins. Like the layers' joints, warned of and analysed.
    const std::string unit = run_control.units_system == UNITS_SI ? "M" : "FT";
    const std::string format =
        "(/,29X,'**** WARNING ****',/,5X,'SECTION',I3,' OF PROPERTY SET',I3,' ENDS AT',F10.3,' " + unit +
        (s.from > above.to ? ", AND SECTION',I3,' BEGINS BELOW IT AT',F10.3,' " + unit + ": A GAP.')"
                           : ", AND SECTION',I3,' BEGINS ABOVE IT AT',F10.3,' " + unit + ": AN OVERLAP.')");
    for (const int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG})
        io::write(unit, format, {static_cast<std::int32_t>(k - 1), static_cast<std::int32_t>(set), above.to,
                                 static_cast<std::int32_t>(k), s.from});
    return true;
}

void warn_short_sections(int set) {
    const PileProperty& p = pile_properties(set);
    if (p.n_sections < 1) return;
    const double bottom = p.sections(p.n_sections).to;
    if (!(bottom < p.length) || same_boundary(bottom, p.length)) return;
    // The lookups along the pile hold the bottom values of the last section
    // below it, so the pile is analysed, with that section down to its tip.
    const std::string unit = run_control.units_system == UNITS_SI ? "M" : "FT";
    const std::string format = "(/,29X,'**** WARNING ****',/,5X,'SECTION',I3,' OF PROPERTY SET',I3,' ENDS AT',F10.3,' " +
                               unit + ", ABOVE THE PILE TIP AT',F10.3,' " + unit +
                               ":',/,5X,'ITS CROSS SECTION IS TAKEN DOWN TO THE TIP.')";
    const model::WarningValue items[] = {model::WarningValue(p.n_sections), model::WarningValue(static_cast<std::int32_t>(set)),
                                         model::WarningValue(bottom), model::WarningValue(p.length)};
    model::warn_record(U_RESULTS_REPORT, format, items);
    model::warn_record(U_RUNTIME_LOG, format, items);
}

bool pile_direction_ok(Reader& r, double down, const std::string& id) {
    // A pile must go into the ground. The small margin takes a flat pile
    // whose downward component rounds to a few ulps above zero.
    if (down > 1e-9) return true;
    fail(r, ST_INPUT_INVALID, "DIRECTION OF " + id,
         down < -1e-9 ? "THE PILE AXIS POINTS UPWARD" : "THE PILE AXIS LIES FLAT");
    return false;
}

}  // namespace pilecap::input
