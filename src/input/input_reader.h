// The input-file reader's shared cursor and checks. Every section reader
// takes a Reader, reads through it and returns false as soon as the run
// status is not 0; the first error stores its status code and a message
// that names the input file or section, the item and the line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "io/record_io.h"
#include "model/run_status_state.h"
#include "input/layers.h"

namespace pilecap::input {

// Message of the input error that ended the last run's reading (empty when
// the input was read without error); also written to the runtime log. Held
// in the run status state.
inline std::string& input_error_message = model::run_status_state.input_error_message;

// Tables that a later section fills and an earlier one already names.
enum class Bound {
    LoadCases, DistLoadSets, SoilMoveSets, Piles, PropertySets, CrossSections,
    UserPySets, UserAxialCurves, UserTorsionCurves, LsGenCurves, TrGenCurves, PyModifierSets,
};

// An index checked once the whole file is read: it must lie in lo..count
// (with either_sign, its magnitude).
struct PendingIndex {
    std::string section;
    std::string item;
    int line = 0;
    std::int32_t value = 0;
    std::int32_t lo = 1;
    Bound bound = Bound::Piles;
    bool either_sign = false;
};

struct Reader {
    int unit;
    std::int32_t& status;
    std::string section;                // name of the section being read
    std::vector<PendingIndex> pending;  // forward references, checked at the end
    std::vector<int> property_set_line; // line of each property set's increment record
    std::vector<int> resistance_factor_line; // line of each combination's resistance factors
    std::vector<int> pile_row_line;     // line of each pile row's integers
    std::vector<int> soil_row_line;     // line of each soil layer's first value row

    bool ok() const { return status == 0; }
    int line() const;
};

// Section header line: read, echoed on the runtime log after "READING ".
bool header(Reader& r, const char* section);
// One fixed-format text line, its first 80 columns blank padded; with
// first_line, a UTF-8 byte-order mark at its start is dropped first.
bool text_line(Reader& r, std::string& out, const char* item, bool first_line = false);
// One free-format record.
bool record(Reader& r, std::span<const io::Target> targets, const char* item);
inline bool record(Reader& r, std::initializer_list<io::Target> targets, const char* item) {
    return record(r, std::span<const io::Target>(targets.begin(), targets.size()), item);
}
// One free-format record of a single integer or real.
bool record1(Reader& r, std::int32_t& v, const char* item);
bool record1(Reader& r, double& v, const char* item);

// Stores an input error: code, message naming the section, item and line.
void fail(Reader& r, std::int32_t code, const std::string& item, const std::string& what);
// The same for an item read earlier, on the given line.
void fail_at(Reader& r, int line, std::int32_t code, const std::string& item, const std::string& what);
// The message fail_at reports, without setting anything.
std::string error_text(const Reader& r, int line, const std::string& item, const std::string& what);
// A count must not exceed its table's capacity; 0 or less means none and is
// stored as 0, so that no later step indexes a table from a negative count
// (the counts of load cases, combinations and sets are first refused when
// negative, by count_not_negative).
bool count_fits(Reader& r, std::int32_t& n, int capacity, const std::string& item);
// A count given below 0 is refused (ST_INPUT_INVALID, naming the line and
// the item) rather than taken as 0, which would read the records it counts
// as those of the next section. False when refused or already failed.
bool count_not_negative(Reader& r, std::int32_t n, const std::string& item);
// Lengths given in feet must stay finite numbers once converted to inches
// (the unit conversion multiplies them by 12): a record holding one that
// would not is refused at its line. In SI units lengths are taken as read.
bool lengths_fit(Reader& r, std::initializer_list<double> lengths, const std::string& item);
// An index into a table already read must lie in lo..hi.
bool index_fits(Reader& r, std::int32_t v, std::int32_t lo, std::int32_t hi, const std::string& item);
// An index into a table read later: remembered with the current line.
void index_later(Reader& r, std::int32_t v, std::int32_t lo, Bound bound, const std::string& item);
// The same for a number whose sign carries a meaning of its own: its
// magnitude must lie in 0..count.
void index_later_either_sign(Reader& r, std::int32_t v, Bound bound, const std::string& item);
// Checks the remembered indices against the final counts.
bool check_pending(Reader& r);

// A real as read, in its shortest exact form, for a message.
std::string value_text(double v);

// "item k" or "item k of load case i" style names for messages.
std::string nth(const char* what, int k);

// Section readers, in file order.
bool read_title(Reader& r);
bool read_control(Reader& r);
bool read_pile_cap(Reader& r);
bool read_load_cases(Reader& r);
bool read_combinations(Reader& r);
bool read_load_sets(Reader& r);
bool read_pile_groups(Reader& r);
bool read_pile_properties(Reader& r);
bool read_cross_sections(Reader& r);
bool read_soil_layers(Reader& r);
bool read_optional_tables(Reader& r);
// The limits of soil layer i, just read: within the coordinate bound, the
// bottom not above the top, the top not above the previous layer's; a gap or
// an overlap with the previous layer is warned of.
bool layer_limits_ok(Reader& r, int i);
// A pile's axis must point into the ground: `down` is the downward component
// of its unit axis (sin beta in 3D, cos of the batter in 2D).
bool pile_direction_ok(Reader& r, double down, const std::string& id);
// Length section k of property set `set`, just read, laid out as soil
// layers are: its top not above the previous section's top (refused at its
// line); a gap or an overlap with the previous section is warned of.
bool section_joint_ok(Reader& r, int set, int k);
// The last length section of property set `set`, just read, ending above
// the pile's tip: warned of on the results report and the runtime log.
void warn_short_sections(int set);
// Whole-file checks that need every table (property sets used by piles).
bool check_piles(Reader& r);
// Rules that hold where the deck uses a field, once every table is read:
// the Young's modulus of the cross sections that piles use, the resistance
// factors of the combinations where a used section gives that capacity.
bool check_uses(Reader& r);

}  // namespace pilecap::input
