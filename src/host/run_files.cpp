// Layout of a run's files and the file-name list the engine reads.
#include "run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "bounded_read.h"
#include "own_files.h"

namespace pilecap::host {

namespace fs = std::filesystem;

namespace {

// Turns an input deck's path into the names of a run's files and works on those names before and
// after the engine runs. plan_run must come first: it fills the RunFiles that nearly all the other
// functions read, placing each path at index line - 5. path_through_link and path_over_deck look
// for targets that must not be written, so they belong before write_names and empty_reports, which
// change the disk. Once the engine has returned, status_message_from_log takes its closing message
// out of the runtime log.
constexpr std::size_t MAX_PATH_TEXT = 256;  // width of a path line of "Names.dat"

constexpr FileRole ROLES[N_ROLES] = {
    {5, "", FileKind::Input, "the input deck"},
    {6, ".echo", FileKind::Report, "echo of the input and of the curves generated from it"},
    {7, ".out", FileKind::Report, "results of every load case and combination, envelopes"},
    {8, ".sum", FileKind::Report, "summary of the results"},
    {9, ".plot", FileKind::Report, "generated curves for plotting"},
    {10, ".log", FileKind::Report, "runtime log: reading trace, iterations, warnings, run status, timing"},
    {11, ".status", FileKind::Report, "one outcome line per case, combination, point and envelope"},
    {12, ".rplot", FileKind::Report, "results in compact blocks of numbers for plotting"},
    {13, ".progress", FileKind::Protocol, "the engine's latest progress message"},
    {14, ".ltr", FileKind::Report, "t-z curves and generated load-settlement and torque-rotation curves"},
    {15, ".flex.tmp", FileKind::Work, "work file of the flexibility estimation"},
    {16, ".point.tmp", FileKind::Work, "work file of one estimation point"},
    {17, ".pres.tmp", FileKind::Work, "work file of the per-pile results"},
    {18, ".stop", FileKind::Protocol, "stop request: emptied before the run, \"1\" asks the engine to stop"},
    {19, ".eqsp.tmp", FileKind::Work, "work file of the equivalent pile springs"},
    {20, ".kmat.tmp", FileKind::Work, "work file of the equivalent stiffness matrices"},
    {21, ".pwarn.tmp", FileKind::Work, "work file of the queued pile warnings"},
    {22, ".capdump", FileKind::Report, "diagnostic dump of the cap iterations"},
    {23, ".axial", FileKind::Report, "axial force and movement along the piles"},
    {24, ".curves", FileKind::Report, "curve export, when the deck asks for it"},
    {25, ".kdump", FileKind::Report, "diagnostic dump of the stiffness estimation"},
    {26, ".csum.tmp", FileKind::Work, "work file of the case summary copied into the summary"},
    {27, ".mphi", FileKind::External, "moment-curvature report of another program, copied into the echo"},
    {28, ".tz", FileKind::Report, "t-z curves of the generated load-settlement curves"},
};

// Cuts blanks and line ends from the end only. A record of nothing but blanks thus becomes an
// empty string, which status_message_from_log relies on as the upper edge of the message; leading
// blanks stay, because its timing line is recognised by them.
std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
    return s;
}

// The real location of `p`: symbolic links and dot segments resolved as
// far as the path exists.
fs::path real_path(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    // When the path cannot be resolved, the comparison falls back on the spelling with dot
    // segments removed.
    return ec ? p.lexically_normal() : r;
}

// A file to compare others with, looked up once: its path as written and
// resolved, and its identity when it exists.
struct FileKey {
    fs::path normal;
    fs::path real;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
};

FileKey file_key(const fs::path& p) {
    // The two paths are set even for a file that does not exist, so same_file can still match it
    // by name.
    FileKey k{p.lexically_normal(), real_path(p)};
    struct stat st {};
    // stat follows symbolic links, so a link to a file yields that file's own identity. The device
    // is kept too, as an inode number is unique only within one file system.
    if (::stat(p.c_str(), &st) == 0) {
        k.exists = true;
        k.device = st.st_dev;
        k.inode = st.st_ino;
    }
    return k;
}

// The same path, written or resolved, or the same existing file.
bool same_file(const fs::path& a, const FileKey& b) {
    // The paths are compared first because they also match files that do not exist yet; device and
    // inode then catch what no path shows, such as a second hard link to the deck.
    if (a.lexically_normal() == b.normal || real_path(a) == b.real) return true;
    struct stat st {};
    return b.exists && ::stat(a.c_str(), &st) == 0 && st.st_dev == b.device && st.st_ino == b.inode;
}

}  // namespace

std::span<const FileRole> file_roles() { return ROLES; }

fs::path RunFiles::path(int n) const {
    const fs::path p = line(n);
    return p.is_absolute() ? p : outdir / p;
}

bool plan_run(const fs::path& input, const fs::path& outdir, RunFiles& run, std::string& error) {
    std::error_code ec;
    run.input = fs::absolute(input, ec).lexically_normal();
    run.outdir = outdir.empty() ? run.input.parent_path() : fs::absolute(outdir, ec).lexically_normal();
    // Only the last extension goes: "group.v2.dat" gives "group.v2", and so the report
    // "group.v2.out".
    const std::string base = run.input.stem().string();
    for (const FileRole& role : ROLES) {
        std::string p;
        if (role.line == LINE_INPUT) {
            p = run.input.string();
        } else {
            p = base + role.suffix;  // relative to the output folder, the run's working folder
            const fs::path beside_deck = run.input.parent_path() / p;
            // Stored as an absolute path, since a relative one would be looked for in the output
            // folder, which need not be the deck's.
            if (role.line == LINE_MOMENT_CURVATURE && fs::exists(beside_deck, ec)) p = beside_deck.string();
        }
        // The length counts bytes of the text as written into the list, so 256 pass and 257 are
        // refused. For a relative entry the output folder does not count. On refusal, run is left
        // partly filled.
        if (p.size() > MAX_PATH_TEXT) {
            error = "path longer than 256 characters: " + p;
            return false;
        }
        run.paths[static_cast<std::size_t>(role.line - 5)] = p;
    }
    run.banner = {"pilecap-run", "pilecap engine run by the command-line host",
                  "Input deck " + run.input.filename().string(), "1.0"};
    return true;
}

// Joins the 4 banner lines and 24 paths into one text of 28 lines before the file is touched, so
// the order here fixes the line numbers that FileRole carries.
bool write_names(const RunFiles& run) {
    std::string text;
    for (const std::string& b : run.banner) text += b + "\r\n";
    for (const std::string& p : run.paths) text += p + "\r\n";
    // The file is rewritten in place, never made anew: it holds the folder's lock.
    const int why = replace_own((run.outdir / NAMES_FILE).c_str(), text.data(), text.size());
    // replace_own hands its reason back as a value; it is put into errno for the caller, which
    // becomes 0 on success.
    errno = why;
    return why == 0;
}

std::vector<fs::path> written_paths(const RunFiles& run) {
    std::vector<fs::path> out{run.outdir / NAMES_FILE};
    for (const FileRole& role : ROLES)
        if (role.kind != FileKind::Input && role.kind != FileKind::External) out.push_back(run.path(role.line));
    return out;
}

std::array<bool, N_ROLES> empty_reports(const RunFiles& run) {
    // All start false, and lines of any kind but Report stay so, which means "not emptied here"
    // for them.
    std::array<bool, N_ROLES> fresh{};
    for (const FileRole& role : ROLES) {
        if (role.kind != FileKind::Report) continue;
        const std::string p = run.path(role.line).string();
        struct stat st {};
        bool emptied = false;
        if (::lstat(p.c_str(), &st) != 0) {
            // Only a file known to be absent counts as fresh; after another failure, such as a
            // folder that may not be searched, an old report could still be there.
            emptied = errno == ENOENT;
        } else if (S_ISREG(st.st_mode)) {
            // Emptied only when it is the run's own (no link), checked on the
            // open file before it is emptied.
            const int fd = open_own(p.c_str(), O_WRONLY | O_NONBLOCK);
            // A file of size 0 needs no ftruncate but must still pass open_own, so an empty report
            // with a second hard link is not fresh.
            emptied = fd >= 0 && (st.st_size == 0 || ::ftruncate(fd, 0) == 0);
            if (fd >= 0) ::close(fd);
        }
        fresh[static_cast<std::size_t>(role.line - 5)] = emptied;
    }
    return fresh;
}

fs::path path_through_link(const RunFiles& run, std::string& why) {
    for (const fs::path& p : written_paths(run)) {
        // Overwritten for each path, so why ends up empty when no path is refused.
        why = link_refusal(p);
        if (!why.empty()) return p;
    }
    return {};
}

bool plate_file_name(const RunFiles& run, const std::string& name) {
    for (const char* f : PLATE_FILES)
        if (name == f) return true;
    const std::string prefix = run.input.stem().string() + PLATE_FILE_MARK;
    // The name must be longer than the prefix: for the deck "group.dat", "group.slab_log.txt"
    // matches and a bare "group.slab_" does not.
    return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

std::vector<fs::path> plate_files_in(const RunFiles& run) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A folder that cannot be opened gives the end iterator, and so an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(run.outdir, ec))
        if (plate_file_name(run, e.path().filename().string())) files.push_back(e.path());
    // Directory order is unspecified; sorting keeps the listing and the first match in
    // path_over_deck repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

fs::path path_over_deck(const RunFiles& run) {
    std::vector<fs::path> named = written_paths(run);
    // Added although the run only reads it: a deck called "group.mphi" would be found beside
    // itself by plan_run and named as its own moment-curvature report.
    named.push_back(run.path(LINE_MOMENT_CURVATURE));
    for (const char* f : PLATE_FILES) named.push_back(run.outdir / f);
    const FileKey deck = file_key(run.input);
    for (const fs::path& p : named)
        if (same_file(p, deck)) return p;
    // A file of the output folder named like a plate file of the run that
    // is the deck (a link to it, or the deck itself).
    for (const fs::path& p : plate_files_in(run))
        if (same_file(p, deck)) return p;
    return {};
}

std::string status_message_from_log(const std::string& log_path) {
    // Only the tail is read, which bounds the memory used however long the log has grown.
    BoundedLines in(log_path, LOG_TAIL_BYTES, /*from_end=*/true);
    std::vector<std::string> lines;
    for (std::string s; in.next(s);) lines.push_back(rtrim(s));
    std::size_t timing = lines.size();
    // Searched from the end, so the last timing block counts if several are in the tail.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].rfind("     Execution Time", 0) == 0) {
            timing = i;
            break;
        }
    if (timing == lines.size()) return {};
    // With the records "", "  A", "  B" and the timing line at index 3, start moves from 3 to 1
    // and the message is "A", a line break and "B". A blank record right above the timing line
    // leaves start at 3 and the message empty.
    std::size_t start = timing;
    while (start > 0 && !lines[start - 1].empty()) --start;
    std::string msg;
    for (std::size_t i = start; i < timing; ++i) {
        std::string s = lines[i];
        // A character other than a blank is always found, because rtrim has run and empty records
        // ended the block.
        s.erase(0, s.find_first_not_of(' '));
        if (!msg.empty()) msg += '\n';
        msg += s;
    }
    return msg;
}

}  // namespace pilecap::host
