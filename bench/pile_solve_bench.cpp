// Cost of one pile solve: PILERESP of a pile of the generated 3 x 3 group
// (steel pipe, 100 increments, two soft clay layers) under a lateral and
// vertical head displacement, next to a bare pentadiagonal solve of the same
// number of unknowns (the floor any finite-difference pile solution pays per
// iteration) and the engine's one-plane finite-difference kernel.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "group_deck.h"
#include "model/solver_state.h"
#include "model/run_status.h"
#include "pile/lateral_fd.h"
#include "pile/pile_response.h"
#include "model/case_control.h"
#include "io/record_io.h"
#include "run/stages.h"
#include "layers.h"

namespace {

using namespace pilecap;
namespace fs = std::filesystem;

constexpr int INCREMENTS = 100;
constexpr int UNKNOWNS = INCREMENTS + 5;  // nodes plus the fictitious nodes of both ends
constexpr int BENCH_PILE = 5;             // centre pile of the 3 x 3 group
constexpr int LATERAL_CASE = 2;

// Reads and echoes the generated deck in a scratch folder, leaving every
// table as the analysis finds it, and takes the control values of the
// lateral load case. Returns the run status.
std::int32_t load_group(const fs::path& dir) { return pilecap_bench::load_group(dir, 3, LATERAL_CASE); }

struct GroupSession {
    fs::path home = fs::current_path();
    fs::path dir = fs::temp_directory_path() / ("pilecap_pile_solve_bench_" + std::to_string(::getpid()));
    std::int32_t status = load_group(dir);
    ~GroupSession() {
        io::close_all();
        fs::current_path(home);
        fs::remove_all(dir);
    }
};

void BM_PileResponse(benchmark::State& state) {
    GroupSession s;
    if (s.status != 0) {
        state.SkipWithError(("group deck did not load, status " + std::to_string(s.status)).c_str());
        return;
    }
    // Head moved 0.1 in down (axial), 0.5 in along y and slightly rotated:
    // well into the nonlinear range of the soft clay p-y curves.
    const std::array<double, 6> disp{0.1, 0.5, 0.0, 0.0, 0.0, -1.0e-4};
    std::array<double, 6> forces{};
    for (auto _ : state) {
        std::int32_t status = 0;
        PILERESP(ITERATION_JOB, BENCH_PILE, forces.data(), disp.data(), status);
        if (status != 0) {
            state.SkipWithError(("pile response status " + std::to_string(status)).c_str());
            break;
        }
        benchmark::DoNotOptimize(forces.data());
    }
    state.counters["Fy"] = forces[1];
}
BENCHMARK(BM_PileResponse)->Unit(benchmark::kMicrosecond);

// Gaussian elimination without pivoting of a pentadiagonal system with
// diagonals a (-2), b (-1), c (0), d (+1), e (+2); x receives the solution.
// The bands are copied first so that every iteration solves the same system.
void pentadiagonal_solve(const std::vector<double>& a0, const std::vector<double>& b0,
                         const std::vector<double>& c0, const std::vector<double>& d0,
                         const std::vector<double>& e0, std::vector<double> r, std::vector<double>& x,
                         std::vector<double>& b, std::vector<double>& c, std::vector<double>& d) {
    const std::size_t n = c0.size();
    b = b0;
    c = c0;
    d = d0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double m1 = b[i + 1] / c[i];
        c[i + 1] -= m1 * d[i];
        if (i + 2 < n) d[i + 1] -= m1 * e0[i];
        r[i + 1] -= m1 * r[i];
        if (i + 2 < n) {
            const double m2 = a0[i + 2] / c[i];
            b[i + 2] -= m2 * d[i];
            c[i + 2] -= m2 * e0[i];
            r[i + 2] -= m2 * r[i];
        }
    }
    x[n - 1] = r[n - 1] / c[n - 1];
    x[n - 2] = (r[n - 2] - d[n - 2] * x[n - 1]) / c[n - 2];
    for (std::size_t i = n - 2; i-- > 0;) x[i] = (r[i] - d[i] * x[i + 1] - e0[i] * x[i + 2]) / c[i];
}

void BM_BarePentadiagonal(benchmark::State& state) {
    const std::size_t n = UNKNOWNS;
    // Beam on elastic foundation rows: EI (1, -4, 6, -4, 1) / h^4 + k.
    std::vector<double> a(n, 1.0), b(n, -4.0), c(n, 6.5), d(n, -4.0), e(n, 1.0), r(n, 1.0);
    std::vector<double> x(n), wb(n), wc(n), wd(n);
    for (auto _ : state) {
        pentadiagonal_solve(a, b, c, d, e, r, x, wb, wc, wd);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_BarePentadiagonal)->Unit(benchmark::kMicrosecond);

// The engine's own one-plane kernel on the same size: elastic pile, uniform
// soil modulus, pinned head with a unit deflection.
void BM_FdPlaneSolve(benchmark::State& state) {
    SlotArray EI{}, Q{}, Es{}, f{}, y_previous{};
    const double h = 7.2;
    for (int s = 1; s <= NODE_SLOTS; ++s) {
        EI(s) = 1.64e10;
        Es(s) = 0.0;
    }
    for (int s = 4; s <= INCREMENTS + 4; ++s) Es(s) = 400.0;
    FdPlane plane{};
    for (auto _ : state) {
        FDHEAD(plane, 1, 1.0, 0.0, 0.0, EI(4), h);
        FDSOLVE(plane, EI, Q, Es, f, INCREMENTS, h, y_previous);
        benchmark::DoNotOptimize(plane.y.ptr());
    }
}
BENCHMARK(BM_FdPlaneSolve)->Unit(benchmark::kMicrosecond);

}  // namespace
