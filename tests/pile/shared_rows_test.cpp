// The two planes of a pile that bends alike in both are solved in one pass
// that reduces the rows once: every value it gives either plane, zeros and
// their signs included, must be the bits a solve of that plane alone gives.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

#include "model/input_foundation.h"
#include "pile/lateral_fd.h"
#include "support/layers.h"

namespace pilecap::shared_rows {
namespace {

constexpr int N = 40;
constexpr double H = 12.0;

enum class Load { lateral, none, negative_zero_head, one_node };

struct Case {
    const char* name;
    int head;         // connection code
    double axial;     // axial force Q
    double es;        // soil modulus at every node (0: none)
    double ei_gap;    // EI zeroed over this many slots in mid-pile (a zero pivot)
    Load load;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Planes {
    SlotArray EI{}, Q{}, Es{}, f_y{}, f_z{};
    FdPlane y{}, y_pair{}, z_full{}, z_shared{};
    SlotArray prev_y{}, prev_y_pair{}, prev_full{}, prev_shared{};
};

void set_up(const Case& c, Planes& p) {
    for (int s = 1; s <= NODE_SLOTS; ++s) p.EI(s) = 1.64e10 * (1.0 + 0.002 * s);
    for (int s = N / 2; s < N / 2 + c.ei_gap; ++s) p.EI(s) = 0.0;
    for (int s = 3; s <= N + 6; ++s) p.Q(s) = c.axial;
    for (int s = 4; s <= N + 4; ++s) p.Es(s) = c.es * (s - 3);
    p.f_y(10) = 250.0;
    switch (c.load) {
        case Load::lateral:
            for (int s = 4; s <= N + 4; ++s) p.f_z(s) = -40.0 + s;
            break;
        case Load::one_node:
            p.f_z(N / 2) = -1.0e-3;
            break;
        case Load::none:
        case Load::negative_zero_head:
            break;
    }
    FDHEAD(p.y, c.head, 0.5, 1.0e-3, 2.0e9, p.EI(4), H);
    FDHEAD(p.y_pair, c.head, 0.5, 1.0e-3, 2.0e9, p.EI(4), H);
    const bool loaded = c.load == Load::lateral;
    const double y_head = loaded ? -0.2 : c.load == Load::negative_zero_head ? -0.0 : 0.0;
    const double theta = loaded ? 2.0e-4 : 0.0;
    FDHEAD(p.z_full, c.head, y_head, theta, 2.0e9, p.EI(4), H);
    FDHEAD(p.z_shared, c.head, y_head, theta, 2.0e9, p.EI(4), H);
    // Deflections of an earlier iteration, handed back as the previous ones.
    for (int s = 1; s <= N + 6; ++s) {
        p.z_full.y(s) = p.z_shared.y(s) = 1.0e-3 * s;
        p.y.y(s) = p.y_pair.y(s) = -2.0e-3 * s;
    }
}

bool same_bits(const SlotArray& a, const SlotArray& b) { return std::memcmp(&a(1), &b(1), sizeof(double) * NODE_SLOTS) == 0; }

class SharedRows : public ::testing::TestWithParam<Case> {};

TEST_P(SharedRows, GivesTheBitsOfAFullSolve) {
    Planes p;
    set_up(GetParam(), p);
    const bool regular_y = FDSOLVE(p.y, p.EI, p.Q, p.Es, p.f_y, N, H, p.prev_y);
    ASSERT_TRUE(FDSAMEROWS(p.y_pair, p.EI, p.z_shared, p.EI, N));
    const bool regular_full = FDSOLVE(p.z_full, p.EI, p.Q, p.Es, p.f_z, N, H, p.prev_full);
    const bool regular_pair = FDSOLVEPAIR(p.y_pair, p.z_shared, p.EI, p.Q, p.Es, p.f_y, p.f_z, N, H, p.prev_y_pair,
                                          p.prev_shared);
    EXPECT_EQ(regular_pair, regular_full);
    EXPECT_EQ(regular_full, regular_y);
    EXPECT_TRUE(same_bits(p.y_pair.y, p.y.y));
    EXPECT_TRUE(same_bits(p.prev_y_pair, p.prev_y));
    EXPECT_TRUE(same_bits(p.z_shared.A, p.z_full.A));
    EXPECT_TRUE(same_bits(p.z_shared.y, p.z_full.y));
    EXPECT_TRUE(same_bits(p.prev_shared, p.prev_full));
    for (int s = 1; s <= N + 6; ++s)
        EXPECT_EQ(std::signbit(p.z_shared.y(s)), std::signbit(p.z_full.y(s))) << "slot " << s;
}

// The unloaded plane gives zeros, and zeros of both signs occur where the
// pivots turn negative (an axial force well past the buckling load).
TEST(SharedRows, UnloadedPlaneUnderHeavyCompressionKeepsTheSignsOfItsZeros) {
    Planes p;
    set_up({"buckled", HEAD_FIXED, 5.0e8, 0.0, 0, Load::none}, p);
    FDSOLVE(p.z_full, p.EI, p.Q, p.Es, p.f_z, N, H, p.prev_full);
    FDSOLVEPAIR(p.y_pair, p.z_shared, p.EI, p.Q, p.Es, p.f_y, p.f_z, N, H, p.prev_y_pair, p.prev_shared);
    // Negative pivots leave C = -e / D positive (e = EI > 0).
    int negative_pivots = 0, negative_zeros = 0;
    for (int s = 5; s <= N + 4; ++s) negative_pivots += p.y_pair.C(s) > 0.0 ? 1 : 0;
    for (int s = 1; s <= N + 6; ++s) {
        EXPECT_EQ(p.z_full.y(s), 0.0);
        negative_zeros += std::signbit(p.z_full.A(s)) ? 1 : 0;
    }
    EXPECT_GT(negative_pivots, 0);
    EXPECT_GT(negative_zeros, 0);
    EXPECT_TRUE(same_bits(p.z_shared.A, p.z_full.A));
    EXPECT_TRUE(same_bits(p.z_shared.y, p.z_full.y));
}

TEST(SharedRows, PlanesThatBendDifferentlyDoNotShare) {
    Planes p;
    set_up({"lateral", HEAD_FIXED, 0.0, 400.0, 0, Load::lateral}, p);
    SlotArray other = p.EI;
    other(N + 6) *= 1.0 + 1e-15;
    EXPECT_FALSE(FDSAMEROWS(p.y, p.EI, p.z_shared, other, N));
    other = p.EI;
    other(1) = 7.0;  // above the rows the elimination reads
    EXPECT_TRUE(FDSAMEROWS(p.y, p.EI, p.z_shared, other, N));
    FdPlane pinned{};
    FDHEAD(pinned, HEAD_PINNED, 0.0, 0.0, 0.0, p.EI(4), H);
    EXPECT_FALSE(FDSAMEROWS(p.y, p.EI, pinned, p.EI, N));
}

const Case CASES[] = {
    {"loaded_fixed", HEAD_FIXED, 2.0e5, 400.0, 0, Load::lateral},
    {"loaded_pinned_tension", HEAD_PINNED, -3.0e5, 40.0, 0, Load::lateral},
    {"loaded_spring", 3, 0.0, 4000.0, 0, Load::lateral},
    {"unloaded_fixed", HEAD_FIXED, 2.0e5, 400.0, 0, Load::none},
    {"unloaded_pinned", HEAD_PINNED, 0.0, 400.0, 0, Load::none},
    {"unloaded_spring_no_soil", 3, 1.0e5, 0.0, 0, Load::none},
    {"negative_zero_head", HEAD_PINNED, 1.0e5, 400.0, 0, Load::negative_zero_head},
    {"one_small_node_load", HEAD_FIXED, 0.0, 400.0, 0, Load::one_node},
    {"buckled_unloaded", HEAD_FIXED, 5.0e8, 0.0, 0, Load::none},
    {"buckled_loaded", HEAD_FIXED, 5.0e8, 0.0, 0, Load::lateral},
    {"zero_pivot", HEAD_FIXED, 0.0, 0.0, 3, Load::lateral},
};
INSTANTIATE_TEST_SUITE_P(Planes, SharedRows, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace pilecap::shared_rows
