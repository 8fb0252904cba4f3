// Records of the curve-data file.
#include "profiles/curve_data_records.h"

#include "io/file_units.h"
#include "model/input_records.h"

namespace pilecap {

void curve_data_record(const char* fmt, std::initializer_list<io::Item> items) {
    if (run_control.curve_export_binary == 0) {
        io::write(U_CURVE_DATA, fmt, items);
        return;
    }
    io::BinaryRecord r;
    for (const io::Item& it : items) {
        if (it.kind == io::Item::Kind::Int) r.add(it.i);
        else r.add(it.r);
    }
    io::write_binary(U_CURVE_DATA, r);
}

void write_mirrored_curve(int np, const double* y, const double* p_neg, const double* p_pos) {
    for (int j = 1; j <= np - 1; ++j) curve_data_record(CURVE_FMT_POINT, {j, -y[np - j], -p_neg[np - j]});
    for (int j = np; j <= 2 * np - 1; ++j) curve_data_record(CURVE_FMT_POINT, {j, y[j - np], p_pos[j - np]});
}

}  // namespace pilecap
