// The output folder of pilecap-run: one run at a time holds it, and no
// layout of a run may write over its own input deck.
#include <algorithm>
#include <map>

#include <sys/file.h>

#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// Holds the lock of an output folder the way a run does.
class HeldFolder {
public:
    explicit HeldFolder(const fs::path& names) : fd_(::open(names.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644)) {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
    }
    ~HeldFolder() { release(); }
    void release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_;
};

TEST(HostFolder, NoWaitRefusesAFolderInUseAndWritesNothing) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    HeldFolder held(dir.dir() / "Names.dat");
    const HostResult r = run_host(dir.dir(), {"--no-wait", "pier.dat"});
    EXPECT_EQ(r.code, EXIT_BUSY);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(contains(r.err, "the output folder \"" + dir.dir().string() + "\" is in use by another run")) << r.err;
    EXPECT_EQ(runtest::listing(dir.dir()), (std::vector<std::string>{"Names.dat", "pier.dat"}));
    EXPECT_EQ(read_file(dir.dir() / "Names.dat"), "");
}

TEST(HostFolder, SecondRunWaitsUntilTheFolderIsFree) {
    RunFolder dir;
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    HeldFolder held(dir.dir() / "Names.dat");
    Host waiting(dir.dir(), {"pier.dat"});
    ASSERT_TRUE(wait_for([&] { return contains(waiting.err_so_far(), "waiting for the run that holds"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(read_file(dir.dir() / "Names.dat"), "");  // still nothing written
    EXPECT_FALSE(fs::exists(dir.dir() / "pier.log"));
    held.release();
    const HostResult r = waiting.wait();
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "load case 1: completed")) << r.out;
}

TEST(HostFolder, OtherFoldersStayIndependent) {
    RunFolder dir;
    fs::create_directory(dir.dir() / "busy");
    write_file(dir.dir() / "pier.dat", single_pile_cases(1));
    HeldFolder held(dir.dir() / "busy" / "Names.dat");
    const HostResult r = run_host(dir.dir(), {"--no-wait", "pier.dat", "-o", "free"});
    EXPECT_EQ(r.code, 0) << r.err;
}

// Two runs of two decks started together in one folder, five times: the
// second waits for the first, and both leave the reports that each deck
// gives when it runs alone.
TEST(HostFolder, TwoRunsInOneFolderBothComplete) {
    RunFolder dir;
    write_file(dir.dir() / "a.dat", single_pile_cases(1));
    write_file(dir.dir() / "b.dat", single_pile_cases(2, {}, "SECOND DECK OF THE FOLDER"));
    std::map<std::string, std::string> alone;
    const char* REPORTS[] = {".out", ".sum", ".echo", ".status"};
    for (const char* deck : {"a", "b"}) {
        const HostResult r = run_host(dir.dir(), {std::string(deck) + ".dat", "-q"});
        ASSERT_EQ(r.code, 0) << r.err;
        for (const char* s : REPORTS) alone[deck + std::string(s)] = without_date(read_file(dir.dir() / (deck + std::string(s))));
    }
    EXPECT_TRUE(contains(alone["b.status"], "LOAD CASE :     2"));
    for (int round = 1; round <= 5; ++round) {
        for (const auto& e : fs::directory_iterator(dir.dir()))
            if (e.path().extension() != ".dat") fs::remove(e.path());
        Host a(dir.dir(), {"a.dat"});
        Host b(dir.dir(), {"b.dat"});
        const HostResult ra = a.wait();
        const HostResult rb = b.wait();
        ASSERT_EQ(ra.code, 0) << "round " << round << ra.err;
        ASSERT_EQ(rb.code, 0) << "round " << round << rb.err;
        EXPECT_TRUE(contains(ra.out, "1 of 1 load case completed")) << ra.out;
        EXPECT_TRUE(contains(rb.out, "2 of 2 load cases completed")) << rb.out;
        for (const auto& [file, text] : alone)
            EXPECT_EQ(without_date(read_file(dir.dir() / file)), text) << "round " << round << ": " << file;
        // Each run lists its own reports, and they exist.
        for (const HostResult* r : {&ra, &rb}) {
            for (const std::string& l : text_lines(r->out)) {
                if (l.rfind("  ", 0) != 0) continue;
                EXPECT_TRUE(fs::exists(dir.dir() / l.substr(2, l.find(' ', 2) - 2))) << l;
            }
        }
    }
}

// A deck named like a file that its run writes, in the output folder of
// that run: refused before anything is written.
TEST(HostFolder, DeckNamedLikeAFileOfItsRunIsRefused) {
    const std::string deck = single_pile_cases(1);
    const char* NAMES[] = {"Names.dat", "d.echo", "d.out",    "d.sum",     "d.plot",  "d.log",
                           "d.status",  "d.rplot", "d.progress", "d.ltr",  "d.stop",  "d.capdump",
                           "d.axial",   "d.curves", "d.kdump",  "d.mphi",    "d.tz",
                           // the fixed files of the flexible cap's plate model
                           "zslab.dat", "fort.9"};
    for (const char* name : NAMES) {
        RunFolder dir;
        fs::create_directory(dir.dir() / "in");
        write_file(dir.dir() / "in" / name, deck);
        fs::create_directory_symlink(dir.dir() / "in", dir.dir() / "link");
        const std::vector<std::vector<std::string>> ways = {
            {std::string("in/") + name},                       // output folder: the deck's
            {std::string("in/") + name, "-o", "in"},           // the same, given
            {std::string("in/") + name, "-o", "link"},         // the same through a link
            {std::string("link/") + name, "-o", "in/../in"},   // deck through the link
        };
        for (const auto& args : ways) {
            const HostResult r = run_host(dir.dir(), args);
            EXPECT_EQ(r.code, EXIT_OVER_DECK) << name << " " << args.back();
            EXPECT_EQ(r.out, "");
            EXPECT_TRUE(contains(r.err, "which is the input deck")) << r.err;
            EXPECT_EQ(read_file(dir.dir() / "in" / name), deck) << name;
            EXPECT_EQ(runtest::listing(dir.dir() / "in"), std::vector<std::string>{name}) << name;
        }
    }
}

// The same names in another output folder are no danger to the deck.
TEST(HostFolder, DeckNamedLikeAReportRunsIntoAnotherFolder) {
    RunFolder dir;
    const std::string deck = single_pile_cases(1);
    write_file(dir.dir() / "d.out", deck);
    const HostResult r = run_host(dir.dir(), {"d.out", "-o", "out"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(read_file(dir.dir() / "d.out"), deck);
    EXPECT_TRUE(contains(read_file(dir.dir() / "out" / "d.out"), "COMPUTATION RESULTS"));
}

// The linear four-pile group under a flexible cap with `option`: 2 writes
// the plate model's files, 1 also analyses them.
std::string flexible_deck(int option) {
    std::string out;
    for (std::string line : text_lines(test_deck("linear_group_3d.dat"))) {
        if (line == "1 3 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0") line[6] = static_cast<char>('0' + option);
        out += line + "\n";
        if (line == "8.0 8.0 2.0 0.0 0.0 0") out += "0.0 0.0 2 2 3.0E6 0.2\n";  // concrete, E in psi
    }
    return out;
}

// The plate model's files are listed with the reports, one line each, when
// the run wrote them; -q keeps the plate model's trace off standard error
// as everything else the run would print.
TEST(HostFolder, PlateFilesAreListedAndQuietSilencesTheirTrace) {
    RunFolder dir;
    write_file(dir.dir() / "cap.dat", flexible_deck(2));
    // Every point of a flexible cap writes its outcome: both runs complete.
    const HostResult written = run_host(dir.dir(), {"cap.dat", "-o", "out"});
    ASSERT_EQ(written.code, 0) << written.err;
    std::vector<std::string> listed;
    for (const std::string& l : text_lines(written.out))
        if (l.rfind("  ", 0) == 0) listed.push_back(l.substr(2, l.find(' ', 2) - 2));
    int plate_files = 0;
    for (const std::string& f : runtest::listing(dir.dir() / "out")) {
        const bool plate = f == "zslab.dat" || f == "fort.9" || f.rfind("cap.slab_", 0) == 0;
        if (!plate || fs::file_size(dir.dir() / "out" / f) == 0) continue;
        ++plate_files;
        EXPECT_EQ(std::count(listed.begin(), listed.end(), f), 1) << f << "\n" << written.out;
    }
    EXPECT_GE(plate_files, 2) << written.out;  // at least the model deck and the file list
    for (const std::string& f : listed) EXPECT_TRUE(fs::exists(dir.dir() / "out" / f)) << f;
    // A run that analyses its plate: quiet, it prints nothing but the
    // host's own messages.
    write_file(dir.dir() / "cap.dat", flexible_deck(1));
    const HostResult quiet = run_host(dir.dir(), {"cap.dat", "-o", "out", "-q"});
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    EXPECT_EQ(quiet.out, "");
    for (const std::string& l : text_lines(quiet.err)) EXPECT_EQ(l.rfind("pilecap-run: ", 0), 0u) << l;
    EXPECT_GT(fs::file_size(dir.dir() / "out" / "fort.9"), 0u);  // the plate model did run
}

// Two plate decks run into one folder keep each its own plate files, as
// they keep their own reports: the second run leaves the first deck's
// plate files byte for byte and lists only its own plate files with the
// fixed file list and trace; a rigid deck run into the same folder and a
// hand-written "slab_model.dat" leave them all as they are.
TEST(HostFolder, PlateDecksInOneFolderKeepEachItsOwnPlateFiles) {
    RunFolder dir;
    write_file(dir.dir() / "a.dat", flexible_deck(1));
    std::string b = flexible_deck(1);
    const std::string load = "0.0 40000.0 0.0";
    ASSERT_NE(b.find(load), std::string::npos);
    b.replace(b.find(load), load.size(), "0.0 20000.0 0.0");
    write_file(dir.dir() / "b.dat", b);
    write_file(dir.dir() / "slab_model.dat", "written by hand\n");
    ASSERT_EQ(run_host(dir.dir(), {"a.dat", "-q"}).code, 0);
    std::map<std::string, std::string> a_files;
    for (const std::string& f : runtest::listing(dir.dir()))
        if (f.rfind("a.slab_", 0) == 0) a_files[f] = read_file(dir.dir() / f);
    ASSERT_EQ(a_files.size(), 5u);
    const HostResult rb = run_host(dir.dir(), {"b.dat"});
    ASSERT_EQ(rb.code, 0) << rb.err;
    for (const auto& [f, text] : a_files) EXPECT_EQ(read_file(dir.dir() / f), text) << f;
    EXPECT_EQ(read_file(dir.dir() / "slab_model.dat"), "written by hand\n");
    std::vector<std::string> listed;
    for (const std::string& l : text_lines(rb.out))
        if (l.rfind("  ", 0) == 0) listed.push_back(l.substr(2, l.find(' ', 2) - 2));
    for (const char* f : {"b.slab_case_1_model.dat", "b.slab_case_1_listing.txt", "zslab.dat", "fort.9"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), f), 1) << f << "\n" << rb.out;
    for (const std::string& f : listed) EXPECT_NE(f.rfind("a.", 0), 0u) << f;
    EXPECT_NE(read_file(dir.dir() / "zslab.dat").find("b.slab_case_1_model.dat"), std::string::npos);
    // A rigid deck in the same folder.
    std::map<std::string, std::string> plate_files;
    for (const std::string& f : runtest::listing(dir.dir()))
        if (f.find(".slab_") != std::string::npos || f == "zslab.dat" || f == "fort.9" || f == "slab_model.dat")
            plate_files[f] = read_file(dir.dir() / f);
    write_file(dir.dir() / "c.dat", test_deck("linear_group_3d.dat"));
    ASSERT_EQ(run_host(dir.dir(), {"c.dat", "-q"}).code, 0);
    for (const auto& [f, text] : plate_files) EXPECT_EQ(read_file(dir.dir() / f), text) << f;
}

// A link in the output folder named like a plate file of the run that
// leads to the deck: refused before anything is written.
TEST(HostFolder, PlateFileLinkToTheDeckIsRefused) {
    RunFolder dir;
    const std::string deck = flexible_deck(1);
    fs::create_directory(dir.dir() / "in");
    fs::create_directory(dir.dir() / "out");
    write_file(dir.dir() / "in" / "d.dat", deck);
    fs::create_symlink(dir.dir() / "in" / "d.dat", dir.dir() / "out" / "d.slab_case_1_model.dat");
    const HostResult r = run_host(dir.dir(), {"in/d.dat", "-o", "out"});
    EXPECT_EQ(r.code, EXIT_OVER_DECK) << r.err;
    EXPECT_TRUE(contains(r.err, "which is the input deck")) << r.err;
    EXPECT_EQ(read_file(dir.dir() / "in" / "d.dat"), deck);
}

// A stop-request file that the host cannot empty (a folder stands in its
// place) is named in the warning with the system's reason; the run goes on.
TEST(HostFolder, AStopFileThatCannotBeEmptiedIsNamedWithTheReason) {
    RunFolder dir;
    write_file(dir.dir() / "pile.dat", test_deck("single_pile_generated_axial.dat"));
    fs::create_directory(dir.dir() / "pile.stop");
    const HostResult r = run_host(dir.dir(), {"pile.dat", "-q"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.err, "cannot empty the stop-request file ")) << r.err;
    EXPECT_TRUE(contains(r.err, "pile.stop: Is a directory;")) << r.err;
}

}  // namespace
