// Pile-properties table of the echo: texts against the gfortran reference,
// and the property sets and segments, moment-curvature numbers and cap
// member set it builds, with hand-worked values.
#include <cmath>

#include "echo/echo_tables.h"
#include "model/property_sets.h"
#include "echo_fixture.h"
#include "model/run_status_state.h"
#include "support/layers.h"

namespace {

using namespace pilecap;
using echotest::EchoTest;
using echotest::expected;

void set_sections(int p, int n_increments, double length, int install, std::initializer_list<PileSection> secs) {
    PileProperty& s = input_records.tables.pile_properties(p);
    s.n_sections = static_cast<std::int32_t>(secs.size());
    s.n_increments = n_increments;
    s.length = length;
    s.install_type = install;
    int j = 0;
    for (const PileSection& x : secs) s.sections(++j) = x;
}

// Elastic section with its top copied to the bottom.
CrossSection& elastic(int s, int klass, const char* name, SectionEnd top) {
    CrossSection& c = input_records.lists.cross_sections(s);
    c.section_class = klass;
    c.name = name;
    c.top = top;
    c.bottom = top;
    return c;
}

CrossSection& nonlinear(int s, int type, const char* name, SectionEnd top) {
    CrossSection& c = input_records.lists.cross_sections(s);
    c.nonlinear = 1;
    c.nl.nl_type = type;
    c.name = name;
    c.top = top;
    c.bottom = top;
    return c;
}

SectionEnd end_values(double d, double area, double iz, double iy, double gj, double mn, double vn, double e,
                      double perimeter) {
    SectionEnd x;
    x.diameter = d;
    x.area = area;
    x.iz = iz;
    x.iy = iy;
    x.gj = gj;
    x.moment_capacity = mn;
    x.shear_capacity = vn;
    x.modulus = e;
    x.perimeter = perimeter;
    return x;
}

// 2D English model of the reference program (inches and pounds).
void model_2d() {
    input_records.lists.n_property_sets = 2;
    set_sections(1, 30, 600, 1, {{0, 240, 1}, {240, 600, 2}});
    set_sections(2, 40, 480, 2, {{0, 480, 3}});
    input_records.lists.n_cross_sections = 4;
    input_records.lists.cross_sections.resize(4);
    input_records.lists.n_mphi_sets = 2;

    SectionEnd g = end_values(24, 100, 5000, 0, 0, 2.0e6, 5.0e4, 29.0e6, 75.4);
    g.shear_modulus = 11.2e6;
    elastic(1, 0, "GENERAL 24IN", g).mn_flag = 1;

    SectionEnd top = end_values(24, 72, 4800, 0, 0, 0, 0, 29.0e6, 75.4);
    top.inner_diameter = 22;
    SectionEnd bot = end_values(18, 53.4, 2000, 0, 0, 0, 0, 29.0e6, 56.5);
    bot.inner_diameter = 16;
    CrossSection& pipe = elastic(2, 1, "TAPERED PIPE", top);
    pipe.tapered = 1;
    pipe.bottom = bot;

    CrossSection& shaft = nonlinear(3, 2, "SHAFT 36IN", end_values(36, 1017.9, 82448, 82448, 0, 0, 0, 3.6e6, 113.1));
    NonlinearSection& n = shaft.nl;
    n.ext_diameter = 36;
    n.concrete_strength = 4000;
    n.rebar_options[1] = 0;  // circular layout
    n.n_rebar_rows = 2;
    n.bar_area = 1.0;
    n.bar_diameter = 1.128;
    n.bar_cover = 3.0;
    n.bar_modulus = 29e6;
    n.bar_yield = 60000;
    n.rebar_flag = 1;  // confined
    n.transverse_options[0] = 0;  // spiral
    n.transverse_options[3] = 1;
    n.transverse_area = 0.31;
    n.transverse_diameter = 0.625;
    n.transverse_spacing = 6.0;
    n.transverse_yield = 60000;
    n.rebar_rows(1) = SectionBarRow{0, 1.0, 0.0, 14.0, 1.128};
    n.rebar_rows(2) = SectionBarRow{0, 1.0, 0.0, -14.0, 1.128};
    n.hardening_options_2[3] = 1;
    n.hardening_reals = {0.0, 0.01, 0.09};
    n.prestress_reals[0] = 1.5;

    CrossSection& rect =
        nonlinear(4, 1, "RECT PILE 18X24", end_values(23.9, 432, 20736, 0, 0, 1.2e6, 9.0e4, 3.6e6, 84));
    NonlinearSection& r = rect.nl;
    r.ext_width = 18;
    r.ext_depth = 24;
    r.concrete_strength = 5000;
    r.rebar_options[1] = 1;  // rectangular layout
    r.n_rebar_rows = 1;
    r.bar_area = 0.79;
    r.bar_diameter = 1.0;
    r.bar_cover = 2.5;
    r.bar_modulus = 29e6;
    r.bar_yield = 60000;
    r.rebar_flag = 1;
    r.rebar_rows(1) = SectionBarRow{0, 0.79, 6.0, 9.0, 1.0};
    r.transverse_options = {1, 0, 0, 2, 2, 3};  // hoops: 2 bars, legs 2 in Y and 3 in Z
    r.transverse_area = 0.2;
    r.transverse_diameter = 0.5;
    r.transverse_spacing = 4.0;
    r.transverse_yield = 60000;
}

// 3D SI model of the reference program (metres and kilonewtons).
void model_3d() {
    input_records.lists.n_property_sets = 1;
    set_sections(1, 20, 18, 1, {{0, 6, 1}, {6, 12, 2}, {12, 18, 3}});
    input_records.lists.n_cross_sections = 5;
    input_records.lists.cross_sections.resize(5);
    input_records.lists.n_mphi_sets = 1;

    SectionEnd p = end_values(0.61, 0.0225, 1.0e-3, 1.0e-3, 1.5e5, 1200, 3000, 2.0e8, 1.916);
    p.inner_diameter = 0.586;
    p.shear_modulus = 7.7e7;
    p.moment_capacity_y = 1200;
    p.shear_capacity_y = 3000;
    CrossSection& pipe = elastic(1, 5, "PIPE 610X12", p);
    pipe.mn_flag = 1;
    pipe.aisc_series = 12;
    pipe.aisc_name = "PIPE24STD";
    pipe.circular_shape = 1;
    pipe.wall_thickness = 0.012;

    CrossSection& ps =
        nonlinear(2, 4, "PRESTRESSED 600", end_values(0.6, 0.2827, 6.36e-3, 6.36e-3, 1.0e5, 0, 0, 3.0e7, 1.885));
    NonlinearSection& n = ps.nl;
    n.ext_diameter = 0.6;
    n.void_diameter = 0.3;
    n.concrete_strength = 40000;
    n.strand_options = {2, 0, 2, 0};  // grade 270, manual layout
    n.n_strand_rows = 2;
    n.strand_area = 1.4e-4;
    n.strand_diameter = 0.0152;
    n.strand_cover = 0.075;
    n.strand_ultimate = 1.86e6;
    n.strand_force_after_losses = 150;
    n.strand_rows(1) = SectionBarRow{0, 1.4e-4, 0.2, 0.0, 0.0152};
    n.strand_rows(2) = SectionBarRow{0, 1.4e-4, -0.2, 0.0, 0.0152};
    n.prestress_reals = {200, 0.2, 1.95e8};

    CrossSection& user =
        nonlinear(3, 10, "USER EI", end_values(0.5, 0.19635, 3.07e-3, 3.07e-3, 5.0e4, 500, 400, 2.5e7, 1.5708));
    user.nl.mphi_set_z = 0;
    user.nl.mphi_set_y = 7;

    CrossSection& cased = nonlinear(4, 3, "CASED SHAFT WITH H STEEL",
                                    end_values(1.2, 1.131, 0.1018, 0.1018, 2e6, 0, 0, 2.8e7, 3.77));
    NonlinearSection& c = cased.nl;
    c.ext_diameter = 1.2;
    c.casing_diameter = 1.2;
    c.casing_thickness = 0.012;
    c.ext_width = 0.3;
    c.ext_depth = 0.3;
    c.web_thickness = 0.012;
    c.flange_thickness = 0.02;
    c.concrete_strength = 30000;
    c.casing_modulus = 2e8;
    c.casing_yield = 345000;
    c.steel_modulus = 2e8;
    c.steel_yield = 250000;
    c.section_options = {2, 1, 0, 0};  // embedded H section
    c.rebar_options[1] = 2;            // bars placed by hand
    c.n_rebar_rows = 1;
    c.bar_modulus = 2e8;
    c.bar_yield = 420000;
    c.rebar_rows(1) = SectionBarRow{0, 5.0e-4, 0.5, 0.0, 0.025};

    CrossSection& hp = nonlinear(5, 9, "AISC HP PILE", end_values(0.35, 0.0107, 2.1e-4, 7.0e-5, 1000, 600, 900, 2e8, 1.4));
    hp.aisc_name = "HP14X73";
    NonlinearSection& h = hp.nl;
    h.section_options = {0, 0, 3, 0};  // HP series: flanged shape
    h.ext_width = 0.37;
    h.ext_depth = 0.35;
    h.flange_thickness = 0.0128;
    h.web_thickness = 0.0128;
    h.steel_modulus = 2e8;
    h.steel_yield = 345000;
    h.hardening_options_2[0] = 1;  // no equivalent diameter line
}

class PropertySets : public EchoTest {};

TEST_F(PropertySets, Table2DEnglish) {
    units(1, 0, 2);
    model_2d();
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report(), expected("echo_props_e2d.txt"));
}

TEST_F(PropertySets, Table3DMetric) {
    units(2, 0, 3);
    model_3d();
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report(), expected("echo_props_e3d.txt"));
}

// Segment values of the 2D model: a tapered pipe keeps its two ends, a
// section without an inertia about y gets the round-section inertia.
TEST_F(PropertySets, SegmentValues2D) {
    units(1, 0, 2);
    model_2d();
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    const PropertySegment& g = property_segments;
    EXPECT_EQ(property_sets.n_segments(1), 2);
    EXPECT_EQ(g.top_x(1, 2), 240.0);
    EXPECT_EQ(g.bottom_x(1, 2), 600.0);
    EXPECT_EQ(g.top_x(1, 3), 1.2000000476837158 * 600.0);  // the segment after the last
    EXPECT_EQ(g.diameter(1, 2).top, 24.0);
    EXPECT_EQ(g.diameter(1, 2).bottom, 18.0);
    EXPECT_EQ(g.area(1, 2).bottom, 53.4);
    EXPECT_EQ(g.perimeter(1, 2).bottom, 56.5);
    EXPECT_EQ(g.iz(1, 2).top, 4800.0);
    EXPECT_EQ(g.iz(1, 2).bottom, 2000.0);
    EXPECT_EQ(g.eiz(1, 2).top, 29.0e6 * 4800.0);
    EXPECT_EQ(g.eiz(1, 2).bottom, 29.0e6 * 2000.0);
    EXPECT_EQ(g.tapered(1, 2), 1);
    // Iz given, Iy not: 0.0491 (single precision) x 24^4 = 16290.2017... .
    EXPECT_EQ(g.iy(1, 1).top, 0.04910000041127205 * 576.0 * 576.0);
    EXPECT_NEAR(g.iy(1, 1).top, 16290.201736450195, 1e-9);
    // Moment capacity given: yield curvature 2e6 / (29e6 x 5000).
    EXPECT_EQ(g.mn_flag(1, 1), 1);
    EXPECT_DOUBLE_EQ(g.yield_curv_z(1, 1).top, 2.0e6 / 1.45e11);
    EXPECT_EQ(g.yield_curv_z(1, 2).top, 0.0);  // no capacity given
    EXPECT_EQ(g.mn(1, 1).top, 2.0e6);
    EXPECT_EQ(g.vn(1, 1).top, 5.0e4);
    EXPECT_EQ(g.mny(1, 1).top, 0.0);
    // Nonlinear shaft: third set (two given in the input, then its own).
    EXPECT_EQ(g.mphi_set_z(2, 1), 3);
    EXPECT_EQ(g.mphi_set_y(2, 1), 0);
    EXPECT_EQ(g.nonlinear(2, 1), 1);
    EXPECT_EQ(g.modulus(2, 1).top, 3.6e6);
    EXPECT_EQ(section_mphi_sets.mphi_set_z(4), 4);
    EXPECT_EQ(g.vnz(1, 1).top, 0.0);
    EXPECT_EQ(g.hz(1, 1), 0.0);
}

TEST_F(PropertySets, SegmentValues3DResultantCapacities) {
    units(2, 0, 3);
    model_3d();
    SectionEnd& e = input_records.lists.cross_sections(1).top;
    e.moment_capacity = 3;
    e.moment_capacity_y = 4;
    e.shear_capacity = 6;
    e.shear_capacity_y = 8;
    input_records.lists.cross_sections(1).bottom = e;
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    const PropertySegment& g = property_segments;
    EXPECT_EQ(g.mn(1, 1).top, 5.0);
    EXPECT_EQ(g.vn(1, 1).bottom, 10.0);
    EXPECT_EQ(g.mnz(1, 1).top, 3.0);
    EXPECT_EQ(g.mny(1, 1).top, 4.0);
    EXPECT_DOUBLE_EQ(g.yield_curv_z(1, 1).top, 3.0 / (2.0e8 * 1.0e-3));
    EXPECT_DOUBLE_EQ(g.yield_curv_y(1, 1).top, 4.0 / (2.0e8 * 1.0e-3));
    // One set given in the input: section 2 takes 2 (z) and 3 (y); the user
    // EI section keeps its own (0 and 7); sections 4 and 5 take 4..7.
    EXPECT_EQ(g.mphi_set_z(1, 2), 2);
    EXPECT_EQ(g.mphi_set_y(1, 2), 3);
    EXPECT_EQ(g.mphi_set_z(1, 3), 0);
    EXPECT_EQ(g.mphi_set_y(1, 3), 7);
    EXPECT_EQ(section_mphi_sets.mphi_set_z(4), 4);
    EXPECT_EQ(section_mphi_sets.mphi_set_y(5), 7);
    EXPECT_EQ(section_mphi_sets.n_sets, 7);
    EXPECT_EQ(g.mphi_set_z(1, 1), 0);  // elastic
}

// Inertias below 1e-10 (single precision) count as not given.
TEST_F(PropertySets, RoundInertiaFallback) {
    struct Case {
        double iz, expected;
    };
    const Case cases[] = {{0.0, 0.04910000041127205}, {5e-11, 0.04910000041127205}, {2e-10, 2e-10}};
    for (const Case& c : cases) {
        reset_tables();
        input_records.lists.run_control.analysis_type = 2;
        input_records.lists.n_property_sets = 1;
        set_sections(1, 10, 10, 1, {{0, 10, 1}});
        input_records.lists.n_cross_sections = 1;
        input_records.lists.cross_sections.resize(1);
        elastic(1, 0, "ROUND", end_values(1.0, 0.785, c.iz, 0, 0, 0, 0, 3.0e6, 3.14));
        std::int32_t status = 0;
        build_property_sets();
        TABLEE(status);
        EXPECT_EQ(property_segments.iz(1, 1).top, c.expected) << c.iz;
        EXPECT_EQ(property_segments.eiz(1, 1).bottom, 3.0e6 * c.expected) << c.iz;
    }
}

// An inertia not given is computed as the solid round section's, and the
// echo says so below the section's line with the value used: 0.0491 D^4,
// here of a 2 in diameter, 0.0491 x 16 = 0.7856 in^4. A given inertia, the
// other axis here, gets no note.
TEST_F(PropertySets, ComputedInertiaIsTold) {
    units(1, 0, 3);
    input_records.lists.n_property_sets = 1;
    set_sections(1, 10, 10, 1, {{0, 10, 1}});
    input_records.lists.n_cross_sections = 4;
    input_records.lists.cross_sections.resize(4);
    elastic(1, 0, "ROUND", end_values(2.0, 3.14, 0.0, 2e-10, 1.0, 0, 0, 3.0e6, 6.28));
    elastic(2, 0, "GIVEN", end_values(2.0, 3.14, 0.5, 0.5, 1.0, 0, 0, 3.0e6, 6.28));
    // A user-defined bending stiffness without a moment-curvature set takes
    // E times the inertia; a concrete shaft takes its bending from its
    // moment-curvature curves, and its summary shows no inertia.
    nonlinear(3, 10, "USER EI", end_values(2.0, 3.14, 0.5, 0.0, 1.0, 0, 0, 3.0e6, 6.28));
    nonlinear(4, 2, "SHAFT", end_values(2.0, 3.14, 0.0, 0.0, 1.0, 0, 0, 3.0e6, 6.28));
    build_property_sets();
    std::int32_t status = 0;
    TABLEE(status);
    EXPECT_EQ(status, 0);
    const std::string text = report();
    EXPECT_NE(text.find("\n       NOTE: SECTION   1, IZ GIVEN AS 0: THAT OF A SOLID ROUND SECTION OF ITS DIAMETER IS "
                        "USED, IZ =  7.8560E-01 IN**4\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n       NOTE: SECTION   3, IY GIVEN AS 0: THAT OF A SOLID ROUND SECTION OF ITS DIAMETER IS "
                        "USED, IY =  7.8560E-01 IN**4\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("NOTE: SECTION   1, IY"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOTE: SECTION   2"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOTE: SECTION   3, IZ"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOTE: SECTION   4"), std::string::npos) << text;
}

TEST_F(PropertySets, MomentCurvatureNumbering) {
    struct Case {
        int analysis_type;
        int z2, y2, z5, y5;
    };
    for (const Case& c : {Case{3, 4, 5, 6, 7}, Case{2, 4, 0, 5, 0}}) {
        reset_tables();
        input_records.lists.run_control.analysis_type = c.analysis_type;
        input_records.lists.n_mphi_sets = 3;
        input_records.lists.n_cross_sections = 6;
        input_records.lists.cross_sections.resize(6);
        for (int s = 1; s <= 6; ++s) elastic(s, 0, "E", end_values(1, 1, 1, 1, 1, 0, 0, 1, 1));
        nonlinear(2, 2, "N2", end_values(1, 1, 1, 1, 1, 0, 0, 1, 1));
        nonlinear(5, 7, "N5", end_values(1, 1, 1, 1, 1, 0, 0, 1, 1));
        CrossSection& user = nonlinear(6, 10, "U", end_values(1, 1, 1, 1, 1, 0, 0, 1, 1));
        user.nl.mphi_set_z = 2;
        user.nl.mphi_set_y = 1;
        std::int32_t status = 0;
        build_property_sets();
        TABLEE(status);
        const SectionMphiSets& m = section_mphi_sets;
        EXPECT_EQ(m.mphi_set_z(2), c.z2);
        EXPECT_EQ(m.mphi_set_y(2), c.y2);
        EXPECT_EQ(m.mphi_set_z(5), c.z5);
        EXPECT_EQ(m.mphi_set_y(5), c.y5);
        EXPECT_EQ(m.mphi_set_z(6), 2);
        EXPECT_EQ(m.mphi_set_y(6), 1);
        EXPECT_EQ(m.mphi_set_z(1), 0);
    }
}

// The largest valid 3D input: every set of the input and two generated
// sets for each of the 100 sections stay within the numbered table.
TEST_F(PropertySets, NumberingFitsLargest3DInput) {
    units(1, 0, 3);
    input_records.lists.n_mphi_sets = MAX_MPHI_SETS;
    input_records.lists.n_cross_sections = MAX_CROSS_SECTIONS;
    input_records.lists.cross_sections.resize(MAX_CROSS_SECTIONS);
    for (int s = 1; s <= MAX_CROSS_SECTIONS; ++s) nonlinear(s, 2, "N", end_values(1, 1, 1, 1, 1, 0, 0, 1, 1));
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(section_mphi_sets.n_sets, MAX_MPHI_SETS + 2 * MAX_CROSS_SECTIONS);
    EXPECT_LE(section_mphi_sets.n_sets, MAX_MPHI_TABLE_SETS);
    EXPECT_EQ(section_mphi_sets.mphi_set_y(MAX_CROSS_SECTIONS), MAX_MPHI_TABLE_SETS);
}

// Twenty segments: the sentinel top goes into slot 21 and every segment
// keeps its values.
TEST_F(PropertySets, TwentySegmentsKeepTheirValues) {
    units(1, 0, 2);
    input_records.lists.n_property_sets = 1;
    PileProperty& s = input_records.tables.pile_properties(1);
    s.n_sections = MAX_SEGMENTS;
    s.n_increments = 100;
    s.length = 200;
    s.install_type = 1;
    for (int j = 1; j <= MAX_SEGMENTS; ++j) s.sections(j) = PileSection{10.0 * (j - 1), 10.0 * j, 1};
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    elastic(1, 0, "E", end_values(12, 100, 1000, 0, 0, 0, 0, 29e6, 37.7));
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    const PropertySegment& g = property_segments;
    EXPECT_EQ(g.bottom_x(1, 1), 10.0);
    EXPECT_EQ(g.bottom_x(1, 20), 200.0);
    EXPECT_EQ(g.top_x(1, 20), 190.0);
    EXPECT_EQ(g.top_x(1, 21), 1.2000000476837158 * 200.0);
    EXPECT_EQ(g.iz(1, 20).bottom, 1000.0);
    // The cap member follows as set 2.
    EXPECT_EQ(property_sets.n_segments(2), 1);
}

// The cap member as a short pile: one segment through the cap thickness,
// moments of inertia equal to the cap width, nothing else.
TEST_F(PropertySets, CapMemberSetWithoutInputSets) {
    units(1, 0, 3);
    input_records.lists.pile_cap.thickness_xx = 36;
    input_records.lists.pile_cap.width_zz = 139.94284547628721;  // as left by the cap table in 3D
    input_records.lists.cap_passive_model.increments = 4;
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(status, 0);
    const PropertySet& ps = property_sets;
    const PropertySegment& g = property_segments;
    EXPECT_EQ(ps.n_segments(1), 1);
    EXPECT_EQ(ps.n_increments(1), 4);
    EXPECT_EQ(ps.length(1), 36.0);
    EXPECT_EQ(ps.install_type(1), 0);
    EXPECT_EQ(g.top_x(1, 1), 0.0);
    EXPECT_EQ(g.bottom_x(1, 1), 36.0);
    EXPECT_EQ(g.top_x(1, 2), 1.2000000476837158 * 36.0);
    EXPECT_EQ(g.section(1, 1), 0);
    EXPECT_EQ(g.iz(1, 1).top, 139.94284547628721);
    EXPECT_EQ(g.iy(1, 1).bottom, 139.94284547628721);
    EXPECT_EQ(g.diameter(1, 1).top, 0.0);
    EXPECT_EQ(g.eiz(1, 1).top, 0.0);
    const std::string text = report();
    EXPECT_NE(text.find("* PILE CROSS SECTIONS PROPERTIES *\n"), std::string::npos);
    EXPECT_EQ(text.find("ELASTIC SECTIONS"), std::string::npos);
    EXPECT_EQ(text.find("NONLINEAR SECTIONS"), std::string::npos);
}

// Input that would leave a property undefined along the pile is refused.
struct FaultCase {
    const char* name;
    const char* what;
    const char* where;  // the section and item the status detail names
    double from, to, modulus;
    int mn_flag;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

const FaultCase FAULT_CASES[] = {
    {"ZeroLengthSection", "BOTTOM OF SECTION IS NOT BELOW ITS TOP", "PILE PROPERTIES, SECTION 1 OF PROPERTY SET 1",
     0, 0, 29e6, 0},
    {"InvertedSection", "BOTTOM OF SECTION IS NOT BELOW ITS TOP", "PILE PROPERTIES, SECTION 1 OF PROPERTY SET 1",
     10, 5, 29e6, 0},
    {"CapacityOverZeroStiffness", "ZERO BENDING STIFFNESS EI WITH A SPECIFIED MOMENT CAPACITY",
     "CROSS SECTIONS, CROSS SECTION 1 OF SECTION 1 OF PROPERTY SET 1", 0, 10, 0, 1},
};

class PropertyFaults : public EchoTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PropertyFaults, FatalInputError) {
    const FaultCase& c = GetParam();
    units(1, 0, 2);
    input_records.lists.n_property_sets = 1;
    set_sections(1, 10, 10, 1, {{c.from, c.to, 1}});
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    elastic(1, 0, "E", end_values(12, 100, 1000, 0, 0, 5e5, 0, c.modulus, 37.7)).mn_flag = c.mn_flag;
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(status, ST_INPUT_INVALID);
    const std::string text = report();
    EXPECT_NE(text.find("\n     **** FATAL ERROR ****\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("     PILE PROPERTY     1, SECTION     1: ") + c.what + "\n"), std::string::npos)
        << text;
    // The status message says where the input is wrong (the line of the
    // deck is 0 for these tables, which no deck gave).
    ASSERT_FALSE(status_details.empty());
    EXPECT_NE(status_details.back().find(std::string(", LINE 0, SECTION ") + c.where + ": " + c.what),
              std::string::npos)
        << status_details.back();
    // The builder listed the one fault, and left the section values unbuilt.
    ASSERT_EQ(segment_faults.rows.size(), 1u);
    EXPECT_EQ(segment_faults.rows[0].set, 1);
    EXPECT_EQ(segment_faults.rows[0].segment, 1);
    EXPECT_EQ(property_segments.diameter(1, 1).top, 0.0);
    EXPECT_FALSE(std::isnan(property_segments.yield_curv_z(1, 1).top));
    EXPECT_FALSE(std::isinf(property_segments.yield_curv_z(1, 1).top));
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertyFaults, ::testing::ValuesIn(FAULT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero moduli are fine without a moment capacity: no division takes place.
TEST_F(PropertySets, ZeroStiffnessWithoutCapacityIsAccepted) {
    units(1, 0, 3);
    input_records.lists.n_property_sets = 1;
    set_sections(1, 10, 10, 1, {{0, 10, 1}});
    input_records.lists.n_cross_sections = 1;
    input_records.lists.cross_sections.resize(1);
    elastic(1, 0, "E", end_values(12, 100, 1000, 1000, 0, 0, 0, 0, 37.7));
    std::int32_t status = 0;
    build_property_sets();
    TABLEE(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(property_segments.yield_curv_y(1, 1).top, 0.0);
}

}  // namespace
