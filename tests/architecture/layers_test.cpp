// The folders of src/ are layers: a file may include only headers of its own
// folder and of the folders below it. This test reads every source file and
// fails on an include that climbs, naming the file, the line and the include.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// From the bottom up; the host program stands on the public header alone.
constexpr std::array<std::string_view, 15> LAYERS = {
    "io",    "model",   "parallel",  "input", "profiles", "py",  "pile", "echo",
    "reports", "cap", "stiffness", "fecap", "driver",   "run", "host"};

int layer_of(std::string_view folder) {
    auto it = std::find(LAYERS.begin(), LAYERS.end(), folder);
    return it == LAYERS.end() ? -1 : static_cast<int>(it - LAYERS.begin());
}

fs::path source_root() { return fs::path(PILECAP_TEST_DIR).parent_path() / "src"; }

// Folder named by an include line such as `#include "model/table.h"`, or "".
std::string included_folder(const std::string& line) {
    const std::string_view key = "#include \"";
    if (line.rfind(key, 0) != 0) return {};
    const std::size_t start = key.size();
    const std::size_t slash = line.find('/', start);
    const std::size_t quote = line.find('"', start);
    if (slash == std::string::npos || quote == std::string::npos || slash > quote) return {};
    return line.substr(start, slash - start);
}

TEST(Layers, EveryFolderOfSrcIsAKnownLayer) {
    for (const auto& entry : fs::directory_iterator(source_root())) {
        if (!entry.is_directory()) continue;
        EXPECT_GE(layer_of(entry.path().filename().string()), 0)
            << "src/" << entry.path().filename().string() << " is not in the list of layers";
    }
}

TEST(Layers, NoFolderIncludesALayerAboveIt) {
    std::vector<std::string> climbs;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_root())) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), source_root());
        const int own = layer_of(rel.begin()->string());
        if (own < 0) continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string folder = included_folder(line);
            if (folder.empty()) continue;
            const int target = layer_of(folder);
            if (target > own) climbs.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(files, 100);
    std::string all;
    for (const auto& c : climbs) all += c + "\n";
    EXPECT_TRUE(climbs.empty()) << all;
}

TEST(Layers, IncludedFolderIsTakenFromTheQuotedPath) {
    EXPECT_EQ(included_folder("#include \"model/table.h\""), "model");
    EXPECT_EQ(included_folder("#include \"pilecap.h\""), "");
    EXPECT_EQ(included_folder("#include <vector>"), "");
    EXPECT_EQ(included_folder("// #include \"driver/x.h\""), "");
}

}  // namespace
