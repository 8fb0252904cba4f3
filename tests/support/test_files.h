// Files and folders of the tests: reading and writing whole files, splitting
// the engine's CR LF records, and temporary folders removed at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

namespace fs = std::filesystem;

// The bytes of a file as they stand; empty when the file cannot be read.
std::string read_file(const fs::path& p);
// Replaces the file's content with `text`, bytes as they stand.
void write_file(const fs::path& p, std::string_view text);
// Lines of a text without their ends: a line ends at LF, and a CR before
// the LF is dropped with it; a last line without an end is kept, an empty
// text has no line.
std::vector<std::string> lines_of(std::string_view text);
// Records of a text written by the engine, without their CR LF ends; a last
// record without an end is kept, an empty text has no record.
std::vector<std::string> records(std::string_view text);
inline std::vector<std::string> file_records(const fs::path& p) { return records(read_file(p)); }
// Names of the files in a folder, sorted.
std::vector<std::string> listing(const fs::path& dir);

// A fresh, empty temporary folder named after the running test (and `tag`),
// removed with all it holds when the object goes.
class TempFolder {
public:
    explicit TempFolder(std::string_view tag = {});
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return dir_; }
    fs::path operator/(const fs::path& name) const { return dir_ / name; }

private:
    fs::path dir_;
};

// A TempFolder that is the current directory while it lives (the engine
// opens the file-name list "Names.dat" in the current directory).
class WorkFolder : public TempFolder {
public:
    explicit WorkFolder(std::string_view tag = {});
    ~WorkFolder();

private:
    fs::path old_;
};

}  // namespace testsupport
