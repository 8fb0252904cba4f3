// Messages of the run-status codes, written on the runtime log at the end of
// every run. The leading blanks belong to the texts.
#include "model/run_status_state.h"

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

using Lines = std::span<const std::string_view>;

// Each array holds the records of one code, one element per log line, so a text split over two
// elements prints as two records. The arrays sit at namespace scope because TABLE keeps only views
// of them, which must stay valid for the whole run.
constexpr std::string_view M_OK[] = {"    ANALYSIS COMPLETED"};
// The digit inside this text repeats the value of its code, as in the texts for 2 and 12, so
// renumbering the enum means editing the string as well.
constexpr std::string_view M_BAD_SECOND[] = {"    1, UNKNOWN CODE"};
constexpr std::string_view M_BAD_FIRST[] = {"    2, UNKNOWN CODE"};
constexpr std::string_view M_PILE_BELOW[] = {"    PILE LENGTH EXTENDS BELOW THE BOTTOM",
                                             "    OF THE DEEPEST LAYER, NODE"};
constexpr std::string_view M_STOPPED[] = {"     *** ANALYSIS STOPPED BY USER ***"};
constexpr std::string_view M_MODE_2D[] = {"    12, UNKNOWN CODE"};
constexpr std::string_view M_PILE_BELOW_2D[] = {"    PILE LENGTH EXTENDS BELOW THE BOTTOM",
                                                "    OF THE DEEPEST LAYER, NODE2D"};
constexpr std::string_view M_SINGULAR[] = {"    DETERMINANT OF STIFFNESS MATRIX IS ZERO"};
constexpr std::string_view M_ROCK_ZERO[] = {"    WEAK ROCK, THE COHESIVE STRENGTH IS ZERO"};
constexpr std::string_view M_LIMESTONE_ZERO[] = {"    VUGGY LIMESTONE, THE COMPRESSIVE STRENGTH IS ZERO"};
constexpr std::string_view M_UNIT_WEIGHT[] = {"    CURRENT DEPTH IS BEYOND THE EXTENT",
                                              "    OF INPUT CURVE FOR UNIT WEIGHT"};
constexpr std::string_view M_COHESION[] = {"    CURRENT DEPTH IS BEYOND THE EXTENT",
                                           "    OF INPUT CURVE FOR COHESION"};
// Shared by two rows of TABLE, ST_BEYOND_FRICTION_ANGLE (24) and ST_BEYOND_STRENGTH_PHI (27), so a
// change of wording shows under both codes.
constexpr std::string_view M_PHI[] = {"    CURRENT DEPTH IS BEYOND THE EXTENT",
                                      "    OF INPUT CURVE FOR FRICTION ANGLE"};
constexpr std::string_view M_SIDE[] = {"    CURRENT DEPTH IS BEYOND THE EXTENT",
                                       "    OF INPUT CURVE FOR SIDE FRICTION"};
constexpr std::string_view M_TIP[] = {"    CURRENT DEPTH IS BEYOND THE EXTENT",
                                      "    OF INPUT CURVE FOR TIP RESISTANCE"};
constexpr std::string_view M_SILT_PHI[] = {"    SILT, THE FRICTION ANGLE IS ZERO"};
constexpr std::string_view M_SILT_SLOPE[] = {"    SILT, SLOPE ANGLE GREATER THAN FRICTION ANGLE"};
constexpr std::string_view M_SAND_PHI[] = {"    SAND, THE FRICTION ANGLE IS ZERO"};
constexpr std::string_view M_SAND_SLOPE[] = {"    SAND, SLOPE ANGLE GREATER THAN FRICTION ANGLE"};
constexpr std::string_view M_LS_E50[] = {"     LS CURVE, E50 VALUE IS ZERO"};
constexpr std::string_view M_LS_COH[] = {"      LS CURVE, COHESION VALUE IS ZERO"};
constexpr std::string_view M_TR_E50[] = {"     TORQUE CURVE, E50 VALUE IS ZERO"};
constexpr std::string_view M_TR_COH[] = {"     TORQUE CURVE, COHESION VALUE IS ZERO"};
constexpr std::string_view M_AXIAL_CONV[] = {"     CONVERGENCE ERROR, ",
                                             "     WHILE COMPUTING AXIAL FORCES ALONG PILE"};
constexpr std::string_view M_NAMES[] = {"    FILE NAMES.DAT IS MISSING",
                                        "    OR HOLDS FEWER THAN 28 LINES"};
constexpr std::string_view M_STARTUP[] = {"    A FILE OF THE RUN CANNOT BE OPENED OR WRITTEN"};
constexpr std::string_view M_READ[] = {"    INPUT DATA FILE CANNOT BE READ"};
constexpr std::string_view M_CAPACITY[] = {"    INPUT COUNT EXCEEDS THE CAPACITY OF ITS TABLE",
                                           "    OR AN INDEX LIES OUTSIDE ITS TABLE"};
constexpr std::string_view M_WORK[] = {"    WORK FILE CANNOT BE WRITTEN OR READ BACK"};
constexpr std::string_view M_ITER[] = {"    ITERATION LIMIT REACHED"};
constexpr std::string_view M_RANGE[] = {"    INPUT VALUE OUT OF RANGE"};
constexpr std::string_view M_GJ_ZERO[] = {"     TORQUE CURVE, TORSIONAL RIGIDITY IS ZERO"};
constexpr std::string_view M_INTERNAL[] = {"    INSUFFICIENT MEMORY OR INTERNAL ERROR"};
constexpr std::string_view M_PLATE_CHECK[] = {"    PLATE MODEL DATA FAIL THE DECK CHECKS"};
constexpr std::string_view M_PLATE_AREA[] = {"    PLATE ELEMENT WITH ZERO OR NEGATIVE AREA"};
constexpr std::string_view M_PLATE_READ[] = {"    PLATE MODEL DECK CANNOT BE READ"};
constexpr std::string_view M_PLATE_PIVOT[] = {"    SINGULAR PLATE MODEL: ZERO OR NEGLIGIBLE PIVOT IN THE PLATE EQUATIONS"};
constexpr std::string_view M_PLATE_FRONT[] = {"    PLATE EQUATIONS EXCEED THE FRONT CAPACITY"};
constexpr std::string_view M_PLATE_FILE[] = {"    A FILE OF THE PLATE MODEL CANNOT BE OPENED"};
constexpr std::string_view M_NOT_HELD[] = {"    THE PILES CANNOT HOLD THE CAP AS THE DECK GIVES THEM"};

// One row of the lookup. The row owns no text: lines is a view of one of the arrays above.
struct Entry {
    std::int32_t code;
    // False only for normal completion and for a stop by the user, the two endings that are not
    // reported as errors.
    bool header;
    Lines lines;
};

// Rows are found by comparing codes, not by position, so their order is free and gaps in the
// numbering (4 to 12, 36 to 40) need no filler. A new status code needs a row here, or it falls
// through to the message without text.
constexpr Entry TABLE[] = {
    {ST_OK, false, M_OK},
    {ST_BAD_SECOND_CODE, true, M_BAD_SECOND},
    {ST_BAD_FIRST_CODE, true, M_BAD_FIRST},
    {ST_PILE_BELOW_LAYERS, true, M_PILE_BELOW},
    {ST_STOPPED_BY_USER, false, M_STOPPED},
    {ST_UNSUPPORTED_MODE_2D, true, M_MODE_2D},
    {ST_PILE_BELOW_LAYERS_2D, true, M_PILE_BELOW_2D},
    {ST_SINGULAR_STIFFNESS, true, M_SINGULAR},
    {ST_ROCK_STRENGTH_ZERO, true, M_ROCK_ZERO},
    {ST_BEYOND_UNIT_WEIGHT, true, M_UNIT_WEIGHT},
    {ST_BEYOND_COHESION, true, M_COHESION},
    {ST_BEYOND_FRICTION_ANGLE, true, M_PHI},
    {ST_BEYOND_SIDE_FRICTION, true, M_SIDE},
    {ST_BEYOND_TIP_RESISTANCE, true, M_TIP},
    {ST_BEYOND_STRENGTH_PHI, true, M_PHI},
    {ST_SILT_PHI_ZERO, true, M_SILT_PHI},
    {ST_SILT_SLOPE_STEEP, true, M_SILT_SLOPE},
    {ST_SAND_PHI_ZERO, true, M_SAND_PHI},
    {ST_SAND_SLOPE_STEEP, true, M_SAND_SLOPE},
    {ST_LS_E50_ZERO, true, M_LS_E50},
    {ST_LS_COHESION_ZERO, true, M_LS_COH},
    {ST_TR_E50_ZERO, true, M_TR_E50},
    {ST_TR_COHESION_ZERO, true, M_TR_COH},
    {ST_AXIAL_NO_CONVERGENCE, true, M_AXIAL_CONV},
    {ST_NAMES_MISSING, true, M_NAMES},
    {ST_STARTUP_FILE, true, M_STARTUP},
    {ST_INPUT_READ_ERROR, true, M_READ},
    {ST_INPUT_CAPACITY, true, M_CAPACITY},
    {ST_WORK_FILE, true, M_WORK},
    {ST_ITERATION_LIMIT, true, M_ITER},
    {ST_INPUT_INVALID, true, M_RANGE},
    {ST_TORSION_RIGIDITY_ZERO, true, M_GJ_ZERO},
    {ST_INTERNAL_ERROR, true, M_INTERNAL},
    {ST_PLATE_DECK_CHECK, true, M_PLATE_CHECK},
    {ST_PLATE_NEGATIVE_AREA, true, M_PLATE_AREA},
    {ST_PLATE_DECK_READ, true, M_PLATE_READ},
    {ST_PLATE_ZERO_PIVOT, true, M_PLATE_PIVOT},
    {ST_PLATE_FRONT_FULL, true, M_PLATE_FRONT},
    {ST_PLATE_FILE, true, M_PLATE_FILE},
    {ST_LIMESTONE_STRENGTH_ZERO, true, M_LIMESTONE_ZERO},
    {ST_PILES_CANNOT_HOLD_CAP, true, M_NOT_HELD},
};

}  // namespace

// code: any run-status value. Returns the header switch and the lines of the
// code; a code without a text of its own gets the header and no lines.
StatusMessage status_message(std::int32_t code) {
    // The first matching row wins. Code 13, for example, returns the header switch true and two
    // lines.
    for (const Entry& e : TABLE)
        if (e.code == code) return {e.header, e.lines};
    // An empty span tells the caller to write its own fallback record; code 5, which has no row,
    // ends here.
    return {true, {}};
}

namespace {
// Null means that no scope is open on this thread. Being thread_local, a scope opened by one
// worker leaves the other threads' lines alone.
thread_local std::vector<std::string>* kept_details = nullptr;
}  // namespace

void add_status_detail(std::string_view line) {
    // The text is copied into a string, so the caller's buffer may go away afterwards. The other
    // branch appends to the shared list without a lock, which is why workers need a scope.
    if (kept_details != nullptr) kept_details->emplace_back(line);
    else run_status_state.status_details.emplace_back(line);
}

// Remembers the target in force before, so that scopes can nest. The vector is neither copied nor
// cleared, so it must outlive the scope, and lines already in it stay.
StatusDetailScope::StatusDetailScope(std::vector<std::string>& lines) : previous_(kept_details) {
    kept_details = &lines;
}

// Must run on the thread that opened the scope, innermost scope first, because it restores that
// thread's own pointer.
StatusDetailScope::~StatusDetailScope() { kept_details = previous_; }

namespace {
// The work files of the run: written and read back by the engine itself.
bool work_file_unit(int unit) {
    // Membership decides between ST_WORK_FILE and ST_STARTUP_FILE in WRITECHECK; a unit missing
    // from this list is reported as a start-up file.
    for (int u : {U_FLEXIBILITY_SCRATCH, U_POINT_SCRATCH, U_PILE_RESULTS, U_EQUIVALENT_STIFFNESS, U_STIFFNESS_MATRIX,
                  U_PILE_WARNING, U_CASE_SUMMARY})
        if (unit == u) return true;
    return false;
}

// A path of out.txt with the reason disk full gives "    WRITE FAILED ON out.txt (disk full)";
// with an empty reason the parentheses are dropped too.
std::string failure_detail(const io::WriteFailure& f) {
    return "    WRITE FAILED ON " + f.path + (f.reason.empty() ? "" : " (" + f.reason + ")");
}
}  // namespace

bool WRITECHECK(std::int32_t& status) {
    // An earlier error keeps its code and its details. The false result therefore says that the
    // run has failed, not that this call found something.
    if (status != ST_OK) return false;
    // Tested before the write failures, so when both exist the run ends with ST_INTERNAL_ERROR and
    // only the format is named.
    const std::vector<std::string> refused = io::refused_formats();
    if (!refused.empty()) {
        status = ST_INTERNAL_ERROR;
        add_status_detail("    RECORD FORMAT NOT VALID: " + refused.front());
        return false;
    }
    for (const io::WriteFailure& f : io::write_failures()) {
        // Skips the entry rather than ending the search, so a report failure listed after a
        // progress file failure is still found.
        if (f.unit == U_PROGRESS_FILE || f.unit == U_STOP_REQUEST) continue;
        status = work_file_unit(f.unit) ? ST_WORK_FILE : ST_STARTUP_FILE;
        add_status_detail(failure_detail(f));
        // Stops at the first failure that counts, leaving one status and one detail line even if
        // several files failed.
        return false;
    }
    // Also reached when the only failures were on the two ignored units; status is still ST_OK.
    return true;
}

// Looks the unit up among the recorded failures and formats the first match. Unlike WRITECHECK it
// ignores no unit and changes no status.
std::string write_failed_detail(int unit) {
    for (const io::WriteFailure& f : io::write_failures())
        if (f.unit == unit) return failure_detail(f);
    // Without a recorded failure for the unit, the line is built from the unit's path and an empty
    // reason, so it ends after the path.
    return failure_detail({unit, io::path_of(unit), {}});
}

}  // namespace pilecap::model
