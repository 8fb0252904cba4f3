// Tables of the ordinary ending of a 2D analysis point.
#include "cap/cap_tables_2d.h"
#include "cap/cap_solve_work.h"

#include <string>

#include "cap/cap_point.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/estimation_state.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "pile/pile_results.h"
#include "cap/layers.h"

namespace pilecap::cap {

namespace {

// 10 blanks and three REALWR 18/5 values, forces through the printed unit.
void value_line_2d(int unit, const double* v, bool force) {
    BLANKWR(unit, 10);
    // The force flag converts all three values, the moment included, so one call must not mix
    // forces and displacements.
    for (int k = 0; k < 3; ++k) REALWR(unit, 18, 5, force ? LBTOKIPS(v[k]) : v[k]);
    LINEENDWR(unit);
}

// i counts from zero, and marks must hold at least i characters, or substr throws; at exactly i
// characters the mark comes out empty.
std::string mark(const std::string& marks, int i) { return marks.substr(static_cast<std::size_t>(i), 1); }

// lm and dm each hold one mark per component, in the order vertical, horizontal, rotation. They
// are printed right after the unit of the component they belong to, loads from lm and
// displacements from dm.
void point_block_2d(int unit, const PointConditions2D& p, const double* loads, const double* disps,
                    const std::string& lm, const std::string& dm) {
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,5X,'* POINT OF DEFINITION',' DISPLACEMENT/LOADS *')");
    io::write(unit, "(/,/,10X,'  COORD. X ,',A2,6X,'   COORD. Y ,',A2)", {l.unit_len, l.unit_len});
    BLANKWR(unit, 5);
    // The coordinates go through INTOFT while the displacements further down are printed as they
    // are, which is why the headings use unit_len here and unit_disp there.
    REALWR(unit, 19, 5, INTOFT(p.x));
    REALWR(unit, 19, 5, INTOFT(p.y));
    LINEENDWR(unit);
    io::write(unit, "(/,/,5X,'* CONCENTRATED LOAD',' AT SPECIFIED POINT *')");
    io::write(unit, "(/,13X,'VERT. LOAD,',A4,A1,3X,'HORI. LOAD,',A4,A1,3X,'MOMENT,',A3,A1,A2,A1)",
              {l.unit_force4, mark(lm, 0), l.unit_force4, mark(lm, 1), l.unit_force, l.sym_dash, l.unit_disp,
               mark(lm, 2)});
    value_line_2d(unit, loads, true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT SPECIFIED POINT *')");
    io::write(unit, "(/,16X,'VERTICAL,',A2,A1,5X,'HORIZONTAL,',A2,A1,4X,'ROTATION,',A3,A1)",
              {l.unit_disp, mark(dm, 0), l.unit_disp, mark(dm, 1), l.unit_rad, mark(dm, 2)});
    value_line_2d(unit, disps, false);
}

// Prints the same two tables as the point block but without marks, for values already referred to
// the origin.
void origin_block_2d(int unit, const double* load, const double* u) {
    const UnitLabels& l = unit_labels;
    io::write(unit, "(/,/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(unit, "(/,13X,'VERT. LOAD,',A4,4X,'HORI. LOAD,',A4,4X,'MOMENT,',A3,A1,A2)",
              {l.unit_force4, l.unit_force4, l.unit_force, l.sym_dash, l.unit_disp});
    value_line_2d(unit, load, true);
    io::write(unit, "(/,/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(unit, "(/,16X,'VERTICAL,',A2,6X,'HORIZONTAL,',A2,5X,'ROTATION,',A3)",
              {l.unit_disp, l.unit_disp, l.unit_rad});
    value_line_2d(unit, u, false);
}

// Uses a narrower layout than the reports: 7 blanks and three fields of 15 make 52 columns,
// against 64 for value_line_2d. Loads are converted here too, displacements are not.
void case_summary_block_2d(const double* load, const double* u) {
    const UnitLabels& l = unit_labels;
    const int s = U_CASE_SUMMARY;
    io::write(s, "(/,5X,'* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    io::write(s, "(8X,3X,'LOAD X,',A3,2X,3X,'LOAD Y,',A3,2X,1X,' MOM Z,',A3,A1,A2)",
              {l.unit_force, l.unit_force, l.unit_force, l.sym_dash, l.unit_disp});
    BLANKWR(s, 7);
    for (int k = 0; k < 3; ++k) REALWR(s, 15, 5, LBTOKIPS(load[k]));
    LINEENDWR(s);
    io::write(s, "(/,5X,'* DISPLACEMENT OF GROUPED PILE ','FOUNDATION AT ORIGIN *')");
    io::write(s, "(8X,4X,'DISP X,',A2,2X,4X,'DISP Y,',A2,2X,3X,' ROT Z,',A3)", {l.unit_disp, l.unit_disp, l.unit_rad});
    BLANKWR(s, 7);
    for (int k = 0; k < 3; ++k) REALWR(s, 15, 5, u[k]);
    LINEENDWR(s);
}

// Writes the values without LBTOKIPS, so loads on the plot file stay in the solver's own unit,
// unlike those in the printed tables. Blanks follow the third value as well, giving 69 columns.
void plot_values(const double* v) {
    for (int k = 0; k < 3; ++k) {
        REALWR(U_RESULTS_PLOT, 18, 8, v[k]);
        BLANKWR(U_RESULTS_PLOT, 5);
    }
    LINEENDWR(U_RESULTS_PLOT);
}

}  // namespace

// step_load is both input and output: with a point its three values are overwritten by the
// companion vector, and the caller keeps the new ones. Without a point it is printed as received.
// The replacement has to come first, because the reports, the plot file and the envelope below all
// read step_load.
void table_l_2d(double* step_load, const double* u, std::int32_t iteration, const PointConditions2D* point) {
    io::write(U_RESULTS_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    if (point != nullptr) {
        // The load at the origin: the force resultant of the last iteration.
        for (int k = 0; k < 3; ++k) step_load[k] = point->companion[static_cast<std::size_t>(k)];
        const double xyz[3] = {point->x, point->y, 0.0};
        double disps[3], loads[3];
        // Starts at zero and is handed to PODSHIFT; the point block is printed only if it comes
        // back nonzero.
        std::int32_t differs = 0;
        // Reads step_load after the companion values are in place, so the loads at the point are
        // derived from the same resultant that is printed at the origin.
        PODSHIFT(u, step_load, xyz, disps, loads, point->given_loads.data(), point->flags.data(), differs, 3);
        std::string lm, dm;
        PODMARK(point->flags.data(), lm, dm, 3);
        if (differs != 0)
            for (int unit : {U_RESULTS_REPORT, U_SUMMARY_REPORT}) point_block_2d(unit, *point, loads, disps, lm, dm);
    }
    origin_block_2d(U_RESULTS_REPORT, step_load, u);
    io::write(U_RESULTS_REPORT, "(/,/,10X,'NUMBER OF ITERATIONS = ',I3)", {iteration});
    io::write(U_RUNTIME_LOG, "(/,10X,'NUMBER OF GLOBAL ITERATIONS = ',I4,/)", {iteration});
    io::flush(U_RUNTIME_LOG);
    case_summary_block_2d(step_load, u);
    EstimationState& e = estimation;
    // target_dof counts from 1, so 2 stores u[1], the horizontal displacement. Outside 1 to 3
    // computed_disp keeps its earlier value.
    if (e.target_dof >= 1 && e.target_dof <= 3) e.computed_disp = u[e.target_dof - 1];
    io::write(U_SUMMARY_REPORT, "(/,/,/,5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    origin_block_2d(U_SUMMARY_REPORT, step_load, u);
    io::write(U_RESULTS_PLOT, "(5X,'* TABLE L *   COMPUTATION ON PILE CAP')");
    io::write(U_RESULTS_PLOT, "('* EQUIVALENT CONCENTRATED LOAD AT ORIGIN *')");
    plot_values(step_load);
    io::write(U_RESULTS_PLOT, "('* DISPLACEMENT OF PILE CAP AT ORIGIN *')");
    plot_values(u);
    // The envelope takes the origin values in solver units, after any replacement of step_load;
    // the fixed extent of 3 requires both arrays to hold three values.
    CAPENV<1>(std::span<const double, 3>(step_load, 3), std::span<const double, 3>(u, 3));
}

void passive_resistance_table_2d(double cap_force_y, double cap_lever, std::int32_t print_option) {
    // The shared row writer takes a list of forces; the 2D cap has a single one, so it is wrapped
    // in an array of length one.
    const double forces[1] = {cap_force_y};
    passive_resistance_rows(forces, cap_lever, print_option);
}

}  // namespace pilecap::cap
