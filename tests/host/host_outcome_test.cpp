// What pilecap-run tells after a run: the outcome of every analysis, its
// exit status, and the files it leaves.
#include "host/host_fixture.h"
#include "support/deck_runs.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

TEST(HostOutcome, FailedAnalysesAreListedAndGiveTheirOwnExitStatus) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(3, {2}));
    const HostResult r = run_host(dir.dir(), {"pier.dat"});
    EXPECT_EQ(r.code, EXIT_INCOMPLETE) << r.out << r.err;
    const std::vector<std::string> out = text_lines(r.out);
    ASSERT_GE(out.size(), 4u) << r.out;
    EXPECT_EQ(out[0], "load case 1: completed");
    EXPECT_EQ(out[1], "load case 2: NO CONVERGENCE ON PILE CAP");
    EXPECT_EQ(out[2], "load case 3: completed");
    EXPECT_EQ(out[3], "2 of 3 load cases completed");
    EXPECT_FALSE(contains(r.out, "ANALYSIS COMPLETED")) << r.out;
    EXPECT_TRUE(contains(r.err, "not every analysis completed")) << r.err;
}

TEST(HostOutcome, EveryAnalysisFailing) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(2, {1, 2}));
    const HostResult r = run_host(dir.dir(), {"pier.dat", "-q"});
    EXPECT_EQ(r.code, EXIT_INCOMPLETE);
    EXPECT_EQ(r.out, "");  // quiet
    EXPECT_TRUE(contains(r.err, "not every analysis completed")) << r.err;
}

TEST(HostOutcome, CompletedDeckExitsZero) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(2));
    const HostResult r = run_host(dir.dir(), {"pier.dat"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::vector<std::string> out = text_lines(r.out);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[0], "load case 1: completed");
    EXPECT_EQ(out[1], "load case 2: completed");
    EXPECT_EQ(out[2], "2 of 2 load cases completed");
    EXPECT_EQ(out[3], "ANALYSIS COMPLETED");
    EXPECT_EQ(out[4], "Reports in " + dir.dir().string() + ":");
}

// In a pipe the progress shows only when asked for, one message a line.
TEST(HostOutcome, ProgressInAPipeOnlyWhenAsked) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(2));
    const HostResult r = run_host(dir.dir(), {"--progress", "pier.dat"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The last message of the run is the end of its last case; how many
    // messages come before depends on how often the host looked.
    EXPECT_TRUE(contains(r.out, "- ANALYSIS FOR LOAD CASE   2/  2 FINISHED\nload case 1: completed\n")) << r.out;
    for (const std::string& l : text_lines(r.out)) {
        if (l.rfind("load case", 0) == 0) break;
        EXPECT_EQ(l.rfind("- ANALYSIS ", 0), 0u) << l;
    }
    EXPECT_EQ(r.out.find('\r'), std::string::npos);
}

// Work files go after the run unless kept; the engine's empty
// moment-curvature report is not left beside the deck.
TEST(HostOutcome, WorkFilesAndEmptyMomentCurvatureReportAreRemoved) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    ASSERT_EQ(run_host(dir.dir(), {"pier.dat"}).code, 0);
    for (const std::string& f : runtest::listing(dir.dir())) {
        EXPECT_EQ(f.find(".tmp"), std::string::npos) << f;
        EXPECT_NE(f, "pier.mphi");
    }
    EXPECT_EQ(run_host(dir.dir(), {"pier.dat", "-o", "kept", "--keep-work-files"}).code, 0);
    EXPECT_GT(fs::file_size(dir.dir() / "kept" / "pier.csum.tmp"), 0u);  // the case summary is never empty
    EXPECT_FALSE(fs::exists(dir.dir() / "kept" / "pier.mphi"));
}

// A moment-curvature report beside the deck is the one the run reads,
// whatever the output folder, and it is left as it was.
TEST(HostOutcome, MomentCurvatureReportBesideTheDeckIsUsed) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    write_file(dir.dir() / "pier.mphi", "MOMENT-CURVATURE REPORT OF ANOTHER PROGRAM\r\n");
    ASSERT_EQ(run_host(dir.dir(), {"pier.dat", "-o", "out"}).code, 0);
    const std::vector<std::string> names = text_lines(read_file(dir.dir() / "out" / "Names.dat"));
    ASSERT_EQ(names.size(), 28u);
    EXPECT_EQ(names[26], (dir.dir() / "pier.mphi").string());
    EXPECT_EQ(read_file(dir.dir() / "pier.mphi"), "MOMENT-CURVATURE REPORT OF ANOTHER PROGRAM\r\n");
    EXPECT_FALSE(fs::exists(dir.dir() / "out" / "pier.mphi"));
}

// The first number on the line after the first line that starts with
// `heading` after position `from`, and the position of that line.
double value_below(const std::vector<std::string>& lines, const std::string& heading, std::size_t& from) {
    for (std::size_t k = from; k + 1 < lines.size(); ++k) {
        if (lines[k].find(heading) == std::string::npos) continue;
        from = k + 1;
        return std::stod(lines[k + 1]);
    }
    from = lines.size();
    return 0.0;
}

// The thread counts of the runtime log's "Number Processors :" lines: the
// most threads used, and the threads the engine may use.
std::vector<std::pair<int, int>> processor_lines(const std::string& log) {
    std::vector<std::pair<int, int>> out;
    for (const std::string& l : text_lines(log)) {
        const std::size_t at = l.find("Number Processors :");
        if (at == std::string::npos) continue;
        const std::string rest = l.substr(at + 19);
        out.emplace_back(std::stoi(rest), std::stoi(rest.substr(rest.find('/') + 1)));
    }
    return out;
}

// OMP_NUM_THREADS bounds the engine's own choice (the example's cases ask
// for the default, the processors less two, over nine piles): set in the
// host's environment, 1 gives one thread and 2 at most two.
TEST(HostOutcome, TheThreadsOfARunStayWithinOmpNumThreads) {
    for (int limit : {1, 2}) {
        RunFolder dir;
        write_file(dir.dir() / "example.dat", read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"));
        Host h(dir.dir(), {"-q", "example.dat"}, std::vector<int>{}, -1, {"OMP_NUM_THREADS=" + std::to_string(limit)});
        const HostResult r = h.wait();
        ASSERT_EQ(r.code, 0) << r.out << r.err;
        const std::vector<std::pair<int, int>> lines = processor_lines(read_file(dir.dir() / "example.log"));
        ASSERT_FALSE(lines.empty());
        for (const auto& [used, may] : lines) {
            EXPECT_GE(used, 1) << limit;
            EXPECT_LE(used, limit) << limit;
            EXPECT_EQ(may, limit);
        }
    }
}

// The example of the README, run in place: gravity pushes the cap down
// (positive vertical movement) and compresses every pile.
TEST(HostOutcome, ExampleDeckCarriesItsGravityLoadsInBearing) {
    RunFolder dir;
    write_file(dir.dir() / "example.dat", read_file(fs::path(PILECAP_TEST_DIR) / ".." / "examples" / "example.dat"));
    const HostResult r = run_host(dir.dir(), {"example.dat"});
    ASSERT_EQ(r.code, 0) << r.out << r.err;
    EXPECT_TRUE(contains(r.out, "3 of 3 load cases and combinations completed")) << r.out;
    const std::vector<std::string> out = text_lines(read_file(dir.dir() / "example.out"));
    // Load case 1 and the combination carry the gravity load.
    for (const char* analysis : {"     LOAD CASE :     1", "     LOAD COMB. :     1"}) {
        std::size_t at = 0;
        while (at < out.size() && out[at] != analysis) ++at;
        ASSERT_LT(at, out.size()) << analysis;
        EXPECT_GT(value_below(out, "VERT. LOAD,KIPS", at), 0.0) << analysis;
        EXPECT_GT(value_below(out, "VERTICAL ,IN", at), 0.0) << analysis;
        for (int pile = 1; pile <= 9; ++pile) {
            const double axial = value_below(out, "AXIAL,KIP", at);
            EXPECT_GT(axial, 0.0) << analysis << " pile " << pile;
            EXPECT_LT(axial, 190.0) << analysis << " pile " << pile;  // below the generated capacity
        }
    }
    for (const std::string& f : runtest::listing(dir.dir())) EXPECT_EQ(f.find(".mphi"), std::string::npos) << f;
    EXPECT_FALSE(contains(read_file(dir.dir() / "example.log"), "WARNING"));
}

// A report that cannot be written (a full disk, here a file-size limit that
// the larger reports pass and the runtime log does not) ends the run with
// status 41: the host says what the status means, quotes the engine's
// message naming the file and tells the free space of the output folder.
TEST(HostOutcome, AFailedWriteTellsTheStatusAndTheFreeSpace) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    Host host(dir.dir(), {"pier.dat", "-q"}, std::vector<int>{}, 20000);
    const HostResult r = host.wait();
    EXPECT_EQ(r.code, 41) << r.err;
    EXPECT_TRUE(contains(r.err, "the run ended with status 41: a file of the run cannot be opened, or a write to it "
                                "failed"))
        << r.err;
    EXPECT_TRUE(contains(r.err, "WRITE FAILED ON")) << r.err;
    EXPECT_TRUE(contains(r.err, "(File too large)")) << r.err;
    EXPECT_TRUE(contains(r.err, "pilecap-run: the output folder \"" + dir.dir().string() + "\" has ")) << r.err;
    EXPECT_TRUE(contains(r.err, " free\n")) << r.err;
}

}  // namespace

// Target-deflection points through the host: four pinned yielding piles in
// soft clay (SI), target uy 0.02 m at most 20 analyses. The trial at factor
// 10 passes the capacity and stops short; its line says 10 like any
// iteration that is not the point's last, and the next factor converges
// within 1 %: the case completed.
std::string pinned_yielding_target() {
    return read_file(fs::path(PILECAP_TEST_DIR) / "stiffness" / "decks" / "pinned_yielding_target_3d.dat");
}

TEST(HostOutcome, TargetPointWithATrialPastTheCapacityCompletes) {
    RunFolder dir;
    write_file(dir.dir() / "group.dat", pinned_yielding_target());
    const HostResult r = run_host(dir.dir(), {"group.dat"});
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::vector<std::string> out = text_lines(r.out);
    ASSERT_GE(out.size(), 3u) << r.out;
    EXPECT_EQ(out[0], "load case 1: completed");
    EXPECT_EQ(out[1], "1 of 1 load case completed");
    EXPECT_EQ(out[2], "ANALYSIS COMPLETED");
    const std::string status = read_file(dir.dir() / "group.status");
    EXPECT_FALSE(contains(status, "SOLUTION AT")) << status;
    EXPECT_TRUE(contains(status, "ITER :     2 FACTOR :     10.00000\r\n    10 ANALYSIS COMPLETED\r\n")) << status;
    EXPECT_TRUE(contains(read_file(dir.dir() / "group.log"), "% OF THE ITERATION LOAD"));
    EXPECT_FALSE(contains(read_file(dir.dir() / "group.out"), "RESULTS ARE FOR"));
}

// The same group with a target of 0.1 m, past what it can carry, and four
// analyses: the trial at factor 10 and the last one, held below it, stop
// short. A trial's state is never the point's result: one more analysis at
// the best factor that carried its whole load (1) ends the point on 11,
// which the host names; no result is for a part of its load.
TEST(HostOutcome, TargetBeyondTheCapacityIsNamedNotReached) {
    RunFolder dir;
    std::string deck = pinned_yielding_target();
    testsupport::replace_once(deck, "\n0.02\n0.0\n0.0\n0.0\n0.0\n1.0\n20.0\n", "\n0.1\n0.0\n0.0\n0.0\n0.0\n1.0\n4.0\n");
    write_file(dir.dir() / "group.dat", deck);
    const HostResult r = run_host(dir.dir(), {"group.dat"});
    EXPECT_EQ(r.code, EXIT_INCOMPLETE) << r.out << r.err;
    const std::vector<std::string> out = text_lines(r.out);
    ASSERT_GE(out.size(), 2u) << r.out;
    EXPECT_EQ(out[0], "load case 1: TARGET DEFLECTION NOT REACHED");
    EXPECT_EQ(out[1], "0 of 1 load case completed");
    const std::string status = read_file(dir.dir() / "group.status");
    EXPECT_FALSE(contains(status, "SOLUTION AT")) << status;
    EXPECT_TRUE(contains(status, "    11 TARGET DEFLECTION NOT REACHED\r\n      ANALYSIS DUE TO TOTAL LOAD\r\n    1 ANALYSIS COMPLETED\r\n"))
        << status;
    // The third analysis at a factor between the first two (where the
    // trial at 10 stopped sets it), then the last at the best factor.
    const std::size_t third = status.find("ITER :     3 FACTOR :");
    ASSERT_NE(third, std::string::npos) << status;
    const std::size_t line_end = status.find("\r\n", third);
    const double factor = std::stod(status.substr(third + 21, line_end - third - 21));
    EXPECT_GT(factor, 1.0);
    EXPECT_LT(factor, 10.0);
    const std::string rest = "\r\n    10 ANALYSIS COMPLETED\r\n"
                             "      STIFFNESS ESTIMATION, ITER :     4 FACTOR :      1.00000\r\n"
                             "    11 TARGET DEFLECTION NOT REACHED\r\n";
    EXPECT_EQ(status.compare(line_end, rest.size(), rest), 0) << status;
    EXPECT_FALSE(contains(read_file(dir.dir() / "group.out"), "RESULTS ARE FOR"));
    EXPECT_TRUE(contains(read_file(dir.dir() / "group.log"), "THE LAST ANALYSIS ALLOWED STOPPED SHORT OF ITS LOAD"));
}
