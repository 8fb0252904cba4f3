// Malformed formats and input records must never crash the record layer:
// random texts over the format alphabet are parsed and executed, random
// records are read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "io/record_io.h"
#include "support/layers.h"

namespace io = pilecap::io;

namespace {

// Feeds random text to the format parser and to the record readers, where surviving the calls is
// the main check. Both tests draw their text here from generators with fixed seeds. The alphabet
// must not be empty, and a character listed in it several times is drawn more often.
std::string random_text(std::mt19937& rng, std::string_view alphabet, int max_len) {
    std::uniform_int_distribution<int> len(0, max_len), pick(0, static_cast<int>(alphabet.size()) - 1);
    std::string s;
    for (int n = len(rng); n > 0; --n) s += alphabet[static_cast<std::size_t>(pick(rng))];
    return s;
}

TEST(Robust, RandomFormatsNeverCrash) {
    std::mt19937 rng(99);
    const std::string_view alphabet = "(((())),,,0123456789IFEGAXPH/\\:'. -";
    int valid = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string f = "(" + random_text(rng, alphabet, 16) + ")";
        // The items mix integers, reals and text, so descriptors also meet values of the wrong
        // type.
        std::string r = io::format(f, {1, 2.5, "text", -1e300, 0.0});
        EXPECT_LT(r.size(), 100000u);
        if (io::format_error(f).empty()) ++valid;
    }
    // Guards against a run in which nearly all formats are rejected and the executing code is
    // hardly reached.
    EXPECT_GT(valid, 100);  // the alphabet does produce valid formats
}

TEST(Robust, RandomRecordsReadWithoutCrash) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(PILECAP_BINARY_DIR) / "io_files";
    fs::create_directories(dir);
    std::string path = (dir / "robust.txt").string();
    std::mt19937 rng(7);
    const std::string_view alphabet = "0123456789 ,,/*'\"+-.eEdD\nabc\r";
    {
        std::ofstream f(path, std::ios::binary);
        f << random_text(rng, alphabet, 20000);
    }
    ASSERT_TRUE(io::open_read(41, path));
    std::int32_t i = 0;
    double x = 0;
    std::string s;
    // Free and formatted reads alternate on one unit, so each starts wherever the other stopped.
    for (int n = 0; n < 5000; ++n) {
        auto st = n % 2 ? io::read_free(41, {i, x, io::Target(s, 6)})
                        : io::read_fmt(41, "(I3,F5.1,A4,/,E8.2)", {i, x, io::Target(s, 6), x});
        // Errors are expected and do not stop the loop; only the end of the file does.
        if (st.result == io::ReadResult::End) break;
    }
    io::close(41);
}

}  // namespace
