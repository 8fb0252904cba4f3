// Records of the curve-data file.
#include "profiles/curve_data_records.h"

#include "io/file_units.h"
#include "model/input_optional.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

// Guards both the division by n and the 1-based lookup of the property set.
bool ExportDivisions::usable() const { return n >= 1 && set >= 1 && set <= MAX_PROPERTY_SETS; }

ExportDivisions export_divisions(std::int32_t i) {
    ExportDivisions d;
    d.set = pile_table.property_set(i);
    d.n = curve_export_options.n_depth_divisions;
    d.x0 = pile_table.cor_x(i);
    d.ground = pile_table.head_depth(i) + pile_table.stick_up(i);
    // An early return leaves length and dz at their defaults, so test usable() before relying on
    // them.
    if (!d.usable()) return d;
    d.length = property_sets.length(d.set);
    d.dz = d.length / d.n;
    return d;
}

void curve_data_record(const char* fmt, std::initializer_list<io::Item> items) {
    if (run_control.curve_export_binary == 0) {
        io::write(U_CURVE_DATA, fmt, items);
        return;
    }
    // The binary form ignores fmt: the order and kind of the items alone fix the record's layout.
    io::BinaryRecord r;
    for (const io::Item& it : items) {
        if (it.kind == io::Item::Kind::Int) r.add(it.i);
        else r.add(it.r);
    }
    io::write_binary(U_CURVE_DATA, r);
}

// Writes 2 np - 1 points in rising y. For np = 3 and y = 0, 1, 2 the records run -2, -1, 0, 1, 2;
// the point at y[0] is written once, from p_pos, and p_neg[0] is not read.
void write_mirrored_curve(int np, const double* y, const double* p_neg, const double* p_pos) {
    for (int j = 1; j <= np - 1; ++j) curve_data_record(CURVE_FMT_POINT, {j, -y[np - j], -p_neg[np - j]});
    for (int j = np; j <= 2 * np - 1; ++j) curve_data_record(CURVE_FMT_POINT, {j, y[j - np], p_pos[j - np]});
}

}  // namespace pilecap::profiles
