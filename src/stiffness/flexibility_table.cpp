// Flexibility and stiffness table of a flexibility estimation: the
// flexibility rows that the group solver left on the flexibility work file
// are read back level by level, inverted into the stiffness matrix at the cap
// origin and printed on the reports and the plot file (STFESTWR).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/matinv.h"
#include "model/solver_state.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "stiffness/estimation.h"
#include "stiffness/estimation_units.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// The stiffness of one level: F holds the flexibility matrix until MATINV
// turns it into K in place; column-major with leading dimension 6,
// (i, j) at [(j - 1) * 6 + (i - 1)].
struct LevelMatrix {
    std::array<double, 36> a{};
    std::array<bool, 6> flagged{};
    std::int32_t n_flagged = 0;
    double& at(int i, int j) { return a[static_cast<std::size_t>((j - 1) * 6 + (i - 1))]; }
};

struct TableForm {
    std::int32_t ndof = 6;
    bool diagonal = false;
    bool two_d() const { return ndof == 3; }
};

void units_table(int u, const TableForm& f) {
    const UnitLabels& L = unit_labels;
    io::write(u, "(/,4X,'UNITS')");
    if (f.diagonal && f.two_d()) {
        io::write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))", {1, 1, 2, 2, 3, 3});
        io::write(u, "(18X,A3,A1,A2,12X,A3,A1,A2,10X,A3,A1,A2,A1,A3)",
                  {L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_disp, L.unit_force,
                   L.sym_dash, L.unit_disp, L.sym_slash, L.unit_rad});
    } else if (f.diagonal) {
        io::write(u, "(2X,5X,6(9X,'K',I1,I1,3X))", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
        io::write(u,
                  "(11X,3X,A3,A1,A2,9X,A3,A1,A2,9X,A3,A1,A2,7X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,"
                  "A3)",
                  {L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_disp, L.unit_force,
                   L.sym_slash, L.unit_disp, L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash, L.unit_rad,
                   L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash, L.unit_rad, L.unit_force, L.sym_dash,
                   L.unit_disp, L.sym_slash, L.unit_rad});
    } else if (f.two_d()) {
        io::write(u, "(5X,' DOF ',4X,7(I9,9X))", {1, 2, 3});
        for (std::int32_t i = 1; i <= 2; ++i)
            io::write(u, "(5X,I5,4X,4X,A3,A1,A2,12X,A3,A1,A2,13X,A3,A1,A3)",
                      {i, L.unit_force, L.sym_slash, L.unit_disp, L.unit_force, L.sym_slash, L.unit_disp,
                       L.unit_force, L.sym_slash, L.unit_rad});
        io::write(u, "(5X,I5,4X,6X,A3,15X,A3,11X,A3,A1,A2,A1,A3)",
                  {3, L.unit_force, L.unit_force, L.unit_force, L.sym_dash, L.unit_disp, L.sym_slash,
                   L.unit_rad});
    } else {
        estimation_stiffness_units(u, false);
    }
}

// Reads the flexibility matrix of level l (1..n_levels) from the work file:
// block d holds n_levels rows, the l-th is column d. False when the file
// cannot be opened or holds fewer rows than the case wrote.
bool read_level(std::int32_t l, std::int32_t n_levels, const TableForm& f, LevelMatrix& m) {
    m = LevelMatrix{};
    if (!io::open_read(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH))) return false;
    bool ok = true;
    for (std::int32_t d = 1; d <= f.ndof && ok; ++d) {
        CapPointRecord row;
        for (std::int32_t k = 1; k <= l && ok; ++k) ok = read_cap_point(U_FLEXIBILITY_SCRATCH, f.ndof, row);
        if (!ok) break;
        const auto value = [&](int j) { return row.values[static_cast<std::size_t>(j - 1)]; };
        // A unit row stands for a degree of freedom that was not estimated.
        if (value(d) == 1.0) {
            m.flagged[static_cast<std::size_t>(d - 1)] = true;
            ++m.n_flagged;
        }
        for (int j = 1; j <= f.ndof; ++j) m.at(j, d) = 0.0;
        if (f.diagonal) {
            m.at(d, d) = value(d);
        } else {
            for (int j = 1; j <= f.ndof; ++j) m.at(j, d) = value(j);
        }
        for (std::int32_t k = l + 1; k <= n_levels && ok; ++k) ok = read_cap_point(U_FLEXIBILITY_SCRATCH, f.ndof, row);
    }
    io::close(U_FLEXIBILITY_SCRATCH);
    return ok;
}

void stiffness_row_full(int u, const TableForm& f, LevelMatrix& m, std::int32_t i) {
    if (f.two_d()) {
        io::write(u, "(5X,I5,2X,\\)", {i});
        BLANKWR(u, 2);
        for (int j = 1; j <= f.ndof; ++j) {
            REALWR(u, 14, 5, LBTOKIPS(m.at(i, j)));
            BLANKWR(u, 4);
        }
    } else {
        BLANKWR(u, 2);
        INTWR(u, 5, i);
        for (int j = 1; j <= f.ndof; ++j) REALWR(u, 15, 5, LBTOKIPS(m.at(i, j)));
    }
    LINEENDWR(u);
}

void stiffness_heading(int u, const TableForm& f) {
    if (f.diagonal && f.two_d())
        io::write(u, "(5X,'     ',3X,3(7X,'K',I1,I1,8X))", {1, 1, 2, 2, 3, 3});
    else if (f.diagonal)
        io::write(u, "(2X,5X,6(9X,'K',I1,I1,3X))", {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6});
    else if (f.two_d())
        io::write(u, "(5X,' DOF ',4X,7(I9,9X))", {1, 2, 3});
    else
        io::write(u, "(2X,'  DOF',6(I11,4X))", {1, 2, 3, 4, 5, 6});
}

void stiffness_diagonal_line(int u, const TableForm& f, LevelMatrix& m) {
    if (f.two_d()) {
        io::write(u, "(5X,5X,2X,\\)");
        BLANKWR(u, 12);
        for (int d = 1; d <= f.ndof; ++d) {
            REALWR(u, 14, 5, LBTOKIPS(m.at(d, d)));
            BLANKWR(u, 4);
        }
    } else {
        BLANKWR(u, 7);
        for (int d = 1; d <= f.ndof; ++d) REALWR(u, 15, 5, LBTOKIPS(m.at(d, d)));
    }
    LINEENDWR(u);
}

void stiffness_table(const TableForm& f, LevelMatrix& m) {
    if (f.diagonal) {
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) {
            stiffness_heading(u, f);
            stiffness_diagonal_line(u, f, m);
        }
        return;
    }
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) stiffness_heading(u, f);
    for (std::int32_t i = 1; i <= f.ndof; ++i)
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) stiffness_row_full(u, f, m, i);
}

// The components that stand on a unit flexibility row, named K11, K22 ...
void flagged_warning(const TableForm& f, const LevelMatrix& m) {
    if (m.n_flagged == 0) return;
    std::vector<std::string> labels;
    for (int d = 1; d <= f.ndof; ++d)
        if (m.flagged[static_cast<std::size_t>(d - 1)])
            labels.push_back("K" + std::to_string(d) + std::to_string(d));
    std::vector<io::Item> items;
    for (std::size_t k = 0; k < labels.size(); ++k) {
        items.emplace_back(labels[k]);
        items.emplace_back(k + 1 == labels.size() ? "  " : ", ");
    }
    for (int u : {U_SUMMARY_REPORT, U_RESULTS_REPORT}) {
        io::write(u, "(/,5X,'WARNING : STIFFNESS VALUES FOR COMPONENT(S): ',6(A3,A2))",
                  std::span<const io::Item>(items));
        io::write(u,
                  "(5X,'WERE NOT ESTIMATED SINCE THERE WAS ','NO CONVERGENCE ON PILE CAP ','OR APPLIED FORCE AT "
                  "CAP IS ZERO',/,5X,'VALUE OF 1.0 IS PRINTED FOR THE STIFFNESS(ES)',/)");
    }
}

// The matrix on the plot file in internal units: the diagonal line, then
// every row.
void plot_matrix(const TableForm& f, LevelMatrix& m) {
    const int u = U_RESULTS_PLOT;
    io::write(u, "(5X,5X,2X,\\)");
    BLANKWR(u, 2);
    for (int d = 1; d <= f.ndof; ++d) {
        REALWR(u, 18, 8, m.at(d, d));
        BLANKWR(u, 4);
    }
    LINEENDWR(u);
    for (std::int32_t i = 1; i <= f.ndof; ++i) {
        io::write(u, "(5X,I5,2X,\\)", {i});
        BLANKWR(u, 2);
        for (int j = 1; j <= f.ndof; ++j) {
            REALWR(u, 18, 8, m.at(i, j));
            BLANKWR(u, 4);
        }
        LINEENDWR(u);
    }
}

// Printed in the force unit of the reports, the stiffness 1.0 of a
// component that was not estimated reads 1.0 in kips too.
void kips_adjustment(const TableForm& f, LevelMatrix& m) {
    if (!(LBTOKIPS(1.0) < 0.1)) return;
    for (int d = 1; d <= f.ndof; ++d)
        if (m.flagged[static_cast<std::size_t>(d - 1)]) m.at(d, d) *= 1000.0;
}

// A flexibility matrix without an inverse has no stiffness to print.
void singular_note() {
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT})
        io::write(u, "(/,5X,'WARNING : FLEXIBILITY MATRIX IS SINGULAR, ','NO STIFFNESS VALUES ARE PRINTED',/)");
}

void level_table(const TableForm& f, LevelMatrix& m, std::int32_t l, double factor) {
    std::int32_t singular = 0;
    MATINV_CHECKED(m.a.data(), f.ndof, 6, singular);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::write(u, "(/,4X,'   N:',I5,'  FACTOR :',F10.4)", {l, factor});
    io::write(U_RESULTS_PLOT, "(4X,'   N:',I5,'  FACTOR :',F10.4)", {l, factor});
    if (singular != 0) {
        singular_note();
        return;
    }
    if (!f.two_d()) plot_matrix(f, m);
    kips_adjustment(f, m);
    stiffness_table(f, m);
    flagged_warning(f, m);
    if (f.two_d()) plot_matrix(f, m);
}

}  // namespace

// stiffness_print: anything but 1 prints nothing; stiffness_print2: 1 the
// diagonal (uncoupled) estimate, else the full matrix; n_levels levels;
// ndof 3 (2D) or 6 (3D); six: leading dimension of the matrices (6);
// levels(l) the factor printed for level l. The flexibility work file is
// closed on return whatever the print switch, so the next flexibility case
// starts from an empty file. status := ST_WORK_FILE when the file cannot be
// read back in full.
void STFESTWR(std::int32_t stiffness_print, std::int32_t stiffness_print2, std::int32_t n_levels,
              std::int32_t ndof, std::int32_t /*six*/, const double* levels, std::int32_t& status) {
    io::close(U_FLEXIBILITY_SCRATCH);
    if (stiffness_print != 1) return;
    TableForm f;
    f.ndof = ndof == 3 ? 3 : 6;
    f.diagonal = stiffness_print2 == 1;
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) io::write(u, "(/,/,5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    for (int u : {U_RESULTS_PLOT, U_RUNTIME_LOG}) io::write(u, "(5X,'* PILE CAP STIFFNESS ESTIMATION *')");
    io::flush(U_RUNTIME_LOG);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) units_table(u, f);
    for (std::int32_t l = 1; l <= n_levels; ++l) {
        LevelMatrix m;
        if (!read_level(l, n_levels, f, m)) {
            estimation_work_file_failed(status, "the flexibility work file cannot be read back", L_FLEXIBILITY_SCRATCH);
            return;
        }
        level_table(f, m, l, levels[l - 1]);
    }
}

}  // namespace pilecap::stiffness
