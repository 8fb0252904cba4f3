// Decks and whole runs of the engine on them: edits of a deck's text, the
// thread setting of a deck's load cases, and, for the tests that compare the
// files of two runs (at different thread counts, or one run after another),
// the files a run leaves without
// the records that carry the clock or the thread count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_files.h"

namespace testsupport {

// A record that carries the date or time of day of the run, or a time it
// measured: the date line of the report heads, the execution time and the
// serial, parallel and print processing times.
bool clock_record(std::string_view r);
// A record that carries the number of threads: the processor counts of the
// timing blocks and the "(nn/nn proc.)" of the progress records.
bool thread_count_record(std::string_view r);
// Records of a file written by the engine, without the two kinds above.
std::vector<std::string> steady_records(const fs::path& p);

// Replaces the first `from` in `s` by `to`; the test fails when `s` holds
// no `from`, and `s` is then left as it was.
void replace_once(std::string& s, const std::string& from, const std::string& to);
// `s` with its first `from` replaced by `to`, as replace_once.
std::string replaced(std::string s, const std::string& from, const std::string& to);
// Replaces every `from` in `s` by `to`, left to right, never inside a text
// just put in; returns how many were replaced (none is no failure).
std::size_t replace_all(std::string& s, const std::string& from, const std::string& to);

// The deck with the thread setting (third number) of every load-case and
// combination record "i 0 t f 0 p q" set to `threads`; the test fails unless
// the deck holds `records` of them.
std::string with_threads(const std::string& deck, int threads, int records);

// What a whole run left: its status and the steady records of every file it
// wrote, by file name, with the run folder's path replaced by "<folder>".
struct DeckRun {
    std::int32_t before_status = 0;  // status of the run before it, when there was one
    std::int32_t status = -1;
    std::map<std::string, std::vector<std::string>> files;
    // Records of the file `name`; none when the run left no such file.
    const std::vector<std::string>& file(const std::string& name) const;
};

// Analyses `deck` in a fresh run folder (the role files of
// run/run_fixture.h); when `before` is not empty, that deck is analysed
// first in the same folder. The deck and "Names.dat" are not kept.
DeckRun run_deck(const std::string& deck, const std::string& before = {});

}  // namespace testsupport
