// Cost of one equilibrium iteration of the flexible-cap plate model: a
// 20 x 20 mesh of eight-node elements over the plan of the generated 5 x 5
// pile group (25 piles, steel pipes in soft clay), the piles as nonlinear
// springs through their own finite-difference solutions. One iteration
// assembles the element matrices with the pile springs (twelve pile solves
// for each stiffness and one for each force, all piles in one parallel
// pass), adds the loads and solves with the frontal solver. The pile loops
// run on OMP_NUM_THREADS threads when it is set (the deck's thread setting),
// else on the engine's count from the processors.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "group_deck.h"
#include "fecap/frontal_solver.h"
#include "fecap/load_vector.h"
#include "fecap/model_checks.h"
#include "fecap/point_location.h"
#include "fecap/stiffness_assembly.h"
#include "io/record_io.h"
#include "model/case_control.h"
#include "model/input_foundation.h"
#include "model/pile_table.h"
#include "model/solver_state.h"
#include "run/stages.h"
#include "layers.h"

namespace {

using namespace pilecap;
namespace fs = std::filesystem;

constexpr int SIDE = 5;
constexpr int MESH = 20;

std::int32_t load_group(const fs::path& dir) { return pilecap_bench::load_group(dir, SIDE, 1); }

// Plate axes: plate x = group z, plate y = group y. The mesh covers the
// piles with a margin of half a spacing; a downward load of 150 kips per
// pile is spread over the cap.
void build_plate(PlateModel& m) {
    double zmin = 1e30, zmax = -1e30, ymin = 1e30, ymax = -1e30;
    for (int i = 1; i <= n_piles; ++i) {
        zmin = std::min(zmin, pile_table.cor_z(i)), zmax = std::max(zmax, pile_table.cor_z(i));
        ymin = std::min(ymin, pile_table.cor_y(i)), ymax = std::max(ymax, pile_table.cor_y(i));
    }
    const double margin = (zmax - zmin) / (2 * (SIDE - 1));
    const double x0 = zmin - margin, y0 = ymin - margin, a = zmax - zmin + 2 * margin, b = ymax - ymin + 2 * margin;
    const int nx = MESH, ny = MESH, full = 2 * nx + 1, mid = nx + 1, band = full + mid;
    m.NPOIN = full * (ny + 1) + mid * ny;
    m.NELEM = nx * ny;
    m.NMATS = 1;
    m.NNODE = 8;
    m.NGAUS = 2;
    m.NDLOD = m.NELEM;
    m.NCTSTI = n_piles;
    m.pile_coupling = 1;
    m.TINI = 0.0;
    m.TEND = 1.0;
    set_fixed_counts(m);
    size_plate_tables(m);
    for (int j = 0; j <= 2 * ny; ++j) {
        const int base = (j / 2) * band + (j % 2 == 1 ? full : 0), count = j % 2 == 0 ? full : mid;
        for (int p = 0; p < count; ++p) {
            m.node_coords(1, base + p + 1) = x0 + (j % 2 == 0 ? p * a / nx / 2 : p * a / nx);
            m.node_coords(2, base + p + 1) = y0 + j * b / ny / 2;
        }
    }
    for (int J = 1; J <= ny; ++J)
        for (int I = 1; I <= nx; ++I) {
            const int e = (J - 1) * nx + I, B = (J - 1) * band;
            const int a1 = B + 2 * I - 1, top = B + band + 2 * I - 1, c = B + full + I;
            const int nodes[8] = {a1, a1 + 2, top + 2, top, a1 + 1, c + 1, top + 1, c};
            for (int i = 1; i <= 8; ++i) m.element_nodes(i, e) = nodes[i - 1];
            m.element_material(e) = 1;
            m.dist_load_elements(e) = e;
            m.dist_load_values(3, e) = 150000.0 * n_piles / (a * b);
        }
    m.material_props(1, 1) = 576000.0;  // 4,000 psi concrete in psi
    m.material_props(2, 1) = 0.2;
    m.material_props(3, 1) = 48.0;
    for (int k = 1; k <= n_piles; ++k) m.pile_points(1, k) = pile_table.cor_z(k), m.pile_points(2, k) = pile_table.cor_y(k);
    ElementWork w;
    SLABLOCATE(w, m, m.NCTSTI, m.pile_points, m.pile_elements);
    m.front_capacity = std::max<std::int32_t>(FRONT_MIN_CAPACITY, max_front_width(m) + 1);
}

void BM_PlateIteration(benchmark::State& state) {
    const fs::path home = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("pilecap_plate_bench_" + std::to_string(::getpid()));
    if (const std::int32_t st = load_group(dir); st != 0) {
        state.SkipWithError(("group deck did not load, status " + std::to_string(st)).c_str());
        fs::current_path(home);
        return;
    }
    PlateModel m;
    build_plate(m);
    m.pile_coupling = static_cast<std::int32_t>(state.range(0));
    PlateSolution s;
    size_plate_solution(s, m);
    s.TCUR = 1.0;
    ElementWork w;
    SLABGAUSS(w, 2);
    std::vector<StressRecord> stresses;
    for (int k = 1; k <= s.TSDIS.size(); k += 6) s.TSDIS(k + 2) = 0.05;  // the cap 0.05 in down
    std::int32_t status = 0;
    for (auto _ : state) {
        SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
        SLABVECFILL(s.DSDIS.data.data(), s.DSDIS.size(), 0.0);
        SLABSTIFF(m, s, w, stresses, status);
        SLABLOADVEC(m, s, w, status);
        SLABFRONT(m, s, nullptr, status);
        if (status != 0) {
            state.SkipWithError(("plate iteration status " + std::to_string(status)).c_str());
            break;
        }
        benchmark::DoNotOptimize(s.DSDIS.data.data());
    }
    state.counters["piles_located"] = static_cast<double>(std::count_if(
        m.pile_elements.data.begin(), m.pile_elements.data.end(), [](std::int32_t e) { return e > 0; }));
    io::close_all();
    fs::current_path(home);
    fs::remove_all(dir);
}
// Argument: pile coupling (1 the piles as springs, 0 the plate alone).
BENCHMARK(BM_PlateIteration)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
