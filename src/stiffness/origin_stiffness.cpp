// Equivalent stiffness matrix of the pile group at the cap origin for one
// stiffness-estimation point (CAPTSTF): every pile's beam-on-springs head
// stiffness carried to the origin and summed over the piles in parallel,
// then written to the stiffness matrix file, the point report, both reports
// and the plot file.
#include <array>
#include <cstddef>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/case_state.h"
#include "model/estimation_state.h"
#include "model/estimation_run.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/pile_transform.h"
#include "model/small_linalg.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "parallel/pile_loop.h"
#include "stiffness/estimation.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// c := a b for n x n column-major matrices.
void product(const double* a, const double* b, double* c, int n) {
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double s = 0.0;
            for (int k = 0; k < n; ++k) s += a[i + n * k] * b[k + n * j];
            c[i + n * j] = s;
        }
}

// Pile p's stiffness at the cap origin in global axes, T R Kh Rt Tt, into
// `out` (ndof x ndof); a 2D row counts n_in_group identical piles.
void pile_at_origin(std::int32_t p, std::int32_t axial_force_switch, std::int32_t status, bool two_d, double* out) {
    if (two_d) {
        std::array<double, 9> T{}, R{}, Tt{}, Rt{}, kh{}, w{};
        PILETRANSF<1>(p, T, Tt, R, Rt);
        PILEKBEAM<1>(p, axial_force_switch, status, kh);
        MAT3MUL(w.data(), R.data(), kh.data(), 3);
        product(w.data(), Rt.data(), kh.data(), 3);
        MAT3MUL(w.data(), T.data(), kh.data(), 3);
        product(w.data(), Tt.data(), kh.data(), 3);
        for (int k = 0; k < 9; ++k) out[k] = pile_table.n_in_group(p) * kh[static_cast<std::size_t>(k)];
        return;
    }
    std::array<double, 36> T{}, Tt{}, R{}, Rt{}, kh{}, w{};
    PILETRANSF<2>(p, T, Tt, R, Rt);
    PILEKBEAM<2>(p, axial_force_switch, status, kh);
    product(R.data(), kh.data(), w.data(), 6);
    product(w.data(), Rt.data(), kh.data(), 6);
    product(T.data(), kh.data(), w.data(), 6);
    product(w.data(), Tt.data(), out, 6);
}

double& at(Matrix6& k, int i, int j) { return k[static_cast<std::size_t>((i - 1) + 6 * (j - 1))]; }
const double& at(const Matrix6& k, int i, int j) { return k[static_cast<std::size_t>((i - 1) + 6 * (j - 1))]; }

void matrix_file(const Matrix6& k, int ndof) {
    const int u = U_STIFFNESS_MATRIX;
    io::write(u, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    for (int i = 1; i <= ndof; ++i) {
        BLANKWR(u, 5);
        for (int j = 1; j <= ndof; ++j) REALWR(u, 19, 5, at(k, i, j));
        LINEENDWR(u);
    }
}

void report_matrix(const Matrix6& k, int ndof) {
    io::write(U_RESULTS_REPORT, "(/,10X,'* EQUIVALENT STIFFNESS MATRIX AT ORIGIN *')");
    io::write(U_SUMMARY_REPORT, "(/,10X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
        if (ndof == 3) io::write(u, "(2X,'  DOF',6(I11,4X))", {1, 2, 3});
        else io::write(u, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
    }
    for (int i = 1; i <= ndof; ++i)
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            BLANKWR(u, 2);
            INTWR(u, 5, i);
            for (int j = 1; j <= ndof; ++j) REALWR(u, 15, 5, LBTOKIPS(at(k, i, j)));
            LINEENDWR(u);
        }
}

void plot_matrix(const Matrix6& k, int ndof) {
    const int u = U_RESULTS_PLOT;
    io::write(u, "(5X,5X,2X,\\)");
    BLANKWR(u, 2);
    for (int i = 1; i <= ndof; ++i) {
        REALWR(u, 18, 8, at(k, i, i));
        BLANKWR(u, 4);
    }
    LINEENDWR(u);
    for (int i = 1; i <= ndof; ++i) {
        io::write(u, "(5X,I5,2X,\\)", {i});
        BLANKWR(u, 2);
        for (int j = 1; j <= ndof; ++j) {
            REALWR(u, 18, 8, at(k, i, j));
            BLANKWR(u, 4);
        }
        LINEENDWR(u);
    }
}

}  // namespace

// status: the run status, handed to the pile models (which never set it);
// axial_flag 1 adds the axial-force terms to the pile models' elements;
// m, point_index, level, cap_load, cap_disp: for the point report; k_out:
// its ndof x ndof block := the equivalent stiffness at the origin.
void CAPTSTF(std::int32_t status, std::int32_t axial_flag, std::int32_t m, std::int32_t point_index, double level,
             const CapVector& cap_load, const CapVector& cap_disp, Matrix6& k_out) {
    const bool two_d = run_control.analysis_type == ANALYSIS_2D;
    const int ndof = two_d ? 3 : 6;
    for (int i = 1; i <= ndof; ++i)
        for (int j = 1; j <= ndof; ++j) at(k_out, i, j) = 0.0;
    io::write(U_STIFFNESS_MODEL_DUMP, "(5X,'NPILES=',I5)", {n_piles});
    const int width = ndof * ndof;
    std::vector<std::int32_t> codes;
    const std::int32_t status_in = status;
    const std::vector<double> slots =
        pile_loop(n_piles, width, status_in, codes, [&](std::int32_t p, double* slot, std::int32_t& st) {
            pile_at_origin(p, axial_flag, st, two_d, slot);
        });
    // The per-pile matrices summed in pile order: the same bytes at any thread count.
    for (std::int32_t p = 1; p <= n_piles; ++p) {
        const double* s = &slots[static_cast<std::size_t>(p - 1) * static_cast<std::size_t>(width)];
        for (int i = 1; i <= ndof; ++i)
            for (int j = 1; j <= ndof; ++j) at(k_out, i, j) += s[(i - 1) + ndof * (j - 1)];
    }
    matrix_file(k_out, ndof);
    const EstimationState& e = estimation;
    STFESTPTWR(m, run_control.analysis_type, point_index, level, e.computed_disp, e.target, e.levels.ptr(),
               cap_load.data(), cap_disp.data());
    report_matrix(k_out, ndof);
    plot_matrix(k_out, ndof);
}

}  // namespace pilecap::stiffness
