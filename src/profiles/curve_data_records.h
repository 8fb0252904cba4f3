// Records of the curve-data file: every record is written either as a text
// line laid out by its edit descriptors or, when the run asks for a binary
// file, as an unformatted record of the same items (4-byte integers and
// 8-byte reals), by the run's curve_export_binary switch.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "io/record_io.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

// Layouts of the file's records.
inline constexpr const char* CURVE_FMT_HEADER = "(3I10)";                  // counts, flags, block headers
inline constexpr const char* CURVE_FMT_NODE = "(I10,F10.4)";               // division or node header
inline constexpr const char* CURVE_FMT_VALUES = "(1P,10X,6(1X,G15.8))";    // lengths, coordinates, sections
inline constexpr const char* CURVE_FMT_POINT = "(1P,I10,2(1X,G15.8))";     // one curve point

// The equal divisions of pile i along its length: property set, count n,
// pile length, division length dz = length / n, x0 the vertical coordinate
// of the head, ground that of the pile's ground surface.
struct ExportDivisions {
    std::int32_t set = 0, n = 0;
    double length = 0.0, dz = 0.0, x0 = 0.0, ground = 0.0;
    // At least one division of a property set of the table (the reader
    // refuses anything else).
    bool usable() const;
};
ExportDivisions export_divisions(std::int32_t i);

// One record with the items in order, text or binary by the run's choice.
void curve_data_record(const char* fmt, std::initializer_list<io::Item> items);

// A node curve of np points (deformation y, force) in the order of growing
// deformation, written as 2 np - 1 point records symmetric about the origin:
// points np down to 2 negated with the forces of `p_neg`, then points 1 to
// np with the forces of `p_pos` (the same array for a symmetric spring).
void write_mirrored_curve(int np, const double* y, const double* p_neg, const double* p_pos);

}  // namespace pilecap::profiles
