// Echo of the p-y print list, TABLE G, TABLE H and TABLE I, and the plot
// blocks of the generated pile-head curves.
#include "echo/curve_tables.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "model/pile_table.h"
#include "model/user_py_curves.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "profiles/load_settlement.h"
#include "profiles/torque_rotation.h"
#include "io/file_units.h"
#include "io/record_capture.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/run_timing.h"
#include "parallel/pile_loop.h"
#include "parallel/thread_count.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

constexpr int E = U_ECHO_REPORT;

constexpr const char* FMT_PRINT_TITLE = "(/,/,5X,'* DATA TO PRINT GENERATED P-Y CURVES *')";
constexpr const char* FMT_PRINT_COUNT = "(/,5X,' NUMBER OF CURVES TO PRINT : ',I5)";
constexpr const char* FMT_PRINT_HEADS = "(/,5X,'  CURVE NUMBER  ','   PILE GROUP   ','      DEPTH (',A2,')   ')";
constexpr const char* FMT_G_TITLE = "(/,/,/,5X,'* TABLE G *   INPUT P-Y CURVES')";
constexpr const char* FMT_G_SETS = "(/,7X,'NUM OF SETS :',I3)";
constexpr const char* FMT_G_SET = "(/,/,7X,'SET',I3,10X,'NUM OF CURVES',I3,/)";
constexpr const char* FMT_G_CURVE = "(/,8X,'CURVE',\\)";
constexpr const char* FMT_G_DISTANCE = "('DISTANCE FROM ORIGIN (X-COORD.)',\\)";
constexpr const char* FMT_G_UNIT = "(A3)";
constexpr const char* FMT_G_POINTS = "(12X,'POINT',13X,'P',A4,17X,'Y',A3)";
constexpr const char* FMT_H_TITLE = "(/,/,/,5X,'* TABLE H *   AXIAL LOAD VS DISPLACEMENT ')";
constexpr const char* FMT_H_USER = "(/,5X,'USER DEFINED',' AXIAL LOAD-DISPLACEMENT CURVES')";
constexpr const char* FMT_H_GENERATED = "(/,5X,'AXIAL LOAD-DISPLACEMENT CURVES',' GENERATED INTERNALLY ')";
constexpr const char* FMT_N_CURVES = "(/,7X,'NUM OF CURVES',I3)";
constexpr const char* FMT_CURVE_LINE = "(/,8X,'CURVE',I3,10X,'NUM OF POINTS',I3,/)";
constexpr const char* FMT_H_COLUMNS = "(7X,'DISPLACEMENT,',A3,7X,'AXIAL LOAD,',A3)";
constexpr const char* FMT_H_PLOT = "(5X,'* AXIAL LOAD-DISPLACEMENT CURVES *')";
constexpr const char* FMT_I_TITLE = "(/,/,/,5X,'* TABLE I *   TORS. MOM. VS ANGLE ROT. ')";
// The heading of the user curves is ended after its text, as the axial one.
constexpr const char* FMT_I_USER = "(/,5X,'USER DEFINED TORQUE-ROTATION CURVE')";
constexpr const char* FMT_I_GENERATED = "(/,5X,'TORQUE-ROTATION CURVES',' GENERATED INTERNALLY ')";
constexpr const char* FMT_I_COLUMNS = "(9X,'ROT. ANGLE,','Rad.',5X,'TORS.MOMEN,',A3,A1,A2)";
constexpr const char* FMT_I_PLOT = "(5X,'* TORQUE-ROTATION CURVES *')";
constexpr const char* FMT_PLOT_COUNT = "(5X,I5)";
constexpr const char* FMT_PLOT_CURVE = "(5X,3I5)";

// One echo row of a curve: first value, second value in kips where asked.
void echo_pair(double first, double force) {
    BLANKWR(E, 10);
    REALWR(E, 12, 5, first);
    BLANKWR(E, 9);
    REALWR(E, 12, 5, LBTOKIPS(force));
    LINEENDWR(E);
}

void py_print_list() {
    io::write(E, FMT_PRINT_TITLE);
    if (n_py_print <= 0) return;
    io::write(E, FMT_PRINT_COUNT, {n_py_print});
    io::write(E, FMT_PRINT_HEADS, {unit_labels.unit_len});
    for (int r = 1; r <= n_py_print; ++r) {
        BLANKWR(E, 5);
        INTWR(E, 8, r);
        BLANKWR(E, 8);
        INTWR(E, 8, py_print_requests(r).pile);
        BLANKWR(E, 10);
        REALWR(E, 14, 5, INTOFT(py_print_requests(r).depth));
        LINEENDWR(E);
    }
}

void table_g() {
    const UserPyCurves& U = user_py_curves;
    if (U.n_sets <= 0) return;
    const UnitLabels& lab = unit_labels;
    io::write(E, FMT_G_TITLE);
    io::write(E, FMT_G_SETS, {U.n_sets});
    for (int s = 1; s <= U.n_sets; ++s) {
        io::write(E, FMT_G_SET, {s, U.n_curves(s)});
        for (int c = 1; c <= U.n_curves(s); ++c) {
            io::write(E, FMT_G_CURVE);
            INTWR(E, 8, c);
            BLANKWR(E, 6);
            io::write(E, FMT_G_DISTANCE);
            BLANKWR(E, 3);
            REALWR(E, 10, 5, INTOFT(U.x(c, s)));
            io::write(E, FMT_G_UNIT, {lab.unit_len3});
            LINEENDWR(E);
            io::write(E, FMT_G_POINTS, {lab.unit_forcein4, lab.unit_disp3});
            for (int k = 1; k <= U.n_points(c, s); ++k) {
                BLANKWR(E, 10);
                INTWR(E, 5, k);
                BLANKWR(E, 11);
                REALWR(E, 12, 5, U.p(UserPyCurves::at(k, c, s)));
                BLANKWR(E, 9);
                REALWR(E, 12, 5, U.y(UserPyCurves::at(k, c, s)));
                LINEENDWR(E);
            }
        }
    }
}

// Generated curve columns: load (or torque) and displacement (or rotation).
struct GeneratedFamily {
    std::int32_t& n_generated;
    Vec1<std::int32_t>& gen_pile;
    Vec1<std::int32_t>& n_points;
    Mat1<double>& first;   // displacement or rotation
    Mat1<double>& second;  // load or torque
};

// Sizes the family from the generation list; false (status 43) when an entry
// names no pile or a pile without a valid property set.
bool size_family(GeneratedFamily f, std::int32_t n, const Table1<std::int32_t, MAX_PILES>& list,
                 const char* what, std::int32_t& status) {
    f.n_generated = n;
    f.gen_pile.resize(n);
    f.n_points.resize(n);
    f.first.resize(MAX_CURVE_POINTS, n);
    f.second.resize(MAX_CURVE_POINTS, n);
    for (int g = 1; g <= n; ++g) {
        const std::int32_t pile = list(g);
        f.gen_pile(g) = pile;
        // The generator reads the pile's row and set: an entry outside them is refused.
        const bool pile_ok = pile >= 1 && pile <= n_piles;
        const std::int32_t p = pile_ok ? pile_table.property_set(pile) : 0;
        if (!pile_ok || p < 1 || p > n_property_sets) {
            status = ST_INPUT_CAPACITY;
            add_status_detail(std::string("    ") + what + " CURVE " + std::to_string(g) + ": PILE " +
                              std::to_string(pile) + " OR ITS PROPERTY SET IS NOT IN THE INPUT");
            return false;
        }
    }
    return true;
}

// Stores the two generated sides of curve g: side 1 mirrored to the pull-out
// end, side 2 after the origin.
void store_side(GeneratedFamily f, int g, int side, int m, const double* second, const double* first) {
    f.n_points(g) = 2 * m + 1;
    for (int k = 1; k <= m; ++k) {
        if (side == 1) {
            f.second(k, g) = -second[m - k];
            f.first(k, g) = -first[m - k];
        } else {
            f.second(m + 1 + k, g) = second[k - 1];
            f.first(m + 1 + k, g) = first[k - 1];
        }
    }
    f.second(m + 1, g) = 0.0;
    f.first(m + 1, g) = 0.0;
}

// Echo and plot blocks of a generated family.
void write_generated(GeneratedFamily f, const char* heading, const char* columns, const char* plot_title,
                     bool axial) {
    const UnitLabels& lab = unit_labels;
    const int P = U_PLOT_FILE;
    io::write(E, heading);
    io::write(E, FMT_N_CURVES, {f.n_generated});
    io::write(P, plot_title);
    io::write(P, FMT_PLOT_COUNT, {f.n_generated});
    for (int g = 1; g <= f.n_generated; ++g) {
        io::write(E, FMT_CURVE_LINE, {g, f.n_points(g)});
        if (axial) io::write(E, columns, {lab.unit_disp3, lab.unit_force});
        else io::write(E, columns, {lab.unit_force, lab.sym_dash, lab.unit_disp});
        for (int k = 1; k <= f.n_points(g); ++k) echo_pair(f.first(k, g), f.second(k, g));
        io::write(P, FMT_PLOT_CURVE, {g, g, f.n_points(g)});
        for (int k = 1; k <= f.n_points(g); ++k) {
            BLANKWR(P, 10);
            INTWR(P, 5, k);
            BLANKWR(P, 11);
            REALWR(P, 15, 8, f.second(k, g));
            BLANKWR(P, 9);
            REALWR(P, 15, 8, f.first(k, g));
            LINEENDWR(P);
        }
    }
}

bool any_pile_asks(bool torsion) {
    for (int i = 1; i <= n_piles; ++i)
        if ((torsion ? pile_table.tr_curve(i) : pile_table.ls_curve(i)) == 0) return true;
    return false;
}

void user_axial() {
    const LoadSettlementCurves& C = load_settlement_curves;
    if (run_control.user_axial_curves != 1) return;
    if (C.n_user <= 0) return;
    io::write(E, FMT_H_USER);
    io::write(E, FMT_N_CURVES, {C.n_user});
    for (int c = 1; c <= C.n_user; ++c) {
        io::write(E, FMT_CURVE_LINE, {c, C.n_points(c)});
        io::write(E, FMT_H_COLUMNS, {unit_labels.unit_disp3, unit_labels.unit_force});
        for (int k = 1; k <= C.n_points(c); ++k) echo_pair(C.displacement(k, c), C.load(k, c));
    }
}

// ---------------------------------------------------------------- generation

// Curves generated at once: the captured records of one curve (its t-z
// tables and nine axial distributions) reach some hundred kilobytes on long
// piles, so a long generation list is generated chunk by chunk.
constexpr int CURVE_CHUNK = 32;

// What the generation of one curve leaves for the calling thread: its
// records, the detail lines of a failure, its status, its complete sides
// and, for load-settlement curves, their load-transfer values.
struct CurveOutcome {
    io::CapturedRecords text;
    std::vector<std::string> details;
    std::exception_ptr raised;
    std::int32_t status = ST_OK;
    int sides = 0;  // sides generated to their end: 0, 1 or 2
    std::int32_t m[2]{};
    double first[2][LS_SIDE_POINTS]{};   // movement or rotation of each side
    double second[2][LS_SIDE_POINTS]{};  // load or torque of each side
    LoadTransferSide kept[2];
};

// Threads of the generation: the thread setting of the run's first load
// case (the echo comes before any case sets its own), by the rule of the
// pile loops; the run's largest team is raised to it.
std::int32_t curve_threads(std::int32_t n) {
    const std::int32_t setting = n_load_cases > 0 ? load_cases(1).n_threads : 0;
    const std::int32_t t = thread_count(setting, omp_get_num_procs(), n, 0);
    std::int32_t step_threads = 0;  // no analysis step is running
    raise_thread_maxima(t, step_threads, run_timing.run_threads);
    return t;
}

// Generates curves 1..n side by side, each on one thread with its records
// captured (generate(g, outcome)), then in curve order writes each curve's
// records, adds its detail lines and stores it (keep(g, outcome)); stops
// after the first curve that sets the status, whose partial records are
// written, as generating the curves one after the other would.
template <class Generate, class Keep>
void generate_family(std::int32_t n, std::int32_t& status, Generate generate, Keep keep) {
    std::vector<CurveOutcome> out(static_cast<std::size_t>(chunk_slots(n, CURVE_CHUNK)));
    auto prepare = [&](std::int32_t g, std::int32_t k) {
        CurveOutcome& o = out[static_cast<std::size_t>(k)];
        o.details.clear();
        o.raised = nullptr;
        o.status = ST_OK;
        o.sides = 0;
        try {
            io::CaptureScope capture(o.text);
            StatusDetailScope details(o.details);
            generate(g, o);
        } catch (...) {
            o.raised = std::current_exception();
        }
    };
    auto emit = [&](std::int32_t g, std::int32_t k) {
        CurveOutcome& o = out[static_cast<std::size_t>(k)];
        io::replay(o.text);
        for (const std::string& line : o.details) add_status_detail(line);
        if (o.raised) std::rethrow_exception(o.raised);
        keep(g, o);
        if (o.status == ST_OK) return true;
        status = o.status;
        return false;
    };
    chunks_in_order(n, CURVE_CHUNK, curve_threads(n), prepare, emit);
}

// Keeps side d (1 or 2) of a curve generated to its end.
void keep_side(CurveOutcome& o, int d, std::int32_t m, const double* second, const double* first) {
    const auto s = static_cast<std::size_t>(d - 1);
    o.m[s] = m;
    std::copy_n(second, LS_SIDE_POINTS, o.second[s]);
    std::copy_n(first, LS_SIDE_POINTS, o.first[s]);
    o.sides = d;
}

// Stores the complete sides of curve g in the family.
void store_sides(GeneratedFamily f, int g, const CurveOutcome& o) {
    for (int d = 1; d <= o.sides; ++d) {
        const auto s = static_cast<std::size_t>(d - 1);
        store_side(f, g, d, o.m[s], o.second[s], o.first[s]);
    }
}

void generated_axial(std::int32_t& status) {
    if (n_soil_layers <= 0 || !any_pile_asks(false)) return;
    LoadSettlementCurves& C = load_settlement_curves;
    GeneratedFamily f{C.n_generated, C.gen_pile, C.gen_n_points, C.gen_displacement, C.gen_load};
    if (!size_family(f, n_ls_gen, ls_gen_pile, "LOAD-SETTLEMENT", status)) return;
    for (int i = 1; i <= n_piles; ++i)
        if (pile_table.ls_curve(i) == 0) pile_table.ls_curve(i) = -pile_table.ls_gen_index(i);
    io::open_unknown(U_TZ_CURVE, file_path(L_TZ_CURVE));
    // The generator only writes the load-transfer table of the curve's set,
    // which no generator reads: each curve keeps its values, stored in
    // curve order so that a later curve of a set replaces an earlier one.
    auto generate = [&](std::int32_t g, CurveOutcome& o) {
        const std::int32_t pile = C.gen_pile(g);
        const std::int32_t p = pile_table.property_set(pile);
        for (std::int32_t d = 1; d <= 2; ++d) {
            if (d == 1) {
                io::write_free(U_TZ_CURVE, std::span<const io::Item>{});
                io::write_free(U_TZ_CURVE, {g, pile, p});
            }
            std::int32_t m = 0;
            double loads[LS_SIDE_POINTS] = {}, moves[LS_SIDE_POINTS] = {};
            generate_ls_side(p, d, g, pile, o.status, m, loads, moves, o.kept[d - 1]);
            if (o.status != ST_OK) return;
            keep_side(o, d, m, loads, moves);
        }
    };
    auto keep = [&](std::int32_t g, const CurveOutcome& o) {
        const std::int32_t p = pile_table.property_set(C.gen_pile(g));
        LoadTransferTable& LT = load_transfer_table;
        LT.top_load(10, p) = LT.top_movement(10, p) = LT.tip_movement(10, p) = LT.tip_load(10, p) = 0.0;
        for (std::int32_t d = 1; d <= 2; ++d) store_ls_side(p, d, o.kept[d - 1]);
        store_sides(f, g, o);
    };
    generate_family(C.n_generated, status, generate, keep);
    io::close(U_TZ_CURVE);
    if (status != ST_OK) return;
    write_generated(f, FMT_H_GENERATED, FMT_H_COLUMNS, FMT_H_PLOT, true);
}

void user_torsion() {
    const TorqueRotationCurves& C = torque_rotation_curves;
    if (run_control.user_torsion_curves != 1) return;
    if (C.n_user <= 0) return;
    io::write(E, FMT_I_USER);
    io::write(E, FMT_N_CURVES, {C.n_user});
    for (int c = 1; c <= C.n_user; ++c) {
        io::write(E, FMT_CURVE_LINE, {c, C.n_points(c)});
        io::write(E, FMT_I_COLUMNS, {unit_labels.unit_force, unit_labels.sym_dash, unit_labels.unit_disp});
        for (int k = 1; k <= C.n_points(c); ++k) echo_pair(C.rotation(k, c), C.torque(k, c));
    }
}

void generated_torsion(std::int32_t& status) {
    if (n_soil_layers <= 0 || !any_pile_asks(true)) return;
    TorqueRotationCurves& C = torque_rotation_curves;
    GeneratedFamily f{C.n_generated, C.gen_pile, C.gen_n_points, C.gen_rotation, C.gen_torque};
    if (!size_family(f, n_tr_gen, tr_gen_pile, "TORQUE-ROTATION", status)) return;
    for (int i = 1; i <= n_piles; ++i)
        if (pile_table.tr_curve(i) == 0) pile_table.tr_curve(i) = -pile_table.tr_gen_index(i);
    // The generator writes no table: each curve is only its records and sides.
    auto generate = [&](std::int32_t g, CurveOutcome& o) {
        const std::int32_t pile = C.gen_pile(g);
        const std::int32_t p = pile_table.property_set(pile);
        for (std::int32_t pass = 1; pass <= 2; ++pass) {
            io::flush(U_RUNTIME_LOG);
            std::int32_t m = 0;
            double torque[LS_SIDE_POINTS] = {}, twist[LS_SIDE_POINTS] = {};
            TRCURVEGEN(p, pass, g, pile, o.status, m, torque, twist);
            if (o.status != ST_OK) return;
            keep_side(o, pass, m, torque, twist);
        }
    };
    generate_family(C.n_generated, status, generate,
                    [&](std::int32_t g, const CurveOutcome& o) { store_sides(f, g, o); });
    if (status != ST_OK) return;
    write_generated(f, FMT_I_GENERATED, FMT_I_COLUMNS, FMT_I_PLOT, false);
}

}  // namespace

// TABLEGHI: see the header.
void TABLEGHI(std::int32_t& status) {
    if (status != ST_OK) return;
    if (run_control.print_py_curves == 1) py_print_list();
    if (run_control.user_py_curves == 1) table_g();
    io::write(E, FMT_H_TITLE);
    user_axial();
    generated_axial(status);
    if (status != ST_OK) return;
    if (run_control.analysis_type != ANALYSIS_3D) return;
    io::write(E, FMT_I_TITLE);
    user_torsion();
    generated_torsion(status);
}

}  // namespace pilecap::echo
