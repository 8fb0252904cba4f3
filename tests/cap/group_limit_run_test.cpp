// Whole runs that stop short of their load: where the group's resistance
// levels off on the plateaus of its piles' curves, the ending names the
// largest load carried as the group's plateau, on the results report and
// the runtime log, within one halving (the whole load / 64) of the hand
// capacity; a run that stops for another reason (here the iteration limit
// where the group carries more) names no peak and no plateau. The group
// whose every pile softens is in peak_passing_run_test.cpp.
//
// Hand capacities: the plateau layouts put every pile on an axial curve
// flat at 500 kN past 1 m (tests/decks/capacity_plateau_*_3d.dat), so that
// the group carries at most 4, 6 or 9 x 500 kN down; the 2D battered rows
// carry 535 to 536 kips (the capacity table of
// capacity_families_run_test.cpp).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace group_limit_runs {

const char* const PEAK = "THE GROUP REACHED A PEAK OF ITS RESISTANCE";
const char* const PLATEAU = "THE GROUP REACHED A PLATEAU OF ITS RESISTANCE";

// The deck `name` with its load case's scale factor set to `load` (the
// deck's unit-scale record given as `unit`), and optionally its record a
// replaced.
std::string deck_at(const char* name, const char* unit, double load, const char* record_a = nullptr,
                    const char* new_record_a = nullptr) {
    std::string d = wholerun::deck_text(name);
    std::ostringstream s;
    s.precision(17);
    s << "\n1 1 " << load << " 0 0.0 0.0 0 0 0 0 0\n";
    testsupport::replace_once(d, unit, s.str());
    if (record_a != nullptr) testsupport::replace_once(d, record_a, new_record_a);
    return d;
}

// What the ending of a run says: the part of the load reached ("RESULTS
// ARE FOR"), and for each report the lines naming a peak or a plateau with
// the percentage they name.
struct Named {
    int lines = 0;
    double percent = -1.0;
};

struct Ending {
    double reached = -1.0;  // percent, -1 where the run completed
    Named peak, plateau, log_peak, log_plateau;
};

double percent_on(const std::string& line) {
    const std::size_t pct = line.find('%');
    std::size_t from = line.find_last_not_of("0123456789.- ", pct - 1);
    from = from == std::string::npos ? 0 : from + 1;
    return std::stod(line.substr(from, pct - from));
}

void read_named(const std::vector<std::string>& lines, Named& peak, Named& plateau) {
    for (std::size_t k = 0; k + 1 < lines.size(); ++k)
        for (Named* n : {&peak, &plateau})
            if (lines[k].find(n == &peak ? PEAK : PLATEAU) != std::string::npos) {
                ++n->lines;
                EXPECT_NE(lines[k + 1].find("LARGEST LOAD CARRIED"), std::string::npos) << lines[k + 1];
                n->percent = percent_on(lines[k + 1]);
            }
}

Ending run_ending(const std::string& deck) {
    runtest::RunFolder folder;
    EXPECT_EQ(folder.run_engine(deck), 0);
    Ending e;
    const std::vector<std::string> out = runtest::records(folder.file(io::L_RESULTS_REPORT));
    for (const std::string& l : out)
        if (l.find("RESULTS ARE FOR") != std::string::npos) e.reached = percent_on(l);
    read_named(out, e.peak, e.plateau);
    read_named(runtest::records(folder.file(io::L_RUNTIME_LOG)), e.log_peak, e.log_plateau);
    return e;
}

const char* const UNIT_0 = "\n0 1 1.0 0 0.0 0.0 0 0 0 0 0\n";
const char* const UNIT_1 = "\n1 1 1.0 0 0.0 0.0 0 0 0 0 0\n";

struct PlateauCase {
    const char* deck;
    double load;
    double low, high;  // the hand capacity
};

// Past the capacity of each plateau layout, rigid cap in 3D and the 2D
// rows: the ending names the load reached as the plateau, once on each
// report, within one halving below the hand capacity.
TEST(GroupLimitEnding, AStopOnThePlateausOfThePilesNamesTheGroupsPlateau) {
    const PlateauCase cases[] = {
        {"capacity_plateau_nine_3d.dat", 6000.0, 4500.0, 4500.0},
        {"capacity_plateau_four_3d.dat", 2400.0, 2000.0, 2000.0},
        {"capacity_plateau_six_3d.dat", 3600.0, 3000.0, 3000.0},
        // The rows' capacity is known by hand only to 535-536 kips: the load
        // is chosen so that no step tried lies inside that band (at 700 the
        // last step tries 535.9, which the group may carry far along its
        // plateau, and the ending rightly names nothing).
        {"capacity_battered_rows_2d.dat", 750.0, 535.0, 536.0},
    };
    for (const PlateauCase& c : cases) {
        SCOPED_TRACE(c.deck);
        const Ending e = run_ending(deck_at(c.deck, UNIT_0, c.load));
        ASSERT_GT(e.reached, 0.0);
        EXPECT_EQ(e.plateau.lines, 1);
        EXPECT_EQ(e.log_plateau.lines, 1);
        EXPECT_EQ(e.peak.lines + e.log_peak.lines, 0);
        EXPECT_EQ(e.plateau.percent, e.reached);
        EXPECT_EQ(e.log_plateau.percent, e.reached);
        const double named = c.load * e.plateau.percent / 100.0;
        EXPECT_GE(named, c.low - c.load / 64.0);
        EXPECT_LE(named, c.high + 5e-5 * c.load);  // printed to 0.01 % of the load
    }
}

// A run that stops on the iteration limit where the group carries more says
// neither (a stop on a pile solution that does not close: the 3D battered
// group of stopped_short_run_test.cpp). The nine piles of the local-peak
// deck, all on the stiffening curve (200 kips/in each up to 0.5 in, then
// 50), under 1,350 kips with one cap iteration a step: a step converges in
// one correction only on a straight stretch, so the run stops within one
// halving below the corner at 9 x 100 = 900 kips, where the group goes on
// gaining.
TEST(GroupLimitEnding, AStopOnTheIterationLimitNamesNoPeakNorPlateau) {
    std::string stiff = deck_at("local_peak_group_3d.dat", UNIT_1, 1350.0, "\n1 0 1 1 0 100 100\n",
                                "\n1 0 1 1 0 1 100\n");
    const std::string softening = "\n2 2 1 0 1 1 ";
    for (std::size_t at = stiff.find(softening); at != std::string::npos; at = stiff.find(softening, at))
        stiff.replace(at + 9, 1, "2");
    const Ending e = run_ending(stiff);
    ASSERT_GT(e.reached, 0.0);
    EXPECT_EQ(e.peak.lines + e.plateau.lines + e.log_peak.lines + e.log_plateau.lines, 0);
    EXPECT_LE(1350.0 * e.reached / 100.0, 900.0);
    EXPECT_GE(1350.0 * e.reached / 100.0, 900.0 - 1350.0 / 64.0);
}

}  // namespace group_limit_runs
}  // namespace pilecap
