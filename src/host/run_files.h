// Files of one run as the host lays them out: every output beside the
// others in the output folder, named after the input deck.
#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace pilecap::host {

constexpr int N_ROLES = 24;  // paths on lines 5 to 28 of "Names.dat"
constexpr int LINE_INPUT = 5;
constexpr int LINE_ECHO_REPORT = 6;
constexpr int LINE_RUNTIME_LOG = 10;
constexpr int LINE_STATUS_FILE = 11;
constexpr int LINE_PROGRESS = 13;
constexpr int LINE_STOP_REQUEST = 18;
constexpr int LINE_MOMENT_CURVATURE = 27;
inline constexpr const char* NAMES_FILE = "Names.dat";

// What a file of the run is to the user.
enum class FileKind {
    Input,     // the deck, only read
    External,  // made by another program, only read (read as empty when missing, never created)
    Report,    // a result of the run
    Protocol,  // progress and stop request between the host and the engine
    Work       // read back by the engine during the run; removed afterwards
};

struct FileRole {
    int line;            // line of "Names.dat"
    const char* suffix;  // appended to the deck's name without its extension
    FileKind kind;
    const char* what;    // one line for --help
};

// Lines 5 to 28 in order.
std::span<const FileRole> file_roles();

struct RunFiles {
    std::filesystem::path input;                // absolute path of the input deck
    std::filesystem::path outdir;               // absolute output folder (working folder of the run)
    std::array<std::string, N_ROLES> paths;     // line 5 + k at [k], as written into "Names.dat"
    std::array<std::string, 4> banner;          // lines 1 to 4

    const std::string& line(int n) const { return paths[static_cast<std::size_t>(n - 5)]; }
    // Absolute path of the file on line `n` (relative paths lie in the output folder).
    std::filesystem::path path(int n) const;
};

// Lays out the run of input deck `input` in `outdir` (empty: beside the
// deck). The moment-curvature report is the one beside the deck when such
// a file exists there, else a file of the output folder. Fills `error` and
// returns false when a path is too long for "Names.dat".
bool plan_run(const std::filesystem::path& input, const std::filesystem::path& outdir, RunFiles& run,
              std::string& error);

// Writes "Names.dat" into the output folder, in place (never through a
// link); false with errno set when it cannot.
bool write_names(const RunFiles& run);

// The files the run writes: "Names.dat" and every role but the deck and
// the moment-curvature report, as absolute paths.
std::vector<std::filesystem::path> written_paths(const RunFiles& run);

// Empties every report of the run left by an earlier run, so that all a
// report holds after the engine has returned is this run's: the files of
// the table whose kind is Report, and only regular files that are the
// run's own (a device or a folder in a report's place is left for the
// engine to meet; a link is never followed). The deck, the
// moment-curvature report and every file outside the table stay as they
// are. Tells for each line of "Names.dat" (index line - 5) whether its file
// is this run's to read afterwards: absent or emptied now.
std::array<bool, N_ROLES> empty_reports(const RunFiles& run);

// The first file the run would write ("Names.dat" or a file of the table
// but the deck and the moment-curvature report) that is a symbolic link or
// a regular file with more than one hard link, with `why` saying which;
// empty when there is none. Such a run is refused before anything is
// written: the run would write or empty the file elsewhere that the link
// leads to.
std::filesystem::path path_through_link(const RunFiles& run, std::string& why);

// Files that the flexible cap's plate model writes into the working
// folder of the run: the two fixed files of every plate run, which the
// latest plate run in the folder rewrites, and the files named after the
// deck, "DECK.slab_..." (DECK the deck's name without its extension), as
// the run's reports are. The deck "slab_model.dat" that a plate run with
// flexible-cap switch 4 above 2 analyses is only read.
inline constexpr const char* PLATE_FILES[] = {"zslab.dat", "fort.9"};
inline constexpr const char* PLATE_FILE_MARK = ".slab_";
// True for the name of a file the plate model writes in a run of `run`'s deck.
bool plate_file_name(const RunFiles& run, const std::string& name);
// The plate model's files of a run of `run`'s deck in its output folder, by name.
std::vector<std::filesystem::path> plate_files_in(const RunFiles& run);

// A path the run would write (the plate model's files included), or name
// as its moment-curvature report, that is the input deck itself (by name,
// by real path or as the same file); empty when there is none.
std::filesystem::path path_over_deck(const RunFiles& run);

// The status message of the run as the engine left it at the end of the
// runtime log (the lines between the last blank record and the timing
// block); empty when the log holds none.
std::string status_message_from_log(const std::string& log_path);

}  // namespace pilecap::host
