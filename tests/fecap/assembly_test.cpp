// The stiffness assembly: springs act where and as often as they should,
// piles enter through the plate axes with a simple linear pile model, and
// plate problems solved with the assembly and the frontal solver meet beam
// and plate theory.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "cap/group_sums.h"
#include "fecap/frontal_solver.h"
#include "fecap/load_vector.h"
#include "fecap/model_checks.h"
#include "fecap/stiffness_assembly.h"
#include "model/case_state.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "plate_fixture.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// A linear pile model in group axes: F = F0 - k G with diagonal k; the
// stiffness is dF/dG = -k. Pile 99 sets a run status.
constexpr double PILE_K[6] = {100, 200, 300, 40, 50, 60};
constexpr double PILE_F0[6] = {-5, 1, 2, 0.5, 0.25, 0.125};
void linear_response(const PileJob&, std::int32_t pile, double* F, const double* G, std::int32_t& status) {
    for (int d = 0; d < 6; ++d) F[d] = PILE_F0[d] - PILE_K[d] * G[d];
    if (pile == 3) status = 3;
}
void linear_stiffness(const PileJob&, std::int32_t pile, double* K, const double*, std::int32_t& status) {
    for (int k = 0; k < 36; ++k) K[k] = 0.0;
    for (int d = 0; d < 6; ++d) K[d * 6 + d] = -PILE_K[d];
    if (pile == 3) status = 3;
}

class PlateAssembly : public test::PlateFiles {
protected:
    PlateModel m;
    PlateSolution s;
    ElementWork w;
    std::vector<StressRecord> stresses;
    std::int32_t status = 0;
    PileResponseSeam saved = pile_response_seam;
    void SetUp() override {
        test::PlateFiles::SetUp();
        pile_response_seam = PileResponseSeam{&linear_response, &linear_stiffness};
    }
    void TearDown() override {
        pile_response_seam = saved;
        test::PlateFiles::TearDown();
    }
    void prepare(PlateModel model) {
        m = std::move(model);
        size_plate_solution(s, m);
        SLABGAUSS(w, m.NGAUS);
        m.front_capacity = std::max<std::int32_t>(FRONT_MIN_CAPACITY, max_front_width(m) + 1);
    }
    std::vector<double> assemble() {
        SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
        SLABSTIFF(m, s, w, stresses, status);
        return s.element_matrices.data;
    }
    double K(const std::vector<double>& all, int e, int r, int c) const {
        return all[static_cast<std::size_t>(m.NEVAB * m.NEVAB * (e - 1) + (r - 1) * m.NEVAB + c - 1)];
    }
    void piles(std::initializer_list<std::pair<double, double>> points) {
        m.NCTSTI = static_cast<std::int32_t>(points.size());
        m.pile_coupling = 1;
        m.pile_points.resize(2, m.NCTSTI);
        m.pile_elements.resize(m.NCTSTI);
        int k = 0;
        for (const auto& [xi, eta] : points) {
            ++k;
            m.pile_points(1, k) = xi;
            m.pile_points(2, k) = eta;
            m.pile_elements(k) = 1;
        }
    }
};

TEST_F(PlateAssembly, NodalSpringOnASharedNodeActsOnceInItsFirstElement) {
    PlateModel mm = test::rect_mesh(2, 2, 2.0, 2.0);
    prepare(mm);
    const std::vector<double> bare = assemble();
    m.NNSTI = 2;
    m.nodal_stiff_nodes.resize(2);
    m.nodal_stiff_values.resize(6, 2);
    m.nodal_stiff_nodes(1) = m.nodal_stiff_nodes(2) = 11;  // two entries on the centre node both act
    m.nodal_stiff_values(3, 1) = 500.0;
    m.nodal_stiff_values(3, 2) = 25.0;
    const std::vector<double> sprung = assemble();
    for (std::size_t k = 0; k < bare.size(); ++k) {
        const double diff = sprung[k] - bare[k];
        const bool spot = k == static_cast<std::size_t>((6 * 2 + 2) * 48 + 6 * 2 + 2);  // element 1, corner 3, w
        EXPECT_NEAR(diff, spot ? 525.0 : 0.0, 1e-9 * std::fabs(bare[k])) << k;
    }
    EXPECT_EQ(m.nodal_stiff_nodes(1), 11);
}

// Derivatives (d/dxi, d/deta) of the eight serendipity shape functions at
// (xi, eta), from the textbook formulas.
std::array<std::array<double, 2>, 8> serendipity_derivatives(double x, double y) {
    const double at[8][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::array<std::array<double, 2>, 8> d{};
    for (int i = 0; i < 8; ++i) {
        const double a = at[i][0], b = at[i][1];
        if (i < 4)
            d[i] = {a * (1 + y * b) * (2 * x * a + y * b) / 4, b * (1 + x * a) * (x * a + 2 * y * b) / 4};
        else if (a == 0)
            d[i] = {-x * (1 + y * b), (1 - x * x) * b / 2};
        else
            d[i] = {a * (1 - y * y) / 2, -y * (1 + x * a)};
    }
    return d;
}

// A pile at corner 2 of a square element (x = 1 + xi, y = 1 + eta). In
// plate axes P = (G3, G2, -G1, -G5, G6, -G4): the translations and slopes
// of that node take the pile's diagonal (k3, k2, k1, k5, k6) and the forces
// T F0; the pile's torsion (k4, F0 4) acts on the plate's in-plane rotation
// (dv/dx - du/dy) / 2 = a U, as k4 a a' and -F0(4) a, and not on the
// drilling freedom.
TEST_F(PlateAssembly, PileAtACornerActsThroughThePlateAxesAndItsTorsionOnTheInPlaneRotation) {
    prepare(test::rect_mesh(1, 1, 2.0, 2.0));
    const std::vector<double> bare = assemble();
    piles({{1.0, -1.0}});  // corner 2
    const std::vector<double> with = assemble();
    ASSERT_EQ(status, 0);
    const auto dn = serendipity_derivatives(1.0, -1.0);
    std::array<double, 48> a{};
    for (int i = 0; i < 8; ++i) {
        a[static_cast<std::size_t>(6 * i)] = -0.5 * dn[static_cast<std::size_t>(i)][1];
        a[static_cast<std::size_t>(6 * i + 1)] = 0.5 * dn[static_cast<std::size_t>(i)][0];
    }
    const double kp[5] = {300, 200, 100, 50, 60};
    const double fp[5] = {2, 1, 5, -0.25, 0.125};
    for (int r = 1; r <= 48; ++r)
        for (int c = 1; c <= 48; ++c) {
            const double block = r > 6 && r <= 11 && c == r ? kp[r - 7] : 0.0;
            const double expected = block + PILE_K[3] * a[static_cast<std::size_t>(r - 1)] * a[static_cast<std::size_t>(c - 1)];
            EXPECT_NEAR(K(with, 1, r, c) - K(bare, 1, r, c), expected, 1e-9 * (std::fabs(K(bare, 1, r, c)) + 1.0))
                << r << "," << c;
        }
    // At zero displacement the right-hand side holds only the pile forces.
    for (int r = 1; r <= 48; ++r) {
        const double expected = (r > 6 && r <= 11 ? fp[r - 7] : 0.0) - PILE_F0[3] * a[static_cast<std::size_t>(r - 1)];
        EXPECT_NEAR(s.element_rhs(r), expected, 1e-12) << r;
    }
    // The weights measure a rigid in-plane rotation u = -y, v = x as 1 and a
    // translation as 0.
    double rotation = 0.0, translation = 0.0;
    for (int i = 1; i <= 8; ++i) {
        const int n = m.element_nodes(i, 1);
        rotation += a[static_cast<std::size_t>(6 * (i - 1))] * -m.node_coords(2, n) +
                    a[static_cast<std::size_t>(6 * (i - 1) + 1)] * m.node_coords(1, n);
        translation += a[static_cast<std::size_t>(6 * (i - 1))] + a[static_cast<std::size_t>(6 * (i - 1) + 1)];
    }
    EXPECT_NEAR(rotation, 1.0, 1e-12);
    EXPECT_NEAR(translation, 0.0, 1e-12);
}

// A pile on a side or a corner that several elements share: the 2 x 2 mesh
// of unit squares over [0, 2] x [0, 2], a linear pile at the centre node
// (1, 1) (corner 3 of element 1, corner 1 of element 4) or on the side x = 1
// between elements 1 and 2 at y = 0.4. Whatever element the point was
// located in, the plate gets the same matrix and right-hand side; the
// pile's twist is the mean of the in-plane rotations (dv/dx - du/dy) / 2 of
// the elements that hold it, each from the textbook derivatives of the
// serendipity functions (dN/dx = 2 dN/dxi on a unit square); the pile's
// tangent in the assembled matrix is symmetric, and for the linear pile
// the assembled force is the tangent times the displacement (K u = F).
struct SharedPoint {
    const char* name;
    std::vector<std::pair<int, std::array<double, 2>>> places;  // element, (xi, eta) of the point in it
};

void PrintTo(const SharedPoint& c, std::ostream* os) { *os << c.name; }

class PileOnASharedPoint : public PlateAssembly, public ::testing::WithParamInterface<SharedPoint> {
protected:
    // The global matrix and right-hand side: element matrices and
    // right-hand sides summed by node.
    void global(std::vector<double>& Kg, std::vector<double>& Fg) {
        const std::vector<double> all = assemble();
        const int n = 6 * m.NPOIN;
        Kg.assign(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0.0);
        Fg.assign(static_cast<std::size_t>(n), 0.0);
        auto at = [&](int e, int r) { return 6 * (m.element_nodes((r - 1) / 6 + 1, e) - 1) + (r - 1) % 6; };
        for (int e = 1; e <= m.NELEM; ++e)
            for (int r = 1; r <= 48; ++r) {
                Fg[static_cast<std::size_t>(at(e, r))] += s.element_rhs(48 * (e - 1) + r);
                for (int c = 1; c <= 48; ++c)
                    Kg[static_cast<std::size_t>(at(e, r)) * static_cast<std::size_t>(n) + static_cast<std::size_t>(at(e, c))] +=
                        PlateAssembly::K(all, e, r, c);
            }
    }
    void pile_at(int element, double xi, double eta) {
        piles({{xi, eta}});
        m.pile_elements(1) = element;
    }
    void displace() {
        for (int k = 1; k <= s.TSDIS.size(); ++k) s.TSDIS(k) = 1e-3 * std::sin(0.37 * k) + 2e-4 * std::cos(1.3 * k);
    }
    void rest() { SLABVECFILL(s.TSDIS.data.data(), s.TSDIS.size(), 0.0); }
};

TEST_P(PileOnASharedPoint, ActsThroughEveryElementThatHoldsIt) {
    const SharedPoint& row = GetParam();
    prepare(test::rect_mesh(2, 2, 2.0, 2.0));
    const int n = 6 * m.NPOIN;
    std::vector<double> K0, F0, Ku0, Fu0;
    global(K0, F0);
    displace();
    global(Ku0, Fu0);
    rest();
    std::vector<double> K1, F1;  // the first place's matrix and force at the displacement
    for (std::size_t j = 0; j < row.places.size(); ++j) {
        const auto& [e, xi] = row.places[j];
        pile_at(e, xi[0], xi[1]);
        std::vector<double> Km, Fzero, Ku, Fu;
        global(Km, Fzero);
        displace();
        global(Ku, Fu);
        rest();
        ASSERT_EQ(status, 0);
        // The twist at the point: the mean of the holding elements' rotations.
        displace();
        const std::vector<double> ud(s.TSDIS.data.begin(), s.TSDIS.data.end());
        rest();
        const PilePoint p = pile_point(m, 1, status);
        double mean = 0.0;
        for (const auto& [f, at] : row.places) {
            const auto dn = serendipity_derivatives(at[0], at[1]);
            double rot = 0.0;
            for (std::size_t i = 0; i < 8; ++i) {
                const std::size_t b = 6 * static_cast<std::size_t>(m.element_nodes(static_cast<int>(i) + 1, f) - 1);
                rot += 0.5 * (2.0 * dn[i][0] * ud[b + 1] - 2.0 * dn[i][1] * ud[b]);
            }
            mean += rot / static_cast<double>(row.places.size());
        }
        EXPECT_EQ(p.shares.size(), row.places.size()) << "located in element " << e;
        EXPECT_NEAR(pile_point_values(m, p, ud.data())[5], mean, 1e-15) << "located in element " << e;
        double big = 0.0;
        for (std::size_t k = 0; k < Km.size(); ++k) big = std::max(big, std::fabs(Km[k] - K0[k]));
        for (int r = 0; r < n; ++r) {
            double ku = 0.0;
            for (int c = 0; c < n; ++c) {
                const std::size_t rc = static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(c);
                const std::size_t cr = static_cast<std::size_t>(c) * static_cast<std::size_t>(n) + static_cast<std::size_t>(r);
                EXPECT_NEAR(Km[rc] - K0[rc], Km[cr] - K0[cr], 1e-12 * big) << r << "," << c;
                ku += (Km[rc] - K0[rc]) * ud[static_cast<std::size_t>(c)];
            }
            // The pile's force at the displacement: its force at rest less
            // its tangent times the displacement.
            const std::size_t rr = static_cast<std::size_t>(r);
            EXPECT_NEAR((Fu[rr] - Fu0[rr]) - (Fzero[rr] - F0[rr]), -ku, 1e-12 * big) << "dof " << r;
        }
        if (j == 0) {
            K1 = Km;
            F1 = Fu;
            continue;
        }
        for (std::size_t k = 0; k < Km.size(); ++k) EXPECT_NEAR(Km[k], K1[k], 1e-12 * big) << "located in element " << e;
        for (std::size_t k = 0; k < Fu.size(); ++k) EXPECT_NEAR(Fu[k], F1[k], 1e-12 * big) << "located in element " << e;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Points, PileOnASharedPoint,
    ::testing::Values(SharedPoint{"corner", {{1, {1.0, 1.0}}, {2, {-1.0, 1.0}}, {3, {1.0, -1.0}}, {4, {-1.0, -1.0}}}},
                      SharedPoint{"side", {{1, {1.0, -0.2}}, {2, {-1.0, -0.2}}}}),
    [](const ::testing::TestParamInfo<SharedPoint>& i) { return std::string(i.param.name); });

// A pile inside an element keeps that element alone.
TEST_F(PlateAssembly, PileInsideAnElementKeepsItsElement) {
    prepare(test::rect_mesh(2, 2, 2.0, 2.0));
    piles({{0.999, -0.2}});
    const PilePoint p = pile_point(m, 1, status);
    ASSERT_EQ(p.shares.size(), 1u);
    EXPECT_EQ(p.shares[0].element, 1);
}

// Two linear piles at zero displacement: each head carries F0, so the
// sizes are 2 sqrt(5^2 + 1 + 2^2) of force and 2 sqrt(0.5^2 + 0.25^2 +
// 0.125^2) of moment; the piles' tangents together are 2 x 300 along their
// stiffest translation and 2 x 60 about their stiffest rotation.
TEST_F(PlateAssembly, PileTangentsCarryTheHeadSizesAndTheStiffnessOfThePilesTogether) {
    prepare(test::rect_mesh(1, 1, 2.0, 2.0));
    piles({{1.0, -1.0}, {-1.0, 1.0}});
    PileTangents t;
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    SLABSTIFF(m, s, w, stresses, status, &t);
    ASSERT_EQ(status, 0);
    EXPECT_NEAR(t.head_forces, 2.0 * std::sqrt(30.0), 1e-12);
    EXPECT_NEAR(t.head_moments, 2.0 * std::sqrt(0.25 + 0.0625 + 0.015625), 1e-12);
    EXPECT_NEAR(t.stiffness_translation, 600.0, 1e-12);
    EXPECT_NEAR(t.stiffness_rotation, 120.0, 1e-12);
}

TEST_F(PlateAssembly, NoPileTermsWithoutCoupling) {
    prepare(test::rect_mesh(1, 1, 2.0, 2.0));
    const std::vector<double> bare = assemble();
    piles({{0.0, 0.0}});
    m.pile_coupling = 0;
    EXPECT_EQ(assemble(), bare);
    for (int r = 1; r <= 48; ++r) EXPECT_EQ(s.element_rhs(r), 0.0);
}

TEST_F(PlateAssembly, PileStatusEndsTheIteration) {
    prepare(test::rect_mesh(1, 1, 2.0, 2.0));
    piles({{0.0, 0.0}, {0.5, 0.5}, {-0.5, 0.5}});
    assemble();
    EXPECT_EQ(status, 3);
}

TEST_F(PlateAssembly, OneAndEightThreadsGiveTheSameMatrices) {
    prepare(test::rect_mesh(3, 3, 3.0, 3.0));
    m.NCTSTI = 9;
    m.pile_coupling = 1;
    m.pile_points.resize(2, 9);
    m.pile_elements.resize(9);
    for (int k = 1; k <= 9; ++k) m.pile_elements(k) = k, m.pile_points(1, k) = 0.1 * k - 0.5, m.pile_points(2, k) = 0.3;
    for (int k = 1; k <= s.TSDIS.size(); ++k) s.TSDIS(k) = 1e-3 * std::sin(0.7 * k);
    const std::int32_t saved_threads = case_control.n_threads;
    case_state.case_control.n_threads = 1;
    const std::vector<double> one = assemble();
    const std::vector<double> rhs1 = s.element_rhs.data;
    case_state.case_control.n_threads = 8;
    const std::vector<double> eight = assemble();
    case_state.case_control.n_threads = saved_threads;
    EXPECT_EQ(one, eight);
    EXPECT_EQ(rhs1, s.element_rhs.data);
}

TEST_F(PlateAssembly, PileLoopOfAnIterationCountsAsParallelWork) {
    // Every pile's stiffness and force each take at least 1 ms: the loop of
    // three piles adds at least 6 ms on one thread, all of it as pile-loop
    // time, none as printing.
    pile_response_seam =
        PileResponseSeam{[](const PileJob&, std::int32_t pile, double* F, const double* G, std::int32_t& st) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                             linear_response(ITERATION_JOB, pile == 3 ? 4 : pile, F, G, st);
                         },
                         [](const PileJob&, std::int32_t pile, double* K, const double* h, std::int32_t& st) {
                             std::this_thread::sleep_for(std::chrono::milliseconds(1));
                             linear_stiffness(ITERATION_JOB, pile == 3 ? 4 : pile, K, h, st);
                         }};
    prepare(test::rect_mesh(1, 1, 2.0, 2.0));
    piles({{0.0, 0.0}, {0.5, 0.5}, {-0.5, 0.5}});
    const std::int32_t saved_threads = case_control.n_threads;
    case_state.case_control.n_threads = 1;
    run_status_state.run_timing.t_parallel = run_status_state.run_timing.t_print = 0.0;
    assemble();
    case_state.case_control.n_threads = saved_threads;
    EXPECT_EQ(status, 0);
    EXPECT_GE(run_timing.t_parallel, 0.006);
    EXPECT_EQ(run_timing.t_print, 0.0);
}

// One linear iteration: assemble, add the loads, solve; returns DSDIS.
std::vector<double> solve_once(PlateModel& m, PlateSolution& s, ElementWork& w, std::int32_t& status) {
    std::vector<StressRecord> stresses;
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    SLABVECFILL(s.DSDIS.data.data(), s.DSDIS.size(), 0.0);
    SLABSTIFF(m, s, w, stresses, status);
    if (status == 0) SLABLOADVEC(m, s, w, status);
    std::vector<double> reached(s.ASDIS.data);
    for (std::size_t k = 0; k < reached.size(); ++k) reached[k] += s.TSDIS.data[k];
    if (status == 0) SLABFRONT(m, s, reached.data(), status);
    return s.DSDIS.data;
}

// Restrains DOFs d of the nodes accepted by `where` with value 0 (code 1).
template <class Where>
void restrain(PlateModel& m, std::initializer_list<int> dofs, Where where, double value = 0.0) {
    std::vector<int> nodes;
    for (int n = 1; n <= m.NPOIN; ++n)
        if (where(m.node_coords(1, n), m.node_coords(2, n))) nodes.push_back(n);
    const int old = m.NVFIX, count = old + static_cast<int>(nodes.size());
    Vec1<std::int32_t> fn = m.fixed_nodes;
    Mat1<std::int32_t> fc = m.fixed_codes;
    Mat1<double> fv = m.fixed_values;
    m.NVFIX = count;
    m.fixed_nodes.resize(count);
    m.fixed_codes.resize(6, count);
    m.fixed_values.resize(6, count);
    for (int k = 1; k <= old; ++k) {
        m.fixed_nodes(k) = fn(k);
        for (int d = 1; d <= 6; ++d) m.fixed_codes(d, k) = fc(d, k), m.fixed_values(d, k) = fv(d, k);
    }
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        const int k = old + static_cast<int>(j) + 1;
        m.fixed_nodes(k) = nodes[j];
        for (int d : dofs) m.fixed_codes(d, k) = 1, m.fixed_values(d, k) = value;
    }
}

// A nodal spring of 1 on the drilling rotation of every node: the drilling
// rotations carry no load, and the spring keeps every pivot from zero.
void hold_drilling(PlateModel& m) {
    m.NNSTI = m.NPOIN;
    m.nodal_stiff_nodes.resize(m.NPOIN);
    m.nodal_stiff_values.resize(6, m.NPOIN);
    for (int n = 1; n <= m.NPOIN; ++n) m.nodal_stiff_nodes(n) = n, m.nodal_stiff_values(6, n) = 1.0;
}

// Cantilever plate strip, clamped at x = 0, with a tip load P at x = L:
// w = P L^3 / (3 E I) + P L / (G t b / 1.2) with nu = 0 (beam theory with the
// element's shear correction). L = 10, b = 1, t = 0.1, E = 1e6: 4.00024.
TEST_F(PlateAssembly, CantileverStripMeetsBeamTheory) {
    prepare(test::rect_mesh(10, 1, 10.0, 1.0, 1e6, 0.0, 0.1));
    restrain(m, {1, 2, 3, 4, 5, 6}, [](double x, double) { return x == 0.0; });
    m.NESTI = 0;
    m.NELOD = 1;  // the tip load as a uniform edge load of P / b along side 2 of element 10
    m.edge_load_ids.resize(3, 1);
    m.edge_load_values.resize(3, 1);
    m.edge_load_ids(1, 1) = 10;
    m.edge_load_ids(2, 1) = 2;
    m.edge_load_ids(3, 1) = 3;
    for (int k = 1; k <= 3; ++k) m.edge_load_values(k, 1) = 1.0;
    s.TCUR = 1.0;
    m.TEND = 1.0;
    const std::vector<double> u = solve_once(m, s, w, status);
    ASSERT_EQ(status, 0);
    const double expected = 1000.0 / (3 * 1e6 * (0.001 / 12)) + 10.0 / (0.5e6 * 0.1 / 1.2);
    for (int n = 1; n <= m.NPOIN; ++n) {
        if (m.node_coords(1, n) == 10.0) {
            EXPECT_NEAR(u[6 * (n - 1) + 2] / expected, 1.0, 0.005) << "node " << n;
        }
    }
}

// Simply supported square plate under a uniform load (w = 0 on the edges,
// in-plane movement held at two corners): the centre deflection of thin
// plate theory is 0.00406 q a^4 / D, D = E t^3 / (12 (1 - nu^2)).
TEST_F(PlateAssembly, SimplySupportedSquareUnderUniformLoadMeetsPlateTheory) {
    const double a = 1.0, t = 0.01, E = 1e7, nu = 0.3, q = 1.0;
    prepare(test::rect_mesh(8, 8, a, a, E, nu, t));
    restrain(m, {3}, [&](double x, double y) { return x == 0 || y == 0 || x == a || y == a; });
    restrain(m, {1, 2, 6}, [&](double x, double y) { return x == 0 && y == 0; });
    restrain(m, {2}, [&](double x, double y) { return x == a && y == 0; });
    m.NDLOD = m.NELEM;
    m.dist_load_elements.resize(m.NDLOD);
    m.dist_load_values.resize(6, m.NDLOD);
    for (int e = 1; e <= m.NELEM; ++e) m.dist_load_elements(e) = e, m.dist_load_values(3, e) = q;
    hold_drilling(m);
    m.TEND = 1.0;
    s.TCUR = 1.0;
    const std::vector<double> u = solve_once(m, s, w, status);
    ASSERT_EQ(status, 0);
    const double D = E * t * t * t / (12 * (1 - nu * nu));
    int centre = 0;
    for (int n = 1; n <= m.NPOIN; ++n)
        if (std::fabs(m.node_coords(1, n) - a / 2) < 1e-12 && std::fabs(m.node_coords(2, n) - a / 2) < 1e-12) centre = n;
    ASSERT_GT(centre, 0);
    EXPECT_NEAR(u[6 * (centre - 1) + 2] / (0.00406 * q * a * a * a * a / D), 1.0, 0.02);
}

// A prescribed displacement is reached at the first iteration and kept: the
// second iteration corrects nothing.
TEST_F(PlateAssembly, PrescribedDisplacementIsReachedAndKept) {
    prepare(test::rect_mesh(2, 1, 2.0, 1.0, 1000.0, 0.2, 0.2));
    restrain(m, {1, 2, 3, 4, 5, 6}, [](double x, double) { return x == 0.0; });
    restrain(m, {3}, [](double x, double) { return x == 2.0; }, 0.01);
    hold_drilling(m);
    m.TEND = 1.0;
    s.TCUR = 1.0;
    const std::vector<double> first = solve_once(m, s, w, status);
    ASSERT_EQ(status, 0);
    SLABVECADD(s.TSDIS.data.data(), first.data(), s.TSDIS.size());
    const std::vector<double> second = solve_once(m, s, w, status);
    ASSERT_EQ(status, 0);
    for (int n = 1; n <= m.NPOIN; ++n) {
        if (m.node_coords(1, n) == 2.0) {
            EXPECT_DOUBLE_EQ(s.TSDIS(6 * (n - 1) + 3), 0.01);
        }
    }
    double biggest = 0;
    for (double v : second) biggest = std::max(biggest, std::fabs(v));
    EXPECT_LT(biggest, 1e-12);
}

}  // namespace
}  // namespace pilecap
