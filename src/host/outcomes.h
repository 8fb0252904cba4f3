// Outcome of every load case and load combination of a run, read from the
// status file that the engine writes: a heading per case or combination,
// then one line per analysis point that begins with a case-status code.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pilecap::host {

struct Outcome {
    enum class Kind {
        Completed,    // every point reached the full load
        Failed,       // a point ended below the full load or without a solution
        NotAnalysed,  // the deck marks it not to be analysed
        DecksWritten, // its plate decks were written, not analysed (flexible cap option 2): not a failure
        Unfinished,   // started, but the run ended before the status line of its last point
        NeverStarted  // in the deck, but the run ended before it began
    };
    bool combination = false;  // load combination, else load case
    int index = 0;             // its number in the deck (1 = the first)
    Kind kind = Kind::Unfinished;
    std::string text;          // the status line's text of the first failed point
};

// Why the status file cannot be read as a regular file ("is not a regular
// file", "is a folder", "cannot be read: reason"); empty when it can, or
// when it does not exist (a run that ended before the analysis).
std::string status_file_unreadable(const std::filesystem::path& status_file);

// The analyses of the status file in the order in which they were run;
// empty when the file is missing or holds no heading.
std::vector<Outcome> read_outcomes(const std::filesystem::path& status_file);

// The load cases and combinations of the deck, in the order in which they
// are run, as the echo report's table of load and control parameters lists
// them: NotAnalysed when the deck marks it so, else NeverStarted. Empty when
// the echo holds no such table (the run ended before the deck was read).
std::vector<Outcome> deck_analyses(const std::filesystem::path& echo_file);

// The outcomes of the run, with every analysis of the deck that has none
// added in its place as never started (or not analysed when the deck marks
// it so). The run's outcomes alone when `deck` is empty.
std::vector<Outcome> with_deck_analyses(const std::vector<Outcome>& run, const std::vector<Outcome>& deck);

struct OutcomeCounts {
    int analysed = 0;      // analyses that were to be analysed
    int completed = 0;
    int not_analysed = 0;  // marked so in the deck
    int decks_written = 0; // plate decks written, not analysed (not counted in `analysed`)
};
OutcomeCounts count_outcomes(const std::vector<Outcome>& outcomes);

// "load case 2" or "load combination 1".
std::string analysis_name(const Outcome& o);

// What the host prints for the outcome, after the name; `stopped` tells
// that the run was stopped by the user (an unfinished analysis was stopped).
std::string outcome_text(const Outcome& o, bool stopped);

}  // namespace pilecap::host
