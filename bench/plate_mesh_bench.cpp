// Cost of the flexible cap's plate equations by mesh size: one assembly of
// the element matrices and one frontal solution of an nx by ny mesh of
// eight-node elements (a 4,000 psi concrete plate 48 in thick on springs at
// every node), numbered row by row with nx elements along a row, as the
// deck writer numbers a cap with its rows along the shorter side. The front
// spans one row, so the cost grows as (elements) x (row length)^2: the same
// 256 elements cost far more numbered along their long side (32 x 8) than
// along their short side (8 x 32). Counters: degrees of freedom, the
// largest front and the process's peak resident memory after the run.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "fecap/frontal_solver.h"
#include "fecap/load_vector.h"
#include "fecap/model_checks.h"
#include "fecap/stiffness_assembly.h"
#include "layers.h"

namespace {

using namespace pilecap;

void build_plate(PlateModel& m, int nx, int ny) {
    const double a = 12.0 * nx, b = 12.0 * ny;  // one-foot elements, in inches
    const int full = 2 * nx + 1, mid = nx + 1, band = full + mid;
    m.NPOIN = full * (ny + 1) + mid * ny;
    m.NELEM = nx * ny;
    m.NMATS = 1;
    m.NNODE = 8;
    m.NGAUS = 2;
    m.NNSTI = m.NPOIN;
    m.TINI = 0.0;
    m.TEND = 1.0;
    set_fixed_counts(m);
    size_plate_tables(m);
    for (int j = 0; j <= 2 * ny; ++j) {
        const int base = (j / 2) * band + (j % 2 == 1 ? full : 0), count = j % 2 == 0 ? full : mid;
        for (int p = 0; p < count; ++p) {
            m.node_coords(1, base + p + 1) = j % 2 == 0 ? p * a / nx / 2 : p * a / nx;
            m.node_coords(2, base + p + 1) = j * b / ny / 2;
        }
    }
    for (int J = 1; J <= ny; ++J)
        for (int I = 1; I <= nx; ++I) {
            const int e = (J - 1) * nx + I, B = (J - 1) * band;
            const int a1 = B + 2 * I - 1, top = B + band + 2 * I - 1, c = B + full + I;
            const int nodes[8] = {a1, a1 + 2, top + 2, top, a1 + 1, c + 1, top + 1, c};
            for (int i = 1; i <= 8; ++i) m.element_nodes(i, e) = nodes[i - 1];
            m.element_material(e) = 1;
        }
    for (int n = 1; n <= m.NPOIN; ++n) {
        m.nodal_stiff_nodes(n) = n;
        for (int d = 1; d <= 6; ++d) m.nodal_stiff_values(d, n) = 1.0e4;
    }
    m.material_props(1, 1) = 3.6e6;
    m.material_props(2, 1) = 0.2;
    m.material_props(3, 1) = 48.0;
    m.front_capacity = std::max<std::int32_t>(FRONT_MIN_CAPACITY, max_front_width(m) + 1);
}

void BM_PlateEquations(benchmark::State& state) {
    const int nx = static_cast<int>(state.range(0)), ny = static_cast<int>(state.range(1));
    PlateModel m;
    build_plate(m, nx, ny);
    PlateSolution s;
    size_plate_solution(s, m);
    s.TCUR = 1.0;
    ElementWork w;
    SLABGAUSS(w, 2);
    std::vector<StressRecord> stresses;
    for (int k = 1; k <= s.TSDIS.size(); k += 6) s.TSDIS(k + 2) = 0.05;
    std::int32_t status = 0;
    for (auto _ : state) {
        SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
        SLABVECFILL(s.DSDIS.data.data(), s.DSDIS.size(), 0.0);
        SLABSTIFF(m, s, w, stresses, status);
        SLABFRONT(m, s, nullptr, status);
        if (status != 0) {
            state.SkipWithError("plate equations failed");
            break;
        }
        benchmark::DoNotOptimize(s.DSDIS.data.data());
    }
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    state.counters["dofs"] = 6.0 * m.NPOIN;
    state.counters["front"] = m.front_capacity;
    state.counters["peak_MB"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}
// Arguments: elements along a row, rows. Ascending sizes, so that the peak
// memory after each is that size's own.
BENCHMARK(BM_PlateEquations)
    ->Args({8, 8})
    ->Args({16, 16})
    ->Args({8, 32})
    ->Args({32, 8})
    ->Args({32, 32})
    ->Args({48, 48})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
