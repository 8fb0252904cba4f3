// Status-file lines of the group solvers and the rows of the estimation work
// files; renewal of the solver state at the start of a run.
#include "model/solver_state.h"

#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_solver_state() { renew(solver_state); }

const char* status_line_format(std::int32_t code) {
    switch (code) {
        case CS_COMPLETED: return FMT_STATUS_COMPLETED;
        case CS_PARTIAL_LOAD: return FMT_STATUS_PARTIAL;
        case CS_NO_CAP_CONVERGENCE: return FMT_STATUS_NO_CAP;
        case CS_SKIPPED_ZERO_FORCE: return FMT_STATUS_SKIPPED;
        case CS_NO_PILE_CONVERGENCE: return FMT_STATUS_NO_PILES;
        case CS_SINGULAR_MATRIX: return FMT_STATUS_SINGULAR;
        case CS_NOT_PERFORMED: return FMT_STATUS_NOT_PERFORMED;
        case CS_ESTIMATION_COMPLETED: return FMT_STATUS_ESTIMATION;
        case CS_TARGET_NOT_REACHED: return FMT_STATUS_TARGET_MISSED;
        case CS_DECKS_WRITTEN: return FMT_STATUS_DECKS_WRITTEN;
        default: return nullptr;
    }
}

// code: case-status code; load_factor: load factor reached (code 2 only).
// Returns false for an unknown code or a failed write.
bool STATUSWR(std::int32_t code, double load_factor) {
    const char* fmt = status_line_format(code);
    if (fmt == nullptr) return false;
    if (code == CS_PARTIAL_LOAD) return io::write(U_STATUS_FILE, fmt, {load_factor * 100.0});
    return io::write(U_STATUS_FILE, fmt);
}

// unit: open text unit; point: level number; values: 0..7 doubles.
bool write_cap_point(int unit, std::int32_t point, std::span<const double> values) {
    // More values than the record holds would spill into a second record
    // that the list-directed read-back does not expect.
    if (values.size() > static_cast<std::size_t>(CAP_POINT_VALUES)) return false;
    std::vector<io::Item> items;
    items.reserve(values.size() + 1);
    items.emplace_back(point);
    for (double v : values) items.emplace_back(v);
    return io::write(unit, FMT_CAP_POINT, std::span<const io::Item>(items));
}

// unit: open text unit; n_values: values to read (1..7); row out.
bool read_cap_point(int unit, std::int32_t n_values, CapPointRecord& row) {
    if (n_values < 1 || n_values > CAP_POINT_VALUES) return false;
    row = CapPointRecord{};
    row.n_values = n_values;
    std::vector<io::Target> targets;
    targets.reserve(static_cast<std::size_t>(n_values) + 1);
    targets.emplace_back(row.point);
    for (int k = 0; k < n_values; ++k) targets.emplace_back(row.values[static_cast<std::size_t>(k)]);
    return io::read_free(unit, std::span<const io::Target>(targets)).ok();
}

}  // namespace pilecap::model
