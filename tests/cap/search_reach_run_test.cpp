// Groups past their capacity whose steps fail far out on the flat ends of
// the piles' curves: what a run reports there is a state near the group's
// load, never one balanced hundreds of inches out, and the rigid cap and
// its very stiff plate twin stop within one halving of each other.
//
// Four battered 16 in pipes in stiff clay under a mostly vertical load: the
// piles' axial curves end a couple of inches down and give nothing past
// their ends, so far enough out the load is held in the shafts' bending
// alone. A search past a peak that doubled its ray beyond the step's reach
// found such a state (the cap settled 3,433 in, every pile's axial force
// nil) and took it as the group carrying 60 units, where 65 units stopped
// at 47.7. Its stops name the group's peak: along the step's first
// correction the resistance falls back as the piles pass the ends of
// their curves. Nine pipes of two lengths in layered soil under a skew load with
// two moments: every load up to 2.0 times the unit load completes, and
// loads past it stop at it on both caps, naming the plateau.
//
// Six fixed-head pipes battered 20 degrees in stiff clay under a load
// mostly down, with lateral loads and moments: the group carries about 975
// units. Past it, the search past a peak found a crossing near the cap's
// size out, and the iterations from there measured their reach from the
// crossing against their own first correction, tens of inches long on the
// flat ends of the curves: they settled 200 in down, every pile past the
// end of its axial curve, and each step after took the cap 16 in further.
// The rigid cap completed 1,050, 1,116.577 and 1,200 units there (388 in
// down at 1,116.577) while 1,000 and 1,117 stopped at 975, and the plate
// twin stopped at 90 % of 1,116.577. The iterations from a crossing keep
// the step's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cap/whole_runs.h"

namespace pilecap {
namespace {

// What a run reached, in units of the deck's unit load, and the rigid cap's
// settlement at the state it reports (NAN where the report has none).
struct Ending {
    wholerun::Reached reached;
    double settlement = NAN;
    bool plateau = false;  // the ending names the group's plateau
    bool peak = false;     // the ending names the group's peak
    double head = NAN;     // the first pile head's displacement along x, either cap
};

Ending ending(const char* name, double factor, bool plate) {
    const wholerun::Outcome o = wholerun::run_deck(wholerun::scaled_twin(name, factor, plate));
    Ending e;
    e.reached = wholerun::reached(o.status, factor);
    for (std::size_t k = 0; k + 1 < o.out.size(); ++k)
        if (o.out[k].find("VERTICAL ,IN") != std::string::npos) e.settlement = wholerun::numbers(o.out[k + 1]).at(0);
    for (std::size_t k = 0; k + 1 < o.out.size() && std::isnan(e.head); ++k)
        if (o.out[k].find("DISP. X,") != std::string::npos) e.head = wholerun::numbers(o.out[k + 1]).at(0);
    for (const std::string& l : o.out) {
        e.plateau = e.plateau || l.find("THE GROUP REACHED A PLATEAU") != std::string::npos;
        e.peak = e.peak || l.find("THE GROUP REACHED A PEAK") != std::string::npos;
    }
    return e;
}

// What the stops past the capacity name: the group's plateau, its peak, or
// either or nothing (the case makes no claim).
enum class Named { Plateau, Peak, Unclaimed };

struct ReachCase {
    const char* name;
    const char* deck;
    double cap_size_in;         // the cap's larger side
    double completes;           // a load the group carries
    std::vector<double> past;   // loads past its capacity
    Named named = Named::Plateau;  // what the stops name
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class SearchReach : public ::testing::TestWithParam<ReachCase> {};

// Every load past the capacity stops, no lower than one halving below the
// load the group carries, at a state within the cap's size of where it
// started, naming the group's plateau or its peak where the case says so
// (the search past the peak shows the resistance levelling off below the
// load, or falling along the way); the loads
// stop within one halving of each other, and the plate twin of each within
// one halving of the rigid cap, naming the same.
TEST_P(SearchReach, PastTheCapacityTheTwinsStopTogetherAtAStateNearTheLoad) {
    const ReachCase& c = GetParam();
    const Ending carried = ending(c.deck, c.completes, false);
    EXPECT_TRUE(carried.reached.completed) << c.completes;
    double lowest = 1e300, highest = 0.0;
    for (const double load : c.past) {
        SCOPED_TRACE(load);
        const Ending rigid = ending(c.deck, load, false);
        const Ending plate = ending(c.deck, load, true);
        EXPECT_FALSE(rigid.reached.completed);
        EXPECT_FALSE(plate.reached.completed);
        EXPECT_GE(rigid.reached.load, c.completes - load / 64.0);
        EXPECT_NEAR(plate.reached.load, rigid.reached.load, load / 64.0);
        if (c.named != Named::Unclaimed) {
            const bool plateau = c.named == Named::Plateau;
            EXPECT_EQ(rigid.plateau, plateau);
            EXPECT_EQ(plate.plateau, plateau);
            EXPECT_EQ(rigid.peak, !plateau);
            EXPECT_EQ(plate.peak, !plateau);
        }
        EXPECT_LT(std::fabs(rigid.settlement), c.cap_size_in);
        lowest = std::fmin(lowest, rigid.reached.load);
        highest = std::fmax(highest, rigid.reached.load);
    }
    EXPECT_LE(highest - lowest, c.past.back() / 64.0);
}

INSTANTIATE_TEST_SUITE_P(
    CapIteration, SearchReach,
    ::testing::Values(ReachCase{"battered_four", "battered_four_stiff_clay_3d.dat", 144.0, 45.0, {60.0, 65.0}, Named::Peak},
                      ReachCase{"irregular_nine", "irregular_nine_layered_3d.dat", 216.0, 2.0, {3.2, 3.21}},
                      ReachCase{"six_battered_skew",
                                "six_battered_skew_stiff_clay_3d.dat",
                                180.0,
                                950.0,
                                {1000.0, 1050.0, 1116.577, 1200.0, 1300.0},
                                Named::Unclaimed}),
    [](const ::testing::TestParamInfo<ReachCase>& i) { return std::string(i.param.name); });

// Four fixed-head pipes battered 20 degrees outward in stiff clay under a
// vertical load past their capacity; every pile's axial curve ends about
// two inches down and gives nothing past its end. The rigid cap read its
// lever as the plan's diagonal (the width the passive resistance reads in
// 3D, 204 in for this 12 ft cap), the plate as its larger side (144 in):
// the rigid cap's iterations were let carry it 200 in down within one
// step, where every pile lies past the end of its axial curve, and its run
// completed there, while the plate stopped at 651 kips. Both read the
// plan's larger side now. Just past the capacity (695 to 705 units) the
// very stiff plate searched its corrections on the 2-norm of its nodal
// unbalance, which a resultant spread over the plate's nodes leaves many
// times smaller than the resultant: it kept a correction that threw the
// plate off its load (the resultant unbalance twelvefold, the norm
// sixfold), its iterations converged 142 in down on the shafts' bending
// alone, and the run completed with the heads 206 in down where the rigid
// cap stops at 95.31 %, 2 in down. The plate searches on the unbalance its
// acceptance reads now. Both caps stop alike, within one halving, their
// heads within the plan's size of where they started, and where they stop
// at the same share the plate's heads where the rigid cap's are.
TEST(SearchReach, FourPipesBatteredOutwardStopAlikeNearTheLoadOnBothCaps) {
    const char* deck = "battered_four_outward_stiff_clay_3d.dat";
    for (const double load : {695.0, 700.0, 705.0, 744.384, 1191.02, 1488.77}) {
        SCOPED_TRACE(load);
        const Ending rigid = ending(deck, load, false);
        const Ending plate = ending(deck, load, true);
        EXPECT_FALSE(rigid.reached.completed);
        EXPECT_FALSE(plate.reached.completed);
        EXPECT_LT(std::fabs(rigid.settlement), 144.0);
        EXPECT_LT(std::fabs(plate.head), 144.0);
        // One halving, and the 0.01 % of the load the share reached is printed to.
        EXPECT_NEAR(plate.reached.load, rigid.reached.load, load / 64.0 + 1e-4 * load);
        if (plate.reached.load == rigid.reached.load) {
            EXPECT_NEAR(plate.head, rigid.head, 1e-3 * std::fabs(rigid.head));
        }
    }
}

}  // namespace
}  // namespace pilecap
