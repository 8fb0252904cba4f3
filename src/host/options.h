// Command line of pilecap-run and its exit codes.
#pragma once

#include <filesystem>
#include <string>

namespace pilecap::host {

// Exit codes besides the engine's run status (1 to 59, the code the
// engine returned; 0 when every analysis completed).
constexpr int EXIT_INCOMPLETE = 60;  // the run ended normally, but an analysis did not complete
constexpr int EXIT_USAGE = 64;       // the command line is not usable
constexpr int EXIT_OUTCOMES_UNKNOWN = 61;  // the run ended, but its outcomes cannot be read (status file)
constexpr int EXIT_REFUSED = 65;     // the run would write over its own input deck, or through a link
constexpr int EXIT_NO_INPUT = 66;    // the deck is missing, not a regular file or unreadable
constexpr int EXIT_NO_ENGINE = 69;   // the engine library cannot be loaded
constexpr int EXIT_CANT_CREATE = 73; // the output folder or "Names.dat" cannot be made
constexpr int EXIT_BUSY = 75;        // another run holds the output folder (--no-wait)
constexpr int EXIT_ABANDONED = 130;  // a second Ctrl-C abandoned the run

inline constexpr const char* HOST_VERSION = "1.0";

struct Options {
    enum class Action { Run, Help, Version };
    Action action = Action::Run;
    std::filesystem::path input;
    std::filesystem::path outdir;  // empty: the deck's folder
    bool no_wait = false;
    bool keep_work_files = false;
    bool quiet = false;
    bool progress = false;  // show progress even when standard output is no terminal
};

// Parses the arguments after the program name; false with `error` set on
// a usage error.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error);

std::string usage_line();
std::string help_text();

}  // namespace pilecap::host
