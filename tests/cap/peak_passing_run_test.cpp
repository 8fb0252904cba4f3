// Whole runs of groups whose resistance has a peak: a step past a local
// peak finds the state beyond it that carries the load, and warns; a group
// with no state beyond stops within one halving of its peak; on a
// proportional path whose group gives way, the stops land within one halving
// of the loads that complete. Every reported state balances its load.
//
// The local-peak group (tests/decks/local_peak_group_3d.dat, one kip down
// at the centroid times the scale factor): nine vertical piles on user
// axial curves, the middle row of three on a curve rising to 400 kips at
// 0.5 in, falling to 200 kips at 2 in and flat after it, the six others on
// one rising through 100 kips at 0.5 in, 175 at 2 in, 275 at 6 in and 625
// at 20 in. By hand the group carries 3 x 800 + 6 x 200 = 3,600 kips/in up
// to 0.5 in (1,800 kips, its local peak), falls by 6 x 50 - 3 x 133.3 = 100
// kips/in to 1,650 kips at 2 in, then rises by 6 x 25 = 150 kips/in to 2,250
// at 6 in: a load V up to 1,800 settles V / 3,600 in, one above it 2 + (V -
// 1,650) / 150 in. With every pile on the softening curve the group peaks
// at 9 x 400 = 3,600 kips and falls to a plateau of 1,800: nothing carries
// more than 3,600.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

const char* const UNIT_SCALE = "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
const char* const WARNING = "THE GROUP PASSED A PEAK OF ITS RESISTANCE";

std::string scaled(const char* name, double scale) {
    std::string d = wholerun::deck_text(name);
    std::ostringstream s;
    s.precision(17);
    s << "\n1 1 " << scale << " 0 0.0 0.0 0 0 0 0 0\n";
    testsupport::replace_once(d, UNIT_SCALE, s.str());
    return d;
}

// Every pile on the softening curve: the pile records' user axial curve 2
// made curve 1.
std::string all_softening(std::string d) {
    for (std::size_t at = d.find("\n2 2 1 0 2 1 "); at != std::string::npos; at = d.find("\n2 2 1 0 2 1 ", at))
        d.replace(at + 9, 1, "1");
    return d;
}

// The same in 2D: every row on the softening curve.
std::string all_rows_softening(std::string d) {
    const std::string row = "\n2 3 1 0 2 0 0\n";
    for (std::size_t at = d.find(row); at != std::string::npos; at = d.find(row, at)) d.replace(at + 9, 1, "1");
    return d;
}

// A run's reached load, vertical displacement of the cap, the sum of the
// pile-head forces x, y, z (kips) with the sum of their sizes, and whether
// it warned that the group passed a peak.
struct PeakRun {
    wholerun::Reached reached;
    double settlement = 0.0;
    std::array<double, 3> heads{};
    double size = 0.0;
    bool warned = false;
    // The ending's line naming the largest load carried as the group's peak
    // (its percentage of the load, -1 where there is none), and whether
    // any line names a plateau instead.
    double peak_named = -1.0;
    bool plateau_named = false;
    // The first pile head's displacement along x ("DISP. X,IN" or "DISP. X,
    // M" of the global table), on either cap; NAN where the report has none.
    double head = NAN;
};

// The percentage of the load a report line names.
double percent_named(const std::string& line) {
    const std::size_t pct = line.find('%');
    std::size_t from = line.find_last_not_of("0123456789. ", pct - 1);
    from = from == std::string::npos ? 0 : from + 1;
    return std::stod(line.substr(from, pct - from));
}

PeakRun run(const std::string& deck, double load) {
    runtest::RunFolder folder;
    folder.run_engine(deck);
    PeakRun r;
    r.reached = wholerun::reached(runtest::records(folder.file(io::L_STATUS_FILE)), load);
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        if (out[k].find(WARNING) != std::string::npos) r.warned = true;
        if (out[k].find("THE GROUP REACHED A PEAK OF ITS RESISTANCE") != std::string::npos)
            r.peak_named = percent_named(out[k + 1]);
        if (out[k].find("THE GROUP REACHED A PLATEAU") != std::string::npos) r.plateau_named = true;
        if (std::isnan(r.head) && out[k].find("DISP. X,") != std::string::npos)
            r.head = wholerun::numbers(out[k + 1]).at(0);
        if (out[k].find("VERTICAL ,IN") != std::string::npos || out[k].find("VERTICAL,IN") != std::string::npos)
            r.settlement = wholerun::numbers(out[k + 1]).at(0);
        if (out[k].find("FOR. X,") != std::string::npos) {
            const std::vector<double> v = wholerun::numbers(out[k + 1]);
            for (std::size_t i = 0; i < 3 && v.size() == 6; ++i) {
                r.heads[i] += v[i];
                r.size += std::abs(v[i]);
            }
        }
        // A 2D row (DISP.X, DISP.Y, SLOPE, FOR.X, FOR.Y, BM, STRESS, a
        // blank record between) stands for its three piles.
        if (out[k].find("FOR.X,") != std::string::npos && k + 2 < out.size()) {
            const std::vector<double> v = wholerun::numbers(out[k + 2]);
            for (std::size_t i = 0; i < 2 && v.size() == 7; ++i) {
                r.heads[i] += 3.0 * v[3 + i];
                r.size += 3.0 * std::abs(v[3 + i]);
            }
        }
    }
    return r;
}

// The deck's cap made a very stiff plate (2.5 ft of E 3e9 psi on its
// 12 x 12 ft plan, a 4 x 4 mesh): it moves as the rigid cap does.
std::string on_stiff_plate(std::string d) {
    testsupport::replace_once(d, "\n1 3 0 0 0 1 1 ", "\n1 3 0 1 0 1 1 ");
    testsupport::replace_once(d, "\n12.0 12.0 3.0 0.0 0.0 0\n", "\n12.0 12.0 2.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E9 0.2\n");
    return d;
}

// The deck in uplift: its user axial curves turned end for end (each point
// (F, y) made (-F, -y)), its load along x reversed.
std::string in_uplift(std::string d) {
    const std::size_t from = d.find("* USER AXIAL CURVES\n"), to = d.find("* USER TORQUE-ROTATION CURVES");
    std::istringstream in(d.substr(from, to - from));
    std::ostringstream out;
    out.precision(17);
    std::string line;
    std::getline(in, line);
    out << line << '\n';
    int curves = 0;
    in >> curves;
    out << curves << '\n';
    for (int c = 0; c < curves; ++c) {
        int id = 0, points = 0;
        in >> id >> points;
        std::vector<std::pair<double, double>> p(static_cast<std::size_t>(points));
        for (auto& [f, y] : p) in >> f >> y;
        out << id << ' ' << points << '\n';
        for (auto it = p.rbegin(); it != p.rend(); ++it) out << -it->first << ' ' << -it->second << '\n';
    }
    d.replace(from, to - from, out.str());
    testsupport::replace_once(d, "\n10000.0 ", "\n-10000.0 ");
    return d;
}

// The heads carry the load reached, to the digits the report prints.
void expect_balanced(const PeakRun& r, double down, double along_y, double whole, double along_z = 0.0) {
    EXPECT_NEAR(r.heads[0], down, 5e-5 * (r.size + whole));
    EXPECT_NEAR(r.heads[1], along_y, 5e-5 * (r.size + whole));
    EXPECT_NEAR(r.heads[2], along_z, 5e-5 * (r.size + whole));
}

// The grid of loads 1,700 to 2,250 kips: every load completes at the hand
// settlement, those past the peak of 1,800 with the warning, and every state
// balances. Today's fault: 1,850 to 2,100 stopped near 1,780.
TEST(PeakPassing, AGroupWithALocalPeakCarriesEveryLoadItsRisingBranchCarries) {
    for (const double v : {1700.0, 1800.0, 1850.0, 1950.0, 2100.0, 2200.0, 2250.0}) {
        const PeakRun r = run(scaled("local_peak_group_3d.dat", v), v);
        EXPECT_TRUE(r.reached.completed) << v << " stops at " << r.reached.load;
        const double hand = v <= 1800.0 ? v / 3600.0 : 2.0 + (v - 1650.0) / 150.0;
        EXPECT_NEAR(r.settlement, hand, 1e-4 * hand) << v;
        EXPECT_EQ(r.warned, v > 1800.0) << v;
        EXPECT_EQ(r.peak_named, -1.0) << v;
        EXPECT_FALSE(r.plateau_named) << v;
        expect_balanced(r, v, 0.0, v);
    }
}

// The 2D twin: three rows of three piles, the middle row softening, carries
// the same loads at the same settlements.
TEST(PeakPassing, TheTwoDimensionalTwinPassesThePeakAlike) {
    for (const double v : {1700.0, 1900.0, 2250.0}) {
        const PeakRun r = run(scaled("local_peak_group_2d.dat", v), v);
        EXPECT_TRUE(r.reached.completed) << v << " stops at " << r.reached.load;
        const double hand = v <= 1800.0 ? v / 3600.0 : 2.0 + (v - 1650.0) / 150.0;
        EXPECT_NEAR(r.settlement, hand, 1e-4 * hand) << v;
        EXPECT_EQ(r.warned, v > 1800.0) << v;
        expect_balanced(r, v, 0.0, v);
    }
}

// The very stiff plate twin passes the peak as the rigid cap does: every
// load completes, its heads settling the hand figure, those past the peak
// of 1,800 kips with the warning; with every pile softening it stops
// within one halving below 3,600 kips where the rigid cap does, and names
// the group's peak.
TEST(PeakPassing, TheVeryStiffPlateTwinPassesThePeakAsTheRigidCapDoes) {
    for (const double v : {1700.0, 1850.0, 2000.0, 2250.0}) {
        const std::string deck = on_stiff_plate(scaled("local_peak_group_3d.dat", v));
        const PeakRun r = run(deck, v);
        EXPECT_TRUE(r.reached.completed) << v << " stops at " << r.reached.load;
        EXPECT_EQ(r.warned, v > 1800.0) << v;
        EXPECT_FALSE(r.plateau_named) << v;
        const double hand = v <= 1800.0 ? v / 3600.0 : 2.0 + (v - 1650.0) / 150.0;
        EXPECT_NEAR(r.head, hand, 1e-4 * hand) << v;
        expect_balanced(r, v, 0.0, v);
    }
    for (const double v : {3700.0, 4000.0}) {
        const PeakRun plate = run(on_stiff_plate(all_softening(scaled("local_peak_group_3d.dat", v))), v);
        const PeakRun rigid = run(all_softening(scaled("local_peak_group_3d.dat", v)), v);
        EXPECT_FALSE(plate.reached.completed) << v;
        EXPECT_LE(plate.reached.load, 3600.0) << v;
        EXPECT_GE(plate.reached.load, 3600.0 - v / 64.0) << v;
        EXPECT_NEAR(plate.reached.load, rigid.reached.load, v / 64.0) << v;
        EXPECT_NEAR(v * plate.peak_named / 100.0, plate.reached.load, 5e-5 * v) << v;
        EXPECT_FALSE(plate.warned) << v;
        expect_balanced(plate, plate.reached.load, 0.0, v);
    }
}

// Four 16 in pipes, 40 ft, battered 20 degrees outward in soft clay under a
// load straight down (tests/decks/battered_four_outward_soft_clay_3d.dat,
// one kip times the scale factor, and its SI twin): the group's vertical
// resistance peaks near 252 kips a tenth of an inch down, falls as the
// shafts' adhesion softens, and rises again with the tips and the shafts'
// bending, to about 266 kips. Both caps carry every load up to it, the
// very stiff plate twin through the same search past the peak as the rigid
// cap, and their heads settle alike; past it both stop at the same share of the load. The plate
// stopped at 95.31 % of 262 kips naming a plateau: its frontal solution
// weighed the pivot of its vertical movement (a few hundred lb/in near the
// peak) against the largest rotational term of its elements (lb-in), so
// that it took the group's soft vertical tangent for a singular one; and a
// step whose corrections carried the cap beyond its reach was ended as a
// plateau on either cap, without the search past the peak.
TEST(PeakPassing, BothCapsPassTheAxialPeakOfFourPipesBatteredOutward) {
    // The English deck and its SI twin (4.448 kN the unit load, lengths in
    // metres): the same loads, the same settlements in their units.
    struct Twin {
        const char* deck;
        double kips;    // of the report's force unit: 1 in kips, 4.448 in kN
        double inches;  // of the report's length unit: 1 in inches, 0.0254 in metres
        std::vector<double> carried, past;  // loads carried, loads past the capacity
    };
    double english = 0.0;  // the English deck's settlement under 262 kips, in
    for (const Twin& t : {Twin{"battered_four_outward_soft_clay_3d.dat", 1.0, 1.0, {240.0, 252.0, 258.0, 262.0, 266.0},
                               {270.0, 280.0}},
                          Twin{"battered_four_outward_soft_clay_si_3d.dat", 4.4482216152605, 0.0254, {262.0}, {270.0}}}) {
        SCOPED_TRACE(t.deck);
        for (const double v : t.carried) {
            SCOPED_TRACE(v);
            const PeakRun rigid = run(wholerun::scaled_twin(t.deck, v, false), v);
            const PeakRun plate = run(wholerun::scaled_twin(t.deck, v, true), v);
            EXPECT_TRUE(rigid.reached.completed) << rigid.reached.load;
            EXPECT_TRUE(plate.reached.completed) << plate.reached.load;
            EXPECT_FALSE(rigid.plateau_named || plate.plateau_named);
            expect_balanced(rigid, v * t.kips, 0.0, v * t.kips);
            expect_balanced(plate, v * t.kips, 0.0, v * t.kips);
            // The heads settle alike: each head's movement along x printed to
            // five digits, the plate's heads moving with the plate's bending.
            const double r = rigid.head / t.inches;
            const double p = plate.head / t.inches;
            EXPECT_NEAR(p, r, 1e-3 * std::fabs(r) + 1e-5);
            // The SI twin settles as the English deck, 262 kips past the peak.
            if (v == 262.0) {
                if (t.kips == 1.0) {
                    english = r;
                } else {
                    EXPECT_NEAR(r, english, 1e-3 * english);
                }
            }
        }
        // Past the capacity both stop, no lower than one halving below the
        // load that completes, within one halving of each other.
        for (const double v : t.past) {
            SCOPED_TRACE(v);
            const PeakRun rigid = run(wholerun::scaled_twin(t.deck, v, false), v);
            const PeakRun plate = run(wholerun::scaled_twin(t.deck, v, true), v);
            EXPECT_FALSE(rigid.reached.completed);
            EXPECT_FALSE(plate.reached.completed);
            EXPECT_GE(rigid.reached.load, 266.0 - v / 64.0);
            EXPECT_NEAR(plate.reached.load, rigid.reached.load, v / 64.0);
            expect_balanced(rigid, rigid.reached.load * t.kips, 0.0, v * t.kips);
            expect_balanced(plate, plate.reached.load * t.kips, 0.0, v * t.kips);
        }
    }
}

// Nine pipes whose corners and centre soften from 400 kips at 0.5 in to 150
// at 2 in while the four edge mids stiffen through 100, 300 and 600 kips at
// 0.5, 2 and 6 in (tests/decks/local_peak_lateral_share_3d.dat, 10 kips
// down and 0.5 along y times the scale factor): by hand the group carries
// 2,400 kips at 0.5 in (its local peak), 1,950 at 2 in, then 300 kips/in
// more to its capacity of 3,150 at 6 in, so that V down alone between 1,950
// and 3,150 settles 2 + (V - 1,950) / 300 in. Both caps pass the peak with
// the warning and balance: down alone at the hand settlement, and with
// lateral shares of 2, 5 and 10 %, the peak then lower than 240 units, and
// in uplift on the curves turned end for end. There the iterations from the
// first state the search past the peak reaches go round without settling
// (2 and 5 %) or settle on a state that gives way itself, tilting (10 %);
// the search goes on from where they ended to a stable state with every
// pile past 2 in.
TEST(PeakPassing, BothCapsPassTheLocalPeakOfAGroupWhoseEdgesStiffen) {
    const char* const SHARE = "\n10000.0 500.0 0.0 ";
    for (const bool plate : {false, true}) {
        SCOPED_TRACE(plate ? "plate" : "rigid cap");
        for (const double v : {250.0, 312.5}) {
            std::string deck = testsupport::replaced(scaled("local_peak_lateral_share_3d.dat", v), SHARE,
                                                     "\n10000.0 0.0 0.0 ");
            if (plate) deck = on_stiff_plate(deck);
            const PeakRun r = run(deck, v);
            EXPECT_TRUE(r.reached.completed) << v << " stops at " << r.reached.load;
            EXPECT_TRUE(r.warned) << v;
            const double hand = 2.0 + (10.0 * v - 1950.0) / 300.0;
            EXPECT_NEAR(r.head, hand, 1e-4 * hand) << v;
            expect_balanced(r, 1e4 * v, 0.0, 1e4 * v);  // the report in lb
        }
        // The lateral share along y (lb a unit) and the loads that complete with it.
        const std::pair<double, std::vector<double>> shares[] = {{200.0, {297.5}}, {500.0, {262.5, 305.0}},
                                                                 {1000.0, {250.0}}};
        for (const auto& [share, loads] : shares)
            for (const double v : loads) {
                std::ostringstream load;
                load << "\n10000.0 " << share << " 0.0 ";
                std::string deck =
                    testsupport::replaced(scaled("local_peak_lateral_share_3d.dat", v), SHARE, load.str());
                if (plate) deck = on_stiff_plate(deck);
                const PeakRun r = run(deck, v);
                EXPECT_TRUE(r.reached.completed) << v << " with " << share << " along y stops at " << r.reached.load;
                EXPECT_TRUE(r.warned) << v << " with " << share << " along y";
                expect_balanced(r, 1e4 * v, share * v, 1e4 * v);
            }
        // The same in uplift, its curves turned end for end.
        for (const double v : {305.0}) {
            std::string deck = in_uplift(scaled("local_peak_lateral_share_3d.dat", v));
            if (plate) deck = on_stiff_plate(deck);
            const PeakRun r = run(deck, v);
            EXPECT_TRUE(r.reached.completed) << v << " in uplift stops at " << r.reached.load;
            EXPECT_TRUE(r.warned) << v << " in uplift";
            expect_balanced(r, -1e4 * v, 500.0 * v, 1e4 * v);
        }
    }
}

// The same group in load increments of 0.1: the lateral share of 2 % along
// y, and of 5 % at 45 degrees with its share written to twelve digits and
// to seventeen, each completes past the peak on both caps, with the warning,
// balanced; the two 45-degree decks, a last digit apart, settle alike. Past
// the capacity of 315 units (every pile on its plateau: 5 x 150 + 4 x 600
// kips) at 45 degrees the run stops within one halving (L/64) below it.
// There the iterations from the first state past the peak had been thrown
// back across it or out along the flat ends of the curves by corrections
// that grew the unbalance, kept whole as a Newton correction from afar is.
TEST(PeakPassing, BothCapsPassTheLocalPeakInSmallIncrementsWhateverTheLastDigit) {
    const char* const SHARE = "\n10000.0 500.0 0.0 0.0 ";
    auto deck_of = [&](double v, const char* share, bool plate) {
        std::string d = testsupport::replaced(scaled("local_peak_lateral_share_3d.dat", v), SHARE, share);
        testsupport::replace_once(d, "\n1e-05 1e-06 0.25 0.01\n", "\n1e-05 1e-06 0.1 0.01\n");
        return plate ? on_stiff_plate(d) : d;
    };
    struct Share {
        const char* record;
        double y, z;
    };
    const Share two_y{"\n10000.0 200.0 0.0 0.0 ", 200.0, 0.0};
    const Share rounded{"\n10000.0 353.553390593 0.0 353.553390593 ", 353.553390593, 353.553390593};
    const Share exact{"\n10000.0 353.5533905932738 0.0 353.5533905932738 ", 353.5533905932738, 353.5533905932738};
    for (const bool plate : {false, true}) {
        SCOPED_TRACE(plate ? "plate" : "rigid cap");
        const std::pair<Share, double> passing[] = {{two_y, 297.5}, {rounded, 292.5}, {exact, 292.5}};
        std::vector<double> settled;
        for (const auto& [share, v] : passing) {
            const std::string deck = deck_of(v, share.record, plate);
            const PeakRun r = run(deck, v);
            EXPECT_TRUE(r.reached.completed) << v << share.record << " stops at " << r.reached.load;
            EXPECT_TRUE(r.warned) << v << share.record;
            expect_balanced(r, 1e4 * v, share.y * v, 1e4 * v, share.z * v);
            settled.push_back(r.head);
        }
        EXPECT_NEAR(settled[1], settled[2], 1e-4 * settled[2]);
        const double v = 335.0;
        const PeakRun past = run(deck_of(v, exact.record, plate), v);
        EXPECT_FALSE(past.reached.completed);
        EXPECT_LE(past.reached.load, 315.0);
        EXPECT_GE(past.reached.load, 315.0 - v / 64.0);
        expect_balanced(past, 1e4 * past.reached.load, exact.y * past.reached.load, 1e4 * v,
                        exact.z * past.reached.load);
    }
}

// Every pile softening: loads up to the peak of 3,600 kips complete, with no
// warning; past it, the run stops within one halving (L/64) of 3,600, no
// state beyond being found, and its ending names the load reached as the
// group's peak.
TEST(PeakPassing, AGroupWhoseEveryPileSoftensStopsAtItsPeak) {
    for (const double v : {3550.0, 3600.0, 3700.0, 4000.0}) {
        const PeakRun r = run(all_softening(scaled("local_peak_group_3d.dat", v)), v);
        EXPECT_FALSE(r.warned) << v;
        EXPECT_FALSE(r.plateau_named) << v;
        if (v <= 3600.0) {
            EXPECT_TRUE(r.reached.completed) << v << " stops at " << r.reached.load;
            EXPECT_EQ(r.peak_named, -1.0) << v;
        } else {
            EXPECT_FALSE(r.reached.completed) << v;
            EXPECT_LE(r.reached.load, 3600.0) << v;
            EXPECT_GE(r.reached.load, 3600.0 - v / 64.0) << v;
            EXPECT_NEAR(v * r.peak_named / 100.0, r.reached.load, 5e-5 * v) << v;
        }
        expect_balanced(r, r.reached.load, 0.0, v);
    }
}

// The 2D twin with every row softening stops at the same part of the load
// as the 3D group, and names it as the group's peak: within one halving
// below 3 x 3 x 400 = 3,600 kips.
TEST(PeakPassing, TheTwoDimensionalTwinOfAGroupWhoseEveryPileSoftensNamesItsPeak) {
    for (const double v : {3700.0, 4000.0}) {
        const PeakRun two = run(all_rows_softening(scaled("local_peak_group_2d.dat", v)), v);
        const PeakRun three = run(all_softening(scaled("local_peak_group_3d.dat", v)), v);
        EXPECT_FALSE(two.reached.completed) << v;
        EXPECT_LE(two.reached.load, 3600.0) << v;
        EXPECT_GE(two.reached.load, 3600.0 - v / 64.0) << v;
        EXPECT_EQ(two.reached.load, three.reached.load) << v;
        EXPECT_NEAR(v * two.peak_named / 100.0, two.reached.load, 5e-5 * v) << v;
        EXPECT_FALSE(two.plateau_named) << v;
        expect_balanced(two, two.reached.load, 0.0, v);
    }
}

// Nine fixed pipes in stiff clay, 650 down and 1,550 along y stepped
// together: past about 0.78 of that load the piles the moment pushes down
// pass the peaks of their generated axial curves and the group gives way
// along a settlement with a tilt; a state beyond carries the load a little
// further, to a second peak near 0.80 (in increments of 0.01 a run of 0.80
// or 0.90 passes the first at 0.783 with the warning and stops at 0.799).
// Swept by scale: 0.78 completes, 0.79 completes past the first peak; 0.80,
// 0.82, 0.85, 0.90 and 1.0 stop between 0.787 and 0.797. The load that
// completes and the whole load, which stops within one halving (L/64) of
// it.
TEST(PeakPassing, AProportionalPathStopsWithinOneHalvingOfTheLoadsThatComplete) {
    const double completes = 0.79;
    const PeakRun below = run(scaled("proportional_pipes_stiff_clay_3d.dat", completes), completes);
    EXPECT_TRUE(below.reached.completed) << "stops at " << below.reached.load;
    expect_balanced(below, 650.0 * completes, 1550.0 * completes, 1700.0 * completes);
    const PeakRun whole = run(scaled("proportional_pipes_stiff_clay_3d.dat", 1.0), 1.0);
    EXPECT_FALSE(whole.reached.completed);
    EXPECT_GE(whole.reached.load, completes - 1.0 / 64.0);
    expect_balanced(whole, 650.0 * whole.reached.load, 1550.0 * whole.reached.load, 1700.0);
}

}  // namespace
}  // namespace pilecap
