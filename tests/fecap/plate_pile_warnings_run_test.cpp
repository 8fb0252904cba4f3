// A pile past the end of its axial curve under a plate is named as it is
// under the rigid cap. The group: four fixed-head 12 in pipes on a 6 ft
// square, three on linear axial curves of 1e5 lb/in, the fourth on a curve
// flat at 67.4 kips past 0.1 in that ends at 0.787 in; 292 kips down at the
// cap's origin. Three linear piles alone would settle 292 / 300 = 0.97 in,
// past the fourth curve's end, where it carries nothing: the cap tilts
// towards it, and both caps carry the load on the other three with the
// fourth warned of "APPARENT FAILURE IN BEARING". The very stiff plate is
// the cap 2.5 ft thick of E 3e9 psi.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cap/whole_runs.h"
#include "io/file_units.h"
#include "run/run_fixture.h"
#include "support/deck_runs.h"

namespace pilecap {
namespace {

std::string four_heads(bool plate) {
    std::string d = runtest::read_file(std::string(PILECAP_TEST_DIR) + "/decks/four_heads_one_curve_ending_3d.dat");
    if (plate) {
        testsupport::replace_once(d, "\n1 3 0 0 0 1 1 0", "\n1 3 0 1 0 1 1 0");
        testsupport::replace_once(d, "\n9.0 9.0 4.0 0.0 0.0 0\n", "\n9.0 9.0 2.5 0.0 0.0 0\n0.0 0.0 4 4 3.0E9 0.2\n");
    }
    return d;
}

// The warning blocks of a report: each record that names an apparent
// failure and the record after it (the displacement past the curve's end).
std::vector<std::string> failure_warnings(const std::vector<std::string>& recs) {
    std::vector<std::string> w;
    for (std::size_t k = 0; k + 1 < recs.size(); ++k)
        if (recs[k].find("APPARENT FAILURE") != std::string::npos) {
            w.push_back(recs[k]);
            w.push_back(recs[k + 1]);
        }
    return w;
}

// The axial head forces of the piles, in the report's order (global x of
// each "FOR. X," block).
std::vector<double> head_axial_forces(const std::vector<std::string>& out) {
    std::vector<double> f;
    for (std::size_t k = 0; k + 1 < out.size(); ++k) {
        if (out[k].find("FOR. X,") == std::string::npos) continue;
        const std::vector<double> v = wholerun::numbers(out[k + 1]);
        if (v.size() == 6) f.push_back(v[0]);
    }
    return f;
}

TEST(PlatePileWarnings, APilePastTheEndOfItsAxialCurveIsNamedAsUnderTheRigidCap) {
    std::vector<std::string> warnings[2];
    for (int plate = 0; plate < 2; ++plate) {
        SCOPED_TRACE(plate ? "plate" : "rigid cap");
        runtest::RunFolder f;
        EXPECT_EQ(f.run_engine(four_heads(plate != 0)), 0);
        const std::vector<std::string> out = runtest::records(f.file(io::L_RESULTS_REPORT));
        warnings[plate] = failure_warnings(out);
        ASSERT_EQ(warnings[plate].size(), 2u);
        EXPECT_NE(warnings[plate][0].find("APPARENT FAILURE IN BEARING"), std::string::npos);
        EXPECT_NE(warnings[plate][0].find("PILE GROUP    4"), std::string::npos);
        // The runtime log names it too.
        EXPECT_EQ(failure_warnings(runtest::records(f.file(io::L_RUNTIME_LOG))).size(), 2u);
        // The three others carry the whole load; the fourth nothing.
        const std::vector<double> axial = head_axial_forces(out);
        ASSERT_EQ(axial.size(), 4u);
        EXPECT_NEAR(axial[0] + axial[1] + axial[2] + axial[3], 292000.0, 292.0);
        EXPECT_NEAR(axial[3], 0.0, 1e-6 * 292000.0);
    }
    EXPECT_EQ(warnings[0], warnings[1]);
}

}  // namespace
}  // namespace pilecap
