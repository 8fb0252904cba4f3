// Command-line parsing and the --help text.
#include "options.h"

#include <string_view>

#include "run_files.h"

namespace pilecap::host {

namespace {

// An option that takes a value: "-o DIR", "--output DIR" or "--output=DIR".
bool take_value(int argc, const char* const* argv, int& i, std::string_view arg, std::string_view name,
                std::string& value, bool& error) {
    // The next argument is taken whatever it looks like, so "-o -q" yields the value "-q" and "-o
    // --" yields "--". Advancing `i` here, through the reference, is what keeps the caller's loop
    // from reading the value again as a deck name.
    if (arg == name) {
        // With argv {"pilecap-run", "-o"}, argc is 2 and i is 1, so i + 1 reaches argc and there
        // is no value to read. The result is still true, since the option was recognised; `error`
        // alone tells the caller that its value is missing.
        if (i + 1 >= argc) {
            error = true;
            return true;
        }
        value = argv[++i];
        return true;
    }
    // The "=" form is for long names only: "-o=DIR" matches nothing here and ends as an unknown
    // option. The size test must come before arg[name.size()], and the "=" test keeps "--outputs"
    // from passing as "--output". For "--output=a=b" the value is "a=b"; for "--output=" it is
    // empty.
    if (name.starts_with("--") && arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=') {
        value = std::string(arg.substr(name.size() + 1));
        return true;
    }
    return false;
}

// Options without a value; false means that `arg` is none of them and `o` is unchanged. Help and
// Version share `action`, so the later of the two on the command line wins.
bool flag(std::string_view arg, Options& o) {
    if (arg == "-h" || arg == "--help") o.action = Options::Action::Help;
    else if (arg == "--version") o.action = Options::Action::Version;
    else if (arg == "-q" || arg == "--quiet") o.quiet = true;
    else if (arg == "--progress") o.progress = true;
    else if (arg == "--no-wait") o.no_wait = true;
    else if (arg == "--keep-work-files") o.keep_work_files = true;
    else return false;
    return true;
}

// Builds the list from file_roles(), so a report or work file added to that table shows up in the
// help without a change here. The closing paragraph is fixed text and has to be kept in step by
// hand.
std::string files_text() {
    std::string t = "Files (in the output folder; DECK is the deck's name without its extension):\n";
    t += "  Names.dat        the file-name list of the run, read by the engine\n";
    for (const FileRole& r : file_roles()) {
        if (r.kind == FileKind::Input) continue;
        std::string name = std::string("DECK") + r.suffix;
        // Pads to the column of the "Names.dat" row above: 2 blanks, then 17 characters. "DECK"
        // takes 4 of them, and as resize also cuts, a suffix longer than 13 characters would lose
        // its end.
        name.resize(17, ' ');
        t += "  " + name + r.what + "\n";
    }
    t += "  The .tmp work files are removed after the run unless --keep-work-files is\n"
         "  given. A DECK.mphi beside the deck is used when it exists; a missing one\n"
         "  reads as empty and is not made. Empty files are not listed.\n"
         "  A flexible-cap run also writes the plate model's files DECK.slab_*, named\n"
         "  after the deck, and the file list zslab.dat and trace fort.9 of the latest\n"
         "  plate run in the folder; a run removes only DECK.slab_* files an earlier\n"
         "  run of the deck left (never slab_model.dat, another deck's files or a\n"
         "  folder), and a deck named zslab.dat or fort.9 in the output folder is\n"
         "  refused.\n";
    return t;
}

}  // namespace

// Expects `o` with its default values: fields are only set, never reset, and a filled `input`
// would count as a first deck. On failure `o` may hold the options read so far.
bool parse_options(int argc, const char* const* argv, Options& o, std::string& error) {
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first "--" ends the options; after it "-q", or a second "--", is a deck name.
        if (!options_end && arg == "--") {
            options_end = true;
            continue;
        }
        // The size test lets a lone "-" through as a deck name.
        if (!options_end && arg.size() > 1 && arg[0] == '-') {
            std::string value;
            bool missing = false;
            // A repeated option replaces the earlier folder.
            if (take_value(argc, argv, i, arg, "-o", value, missing) ||
                take_value(argc, argv, i, arg, "--output", value, missing)) {
                if (missing || value.empty()) {
                    // `arg` still views the option itself although `i` may have moved on. Without
                    // a "=", find gives npos and substr keeps the whole argument; "--output=" is
                    // reported as "--output".
                    error = "option " + std::string(arg.substr(0, arg.find('='))) + " needs a folder";
                    return false;
                }
                o.outdir = value;
                continue;
            }
            // Parsing goes on after --help or --version, so an unknown option behind them is still
            // an error.
            if (flag(arg, o)) continue;
            error = "unknown option " + std::string(arg);
            return false;
        }
        if (!o.input.empty()) {
            error = "more than one input deck";
            return false;
        }
        // An empty `input` stands for "no deck yet", so an empty name must not be stored.
        if (arg.empty()) {
            error = "empty input deck name";
            return false;
        }
        o.input = std::string(arg);
    }
    // Checked after the loop because --help and --version need no deck and may stand anywhere.
    if (o.action == Options::Action::Run && o.input.empty()) {
        error = "no input deck given";
        return false;
    }
    return true;
}

std::string usage_line() { return "usage: pilecap-run [OPTIONS] INPUT\n"; }

std::string help_text() {
    std::string t = usage_line();
    t += "\n"
         "Runs one analysis of the pilecap engine on the input deck INPUT: writes the\n"
         "file-name list \"Names.dat\" into the output folder, calls the engine there\n"
         "and shows its progress; when it returns, prints the outcome of every load\n"
         "case and combination, the run's status message and the reports it wrote.\n"
         "One run at a time holds an output folder; another run in it waits. No file\n"
         "is written through a link: a run whose output file is a link is refused.\n"
         "\n"
         "Options:\n"
         "  -o, --output DIR   output folder (default: the deck's folder), made when missing\n"
         "  --no-wait          refuse at once when another run holds the output folder\n"
         "  --keep-work-files  keep the engine's .tmp work files after the run\n"
         "  --progress         show the progress also when standard output is no terminal\n"
         "  -q, --quiet        print nothing on standard output, nor the engine's own trace\n"
         "                     on standard error (the host's errors still go there)\n"
         "  -h, --help         show this help\n"
         "  --version          show the version\n"
         "\n"
         "Ctrl-C asks the engine to stop at its next check; the reports stay complete\n"
         "up to that point (exit status 4). A second Ctrl-C, a SIGTERM or a SIGHUP\n"
         "abandons the run at once and leaves its reports incomplete (a SIGHUP ignored\n"
         "when pilecap-run starts, as under nohup, stays ignored).\n"
         "\n";
    t += files_text();
    // These numbers are typed by hand and must match the EXIT_ constants in options.h. The
    // abandoned runs follow the shell convention of 128 plus the signal number: SIGHUP 1 gives
    // 129, SIGINT 2 gives 130, SIGTERM 15 gives 143.
    t += "\n"
         "Exit status:\n"
         "  0      every analysis completed (flexible-cap switch 4 = 2: its plate decks\n"
         "         written, not analysed)\n"
         "  1-59   the engine's run status: its meaning and the engine's message are\n"
         "         printed (4 stopped by Ctrl-C, 41 a file cannot be opened or written,\n"
         "         42 the deck cannot be read, 43 a count above a capacity, 46 a value\n"
         "         out of range; README.md lists every status); DECK.log holds the message\n"
         "  60     the run ended, but some load case or combination did not complete\n"
         "  61     the run ended, but its outcomes are unknown: the status file is not a\n"
         "         regular file (a pipe) or cannot be read\n"
         "  64     command-line usage error, or a deck or folder path holding a control\n"
         "         character (a line end), or a deck path ending in a blank\n"
         "  65     refused: the run would write over its own input deck, or through a\n"
         "         link: a file it writes (a report, a work file, DECK.progress,\n"
         "         DECK.stop, Names.dat) is a symbolic link or has a second hard link\n"
         "  66     the input deck is missing, not a regular file or unreadable\n"
         "  69     the engine library libpilecap.so cannot be loaded (beside pilecap-run,\n"
         "         else where it is installed)\n"
         "  73     the output folder or \"Names.dat\" cannot be made or written, or a\n"
         "         path of the run is longer than 256 characters\n"
         "  75     another run holds the output folder (with --no-wait)\n"
         "  130    abandoned by a second Ctrl-C: the reports are incomplete, the work\n"
         "         files removed\n"
         "  129    abandoned by SIGHUP, as 130\n"
         "  143    abandoned by SIGTERM, as 130\n";
    return t;
}

}  // namespace pilecap::host
