// Cap load at the origin: combination resultants, specified cap conditions,
// the pile-head share of distributed loads, RESULTANT2 and PURETORSION,
// against hand-worked moments r x F.
#include <gtest/gtest.h>

#include "driver/driver_fixture.h"
#include "model/cap_load.h"
#include "model/pile_load_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace testing_driver;

void expect_vec(const CapVector& v, const CapVector& want, double tol = 1e-12) {
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(v[k], want[k], tol) << "component " << k + 1;
}

TEST(CombinationResultant, NoTermsOrOnlyCasesWithCapConditionsGiveZero) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{100.0, 5.0, 0, 0, 0, 0, 1.0, 2.0, 3.0});
    input_records.tables.load_cases(i).has_cap_conditions = 1;
    const int c0 = add_combination({});
    const int c1 = add_combination({{i, 1.0}, {i, 2.0}});
    CapVector out;
    out.fill(7.0);
    COMBRESULT(c0, out);
    expect_vec(out, {});
    out.fill(7.0);
    COMBRESULT(c1, out);
    expect_vec(out, {});
}

TEST(CombinationResultant, SameCaseTwiceWithScaleFactorGivesThreeTimesTheCase) {
    fresh_model(3, 1);
    const int i = add_case();
    input_records.tables.load_cases(i).scale_factor = 2.0;
    // V = 10, Hy = 4, Hz = 1 at (x, y, z) = (1, 2, 3); moments Mz 5.
    add_conc_load(i, ConcentratedLoad{10.0, 4.0, 5.0, 1.0, 0.0, 0.0, 1.0, 2.0, 3.0});
    const int c = add_combination({{i, 1.0}, {i, 0.5}});
    CapVector out;
    COMBRESULT(c, out);
    // Case resultant: F = (10, 4, 1); Mx = y Fz - z Fy = 2 - 12 = -10;
    // My = z Fx - x Fz = 30 - 1 = 29; Mz = 5 + x Fy - y Fx = 5 + 4 - 20 = -11.
    // Factor 1.5 x scale 2 = 3.
    expect_vec(out, {30.0, 12.0, 3.0, -30.0, 87.0, -33.0});
}

TEST(CaseResultant, LateralLoadAboveTheOriginGivesTorsionIn3DAndNothingIn2D) {
    fresh_model(3, 1);
    const int i = add_case();
    add_conc_load(i, ConcentratedLoad{0.0, 10.0, 0, 0, 0, 0, 0.0, 0.0, 5.0});
    CapVector r;
    conc_load_resultant(i, r);
    expect_vec(r, {0.0, 10.0, 0.0, -50.0, 0.0, 0.0});
    input_records.lists.run_control.analysis_type = 2;
    conc_load_resultant(i, r);
    expect_vec(r, {0.0, 10.0, 0.0, 0.0, 0.0, 0.0});
}

TEST(CapConditions, KindsDecideWhichValuesPassIn3D) {
    fresh_model(3, 1);
    const int i = add_case();
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.has_cap_conditions = 1;
    lc.scale_factor = 2.0;
    CapCondition& cc = lc.cap_conditions;
    // input order X, Y, rot Z, Z, rot Y, rot X
    cc.dof_kind = {0, 2, 1, 1, 0, 1};
    cc.displacement = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
    cc.load = {10.0, 20.0, 30.0, 40.0, 50.0, 60.0};
    cc.location = {1.0, 2.0, 3.0};
    CapVector load, pl, disp, loc;
    DofKinds kinds{};
    LCCAPCOND(i, load, pl, disp, loc, kinds);
    // 3D order (X, Y, Z, rot X, rot Y, rot Z): kinds (0, 2, 1, 1, 0, 1).
    EXPECT_EQ(kinds, (DofKinds{0, 2, 1, 1, 0, 1}));
    // displacements kept where the kind is not 1, x 2
    expect_vec(disp, {0.2, 0.4, 0.0, 0.0, 1.0, 0.0});
    // loads kept where the kind is not 0, x 2: PX 0, PY 40, PZ 80, MX 120, MY 0, MZ 60
    expect_vec(pl, {0.0, 40.0, 80.0, 120.0, 0.0, 60.0});
    expect_vec(loc, {1.0, 2.0, 3.0, 0.0, 0.0, 0.0});
    // unscaled PY 20, PZ 40 at (1, 2, 3): Mx = 60 - 3 x 20 + 2 x 40 = 80;
    // My = 0 + 3 x 0 - 1 x 40 = -40; Mz = 30 - 2 x 0 + 1 x 20 = 50; then x 2.
    expect_vec(load, {0.0, 40.0, 80.0, 160.0, -80.0, 100.0});
}

TEST(CapConditions, LoadAtAnOffsetPointIn2D) {
    fresh_model(2, 1);
    const int i = add_case();
    LoadCase& lc = input_records.tables.load_cases(i);
    lc.has_cap_conditions = 1;
    CapCondition& cc = lc.cap_conditions;
    cc.dof_kind = {1, 1, 1, 7, 7, 7};
    cc.load = {0.0, 4.0, 2.0, 9.0, 9.0, 9.0};
    cc.location = {3.0, 0.0, 0.0};
    CapVector load, pl, disp, loc;
    DofKinds kinds{};
    kinds.fill(-5);
    LCCAPCOND(i, load, pl, disp, loc, kinds);
    // PY = 4 at x = 3: Mz at origin = 2 + 12; the point load keeps MZ alone in place 3.
    expect_vec(load, {0.0, 4.0, 0.0, 0.0, 0.0, 14.0});
    expect_vec(pl, {0.0, 4.0, 2.0, 0.0, 0.0, 0.0});
    EXPECT_EQ(kinds, (DofKinds{1, 1, -5, -5, -5, 1}));
}

TEST(CapConditions, CaseWithoutConditionsClearsTheArrays) {
    fresh_model(3, 1);
    const int i = add_case();
    CapVector load, pl, disp, loc;
    load.fill(1.0); pl.fill(1.0); disp.fill(1.0); loc.fill(1.0);
    DofKinds kinds{3, 3, 3, 3, 3, 3};
    LCCAPCOND(i, load, pl, disp, loc, kinds);
    expect_vec(load, {});
    expect_vec(pl, {});
    expect_vec(disp, {});
    expect_vec(loc, {});
    EXPECT_EQ(kinds, (DofKinds{3, 3, 3, 3, 3, 3}));
}

TEST(DistributedLoadShare, VerticalPileCarriesTheTotalIntoFx) {
    for (int dims : {2, 3}) {
        fresh_model(dims, 2);
        derived_tables.tables.pile_table.cor_x(2) = 1.0;
        derived_tables.tables.pile_table.cor_y(2) = 2.0;
        derived_tables.tables.pile_table.cor_z(2) = 3.0;
        pile_load_state.dist_load_profile.pile_total(2) = 10.0;
        pile_load_state.dist_load_profile.totals_flag = 1;
        CapVector load{};
        load[0] = 1.0;
        DLOADRESULT(load);
        // F = (10, ~0, ~0) at (1, 2, 3): Mz = -y T = -20; in 3D My = z T = 30.
        if (dims == 3)
            expect_vec(load, {11.0, 0.0, 0.0, 0.0, 30.0, -20.0}, 1e-12);
        else
            expect_vec(load, {11.0, 0.0, 0.0, 0.0, 0.0, -20.0}, 1e-12);
        pile_load_state.dist_load_profile.totals_flag = 0;
        CapVector same{};
        DLOADRESULT(same);
        expect_vec(same, {});
    }
}

TEST(DistributedLoadShare, BatteredPileIn2DSplitsTheTotal) {
    fresh_model(2, 1);
    derived_tables.tables.pile_table.slope(1) = PI / 6;  // 30 degrees from the vertical
    derived_tables.tables.pile_table.cor_y(1) = 2.0;
    pile_load_state.dist_load_profile.pile_total(1) = 10.0;
    pile_load_state.dist_load_profile.totals_flag = 1;
    CapVector load{};
    DLOADRESULT(load);
    // a = 60 degrees: F = (10 sin 60, 10 cos 60) = (8.660254..., 5); Mz = 0 x 5 - 2 x 8.66...
    const double f1 = 10.0 * std::sqrt(3.0) / 2.0;
    expect_vec(load, {f1, 5.0, 0.0, 0.0, 0.0, -2.0 * f1}, 1e-12);
}

TEST(Resultant2, SmallComponentsCountAsZero) {
    EXPECT_DOUBLE_EQ(RESULTANT2(1e-25, 3.0), 3.0);
    EXPECT_DOUBLE_EQ(RESULTANT2(3.0, 4.0), 5.0);
    EXPECT_DOUBLE_EQ(RESULTANT2(-3.0, -4.0), 5.0);
    EXPECT_DOUBLE_EQ(RESULTANT2(1e-25, -1e-25), 0.0);
}

TEST(PureTorsion, OnlyMxAbove1e14) {
    struct C { CapVector v; bool want; };
    const C cases[] = {
        {{0, 0, 0, 5, 0, 0}, true},
        {{1e-15, 0, 0, 5, 0, 0}, true},
        {{0, 0, 0, -5, 0, 1e-14}, true},
        {{0, 2e-14, 0, 5, 0, 0}, false},
        {{0, 0, 0, 1e-14, 0, 0}, false},
        {{0, 0, 0, 0, 0, 0}, false},
        {{0, 0, 0, 5, 3, 0}, false},
    };
    for (const C& c : cases) EXPECT_EQ(PURETORSION(c.v), c.want) << c.v[1] << " " << c.v[3];
}

}  // namespace
}  // namespace pilecap
