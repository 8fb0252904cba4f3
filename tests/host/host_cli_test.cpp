// Shell conventions of pilecap-run: help, version, usage errors, where its
// messages go, escaped foreign bytes, and runs that fail before the analysis.
#include <algorithm>

#include "host/host_fixture.h"

namespace {

using namespace hosttest;
using runtest::RunFolder;

// A test label without raw control bytes.
std::string escaped_label(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) out += "\\x" + std::to_string(c);
        else out += ch;
    }
    return out;
}

TEST(HostCli, HelpTellsOptionsFilesAndExitCodes) {
    RunFolder dir;
    for (const char* flag : {"--help", "-h"}) {
        const HostResult r = run_host(dir.dir(), {flag});
        EXPECT_EQ(r.code, 0) << flag;
        EXPECT_EQ(r.err, "") << flag;
        EXPECT_EQ(r.out.rfind("usage: pilecap-run [OPTIONS] INPUT\n", 0), 0u) << r.out;
        for (const char* part : {"-o, --output DIR", "--no-wait", "--keep-work-files", "--progress", "-q, --quiet",
                                 "--version", "Names.dat", "DECK.out", "DECK.log", "DECK.status", "DECK.mphi",
                                 "Exit status:", "  60 ", "  61 ", "  64 ", "  65 ", "  66 ", "  69 ", "  73 ", "  75 ", "  129 ", "  130 ", "  143 "})
            EXPECT_TRUE(contains(r.out, part)) << part;
    }
    EXPECT_EQ(runtest::listing(dir.dir()), std::vector<std::string>{});  // nothing written
}

TEST(HostCli, VersionOnStandardOutput) {
    RunFolder dir;
    const HostResult r = run_host(dir.dir(), {"--version"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "pilecap-run 1.0\n");
    EXPECT_EQ(r.err, "");
}

TEST(HostCli, UsageErrorsGoToStandardErrorOnly) {
    RunFolder dir;
    write_file(dir.dir() / "a.dat", "x");
    write_file(dir.dir() / "b.dat", "x");
    const std::vector<std::vector<std::string>> cases = {
        {}, {"-o"}, {"a.dat", "b.dat"}, {"-x", "a.dat"}, {"--output="}, {"a.dat", "--bogus"}, {""},
    };
    for (const auto& args : cases) {
        const HostResult r = run_host(dir.dir(), args);
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "]";
        EXPECT_EQ(r.code, EXIT_USAGE) << shown;
        EXPECT_EQ(r.out, "") << shown;
        EXPECT_TRUE(contains(r.err, "usage: pilecap-run")) << shown << r.err;
    }
    EXPECT_EQ(runtest::listing(dir.dir()), (std::vector<std::string>{"a.dat", "b.dat"}));
}

TEST(HostCli, MissingDeckOrFolderAsDeckCreatesNothing) {
    RunFolder dir;
    fs::create_directory(dir.dir() / "decks");
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const Case cases[] = {
        {{"missing.dat"}, "does not exist"},
        {{"missing.dat", "-o", "out"}, "does not exist"},
        {{"sub/missing.dat", "-o", "out/deeper"}, "does not exist"},
        {{"decks"}, "is not a regular file"},
        {{"decks", "-o", "out"}, "is not a regular file"},
    };
    for (const Case& c : cases) {
        const HostResult r = run_host(dir.dir(), c.args);
        EXPECT_EQ(r.code, EXIT_NO_INPUT) << c.args[0];
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(contains(r.err, c.said)) << r.err;
        EXPECT_EQ(runtest::listing(dir.dir()), std::vector<std::string>{"decks"});
        EXPECT_TRUE(fs::is_empty(dir.dir() / "decks"));
    }
}

// "Names.dat" gives the engine one path per line: a deck or output folder
// whose path holds a line end or another control byte, or a deck whose path
// ends in a blank, would name other files there (a deck named "a\nb\nc.dat"
// made the engine read the neighbouring c.dat and write a report over it).
// Refused before anything is written, the path shown escaped.
TEST(HostCli, PathsThatWouldSplitTheFileNameListAreRefused) {
    struct Case {
        std::string deck;
        std::string folder;  // empty: the deck's folder
        const char* shown;   // the refused path as the message shows it
    };
    const Case cases[] = {
        {"a\nb\nc.dat", "", "a\\x0ab\\x0ac.dat\""},
        {"a\r\nc.dat", "", "a\\x0d\\x0ac.dat\""},
        {"tab\tc.dat", "", "tab\\x09c.dat\""},
        {"bell\x07.dat", "", "bell\\x07.dat\""},
        {"del\x7f.dat", "", "del\\x7f.dat\""},
        {"c.dat ", "", "c.dat \" ends in a blank"},
        {"c.dat", "out\nc.dat", "out\\x0ac.dat\""},
        {"c.dat", "out\x1b[2J", "out\\x1b[2J\""},
    };
    for (const Case& c : cases) {
        RunFolder dir;
        const std::string neighbour = single_pile_cases(1);
        write_file(dir.dir() / "c.dat", neighbour);
        if (c.deck != "c.dat") write_file(dir.dir() / c.deck, neighbour);
        std::vector<std::string> args{c.deck};
        if (!c.folder.empty()) args.insert(args.end(), {"-o", c.folder});
        const HostResult r = run_host(dir.dir(), args);
        const std::string label = escaped_label(c.deck + "|" + c.folder);
        EXPECT_EQ(r.code, EXIT_USAGE) << label << r.err;
        EXPECT_EQ(r.out, "") << label;
        EXPECT_TRUE(contains(r.err, c.shown)) << label << r.err;
        EXPECT_TRUE(contains(r.err, "one path per line")) << label << r.err;
        for (char ch : r.err) EXPECT_TRUE(ch == '\n' || static_cast<unsigned char>(ch) >= 0x20) << label;
        std::vector<std::string> before{"c.dat"};
        if (c.deck != "c.dat") before.push_back(c.deck);
        std::sort(before.begin(), before.end());
        EXPECT_EQ(runtest::listing(dir.dir()), before) << label;
        EXPECT_EQ(read_file(dir.dir() / "c.dat"), neighbour) << label;
    }
}

// A deck whose load-case options hold raw bytes: the read error quotes
// them, and the deck's file name holds a byte of broken UTF-8 too.
TEST(HostCli, ReadErrorListsOnlyFilesThatHoldSomethingAndEscapesRawBytes) {
    RunFolder dir;
    std::string deck;
    const std::vector<std::string> lines = text_lines(test_deck("single_pile_generated_axial.dat"));
    for (std::size_t k = 0; k < 12; ++k) deck += lines[k] + "\n";
    deck += "1 \x1b[2J\x07\x9b 0\n";  // record e of the case: clear screen, bell, a C1 control byte
    const std::string name = "bad\x9b[31m.dat";
    write_file(dir.dir() / name, deck);
    const HostResult r = run_host(dir.dir(), {name, "-o", "out"});
    EXPECT_EQ(r.code, EXIT_READ_ERROR) << r.err;
    for (const std::string* text : {&r.out, &r.err})
        for (char c : *text) EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << *text;
    EXPECT_TRUE(contains(r.err, "\\x1b[2J\\x07\\x9b")) << r.err;
    EXPECT_TRUE(contains(r.err, "bad\\x9b[31m.dat")) << r.err;
    EXPECT_TRUE(contains(r.err, "LINE 13, SECTION LOAD CASES")) << r.err;
    // The message is named by its file, and that file holds it.
    const std::string log = "bad\x9b[31m.log";
    EXPECT_TRUE(contains(r.err, "the message is in " + (dir.dir() / "out").string() + "/bad\\x9b[31m.log")) << r.err;
    EXPECT_TRUE(contains(read_file(dir.dir() / "out" / log), "INPUT READ ERROR IN FILE"));
    // Every file listed holds something, and every file of the run that
    // holds something is listed (the status file, the plot file and the
    // other reports of the analysis stay empty).
    const std::vector<std::string> out = text_lines(r.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], "Reports in " + (dir.dir() / "out").string() + ":");
    std::vector<std::string> listed;
    for (std::size_t k = 1; k < out.size(); ++k) listed.push_back(out[k].substr(2, out[k].find(' ', 2) - 2));
    for (const std::string& f : listed) {
        std::string raw = f;
        const std::size_t esc = raw.find("\\x9b");
        if (esc != std::string::npos) raw.replace(esc, 4, "\x9b");
        EXPECT_GT(fs::file_size(dir.dir() / "out" / raw), 0u) << f;
    }
    for (const auto& e : fs::directory_iterator(dir.dir() / "out")) {
        const std::string f = e.path().filename().string();
        const bool report = f != "Names.dat" && f.find(".progress") == std::string::npos;
        if (!report || fs::file_size(e.path()) == 0) continue;
        std::string shown = f;
        shown.replace(shown.find('\x9b'), 1, "\\x9b");
        EXPECT_NE(std::find(listed.begin(), listed.end(), shown), listed.end()) << f;
    }
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "bad\\x9b[31m.status"), listed.end());
}

}  // namespace
