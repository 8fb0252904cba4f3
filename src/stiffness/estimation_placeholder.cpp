// Stiffness estimation that computes no tables yet: a degree of freedom
// without force is still skipped with its case-status lines, and the point
// work files are closed where the tables would read them.
#include "stiffness/estimation.h"

#include <cmath>

#include "model/single_precision.h"
#include "model/solver_state.h"
#include "io/file_units.h"
#include "io/record_io.h"

namespace pilecap {

void STFESTHEAD(std::int32_t method, std::int32_t analysis_type) {}

void STFESTDOF(std::int32_t point_kind, std::int32_t point_index, std::int32_t analysis_type,
               std::int32_t n_levels, std::int32_t ndof, const double* base_load, std::int32_t& skip) {
    skip = 0;
    if (point_index < 1 || point_index > ndof) return;
    if (std::fabs(base_load[point_index - 1]) >= f32(1e-12f)) return;
    skip = 1;
    for (std::int32_t l = 1; l <= n_levels; ++l) {
        io::write(U_STATUS_FILE, FMT_STATUS_DOF_POINT, {point_index, l});
        io::write(U_STATUS_FILE, FMT_STATUS_SKIPPED);
    }
}

void STFESTTABWR(std::int32_t point_kind, std::int32_t point_index, std::int32_t n_levels,
                 std::int32_t analysis_type, std::int32_t ndof, std::int32_t& scratch_open) {
    if (point_kind != 2) return;
    io::close(U_POINT_SCRATCH);
    scratch_open = 0;
}

void STFESTWR(std::int32_t stiffness_print, std::int32_t stiffness_print2, std::int32_t n_levels,
              std::int32_t ndof, std::int32_t six, const double* levels) {
    io::close(U_FLEXIBILITY_SCRATCH);
}

void EQVSTIFFREAD() {}

void CAPTSTF(std::int32_t& status, std::int32_t axial_flag, std::int32_t m, std::int32_t point_index, double level,
             const CapVector& cap_load, const CapVector& cap_disp, Matrix6& k_out) {
    k_out.fill(0.0);
}

}  // namespace pilecap
