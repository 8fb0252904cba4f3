// Load-displacement and flexibility tables of one flexibility point, from
// the two rows per level that the group solver left on the point work file
// (STFESTTABWR). Every other kind of point prints nothing.
#include <cstdint>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/estimation_state.h"
#include "model/solver_state.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/run_codes.h"
#include "stiffness/estimation.h"
#include "stiffness/estimation_units.h"
#include "stiffness/layers.h"

namespace pilecap::stiffness {

namespace {

// Shape of the table for one loaded degree of freedom, which every heading and row routine below
// takes to pick its columns and units. The same dof can mean different loads: dof 3 is a moment in
// 2D but a force in 3D, where moments are 4 to 6.
struct PointForm {
    std::int32_t dof = 1;
    std::int32_t ndof = 6;
    bool two_d = false;
    bool moment() const { return two_d ? dof == 3 : dof >= 4; }
};

void load_disp_heading(const PointForm& f) {
    const UnitLabels& L = unit_labels;
    const int u = U_RESULTS_REPORT;
    if (f.two_d && !f.moment()) {
        io::write(u, "(/,5X,'    N',7X,'FORCE,',A3,5X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,',A3)",
                  {L.unit_force, L.unit_disp, L.unit_disp, L.unit_rad});
    } else if (f.two_d) {
        io::write(u,
                  "(/,5X,'    N',5X,'MOMENT,',A3,A1,A2,3X,'VERT. DISP,',A2,4X,'HOR. DISP Y,',A2,4X,'ROTATION Z,'"
                  ",A3)",
                  {L.unit_force, L.sym_dash, L.unit_disp, L.unit_disp, L.unit_disp, L.unit_rad});
    } else if (!f.moment()) {
        // In 3D the heading takes two lines because load_disp_rows prints each level on two: the
        // load first, then the six displacements under it.
        io::write(u,
                  "(/,5X,'    N',5X,'FORCE,',A3,1X,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,'DISP Z,'"
                  ",A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)",
                  {L.unit_force, L.unit_disp, L.unit_disp, L.unit_disp, L.unit_rad, L.unit_rad, L.unit_rad});
    } else {
        io::write(u,
                  "(/,5X,'    N',2X,'MOMENT,',A3,A1,A2,/,5X,'     ',5X,'DISP X,',A2,1X,5X,'DISP Y,',A2,1X,5X,'DISP "
                  "Z,',A2,1X,5X,'ROT X,',A3,1X,5X,'ROT Y,',A3,1X,5X,'ROT Z,',A3)",
                  {L.unit_force, L.sym_dash, L.unit_disp, L.unit_disp, L.unit_disp, L.unit_disp, L.unit_rad,
                   L.unit_rad, L.unit_rad});
    }
}

// k counts from 1 as in the table headings, so k = 0 would wrap to a huge index.
double value(const CapPointRecord& r, int k) { return r.values[static_cast<std::size_t>(k - 1)]; }

// A level number below 1 marks a level that did not converge. The sign is turned back for print,
// so a stored -3 reads as level 3.
void no_convergence(int u, std::int32_t n) { io::write(u, "(5X,I5,5X,'NO CONVERGENCE ON PILE CAP')", {-n}); }

// Row A of a level: n, the applied force F, then the cap displacements u.
void load_disp_rows(const PointForm& f, const CapPointRecord& a) {
    const int u = U_RESULTS_REPORT;
    const std::int32_t n = a.point;
    // Value 1 is the load, so displacement j sits at j + 1 throughout this routine.
    const double force = value(a, 1);
    if (n < 1) {
        no_convergence(u, n);
    } else if (f.two_d) {
        io::write(u, "(5X,I5,2X,\\)", {n});
        BLANKWR(u, 5);
        REALWR(u, 14, 5, LBTOKIPS(force));
        LINEENDWR(u);
        BLANKWR(u, 29);
        for (int j = 1; j <= f.ndof; ++j) {
            REALWR(u, 14, 5, value(a, j + 1));
            BLANKWR(u, 4);
        }
        LINEENDWR(u);
    } else {
        BLANKWR(u, 5);
        INTWR(u, 5, n);
        REALWR(u, 15, 5, LBTOKIPS(force));
        LINEENDWR(u);
        // Ten blanks equal the 5 blanks and 5-wide number of the line above, which puts the first
        // displacement directly under the load.
        BLANKWR(u, 10);
        for (int j = 1; j <= f.ndof; ++j) REALWR(u, 15, 5, value(a, j + 1));
        LINEENDWR(u);
    }
    // The plot row is written for an unconverged level too, with its number left below 1, and the
    // load stays in internal units without LBTOKIPS.
    const int p = U_RESULTS_PLOT;
    io::write(p, "(5X,I5,2X,\\)", {n});
    BLANKWR(p, 2);
    REALWR(p, 18, 8, force);
    BLANKWR(p, 4);
    // The displacement along the loaded degree of freedom comes ahead of the full set, giving a
    // load-displacement pair in adjacent columns. For dof 2 this is value 3 of the row, and it
    // appears again in the loop below.
    REALWR(p, 18, 8, value(a, f.dof + 1));
    BLANKWR(p, 4);
    for (int j = 1; j <= f.ndof; ++j) {
        REALWR(p, 18, 8, value(a, j + 1));
        BLANKWR(p, 4);
    }
    LINEENDWR(p);
}

void flexibility_heading(int u, const PointForm& f) {
    const std::int32_t d = f.dof;
    std::vector<io::Item> items;
    // Each column is named S, displaced dof, loaded dof: a 2D point with dof 2 gives S12, S22,
    // S32, one column of the flexibility matrix.
    for (std::int32_t j = 1; j <= f.ndof; ++j) {
        items.emplace_back("S");
        items.emplace_back(j);
        items.emplace_back(d);
    }
    // A 3D group on the results report is 9 + 3 + 3 = 15 characters, the width of a number in
    // flexibility_row. A 2D group is 9 + 3 + 6 = 18, a 14-wide number and its 4 blanks.
    const bool results_3d = u == U_RESULTS_REPORT && !f.two_d;
    io::write(u, results_3d ? "(/,5X,'    N',6(9X,A1,I1,I1,3X))" : "(/,5X,'    N',2X,6(9X,A1,I1,I1,6X))",
              std::span<const io::Item>(items));
    const UnitLabels& L = unit_labels;
    if (f.two_d && !f.moment()) {
        io::write(u, "(5X,'     ',5X,5X,A2,A1,A3,7X,5X,A2,A1,A3,7X,4X,A3,A1,A3,7X)",
                  {L.unit_disp, L.sym_slash, L.unit_force, L.unit_disp, L.sym_slash, L.unit_force, L.unit_rad,
                   L.sym_slash, L.unit_force});
    } else if (f.two_d) {
        io::write(u, "(5X,'     ',5X,4X,A2,A1,A2,A1,A3,9X,A2,A1,A2,A1,A3,8X,A3,A1,A2,A1,A3,8X)",
                  {L.unit_disp, L.sym_slash, L.unit_disp, L.sym_dash, L.unit_force, L.unit_disp, L.sym_slash,
                   L.unit_disp, L.sym_dash, L.unit_force, L.unit_rad, L.sym_slash, L.unit_disp, L.sym_dash,
                   L.unit_force});
    } else if (!f.moment()) {
        io::write(u,
                  "(1X,'       ',1X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,7X,A2,A1,A3,2X,6X,A3,A1,A3,2X,6X,A3,A1,A3,2X,6X,"
                  "A3,A1,A3)",
                  {L.unit_disp, L.sym_slash, L.unit_force, L.unit_disp, L.sym_slash, L.unit_force, L.unit_disp,
                   L.sym_slash, L.unit_force, L.unit_rad, L.sym_slash, L.unit_force, L.unit_rad, L.sym_slash,
                   L.unit_force, L.unit_rad, L.sym_slash, L.unit_force});
    } else {
        io::write(u,
                  "(1X,'       ',1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A2,A1,A2,A1,A3,1X,5X,A3,A1,A2,A1,"
                  "A3,5X,A3,A1,A2,A1,A3,5X,A3,A1,A2,A1,A3)",
                  {L.unit_disp, L.sym_slash, L.unit_disp, L.sym_dash, L.unit_force, L.unit_disp, L.sym_slash,
                   L.unit_disp, L.sym_dash, L.unit_force, L.unit_disp, L.sym_slash, L.unit_disp, L.sym_dash,
                   L.unit_force, L.unit_rad, L.sym_slash, L.unit_disp, L.sym_dash, L.unit_force, L.unit_rad,
                   L.sym_slash, L.unit_disp, L.sym_dash, L.unit_force, L.unit_rad, L.sym_slash, L.unit_disp,
                   L.sym_dash, L.unit_force});
    }
}

// Row B of a level: n, then the displacements per unit force s.
void flexibility_row(int u, const PointForm& f, const CapPointRecord& b) {
    const std::int32_t n = b.point;
    if (n < 1) {
        no_convergence(u, n);
        return;
    }
    if (f.two_d) {
        io::write(u, "(5X,I5,2X,\\)", {n});
        BLANKWR(u, 5);
        for (int j = 1; j <= f.ndof; ++j) {
            // The force is in the denominator here, so the conversion runs opposite to the
            // LBTOKIPS of the loads: 0.002 per lb is 2 per kip.
            REALWR(u, 14, 5, KIPSTOLB(value(b, j)));
            BLANKWR(u, 4);
        }
    } else {
        BLANKWR(u, 5);
        INTWR(u, 5, n);
        for (int j = 1; j <= f.ndof; ++j) REALWR(u, 15, 5, KIPSTOLB(value(b, j)));
    }
    LINEENDWR(u);
}

bool open_point_file(std::int32_t& scratch_open) {
    // Cleared before the attempt, so a failed open leaves the caller's flag at 0.
    scratch_open = 0;
    if (!io::open_read(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH))) return false;
    scratch_open = 1;
    return true;
}

void close_point_file(std::int32_t& scratch_open) {
    io::close(U_POINT_SCRATCH);
    scratch_open = 0;
}

}  // namespace

// point_kind: only a flexibility point prints; point_index: its degree of
// freedom; n_levels rows per table; analysis_type 2 for 2D; ndof 3 or 6;
// scratch_open: 1 while this routine holds the point work file open, 0 when
// it leaves it closed. status := ST_WORK_FILE when the file cannot be opened
// or holds fewer rows than its levels.
void STFESTTABWR(std::int32_t point_kind, std::int32_t point_index, std::int32_t n_levels,
                 std::int32_t analysis_type, std::int32_t ndof, std::int32_t& scratch_open, std::int32_t& status) {
    // Any other kind of point returns before the work file, scratch_open or status is touched.
    if (point_kind != POINT_FLEXIBILITY) return;
    PointForm f;
    f.dof = point_index;
    f.two_d = analysis_type == ANALYSIS_2D;
    // Taken from its own argument and not from analysis_type; the 2D formats have three columns,
    // so the two must agree.
    f.ndof = ndof == 3 ? 3 : 6;
    close_point_file(scratch_open);
    // Closes the file before setting the status, so no error path leaves it open. Table lines
    // already written stay on the reports.
    const auto failed = [&] {
        close_point_file(scratch_open);
        estimation_work_file_failed(status, "the point work file cannot be read back", L_POINT_SCRATCH);
    };
    if (!open_point_file(scratch_open)) return failed();
    load_disp_heading(f);
    CapPointRecord a, b;
    // Rows lie in the file as A1, B1, A2, B2 and so on. This pass prints the A rows, and the
    // second pass prints the B rows, so that each table comes out whole.
    for (std::int32_t k = 1; k <= n_levels; ++k) {
        if (!read_cap_point(U_POINT_SCRATCH, f.ndof + 1, a)) return failed();
        load_disp_rows(f, a);
        // Read only to step over row B; without it the next level would take this row for its A
        // row.
        if (!read_cap_point(U_POINT_SCRATCH, f.ndof, b)) return failed();
    }
    close_point_file(scratch_open);
    for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) flexibility_heading(u, f);
    // Opening the file again returns to its first row for the second pass.
    if (!open_point_file(scratch_open)) return failed();
    for (std::int32_t k = 1; k <= n_levels; ++k) {
        // Row A has one value more than row B, so each read must ask for its own count. The ||
        // keeps the order, A before B, and skips B when A fails.
        if (!read_cap_point(U_POINT_SCRATCH, f.ndof + 1, a) || !read_cap_point(U_POINT_SCRATCH, f.ndof, b))
            return failed();
        for (int u : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) flexibility_row(u, f, b);
    }
    close_point_file(scratch_open);
}

}  // namespace pilecap::stiffness
