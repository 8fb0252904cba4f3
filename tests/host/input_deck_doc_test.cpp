// docs/input-deck.md stays true to the reader: every deck quoted in a
// "deck" block reads without error, the annotated example is the example
// deck itself, and each annotated line quotes that line of the deck.
#include <regex>

#include "host/host_fixture.h"
#include "input/deck_reader.h"
#include "support/layers.h"

namespace {

using namespace hosttest;

// deck_blocks cuts the fenced decks out of the manual in document order, and two tests use that
// list: one passes each deck to the reader in process, the other runs all but the example through
// the host. The annotation test instead scans the table rows and ticks off the deck lines they
// cover. Repository paths start from repo(), one level above PILECAP_TEST_DIR, so the tests need
// the source tree.
fs::path repo() { return fs::path(PILECAP_TEST_DIR) / ".."; }

std::vector<std::string> deck_blocks(const std::string& doc) {
    std::vector<std::string> blocks;
    const std::string open = "```deck\n";
    for (std::size_t at = doc.find(open); at != std::string::npos; at = doc.find(open, at)) {
        const std::size_t start = at + open.size();
        // A block keeps its last newline but not the closing fence, hence end + 1 below, so that
        // it can equal a deck file byte for byte. An unclosed block ends the search and is
        // dropped.
        const std::size_t end = doc.find("\n```", start);
        if (end == std::string::npos) break;
        blocks.push_back(doc.substr(start, end + 1 - start));
        at = end;
    }
    return blocks;
}

TEST(InputDeckDoc, EveryQuotedDeckIsRead) {
    const std::string doc = read_file(repo() / "docs" / "input-deck.md");
    const std::vector<std::string> blocks = deck_blocks(doc);
    ASSERT_GE(blocks.size(), 2u);
    const std::string example = read_file(repo() / "examples" / "example.dat");
    EXPECT_EQ(blocks[0], example) << "the annotated deck is not examples/example.dat";
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        inputtest::DeckRun run;
        EXPECT_EQ(run.read(blocks[k]), 0) << "deck " << k + 1 << ": " << pilecap::input_error_message;
    }
}

// The decks other than the example (which a test of its own runs) are
// analysed to the end.
TEST(InputDeckDoc, QuotedDecksRunToTheEnd) {
    const std::string example = read_file(repo() / "examples" / "example.dat");
    const std::vector<std::string> blocks = deck_blocks(read_file(repo() / "docs" / "input-deck.md"));
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        if (blocks[k] == example) continue;
        runtest::RunFolder dir;
        write_file(dir.dir() / "deck.dat", blocks[k]);
        const HostResult r = run_host(dir.dir(), {"deck.dat", "-q"});
        EXPECT_EQ(r.code, 0) << "deck " << k + 1 << ": " << r.err;
        // Exit code 0 is not enough: a warning in the log also fails the deck.
        EXPECT_FALSE(contains(read_file(dir.dir() / "deck.log"), "WARNING")) << "deck " << k + 1;
    }
}

TEST(InputDeckDoc, AnnotatedLinesQuoteTheExample) {
    const std::string doc = read_file(repo() / "docs" / "input-deck.md");
    const std::vector<std::string> deck = text_lines(read_file(repo() / "examples" / "example.dat"));
    // Groups 1 and 3 give the line range and group 5 the quoted text. A row for 12-14 gives first
    // 12 and last 14; a row for 7 leaves group 3 unmatched, so last is 7 too.
    const std::regex row(R"(^\| (\d+)(-(\d+))? \| (`([^`]*)`)? *\|)");
    std::vector<bool> told(deck.size() + 1, false);
    bool in_example = false;  // inside the section of the annotated example
    for (const std::string& l : text_lines(doc)) {
        // Another second-level heading ends the section; a ### heading does not.
        if (l.rfind("## ", 0) == 0) in_example = l == "## The example deck, line by line";
        std::smatch m;
        if (!in_example || !std::regex_search(l, m, row)) continue;
        const std::size_t first = std::stoul(m[1]);
        const std::size_t last = m[3].matched ? std::stoul(m[3]) : first;
        ASSERT_LE(last, deck.size()) << l;
        for (std::size_t n = first; n <= last; ++n) told[n] = true;
        if (m[5].matched) {
            // For a range only its first line is compared.
            EXPECT_EQ(m[5].str(), deck[first - 1]) << "line " << first;
        }
    }
    for (std::size_t n = 1; n <= deck.size(); ++n) {
        EXPECT_TRUE(told[n]) << "line " << n << " of the example is not annotated";
    }
}

TEST(InputDeckDoc, ReadmeLinksIt) {
    EXPECT_TRUE(contains(read_file(repo() / "README.md"), "(docs/input-deck.md)"));
}

}  // namespace
