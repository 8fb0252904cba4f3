// Equivalent stiffness at the cap origin: beam element matrices and static
// condensation against their closed forms and a dense oracle, the springs
// read back from the equivalent stiffness file, the beam-on-springs pile
// against the beam on an elastic foundation, and the group matrix.
#include <gtest/gtest.h>

#include <omp.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "model/run_codes.h"
#include "model/estimation_run.h"
#include "model/estimation_state.h"
#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_status_state.h"
#include "model/unit_labels.h"
#include "pile/pile_results.h"
#include "reports/point_reports.h"
#include "run/stages.h"
#include "stiffness/beam_elements.h"
#include "stiffness/estimation.h"
#include "support/layers.h"
#include "echo/echo_tables.h"
#include "run/derived_tables.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;

// Entry (i, j), both counted from 1, of an n x n matrix stored by columns. In a 6 x 6 matrix el(K,
// 6, 2, 3) reads K[1 + 6 * 2] = K[13]. The leading dimension n must be the one the matrix was
// filled with, 3 or 6 for head matrices and 6 or 12 for elements.
double el(const double* K, int n, int i, int j) { return K[(i - 1) + n * (j - 1)]; }

// Bending stiffness of the element's planes.
std::array<double, 1> plane_ei(double EI) { return {EI}; }
// The order matters: the first value bends the x-y plane (dofs 2 and 6), the second the x-z plane
// (dofs 3 and 5).
std::array<double, 2> space_ei(double EIz, double EIy) { return {EIz, EIy}; }

// ------------------------------------------------------------ beam elements

TEST(BeamStiff2D, ClosedFormTermsWithAndWithoutTheAxialForce) {
    // With EI = 1000, EA = 7 and L = 2 the terms are EA/L = 3.5, 12EI/L^3 = 1500, 6EI/L^2 = 1500,
    // 4EI/L = 2000 and 2EI/L = 1000. Dofs 1 to 3 are axial, lateral and rotation at the first end,
    // 4 to 6 the same at the second. The coupling of deflection and rotation is negative at the
    // first end and positive at the second.
    std::array<double, 36> k{};
    BEAMSTIFF<1>(plane_ei(1000.0), 7.0, 0.0, 2.0, 3.0, 0, k);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 1, 1), 3.5);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 1, 4), -3.5);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 2, 2), 1500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 2, 3), -1500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 3, 3), 2000.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 3, 6), 1000.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 5, 6), 1500.0);
    // The axial force P = 3 changes the bending terms by P/L = 1.5 (1500 to 1498.5), P/10 = 0.3
    // (-1500 to -1499.7), 2PL/15 = 0.8 (2000 to 1999.2) and PL/30 = 0.2 (1000 to 1000.2). The same
    // array is used again, so the call has to replace the earlier values and not add to them.
    BEAMSTIFF<1>(plane_ei(1000.0), 7.0, 0.0, 2.0, 3.0, 1, k);
    EXPECT_NEAR(el(k.data(), 6, 2, 2), 1498.5, 1e-9);
    EXPECT_NEAR(el(k.data(), 6, 2, 3), -1499.7, 1e-9);
    EXPECT_NEAR(el(k.data(), 6, 3, 3), 1999.2, 1e-9);
    EXPECT_NEAR(el(k.data(), 6, 3, 6), 1000.2, 1e-9);
    EXPECT_NEAR(el(k.data(), 6, 2, 5), -1498.5, 1e-9);
    EXPECT_NEAR(el(k.data(), 6, 5, 2), -1498.5, 1e-9);
    EXPECT_DOUBLE_EQ(el(k.data(), 6, 1, 1), 3.5);  // no axial-force term on the axial dofs
}

TEST(BeamStiff2D, OnlyASwitchOfExactlyOneAddsTheAxialForceTerms) {
    std::array<double, 36> plain{}, k{};
    BEAMSTIFF<1>(plane_ei(1000.0), 7.0, 0.0, 2.0, 3.0, 0, plain);
    // The force is still 3.0 here, so a test for "not zero" or "greater than zero" in place of
    // "equal to 1" would give matrices that differ from the plain one.
    for (std::int32_t sw : {2, -1}) {
        BEAMSTIFF<1>(plane_ei(1000.0), 7.0, 0.0, 2.0, 3.0, sw, k);
        EXPECT_EQ(k, plain) << "switch " << sw;
    }
    // With the switch on and no force the extra terms vanish; a tolerance is used because the sums
    // may round differently.
    BEAMSTIFF<1>(plane_ei(1000.0), 7.0, 0.0, 2.0, 0.0, 1, k);
    for (int m = 0; m < 36; ++m) EXPECT_NEAR(k[m], plain[m], 1e-12) << m;
}

TEST(BeamStiff, SignsOfTheTwoBendingPlanesAndRigidBodyModes) {
    const double L = 2.0;
    std::array<double, 144> k{};
    // This first result is overwritten at once: the next call must leave no trace of the axial
    // force 5.0 in the entries checked below.
    BEAMSTIFF<2>(space_ei(1000.0, 3000.0), 7.0, 11.0, L, 5.0, 1, k);
    BEAMSTIFF<2>(space_ei(1000.0, 3000.0), 7.0, 11.0, L, 0.0, 0, k);
    // In the x-z plane 6EI/L^2 = 6 * 3000 / 4 = 4500, in the x-y plane 6 * 1000 / 4 = 1500, and
    // the torsional term is GJ/L = 11 / 2 = 5.5. The two planes carry opposite signs for the same
    // coupling, because a positive rotation about y lifts w along x while one about z lowers v.
    EXPECT_DOUBLE_EQ(el(k.data(), 12, 3, 5), 4500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 12, 5, 9), -4500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 12, 2, 6), -1500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 12, 6, 8), 1500.0);
    EXPECT_DOUBLE_EQ(el(k.data(), 12, 4, 10), -5.5);
    for (std::int32_t sw : {0, 1}) {
        BEAMSTIFF<2>(space_ei(1000.0, 3000.0), 7.0, 11.0, L, sw == 1 ? 40.0 : 0.0, sw, k);
        // Symmetry is asked for bit by bit, without a tolerance.
        for (int i = 1; i <= 12; ++i)
            for (int j = 1; j <= 12; ++j) EXPECT_EQ(el(k.data(), 12, i, j), el(k.data(), 12, j, i));
        // Rigid-body modes: translations, twist, and a small rotation in each
        // plane (v = -rz x in the x-y plane, w = +ry x in the x-z plane).
        std::vector<std::array<double, 12>> modes(6);
        // Mode d moves the same dof at both ends by 1: indices 0 to 2 are the translations and 3
        // is the twist, with the second end 6 places further on.
        for (int d = 0; d < 4; ++d) modes[d][d] = modes[d][d + 6] = 1.0;
        modes[4] = {0, 0, 0, 0, 0, 1, 0, -L, 0, 0, 0, 1};
        modes[5] = {0, 0, 0, 0, 1, 0, 0, 0, L, 0, 1, 0};
        // With the axial-force terms (lateral coefficient 1, not 6/5) only
        // the translations and the twist stay free of force.
        const std::size_t n_modes = sw == 1 ? 4 : 6;
        for (std::size_t m = 0; m < n_modes; ++m)
            for (int i = 1; i <= 12; ++i) {
                double f = 0.0;
                // Row i of K times the mode is the force the element opposes to that motion; a
                // motion without strain must give none.
                for (int j = 1; j <= 12; ++j) f += el(k.data(), 12, i, j) * modes[m][static_cast<std::size_t>(j - 1)];
                EXPECT_NEAR(f, 0.0, 1e-9) << "row " << i << " mode " << m << " switch " << sw;
            }
    }
}

// ------------------------------------------------------------ condensation

struct CondenseCase {
    // n is the order of the full matrix, m the number of trailing dofs that are kept; m may equal
    // n.
    int n, m;
};

// The case as a failing test and the list of tests show it.
void PrintTo(const CondenseCase& c, std::ostream* os) { *os << "n = " << c.n << ", m = " << c.m; }

class Condense : public ::testing::TestWithParam<CondenseCase> {};

// Inverse of a small dense matrix by Gauss-Jordan with partial pivoting (oracle).
std::vector<double> inverse(std::vector<double> a, int n) {
    // Works on its own copy of a, next to a matrix that starts as the identity: the row operations
    // that turn a into the identity turn inv into the inverse. The matrix must not be singular,
    // since the pivot is divided by without a check.
    std::vector<double> inv(static_cast<std::size_t>(n * n), 0.0);
    for (int i = 0; i < n; ++i) inv[static_cast<std::size_t>(i + n * i)] = 1.0;
    auto A = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i + n * j)]; };
    auto I = [&](int i, int j) -> double& { return inv[static_cast<std::size_t>(i + n * j)]; };
    for (int c = 0; c < n; ++c) {
        int p = c;
        for (int r = c + 1; r < n; ++r)
            if (std::fabs(A(r, c)) > std::fabs(A(p, c))) p = r;
        // Whole rows are exchanged in both matrices, so that they stay in step; when the pivot is
        // already in place, the row is exchanged with itself and nothing changes.
        for (int j = 0; j < n; ++j) std::swap(A(c, j), A(p, j)), std::swap(I(c, j), I(p, j));
        // The pivot is copied first: the loop below overwrites A(c, c) with 1 at j = c, and the
        // later columns still need the old value.
        const double d = A(c, c);
        for (int j = 0; j < n; ++j) A(c, j) /= d, I(c, j) /= d;
        for (int r = 0; r < n; ++r)
            if (r != c) {
                // Copied for the same reason as the pivot: A(r, c) becomes 0 on the way through
                // the row.
                const double f = A(r, c);
                for (int j = 0; j < n; ++j) A(r, j) -= f * A(c, j), I(r, j) -= f * I(c, j);
            }
    }
    return inv;
}

// Condensing the first n - m dofs out of K leaves Kbb - Kba Kaa^-1 Kab, which is also the inverse
// of the lower right m x m block of K^-1. For n = 2 and m = 1 the matrix is [10, 0.5; 0.5, 11],
// and both ways give 11 - 0.25 / 10 = 10.975. The oracle takes the second way, so it shares no
// step with the elimination under test.
TEST_P(Condense, EqualsTheInverseOfTheLowerBlockOfTheInverse) {
    const auto [n, m] = GetParam();
    // A symmetric, diagonally dominant matrix: no zero pivot.
    std::vector<double> a(static_cast<std::size_t>(n * n));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[static_cast<std::size_t>(i + n * j)] = i == j ? 10.0 + i : 1.0 / (1.0 + i + j);
    const std::vector<double> ainv = inverse(a, n);
    std::vector<double> block(static_cast<std::size_t>(m * m));
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < m; ++j)
            block[static_cast<std::size_t>(i + m * j)] = ainv[static_cast<std::size_t>((n - m + i) + n * (n - m + j))];
    const std::vector<double> want = inverse(block, m);
    // The routine gets a copy, as it takes its matrix by a pointer it may write through. The
    // result starts at -1 and so does the flag, so that an entry or a flag left unwritten fails
    // the test.
    std::vector<double> work = a, c(static_cast<std::size_t>(m * m), -1.0);
    std::int32_t flag = -1;
    MATCONDENSE(work.data(), c.data(), n, m, flag);
    EXPECT_EQ(flag, 0);
    for (int k = 0; k < m * m; ++k) EXPECT_NEAR(c[static_cast<std::size_t>(k)], want[static_cast<std::size_t>(k)], 1e-12 * 10.0 * n);
}

// The sizes 6/3 and 12/6 are one end of a plane and of a space element. With 5/5 nothing is
// eliminated and the result must be the matrix itself; 2/1 and 7/1 keep a single dof.
INSTANTIATE_TEST_SUITE_P(Sizes, Condense,
                         ::testing::Values(CondenseCase{2, 1}, CondenseCase{6, 3}, CondenseCase{12, 6},
                                           CondenseCase{9, 2}, CondenseCase{5, 5}, CondenseCase{7, 1}),
                         [](const ::testing::TestParamInfo<CondenseCase>& i) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "n12_m6" and not the text that PrintTo gives.
                             return "n" + std::to_string(i.param.n) + "_m" + std::to_string(i.param.m);
                         });

// The zero sits on the second of the three dofs to be eliminated, in an otherwise diagonal matrix,
// so no earlier step can fill it in. The result starts at 5.0 to prove that the routine writes the
// zeros itself.
TEST(Condense, ExactZeroPivotFlagsAndLeavesTheResultZero) {
    std::array<double, 36> a{};
    for (int i = 0; i < 6; ++i) a[static_cast<std::size_t>(i + 6 * i)] = 1.0;
    a[1 + 6 * 1] = 0.0;
    std::array<double, 9> c;
    c.fill(5.0);
    std::int32_t flag = 0;
    MATCONDENSE(a.data(), c.data(), 6, 3, flag);
    EXPECT_EQ(flag, 1);
    for (double v : c) EXPECT_EQ(v, 0.0);
}

// ------------------------------------------------------------ model tables

// A run in a temporary folder with `piles` vertical piles of one property set
// of n increments over length L and uniform bending stiffness EI.
class EquivalentStiffness : public ::testing::Test {
protected:
    fs::path dir;

    // The tables are global to the process, so each test starts by clearing them and laying the
    // pile tables out for the full number of slots; only then may a test write to a pile. TearDown
    // does the same, so that no test leaves its piles to the next.
    void SetUp() override {
        reset_tables();
        pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
        char tmpl[] = "/tmp/pilecap_eqv_XXXXXX";
        // mkdtemp writes the unique name into its argument, which is why the template is a local
        // array and not a string literal.
        dir = mkdtemp(tmpl);
        const std::pair<int, const char*> names[] = {
            {L_EQUIVALENT_STIFFNESS, "eqv.txt"}, {L_STIFFNESS_MATRIX, "matrix.txt"}, {L_RESULTS_REPORT, "results.txt"},
            {L_SUMMARY_REPORT, "summary.txt"},   {L_RESULTS_PLOT, "plot.txt"},       {L_STIFFNESS_MODEL_DUMP, "dump.txt"}};
        for (auto [line, name] : names) file_names.name[static_cast<std::size_t>(line - 5)] = (dir / name).string();
        input_records.lists.run_control.units_system = 1;
        UNITLABELSET(1, 0);
    }

    void TearDown() override {
        // Units are closed before the folder goes, so that no unit stays open on a deleted file
        // when the next test opens it again.
        io::close_all();
        reset_tables();
        pilecap::run::size_pile_tables(pilecap::model::PILE_SLOTS);
        fs::remove_all(dir);
    }

    // Sets up what PILEKBEAM, CAPTSTF and the equivalent stiffness file need, with every pile
    // alike and its head at the origin. A test calls it first and then changes single piles.
    // Springs and the axial and torsional stiffnesses are left to the test. With piles = 0 only
    // the counts and the property set are filled.
    static void uniform_piles(int piles, int n, double L, double EI, int dims) {
        input_records.lists.run_control.analysis_type = dims;
        input_records.lists.n_piles = piles;
        input_records.lists.n_property_sets = 1;
        derived_tables.tables.property_sets.n_segments(1) = 1;
        derived_tables.tables.property_sets.n_increments(1) = n;
        derived_tables.tables.property_sets.length(1) = L;
        derived_tables.tables.property_sets.increment_length(1) = L / n;
        auto& g = derived_tables.tables.property_segments;
        g.top_x(1, 1) = 0.0;
        // The start of a segment after the last one closes the list of segments; n_segments stays
        // 1.
        g.top_x(1, 2) = SENTINEL_TOP_FACTOR * L;
        g.bottom_x(1, 1) = L;
        // The two values of the pair are equal, so the bending stiffness does not vary along the
        // segment.
        g.eiz(1, 1) = g.eiy(1, 1) = {EI, EI};
        // The springs are laid out by pile, so this has to come before a test writes a spring or a
        // stiffness of a pile.
        estimation_run.equivalent_springs.size_for(piles);
        for (int p = 1; p <= piles; ++p) {
            derived_tables.tables.pile_table.property_set(p) = 1;
            derived_tables.tables.pile_table.n_in_group(p) = 1.0;
            // Beta is measured up from the horizontal: pi/2 is a vertical pile, whose axis is the
            // global x.
            derived_tables.tables.pile_table.beta(p) = std::numbers::pi / 2.0;
            // Code 2 is the fixed head; the tests below use 1 for a pinned head and 3 for a
            // rotational spring. The first field rules the x-y plane, connection_y the x-z plane.
            derived_tables.tables.pile_table.connection(p) = derived_tables.tables.pile_table.connection_y(p) = 2;
            // Nodes count from 0 to n and are stored one row further, so n increments fill n + 1
            // rows. Distance along the axis and depth are equal because the pile is vertical and
            // starts at 0.
            for (int k = 0; k <= n; ++k) node_tables.pile_nodes.node_axis(k + 1, p) = node_tables.pile_nodes.node_depth(k + 1, p) = k * L / n;
        }
    }

    // Uniform soil of k per unit length, lumped on the nodes by the trapezoid rule.
    static void uniform_springs(int p, int n, double h, double k) {
        // The end nodes stand for half an increment each, so the sum over the pile is k times its
        // length. With n = 4, h = 2 and k = 5 the springs are 5, 10, 10, 10, 5, together 40 = 5 *
        // 8.
        for (int j = 0; j <= n; ++j) estimation_run.equivalent_springs.spring(j, p) = (j == 0 || j == n ? 0.5 : 1.0) * k * h;
    }

    // Read in binary, so that the "\r\n" line ends stay in the text and can be compared.
    std::string text(const char* name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void write_text(const char* name, const std::string& t) const { std::ofstream(dir / name, std::ios::binary) << t; }
};

// ------------------------------------------------------------ springs read back

// A 2D file: case line, matrix heading and 3 rows, then one pile of four
// increments in the columns of the equivalent stiffness file.
std::string file_2d(const std::vector<std::string>& node_springs, const std::string& spacing) {
    // Builds by hand what EQVSTIFFWR writes, so that reading is tested apart from writing. The
    // spring texts and the spacing must come padded to their columns. The node number is put in as
    // a single digit column, which keeps the columns in line for up to ten nodes.
    std::string t = "LOAD CASE :     1\r\n     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n";
    for (int i = 0; i < 3; ++i) t += "          1.00000            0.00000            0.00000 \r\n";
    t += "* PILE GROUP *     1\r\n       * PILE TOP EQUIVALENT STIFFNESSES\r\n";
    t += "   -2500.0000      150000.00 \r\n       * EQUIVALENT STIFFNESSES ALONG PILE\r\n";
    t += "      " + spacing + " \r\n";
    for (std::size_t k = 0; k < node_springs.size(); ++k)
        t += "      " + std::string(15, ' ') + std::to_string(k) + node_springs[k] + " \r\n";
    return t;
}

// The file holds springs per unit length, and reading multiplies them by the length each node
// stands for. With a spacing of 2 the ends give 10 * 0.5 * 2 = 10 and the inner nodes 20 * 1 * 2 =
// 40.
TEST_F(EquivalentStiffness, TwoDimensionalSpringsAreWeightedByTheTrapezoidRule) {
    uniform_piles(1, 4, 8.0, 1.0, 2);
    // The plane file has no torsional column, so this value is a marker that must survive the
    // read. It is written through estimation_run and read back through equivalent_springs, two
    // ways to the same table.
    estimation_run.equivalent_springs.torsional_stiffness(1) = 77.0;
    write_text("eqv.txt", file_2d({"        10.000000", "        20.000000", "        20.000000", "        20.000000",
                                   "        10.000000"},
                                  "      2.00000000"));
    std::int32_t status = 0;
    EQVSTIFFREAD(status);
    ASSERT_EQ(status, 0);
    const double want[5] = {10, 40, 40, 40, 10};
    for (int k = 0; k <= 4; ++k) EXPECT_DOUBLE_EQ(equivalent_springs.spring(k, 1), want[k]) << k;
    EXPECT_DOUBLE_EQ(equivalent_springs.head_value(1), -2500.0);
    EXPECT_DOUBLE_EQ(equivalent_springs.axial_stiffness(1), 150000.0);
    EXPECT_DOUBLE_EQ(equivalent_springs.torsional_stiffness(1), 77.0);  // 2D leaves it alone
}

// Each node line holds the distance, then the springs of the two planes. The first node has 0 and
// 35, the second 35 and 0, so taking one fixed column would give a zero at one of them. The ten
// decimals of the spacing enter the products, and a shortened spacing would fail the comparison.
TEST_F(EquivalentStiffness, ThreeDimensionalNodeTakesTheLargerPlaneAndASpacingKeepsItsDigits) {
    uniform_piles(1, 1, 0.0123456789, 1.0, 3);
    std::string t = "LOAD CASE :     1\r\n     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n";
    for (int i = 0; i < 6; ++i) t += "     0.0\r\n";
    t += "* PILE GROUP *     1\r\n       * PILE TOP EQUIVALENT STIFFNESSES\r\n";
    t += "     100.00000      200.00000      300.00000 \r\n       * EQUIVALENT STIFFNESSES ALONG PILE\r\n";
    t += "      0.0123456789 \r\n";
    t += "            0.00000000       0.00000000        35.000000 \r\n";
    t += "          0.0123456789        35.000000       0.00000000 \r\n";
    write_text("eqv.txt", t);
    std::int32_t status = 0;
    EQVSTIFFREAD(status);
    ASSERT_EQ(status, 0);
    // One increment: both nodes stand for half the spacing.
    EXPECT_DOUBLE_EQ(equivalent_springs.spring(0, 1), (35.0 * 0.5) * 0.0123456789);
    EXPECT_DOUBLE_EQ(equivalent_springs.spring(1, 1), (35.0 * 0.5) * 0.0123456789);
    // In three dimensions the third value of the pile top line is the torsional stiffness, after
    // the head value and the axial stiffness.
    EXPECT_DOUBLE_EQ(equivalent_springs.torsional_stiffness(1), 300.0);
}

TEST_F(EquivalentStiffness, MissingShortOrMalformedFileIsAWorkFileError) {
    uniform_piles(1, 4, 8.0, 1.0, 2);
    const std::string whole = file_2d({"        10.000000", "        20.000000", "        20.000000",
                                       "        20.000000", "        10.000000"},
                                      "      2.00000000");
    struct Case {
        const char* name;
        std::string text;
    };
    // The first text stops within the line of node 3, so two of the five nodes are missing; the
    // second has letters as the spring of the last node; the third ends after the matrix rows.
    const Case cases[] = {{"cut short", whole.substr(0, whole.rfind("     3 "))},
                          {"letters in a spring", whole.substr(0, whole.rfind("        10.0")) + "        abcdefgh \r\n"},
                          {"no pile block", whole.substr(0, whole.find("* PILE GROUP"))}};
    for (const Case& c : cases) {
        write_text("eqv.txt", c.text);
        // Cleared for each case, so that the last detail found below was added by this call and
        // not by the case before.
        run_status_state.status_details.clear();
        std::int32_t status = 0;
        EQVSTIFFREAD(status);
        EXPECT_EQ(status, ST_WORK_FILE) << c.name;
        ASSERT_FALSE(status_details.empty()) << c.name;
        EXPECT_NE(status_details.back().find((dir / "eqv.txt").string()), std::string::npos) << c.name;
    }
    // Last case: no file at all gives the same status as a damaged one.
    fs::remove(dir / "eqv.txt");
    std::int32_t status = 0;
    EQVSTIFFREAD(status);
    EXPECT_EQ(status, ST_WORK_FILE);
}

// ------------------------------------------------------------ the file itself

// Fills the equivalent spring results of pile i as a stiffness pass does.
void pass_results(int i, int n, double h, double first_spring) {
    EquivalentSpringResults& r = pile_results_state.equivalent_spring_results;
    // The results by node grow only when pile i is not yet held; filling the piles in rising order
    // therefore enlarges them step by step, and filling a pile again keeps the storage.
    if (r.piles < i) {
        r.node_rows = NODE_SLOTS;
        r.piles = i;
        // The values of the piles filled before kept, the new ones 0.
        const auto grow = [&](ZeroedBlock<double>& b) {
            // A plain copy from the start is enough: each pile takes NODE_SLOTS values in a row,
            // so pile p begins at (p - 1) * NODE_SLOTS whatever the number of piles.
            ZeroedBlock<double> grown;
            grown.assign_zero(static_cast<std::size_t>(i) * NODE_SLOTS);
            std::copy(b.begin(), b.end(), grown.begin());
            b = std::move(grown);
        };
        grow(r.distance);
        grow(r.spring_y);
        grow(r.spring_z);
        grow(r.ei_y);
        grow(r.ei_z);
    }
    r.head_axial_force(i) = -1000.0 * i;
    r.axial_stiffness(i) = 2.5e5 * i;
    r.torsional_stiffness(i) = 3.0e7;
    r.increment_length(i) = h;
    for (int k = 0; k <= n; ++k) {
        r.node_distance(k, i) = k * h;
        r.node_spring_y(k, i) = first_spring + k;
        // Zero at even nodes and twice the y spring at odd ones, so the larger plane changes from
        // node to node and a reader that keeps to one plane is found out.
        r.node_spring_z(k, i) = k % 2 == 0 ? 0.0 : 2.0 * (first_spring + k);
        // The two bending stiffnesses differ by pile, by node and by plane, and one rises along
        // the pile while the other falls, so that a swapped column or a shifted row shows.
        r.node_ei_y(k, i) = 1.25e9 * i + 1.0e6 * k;
        r.node_ei_z(k, i) = 0.75e9 * i - 1.0e6 * k;
    }
}

TEST_F(EquivalentStiffness, BlocksHoldTheirColumnsAndReadBack) {
    uniform_piles(7, 10, 120.0, 1.0, 3);
    for (int i = 1; i <= 7; ++i) pass_results(i, 10, 12.0, 100.0 * i);
    // EQVSTIFFWR adds only the pile blocks; the case line, the heading and the matrix rows that
    // EQVSTIFFREAD expects before them are written here. The unit is closed before the text is
    // read, so that everything is on disk.
    ASSERT_TRUE(io::open_replace(U_EQUIVALENT_STIFFNESS, file_path(L_EQUIVALENT_STIFFNESS)));
    io::write(U_EQUIVALENT_STIFFNESS, "('LOAD CASE : ',I5)", {1});
    io::write(U_EQUIVALENT_STIFFNESS, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
    for (int row = 0; row < 6; ++row) io::write(U_EQUIVALENT_STIFFNESS, "(5X,'0.0')");
    EQVSTIFFWR(ANALYSIS_3D);
    io::close(U_EQUIVALENT_STIFFNESS);
    const std::string t = text("eqv.txt");
    // Pile 7 right-justified in columns 15-20; the spacing 12.0 with 7 decimals in columns 13-22.
    EXPECT_NE(t.find("* PILE GROUP *     7\r\n"), std::string::npos);
    EXPECT_NE(t.find("\n            12.0000000 \r\n"), std::string::npos);
    // 8 header lines, then 7 blocks of 5 + 11 lines.
    std::size_t lines = 0;
    for (char c : t) lines += c == '\n';
    // The five lines that open a block are the pile number, a heading, the pile top values, a
    // second heading and the spacing; one line for each of the 11 nodes follows. Together 8 + 7 *
    // 16 = 120.
    EXPECT_EQ(lines, 8u + 7u * 16u);
    std::int32_t status = 0;
    EQVSTIFFREAD(status);
    ASSERT_EQ(status, 0);
    for (int i = 1; i <= 7; ++i) {
        EXPECT_DOUBLE_EQ(equivalent_springs.head_value(i), -1000.0 * i);
        EXPECT_DOUBLE_EQ(equivalent_springs.axial_stiffness(i), 2.5e5 * i);
        for (int k = 0; k <= 10; ++k) {
            // At pile 2, node 3 the planes hold 203 and 406, so the spring read back is 406 * 1 *
            // 12 = 4872. At pile 1, node 0 it is 100 * 0.5 * 12 = 600.
            const double y = 100.0 * i + k, z = k % 2 == 0 ? 0.0 : 2.0 * y;
            const double w = (k == 0 || k == 10) ? 0.5 : 1.0;
            EXPECT_NEAR(equivalent_springs.spring(k, i), (std::max(y, z) * w) * 12.0, 1e-6 * y) << i << " " << k;
            // The bending stiffness of each plane, read back as written (E17.8).
            EXPECT_NEAR(equivalent_springs.node_ei_y(k, i), 1.25e9 * i + 1.0e6 * k, 1e-7 * 1.25e9 * i);
            EXPECT_NEAR(equivalent_springs.node_ei_z(k, i), 0.75e9 * i - 1.0e6 * k, 1e-7 * 0.75e9 * i);
        }
    }
}

// The decimals grow as the spacing shrinks: 7 for 12.0, 8 for 0.5 and 10 for 0.05. A fixed number
// of decimals would cost a small spacing its last digits, and every spring read back is multiplied
// by it.
TEST_F(EquivalentStiffness, SpacingKeepsItsDigitsWhateverItsMagnitude) {
    struct Case {
        double h;
        const char* line;  // line 5 of the block
    };
    for (const Case c : {Case{0.5, "            0.50000000 "}, Case{0.05, "          0.0500000000 "},
                         Case{12.0, "            12.0000000 "}}) {
        uniform_piles(1, 2, 2 * c.h, 1.0, 2);
        pass_results(1, 2, c.h, 10.0);
        ASSERT_TRUE(io::open_replace(U_EQUIVALENT_STIFFNESS, file_path(L_EQUIVALENT_STIFFNESS)));
        io::write(U_EQUIVALENT_STIFFNESS, "('LOAD CASE : ',I5)", {1});
        io::write(U_EQUIVALENT_STIFFNESS, "(5X,'* EQV. STIFFNESS MATRIX AT ORIGIN *')");
        for (int row = 0; row < 3; ++row) io::write(U_EQUIVALENT_STIFFNESS, "(5X,'0.0')");
        EQVSTIFFWR(ANALYSIS_2D);
        io::close(U_EQUIVALENT_STIFFNESS);
        EXPECT_NE(text("eqv.txt").find(std::string("\n") + c.line + "\r\n"), std::string::npos) << c.h;
        std::int32_t status = 0;
        EQVSTIFFREAD(status);
        ASSERT_EQ(status, 0);
        // Node 1 is the middle one of three and has full weight, so its spring is 11 * h. The z
        // results hold 22 at this node, which a plane run must leave out.
        EXPECT_DOUBLE_EQ(equivalent_springs.spring(1, 1), 11.0 * c.h) << c.h;
    }
}

// ------------------------------------------------------------ beam on springs

// Head stiffness of the beam-on-springs pile against the semi-infinite beam
// on an elastic foundation (beta = (k / 4 EI)^(1/4)): fixed head
// [4 EI b^3, 2 EI b^2; 2 EI b^2, 2 EI b] per plane, pinned 2 EI b^3.
TEST_F(EquivalentStiffness, LongUniformPileTendsToTheBeamOnElasticFoundation) {
    // These values give b of about 0.0132 and b * L of about 10.5, long enough for the tip to have
    // no visible effect on the head, as the closed form for an endless beam requires.
    const double EI = 1.0e10, k = 1200.0, L = 800.0;
    const double b = std::pow(k / (4.0 * EI), 0.25);
    double previous_error = 0.0;
    for (int n : {50, 200}) {
        uniform_piles(1, n, L, EI, 3);
        uniform_springs(1, n, L / n, k);
        estimation_run.equivalent_springs.axial_stiffness(1) = 1.0e6;
        estimation_run.equivalent_springs.torsional_stiffness(1) = 3.0e8;
        std::array<double, 36> kh{};
        std::int32_t status = 0;
        PILEKBEAM<2>(1, 0, status, kh);
        const double bh = b * L / n;
        // For n = 50 the increment is 16, b * h about 0.21 and the tolerance about 0.09; for n =
        // 200 they are 4, about 0.053 and about 0.0055.
        const double tol = 2.0 * bh * bh;  // the lumped springs err by O((beta h)^2)
        EXPECT_NEAR(el(kh.data(), 6, 2, 2) / (4 * EI * b * b * b), 1.0, tol) << n;
        EXPECT_NEAR(el(kh.data(), 6, 2, 6) / (2 * EI * b * b), 1.0, tol) << n;
        EXPECT_NEAR(el(kh.data(), 6, 6, 6) / (2 * EI * b), 1.0, tol) << n;
        EXPECT_NEAR(el(kh.data(), 6, 3, 3) / (4 * EI * b * b * b), 1.0, tol) << n;
        // The coupling has the opposite sign to that of the x-y plane, as in the element matrices.
        EXPECT_NEAR(el(kh.data(), 6, 3, 5) / (-2 * EI * b * b), 1.0, tol) << n;
        EXPECT_NEAR(el(kh.data(), 6, 5, 5) / (2 * EI * b), 1.0, tol) << n;
        EXPECT_EQ(el(kh.data(), 6, 1, 1), 1.0e6);
        EXPECT_EQ(el(kh.data(), 6, 4, 4), 3.0e8);
        // Axial force and twist are not coupled to bending, so these entries must be exactly zero
        // and not merely small.
        for (int j : {2, 3, 5, 6}) {
            EXPECT_EQ(el(kh.data(), 6, 1, j), 0.0);
            EXPECT_EQ(el(kh.data(), 6, 4, j), 0.0);
        }
        const double error = std::fabs(el(kh.data(), 6, 2, 2) / (4 * EI * b * b * b) - 1.0);
        if (previous_error > 0.0) {
            // The increment shrinks by 4, so a second order error falls by about 16, while a first
            // order one would fall by only about 4.
            EXPECT_LT(error, previous_error / 4.0);  // second order in h
        }
        previous_error = error;
        // Pinned in the x-y plane: 2 EI b^3, the rotation released; the x-z plane stays fixed.
        derived_tables.tables.pile_table.connection(1) = 1;
        std::array<double, 36> pinned{};
        PILEKBEAM<2>(1, 0, status, pinned);
        // Releasing the rotation condenses it out of the fixed head matrix: 4EIb^3 - (2EIb^2)^2 /
        // (2EIb) = 2EIb^3. The tolerance is doubled because the errors of several terms add up.
        EXPECT_NEAR(el(pinned.data(), 6, 2, 2) / (2 * EI * b * b * b), 1.0, 2 * tol) << n;
        for (int j = 1; j <= 6; ++j) EXPECT_EQ(el(pinned.data(), 6, 6, j), 0.0);
        // The x-z plane has its own connection code, so a pin in the other plane must not alter
        // even its last digit.
        EXPECT_EQ(el(pinned.data(), 6, 3, 3), el(kh.data(), 6, 3, 3));
        derived_tables.tables.pile_table.connection(1) = 2;
    }
}

// The rotational spring joins the two known limits: no stiffness must give the pinned matrix bit
// by bit, a very large one nearly the rigid matrix.
TEST_F(EquivalentStiffness, RotationalSpringBetweenPinnedAndRigid) {
    uniform_piles(1, 40, 400.0, 1.0e9, 2);
    uniform_springs(1, 40, 10.0, 500.0);
    estimation_run.equivalent_springs.axial_stiffness(1) = 4.0e5;
    std::int32_t status = 0;
    std::array<double, 9> rigid{}, pinned{}, spring0{}, spring{};
    PILEKBEAM<1>(1, 0, status, rigid);
    derived_tables.tables.pile_table.connection(1) = 1;
    PILEKBEAM<1>(1, 0, status, pinned);
    derived_tables.tables.pile_table.connection(1) = 3;
    derived_tables.tables.pile_table.spring_z(1) = 0.0;
    PILEKBEAM<1>(1, 0, status, spring0);
    EXPECT_EQ(spring0, pinned);
    const double krr = el(rigid.data(), 3, 3, 3);
    for (double ks : {1.0e6, 1.0e12}) {
        derived_tables.tables.pile_table.spring_z(1) = ks;
        PILEKBEAM<1>(1, 0, status, spring);
        // The spring and the head rotation act in series. Here krr is about 3.8e7, so ks = 1e6
        // leaves slightly less than ks itself, and ks = 1e12 leaves nearly krr.
        EXPECT_NEAR(el(spring.data(), 3, 3, 3), krr * ks / (ks + krr), 1e-9 * krr) << ks;
    }
    // A very stiff spring is nearly rigid.
    for (int m = 0; m < 9; ++m) EXPECT_NEAR(spring[static_cast<std::size_t>(m)], rigid[static_cast<std::size_t>(m)], 1e-3 * std::fabs(krr));
    // The loop above compares the result of the last spring, 1e12, so the largest value has to
    // stay last in the list.
    EXPECT_EQ(el(rigid.data(), 3, 1, 1), 4.0e5);
}

// With EI = 0 and no soil springs the bending part of the pile matrix is zero throughout, so there
// is nothing to divide by when the lower nodes are condensed out. The head matrix must still come
// out with exact zeros, for fixed and pinned heads alike, and the status must stay 0.
TEST_F(EquivalentStiffness, WithoutBendingOrSpringsOnlyTheAxialAndTorsionalTermsRemain) {
    uniform_piles(1, 5, 50.0, 0.0, 3);
    estimation_run.equivalent_springs.axial_stiffness(1) = 2.0;
    estimation_run.equivalent_springs.torsional_stiffness(1) = 3.0;
    std::array<double, 36> kh{};
    std::int32_t status = 0;
    for (int code : {1, 2}) {
        derived_tables.tables.pile_table.connection(1) = derived_tables.tables.pile_table.connection_y(1) = code;
        PILEKBEAM<2>(1, 0, status, kh);
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j) {
                const double want = (i == 1 && j == 1) ? 2.0 : (i == 4 && j == 4) ? 3.0 : 0.0;
                EXPECT_EQ(el(kh.data(), 6, i, j), want) << "code " << code << " K" << i << j;
            }
    }
    EXPECT_EQ(status, 0);
}

// ------------------------------------------------------------ group matrix

TEST_F(EquivalentStiffness, NoPilesWriteAZeroMatrixOnEveryFile) {
    // An empty group is a valid input: the matrix is zero, the status files are still written, and
    // the dump holds the pile count alone. The five units are opened first because CAPTSTF writes
    // on them.
    uniform_piles(0, 4, 8.0, 1.0, 3);
    for (int u : {U_STIFFNESS_MATRIX, U_RESULTS_REPORT, U_SUMMARY_REPORT, U_RESULTS_PLOT, U_STIFFNESS_MODEL_DUMP})
        ASSERT_TRUE(io::open_replace(u, file_path(u == U_STIFFNESS_MATRIX ? L_STIFFNESS_MATRIX
                                                  : u == U_RESULTS_REPORT ? L_RESULTS_REPORT
                                                  : u == U_SUMMARY_REPORT ? L_SUMMARY_REPORT
                                                  : u == U_RESULTS_PLOT   ? L_RESULTS_PLOT
                                                                          : L_STIFFNESS_MODEL_DUMP)));
    // Filled with 9.0 to prove that CAPTSTF clears the matrix before it adds up the piles.
    Matrix6 k;
    k.fill(9.0);
    std::int32_t status = 0;
    CAPTSTF(status, 0, 1, 1, 1.0, CapVector{}, CapVector{}, k);
    io::close_all();
    for (double v : k) EXPECT_EQ(v, 0.0);
    std::string row = "     ";
    for (int j = 0; j < 6; ++j) row += "            0.00000";
    std::string matrix = "     * EQV. STIFFNESS MATRIX AT ORIGIN *\r\n";
    for (int i = 0; i < 6; ++i) matrix += row + " \r\n";
    EXPECT_EQ(text("matrix.txt"), matrix);
    EXPECT_EQ(text("dump.txt"), "     NPILES=    0\r\n");
    // On the reports a row starts with its number and the columns are 15 wide, against 19 on the
    // matrix file. These files hold other lines too, so the row is searched for and the text is
    // not compared as a whole.
    std::string report_row = "      1";
    for (int j = 0; j < 6; ++j) report_row += "        0.00000";
    EXPECT_NE(text("results.txt").find(report_row + " \r\n"), std::string::npos);
    EXPECT_NE(text("summary.txt").find(report_row + " \r\n"), std::string::npos);
    std::string plot_diag = "              ";
    for (int j = 0; j < 6; ++j) plot_diag += "        0.00000000    ";
    EXPECT_NE(text("plot.txt").find(plot_diag + " \r\n"), std::string::npos);
}

// Opens the five files CAPTSTF writes to. A test calls open_outputs again before each further
// pass, and each file then starts empty.
class GroupMatrix : public EquivalentStiffness {
protected:
    void open_outputs() {
        for (auto [u, line] : {std::pair{U_STIFFNESS_MATRIX, L_STIFFNESS_MATRIX}, {U_RESULTS_REPORT, L_RESULTS_REPORT},
                               {U_SUMMARY_REPORT, L_SUMMARY_REPORT}, {U_RESULTS_PLOT, L_RESULTS_PLOT},
                               {U_STIFFNESS_MODEL_DUMP, L_STIFFNESS_MODEL_DUMP}})
            ASSERT_TRUE(io::open_replace(u, file_path(line)));
    }
};

// With the head at the origin and all angles at their vertical setting there is neither a turn nor
// a lever arm, so the group matrix is the head matrix itself. The tolerance follows the largest
// entry, since zeros may come back as rounding noise.
TEST_F(GroupMatrix, OneVerticalPileAtTheOriginGivesItsHeadMatrix) {
    uniform_piles(1, 30, 300.0, 2.0e9, 3);
    uniform_springs(1, 30, 10.0, 800.0);
    estimation_run.equivalent_springs.axial_stiffness(1) = 5.0e5;
    estimation_run.equivalent_springs.torsional_stiffness(1) = 7.0e7;
    std::array<double, 36> kh{};
    std::int32_t status = 0;
    PILEKBEAM<2>(1, 0, status, kh);
    open_outputs();
    Matrix6 k{};
    CAPTSTF(status, 0, 1, 1, 1.0, CapVector{}, CapVector{}, k);
    double scale = 0.0;
    for (double v : kh) scale = std::max(scale, std::fabs(v));
    // Pile axis x along the global x: the pile's (axial, y, z) are the global ones.
    for (int m = 0; m < 36; ++m) EXPECT_NEAR(k[static_cast<std::size_t>(m)], kh[static_cast<std::size_t>(m)], 1e-9 * scale) << m;
}

// The second row stands for four piles and the first for one, all alike and at the origin, so the
// sum is 5 times the matrix of one pile.
TEST_F(GroupMatrix, TwoDimensionalRowCountsItsPilesAndLeavesTheRestOfTheArray) {
    uniform_piles(2, 20, 200.0, 1.0e9, 2);
    for (int p = 1; p <= 2; ++p) {
        uniform_springs(p, 20, 10.0, 600.0);
        estimation_run.equivalent_springs.axial_stiffness(p) = 3.0e5;
    }
    derived_tables.tables.pile_table.n_in_group(2) = 4.0;
    std::array<double, 9> one{};
    std::int32_t status = 0;
    PILEKBEAM<1>(1, 0, status, one);
    open_outputs();
    // The plane result fills rows and columns 1 to 3 of an array that keeps its leading dimension
    // of 6, while the matrix of one pile is packed by 3. The marker 7.0 shows that the other 27
    // entries are not touched.
    Matrix6 k;
    k.fill(7.0);
    CAPTSTF(status, 0, 1, 1, 1.0, CapVector{}, CapVector{}, k);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) {
            const double got = k[static_cast<std::size_t>((i - 1) + 6 * (j - 1))];
            if (i <= 3 && j <= 3)
                EXPECT_NEAR(got, 5.0 * one[static_cast<std::size_t>((i - 1) + 3 * (j - 1))], 1e-6 * 3.0e5) << i << j;
            else
                EXPECT_EQ(got, 7.0) << i << j;
        }
}

// The five piles differ in springs, place and inclination, so adding them in another order could
// change the last digits; equal files for 1 and 4 threads show that the sum does not depend on the
// threads.
TEST_F(GroupMatrix, KipsDivideTheReportsOnlyAndThreadsChangeNoByte) {
    uniform_piles(5, 10, 100.0, 1.0e9, 3);
    for (int p = 1; p <= 5; ++p) {
        uniform_springs(p, 10, 10.0, 700.0 + 10 * p);
        estimation_run.equivalent_springs.axial_stiffness(p) = 2.0e5 + p;
        estimation_run.equivalent_springs.torsional_stiffness(p) = 1.0e7;
        derived_tables.tables.pile_table.cor_y(p) = 24.0 * (p - 3);
        derived_tables.tables.pile_table.cor_z(p) = 12.0 * (p % 2);
        derived_tables.tables.pile_table.alpha(p) = 0.3 * p;
        derived_tables.tables.pile_table.beta(p) = std::numbers::pi / 2.0 - 0.1 * (p - 3);
    }
    input_records.lists.run_control.force_in_kips = 1;
    // The labels were set without kips in SetUp and do not follow the control value by themselves,
    // so both are changed together.
    UNITLABELSET(1, 1);
    std::array<std::string, 5> first;
    // The number of threads holds for the whole process and is put back at the end for the tests
    // that follow.
    const int saved = omp_get_max_threads();
    int run = 0;
    for (int threads : {1, 4}) {
        omp_set_num_threads(threads);
        open_outputs();
        Matrix6 k{};
        std::int32_t status = 0;
        CAPTSTF(status, 0, 1, 1, 1.0, CapVector{}, CapVector{}, k);
        io::close_all();
        // Symmetry holds here only to rounding, because each pile is turned and shifted before it
        // is added.
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 6; ++j)
                EXPECT_NEAR(k[static_cast<std::size_t>((i - 1) + 6 * (j - 1))],
                            k[static_cast<std::size_t>((j - 1) + 6 * (i - 1))], 1e-9 * std::fabs(k[0]) + 1e-6);
        const std::array<std::string, 5> now{text("matrix.txt"), text("results.txt"), text("summary.txt"),
                                             text("plot.txt"), text("dump.txt")};
        // The first pass, on one thread, is checked against the units and kept; the second is
        // compared with it byte for byte, file by file.
        if (run++ == 0) {
            first = now;
            // K11 in kips on the reports, in pounds on the plot file.
            std::string k11, k11_plot;
            io::real_field(k11, 15, 5, k[0] / 1000.0, 1);
            io::real_field(k11_plot, 18, 8, k[0], 1);
            EXPECT_NE(now[1].find("      1" + k11), std::string::npos) << k11;
            EXPECT_NE(now[3].find("         1    " + k11_plot), std::string::npos) << k11_plot;
        } else {
            for (int f = 0; f < 5; ++f) EXPECT_EQ(now[static_cast<std::size_t>(f)], first[static_cast<std::size_t>(f)]) << f;
        }
    }
    omp_set_num_threads(saved);
}

// A battered, offset and twisted group. Each pile's head stiffness kh (in
// pile axes) is carried to the origin with matrices built here from the
// pile's direction cosines: the axis d1 = (sin b, cos b cos a, cos b sin a)
// (b above the horizontal, a from +y towards +z), the cross-section axes of
// the untwisted pile e2 = (-cos b, sin b cos a, sin b sin a) (in the vertical
// plane of the axis) and e3 = (0, -sin a, cos a) (horizontal), turned by the
// twist t about d1. A head force f in pile axes is Q f in global axes and
// adds r x (Q f) to the moment at the origin, so K = sum A kh A' with
// A = [Q 0; S(r) Q  Q]. A swap of the offset matrix and its transpose, or of
// the rotation and its transpose, changes K.
TEST_F(GroupMatrix, BatteredOffsetTwistedGroupIsTheSumOfTheCarriedHeadMatrices) {
    // Three piles with different heads, directions and twists, each with its own springs and
    // stiffnesses, so that no two contributions can cancel or stand in for each other.
    constexpr int piles = 3;
    uniform_piles(piles, 12, 240.0, 1.5e9, 3);
    const double head[piles][3] = {{-6.0, 30.0, -18.0}, {4.0, -24.0, 12.0}, {0.0, 6.0, 36.0}};
    const double angle[piles][3] = {{0.4, 1.3, 0.25}, {2.1, 1.15, -0.6}, {-0.9, 1.45, 1.1}};  // a, b, t
    for (int p = 1; p <= piles; ++p) {
        uniform_springs(p, 12, 20.0, 500.0 + 150.0 * p);
        estimation_run.equivalent_springs.axial_stiffness(p) = 4.0e5 + 1.0e5 * p;
        estimation_run.equivalent_springs.torsional_stiffness(p) = 6.0e7 * p;
        derived_tables.tables.pile_table.cor_x(p) = head[p - 1][0];
        derived_tables.tables.pile_table.cor_y(p) = head[p - 1][1];
        derived_tables.tables.pile_table.cor_z(p) = head[p - 1][2];
        derived_tables.tables.pile_table.alpha(p) = angle[p - 1][0];
        derived_tables.tables.pile_table.beta(p) = angle[p - 1][1];
        derived_tables.tables.pile_table.theta(p) = angle[p - 1][2];
        derived_tables.tables.pile_table.connection_y(p) = 1;  // one plane pinned: the head matrix is not isotropic
    }
    double want[36] = {};
    double scale = 0.0;
    for (int p = 1; p <= piles; ++p) {
        std::array<double, 36> kh{};
        std::int32_t status = 0;
        PILEKBEAM<2>(p, 0, status, kh);
        ASSERT_EQ(status, 0);
        const double a = angle[p - 1][0], b = angle[p - 1][1], t = angle[p - 1][2];
        const double d1[3] = {std::sin(b), std::cos(b) * std::cos(a), std::cos(b) * std::sin(a)};
        const double u2[3] = {-std::cos(b), std::sin(b) * std::cos(a), std::sin(b) * std::sin(a)};
        const double u3[3] = {0.0, -std::sin(a), std::cos(a)};
        // For a vertical, untwisted pile with a = 0 the three axes are the global ones and Q is
        // the identity, the case of the single pile at the origin above.
        double Q[3][3];  // Q[i][j]: global component i of pile axis j
        for (int i = 0; i < 3; ++i) {
            Q[i][0] = d1[i];
            Q[i][1] = std::cos(t) * u2[i] + std::sin(t) * u3[i];
            Q[i][2] = -std::sin(t) * u2[i] + std::cos(t) * u3[i];
        }
        const double* r = head[p - 1];
        // Carries forces from the pile axes at the head to the global axes at the origin. The
        // upper right block stays zero, because a moment at the head adds no force.
        double A[6][6] = {};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) A[i][j] = A[i + 3][j + 3] = Q[i][j];
        // For a vertical pile with its head at (0, 6, 36) a unit axial force along x gives the
        // moments 0, 36 and -6, which are the entries A[3][0], A[4][0] and A[5][0].
        for (int j = 0; j < 3; ++j) {  // r x (column j of Q)
            A[3][j] = r[1] * Q[2][j] - r[2] * Q[1][j];
            A[4][j] = r[2] * Q[0][j] - r[0] * Q[2][j];
            A[5][j] = r[0] * Q[1][j] - r[1] * Q[0][j];
        }
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 6; ++j) {
                // Entry (i, j) of A kh A', written out as a double sum; kh is stored by columns,
                // hence m + 6 * n.
                double sum = 0.0;
                for (int m = 0; m < 6; ++m)
                    for (int n = 0; n < 6; ++n) sum += A[i][m] * kh[static_cast<std::size_t>(m + 6 * n)] * A[j][n];
                want[i + 6 * j] += sum;
            }
        for (double v : kh) scale = std::max(scale, std::fabs(v));
    }
    open_outputs();
    Matrix6 k{};
    std::int32_t status = 0;
    CAPTSTF(status, 0, 1, 1, 1.0, CapVector{}, CapVector{}, k);
    io::close_all();
    ASSERT_EQ(status, 0);
    (void)scale;
    // Each entry against the geometric mean of its two diagonal terms.
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            // Forces, couplings and moments differ by orders of magnitude, so one common tolerance
            // would hide errors in the small entries. The product of the two diagonal terms has
            // the units of the entry squared, which gives every entry a measure of its own.
            const double size = std::sqrt(std::fabs(want[i + 6 * i] * want[j + 6 * j]));
            EXPECT_NEAR(k[static_cast<std::size_t>(i + 6 * j)], want[i + 6 * j], 1e-10 * size) << i << "," << j;
        }
}

}  // namespace
}  // namespace pilecap
