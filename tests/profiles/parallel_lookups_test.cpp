// Lookups called from an OpenMP loop over many piles give the same results,
// statuses and warning text as the serial loop: warnings are kept per pile
// and written in pile order after the loop.
#include <gtest/gtest.h>
#include <unistd.h>
#include <omp.h>

#include <filesystem>
#include <vector>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "profiles/pile_lookups.h"
#include "model/pile_warnings.h"
#include "profiles/skin_tip_estimate.h"
#include "profiles/soil_fixture.h"
#include "profiles/soil_lookups.h"
#include "py/py_frame.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// Evaluates the same 400 piles twice, in a serial loop and in an eight-thread OpenMP loop, and
// requires equal sums, statuses and file text. The tables are filled once before either run, and
// the pile evaluation only reads them. Each run replaces the same two files, closes them and
// returns their text, so the first text is held in memory before the second run overwrites it.
// Table indices start at 1, outcome and queue indices at 0.
constexpr int N_PILES = 400;

struct PileOutcome {
    double sum = 0.0;
    std::int32_t status = 0;
};

void setup() {
    testing::PointValues a, b, c;
    a.unit_weight = 0.05; a.cohesion = 2; a.k = 100; a.phi = 0.5;
    b.unit_weight = 0.06; b.cohesion = 4; b.k = 200; b.phi = 0.55;
    c.unit_weight = 0.07; c.cohesion = 0; c.k = 0; c.phi = 0.6; c.side = 1; c.tip = 2;
    testing::make_profile({{1, 0, 100, a, b}, {4, 100, 200, c, c}});
    input_records.lists.n_piles = N_PILES;
    derived_tables.tables.property_sets.n_segments(1) = 2;
    derived_tables.tables.property_sets.length(1) = 150.0;
    PropertySegment& g = derived_tables.tables.property_segments;
    g.top_x(1, 1) = 0; g.bottom_x(1, 1) = 75;
    g.top_x(1, 2) = 75; g.bottom_x(1, 2) = 150;
    // Entry 3 ends the list of two segments: its top lies beyond the set's length of 150.
    g.top_x(1, 3) = SENTINEL_TOP_FACTOR * 150.0;
    g.diameter(1, 1) = {24, 24};
    g.diameter(1, 2) = {24, 12};
    g.iz(1, 1) = {1000, 1000};
    g.iz(1, 2) = {1000, 500};
    for (int i = 1; i <= N_PILES; ++i) {
        // Heads cycle through 0 to 60: pile 6 starts at 60, pile 7 at 0.
        derived_tables.tables.pile_table.head_depth(i) = (i % 7) * 10.0;
        node_tables.pile_ground.ground_x(i) = pile_table.head_depth(i);
    }
}

// What one pile evaluation reads; every fifth pile reaches below the profile.
PileOutcome evaluate_pile(int i) {
    PileOutcome out;
    const double reach = (i % 5 == 0) ? 230.0 : 190.0;
    for (int node = 0; node <= 20; ++node) {
        // Pile 5 has its head at 50, so nodes are 9 apart: node 16 is at 194, node 17 at 203, past
        // the profile's end at 200.
        const double x = pile_table.head_depth(i) + node * (reach - pile_table.head_depth(i)) / 20.0;
        out.sum += PILEDIAMAT(i, 1, x) + PILEIZAT(i, 1, x) + SOILKAT(x) + SOILKDEFAT(x) +
                   CLAYASAT(i, 1, x);
        out.sum += SOILCOHAT(x, out.status) + SOILGAMAVGAT(x, out.status) +
                   SOILPHIAT(x, out.status) + SOILSKINAT(x, out.status);
        std::int32_t sf, tf;
        double sd, sl, td, tl;
        // The depth is capped at the profile's bottom, but the layer code comes from the uncapped
        // x and is 0 below 200.
        SKINTIPEST(SOILTYPEAT(x), std::min(x, 200.0), sf, sd, sl, tf, td, tl, out.status);
        out.sum += sd + sl + td + tl;
    }
    return out;
}

std::string run(bool parallel, std::vector<PileOutcome>& outcomes, const std::filesystem::path& dir) {
    const std::string results = (dir / "results.txt").string(), log = (dir / "log.txt").string();
    EXPECT_TRUE(io::open_replace(U_RESULTS_REPORT, results));
    EXPECT_TRUE(io::open_replace(U_RUNTIME_LOG, log));
    outcomes.assign(N_PILES, PileOutcome{});
    if (parallel) {
        // One queue per pile, not per thread, so the flushed order does not depend on scheduling.
        std::vector<PileWarningQueue> queues(N_PILES);
#pragma omp parallel for schedule(static) num_threads(8)
        for (int i = 1; i <= N_PILES; ++i) {
            // Must be constructed before the evaluation and inside the loop body, so each
            // iteration has its own scope.
            PileWarningScope scope(queues[static_cast<std::size_t>(i - 1)]);
            outcomes[static_cast<std::size_t>(i - 1)] = evaluate_pile(i);
        }
        // The parallel loop ends with a barrier, so every queue is complete here; the files must
        // still be open.
        flush_pile_warnings(queues);
    } else {
        for (int i = 1; i <= N_PILES; ++i) outcomes[static_cast<std::size_t>(i - 1)] = evaluate_pile(i);
    }
    io::close_all();
    return testing::read_file(results) + "|" + testing::read_file(log);
}

TEST(ParallelLookups, SameResultsAndWarningsAsTheSerialLoop) {
    const auto dir = std::filesystem::temp_directory_path() / ("soil_parallel_lookups_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setup();
    std::vector<PileOutcome> serial, parallel;
    const std::string serial_text = run(false, serial, dir);
    const std::string parallel_text = run(true, parallel, dir);
    std::filesystem::remove_all(dir);
    int failed = 0;
    for (int i = 0; i < N_PILES; ++i) {
        // Exact equality is possible because each sum is built within one iteration, never reduced
        // across threads.
        EXPECT_EQ(serial[i].sum, parallel[i].sum) << "pile " << i + 1;
        EXPECT_EQ(serial[i].status, parallel[i].status) << "pile " << i + 1;
        if (serial[i].status != 0) ++failed;
    }
    EXPECT_EQ(failed, N_PILES / 5);  // the piles that reach below the profile
    // Guards against the next check passing on two texts without warnings.
    EXPECT_NE(serial_text.find("**** WARNING ****"), std::string::npos);
    EXPECT_EQ(serial_text, parallel_text);
}

}  // namespace
}  // namespace pilecap
