// One line per run status.
#include "status_texts.h"

namespace pilecap::host {

namespace {

// Translates a run's status number into one line of English and tells which statuses stand for a
// failed write. Both functions depend on nothing but their argument, so they can be called at any
// time and in any order. print_status uses them only for a status other than 0: it prints the text
// beside the number, then asks status_of_a_failed_write whether the free space of the output
// folder is worth reporting.
struct StatusText {
    // The key of the lookup. The numbers have gaps, so an entry's position says nothing about its
    // status.
    int status;
    // Points to a string literal, which lives as long as the program. It must not be null, because
    // status_text builds a std::string from it.
    const char* text;
};

// Adjacent literals are joined by the compiler, so an entry spread over two or three source lines
// is still one text without a line break; the blank between the parts has to stand inside the
// quotes. Each status should appear once, as a second entry for the same number would never be
// reached.
constexpr StatusText TEXTS[] = {
    {0, "every analysis completed (with flexible-cap switch 4 = 2, every load case and combination had its plate "
        "decks written, not analysed: \"PLATE DECKS WRITTEN, NOT ANALYSED\", not a failure)"},
    {1, "the engine library was built for another host (interface code mismatch)"},
    {2, "the engine library was built for another host (interface code mismatch)"},
    {3, "a pile extends below the bottom of the deepest soil layer"},
    {4, "stopped by a stop request (Ctrl-C); the reports are complete up to the stop"},
    {12, "reserved: not returned by this engine"},
    {13, "a pile extends below the bottom of the deepest soil layer (2D)"},
    {14, "reserved: not returned by this engine (a group that does not hold the cap ends its analysis with "
         "\"SINGULAR STIFFNESS MATRIX\" and the run with exit status 60)"},
    {21, "a weak-rock layer whose cohesive strength is zero"},
    {22, "a pile reaches below the depths of the input curve of unit weight: the soil layers may end above "
         "the pile tip"},
    {23, "a pile reaches below the depths of the input curve of cohesion: the soil layers may end above "
         "the pile tip"},
    {24, "a pile reaches below the depths of the input curve of friction angle: the soil layers may end above "
         "the pile tip"},
    {25, "a pile reaches below the depths of the input curve of side friction: the soil layers may end above "
         "the pile tip"},
    {26, "a pile reaches below the depths of the input curve of tip resistance: the soil layers may end above "
         "the pile tip"},
    {27, "a pile reaches below the depths of the input curve of friction angle (strength): the soil layers may end above "
         "the pile tip"},
    {28, "a silt layer whose friction angle is zero"},
    {29, "a silt layer whose slope angle is greater than its friction angle"},
    {30, "a sand layer whose friction angle is zero"},
    {31, "reserved: not returned by this engine"},
    {32, "a generated load-settlement curve in a clay layer whose E50 is zero"},
    {33, "a generated load-settlement curve in a clay layer whose cohesion is zero"},
    {34, "a generated torque-rotation curve in a clay layer whose E50 is zero"},
    {35, "a generated torque-rotation curve in a clay layer whose cohesion is zero"},
    {36, "the axial forces along a pile did not converge"},
    {40, "\"Names.dat\" is missing or holds fewer than 28 lines"},
    {41, "a file of the run cannot be opened, or a write to it failed (a full disk, a folder without write access)"},
    {42, "the input deck cannot be read (the message names its line and section)"},
    {43, "a count above the capacity of its table, or a number outside its table"},
    {44, "a work file of the run cannot be written or read back"},
    {45, "an iteration limit was reached"},
    {46, "an input value out of its range"},
    {47, "a torque-rotation curve of a pile whose torsional rigidity is zero"},
    {48, "memory exhausted, or an internal error caught at the end of the run"},
    {49, "the plate model deck fails its data checks"},
    {50, "a plate element whose area is zero or negative"},
    {51, "the plate model deck cannot be read, or it ends early"},
    {52, "a zero pivot in the plate equations: the plate is not held"},
    {53, "the plate equations need more front slots than the front holds"},
    {54, "a file of the plate model cannot be opened or created"},
    {55, "a vuggy limestone layer whose compressive strength is zero"},
    {56, "the piles cannot hold the cap as the deck gives them: a pile without an axial curve, a generated "
         "load-settlement curve in soil that gives it no resistance, or a cap whose rotation nothing holds "
         "(the message names the cause and its line)"},
};

}  // namespace

// Walks the table from the top and returns a copy of the first match. A number without an entry,
// such as 5 or 39, falls through to the general sentence, so the caller gets printable text for
// any int and needs no check of its own.
std::string status_text(int status) {
    for (const StatusText& t : TEXTS)
        if (t.status == status) return t.text;
    return "a status this host does not know";
}

bool status_of_a_failed_write(int status) {
    // A status added here makes print_status report free space, unless it found the runtime log
    // itself unusable.
    return status == ST_STARTUP_FILE || status == ST_WORK_FILE || status == ST_PLATE_FILE;
}

}  // namespace pilecap::host
