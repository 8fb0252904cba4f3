// The analysis driver with recording solvers: status-file lines, progress
// and stop protocol, cases not analysed, combinations and envelopes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "model/run_status.h"
#include "py/py_state.h"
#include "driver/analysis_driver.h"
#include "run_fixture.h"
#include "model/case_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

using namespace testing_driver;

// n must be at least the length of s: the subtraction is unsigned, so a longer text would wrap to
// a huge count and the string constructor would throw. "GROUP OF FOUR" has 13 characters, so a
// width of 80 adds 67 blanks.
std::string padded(const std::string& s, std::size_t n) { return s + std::string(n - s.size(), ' '); }

// Gives the one-pile model a title already filled to 80 characters, because the status file is
// compared with the title line including its trailing blanks.
void titled_model(int dims) {
    fresh_model(dims, 1);
    input_records.lists.input_title.title = padded("GROUP OF FOUR", 80);
}

TEST_F(DriverRun, OnePlainCaseStatusFileLineByLine) {
    titled_model(3);
    const int i = add_case("FIRST");
    add_conc_load(i, ConcentratedLoad{100.0, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(run(), 0);
    const std::vector<std::string> want = {
        "COMPUTATION RESULTS",
        padded("GROUP OF FOUR", 80),
        "LOAD CASES RESULTS ",
        "LOAD CASE :     1",
        "      ANALYSIS DUE TO TOTAL LOAD",
        "    1 ANALYSIS COMPLETED",
    };
    // The whole file is compared, so an extra, lost or reordered line fails as well as a changed
    // one. Leading blanks count too.
    EXPECT_EQ(read_lines(path("status.txt")), want);
    ASSERT_EQ(rec.solves.size(), 1u);
    EXPECT_EQ(rec.solves[0].kind, 0);
    EXPECT_EQ(rec.solves[0].analysis_index, 1);
    EXPECT_DOUBLE_EQ(rec.solves[0].applied[0], 100.0);
    // The file holds just the case heading, since the recording solver adds nothing of its own
    // below it.
    EXPECT_EQ(testsupport::read_file(path("eqstiff.txt")), "LOAD CASE :     1\r\n");
    // One reset, for the series of load cases; with no combinations there is no second one. A 3D
    // run records ENVEINIT and a 2D run ENVEINIT2D.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT"}));
    // One timing block, for the analysed case.
    EXPECT_EQ(count_of(testsupport::read_file(path("runtime.log")), "Execution Time"), 1);
}

TEST_F(DriverRun, CaseNotAnalysedGetsItsNoteAndStatusLinesButNoTiming) {
    titled_model(3);
    const int a = add_case("SKIPPED");
    add_case("RUN");
    input_records.tables.load_cases(a).not_analysed = 1;
    ASSERT_EQ(run(), 0);
    const std::vector<std::string> lines = read_lines(path("status.txt"));
    const std::vector<std::string> want = {
        "COMPUTATION RESULTS", padded("GROUP OF FOUR", 80), "LOAD CASES RESULTS ", "LOAD CASE :     1",
        "       ANALYSIS TO NOT RUN   ", "     9 ANALYSIS NOT PERFORMED", "LOAD CASE :     2",
        "      ANALYSIS DUE TO TOTAL LOAD", "    1 ANALYSIS COMPLETED"};
    // The number before the closing text is a code for the ending and not the case number: the
    // skipped case 1 gets 9, and the analysed case 2 gets 1.
    EXPECT_EQ(lines, want);
    const std::string log = testsupport::read_file(path("runtime.log"));
    EXPECT_EQ(count_of(log, "     NOTE: LOAD CASE WILL NOT BE ANALYZED\r\n"), 1);
    EXPECT_EQ(count_of(log, "Execution Time"), 1);
    // A skipped case gets no FINISHED message, but it still counts in the total: the case that
    // runs is reported as 2/ 2, not 1/ 1.
    EXPECT_EQ(count_of(log, "ANALYSIS FOR LOAD CASE   1/  2 FINISHED"), 0);
    EXPECT_EQ(count_of(log, "     ANALYSIS FOR LOAD CASE   2/  2 FINISHED\r\n"), 1);
    EXPECT_EQ(count_of(testsupport::read_file(path("results.txt")), "     NOTE: LOAD CASE WILL NOT BE ANALYZED\r\n"), 1);
    ASSERT_EQ(rec.solves.size(), 1u);
    // The solver sees the position of the case in the input, 2, although this is the first solve
    // of the run.
    EXPECT_EQ(rec.solves[0].analysis_index, 2);
}

TEST_F(DriverRun, AfterThreeCasesTheProgressFileHoldsTheLastFinishedMessage) {
    titled_model(2);
    for (int k = 0; k < 3; ++k) add_case();
    ASSERT_EQ(run(), 0);
    // Each message replaces the one before it. Had the file been appended to, it would hold the
    // STARTED and FINISHED messages of all three cases; it holds one message and its two blank
    // lines.
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD CASE   3/  3 FINISHED\r\n\r\n\r\n");
    EXPECT_EQ(rec.solves.size(), 3u);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT2D"}));
}

TEST_F(DriverRun, StopRequestDuringCaseTwoEndsTheRunAfterIt) {
    titled_model(3);
    for (int k = 0; k < 3; ++k) add_case();
    add_combination({{1, 1.0}});
    input_records.lists.case_envelope.envelope = 1;
    input_records.lists.combination_envelope.envelope = 1;
    const std::string stop = (dir / "stop.txt").string();
    // The request is raised from inside the second solve. The temporary stream is destroyed at the
    // end of its statement, so the file is closed and complete before the solver returns and the
    // driver can look for it. The path is captured by reference and outlives the run.
    rec.on_solve = [&](SolveCall& c, std::int32_t&) {
        if (c.analysis_index == 2) std::ofstream(stop) << "1\n";
    };
    EXPECT_EQ(run(), ST_STOPPED_BY_USER);
    ASSERT_EQ(rec.solves.size(), 2u);
    // The stop skips all that follows case 2: case 3, the combination, and both envelopes although
    // they were asked for.
    EXPECT_TRUE(rec.envelopes.empty());
    // The case that was running when the request came is finished and reported as such; the stop
    // takes effect between cases, before the heading of case 3 reaches the status file.
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD CASE   2/  3 FINISHED\r\n\r\n\r\n");
    EXPECT_EQ(count_of(testsupport::read_file(path("status.txt")), "LOAD CASE :     3"), 0);
    // The stop file is never written by the engine.
    EXPECT_EQ(testsupport::read_file(path("stop.txt")), "1\n");
}

TEST_F(DriverRun, StopRequestBeforeTheFirstCaseAnalysesNothing) {
    titled_model(3);
    add_case();
    open_files();
    // The request is placed after the files are opened and before the driver starts, which is why
    // the driver is called directly here. The text behind the 1 shows that the rest of the line
    // does not spoil the request.
    std::ofstream(path("stop.txt")) << "1 further text\n";
    std::int32_t print_flag = 0, status = 0;
    ANALYSISRUN(print_flag, status);
    // The files must be closed before they are read back, or text still in a buffer could be
    // absent from the comparison.
    io::close_all();
    EXPECT_EQ(status, ST_STOPPED_BY_USER);
    EXPECT_TRUE(rec.solves.empty());
    // The STARTED message is already out when the request is found, so the check lies between that
    // message and the solve.
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD CASE   1/  1 STARTED\r\n\r\n\r\n");
}

TEST_F(DriverRun, SolverStatusEndsTheDriverAtOnce) {
    titled_model(3);
    add_case();
    add_case();
    add_combination({{1, 1.0}});
    input_records.lists.case_envelope.envelope = 1;
    // The hook would fail any solve, so the single recorded call below shows that neither the
    // second case nor the combination was tried.
    rec.on_solve = [](SolveCall&, std::int32_t& status) { status = ST_SAND_PHI_ZERO; };
    EXPECT_EQ(run(), ST_SAND_PHI_ZERO);
    EXPECT_EQ(rec.solves.size(), 1u);
    EXPECT_TRUE(rec.envelopes.empty());
    EXPECT_EQ(count_of(testsupport::read_file(path("runtime.log")), "FINISHED"), 0);
    // Unlike a stop request during a case, which still lets its FINISHED message out, a solver
    // error leaves STARTED as the last message.
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD CASE   1/  2 STARTED\r\n\r\n\r\n");
}

TEST_F(DriverRun, TwoDimensionalSolverGetsFxFyMzInPlacesOneToThree) {
    titled_model(2);
    const int i = add_case();
    // V = 10, H = 4 at (x, y) = (2, 3), M = 5: Mz = 5 + 2 x 4 - 3 x 10 = -17
    add_conc_load(i, ConcentratedLoad{10.0, 4.0, 5.0, 99.0, 99.0, 99.0, 2.0, 3.0, 7.0});
    ASSERT_EQ(run(), 0);
    ASSERT_EQ(rec.solves.size(), 1u);
    // The three 99.0 entries and the last entry, 7.0, have no part in the plane problem; if one of
    // them were read, it would show up in the values below. The moment stands both in the third
    // place, where the 2D solver takes it, and in the sixth.
    const CapVector& a = rec.solves[0].applied;
    EXPECT_DOUBLE_EQ(a[0], 10.0);
    EXPECT_DOUBLE_EQ(a[1], 4.0);
    EXPECT_DOUBLE_EQ(a[2], -17.0);
    EXPECT_DOUBLE_EQ(a[5], -17.0);
}

TEST_F(DriverRun, TotalLoadCarriesTheAxialShareOfGlobalDistributedLoads) {
    titled_model(2);
    // The angle is in radians. At 30 degrees from the vertical the pile makes 60 degrees with the
    // horizontal, the angle used in the expected values below.
    derived_tables.tables.pile_table.slope(1) = PI / 6;  // 30 degrees from the vertical
    const int s = add_load_set({{0.0, 2.0}, {100.0, 2.0}});
    const int i = add_case();
    input_records.tables.load_cases(i).dist_load_totals = 1;
    add_dist_entry(i, entry(1, 1, 0, 0, s, 1.0));
    ASSERT_EQ(run(), 0);
    // axial share 2 cos 60 = 1 per length over 100: T = 100 along the pile,
    // (100 sin 60, 100 cos 60) at the head, which is at the origin.
    ASSERT_EQ(rec.solves.size(), 1u);
    EXPECT_NEAR(rec.solves[0].applied[0], 50.0 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(rec.solves[0].applied[1], 50.0, 1e-9);
    EXPECT_NEAR(rec.solves[0].applied[2], 0.0, 1e-9);
    // The share across the pile stays a distributed load: 2 sin 60 = 1.732 per length. With the
    // axial share of 1 it makes up the full intensity, since 1 + 3 = 2 squared.
    EXPECT_NEAR(rec.solves[0].dist_load_1, std::sqrt(3.0), 1e-12);
}

TEST_F(DriverRun, CombinationsGetTheirHeadingsStatusLinesAndFactoredLoads) {
    titled_model(3);
    const int a = add_case();
    add_conc_load(a, ConcentratedLoad{10.0, 0, 0, 0, 0, 0, 0, 0, 0});
    input_records.tables.load_cases(a).scale_factor = 2.0;
    const int c1 = add_combination({{a, 1.5}}, "DOUBLE");
    add_combination({{a, 1.0}}, "IDLE");
    // The second combination was added directly after the first, so its index is c1 + 1.
    input_records.tables.load_combinations(c1 + 1).not_analysed = 1;
    input_records.tables.load_combinations(c1).bending_rf = 0.9;
    ASSERT_EQ(run(), 0);
    const std::vector<std::string> lines = read_lines(path("status.txt"));
    // The first six lines are the results heading, the title, the load case series heading and the
    // three lines of the one case; the combination series starts after them.
    const std::vector<std::string> tail(lines.begin() + 6, lines.end());
    const std::vector<std::string> want = {
        "LOAD COMBINATIONS RESULTS ", "LOAD COMB. :     1", "      ANALYSIS DUE TO TOTAL LOAD",
        "    1 ANALYSIS COMPLETED",    "LOAD COMB. :     2", "       ANALYSIS TO NOT RUN   ",
        "     9 ANALYSIS NOT PERFORMED"};
    EXPECT_EQ(tail, want);
    ASSERT_EQ(rec.solves.size(), 2u);
    // Kind 1 marks a combination, where the plain case of the first test is recorded with kind 0.
    EXPECT_EQ(rec.solves[1].kind, 1);
    EXPECT_EQ(rec.solves[1].analysis_index, 1);
    EXPECT_EQ(rec.solves[1].combination_index, 1);
    EXPECT_DOUBLE_EQ(rec.solves[1].applied[0], 30.0);  // 10 x 2 x 1.5
    EXPECT_DOUBLE_EQ(case_control.bending_rf, 0.9);
    const std::string log = testsupport::read_file(path("runtime.log"));
    EXPECT_EQ(count_of(log, "     NOTE: LOAD COMB WILL NOT BE ANALYZED\r\n"), 1);
    EXPECT_EQ(count_of(log, "     ANALYSIS FOR LOAD COMB.   1/  2 FINISHED\r\n"), 1);
    // One block for the load case and one for the first combination; the idle combination is not
    // timed.
    EXPECT_EQ(count_of(log, "Execution Time"), 2);
    EXPECT_EQ(count_of(testsupport::read_file(path("casesum.txt")), "     LOAD COMB :     1\r\n"), 1);
    EXPECT_EQ(count_of(testsupport::read_file(path("casesum.txt")), "     LOAD COMB :     2\r\n"), 0);
    // The idle combination is announced but never reported as finished, so its STARTED message is
    // what remains.
    EXPECT_EQ(testsupport::read_file(path("progress.txt")), "- ANALYSIS FOR LOAD COMB.   2/  2 STARTED\r\n\r\n\r\n");
    // The envelopes are reset once for the load cases and once more for the combinations, so the
    // two series do not mix.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT", "ENVEINIT"}));
}

TEST_F(DriverRun, EnvelopesOnlyWhenAskedMinimumFirst) {
    titled_model(3);
    add_case();
    add_combination({{1, 1.0}});
    input_records.lists.case_envelope.envelope = 0;
    input_records.lists.combination_envelope.envelope = 1;
    ASSERT_EQ(run(), 0);
    // The first number of a pair is the series (1 load cases, 2 combinations), the second the
    // extreme, with 1 for the minimum. The load case envelope is switched off, so no pair starts
    // with 1.
    EXPECT_EQ(rec.envelopes, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
}

TEST_F(DriverRun, SeriesWithoutAnalysisReportsFromClearedEnvelopes) {
    titled_model(2);
    add_case();
    input_records.lists.case_envelope.envelope = 1;
    input_records.lists.combination_envelope.envelope = 1;  // but no combinations at all
    ASSERT_EQ(run(), 0);
    EXPECT_EQ(rec.envelopes, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}}));
    // cleared before the first case, and again before the empty series' reports
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT2D", "ENVEINIT2D"}));
}

TEST_F(DriverRun, NoLoadCasesOnlyOpensAndClosesTheStiffnessMatrixFile) {
    titled_model(3);
    input_records.lists.case_envelope.envelope = 1;
    ASSERT_EQ(run(), 0);
    EXPECT_TRUE(std::filesystem::exists(path("stiffmat.txt")));
    EXPECT_EQ(rec.envelopes, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT"}));
    // Only the results heading and the title: without a load case the series heading is not
    // written either, though the envelope reports asked for are still made.
    EXPECT_EQ(read_lines(path("status.txt")).size(), 2u);
}

TEST(LoadTypeName, NamesOfTheCodes) {
    struct C { int code; const char* name; };
    const C cases[] = {{0, "Dead, DL"}, {1, "Live, LL"}, {2, "Seismic, EQ"}, {3, "Impact, IM"},
                       {4, "Wind, WN"}, {5, "Water, WT"}, {6, "Ice, IC"}, {7, "Soils, Hsl"},
                       {8, "Roof Live, Lr"}, {9, "Rain, Rn"}, {10, "Snow, Sn"}, {11, "Temperature, Tm"},
                       {12, "Special, Sp"}, {-1, "Special, Sp"}};
    for (const C& c : cases) {
        // The name starts out filled so that text left over from before would be noticed; the
        // result must be exactly 32 characters, blanks included.
        std::string name = "previous text";
        LOADTYPENAME(c.code, name);
        // Codes 0 to 11 have names of their own; 12 and -1 show that a code beyond either end
        // falls back to the special load.
        EXPECT_EQ(name, padded(c.name, 32)) << c.code;
    }
}

}  // namespace
}  // namespace pilecap

namespace pilecap {
namespace {

using namespace testing_driver;

void record_py_print(const PileJob& job, std::int32_t& /*status*/) {
    rec.events.push_back("PYCURVEWR store " + std::to_string(job.store_points) + " print " +
                         std::to_string(job.py_print_mode));
}
// The incoming status is recorded before it is changed. Piles 2 and 3 then fail with different
// codes, which lets a test tell whether the first or the last error is kept and whether an error
// leaks into the next pile's call.
void record_profile(std::int32_t pile, std::int32_t& status) {
    rec.events.push_back("PROFILE " + std::to_string(pile) + " cell " + std::to_string(status));
    if (pile == 2) status = ST_LS_E50_ZERO;
    if (pile == 3) status = ST_TR_E50_ZERO;
}
void record_py(const PileJob& job, std::int32_t pile, std::int32_t& /*status*/) {
    rec.events.push_back("PY " + std::to_string(pile) + " store " + std::to_string(job.store_points) + " print " +
                         std::to_string(job.py_print_mode));
}
void record_ls(std::int32_t pile, std::int32_t& /*status*/) { rec.events.push_back("LS " + std::to_string(pile)); }
void record_tr(std::int32_t pile, std::int32_t& /*status*/) { rec.events.push_back("TR " + std::to_string(pile)); }

// What the plate model's entry saw at each call: the cap load, and whether
// every point's start (no pile outcome, no recorded warning, no cap member)
// had been made before it.
struct FlexibleCall {
    int analysis_index = 0;
    int combination_index = 0;
    double load_x = 0.0;
    bool started_clean = false;
};
// The recorder below is a plain function without captures, so it leaves its calls here. The list
// must be cleared before each run that counts them.
std::vector<FlexibleCall> flexible_calls;

// Leaves every piece of state that a point's start clears set, as a pile
// pass and a report would.
void dirty_point_state() {
    SolverState& s = solver_state;
    s.fail_code = PF_NO_LLP_CLOSURE;
    s.step_failure = 1;
    s.n_bearing_warnings = s.n_pullout_warnings = s.n_torsion_warnings = 2;
}

void record_flexible(const CapVector& load, std::int32_t& /*status*/) {
    const SolverState& s = solver_state;
    const bool clean = s.fail_code == PF_NONE && s.step_failure == 0 && s.n_bearing_warnings == 0 &&
                       s.n_pullout_warnings == 0 && s.n_torsion_warnings == 0;
    flexible_calls.push_back({case_control.analysis_index, case_control.combination_index, load[0], clean});
    // Dirtied again only after the check is recorded, so that the next point has something to
    // clear. Without this the combination would look clean even if only the first point's start
    // did the clearing.
    dirty_point_state();
}

// The flexible cap replaces the rigid-cap solver at every 3D point, a case
// and a combination alike; a 2D analysis and a rigid cap keep the solver,
// over 3 and 6 cap displacements.
TEST_F(DriverRun, FlexibleCapRunsThePlateModelInPlaceOfTheRigidSolverIn3DOnly) {
    struct Row { int dims; std::int32_t option; std::size_t plate_calls; std::size_t solver_calls; };
    // Each row runs one case and one combination, hence two calls in all, to one entry or the
    // other. Options 1 and 2 both choose the plate in 3D; option 1 in 2D does not.
    for (const Row& r : {Row{3, 1, 2, 0}, Row{3, 2, 2, 0}, Row{3, 0, 0, 2}, Row{2, 1, 0, 2}}) {
        SCOPED_TRACE("dims " + std::to_string(r.dims) + " option " + std::to_string(r.option));
        // The rows share one fixture, so the records of the previous row are dropped first;
        // otherwise the counts would add up.
        rec = Record{};
        flexible_calls.clear();
        analysis_services.flexible_cap = &record_flexible;
        fresh_model(r.dims, 1);
        input_records.lists.run_control.flexible_cap_option = r.option;
        const int a = add_case();
        add_conc_load(a, ConcentratedLoad{10.0, 0, 0, 0, 0, 0, 0, 0, 0});
        add_combination({{a, 3.0}});
        // Done last before the run, so that the start of the first point also has old state to
        // clear.
        dirty_point_state();
        ASSERT_EQ(run(), 0);
        EXPECT_EQ(rec.solves.size(), r.solver_calls);
        // The one solver entry gets the cap displacements of the analysis.
        for (const SolveCall& c : rec.solves) EXPECT_EQ(c.components, r.dims == 2 ? 3 : 6);
        ASSERT_EQ(flexible_calls.size(), r.plate_calls);
        // The rows on the rigid solver leave the list empty, and the indexed checks below would
        // read past its end.
        if (r.plate_calls == 0) continue;
        EXPECT_EQ(flexible_calls[0].analysis_index, 1);
        EXPECT_EQ(flexible_calls[0].combination_index, 0);
        EXPECT_DOUBLE_EQ(flexible_calls[0].load_x, 10.0);
        EXPECT_EQ(flexible_calls[1].combination_index, 1);
        EXPECT_DOUBLE_EQ(flexible_calls[1].load_x, 30.0);  // 10 x 3
        for (const FlexibleCall& c : flexible_calls) EXPECT_TRUE(c.started_clean);
    }
}


// The real envelope reset of the service table clears the cap envelope over
// the planes it is given: components 1 to 3 for one plane (2D), all six
// for two (3D).
TEST_F(DriverRun, EnvelopeResetClearsTheCapComponentsOfThePlanesGiven) {
    titled_model(3);
    // A default-built table holds the real functions, so this call bypasses the recorder that the
    // fixture's runs use.
    const AnalysisServices real{};
    for (std::int32_t planes : {1, 2}) {
        SCOPED_TRACE("planes " + std::to_string(planes));
        // Refilled on each pass, so that the second does not start from zeros left by the first.
        // The values are written through pile_results_state and read through cap_envelope, which
        // must therefore be the same storage.
        pile_results_state.cap_envelope.load_max.fill(4.0);
        real.envelope_init(planes);
        for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(cap_envelope.load_max[k], k < 3 || planes == 2 ? 0.0 : 4.0);
    }
}


class ClosingOutputs : public DriverRun {
protected:
    void SetUp() override {
        // The base set-up runs first, so that the recorders assigned here are the ones left in the
        // table.
        DriverRun::SetUp();
        analysis_services.py_curve_print = &record_py_print;
        analysis_services.profile_export = &record_profile;
        analysis_services.py_curve_export = &record_py;
        analysis_services.ls_curve_export = &record_ls;
        analysis_services.tr_curve_export = &record_tr;
    }
};

TEST_F(ClosingOutputs, EveryPileIsExportedAndTheFirstErrorIsTheStatus) {
    fresh_model(3, 3);
    input_records.lists.run_control.curve_export = 1;
    open_files();
    ASSERT_TRUE(io::open_replace(U_CURVE_DATA, path("curves.txt").string()));
    std::int32_t print_flag = 0, status = 0;
    ANALYSISRUN(print_flag, status);
    io::close_all();
    // The error of pile 2 is returned, not the later one of pile 3, and the export still goes
    // through all the piles. Each profile call starts with a status of 0, as the "cell 0" entries
    // show.
    EXPECT_EQ(status, ST_LS_E50_ZERO);
    const std::vector<std::string> want = {"PROFILE 1 cell 0", "PY 1 store 1 print 1", "LS 1", "TR 1",
                                           "PROFILE 2 cell 0", "PY 2 store 1 print 1", "LS 2", "TR 2",
                                           "PROFILE 3 cell 0", "PY 3 store 1 print 1", "LS 3", "TR 3"};
    EXPECT_EQ(rec.events, want);
    // Three integers, each ten columns wide: the number of piles, the dimensions and the unit
    // system.
    EXPECT_EQ(testsupport::read_file(path("curves.txt")), "         3         3         1\r\n");
}

TEST_F(ClosingOutputs, TwoDimensionalExportHasNoTorsionBlockAndABinaryHeader) {
    fresh_model(2, 1);
    input_records.lists.run_control.units_system = 2;
    input_records.lists.run_control.curve_export = 1;
    input_records.lists.run_control.curve_export_binary = 1;
    open_files();
    ASSERT_TRUE(io::open_binary_write(U_CURVE_DATA, path("curves.txt").string()));
    std::int32_t print_flag = 0, status = 0;
    ANALYSISRUN(print_flag, status);
    io::close_all();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"PROFILE 1 cell 0", "PY 1 store 1 print 1", "LS 1"}));
    const std::string bytes = testsupport::read_file(path("curves.txt"));
    // The same three integers as 4-byte little-endian values, 1 pile, 2 dimensions and unit system
    // 2, between two record lengths of 12 bytes: 4 + 12 + 4 = 20. The length is given explicitly
    // because the text contains zero bytes, at the first of which a plain literal would end.
    const std::string want("\x0c\0\0\0\x01\0\0\0\x02\0\0\0\x02\0\0\0\x0c\0\0\0", 20);
    EXPECT_EQ(bytes, want);
}

TEST_F(ClosingOutputs, PrintedCurvesComeOnceAfterTheAnalysesWhenAsked) {
    fresh_model(3, 1);
    add_case();
    input_records.lists.run_control.print_py_curves = 1;
    EXPECT_EQ(run(1), 0);
    // Printing passes store 0, whereas the export passes store 1; both use print mode 1. The call
    // comes after the envelope reset and is made once.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"ENVEINIT", "PYCURVEWR store 0 print 1"}));
    // The print switch of the input is read, never changed.
    EXPECT_EQ(run_control.print_py_curves, 1);
    EXPECT_EQ(testsupport::read_file(path("echo.txt")),
              "\r\n\r\n\r\n\r\n\r\n     * TABLE N *   PRINTED P-Y CURVES\r\n");
}

}  // namespace
}  // namespace pilecap
