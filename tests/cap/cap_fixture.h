// A small 3D pile group on linear (or simply nonlinear) pile-head springs,
// analysed by the group solver in a temporary directory, with the files it
// writes read back.
//
// The piles are modelled at their heads: each has a local stiffness (axial,
// two lateral, twist, two rotations, with a lateral-rotation coupling)
// turned into global axes with the direction cosines of its axis. Expected
// values come from closed forms or from a dense solve of the group
// stiffness assembled here with the rigid-cap kinematics written out.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/test_files.h"
#include "cap/cap_solve.h"
#include "cap/group_sums.h"
#include "model/solver_state.h"
#include "model/node_tables.h"
#include "model/pile_table.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_timing.h"
#include "model/unit_labels.h"
#include "pile/pile_results.h"
#include "model/pile_warnings.h"
#include "model/case_state.h"
#include "model/estimation_run.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace captest {

using namespace pilecap;
using Vec6 = std::array<double, 6>;
using Mat6 = std::array<double, 36>;  // column by column

// A hand-written field right-justified in w columns, and the record end.
inline std::string f(int w, const std::string& s) { return std::string(static_cast<std::size_t>(w) - s.size(), ' ') + s; }
inline const std::string E = "\r\n";
// G18.8 fields of values the work-file records carry.
inline const std::string G0 = "     0.0000000    ", G1 = "     1.0000000    ", G100 = "     100.00000    ";

// One pile: head position, axis angles (radians), local spring constants.
struct SpringPile {
    double x = 0, y = 0, z = 0;
    double alpha = 0, beta = M_PI / 2, theta = 0;
    double ka = 1, kl = 1, kt = 1, kr = 1, c = 0;  // c couples lateral and rotation
    // Axial spring saturating at pu (tanh law) when pu > 0.
    double pu = 0;
    // The head stiffness reported to the solver is this times the true one.
    double stiffness_scale = 1.0;
};

// Rotation from global to pile axes, rows as the pile's axis direction
// and its two lateral axes in global components.
inline std::array<double, 9> pile_rotation(const SpringPile& p) {
    const double a = p.alpha, b = p.beta, t = p.theta;
    // Sines and cosines of right angles taken exactly, so that a vertical
    // pile has exactly its global axes.
    auto exact = [](double v) { return std::fabs(v) < 1e-15 ? 0.0 : v; };
    const double sa = exact(std::sin(a)), ca = exact(std::cos(a)), sb = exact(std::sin(b)), cb = exact(std::cos(b)),
                 st = exact(std::sin(t)), ct = exact(std::cos(t));
    return {sb,       ca * cb,                        sa * cb,
            -cb * ct, ca * sb * ct - sa * st,         ca * st + sa * sb * ct,
            cb * st,  -(ca * sb * st + sa * ct),      ca * ct - sa * sb * st};  // row by row
}

inline Mat6 local_stiffness(const SpringPile& p) {
    Mat6 k{};
    auto at = [&k](int i, int j) -> double& { return k[(i - 1) + 6 * (j - 1)]; };
    at(1, 1) = p.ka;
    at(2, 2) = at(3, 3) = p.kl;
    at(4, 4) = p.kt;
    at(5, 5) = at(6, 6) = p.kr;
    at(2, 6) = at(6, 2) = -p.c;
    at(3, 5) = at(5, 3) = p.c;
    return k;
}

// Head stiffness in global axes: D^T K D with D = diag(Q, Q).
inline Mat6 global_head_stiffness(const SpringPile& p) {
    const auto q = pile_rotation(p);
    Mat6 d{};
    for (int b = 0; b < 2; ++b)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) d[(3 * b + i) + 6 * (3 * b + j)] = q[3 * i + j];
    const Mat6 kl = local_stiffness(p);
    Mat6 out{};
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            double s = 0;
            for (int m = 0; m < 6; ++m)
                for (int n = 0; n < 6; ++n) s += d[m + 6 * i] * kl[m + 6 * n] * d[n + 6 * j];
            out[i + 6 * j] = s;
        }
    return out;
}

inline std::vector<SpringPile> piles;
inline std::vector<Vec6> final_forces;  // head forces of each pile on the final pass
// The job of the evaluation in progress on this thread, for the hooks.
inline thread_local PileJob current_job{};
// Pile evaluations made with a final or a stiffness job since the set-up.
inline std::atomic<int> final_evaluations{0}, stiffness_evaluations{0};
// The cap movement that the final pass handed to the piles (-1: no final pass).
inline std::atomic<double> final_cap_move{-1.0};
inline void count_job(const PileJob& job) {
    current_job = job;
    if (job.pass == PASS_FINAL) {
        ++final_evaluations;
        final_cap_move = job.cap_move;
    }
    if (job.pass == PASS_STIFFNESS) ++stiffness_evaluations;
}
// Called inside the response of pile i (1-based) with its head displacement
// in global axes, e.g. to fail a pile or queue a warning.
inline void (*response_hook)(std::int32_t pile, const double* h, std::int32_t& status) = nullptr;
// Called inside the stiffness of pile i with the number of the group
// stiffness being formed since the test began (1, 2, ...: the cap
// iterations of the first step).
inline void (*stiffness_hook)(std::int32_t pile, std::int32_t iteration) = nullptr;
inline std::atomic<std::int32_t> stiffness_count{0};  // stiffnesses of pile 1 formed
// Amplitude of an error of the axial head displacement that the responses
// carry, as a pile solution closed only within its tolerance does: a
// deterministic, irregular function of the head displacement (0: none).
inline double response_noise = 0.0;

inline double axial_force(const SpringPile& p, double v1) {
    if (p.pu > 0) return p.pu * std::tanh(p.ka * v1 / p.pu);
    return p.ka * v1;
}
inline double axial_tangent(const SpringPile& p, double v1) {
    if (p.pu <= 0) return p.ka;
    const double s = 1.0 / std::cosh(p.ka * v1 / p.pu);
    // Never quite flat: past the capacity the step grows but stays finite.
    return std::max(p.ka * s * s, p.ka * 1e-6);
}

// Head forces on the cap, global axes: -(K_global h), axial part by its law.
inline void spring_response(const PileJob& job, std::int32_t i, double* f, const double* h, std::int32_t& status) {
    count_job(job);
    const SpringPile& p = piles[static_cast<std::size_t>(i - 1)];
    const Mat6 k = global_head_stiffness(p);
    for (int r = 0; r < 6; ++r) {
        double s = 0;
        for (int j = 0; j < 6; ++j) s += k[r + 6 * j] * h[j];
        f[r] = 0.0 - s;  // a zero force is +0
    }
    if (p.pu > 0) {
        // Replace the linear axial part by the saturating law.
        const auto q = pile_rotation(p);
        const double v1 = q[0] * h[0] + q[1] * h[1] + q[2] * h[2];
        const double extra = axial_force(p, v1) - p.ka * v1;
        for (int r = 0; r < 3; ++r) f[r] -= q[r] * extra;
    }
    if (response_noise > 0.0) {
        double s = std::sin(h[0] * 1.0e7 + h[1] * 3.1e7 + h[2] * 4.7e7 + i) * 43758.5453;
        s -= std::floor(s);
        const auto q = pile_rotation(p);
        for (int r = 0; r < 3; ++r) f[r] -= q[r] * (2.0 * s - 1.0) * response_noise * p.ka;
    }
    if (response_hook) response_hook(i, h, status);
    if (job.pass == PASS_FINAL)
        for (int r = 0; r < 6; ++r) final_forces[static_cast<std::size_t>(i - 1)][r] = f[r];
}

inline void spring_stiffness(const PileJob&, std::int32_t i, double* K, const double* h, std::int32_t&) {
    if (i == 1) ++stiffness_count;
    const std::int32_t iteration = stiffness_count.load();
    const SpringPile& p = piles[static_cast<std::size_t>(i - 1)];
    const Mat6 k = global_head_stiffness(p);
    for (int m = 0; m < 36; ++m) K[m] = 0.0 - k[m];
    if (p.pu > 0) {
        const auto q = pile_rotation(p);
        const double v1 = q[0] * h[0] + q[1] * h[1] + q[2] * h[2];
        const double dk = axial_tangent(p, v1) - p.ka;
        for (int r = 0; r < 3; ++r)
            for (int j = 0; j < 3; ++j) K[r + 6 * j] -= q[r] * q[j] * dk;
    }
    for (int m = 0; m < 36; ++m) K[m] *= p.stiffness_scale;
    if (stiffness_hook) stiffness_hook(i, iteration);
}

// Rigid-cap kinematics: the displacement of a head at p for a cap
// displacement u at the origin is (u_t + r x p, r).
inline Mat6 cap_to_head(const SpringPile& p) {
    Mat6 b{};
    for (int i = 0; i < 6; ++i) b[i + 6 * i] = 1.0;
    // r x p = (ry pz - rz py, rz px - rx pz, rx py - ry px)
    auto at = [&b](int i, int j) -> double& { return b[(i - 1) + 6 * (j - 1)]; };
    at(1, 5) = p.z;
    at(1, 6) = -p.y;
    at(2, 6) = p.x;
    at(2, 4) = -p.z;
    at(3, 4) = p.y;
    at(3, 5) = -p.x;
    return b;
}

// Group stiffness at the origin: sum of B^T K_head B.
inline Mat6 group_stiffness() {
    Mat6 g{};
    for (const SpringPile& p : piles) {
        const Mat6 k = global_head_stiffness(p), b = cap_to_head(p);
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                double s = 0;
                for (int m = 0; m < 6; ++m)
                    for (int n = 0; n < 6; ++n) s += b[m + 6 * i] * k[m + 6 * n] * b[n + 6 * j];
                g[i + 6 * j] += s;
            }
    }
    return g;
}

// Dense solve of A x = rhs by Gaussian elimination with partial pivoting.
inline Vec6 dense_solve(Mat6 a, Vec6 rhs) {
    for (int c = 0; c < 6; ++c) {
        int piv = c;
        for (int r = c + 1; r < 6; ++r)
            if (std::fabs(a[r + 6 * c]) > std::fabs(a[piv + 6 * c])) piv = r;
        for (int j = 0; j < 6; ++j) std::swap(a[c + 6 * j], a[piv + 6 * j]);
        std::swap(rhs[c], rhs[piv]);
        for (int r = c + 1; r < 6; ++r) {
            const double m = a[r + 6 * c] / a[c + 6 * c];
            for (int j = c; j < 6; ++j) a[r + 6 * j] -= m * a[c + 6 * j];
            rhs[r] -= m * rhs[c];
        }
    }
    Vec6 x{};
    for (int r = 5; r >= 0; --r) {
        double s = rhs[r];
        for (int j = r + 1; j < 6; ++j) s -= a[r + 6 * j] * x[j];
        x[r] = s / a[r + 6 * r];
    }
    return x;
}

// Moment about the origin of a force at point p, plus the force: the
// resultant at the origin of (F, M) acting at p.
inline Vec6 to_origin(const SpringPile& p, const Vec6& f) {
    return {f[0], f[1], f[2], f[3] + (p.y * f[2] - p.z * f[1]), f[4] + (p.z * f[0] - p.x * f[2]),
            f[5] + (p.x * f[1] - p.y * f[0])};
}

// Nine piles on a 3 x 3 grid (rows y = 3 a + y_shift, columns z = spacing b,
// a, b = -1..1), the outer ones battered outwards, heads below the origin,
// sections turned, lateral and rotation springs coupled.
inline std::vector<SpringPile> battered_grid(double y_shift, double spacing) {
    std::vector<SpringPile> ps;
    for (int a = -1; a <= 1; ++a)
        for (int b = -1; b <= 1; ++b) {
            SpringPile p;
            p.x = 0.75;
            p.y = 3.0 * a + y_shift;
            p.z = spacing * b;
            p.beta = M_PI / 2 - ((a != 0 || b != 0) ? 0.2 : 0.0);
            p.alpha = std::atan2(double(b), double(a == 0 && b == 0 ? 1 : a));
            p.theta = 0.05 * (a + 2 * b);
            p.ka = 2500 + 100 * a;
            p.kl = 120 + 10 * b;
            p.kt = 35;
            p.kr = 8000;
            p.c = 250;
            ps.push_back(p);
        }
    return ps;
}

// The estimation state of flexibility level `level` loaded in freedom `dof`
// (one of seven points).
inline void flexibility_level(std::int32_t dof, std::int32_t level) {
    EstimationState& e = estimation_run.estimation;
    e.stiffness_mode = 1;
    e.n_points = 7;
    e.point_kind = POINT_FLEXIBILITY;
    e.point_index = dof;
    e.level_index = level;
}

// One record of the estimation work files, "(5X,I5,2X,1P,7(G18.8,3X))": 5
// blanks, the point number in 5 columns, 2 blanks, then the fields (as
// gfortran writes them) with 3 blanks between them.
inline std::string point_row(std::int32_t number, std::initializer_list<std::string> fields) {
    std::string s = "     " + std::string(5 - std::to_string(number).size(), ' ') + std::to_string(number) + "  ";
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) s += "   ";
        s += f;
        first = false;
    }
    return s + "\r\n";
}

// Sets up the tables, opens the files in a fresh directory and restores
// everything at the end.
class CapSolveTest : public ::testing::Test {
protected:
    std::filesystem::path dir;

    void SetUp() override {
        reset_tables();
        pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
        dir = std::filesystem::temp_directory_path() /
              ("capsolve_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
               std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const std::pair<int, const char*> names[] = {
            {L_RUNTIME_LOG, "runtime.log"},   {L_RESULTS_REPORT, "results.txt"}, {L_SUMMARY_REPORT, "summary.txt"},
            {L_RESULTS_PLOT, "plot.txt"},     {L_STATUS_FILE, "status.txt"},     {L_CASE_SUMMARY, "cases.txt"},
            {L_CAP_ITERATION_DUMP, "dump.txt"}, {L_PROGRESS_FILE, "progress.txt"}, {L_STOP_REQUEST, "stop.txt"},
            {L_PILE_WARNING, "warnings.tmp"}, {L_PILE_RESULTS, "piles.tmp"}};
        for (auto [line, name] : names) file_names.name[static_cast<std::size_t>(line - 5)] = (dir / name).string();
        const std::pair<int, int> units[] = {{U_RUNTIME_LOG, L_RUNTIME_LOG},   {U_RESULTS_REPORT, L_RESULTS_REPORT},
                                             {U_SUMMARY_REPORT, L_SUMMARY_REPORT}, {U_RESULTS_PLOT, L_RESULTS_PLOT},
                                             {U_STATUS_FILE, L_STATUS_FILE},   {U_CASE_SUMMARY, L_CASE_SUMMARY},
                                             {U_CAP_ITERATION_DUMP, L_CAP_ITERATION_DUMP}};
        for (auto [unit, line] : units) ASSERT_TRUE(io::open_replace(unit, file_path(line)));
        input_records.lists.run_control.analysis_type = 3;
        input_records.lists.run_control.units_system = 1;
        std::int32_t english = 1, kips = 0;
        UNITLABELSET(english, kips);
        COLHEADSET(run_control.analysis_type);
        CaseControl& c = case_state.case_control;
        c.cap_tolerance = 1e-6;
        c.max_cap_iterations = 100;
        c.load_increment = 1.0;
        c.min_load_increment = 0.1;
        c.n_threads = 1;
        c.analysis_index = 1;
        c.series_counter = 1;
        input_records.lists.n_load_cases = 1;
        estimation_run.estimation = EstimationState{};
        estimation_run.estimation.n_points = 1;
        estimation_run.estimation.point_index = 1;
        pile_response_seam = PileResponseSeam{&spring_response, &spring_stiffness};
        response_hook = nullptr;
        stiffness_hook = nullptr;
        stiffness_count = 0;
        response_noise = 0.0;
        final_evaluations = 0;
        final_cap_move = -1.0;
        stiffness_evaluations = 0;
    }

    void TearDown() override {
        io::close_all();
        pile_response_seam = default_pile_response_seam();
        response_hook = nullptr;
        stiffness_hook = nullptr;
        response_noise = 0.0;
        reset_tables();
        pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
        std::filesystem::remove_all(dir);
    }

    // Enters the piles into the pile table.
    void set_piles(const std::vector<SpringPile>& ps) {
        piles = ps;
        final_forces.assign(ps.size(), Vec6{});
        input_records.lists.n_piles = static_cast<std::int32_t>(ps.size());
        for (std::int32_t i = 1; i <= n_piles; ++i) {
            const SpringPile& p = ps[static_cast<std::size_t>(i - 1)];
            derived_tables.tables.pile_table.cor_x(i) = p.x;
            derived_tables.tables.pile_table.cor_y(i) = p.y;
            derived_tables.tables.pile_table.cor_z(i) = p.z;
            derived_tables.tables.pile_table.alpha(i) = p.alpha;
            derived_tables.tables.pile_table.beta(i) = p.beta;
            derived_tables.tables.pile_table.theta(i) = p.theta;
        }
    }

    // Runs the solver on a load at the origin; returns the run status.
    std::int32_t solve(Vec6 load, std::int32_t mode = 0) {
        std::int32_t print = 0, status = 0;
        CapVector load_out{}, disp_out{}, pl{}, pd{}, xyz{};
        DofKinds flags{};
        applied = load;
        case_state.case_control.series_counter = 1;
        CAPSOLVE(6, mode, print, status, load_out, disp_out, applied, pl, pd, xyz, flags);
        for (int unit : {U_RUNTIME_LOG, U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_STATUS_FILE,
                         U_CASE_SUMMARY, U_CAP_ITERATION_DUMP})
            io::flush(unit);
        (void)io::write_failures();  // waits for records handed to the writer
        return status;
    }

    std::string file(const char* name) const { return testsupport::read_file(dir / name); }
    // Names the point, flexibility and equivalent stiffness work files of
    // the estimation endings in the test's directory and opens them.
    void open_estimation_files() const {
        const std::pair<int, const char*> files[] = {{L_POINT_SCRATCH, "point.tmp"},
                                                     {L_FLEXIBILITY_SCRATCH, "flex.tmp"},
                                                     {L_EQUIVALENT_STIFFNESS, "eqv.tmp"}};
        for (auto [line, name] : files) file_names.name[static_cast<std::size_t>(line - 5)] = (dir / name).string();
        ASSERT_TRUE(io::open_replace(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH)));
        ASSERT_TRUE(io::open_replace(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH)));
        ASSERT_TRUE(io::open_replace(U_EQUIVALENT_STIFFNESS, file_path(L_EQUIVALENT_STIFFNESS)));
    }
    // The cap displacement of the analysis, as folded into the envelope.
    static Vec6 cap_displacement() { return cap_envelope.disp_max; }

    CapVector applied{};
};

}  // namespace captest
