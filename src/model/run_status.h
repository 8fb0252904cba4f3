// Run-status codes: the entry function's result and the end-of-run message.
// 0 is success; every stage that finds an error stores its code in the
// run-status cell and returns. Codes from 40 on are this engine's own
// additions for conditions that must never end the process.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>
#include "model/layers.h"

namespace pilecap::model {

enum RunStatus : std::int32_t {
    ST_OK = 0,
    ST_BAD_SECOND_CODE = 1,
    ST_BAD_FIRST_CODE = 2,
    ST_PILE_BELOW_LAYERS = 3,
    ST_STOPPED_BY_USER = 4,
    ST_UNSUPPORTED_MODE_2D = 12,
    ST_PILE_BELOW_LAYERS_2D = 13,
    ST_SINGULAR_STIFFNESS = 14,
    ST_ROCK_STRENGTH_ZERO = 21,
    ST_BEYOND_UNIT_WEIGHT = 22,
    ST_BEYOND_COHESION = 23,
    ST_BEYOND_FRICTION_ANGLE = 24,
    ST_BEYOND_SIDE_FRICTION = 25,
    ST_BEYOND_TIP_RESISTANCE = 26,
    ST_BEYOND_STRENGTH_PHI = 27,
    ST_SILT_PHI_ZERO = 28,
    ST_SILT_SLOPE_STEEP = 29,
    ST_SAND_PHI_ZERO = 30,
    ST_SAND_SLOPE_STEEP = 31,
    ST_LS_E50_ZERO = 32,
    ST_LS_COHESION_ZERO = 33,
    ST_TR_E50_ZERO = 34,
    ST_TR_COHESION_ZERO = 35,
    ST_AXIAL_NO_CONVERGENCE = 36,
    // This engine's own codes.
    ST_NAMES_MISSING = 40,        // "Names.dat" missing or shorter than 28 lines
    ST_STARTUP_FILE = 41,         // a start-up file cannot be opened
    ST_INPUT_READ_ERROR = 42,     // malformed input (message names file, line, section)
    ST_INPUT_CAPACITY = 43,       // a count above a table's capacity or an index outside its table
    ST_WORK_FILE = 44,            // a work file cannot be written or read back
    ST_ITERATION_LIMIT = 45,      // an iteration limit reached in an otherwise unbounded loop
    ST_INPUT_INVALID = 46,        // an input value outside its allowed range
    ST_TORSION_RIGIDITY_ZERO = 47, // a torque-rotation curve of a pile with zero torsional rigidity
    ST_INTERNAL_ERROR = 48,       // memory exhausted or another failure caught at the run boundary
    ST_PLATE_DECK_CHECK = 49,     // the plate model deck fails its data checks
    ST_PLATE_NEGATIVE_AREA = 50,  // a plate element with zero or negative area
    ST_PLATE_DECK_READ = 51,      // the plate model deck cannot be read or ends early
    ST_PLATE_ZERO_PIVOT = 52,     // a zero or negligible pivot: the plate model is singular
    ST_PLATE_FRONT_FULL = 53,     // the plate equations need more front slots than the front holds
    ST_PLATE_FILE = 54,           // a file of the plate model cannot be opened or created
    ST_LIMESTONE_STRENGTH_ZERO = 55, // vuggy limestone without compressive strength below a layer's first node
    ST_PILES_CANNOT_HOLD_CAP = 56   // the deck's piles cannot hold the cap (message names the cause and its line)
};

// Message of a run-status code as the end of the run writes it on the
// runtime log (each line one free-format record). `error_header` asks for
// the line "    * ERROR IN ANALYSIS *" first; an empty `lines` means the
// code has no text of its own and takes the fallback record
// ("    ", the code, ", UNKNOWN CODE").
struct StatusMessage {
    bool error_header = true;
    std::span<const std::string_view> lines{};
};
StatusMessage status_message(std::int32_t code);

// Detail lines that the stage which set an error status adds below the
// code's own message (the file, line and section of an input error, the
// path of a file that cannot be opened). Written from the run's thread
// only, never from inside a parallel pile loop; cleared at each run (they
// are held in the run status state as status_details). A worker thread
// keeps its lines in a StatusDetailScope instead.
void add_status_detail(std::string_view line);

// While it lives, the detail lines added on the calling thread go into
// `lines` (for the run's thread to add in a fixed order afterwards).
class StatusDetailScope {
public:
    explicit StatusDetailScope(std::vector<std::string>& lines);
    ~StatusDetailScope();
    StatusDetailScope(const StatusDetailScope&) = delete;
    StatusDetailScope& operator=(const StatusDetailScope&) = delete;

private:
    std::vector<std::string>* previous_;
};

// WRITECHECK(status): a record format the record writer could not parse
// (its record was dropped) ends the run with ST_INTERNAL_ERROR and a detail
// line naming the first such format; a report or work file of the run whose
// write, flush or close failed (a full disk) ends the run: the first such
// file sets ST_WORK_FILE when it is a work file, else ST_STARTUP_FILE, with
// a detail line naming it and the system's reason. The progress and
// stop-request files do not count (their errors are ignored by the protocol
// with the host). Does nothing when the status is already set. Returns true
// when the status is 0.
bool WRITECHECK(std::int32_t& status);
// The detail line of a failed write on the unit: "    WRITE FAILED ON path",
// followed by the system's reason in parentheses when it gave one.
std::string write_failed_detail(int unit);

}  // namespace pilecap::model
