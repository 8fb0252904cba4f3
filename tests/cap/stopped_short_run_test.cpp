// A point whose load stepping stops short reports the state it reached, and
// only that state: whole runs of tests/decks/battered_group_overload_2d.dat
// and its 3D twin, three rows of three steel pipe piles (the outer rows
// battered 10 degrees outward) with generated axial curves under six times
// a service load (5,400 kips down, 540 kips along Y). The stepping stops
// when its trials no longer converge (lateral pile solutions that do not
// close, a singular stiffness, or corrections that carry the cap far out
// onto the plateaus of the piles' curves); the steps before converged.
//
// What the reports must show: the converged part as a partial solution
// (TABLE L, the load reached, the final pass), the cause of the stop named
// by its warning, and no pile warning that the reported state does not
// have. At the state reached every pile is pushed down (positive axial force
// and axial displacement at its head), so no pile can be near pulling out;
// a warning of pull-out or bearing failure could come only from the trial
// that failed after it, whose piles are thrown away with it. The 2D deck and
// its 3D twin, symmetric about the x-y plane, reach the same state. As a
// target point, the same group goes on iterating past such an analysis.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"
#include "cap/whole_runs.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct ShortRun {
    std::int32_t status = -1;
    std::vector<std::string> results, status_lines, log;
};

ShortRun run(const char* name) {
    runtest::RunFolder folder;
    ShortRun r;
    r.status = folder.run_engine(runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/" + name));
    r.results = runtest::records(folder.file(L_RESULTS_REPORT));
    r.status_lines = runtest::records(folder.file(L_STATUS_FILE));
    r.log = runtest::records(folder.file(L_RUNTIME_LOG));
    return r;
}

using wholerun::numbers;

int count_of(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// Axial displacement and axial force at the head of every pile, in the
// pile's own axes, from the final pass on the results report.
struct Head {
    double axial_disp = 0, axial_force = 0;
};

std::vector<Head> heads(const ShortRun& r, bool three_d) {
    std::vector<Head> out;
    const std::vector<std::string>& l = r.results;
    for (std::size_t k = 0; k + 2 < l.size(); ++k) {
        if (!three_d && l[k].find("SLOPE     AXIAL,KIP") != std::string::npos) {
            const std::vector<double> v = numbers(l[k + 2]);
            if (v.size() >= 4) out.push_back({v[0], v[3]});
        }
        if (three_d && l[k].find("DISP. x,IN") != std::string::npos) {
            const std::vector<double> d = numbers(l[k + 1]);
            const std::vector<double> f = numbers(l[k + 4]);
            if (!d.empty() && !f.empty()) out.push_back({d[0], f[0]});
        }
    }
    return out;
}

// The percentage of the load reached from the status line of the case.
double percent_reached(const ShortRun& r) {
    for (const std::string& l : r.status_lines)
        if (l.rfind("    2 SOLUTION AT ", 0) == 0) return numbers(l.substr(18)).at(0);
    return -1.0;
}

TEST(StoppedShort, ThePointReportsItsConvergedStateWithTheWarningsOfThatStateOnly) {
    const ShortRun two = run("battered_group_overload_2d.dat");
    const ShortRun three = run("battered_group_overload_3d.dat");
    for (const ShortRun* r : {&two, &three}) {
        const bool three_d = r == &three;
        SCOPED_TRACE(three_d ? "3D" : "2D");
        ASSERT_EQ(r->status, 0);
        const double pct = percent_reached(*r);
        EXPECT_GT(pct, 0.0);
        EXPECT_LT(pct, 100.0);
        // The converged part: TABLE L, the load reached, the final pass.
        EXPECT_EQ(count_of(r->results, "* TABLE L *"), 1);
        EXPECT_EQ(count_of(r->results, "RESULTS ARE FOR "), 1);
        // The cause of the stop is named: the trials beyond the capacity end
        // on a lateral pile solution without closure (named once), on a
        // singular stiffness, or carry the cap far out onto the flat ends of
        // the piles' curves, the plateau of the group's resistance,
        // whichever the rounding of the iterations meets first there.
        const char* const no_closure = "NO CLOSURE ON LATERAL PILE ANALYSIS";
        const char* const singular = "DETERMINANT OF STIFFNESS MATRIX IS ZERO";
        const char* const plateau = "THE GROUP REACHED A PLATEAU";
        EXPECT_LE(count_of(r->results, no_closure), 1);
        EXPECT_GE(count_of(r->results, no_closure) + count_of(r->results, singular) + count_of(r->results, plateau),
                  1);
        EXPECT_GE(count_of(r->log, no_closure) + count_of(r->log, singular) + count_of(r->log, plateau), 1);
        // A stop on a pile whose solution does not close names no peak or
        // plateau of the group's resistance.
        if (count_of(r->results, no_closure) == 1)
            for (const char* limit : {"THE GROUP REACHED A PEAK", "THE GROUP REACHED A PLATEAU"}) {
                EXPECT_EQ(count_of(r->results, limit), 0) << limit;
                EXPECT_EQ(count_of(r->log, limit), 0) << limit;
            }
        const std::vector<Head> h = heads(*r, three_d);
        ASSERT_EQ(h.size(), three_d ? 9u : 3u);
        for (const Head& p : h) {
            EXPECT_GT(p.axial_force, 0.0);
            EXPECT_GT(p.axial_disp, 0.0);
        }
        // So no pull-out warning, and none of the discarded trial's.
        for (const char* w : {"IN PULL OUT", "IN BEARING", "IN TORSION"}) {
            EXPECT_EQ(count_of(r->results, w), 0) << w;
            EXPECT_EQ(count_of(r->log, w), 0) << w;
        }
    }
    // The twins reach the same state.
    EXPECT_EQ(percent_reached(two), percent_reached(three));
    const std::vector<Head> h2 = heads(two, false), h3 = heads(three, true);
    ASSERT_EQ(h2.size(), 3u);
    ASSERT_EQ(h3.size(), 9u);
    // Group k of the 2D deck is the row of 3D groups 3k+1 .. 3k+3; its
    // middle pile (z = 0) lies in the plane of symmetry.
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(h3[3 * k + 1].axial_force, h2[k].axial_force, 0.01 * h2[k].axial_force) << k;
}


// The same 2D group as a target point: the load factor iterated until the
// cap moves 0.5 in along Y (1 %, at most 8 analyses). The first analysis, at
// the full load, stops short at a state far past the target; its discarded
// trial must not end the iteration, which goes on with smaller factors.
TEST(StoppedShort, ATargetIterationGoesOnPastAPointThatStoppedShort) {
    std::string deck = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/battered_group_overload_2d.dat");
    const std::string from = "0 0 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n"
                             "5400000.0 540000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n0\n";
    const std::string to = "0 11 0 0 0 0 0 0\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n0\n25*1\n1\n"
                           "5400000.0 540000.0 0.0 0.0 0.0 0.0 0.0 0.0 0.0\n0\n"
                           "13\n1.0\n1\n2\n0.0\n0.5\n0.0\n0.0\n0.0\n0.0\n1.0\n8\n0\n0\n";
    ASSERT_NE(deck.find(from), std::string::npos);
    deck.replace(deck.find(from), from.size(), to);
    runtest::RunFolder folder;
    ASSERT_EQ(folder.run_engine(deck), 0);
    const std::vector<std::string> log = runtest::records(folder.file(L_RUNTIME_LOG));
    std::vector<double> factors, disps;
    for (const std::string& l : log) {
        if (l.find("STIFFNESS ESTIMATION, ITER :") != std::string::npos)
            factors.push_back(numbers(l.substr(l.find("FACTOR :") + 8)).at(0));
        if (l.find("COMPUTED DEF.:") != std::string::npos)
            disps.push_back(numbers(l.substr(l.find("COMPUTED DEF.:") + 14)).at(0));
    }
    // The analysis at the full load (factor 1) moved the cap past 0.5 in ...
    ASSERT_GE(factors.size(), 3u);
    ASSERT_GE(disps.size(), 3u);
    EXPECT_EQ(factors[1], 1.0);
    EXPECT_GT(disps[1], 0.5);
    // ... and the iteration went on below it.
    EXPECT_GT(factors[2], 0.0);
    EXPECT_LT(factors[2], 1.0);
    EXPECT_EQ(count_of(log, "IN PULL OUT"), 0);
}

}  // namespace
}  // namespace pilecap
