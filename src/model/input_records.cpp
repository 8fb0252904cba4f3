// Start-of-run values of the input records.
#include "model/input_records.h"

#include "io/file_units.h"
#include "io/record_io.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_input_records() {
    renew_zeroed(input_records.tables);
    // These records hold strings and vectors, whose bytes must not be cleared, and defaults other
    // than 0, such as predefined_move_y = 1.0.
    renew(input_records.lists);
}

namespace {

// Turns a 1-based index into a pointer to the kept entry, null for 0, negative or past the end.
// The index >= 1 test must precede the cast, which would turn a negative index into a huge one.
template <class T>
const T* kept_at(const std::vector<T>& lines, int index) {
    return index >= 1 && static_cast<std::size_t>(index) <= lines.size() ? &lines[static_cast<std::size_t>(index - 1)]
                                                                        : nullptr;
}

}  // namespace

int property_section_line(int set, int section) {
    const auto* set_lines = kept_at(input_lines.property_sections, set);
    return set_lines != nullptr && section >= 1 && section <= MAX_SEGMENTS
               ? (*set_lines)[static_cast<std::size_t>(section - 1)]
               : 0;
}

int section_properties_line(int cross_section, bool bottom) {
    const int* line = kept_at(bottom ? input_lines.section_properties_bottom : input_lines.section_properties,
                              cross_section);
    return line != nullptr ? *line : 0;
}

const LoadCaseLines& load_case_lines(int load_case) {
    // Static, so the reference returned for an unknown load case outlives the call; its lines all
    // read 0.
    static const LoadCaseLines none{};
    const LoadCaseLines* lines = kept_at(input_lines.load_cases, load_case);
    return lines != nullptr ? *lines : none;
}

std::string input_data_error(int line, std::string_view section, std::string_view item, std::string_view what) {
    return "INPUT DATA ERROR IN FILE " + io::path_of(U_INPUT_DATA) + ", LINE " + std::to_string(line) + ", SECTION " +
           std::string(section) + ", " + std::string(item) + ": " + std::string(what);
}

}  // namespace pilecap::model
