// One elastic 12 in pile, fixed to a cap embedded 4 ft, on its own user p-y
// curves (tests/decks/embedded_cap_user_curves_2d.dat and its 3D twin
// _3d.dat), pushed along y at a family of loads from half to twice the
// decks' 60,000 lb. The cap resists with the equivalent lateral load of the
// pile's own curve at the cap level, read at the cap's lateral movement y:
// the ground lies 48 in above the origin, more than the cap thickness of
// 24 in, so the pressure runs from Q / 2 at the cap top to Q at the origin
// and R = (Q + Q / 2) / 2 x 24 = 18 Q(y), Q the curve (0, 0), (0.02, 150),
// (0.2, 600), (1, 1200), (5, 1500) in (in, lb/in), linear between its
// points. Both the pile's resistance and the cap's keep rising with y
// all along the loads tried: no state of the group lies past a peak of its
// resistance, and the 2D and the 3D solver solve one problem.
//
// So at every load both complete, neither warns that the group passed a
// peak, the cap moves alike in both (each step closes to 1e-5 of its
// total; the 3D cap prints five decimals, the 2D one five or six
// significant digits), the printed cap resistance is 18 Q at the printed
// movement (six digits), and the pile head and the cap together carry the
// load. The 2D deck runs with its smallest increment 0.01 and with 0.02.
// The mirror image (the load along -y) moves the cap the same length the
// other way; the 2D table prints the cap's force with its sign along y,
// the 3D one its size.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

#include "physics/own_cap_curve.h"
#include "physics/printed_run.h"

namespace physics {
namespace own_curves_twins {

constexpr double DECK_LOAD = 60000.0;  // lb along y

std::string deck_text(const std::string& name) {
    return read_file(fs::path(PILECAP_TEST_DIR) / "decks" / (name + ".dat"));
}

// Replaces the one record `from` of the deck by `to`.
void replace_record(std::string& deck, const std::string& from, const std::string& to) {
    const std::size_t at = deck.find("\n" + from + "\n");
    ASSERT_NE(at, std::string::npos) << from;
    deck.replace(at + 1, from.size(), to);
}

// The deck `dims` ("2d", "3d") with its load scaled by f and its smallest
// load increment min_increment.
std::string family_deck(const std::string& dims, double f, const char* min_increment) {
    std::string deck = deck_text("embedded_cap_user_curves_" + dims);
    std::ostringstream scale;
    scale << std::setprecision(17) << "1 1 " << f << " 0 0.0 0.0 0 0 0 0 0";
    replace_record(deck, "1 1 1.0 0 0.0 0.0 0 0 0 0 0", scale.str());
    replace_record(deck, "1.0E-5 1.0E-5 0.25 0.01", std::string("1.0E-5 1.0E-5 0.25 ") + min_increment);
    return deck;
}

struct Outcome {
    bool ok = false;
    double y = 0.0, cap = 0.0, piles_y = 0.0;
};

// Runs the deck and checks what every run of the family keeps: completed,
// no warning of a passed peak, the cap's resistance 18 Q(y) at the printed
// movement, the pile and the cap carrying f times the load.
Outcome run_one(const std::string& label, const std::string& deck, double f, bool two_d) {
    Outcome o;
    const fs::path dir = fs::path(PILECAP_BINARY_DIR) / "own_curves_twins_runs" / label;
    const PrintedRun r = run_printed(label, deck, dir);
    const Point* p = nullptr;
    for (const Point& q : r.points)
        if (q.kind == PointKind::total && !q.piles.empty()) p = &q;
    EXPECT_NE(p, nullptr) << label;
    if (p == nullptr) return o;
    EXPECT_EQ(p->code, 1) << label << ": the group carries the load whole";
    for (const auto* lines : {&r.results, &r.log})
        for (const std::string& l : *lines) EXPECT_FALSE(has(l, "PASSED A PEAK")) << label << ": " << l;
    EXPECT_TRUE(p->cap_force) << label;
    if (p->disp.size() < 2 || p->piles.empty() || r.echo.piles.empty()) return o;
    o.y = std::fabs(p->disp[1]);
    EXPECT_GT(p->disp[1] * f, 0.0) << label << ": the cap moves along the load";
    if (two_d) {
        EXPECT_GT(p->cap_fy * f, 0.0) << label << ": the cap's force is printed along the load";
    }
    o.cap = std::fabs(p->cap_fy);
    for (std::size_t i = 0; i < p->piles.size() && i < r.echo.piles.size(); ++i)
        if (p->piles[i].force.size() > 1) o.piles_y += r.echo.piles[i].count * p->piles[i].force[1];
    const double R = 18.0 * own_curve_p(o.y);
    EXPECT_NEAR(o.cap, R, 1e-4 * R) << label << ": the cap resists at the movement printed";
    const double load = f * DECK_LOAD;
    EXPECT_NEAR(o.piles_y + std::copysign(o.cap, load), load, 1e-4 * std::fabs(load)) << label << ": the load is carried";
    o.ok = true;
    return o;
}

class OwnCurvesTwins : public ::testing::TestWithParam<double> {};

TEST_P(OwnCurvesTwins, TheTwoDimensionalCapMovesAsItsTwinWithoutAPeak) {
    const double f = GetParam();
    std::ostringstream tag;
    tag << (f < 0.0 ? "minus" : "f") << std::lround(std::fabs(f) * 100.0);
    const Outcome three = run_one("three_" + tag.str(), family_deck("3d", f, "0.02"), f, false);
    ASSERT_TRUE(three.ok);
    for (const char* min_increment : {"0.01", "0.02"}) {
        const std::string label = "two_" + tag.str() + "_min" + std::string(min_increment).substr(2);
        const Outcome two = run_one(label, family_deck("2d", f, min_increment), f, true);
        ASSERT_TRUE(two.ok) << label;
        EXPECT_NEAR(two.y, three.y, 1e-4 * three.y) << label;
        EXPECT_NEAR(two.cap, three.cap, 1e-4 * three.cap) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(Loads, OwnCurvesTwins, ::testing::Values(0.5, 0.75, 1.0, 1.25, 1.5, 2.0, -1.0),
                         [](const ::testing::TestParamInfo<double>& i) {
                             return std::string(i.param < 0.0 ? "Minus" : "") + "Load" +
                                    std::to_string(std::lround(std::fabs(i.param) * 100.0)) + "Percent";
                         });

}  // namespace own_curves_twins
}  // namespace physics
