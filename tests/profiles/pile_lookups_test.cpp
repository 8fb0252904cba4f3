// Pile property lookups: the interpolation, step and segment-value rules at
// shared boundaries, above the head and below the last segment, gaps, the
// small-diameter fallback and the unfilled tables.
#include <gtest/gtest.h>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "profiles/pile_lookups.h"
#include "run/stages.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct Seg {
    double top, bottom;
    double iz_top, iz_bottom;
    double modulus;
    std::int32_t tapered;
    double dia_top = 1.0, dia_bottom = 1.0;
};

// Pile 1 with its head at x = 5 on property set 1 of length `length`.
void make_set(std::initializer_list<Seg> segs, double length) {
    reset_tables();
    input_records.lists.n_piles = 1;
    derived_tables.tables.pile_table.head_depth(1) = 5.0;
    int j = 0;
    for (const Seg& s : segs) {
        ++j;
        derived_tables.tables.property_segments.top_x(1, j) = s.top;
        derived_tables.tables.property_segments.bottom_x(1, j) = s.bottom;
        derived_tables.tables.property_segments.iz(1, j) = {s.iz_top, s.iz_bottom};
        derived_tables.tables.property_segments.modulus(1, j) = {s.modulus, -1.0};
        derived_tables.tables.property_segments.tapered(1, j) = s.tapered;
        derived_tables.tables.property_segments.diameter(1, j) = {s.dia_top, s.dia_bottom};
        derived_tables.tables.property_segments.mphi_set_z(1, j) = 10 + j;
        derived_tables.tables.property_segments.nonlinear(1, j) = 20 + j;
    }
    derived_tables.tables.property_sets.n_segments(1) = j;
    derived_tables.tables.property_sets.length(1) = length;
    derived_tables.tables.property_segments.top_x(1, j + 1) = SENTINEL_TOP_FACTOR * length;
}

TEST(PileLookups, RulesAtPointsAlongThePile) {
    make_set({{0, 10, 1, 2, 100, 7}, {10, 20, 3, 4, 200, 8}}, 20.0);
    struct Case { double d; double iz, e; std::int32_t taper, mphi; };
    const Case cases[] = {
        {-1.0, 1.0, 100, 7, 11},   // above the head: segment 1, its top value
        {0.0, 1.0, 100, 7, 11},
        {5.0, 1.5, 100, 7, 11},
        {10.0, 2.0, 200, 7, 12},   // shared boundary: interpolation and value rules keep 1, step takes 2
        {15.0, 3.5, 200, 8, 12},
        {20.0, 4.0, 200, 8, 12},
        {23.9, 4.0, 200, 8, 12},   // below the last segment, above 1.2 x length
    };
    for (const auto& c : cases) {
        const double x = 5.0 + c.d;
        EXPECT_EQ(PILEIZAT(1, 1, x), c.iz) << "d=" << c.d;
        EXPECT_EQ(PILEEMODAT(1, 1, x), c.e) << "d=" << c.d;
        EXPECT_EQ(PILETAPERAT(1, 1, x), c.taper) << "d=" << c.d;
        EXPECT_EQ(PILEMCSETZAT(1, 1, x), c.mphi) << "d=" << c.d;
        EXPECT_EQ(PILENONLINAT(1, 1, x), c.taper + 14) << "d=" << c.d;
        // tables no input fills read as 0 everywhere
        EXPECT_EQ(PILEVNYAT(1, 1, x), 0.0);
        EXPECT_EQ(PILEVNZAT(1, 1, x), 0.0);
        EXPECT_EQ(PILEHZAT(1, 1, x), 0.0);
        EXPECT_EQ(PILEHYAT(1, 1, x), 0.0);
    }
}

// A 30 in pipe over 3 ft on a 16 in one, in metres, on piles of 40 and of
// 45 increments of 0.3048 m: the node at 3 ft lies a rounding step below or
// above the boundary and takes, as in feet, the bottom of the upper section
// (interpolation and segment-value rules) and the lower section (step rule).
TEST(PileLookups, SINodeOnASharedBoundaryTakesTheSectionsOfTheRules) {
    for (const double length : {12.192, 13.716}) {
        const int n = length < 13.0 ? 40 : 45;
        make_set({{0, 0.9144, 1, 2, 100, 7, 0.762, 0.762}, {0.9144, length, 3, 4, 200, 8, 0.4064, 0.4064}}, length);
        derived_tables.tables.property_sets.n_increments(1) = n;
        const double h = length / n;
        const double x = 5.0 + 3 * h;  // node 4 along the axis, the head at 5
        EXPECT_EQ(PILEIZAT(1, 1, x), 2.0) << n;
        EXPECT_EQ(PILEDIAMAT(1, 1, x), 0.762) << n;
        EXPECT_EQ(PILETAPERAT(1, 1, x), 7) << n;
        EXPECT_EQ(PILEEMODAT(1, 1, x), 200.0) << n;
        EXPECT_EQ(PILEMCSETZAT(1, 1, x), 12) << n;
        // The tip, past the last bottom by a rounding step, takes its bottom value.
        EXPECT_EQ(PILEIZAT(1, 1, 5.0 + n * h), 4.0) << n;
    }
}

TEST(PileLookups, GapBetweenSegmentsExtrapolatesTheLowerSegment) {
    make_set({{0, 10, 1, 2, 100, 0}, {12, 20, 3, 7, 200, 0}}, 20.0);
    EXPECT_EQ(PILEIZAT(1, 1, 5.0 + 11.0), 3.0 + (11.0 - 12.0) * 4.0 / 8.0);
    EXPECT_EQ(PILEEMODAT(1, 1, 5.0 + 11.0), 100.0);  // step: segment 2 starts below 11
}

TEST(PileLookups, TwentySegmentsMatchOneSegment) {
    std::initializer_list<Seg> one = {{0, 20, 0, 40, 100, 0}};
    make_set(one, 20.0);
    double expected[41];
    for (int q = 0; q <= 40; ++q) expected[q] = PILEIZAT(1, 1, 5.0 + q * 0.5);
    reset_tables();
    derived_tables.tables.pile_table.head_depth(1) = 5.0;
    for (int j = 1; j <= 20; ++j) {
        derived_tables.tables.property_segments.top_x(1, j) = j - 1.0;
        derived_tables.tables.property_segments.bottom_x(1, j) = j;
        derived_tables.tables.property_segments.iz(1, j) = {2.0 * (j - 1), 2.0 * j};
        derived_tables.tables.property_segments.modulus(1, j) = {100.0, 100.0};
    }
    derived_tables.tables.property_sets.n_segments(1) = 20;
    derived_tables.tables.property_sets.length(1) = 20.0;
    derived_tables.tables.property_segments.top_x(1, 21) = SENTINEL_TOP_FACTOR * 20.0;
    for (int q = 0; q <= 40; ++q) {
        EXPECT_EQ(PILEIZAT(1, 1, 5.0 + q * 0.5), expected[q]) << q;
        EXPECT_EQ(PILEEMODAT(1, 1, 5.0 + q * 0.5), 100.0) << q;
    }
    EXPECT_EQ(property_segments.bottom_x(1, 1), 1.0);  // the sentinel top leaves the segments alone
    EXPECT_EQ(property_segments.iz(1, 1).top, 0.0);
}

TEST(PileLookups, DiameterOfAPileTaperingToAPoint) {
    make_set({{0, 10, 1, 1, 100, 0, 2.0, 2.0}, {10, 20, 1, 1, 100, 1, 2.0, 0.0}}, 20.0);
    EXPECT_EQ(PILEDIAMAT(1, 1, 5.0 + 15.0), 1.0);
    EXPECT_EQ(PILEDIAMAT(1, 1, 5.0 + 20.0), 2.0);      // 0 at the tip: top of the last segment
    EXPECT_EQ(PILEDIAMAT(1, 1, 5.0 + 19.99999), 2.0);  // 2e-6 < 1e-5
    EXPECT_EQ(PILEDIAMAT(1, 1, 5.0 + 30.0), 2.0);      // below the pile
}

TEST(PileLookups, SegmentOfNoLengthGivesItsTopValue) {
    make_set({{0, 10, 1, 2, 100, 0}, {10, 10, 5, 6, 200, 0}, {10, 20, 3, 4, 300, 0}}, 20.0);
    // d = 10 is the bottom of segment 1; segment 2 has no length and is never divided by
    EXPECT_EQ(PILEIZAT(1, 1, 15.0), 2.0);
    EXPECT_EQ(PILEEMODAT(1, 1, 15.0), 300.0);  // step: segment 3's top (10) is not beyond 10
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

TEST(PileLookups, RowWithoutPropertySetReadsNothing) {
    make_set({{0, 10, 1, 2, 100, 7}}, 10.0);
    for (std::int32_t p : {0, -1, MAX_PROPERTY_SETS + 1}) {
        EXPECT_EQ(PILEDIAMAT(1, p, 6.0), 0.0);
        EXPECT_EQ(PILEIZAT(1, p, 6.0), 0.0);
        EXPECT_EQ(PILEEMODAT(1, p, 6.0), 0.0);
        EXPECT_EQ(PILEMCSETZAT(1, p, 6.0), 0);
        EXPECT_EQ(PILETAPERAT(1, p, 6.0), 0);
        EXPECT_EQ(PILEHZAT(1, p, 6.0), 0.0);
    }
}

}  // namespace
}  // namespace pilecap
