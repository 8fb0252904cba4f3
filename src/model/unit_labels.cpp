// Unit labels and the heading lines of the result columns.
#include "model/unit_labels.h"

#include <string_view>

#include "io/record_io.h"

#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// Builds the unit label strings for one of three unit systems and the three-line headings (name,
// direction, unit) of the numbered result columns. UNITLABELSET fills a fresh label set, fixed
// symbols first and then the labels of the chosen system, and stores it whole. COLHEADSET then
// formats those labels into ten-character unit lines and hands them to the 3D or 2D column table.
// The order matters: headings built before the labels are set, or not rebuilt after they change,
// carry the wrong units.
void set_symbols(UnitLabels& u) {
    u.sym_slash = "/";
    u.sym_dash = "-";
    u.sym_pow = "**";
    u.sym_2 = "2";
    u.sym_3 = "3";
    u.sym_blank_a = " ";
    u.sym_blank_b = " ";
    u.sym_4 = "4";
    u.unit_rad = "RAD";
    u.unit_deg = "DEG";
    u.sym_caret = "^";
    u.sym_blank = " ";
    u.sym_star = "*";
}

// Pads or cuts a formatted heading to its field width.
std::string fit(std::string s, std::size_t width) {
    // resize works both ways: a short string gains trailing blanks, a long one silently loses its
    // tail.
    s.resize(width, ' ');
    return s;
}

// Formats that yield fewer than 10 characters are filled on the right, so "(4X,A2)" with "IN"
// gives four blanks, IN and four more blanks.
std::string unit_line(std::string_view fmt, std::initializer_list<io::Item> items) {
    return fit(io::format(fmt, items), 10);
}

struct Heading {
    int column;
    const char* name;
    const char* dir;
};

// The unit lines by quantity, formatted from the current labels.
struct UnitLines {
    std::string disp, moment, force, per_length, stress, rigidity, rotation, blank;
};

// Moment and rigidity join force and length with the dash, line load and stress with the slash.
// The formats rely on three-character force and two-character length labels.
UnitLines unit_lines(const UnitLabels& u) {
    UnitLines l;
    l.disp = unit_line("(4X,A2)", {u.unit_disp});
    l.moment = unit_line("(2X,A3,A1,A2)", {u.unit_force, u.sym_dash, u.unit_disp});
    l.force = unit_line("(4X,A3)", {u.unit_force});
    l.per_length = unit_line("(2X,A3,A1,A2)", {u.unit_force, u.sym_slash, u.unit_disp});
    // Uses the full width: 1 + 3 + 1 + 2 + 2 + 1 = 10, giving " LBS/IN**2" in English units. One
    // more character would be cut off by fit.
    l.stress = unit_line("(1X,A3,A1,A2,A2,A1)", {u.unit_force, u.sym_slash, u.unit_disp, u.sym_pow, u.sym_2});
    l.rigidity = unit_line("(1X,A3,A1,A2,A2,A1)", {u.unit_force, u.sym_dash, u.unit_disp, u.sym_pow, u.sym_2});
    l.rotation = unit_line("(3X,A3)", {u.unit_rad});
    l.blank = std::string(10, ' ');
    return l;
}

// Column numbers start at 1 and the arrays at 0, so c must be at least 1; a 0 would wrap to a huge
// index in the cast.
void set_column(ColumnHeads& h, int c, const char* name, const char* dir, const std::string& unit) {
    h.head_name[static_cast<std::size_t>(c - 1)] = name;
    h.head_dir[static_cast<std::size_t>(c - 1)] = dir;
    h.head_unit[static_cast<std::size_t>(c - 1)] = unit;
}

void set_column_heads_3d(ColumnHeads& h, const UnitLines& l) {
    const char* dirs8[] = {"   x-DIR  ", "   y-DIR  ", "   z-DIR  ", "  y-z-DIR ",
                           "   X-DIR  ", "   Y-DIR  ", "   Z-DIR  ", "  Y-Z-DIR "};
    for (int c = 1; c <= 8; ++c) set_column(h, c, "  DISPL.  ", dirs8[c - 1], l.disp);
    // Moments run z, y, y-z, whereas shear and soil reaction below run y, z, y-z, so the two
    // direction lists can't be merged.
    const char* dirs3[] = {"   z-DIR  ", "   y-DIR  ", "  y-z-DIR "};
    for (int k = 0; k < 3; ++k) set_column(h, 9 + k, "  MOMENT  ", dirs3[k], l.moment);
    const char* dirs_yz[] = {"   y-DIR  ", "   z-DIR  ", "  y-z-DIR "};
    for (int k = 0; k < 3; ++k) set_column(h, 12 + k, "   SHEAR  ", dirs_yz[k], l.force);
    for (int k = 0; k < 3; ++k) set_column(h, 15 + k, "SOIL REACT", dirs_yz[k], l.per_length);
    set_column(h, 18, " AXIAL F. ", "   x-DIR  ", l.force);
    set_column(h, 19, "   TOTAL  ", "  STRESS  ", l.stress);
    set_column(h, 20, "FLEX. RIG.", "   z-DIR  ", l.rigidity);
    set_column(h, 21, "FLEX. RIG.", "   y-DIR  ", l.rigidity);
    set_column(h, 22, "DIST. LOAD", "   y-DIR  ", l.per_length);
    set_column(h, 23, "DIST. LOAD", "   z-DIR  ", l.per_length);
    set_column(h, 24, " DEM./CAP.", "  MOMENT  ", l.blank);
    set_column(h, 25, " DEM./CAP.", "   SHEAR  ", l.blank);
    set_column(h, 26, " ROTATION ", "   z-DIR  ", l.rotation);
    set_column(h, 27, " ROTATION ", "   y-DIR  ", l.rotation);
    set_column(h, 28, "  HINGE   ", "   z-DIR  ", l.blank);
    set_column(h, 29, "  HINGE   ", "   y-DIR  ", l.blank);
}

// Keeps the 3D column numbers for the same quantities, so shear is column 12 in both tables. The
// numbers skipped here, such as 3, 4 and 7, stay blank from the fill in COLHEADSET.
void set_column_heads_2d(ColumnHeads& h, const UnitLines& l) {
    set_column(h, 1, "  DISPL.  ", "   x-DIR  ", l.disp);
    set_column(h, 2, "  DISPL.  ", "   y-DIR  ", l.disp);
    set_column(h, 5, "  DISPL.  ", "   X-DIR  ", l.disp);
    set_column(h, 6, "  DISPL.  ", "   Y-DIR  ", l.disp);
    set_column(h, 9, "  BENDING ", "  MOMENT  ", l.moment);
    set_column(h, 12, "   SHEAR  ", "   FORCE  ", l.force);
    set_column(h, 15, "   SOIL   ", " REACTION ", l.per_length);
    set_column(h, 18, "   AXIAL  ", "   FORCE  ", l.force);
    set_column(h, 19, "   TOTAL  ", "  STRESS  ", l.stress);
    set_column(h, 20, " FLEXURAL ", " RIGIDITY ", l.rigidity);
    set_column(h, 22, "DISTRIBUT.", "   LOAD   ", l.per_length);
    set_column(h, 24, " DEM./CAP.", "  MOMENT  ", l.blank);
    set_column(h, 25, " DEM./CAP.", "   SHEAR  ", l.blank);
    set_column(h, 26, " ROTATION ", "   z-DIR  ", l.rotation);
    set_column(h, 28, "  HINGE   ", "   z-DIR  ", l.blank);
}

}  // namespace

// UNITLABELSET: unit_switch < 0 SI, 0 generic, > 0 English; force_in_kips 1
// selects the kips force labels of English reports. Writes unit_labels only.
void UNITLABELSET(std::int32_t unit_switch, std::int32_t force_in_kips) {
    UnitLabels u;
    set_symbols(u);
    if (unit_switch < 0) {
        u.unit_disp3 = "  M";   u.unit_forcein4 = "  KN"; u.unit_disp = " M";  u.unit_forcein = " KN";
        u.unit_stress = " KPA "; u.unit_len3 = "  M";    u.unit_dim3 = " MM";  u.unit_len = " M";
        u.unit_dim = "MM";      u.unit_force4 = "  KN";   u.unit_force = " KN";
    } else if (unit_switch > 0) {
        // Only the two labels chosen by this flag change; unit_forcein and unit_forcein4 stay in
        // pounds. With kips the moment line reads "  KIP-IN  ", otherwise "  LBS-IN  ".
        const bool kips = force_in_kips == 1;
        u.unit_disp3 = " IN";   u.unit_forcein4 = " LBS"; u.unit_disp = "IN";  u.unit_forcein = "LBS";
        u.unit_stress = " PSI "; u.unit_len3 = " FT";    u.unit_dim3 = " IN";  u.unit_len = "FT";
        u.unit_dim = "IN";
        u.unit_force4 = kips ? "KIPS" : " LBS";
        u.unit_force = kips ? "KIP" : "LBS";
    } else {
        // Both unit_len and unit_dim are blank here, so the x_unit heading comes out as ten
        // blanks.
        u.unit_disp3 = "  L";   u.unit_len3 = "  L";      u.unit_dim3 = "  L";  u.unit_forcein4 = "   F";
        u.unit_disp = " L";     u.unit_len = "  ";        u.unit_dim = "  ";    u.unit_forcein = "F/L";
        // The generic system has no force or stress label of its own; give
        // the symbolic ones so that force-bearing headings keep their widths.
        u.unit_force4 = "   F"; u.unit_force = "  F";     u.unit_stress = "F/L^2";
    }
    // The whole set is replaced at once, so no label of an earlier unit system survives a second
    // call.
    derived_tables.lists.unit_labels = u;
}

// COLHEADSET: analysis_type 3 the 3D column headings, else the 2D ones.
// Reads unit_labels; writes column_heads.
void COLHEADSET(std::int32_t analysis_type) {
    ColumnHeads h;
    const std::string blank10(10, ' ');
    // Blanks every column first, because the 2D table sets only some of them and each heading must
    // still have its ten characters.
    h.head_name.fill(blank10);
    h.head_dir.fill(blank10);
    h.head_unit.fill(blank10);
    h.x_title = "     x    ";
    h.x_title2 = blank10;
    h.x_unit = unit_line("(4X,A2)", {unit_labels.unit_len});
    h.stars10 = std::string(10, '*');
    h.pile_title = " PILE ";
    h.blank6 = std::string(6, ' ');
    // Takes unit_disp, not the unit_len used for x_unit: an English run shows " x(IN)" here but FT
    // there. The format gives exactly 1 + 2 + 2 + 1 = 6 characters.
    h.x_unit6 = fit(io::format("(1X,'x(',A2,')')", {unit_labels.unit_disp}), 6);
    h.stars6 = std::string(6, '*');
    const UnitLines l = unit_lines(unit_labels);
    if (analysis_type == ANALYSIS_3D)
        set_column_heads_3d(h, l);
    else
        set_column_heads_2d(h, l);
    derived_tables.lists.column_heads = h;
}

}  // namespace pilecap::model
