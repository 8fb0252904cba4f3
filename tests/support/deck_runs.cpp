// Whole runs of the engine on a deck, and the records two runs share.
#include "support/deck_runs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "io/file_units.h"
#include "pilecap.h"
#include "run/run_fixture.h"

namespace testsupport {

namespace {

bool holds_any(std::string_view r, std::initializer_list<std::string_view> marks) {
    for (std::string_view m : marks)
        if (r.find(m) != std::string_view::npos) return true;
    return false;
}

// The seven numbers of a load-case or combination record "i 0 t f 0 p q",
// or an empty list when the line is not one.
std::vector<long> case_record(const std::string& line) {
    std::istringstream in(line);
    std::vector<long> v;
    for (std::string item; in >> item;) {
        // Digits only: a sign, decimal point or exponent rules the line out before std::stol sees
        // it, and so does an eighth item.
        if (item.find_first_not_of("0123456789") != std::string::npos || v.size() == 7) return {};
        v.push_back(std::stol(item));
    }
    // The zeros in the second and fifth places tell these records from other rows of seven whole
    // numbers: "1 0 8 1 0 100 100" passes, "1 3 0 0 0 1 1" does not.
    if (v.size() != 7 || v[1] != 0 || v[4] != 0) return {};
    return v;
}

}  // namespace

void replace_once(std::string& s, const std::string& from, const std::string& to) {
    const std::size_t at = s.find(from);
    if (at == std::string::npos) {
        // Not a fatal failure: the caller carries on with the unedited text.
        ADD_FAILURE() << "no \"" << from << "\" to replace";
        return;
    }
    s.replace(at, from.size(), to);
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
    replace_once(s, from, to);
    return s;
}

std::size_t replace_all(std::string& s, const std::string& from, const std::string& to) {
    std::size_t n = 0;
    // The search resumes after the inserted text, so a `to` that contains `from` cannot loop;
    // `from` must not be empty, as it would match without end.
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
        s.replace(at, from.size(), to);
        ++n;
    }
    return n;
}

bool clock_record(std::string_view r) {
    return holds_any(r, {"Date:  ", "Execution Time", " processing :"});
}

bool thread_count_record(std::string_view r) { return holds_any(r, {"Number Processors", " proc.)"}); }

std::vector<std::string> steady_records(const fs::path& p) {
    std::vector<std::string> out;
    for (std::string& r : file_records(p))
        if (!clock_record(r) && !thread_count_record(r)) out.push_back(std::move(r));
    return out;
}

std::string with_threads(const std::string& deck, int threads, int records) {
    std::string out;
    int found = 0;
    std::size_t start = 0;
    while (start < deck.size()) {
        std::size_t end = deck.find('\n', start);
        end = end == std::string::npos ? deck.size() : end + 1;
        std::string line = deck.substr(start, end - start);
        const std::vector<long> v = case_record(line);
        if (!v.empty()) {
            const std::size_t body = line.find_last_not_of("\r\n") + 1;
            std::string set = std::to_string(v[0]) + " 0 " + std::to_string(threads);
            for (std::size_t k = 3; k < v.size(); ++k) set += " " + std::to_string(v[k]);
            // Only the text before the CR or LF is rewritten, so the line keeps its ending: at 8
            // threads "1 0 2 1 0 100 100" becomes "1 0 8 1 0 100 100".
            line.replace(0, body, set);
            ++found;
        }
        out += line;
        start = end;
    }
    // The count catches a row that matches by chance as well as a record that was missed.
    EXPECT_EQ(found, records) << "load-case and combination records of the deck";
    return out;
}

const std::vector<std::string>& DeckRun::file(const std::string& name) const {
    // Static, so the reference returned for a missing name stays valid; any other points into this
    // DeckRun and lives no longer than it.
    static const std::vector<std::string> none;
    const auto it = files.find(name);
    return it == files.end() ? none : it->second;
}

DeckRun run_deck(const std::string& deck, const std::string& before) {
    using pilecap::io::L_INPUT_DATA;
    runtest::RunFolder folder;
    folder.write_names();
    DeckRun out;
    if (!before.empty()) {
        // Both decks run in one process and one folder, so files of the first run that are still
        // there are collected below too.
        write_file(folder.file(L_INPUT_DATA), before);
        out.before_status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    }
    write_file(folder.file(L_INPUT_DATA), deck);
    out.status = IZORVA(PILECAP_INTERFACE_CODE_1, PILECAP_INTERFACE_CODE_2);
    const std::string dir = folder.dir().string();
    for (const std::string& name : listing(folder.dir())) {
        if (name == runtest::role(L_INPUT_DATA) || name == "Names.dat") continue;
        std::vector<std::string> kept = steady_records(folder.dir() / name);
        // Records that quote the folder's path would otherwise differ between runs in different
        // folders.
        for (std::string& r : kept) replace_all(r, dir, "<folder>");
        out.files[name] = std::move(kept);
    }
    return out;
}

}  // namespace testsupport
