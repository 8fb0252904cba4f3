// Files and folders of the tests.
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>

namespace testsupport {

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& p, std::string_view text) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t e = text.find('\n', pos);
        const std::size_t next = e == std::string_view::npos ? text.size() : e + 1;
        if (e == std::string_view::npos) e = text.size();
        // An empty line has e == pos, where text[e - 1] would belong to the line before or lie
        // outside the text.
        if (e > pos && text[e - 1] == '\r') --e;
        out.emplace_back(text.substr(pos, e - pos));
        pos = next;
    }
    return out;
}

std::vector<std::string> records(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A lone CR or LF does not end a record and stays in its text.
        const std::size_t e = text.find("\r\n", pos);
        if (e == std::string_view::npos) {
            out.emplace_back(text.substr(pos));
            break;
        }
        out.emplace_back(text.substr(pos, e - pos));
        pos = e + 2;
    }
    return out;
}

std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no set order; sorting lets two listings be compared.
    std::sort(names.begin(), names.end());
    return names;
}

TempFolder::TempFolder(std::string_view tag) {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    if (!tag.empty()) name += "-" + std::string(tag);
    // Names of parameterized tests hold slashes, which would turn the name into nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id separates test processes running at once, the counter the folders of one
    // process.
    dir_ = fs::temp_directory_path() /
           ("pilecap-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // A killed process may have left a folder of this name, since process ids are reused.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(dir_, ec);
}

// The old directory is stored before the body changes it. The current directory belongs to the
// whole process, so objects that overlap must go in reverse order.
WorkFolder::WorkFolder(std::string_view tag) : TempFolder(tag), old_(fs::current_path()) {
    fs::current_path(path());
}

WorkFolder::~WorkFolder() {
    std::error_code ec;
    // Runs before the base destructor, so the process has left the folder when it is removed.
    fs::current_path(old_, ec);
}

}  // namespace testsupport
