// Stiffness-estimation tables byte for byte against the texts of the gfortran
// oracle (tests/stiffness/fortran/estimation_oracle.f90), whose stiffness
// values are the inverses of the flexibility rows below worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/estimation_state.h"
#include "model/input_records.h"
#include "model/run_status_state.h"
#include "model/solver_state.h"
#include "model/unit_labels.h"
#include "reports/point_reports.h"
#include "stiffness/estimation.h"
#include "support/layers.h"
#include "support/test_files.h"

namespace pilecap {
namespace {

namespace fs = std::filesystem;

// A scenario without a stored text for a report gives an empty string, so the comparison then
// demands that the report itself is empty. A misspelt scenario name behaves the same way and
// raises no error of its own.
std::string expected(const std::string& scenario, const std::string& file) {
    const fs::path p = fs::path(PILECAP_TEST_DIR) / "expected" / ("estimation_" + scenario + "_" + file + ".txt");
    if (!fs::exists(p)) return {};
    std::string out;
    for (char c : testsupport::read_file(p)) {
        // The reports end their lines with a carriage return and a line feed, so one is put before
        // each stored line feed to make the byte comparison hold.
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Kips and Pounds are both English units and differ only in the force flag that use_units sets.
enum class Units { Kips, Pounds, SI };

// The report files of a run in a temporary folder, with the unit labels of
// the chosen unit system.
class EstimationTables : public ::testing::Test {
protected:
    fs::path dir;
    struct Role {
        int unit;
        const char* name;
    };
    // Each name serves twice, as the file name in the temporary folder and as the last part of the
    // expected text's name. The results entry must stay "results", since several tests read that
    // file directly.
    static constexpr std::array<Role, 5> ROLES{{{U_RESULTS_REPORT, "results"},
                                                {U_SUMMARY_REPORT, "summary"},
                                                {U_RESULTS_PLOT, "plot"},
                                                {U_STATUS_FILE, "status"},
                                                {U_RUNTIME_LOG, "log"}}};

    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/pilecap_estimation_XXXXXX";
        dir = mkdtemp(tmpl);
        // The details are global and outlast a test. A test that counts them needs an empty list
        // to start from.
        run_status_state.status_details.clear();
        for (const Role& r : ROLES) ASSERT_TRUE(io::open_replace(r.unit, (dir / r.name).string()));
        // Only the names of the work files are set here. Neither file exists until a test opens or
        // writes it, which the missing-file case relies on.
        set_path(L_FLEXIBILITY_SCRATCH, "flex.tmp");
        set_path(L_POINT_SCRATCH, "point.tmp");
    }

    void TearDown() override {
        // Units are closed before their folder is removed, and the global file names and run
        // control go back to their defaults so that the next test does not inherit paths into a
        // deleted folder.
        io::close_all();
        file_names = FileNameTable{};
        input_records.lists.run_control = RunControl{};
        fs::remove_all(dir);
    }

    void set_path(int line, const char* name) {
        std::string s = (dir / name).string();
        s.resize(256, ' ');
        file_names.name[static_cast<std::size_t>(line - 5)] = s;
    }

    // Has to run before the routine under test, because the labels are global and the expected
    // texts contain them.
    static void use_units(Units u) {
        input_records.lists.run_control.units_system = u == Units::SI ? 2 : 1;
        input_records.lists.run_control.force_in_kips = u == Units::Kips ? 1 : 0;
        // The label switch: negative for SI, positive for English units.
        const std::int32_t label_switch = u == Units::SI ? -1 : 1;
        UNITLABELSET(label_switch, run_control.force_in_kips);
    }

    // Rows of a work file in the layout the group solver writes them.
    void write_rows(int unit, int line, const std::vector<std::pair<int, std::vector<double>>>& rows) {
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with a
        // missing or partial file. On success the unit is left closed, so a test that wants it
        // open must reopen it.
        ASSERT_TRUE(io::open_replace(unit, file_path(line)));
        for (const auto& [n, values] : rows) ASSERT_TRUE(write_cap_point(unit, n, values));
        io::close(unit);
    }

    void expect_files(const std::string& scenario) {
        // Closing comes first so that buffered records reach the disk before any file is read. All
        // five reports are compared, so a stray line in a report that should be empty also fails.
        // Nothing can be written to these units afterwards.
        for (const Role& r : ROLES) io::close(r.unit);
        for (const Role& r : ROLES)
            EXPECT_EQ(testsupport::read_file(dir / r.name), expected(scenario, r.name)) << scenario << " " << r.name;
    }
};

TEST_F(EstimationTables, HeadingIn2DKipsBasedOnTotalLoad) {
    use_units(Units::Kips);
    // The first argument selects the basis, 0 for the total load and 1 for the target deflection;
    // the second is the number of dimensions.
    STFESTHEAD(0, 2);
    expect_files("head2d");
}

TEST_F(EstimationTables, HeadingIn3DSIBasedOnTargetDeflection) {
    use_units(Units::SI);
    STFESTHEAD(1, 3);
    expect_files("head3d");
}

TEST_F(EstimationTables, UnloadedDegreeOfFreedomIsSkippedWithUnitRows) {
    use_units(Units::Pounds);
    ASSERT_TRUE(io::open_replace(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH)));
    // Only the second entry matters, as the call asks for degree of freedom 2. Its 1e-13 is not
    // exactly zero but still counts as unloaded, while the larger loads beside it do not prevent
    // the skip.
    const double load[6] = {1000.0, 1e-13, 0.0, 0.0, 5.0e4, 0.0};
    std::int32_t skip = 0;
    STFESTDOF(POINT_FLEXIBILITY, 2, 3, 3, 6, load, skip);
    EXPECT_EQ(skip, 1);
    io::close(U_FLEXIBILITY_SCRATCH);
    expect_files("dofskip3d");
    // One unit row per level on the flexibility work file.
    std::string rows;
    // The 1 stands in the place of the skipped degree of freedom. Such a row keeps the flexibility
    // matrix invertible, where a row of zeros would make it singular, and every level needs its
    // own because each level is inverted separately.
    for (int k = 1; k <= 3; ++k)
        rows += io::format("(5X,I5,2X,1P,7(G18.8,3X))", {k, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0}) + "\r\n";
    EXPECT_EQ(testsupport::read_file(dir / "flex.tmp"), rows);
}

TEST_F(EstimationTables, SmallestForceThatIsAnalysed) {
    use_units(Units::Pounds);
    struct Case {
        double force;
        int skip;
    };
    // The limit lies between 1e-13 and 1e-11 in size, and the sign of the force plays no part.
    for (const Case c : {Case{1e-13, 1}, Case{-1e-13, 1}, Case{1e-11, 0}, Case{-1e-11, 0}, Case{0.0, 1}}) {
        const double load[3] = {0.0, c.force, 0.0};
        // Starting from -1, which is neither answer, shows that the call sets the flag in both
        // cases and does not merely leave it alone.
        std::int32_t skip = -1;
        STFESTDOF(POINT_FLEXIBILITY, 2, 2, 2, 3, load, skip);
        EXPECT_EQ(skip, c.skip) << c.force;
    }
}

// Flexibility matrix of level l in 2D: column 1 (0.01, 0, 0.001) l, column 2
// a unit row (force zero), column 3 (0.001, 0, 0.0002) l; its inverse has
// K11 = 200 / l, K13 = -1000 / l, K33 = 10000 / l and K22 = 1.
std::vector<std::pair<int, std::vector<double>>> flexibility_rows_2d() {
    // Rows are grouped by degree of freedom with the levels inside, so level 2 is made of rows 2,
    // 4 and 6. For level 1 the determinant of the coupled part is 0.01 x 0.0002 - 0.001 x 0.001 =
    // 1e-6, which gives K11 = 0.0002 / 1e-6 = 200 and K13 = -0.001 / 1e-6 = -1000. Scaling the
    // flexibility by l divides these by l.
    std::vector<std::pair<int, std::vector<double>>> rows;
    for (int l = 1; l <= 2; ++l) rows.push_back({l, {0.01 * l, 0.0, 0.001 * l}});
    for (int l = 1; l <= 2; ++l) rows.push_back({l, {0.0, 1.0, 0.0}});
    for (int l = 1; l <= 2; ++l) rows.push_back({l, {0.001 * l, 0.0, 0.0002 * l}});
    return rows;
}

TEST_F(EstimationTables, FullTableIn2DKipsWithAComponentNotEstimated) {
    use_units(Units::Kips);
    write_rows(U_FLEXIBILITY_SCRATCH, L_FLEXIBILITY_SCRATCH, flexibility_rows_2d());
    const double levels[2] = {0.5, 1.25};
    std::int32_t status = 0;
    STFESTWR(1, 0, 2, 3, 6, levels, status);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(io::is_open(U_FLEXIBILITY_SCRATCH));
    expect_files("flex2d");
}

TEST_F(EstimationTables, DiagonalTableIn3DSI) {
    use_units(Units::SI);
    // Coupling terms of a row are ignored in the diagonal estimate.
    write_rows(U_FLEXIBILITY_SCRATCH, L_FLEXIBILITY_SCRATCH,
               {{1, {0.01, 0.002, 0.0001, 0.0, 0.0, 0.0}},
                {1, {0.0, 1.0, 0.0, 0.0, 0.0, 0.0}},
                {1, {0.0, 0.0, 0.004, 0.0, 0.0, 0.0}},
                {1, {0.0, 0.0, 0.0, 0.0005, 0.0, 0.0}},
                {1, {0.0, 0.0, 0.0, 0.0, 0.00025, 0.0}},
                {1, {0.0, 0.0, 0.0, 0.0, 0.0, 5e-5}}});
    const double levels[1] = {1.0};
    std::int32_t status = 0;
    // The second argument, 1, asks for the diagonal estimate, in which each stiffness is the
    // reciprocal of its diagonal term: 1 / 0.01 = 100, 1 / 0.004 = 250, up to 1 / 5e-5 = 20000.
    // The unit row gives 1.
    STFESTWR(1, 1, 1, 6, 6, levels, status);
    EXPECT_EQ(status, 0);
    expect_files("flexdiag3d");
}

TEST_F(EstimationTables, NoTableUnlessAskedAndTheWorkFileIsClosed) {
    use_units(Units::Pounds);
    ASSERT_TRUE(io::open_replace(U_FLEXIBILITY_SCRATCH, file_path(L_FLEXIBILITY_SCRATCH)));
    const double levels[1] = {1.0};
    std::int32_t status = 0;
    // Only the value 1 asks for a table. The first pass closes the work file, so the second also
    // shows that a unit already closed is accepted. The file holds no rows, yet the status stays
    // 0.
    for (std::int32_t print : {0, 2}) {
        STFESTWR(print, 0, 1, 3, 6, levels, status);
        EXPECT_FALSE(io::is_open(U_FLEXIBILITY_SCRATCH));
    }
    EXPECT_EQ(status, 0);
    expect_files("none");
}

TEST_F(EstimationTables, SingularLevelPrintsANoteAndNoValues) {
    use_units(Units::Pounds);
    // Two equal columns: the flexibility matrix has no inverse.
    write_rows(U_FLEXIBILITY_SCRATCH, L_FLEXIBILITY_SCRATCH,
               {{1, {0.01, 0.01, 0.0}}, {1, {0.01, 0.01, 0.0}}, {1, {0.0, 0.0, 0.001}}});
    const double levels[1] = {1.0};
    std::int32_t status = 0;
    STFESTWR(1, 0, 1, 3, 6, levels, status);
    // A singular matrix is reported in the text only; it does not count as a failure of the run.
    EXPECT_EQ(status, 0);
    io::close(U_RESULTS_REPORT);
    const std::string text = testsupport::read_file(dir / "results");
    EXPECT_NE(text.find("       N:    1  FACTOR :    1.0000\r\n\r\n"
                        "     WARNING : FLEXIBILITY MATRIX IS SINGULAR, NO STIFFNESS VALUES ARE PRINTED\r\n"),
              std::string::npos)
        << text;
    // The units table holds the only DOF heading: no stiffness table follows.
    EXPECT_EQ(text.rfind(" DOF "), text.find(" DOF "));
}

TEST_F(EstimationTables, ShortFlexibilityFileIsAWorkFileError) {
    use_units(Units::Pounds);
    auto rows = flexibility_rows_2d();
    rows.pop_back();  // level 2 of degree of freedom 3 is missing
    write_rows(U_FLEXIBILITY_SCRATCH, L_FLEXIBILITY_SCRATCH, rows);
    const double levels[2] = {0.5, 1.25};
    std::int32_t status = 0;
    STFESTWR(1, 0, 2, 3, 6, levels, status);
    EXPECT_EQ(status, ST_WORK_FILE);
    // An ASSERT, because the next line indexes the first entry. The expected message ends right
    // after the file name, without the blanks that pad the stored path.
    ASSERT_EQ(status_details.size(), 1u);
    EXPECT_EQ(status_details[0], "the flexibility work file cannot be read back: " + (dir / "flex.tmp").string());
}

TEST_F(EstimationTables, PointTablesIn2DKipsKeepAFailedLevelInItsPlace) {
    use_units(Units::Kips);
    // Each level takes two rows: the load with the three displacements, then the displacements
    // divided by that load, such as 0.002 / 1000 = 2e-6. A negative level number marks a level
    // that failed, and its rows are still present, so later levels keep their position.
    write_rows(U_POINT_SCRATCH, L_POINT_SCRATCH,
               {{1, {1000.0, 0.001, 0.002, 0.0003}},
                {1, {1e-6, 2e-6, 3e-7}},
                {-2, {0.0, 0.0, 0.0, 0.0}},
                {-2, {0.0, 0.0, 0.0}},
                {3, {3000.0, 0.003, 0.006, 0.0009}},
                {3, {1e-6, 2e-6, 3e-7}}});
    // write_rows closed the unit, so it is reopened to match the flag passed as 1. The call must
    // then close it and clear the flag, keeping the two in step.
    ASSERT_TRUE(io::open_unknown(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH)));
    std::int32_t scratch_open = 1, status = 0;
    STFESTTABWR(POINT_FLEXIBILITY, 3, 3, 2, 3, scratch_open, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(scratch_open, 0);
    EXPECT_FALSE(io::is_open(U_POINT_SCRATCH));
    expect_files("points2d");
}

TEST_F(EstimationTables, PointTablesIn3DPounds) {
    use_units(Units::Pounds);
    const std::vector<double> u{0.5, 0.01, 0.0, 0.0, 2.5e-4, -1e-5};
    std::vector<double> a{50000.0};
    std::vector<double> b;
    // Builds the same pair of rows as in the 2D case: a is the load followed by the displacements,
    // b the displacements per unit load, for example 0.5 / 50000 = 1e-5.
    for (double v : u) {
        a.push_back(v);
        b.push_back(v / 50000.0);
    }
    write_rows(U_POINT_SCRATCH, L_POINT_SCRATCH, {{1, a}, {1, b}});
    // Here the file is closed and the flag is 0, so the call has to open the file itself.
    std::int32_t scratch_open = 0, status = 0;
    STFESTTABWR(POINT_FLEXIBILITY, 1, 1, 3, 6, scratch_open, status);
    EXPECT_EQ(status, 0);
    expect_files("points3d");
}

TEST_F(EstimationTables, OtherPointsLeaveThePointFileAlone) {
    use_units(Units::Pounds);
    std::int32_t scratch_open = 1, status = 0;
    ASSERT_TRUE(io::open_replace(U_POINT_SCRATCH, file_path(L_POINT_SCRATCH)));
    // For a point of another kind the call must neither print nor touch the unit or its flag.
    STFESTTABWR(POINT_TOTAL_LOAD, 1, 1, 3, 6, scratch_open, status);
    EXPECT_EQ(scratch_open, 1);
    EXPECT_TRUE(io::is_open(U_POINT_SCRATCH));
    expect_files("none");
}

TEST_F(EstimationTables, MissingOrShortPointFileIsAWorkFileError) {
    use_units(Units::Pounds);
    std::int32_t scratch_open = 1, status = 0;
    // The flag claims an open file although there is none. It must come back as 0 even when the
    // call fails.
    STFESTTABWR(POINT_FLEXIBILITY, 1, 2, 2, 3, scratch_open, status);  // never written
    EXPECT_EQ(status, ST_WORK_FILE);
    EXPECT_EQ(scratch_open, 0);
    // Reset so that the second check cannot pass on the error left by the first call.
    status = 0;
    write_rows(U_POINT_SCRATCH, L_POINT_SCRATCH, {{1, {10.0, 1.0, 0.0, 0.0}}, {1, {0.1, 0.0, 0.0}}});
    STFESTTABWR(POINT_FLEXIBILITY, 1, 2, 2, 3, scratch_open, status);  // two levels asked, one written
    EXPECT_EQ(status, ST_WORK_FILE);
    EXPECT_FALSE(io::is_open(U_POINT_SCRATCH));
}

// Levels 0.5, 0.75 then the parameter block: method 1, target dof 3, targets
// (0, 0, 0.02, 0, 0, 0), tolerance, iterations, axial switch, scale switch.
std::array<double, 25> levels_with_block(double method, double dof) {
    std::array<double, 25> v{};
    const double values[14] = {0.5, 0.75, method, dof, 0.0, 0.0, 0.02, 0.0, 0.0, 0.004, 5.0, 10.0, 0.0, 0.0};
    // With two levels the block starts at element 2: method, dof, then six targets in elements 4
    // to 9, of which the third is 0.02 and the sixth 0.004. The 11 elements after the block stay
    // zero.
    for (int k = 0; k < 14; ++k) v[static_cast<std::size_t>(k)] = values[k];
    return v;
}

TEST_F(EstimationTables, PointReportIn3DSIWithTheTargetOnTheVerticalMovement) {
    use_units(Units::SI);
    const auto levels = levels_with_block(1.0, 3.0);
    const double load[6] = {1200.0, 35.0, -4.0, 0.5, 80.0, -2.5};
    const double disp[6] = {0.0125, 1e-3, -2e-4, 1e-6, 3e-5, -4e-7};
    // The computed movement passed in, 0.0125, is the first entry of disp, although the target is
    // entered as degree of freedom 3: input numbers and array places differ.
    STFESTPTWR(2, 3, 2, 0.75, 0.0125, 0.015, levels.data(), load, disp);
    expect_files("report3d");
}

TEST_F(EstimationTables, PointReportIn2DKipsWithTheRotationEnteredAsSix) {
    use_units(Units::Kips);
    const auto levels = levels_with_block(1.0, 6.0);
    const double load[3] = {150000.0, 20000.0, -1.2e6};
    const double disp[3] = {0.25, 0.04, 0.002};
    // In 2D the rotation is the third entry of the arrays, so the computed 0.002 is disp[2]
    // although the degree of freedom is entered as 6.
    STFESTPTWR(2, 2, 1, 1.5, 0.002, 0.003, levels.data(), load, disp);
    expect_files("report2d");
}

TEST_F(EstimationTables, PushoverCapResultsIn2DKips) {
    use_units(Units::Kips);
    const double load[3] = {150000.0, -2500.0, 1.25e6};
    const double disp[3] = {0.5, 0.0125, -2.5e-4};
    // Compared with the 3D call only the second argument, the number of dimensions, differs; it
    // goes with arrays of 3 entries here and 6 there.
    PUSHCAPWR(5, 2, 3, 0.75, load, disp);
    expect_files("pushcap2d");
}

TEST_F(EstimationTables, PushoverCapResultsIn3DSI) {
    use_units(Units::SI);
    const double load[6] = {150000.0, -2500.0, 1.25e6, 0.0, 80.0, -3.5e5};
    const double disp[6] = {0.5, 0.0125, -2.5e-4, 0.0, 1e-6, 3.75e-3};
    PUSHCAPWR(5, 3, 3, 0.75, load, disp);
    expect_files("pushcap3d");
}

struct TargetLineCase {
    const char* name;
    double method;
    double dof;
    std::int32_t dims;
    const char* line;  // expected line, or "" for none
    // The value left in the caller's variable; -7 means that the call did not write to it.
    std::int32_t dof_out;
};
// Without this overload GoogleTest would show a failing parameter as raw bytes. It has to stay in
// the namespace of the struct to be found.
void PrintTo(const TargetLineCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TargetLine : public EstimationTables, public ::testing::WithParamInterface<TargetLineCase> {};

TEST_P(TargetLine, TextAndUnitByDegreeOfFreedom) {
    use_units(Units::Pounds);
    const TargetLineCase& c = GetParam();
    const auto levels = levels_with_block(c.method, c.dof);
    std::int32_t dof = -7;
    // 0.25 is the computed value and 0.5 the target. The expected lines show these two, not the
    // 0.02 held in the block, from which the case varies only the method and the degree of
    // freedom.
    STFESTTGTWR(U_RESULTS_REPORT, 2, c.dims, dof, 0.25, 0.5, levels.data());
    io::close(U_RESULTS_REPORT);
    EXPECT_EQ(testsupport::read_file(dir / "results"), std::string(c.line));
    EXPECT_EQ(dof, c.dof_out);
}

// Method 0 prints nothing. Number 3 is a displacement in 3D but a rotation in 2D, and rotations
// carry no length unit. A number outside the cap loses its name and target, yet is still returned.
// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Points, TargetLine,
    ::testing::Values(
        TargetLineCase{"TotalLoadHasNoTarget", 0.0, 1.0, 3, "", -7},
        TargetLineCase{"DisplacementX", 1.0, 1.0, 3,
                       "       DISPLACEMENT X,  TARGET =      0.50000 IN , COMPUTED =      0.25000 IN \r\n", 1},
        TargetLineCase{"DisplacementZIn3D", 1.0, 3.0, 3,
                       "       DISPLACEMENT Z,  TARGET =      0.50000 IN , COMPUTED =      0.25000 IN \r\n", 3},
        TargetLineCase{"RotationZIn2D", 2.0, 3.0, 2,
                       "           ROTATION Z,  TARGET =      0.50000 , COMPUTED =      0.25000 \r\n", 3},
        TargetLineCase{"RotationY", 1.0, 5.0, 3,
                       "           ROTATION Y,  TARGET =      0.50000 , COMPUTED =      0.25000 \r\n", 5},
        TargetLineCase{"OutsideTheCapOnlyComputed", 1.0, 9.0, 3, " , COMPUTED =      0.25000 \r\n", 9}),
    [](const ::testing::TestParamInfo<TargetLineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pilecap
