// The folders of src/ are layers: a file may include only headers of its own
// folder and of the folders below it. This test reads every source file and
// fails on an include that climbs, naming the file, the line and the include.
// Each folder's code lies in its own namespace pilecap::<folder>, and it uses
// its own namespace and those of the layers below it: a file that opens another
// folder's namespace, or uses the namespace of a layer above its own, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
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

// Layer named by a line that opens a namespace of the engine, such as
// `namespace pilecap::cap {` ("cap"), or "pilecap" for the bare
// `namespace pilecap {`; "" for any other line.
std::string opened_namespace(const std::string& line) {
    const std::string_view key = "namespace pilecap";
    if (line.rfind(key, 0) != 0) return {};
    std::size_t at = key.size();
    if (line.compare(at, 2, "::") != 0) return line.compare(at, 2, " {") == 0 ? "pilecap" : "";
    at += 2;
    std::size_t end = at;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    return line.substr(at, end - at);
}

// Layer named by a line such as `using namespace pilecap::model;`, or "".
std::string used_namespace(const std::string& line) {
    const std::string_view key = "using namespace pilecap::";
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) return {};
    const std::size_t at = start + key.size();
    std::size_t end = at;
    while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
    return line.substr(at, end - at);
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

TEST(Layers, EachFolderOpensOnlyItsOwnNamespaceAndUsesNoLayerAbove) {
    std::vector<std::string> wrong;
    int opened = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source_root())) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), source_root());
        const std::string folder = rel.begin()->string();
        const int own = layer_of(folder);
        if (own < 0) continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string ns = opened_namespace(line);
            if (!ns.empty()) {
                ++opened;
                if (ns != folder) wrong.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
            }
            const std::string used = used_namespace(line);
            if (!used.empty() && (layer_of(used) < 0 || layer_of(used) > own))
                wrong.push_back(rel.string() + ":" + std::to_string(n) + ": " + line);
        }
    }
    EXPECT_GT(opened, 100);
    std::string all;
    for (const auto& w : wrong) all += w + "\n";
    EXPECT_TRUE(wrong.empty()) << all;
}

TEST(Layers, NamespaceIsTakenFromTheLine) {
    EXPECT_EQ(opened_namespace("namespace pilecap::cap {"), "cap");
    EXPECT_EQ(opened_namespace("namespace pilecap::io::detail {"), "io");
    EXPECT_EQ(opened_namespace("namespace pilecap {"), "pilecap");
    EXPECT_EQ(opened_namespace("namespace {"), "");
    EXPECT_EQ(opened_namespace("}  // namespace pilecap::cap"), "");
    EXPECT_EQ(used_namespace("using namespace pilecap::model;"), "model");
    EXPECT_EQ(used_namespace("    using namespace pilecap::io;"), "io");
    EXPECT_EQ(used_namespace("using namespace std;"), "");
}

TEST(Layers, IncludedFolderIsTakenFromTheQuotedPath) {
    EXPECT_EQ(included_folder("#include \"model/table.h\""), "model");
    EXPECT_EQ(included_folder("#include \"pilecap.h\""), "");
    EXPECT_EQ(included_folder("#include <vector>"), "");
    EXPECT_EQ(included_folder("// #include \"driver/x.h\""), "");
}

}  // namespace
