// Generation of the pile-head curves that the pile table asks for: the
// load-settlement curves of the piles without a user curve and, in 3D, their
// torque-rotation curves, stored in the generated columns of the curve
// tables. The curves are generated side by side, each with its records
// captured, and their records written in curve order.
#include "profiles/head_curve_generation.h"

#include <omp.h>

#include <algorithm>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_capture.h"
#include "io/record_io.h"
#include "model/input_records.h"
#include "model/pile_table.h"
#include "model/run_codes.h"
#include "model/run_status_state.h"
#include "model/run_timing.h"
#include "parallel/pile_loop.h"
#include "parallel/thread_count.h"
#include "profiles/profiles_state.h"
#include "profiles/torque_rotation.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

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

bool any_pile_asks(bool torsion) {
    for (int i = 1; i <= n_piles; ++i)
        if ((torsion ? pile_table.tr_curve(i) : pile_table.ls_curve(i)) == 0) return true;
    return false;
}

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
    const std::int32_t t = machine_thread_count(setting, n, 0);
    record_run_threads(t);  // no analysis step is running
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

bool axial_family(std::int32_t& status) {
    if (n_soil_layers <= 0 || !any_pile_asks(false)) return false;
    LoadSettlementCurves& C = profiles_state.lists.load_settlement_curves;
    GeneratedFamily f{C.n_generated, C.gen_pile, C.gen_n_points, C.gen_displacement, C.gen_load};
    if (!size_family(f, n_ls_gen, ls_gen_pile, "LOAD-SETTLEMENT", status)) return false;
    use_generated_head_curves(false);
    if (!io::open_unknown(U_TZ_CURVE, file_path(L_TZ_CURVE))) {
        // The t-z curves of the run would be missing without a word.
        status = ST_STARTUP_FILE;
        add_status_detail("    CANNOT OPEN " + file_path(L_TZ_CURVE) + io::open_failure());
        return false;
    }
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
        LoadTransferTable& LT = profiles_state.tables;
        LT.top_load(10, p) = LT.top_movement(10, p) = LT.tip_movement(10, p) = LT.tip_load(10, p) = 0.0;
        for (std::int32_t d = 1; d <= 2; ++d) store_ls_side(p, d, o.kept[d - 1]);
        store_sides(f, g, o);
    };
    generate_family(C.n_generated, status, generate, keep);
    io::close(U_TZ_CURVE);
    return status == ST_OK;
}

bool torsion_family(std::int32_t& status) {
    if (n_soil_layers <= 0 || !any_pile_asks(true)) return false;
    TorqueRotationCurves& C = profiles_state.lists.torque_rotation_curves;
    GeneratedFamily f{C.n_generated, C.gen_pile, C.gen_n_points, C.gen_rotation, C.gen_torque};
    if (!size_family(f, n_tr_gen, tr_gen_pile, "TORQUE-ROTATION", status)) return false;
    use_generated_head_curves(true);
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
    return status == ST_OK;
}

}  // namespace

bool GENERATELSCURVES(std::int32_t& status) {
    if (status != ST_OK) return false;
    return axial_family(status);
}

bool GENERATETRCURVES(std::int32_t& status) {
    if (status != ST_OK) return false;
    return torsion_family(status);
}

}  // namespace pilecap::profiles
