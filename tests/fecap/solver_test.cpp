// The frontal solver against a dense LU solve of the same equations over a
// table of meshes (sizes and front widths) and element sets, symmetric and
// unsymmetric, and its edge cases: restraints of every code, negative and
// zero pivots, a full front, element order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "fecap/frontal_solver.h"
#include "fecap/model_checks.h"
#include "fecap/shell_element.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

struct System {
    PlateModel m;
    PlateSolution s;
};

// Element matrices: random symmetric positive definite ones, or the plate
// element's own with a diagonal spring of 1 on every DOF (so that the
// drilling and rigid modes are held); each also unsymmetric: the random
// ones with a skew part as large as their symmetric part, the plate with
// a pile's difference tangent at its first node coupling the deflection
// and the two slopes five times more one way than the other (as piles at
// the corner of their axial curves do).
enum class Kind { Random, Plate, RandomUnsymmetric, PlateUnsymmetric };

bool unsymmetric(Kind k) { return k == Kind::RandomUnsymmetric || k == Kind::PlateUnsymmetric; }

void pile_like_coupling(double* K, int n) {
    // Element DOFs 3, 4, 5 of node 1 (deflection, two slopes): 0-based 2..4.
    const double k = 0.4 * K[2 * n + 2];
    const double couple[3][3] = {{0.0, 0.2, -0.3}, {1.0, 0.0, 0.1}, {-1.5, 0.5, 0.0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) K[(2 + r) * n + 2 + c] += k * couple[r][c];
}

System make_system(int nx, int ny, Kind kind, unsigned seed) {
    System y{test::rect_mesh(nx, ny, 2.0 * nx, 1.5 * ny, 1000.0, 0.3, 0.2), {}};
    PlateModel& m = y.m;
    size_plate_solution(y.s, m);
    m.front_capacity = std::max<std::int32_t>(FRONT_MIN_CAPACITY, max_front_width(m) + 1);
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    const int n = m.NEVAB;
    ElementWork w;
    SLABGAUSS(w, 2);
    for (int e = 1; e <= m.NELEM; ++e) {
        double* K = &y.s.element_matrices(n * n * (e - 1) + 1);
        if (kind == Kind::Random || kind == Kind::RandomUnsymmetric) {
            std::vector<double> B(static_cast<std::size_t>(n * n));
            for (double& b : B) b = u(gen);
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c) {
                    double sum = r == c ? 0.5 : 0.0;
                    for (int k = 0; k < n; ++k) sum += B[r * n + k] * B[c * n + k] / n;
                    K[r * n + c] = sum;
                }
            // A skew part leaves the symmetric part positive definite, so
            // every leading block stays regular (no pivoting needed).
            if (kind == Kind::RandomUnsymmetric)
                for (int r = 0; r < n; ++r)
                    for (int c = 0; c < r; ++c) {
                        const double a = u(gen);
                        K[r * n + c] += a;
                        K[c * n + r] -= a;
                    }
        } else {
            std::int32_t status = 0;
            element_stiffness(w, m, e, K, status);
            for (int r = 0; r < n; ++r) K[r * n + r] += (r % 6 == 5) ? 50.0 : 1.0;
            if (kind == Kind::PlateUnsymmetric) pile_like_coupling(K, n);
        }
        for (int r = 1; r <= n; ++r) y.s.element_rhs(n * (e - 1) + r) = u(gen);
    }
    return y;
}

// The assembled matrix, dense, row by row, and the assembled right-hand
// side: every term of every element matrix; or, with `mirrored`, the
// lower triangles L + L' - diag(L) (the symmetric treatment).
void assemble_dense(const System& y, std::vector<double>& A, std::vector<double>& b, bool mirrored = false) {
    const PlateModel& m = y.m;
    const int nv = m.NPOIN * 6, n = m.NEVAB;
    A.assign(static_cast<std::size_t>(nv * nv), 0.0);
    b.assign(static_cast<std::size_t>(nv), 0.0);
    for (int e = 1; e <= m.NELEM; ++e) {
        const double* K = &y.s.element_matrices(n * n * (e - 1) + 1);
        auto var = [&](int k) { return (m.element_nodes(k / 6 + 1, e) - 1) * 6 + k % 6; };
        for (int k = 0; k < n; ++k) {
            b[static_cast<std::size_t>(var(k))] += y.s.element_rhs(n * (e - 1) + k + 1);
            for (int l = 0; l < n; ++l)
                A[static_cast<std::size_t>(var(k) * nv + var(l))] += mirrored ? K[std::max(k, l) * n + std::min(k, l)] : K[k * n + l];
        }
    }
}

// Dense solve with prescribed variables: x_p given, the other rows solved,
// reactions A x - b at the prescribed rows.
std::vector<double> dense_with_prescribed(const std::vector<double>& A, const std::vector<double>& b,
                                          const std::vector<int>& fixed, const std::vector<double>& value,
                                          std::vector<double>& reaction) {
    const int nv = static_cast<int>(b.size());
    std::vector<int> free;
    std::vector<double> x(static_cast<std::size_t>(nv), 0.0);
    for (std::size_t k = 0; k < fixed.size(); ++k) x[static_cast<std::size_t>(fixed[k])] = value[k];
    for (int v = 0; v < nv; ++v)
        if (std::find(fixed.begin(), fixed.end(), v) == fixed.end()) free.push_back(v);
    const int nf = static_cast<int>(free.size());
    std::vector<double> Af(static_cast<std::size_t>(nf * nf)), bf(static_cast<std::size_t>(nf));
    for (int i = 0; i < nf; ++i) {
        double r = b[static_cast<std::size_t>(free[i])];
        for (int f : fixed) r -= A[static_cast<std::size_t>(free[i] * nv + f)] * x[static_cast<std::size_t>(f)];
        bf[static_cast<std::size_t>(i)] = r;
        for (int j = 0; j < nf; ++j) Af[static_cast<std::size_t>(i * nf + j)] = A[static_cast<std::size_t>(free[i] * nv + free[j])];
    }
    const std::vector<double> xf = test::dense_solve(Af, bf);
    for (int i = 0; i < nf; ++i) x[static_cast<std::size_t>(free[i])] = xf[static_cast<std::size_t>(i)];
    reaction.clear();
    for (int f : fixed) {
        double r = -b[static_cast<std::size_t>(f)];
        for (int j = 0; j < nv; ++j) r += A[static_cast<std::size_t>(f * nv + j)] * x[static_cast<std::size_t>(j)];
        reaction.push_back(r);
    }
    return x;
}

// Room for `count` restraint records, all free.
void restraints(System& y, int count) {
    y.m.NVFIX = count;
    y.m.fixed_nodes.resize(count);
    y.m.fixed_codes.resize(6, count);
    y.m.fixed_values.resize(6, count);
}

struct SolverCase {
    const char* name;
    int nx, ny;
    Kind kind;
    int restrained_nodes;  // the first nodes, every DOF prescribed
    std::size_t store_memory = 0;  // coefficients kept in memory (0: the default), the rest on the scratch file
};

// The case as a failing test and the list of tests show it.
void PrintTo(const SolverCase& c, std::ostream* os) { *os << c.name; }

class FrontAgainstDense : public test::PlateFiles, public ::testing::WithParamInterface<SolverCase> {};

TEST_P(FrontAgainstDense, SameSolutionAndReactions) {
    const SolverCase c = GetParam();
    System y = make_system(c.nx, c.ny, c.kind, 17u + static_cast<unsigned>(c.nx * 31 + c.ny));
    restraints(y, c.restrained_nodes);
    std::vector<int> fixed;
    std::vector<double> value;
    for (int k = 1; k <= c.restrained_nodes; ++k) {
        y.m.fixed_nodes(k) = k;
        for (int d = 1; d <= 6; ++d) {
            y.m.fixed_codes(d, k) = 1;
            y.m.fixed_values(d, k) = 0.01 * (k + d);
            fixed.push_back((k - 1) * 6 + d - 1);
            value.push_back(0.01 * (k + d));
        }
    }
    std::vector<double> A, b, reaction;
    assemble_dense(y, A, b);
    const std::vector<double> x = dense_with_prescribed(A, b, fixed, value, reaction);
    const auto nodes_before = y.m.element_nodes.data;
    std::int32_t status = 0;
    const std::size_t memory = front_store_memory;
    if (c.store_memory > 0) slab_run_state.front_store_memory = c.store_memory;
    SLABFRONT(y.m, y.s, nullptr, status);
    slab_run_state.front_store_memory = memory;
    ASSERT_EQ(status, 0);
    EXPECT_EQ(y.m.element_nodes.data, nodes_before);
    double scale = 0;
    for (double v : x) scale = std::max(scale, std::fabs(v));
    for (std::size_t v = 0; v < x.size(); ++v) EXPECT_NEAR(y.s.DSDIS(static_cast<int>(v) + 1), x[v], 1e-9 * scale) << "variable " << v + 1;
    for (std::size_t k = 0; k < fixed.size(); ++k)
        EXPECT_NEAR(y.s.nodal_rhs(fixed[k] + 1), reaction[k], 1e-8 * (1 + std::fabs(reaction[k])));
    if (!unsymmetric(c.kind)) return;
    // The case tells the whole matrix from its mirrored lower triangle.
    std::vector<double> M, r2;
    assemble_dense(y, M, b, true);
    const std::vector<double> xm = dense_with_prescribed(M, b, fixed, value, r2);
    double apart = 0.0;
    for (std::size_t v = 0; v < x.size(); ++v) apart = std::max(apart, std::fabs(xm[v] - x[v]));
    EXPECT_GT(apart, 1e-3 * scale);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, FrontAgainstDense,
    ::testing::Values(SolverCase{"RandomOneElement", 1, 1, Kind::Random, 0},
                      SolverCase{"RandomStrip3x1", 3, 1, Kind::Random, 0},
                      SolverCase{"RandomStrip1x4", 1, 4, Kind::Random, 0},
                      SolverCase{"RandomSquare2x2", 2, 2, Kind::Random, 0},
                      SolverCase{"RandomWide6x2", 6, 2, Kind::Random, 2},
                      SolverCase{"RandomDeep2x5", 2, 5, Kind::Random, 3},
                      SolverCase{"PlateOneElement", 1, 1, Kind::Plate, 0},
                      SolverCase{"PlateSquare3x3", 3, 3, Kind::Plate, 0},
                      SolverCase{"PlateWide5x2Restrained", 5, 2, Kind::Plate, 4},
                      SolverCase{"PlateWideFront8x3", 8, 3, Kind::Plate, 1},
                      // The eliminated equations mostly on the scratch file,
                      // in blocks of one or of several equations.
                      SolverCase{"RandomDeep2x5OnScratch", 2, 5, Kind::Random, 3, 1},
                      SolverCase{"PlateWideFront8x3OnScratch", 8, 3, Kind::Plate, 1, 500},
                      // Unsymmetric: one element, narrow strips, squares and
                      // wide fronts, restrained or not, on the scratch file.
                      SolverCase{"UnsymmetricOneElement", 1, 1, Kind::RandomUnsymmetric, 0},
                      SolverCase{"UnsymmetricStrip1x6", 1, 6, Kind::RandomUnsymmetric, 0},
                      SolverCase{"UnsymmetricStrip5x1", 5, 1, Kind::RandomUnsymmetric, 2},
                      SolverCase{"UnsymmetricSquare3x3", 3, 3, Kind::RandomUnsymmetric, 0},
                      SolverCase{"UnsymmetricWide7x2Restrained", 7, 2, Kind::RandomUnsymmetric, 3},
                      SolverCase{"UnsymmetricDeep2x5OnScratch", 2, 5, Kind::RandomUnsymmetric, 3, 1},
                      SolverCase{"PlateWithPileTangentsOneElement", 1, 1, Kind::PlateUnsymmetric, 0},
                      SolverCase{"PlateWithPileTangentsSquare4x4", 4, 4, Kind::PlateUnsymmetric, 0},
                      SolverCase{"PlateWithPileTangentsWide8x3Restrained", 8, 3, Kind::PlateUnsymmetric, 2},
                      SolverCase{"PlateWithPileTangentsDeep3x6OnScratch", 3, 6, Kind::PlateUnsymmetric, 1, 700}),
    [](const auto& info) { return std::string(info.param.name); });

class FrontCases : public test::PlateFiles {};

TEST_F(FrontCases, FullyRestrainedElementGivesZeroAndReactionsOfMinusItsRightHandSide) {
    System y = make_system(1, 1, Kind::Plate, 3u);
    restraints(y, 8);
    for (int k = 1; k <= 8; ++k) {
        y.m.fixed_nodes(k) = k;
        for (int d = 1; d <= 6; ++d) y.m.fixed_codes(d, k) = 1;
    }
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, nullptr, status);
    ASSERT_EQ(status, 0);
    for (int i = 1; i <= 8; ++i)
        for (int d = 1; d <= 6; ++d) {
            const int v = (y.m.element_nodes(i, 1) - 1) * 6 + d;
            EXPECT_EQ(y.s.DSDIS(v), 0.0);
            EXPECT_NEAR(y.s.nodal_rhs(v), -y.s.element_rhs(6 * (i - 1) + d), 1e-14);
        }
}

TEST_F(FrontCases, PrescribedValueIsCorrectedByWhatIsAlreadyReached) {
    System y = make_system(2, 1, Kind::Plate, 5u);
    restraints(y, 1);
    y.m.fixed_nodes(1) = 4;
    y.m.fixed_codes(3, 1) = 1;
    y.m.fixed_values(3, 1) = 0.25;
    std::vector<double> reached(static_cast<std::size_t>(6 * y.m.NPOIN), 0.0);
    reached[6 * 3 + 2] = 0.1;
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, reached.data(), status);
    ASSERT_EQ(status, 0);
    EXPECT_DOUBLE_EQ(y.s.DSDIS(6 * 3 + 3), 0.15);
}

TEST_F(FrontCases, NegativePivotIsAcceptedAndMatchesTheDenseSolve) {
    System y = make_system(1, 1, Kind::Random, 9u);
    double* K = &y.s.element_matrices(1);
    for (int r = 0; r < 48; ++r) K[r * 48 + r] -= (r % 7 == 0) ? 40.0 : 0.0;
    std::vector<double> A, b, reaction;
    assemble_dense(y, A, b);
    const std::vector<double> x = dense_with_prescribed(A, b, {}, {}, reaction);
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, nullptr, status);
    ASSERT_EQ(status, 0);
    for (std::size_t v = 0; v < x.size(); ++v) EXPECT_NEAR(y.s.DSDIS(static_cast<int>(v) + 1), x[v], 1e-9 * (1 + std::fabs(x[v])));
}

// A pivot is weighed against the largest diagonal term of its own kind,
// translations (lb/in) apart from rotations (lb-in): a plate far stiffer in
// bending than its piles are along a rigid movement eliminates that
// movement last, with a pivot of a few hundred lb/in against rotational
// terms of 1e14 lb-in, and is held. Only a pivot that is round-off against
// the terms of its own kind leaves the plate not held.
TEST_F(FrontCases, APivotIsWeighedAgainstTheDiagonalOfItsOwnKind) {
    for (const double share : {1e-6, 1e-13}) {
        SCOPED_TRACE(share);
        System y = make_system(1, 1, Kind::Random, 13u);
        double* K = &y.s.element_matrices(1);
        std::fill(K, K + 48 * 48, 0.0);
        for (int k = 0; k < 48; ++k) K[k * 48 + k] = k % 6 < 3 ? 1e3 : 1e15;
        K[2 * 48 + 2] = share * 1e3;  // the deflection of the element's first node
        for (int k = 1; k <= 48; ++k) y.s.element_rhs(k) = 1.0;
        std::int32_t status = 0;
        SLABFRONT(y.m, y.s, nullptr, status);
        if (share > 1e-11) {
            ASSERT_EQ(status, 0);
            for (int k = 0; k < 48; ++k) {
                const int v = (y.m.element_nodes(k / 6 + 1, 1) - 1) * 6 + k % 6 + 1;
                EXPECT_NEAR(y.s.DSDIS(v), 1.0 / K[k * 48 + k], 1e-12 / K[k * 48 + k]) << k;
            }
        } else {
            EXPECT_EQ(status, ST_PLATE_ZERO_PIVOT);
        }
    }
}

// A variable with no stiffness of its own: its equation has no terms, or
// no equation has a term in it (in an unsymmetric matrix the one need not
// follow from the other); either way its pivot is exactly 0.
struct ZeroPivotCase {
    const char* name;
    Kind kind;
    bool row, column;  // which of the variable's terms are cleared
};

void PrintTo(const ZeroPivotCase& c, std::ostream* os) { *os << c.name; }

class ZeroPivot : public test::PlateFiles, public ::testing::WithParamInterface<ZeroPivotCase> {};

TEST_P(ZeroPivot, EndsWithItsMessageAndStatus) {
    const ZeroPivotCase c = GetParam();
    System y = make_system(1, 1, c.kind, 11u);
    double* K = &y.s.element_matrices(1);
    // DOF 6 of element node 2 (global variable 18).
    for (int k = 0; k < 48; ++k) {
        if (c.row) K[11 * 48 + k] = 0.0;
        if (c.column) K[k * 48 + 11] = 0.0;
    }
    const auto nodes_before = y.m.element_nodes.data;
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, nullptr, status);
    EXPECT_EQ(status, ST_PLATE_ZERO_PIVOT);
    EXPECT_EQ(status, 52);
    EXPECT_EQ(listing(), "    NEGATIVE OR ZERO PIVOT ENCOUNTERED FOR VARIABLE NO.   18 OF VALUE      0.000000E+00\n");
    EXPECT_EQ(y.m.element_nodes.data, nodes_before);
}

INSTANTIATE_TEST_SUITE_P(
    NoStiffness, ZeroPivot,
    ::testing::Values(ZeroPivotCase{"SymmetricRowAndColumn", Kind::Random, true, true},
                      ZeroPivotCase{"UnsymmetricRowAndColumn", Kind::RandomUnsymmetric, true, true},
                      ZeroPivotCase{"UnsymmetricRowOnly", Kind::RandomUnsymmetric, true, false},
                      ZeroPivotCase{"UnsymmetricColumnOnly", Kind::RandomUnsymmetric, false, true},
                      ZeroPivotCase{"PlateWithPileTangentsRowOnly", Kind::PlateUnsymmetric, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrontCases, FrontWithoutAFreeSlotEndsWithAStatus) {
    System y = make_system(2, 2, Kind::Random, 13u);
    y.m.front_capacity = 30;
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, nullptr, status);
    EXPECT_EQ(status, ST_PLATE_FRONT_FULL);
    EXPECT_NE(listing().find("FRONT CAPACITY OF     30 VARIABLES EXCEEDED AT ELEMENT      1"), std::string::npos);
}

TEST_F(FrontCases, CodeTwoIsSolvedFreeAndReportsValueTimesDisplacement) {
    System y = make_system(2, 1, Kind::Plate, 21u);
    std::vector<double> A, b, reaction;
    assemble_dense(y, A, b);
    const std::vector<double> x = dense_with_prescribed(A, b, {}, {}, reaction);
    restraints(y, 1);
    y.m.fixed_nodes(1) = 5;
    y.m.fixed_codes(2, 1) = 2;
    y.m.fixed_values(2, 1) = 7.0;
    y.m.fixed_values(4, 1) = 3.5;  // a code 0 DOF of a restrained node reports its value
    std::int32_t status = 0;
    SLABFRONT(y.m, y.s, nullptr, status);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(y.s.DSDIS(6 * 4 + 2), x[6 * 4 + 1], 1e-10);
    EXPECT_NEAR(y.s.nodal_rhs(6 * 4 + 2), 7.0 * x[6 * 4 + 1], 1e-9);
    EXPECT_EQ(y.s.nodal_rhs(6 * 4 + 4), 3.5);
    EXPECT_EQ(y.s.nodal_rhs(6 * 2 + 1), 0.0);
}

void same_solution_in_reverse_element_order(Kind kind) {
    System y = make_system(3, 2, kind, 23u);
    System z = y;
    // Reverse the element order of the copy.
    const int n = y.m.NEVAB, ne = y.m.NELEM;
    for (int e = 1; e <= ne; ++e) {
        const int f = ne + 1 - e;
        for (int i = 1; i <= 8; ++i) z.m.element_nodes(i, f) = y.m.element_nodes(i, e);
        for (int k = 1; k <= n * n; ++k) z.s.element_matrices(n * n * (f - 1) + k) = y.s.element_matrices(n * n * (e - 1) + k);
        for (int k = 1; k <= n; ++k) z.s.element_rhs(n * (f - 1) + k) = y.s.element_rhs(n * (e - 1) + k);
    }
    z.m.front_capacity = std::max<std::int32_t>(FRONT_MIN_CAPACITY, max_front_width(z.m) + 1);
    std::int32_t s1 = 0, s2 = 0;
    SLABFRONT(y.m, y.s, nullptr, s1);
    SLABFRONT(z.m, z.s, nullptr, s2);
    ASSERT_EQ(s1, 0);
    ASSERT_EQ(s2, 0);
    for (int v = 1; v <= 6 * y.m.NPOIN; ++v) EXPECT_NEAR(y.s.DSDIS(v), z.s.DSDIS(v), 1e-10 * (1 + std::fabs(y.s.DSDIS(v))));
}

TEST_F(FrontCases, SolutionDoesNotDependOnTheElementOrder) {
    for (const Kind kind : {Kind::Plate, Kind::PlateUnsymmetric}) {
        SCOPED_TRACE(unsymmetric(kind) ? "unsymmetric" : "symmetric");
        same_solution_in_reverse_element_order(kind);
    }
}

}  // namespace
}  // namespace pilecap
