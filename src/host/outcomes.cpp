// Reading the status file into one outcome per case and combination.
#include "outcomes.h"

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "bounded_read.h"

namespace pilecap::host {

namespace {

// Case-status codes that the engine writes at the start of a status line.
constexpr int CS_COMPLETED = 1;
constexpr int CS_SKIPPED_ZERO_FORCE = 5;  // an estimation direction with no force: nothing to solve
constexpr int CS_NOT_PERFORMED = 9;
constexpr int CS_ESTIMATION_COMPLETED = 10;
constexpr int CS_DECKS_WRITTEN = 12;  // flexible cap, option 2: plate decks written, not analysed

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

// "LOAD CASE :     3" or "LOAD COMB. :     3": the number, else 0.
int heading_number(const std::string& line, const std::string& prefix) {
    if (line.rfind(prefix, 0) != 0) return 0;
    const std::string rest = trimmed(line.substr(prefix.size()));
    if (rest.empty() || rest.size() > 9) return 0;
    for (char c : rest)
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
    return std::stoi(rest);
}

// A status line: blanks, the code, one blank, its text. Returns the code
// (0 when the line is none) and the text.
int status_code(const std::string& line, std::string& text) {
    std::size_t i = line.find_first_not_of(' ');
    if (i == 0 || i == std::string::npos) return 0;
    std::size_t j = i;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j == i || j - i > 3 || j >= line.size() || line[j] != ' ') return 0;
    text = trimmed(line.substr(j + 1));
    return std::stoi(line.substr(i, j - i));
}

// A heading of a point that comes before the total-load point of its case:
// a degree of freedom of a flexibility estimation, a stiffness-estimation
// point or one of its target iterations, a pushover point. The case goes on
// after such a point with the total-load point, so it is not complete yet.
bool earlier_point_heading(const std::string& line) {
    const std::string l = trimmed(line);
    return l.rfind("DOF :", 0) == 0 || l.rfind("STIFFNESS ESTIMATION, ", 0) == 0 ||
           l.rfind("INCREMENTAL/PUSHOVER ANALYSIS, ", 0) == 0;
}

bool total_load_heading(const std::string& line) { return trimmed(line) == "ANALYSIS DUE TO TOTAL LOAD"; }

// A good status line completes the analysis only when it ends its last
// point (`last_point`): the total-load point, or the one point of a case
// without earlier points.
void add_point(Outcome& o, int code, const std::string& text, bool last_point) {
    if (code == CS_NOT_PERFORMED) {
        o.kind = Outcome::Kind::NotAnalysed;
        return;
    }
    if (code == CS_DECKS_WRITTEN) {
        if (o.kind == Outcome::Kind::Unfinished) o.kind = Outcome::Kind::DecksWritten;
        return;
    }
    const bool ok = code == CS_COMPLETED || code == CS_ESTIMATION_COMPLETED || code == CS_SKIPPED_ZERO_FORCE;
    if (!ok) {
        if (o.kind != Outcome::Kind::Failed) o.text = text;  // the first failure says why
        o.kind = Outcome::Kind::Failed;
    } else if (o.kind == Outcome::Kind::Unfinished && last_point) {
        o.kind = Outcome::Kind::Completed;
    }
}

}  // namespace

std::string status_file_unreadable(const std::filesystem::path& status_file) {
    struct stat st {};
    if (::stat(status_file.c_str(), &st) != 0)
        return errno == ENOENT ? std::string() : std::string("cannot be read: ") + std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    errno = 0;
    if (!BoundedLines(status_file, 0).readable())
        return std::string("cannot be read: ") + std::strerror(errno != 0 ? errno : EIO);
    return {};
}

std::vector<Outcome> read_outcomes(const std::filesystem::path& status_file) {
    BoundedLines in(status_file, STATUS_FILE_BYTES);
    std::vector<Outcome> out;
    bool in_analysis = false;  // between a case or combination heading and the next heading
    bool in_series = false;    // past the title, inside the case or combination series
    bool last_point = true;    // the analysis is in its total-load point (or has no other)
    for (std::string raw; in.next(raw);) {
        std::string line = raw;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line == "LOAD CASES RESULTS" || line == "LOAD COMBINATIONS RESULTS") {
            in_series = true;
            in_analysis = false;
            continue;
        }
        if (!in_series) continue;
        const int c = heading_number(line, "LOAD CASE :");
        const int m = heading_number(line, "LOAD COMB. :");
        if (c > 0 || m > 0) {
            out.push_back(Outcome{m > 0, m > 0 ? m : c, Outcome::Kind::Unfinished, {}});
            in_analysis = true;
            last_point = true;
            continue;
        }
        if (line.rfind("LOAD CASE", 0) == 0 || line.rfind("LOAD COMB", 0) == 0) {
            in_analysis = false;  // an envelope heading: its lines belong to no analysis
            continue;
        }
        if (in_analysis && earlier_point_heading(line)) {
            last_point = false;
            // More points follow one that seemed to end the analysis.
            if (out.back().kind == Outcome::Kind::Completed) out.back().kind = Outcome::Kind::Unfinished;
            continue;
        }
        if (in_analysis && total_load_heading(line)) {
            last_point = true;
            continue;
        }
        std::string text;
        const int code = in_analysis ? status_code(line, text) : 0;
        if (code > 0) add_point(out.back(), code, text, last_point);
    }
    return out;
}

std::vector<Outcome> deck_analyses(const std::filesystem::path& echo_file) {
    BoundedLines in(echo_file, ECHO_BYTES);
    std::vector<Outcome> out;
    bool in_table = false;
    for (std::string raw; in.next(raw);) {
        const std::string line = trimmed(raw);
        if (line.rfind("* TABLE ", 0) == 0) {
            if (in_table) break;  // the next table
            in_table = line.rfind("* TABLE C *", 0) == 0;
            continue;
        }
        if (!in_table) continue;
        const int c = heading_number(line, "LOAD CASE    :");
        const int m = heading_number(line, "LOAD COMB. :");
        if (c > 0 || m > 0) out.push_back(Outcome{m > 0, m > 0 ? m : c, Outcome::Kind::NeverStarted, {}});
        else if (!out.empty() && line.rfind("NOTE: LOAD C", 0) == 0 && line.ends_with("WILL NOT BE ANALYZED"))
            out.back().kind = Outcome::Kind::NotAnalysed;
    }
    return out;
}

std::vector<Outcome> with_deck_analyses(const std::vector<Outcome>& run, const std::vector<Outcome>& deck) {
    if (deck.empty()) return run;
    std::vector<Outcome> all = deck;
    for (Outcome& d : all)
        for (const Outcome& o : run)
            if (o.combination == d.combination && o.index == d.index) d = o;
    // An outcome the echo does not list (it cannot happen with a complete
    // echo) is kept rather than lost.
    for (const Outcome& o : run) {
        bool listed = false;
        for (const Outcome& d : deck) listed = listed || (o.combination == d.combination && o.index == d.index);
        if (!listed) all.push_back(o);
    }
    return all;
}

OutcomeCounts count_outcomes(const std::vector<Outcome>& outcomes) {
    OutcomeCounts n;
    for (const Outcome& o : outcomes) {
        if (o.kind == Outcome::Kind::NotAnalysed) {
            ++n.not_analysed;
            continue;
        }
        if (o.kind == Outcome::Kind::DecksWritten) {
            ++n.decks_written;
            continue;
        }
        ++n.analysed;
        if (o.kind == Outcome::Kind::Completed) ++n.completed;
    }
    return n;
}

std::string analysis_name(const Outcome& o) {
    return (o.combination ? "load combination " : "load case ") + std::to_string(o.index);
}

std::string outcome_text(const Outcome& o, bool stopped) {
    switch (o.kind) {
        case Outcome::Kind::Completed: return "completed";
        case Outcome::Kind::Failed: return o.text;
        case Outcome::Kind::NotAnalysed: return "not analysed (the deck marks it so)";
        case Outcome::Kind::DecksWritten: return "plate decks written, not analysed (flexible cap option 2)";
        case Outcome::Kind::NeverStarted:
            return stopped ? "never started (the run was stopped before it)"
                           : "never started (the run ended before it)";
        case Outcome::Kind::Unfinished: break;
    }
    return stopped ? "stopped before it finished" : "not finished (the run ended with an error)";
}

}  // namespace pilecap::host
