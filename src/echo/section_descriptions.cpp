// Description blocks of the cross sections in the pile properties table:
// number and name, elastic or nonlinear, shape, dimensions and materials,
// and for a nonlinear section its casing, embedded steel, reinforcement,
// confinement and prestressing strands.
#include <array>
#include <string>
#include <string_view>

#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// First 32 characters of a name, blank padded.
std::string name32(const std::string& s) {
    // substr clamps its count, so a shorter name comes through whole and a longer one is cut. The
    // resize then fills it up: "P1" becomes 2 characters and 30 blanks, exactly what the A32
    // fields below print.
    std::string t = s.substr(0, 32);
    t.resize(32, ' ');
    return t;
}

// Label of a value line: a blank, the name in 20 columns, a colon and a
// blank, after 5 blanks; the line stays open.
void value_label(std::string_view name) {
    // A name over 20 characters would lose its tail here. "INITIAL PRESS. FORCE" and "FRACT.
    // PRESS. LOSSES" already fill all 20, so a new label has to be no longer than those.
    std::string n(name);
    n.resize(20, ' ');
    // The label takes 5 + 1 + 20 + 2 = 28 columns, and other rows of the block are laid out to
    // start their values at the same place. The closing backslash keeps the record open, so each
    // caller has to write its value and then end the line.
    io::write(ECHO, "(5X,' ',A20,': ',\\)", {n});
}

// Writes the first n_items of the unit labels and ends the line. As in a Fortran format, output
// stops at the first A descriptor without an item: 5 gives the full stress unit, 1 the force unit
// alone, and 0 just the blank.
void stress_unit(int n_items) {
    const UnitLabels& L = unit_labels;
    const io::Item all[5] = {L.unit_force, L.sym_slash, L.unit_disp, L.sym_pow, L.sym_2};
    // The span covers a prefix of the array, so n_items has to lie between 0 and 5; a larger count
    // would read past its end.
    io::write(ECHO, "(' ',A3,A1,A2,A2,A1)", std::span<const io::Item>(all, static_cast<std::size_t>(n_items)));
}

void length_line(std::string_view name, double v) {
    value_label(name);
    REALWR(ECHO, 13, 5, MTOMM(v));
    // This format has no closing backslash, so it also ends the line that value_label left open.
    io::write(ECHO, "(' ',A2)", {unit_labels.unit_dim});
}
void area_line(std::string_view name, double v) {
    const UnitLabels& L = unit_labels;
    value_label(name);
    REALWR(ECHO, 13, 5, M2TOMM2(v));
    io::write(ECHO, "(' ',A2,A2,A1)", {L.unit_dim, L.sym_pow, L.sym_2});
}
void stress_line(std::string_view name, double v) {
    value_label(name);
    // The number goes through the force conversion alone, and the length in its unit is unit_disp,
    // not the unit_dim used for diameters and areas. Moments are treated the same way.
    REALWR(ECHO, 13, 5, LBTOKIPS(v));
    stress_unit(5);
}
void moment_line(std::string_view name, double v) {
    const UnitLabels& L = unit_labels;
    value_label(name);
    REALWR(ECHO, 13, 5, LBTOKIPS(v));
    io::write(ECHO, "(' ',A3,A1,A2)", {L.unit_force, L.sym_dash, L.unit_disp});
}
void force_line(std::string_view name, double v) {
    value_label(name);
    REALWR(ECHO, 13, 5, LBTOKIPS(v));
    stress_unit(1);
}
void fraction_line(std::string_view name, double v) {
    value_label(name);
    REALWR(ECHO, 13, 5, v);
    // No items are passed, so no unit is shown and the call serves to end the line.
    stress_unit(0);
}
void number_line(std::string_view name, double v) {
    value_label(name);
    REALWR(ECHO, 13, 5, v);
    // An empty format prints nothing and ends the open line.
    io::write(ECHO, "()");
}
void count_line(std::string_view name, std::int32_t v) {
    value_label(name);
    INTWR(ECHO, 13, v);
    io::write(ECHO, "()");
}

// Two-value lines of a tapered section: top, unit, bottom, unit.
void length_pair(std::string_view name, double top, double bottom) {
    value_label(name);
    REALWR(ECHO, 13, 5, MTOMM(top));
    BLANKWR(ECHO, 1);
    CHAR2WR(ECHO, unit_labels.unit_dim);
    // Unit and filler together take 1 + 2 + 7 = 10 columns between the two values. The stress pair
    // uses 1 + 3 + 1 + 2 + 2 + 1 and the moment pair 1 + 3 + 1 + 2 + 3, also 10, so the bottom
    // values of all three kinds line up. Change one filler and that column breaks.
    BLANKWR(ECHO, 7);
    REALWR(ECHO, 13, 5, MTOMM(bottom));
    io::write(ECHO, "(' ',A2)", {unit_labels.unit_dim});
}
void stress_pair(std::string_view name, double top, double bottom) {
    const UnitLabels& L = unit_labels;
    value_label(name);
    REALWR(ECHO, 13, 5, LBTOKIPS(top));
    BLANKWR(ECHO, 1);
    CHAR3WR(ECHO, L.unit_force);
    CHAR1WR(ECHO, L.sym_slash);
    CHAR2WR(ECHO, L.unit_disp);
    CHAR2WR(ECHO, L.sym_pow);
    CHAR1WR(ECHO, L.sym_2);
    REALWR(ECHO, 13, 5, LBTOKIPS(bottom));
    stress_unit(5);
}
void moment_pair(std::string_view name, double top, double bottom) {
    const UnitLabels& L = unit_labels;
    value_label(name);
    REALWR(ECHO, 13, 5, LBTOKIPS(top));
    BLANKWR(ECHO, 1);
    CHAR3WR(ECHO, L.unit_force);
    CHAR1WR(ECHO, L.sym_dash);
    CHAR2WR(ECHO, L.unit_disp);
    // Three blanks bring the shorter moment unit up to the 10 columns that the stress unit fills
    // by itself.
    BLANKWR(ECHO, 3);
    REALWR(ECHO, 13, 5, LBTOKIPS(bottom));
    io::write(ECHO, "(' ',A3,A1,A2)", {L.unit_force, L.sym_dash, L.unit_disp});
}

// The text follows the colon directly, so each caller supplies its own leading blank.
void class_line(const char* text) { io::write(ECHO, "(5X,' CROSS SECTION TYPE  :',A)", {text}); }

// Series 11 and 12 are both hollow, but the dimension blocks below test for a series above 11. An
// HSS section therefore lists width, depth, flange and web, while a PIPE section lists diameters
// or thickness as a round tube.
const char* aisc_class(std::int32_t series) {
    switch (series) {
        case 0: return " AISC SECTION (W) ";
        case 1: return " AISC SECTION (M) ";
        case 2: return " AISC SECTION (S) ";
        case 3: return " AISC SECTION (HP)";
        case 11: return " AISC SECTION (HSS) ";
        case 12: return " AISC SECTION (PIPE)";
        default: return " AISC SECTION       ";
    }
}

// ---------------------------------------------------------------- elastic

// Young's modulus, shear modulus and plastic moments of an elastic section,
// one value per line or top and bottom for a tapered one.
void elastic_materials(const CrossSection& cs) {
    const bool taper = cs.tapered != 0;
    // Both lambdas take the two end values but drop the bottom one when the section is not
    // tapered, so the calls below need no test of their own.
    auto stress = [&](std::string_view n, double t, double b) { taper ? stress_pair(n, t, b) : stress_line(n, t); };
    auto moment = [&](std::string_view n, double t, double b) { taper ? moment_pair(n, t, b) : moment_line(n, t); };
    stress("YOUNG MODULUS", cs.top.modulus, cs.bottom.modulus);
    // The shear modulus is listed only in a 3D analysis, and not for class 0, the general section.
    if (three_d() && cs.section_class != 0) stress("SHEAR MODULUS", cs.top.shear_modulus, cs.bottom.shear_modulus);
    if (cs.mn_flag == 1) {
        // A 2D analysis has one bending axis, so its moment carries no axis name; in 3D the ZZ
        // line is followed by one for YY.
        moment(three_d() ? "PLASTIC MOMENT ZZ" : "PLASTIC MOMENT", cs.top.moment_capacity, cs.bottom.moment_capacity);
        if (three_d()) moment("PLASTIC MOMENT YY", cs.top.moment_capacity_y, cs.bottom.moment_capacity_y);
    }
}

void elastic_untapered(const CrossSection& cs) {
    const SectionEnd& e = cs.top;
    auto plate_shape = [&](bool hollow) {
        length_line("EQUIVALENT DIAMETER", e.diameter);
        length_line("EXTERNAL WIDTH", e.outer_width);
        length_line("EXTERNAL DEPTH", e.outer_depth);
        if (hollow) {
            length_line("INTERNAL WIDTH", e.inner_width);
            length_line("INTERNAL DEPTH", e.inner_depth);
        } else {
            length_line("FLANGE THICKNESS", e.flange_thickness);
            length_line("WEB THICKNESS", e.web_thickness);
        }
    };
    switch (cs.section_class) {
        case 0:
            class_line(" GENERAL SECTION  ");
            length_line("EQUIVALENT DIAMETER", e.diameter);
            break;
        case 1:
            class_line(" CIRCULAR PIPE    ");
            length_line("EXTERNAL DIAMETER", e.diameter);
            length_line("INTERNAL DIAMETER", e.inner_diameter);
            break;
        case 2:
            class_line(" RECTANGULAR PIPE ");
            plate_shape(true);
            break;
        case 3:
        // Classes 3 and 4 have the same dimensions and differ only in the title.
        case 4:
            class_line(cs.section_class == 3 ? " I SECTION        " : " H SECTION        ");
            plate_shape(false);
            break;
        case 5:
            class_line(aisc_class(cs.aisc_series));
            io::write(ECHO, "(5X,' AISC SECTION NAME   : ',A32)", {name32(cs.aisc_name)});
            // The stored diameter is a real outside diameter only for a circular shape; otherwise
            // it is labelled as an equivalent one.
            length_line(cs.circular_shape != 0 ? "EXTERNAL DIAMETER" : "EQUIVALENT DIAMETER", e.diameter);
            if (cs.aisc_series > 11) {
                length_line("INTERNAL DIAMETER", e.inner_diameter);
                // The wall thickness is read from the section itself, not from its top end like
                // the other dimensions.
                length_line("THICKNESS", cs.wall_thickness);
            } else {
                length_line("EXTERNAL WIDTH", e.outer_width);
                length_line("EXTERNAL DEPTH", e.outer_depth);
                length_line("FLANGE THICKNESS", e.flange_thickness);
                length_line("WEB THICKNESS", e.web_thickness);
            }
            break;
        default:
            break;  // no shape to describe
    }
}

void elastic_tapered(const CrossSection& cs) {
    const SectionEnd& t = cs.top;
    const SectionEnd& b = cs.bottom;
    const std::int32_t c = cs.section_class;
    // H is the final else of the chain, so any class other than 0 to 3 takes that title and,
    // further down, the flange and web lines.
    class_line(c == 0   ? " GENERAL SECTION  "
               : c == 1 ? " CIRCULAR PIPE    "
               : c == 2 ? " RECTANGULAR PIPE "
               : c == 3 ? " I SECTION        "
                        : " H SECTION        ");
    // The caption fills 5 + 23 = 28 columns, the width of a value label, so TOP and BOTTOM stand
    // over the two values of the pair lines that follow.
    io::write(ECHO, "(5X,' TAPERED SECTION       ','         TOP                  BOTTOM')");
    // A pipe has true diameters and nothing else to list, so it returns before the equivalent
    // diameter is printed.
    if (c == 1) {
        length_pair("EXTERNAL DIAMETER", t.diameter, b.diameter);
        length_pair("INTERNAL DIAMETER", t.inner_diameter, b.inner_diameter);
        return;
    }
    length_pair("EQUIVALENT DIAMETER", t.diameter, b.diameter);
    // A general section is known only by its equivalent diameter; the dimensions below do not
    // apply to it.
    if (c == 0) return;
    length_pair("EXTERNAL WIDTH", t.outer_width, b.outer_width);
    length_pair("EXTERNAL DEPTH", t.outer_depth, b.outer_depth);
    if (c == 2) {
        length_pair("INTERNAL WIDTH", t.inner_width, b.inner_width);
        length_pair("INTERNAL DEPTH", t.inner_depth, b.inner_depth);
    } else {
        length_pair("FLANGE THICKNESS", t.flange_thickness, b.flange_thickness);
        length_pair("WEB THICKNESS", t.web_thickness, b.web_thickness);
    }
}

void elastic_block(const CrossSection& cs) {
    if (cs.mn_flag == 0) {
        io::write(ECHO, "(5X,' TYPE                : ',' ELASTIC')");
    } else {
        io::write(ECHO, "(5X,' TYPE',16X,': ',' ELASTIC WITH')");
        // The skips add up to 5 + 5 + 16 + 2 = 28 columns, which puts this text right under
        // ELASTIC WITH on the line above.
        io::write(ECHO, "(5X,5X,16X,2X,' SPEC. MOMENT CAPACITY')");
    }
    if (cs.tapered == 0) {
        elastic_untapered(cs);
    } else {
        elastic_tapered(cs);
    }
    elastic_materials(cs);
}


// ---------------------------------------------------------------- nonlinear

// Shape, material and reinforcement blocks of a nonlinear section.
struct NonlinearBlocks {
    // Both members are references, so an object must not outlive the section it describes. n has
    // to be the nonlinear data of that same cs, since the blocks mix the two: name, equivalent
    // diameter and equivalent modulus come from cs, the rest from n.
    const CrossSection& cs;
    const NonlinearSection& n;

    void equivalent_diameter() const { length_line("EQUIVALENT DIAMETER", cs.top.diameter); }
    void concrete() const { stress_line("CONCRETE FC", n.concrete_strength); }
    void pipe_shape() const {
        length_line("DIAMETER STEEL", n.steel_diameter);
        length_line("THICKNESS STEEL", n.steel_thickness);
    }
    void h_or_i_shape() const {
        length_line("EXTERNAL WIDTH", n.ext_width);
        length_line("EXTERNAL DEPTH", n.ext_depth);
        length_line("FLANGE THICKNESS", n.flange_thickness);
        length_line("WEB THICKNESS", n.web_thickness);
    }
    void shape_name() const { io::write(ECHO, "(5X,' AISC SECTION NAME   : ',A32)", {name32(cs.aisc_name)}); }
    void steel() const {
        stress_line("ES STEEL", n.steel_modulus);
        stress_line("FY STEEL", n.steel_yield);
    }
    void eq_modulus() const { stress_line("EQ. YOUNG MODULUS", cs.top.modulus); }
    std::int32_t steel_kind() const { return n.section_options[0]; }
    std::int32_t h_flag() const { return n.section_options[1]; }
    std::int32_t steel_series() const { return n.section_options[2]; }

    void casing() const {
        // A casing needs both a diameter and a thickness above zero; if either is missing, the
        // single NO CASING line replaces the four values.
        if (n.casing_diameter > 0.0 && n.casing_thickness > 0.0) {
            length_line("DIAMETER CASING", n.casing_diameter);
            length_line("THICKNESS CASING", n.casing_thickness);
            stress_line("ES CASING", n.casing_modulus);
            stress_line("FY CASING", n.casing_yield);
        } else {
            io::write(ECHO, "(5X,' DIAMETER CASING     : NO CASING')");
        }
    }

    void embedded_steel() const {
        const std::int32_t kind = steel_kind();
        if (kind == 0) io::write(ECHO, "(5X,' EMBEDDED STEEL SECT : NONE')");
        if (kind == 1) io::write(ECHO, "(5X,' EMBEDDED STEEL SECT : PIPE')");
        if (kind == 2 && h_flag() == 0) io::write(ECHO, "(5X,' EMBEDDED STEEL SECT : I   ')");
        if (kind == 2 && h_flag() == 1) io::write(ECHO, "(5X,' EMBEDDED STEEL SECT : H   ')");
        if (kind == 3) io::write(ECHO, "(5X,' EMBEDDED STEEL SECT : AISC')");
        // The title line is out by now; the dimensions that fit the kind come next, and the steel
        // moduli last. Kind 0 passes all these tests and prints nothing more.
        if (kind == 1) pipe_shape();
        if (kind == 2) h_or_i_shape();
        if (kind == 3) {
            shape_name();
            if (steel_series() > 11) {
                pipe_shape();
            } else {
                h_or_i_shape();
            }
        }
        if (kind > 0) steel();
    }

    // Heading of the rows of bars or strands and the rows themselves.
    void bar_rows(bool manual, const char* manual_head, const char* coords_head, const char* row_format,
                  const Table1<SectionBarRow, MAX_REBAR_ROWS>& rows, std::int32_t n_rows) const {
        const std::string& dim = unit_labels.unit_dim;
        // Manual rows have four columns: area, dim_3, dim_1 and dim_2. In the other layouts all
        // bars share one size, which the caller has already printed, so only the two coordinates
        // are listed.
        if (manual) {
            // The heading format has to end with a backslash, because the column units are
            // appended to the same line until LINEENDWR closes it.
            io::write(ECHO, manual_head);
            BLANKWR(ECHO, 6);
            io::write(ECHO, "(' ',A2,'^2',\\)", {dim});
            BLANKWR(ECHO, 12);
            io::write(ECHO, "(' ',A2,\\)", {dim});
            BLANKWR(ECHO, 13);
            io::write(ECHO, "(' ',A2,\\)", {dim});
            BLANKWR(ECHO, 13);
            io::write(ECHO, "(' ',A2,\\)", {dim});
        } else {
            io::write(ECHO, coords_head);
            BLANKWR(ECHO, 7);
            io::write(ECHO, "(' ',A2,\\)", {dim});
            BLANKWR(ECHO, 13);
            io::write(ECHO, "(' ',A2,\\)", {dim});
        }
        LINEENDWR(ECHO);
        // Rows count from 1, and n_rows must not exceed the MAX_REBAR_ROWS capacity of the table,
        // for strands as well as for bars.
        for (int k = 1; k <= n_rows; ++k) {
            const SectionBarRow& r = rows(k);
            // The row format takes the row number and must leave the line open. Both callers fill
            // 28 columns: 5 + 9 + 4 + 7 + 3 for REBAR and 5 + 10 + 4 + 6 + 3 for STRAND, whose
            // word is one letter longer.
            io::write(ECHO, row_format, {k});
            if (manual) {
                REALWR(ECHO, 13, 5, M2TOMM2(r.area));
                BLANKWR(ECHO, 3);
                REALWR(ECHO, 13, 5, MTOMM(r.dim_3));
                BLANKWR(ECHO, 3);
            }
            // The coordinates come last in either layout, although they are the first two fields
            // of the row.
            REALWR(ECHO, 13, 5, MTOMM(r.dim_1));
            BLANKWR(ECHO, 3);
            REALWR(ECHO, 13, 5, MTOMM(r.dim_2));
            LINEENDWR(ECHO);
        }
    }

    void reinforcement() const {
        if (n.n_rebar_rows <= 0) return;
        // Layout 0 is circular, 1 rectangular and 2 manual. Below 2 one diameter, area and cover
        // hold for the whole section; a manual layout gives area and size row by row instead, so
        // those three lines are left out.
        const std::int32_t layout = n.rebar_options[1];
        count_line("NUMBER REBARS", n.n_rebar_rows);
        if (layout < 2) {
            length_line("DIAMETER REINF.", n.bar_diameter);
            area_line("AREA REINFORCEMENT", n.bar_area);
        }
        stress_line("ES REINFORCEMENT", n.bar_modulus);
        stress_line("FY REINFORCEMENT", n.bar_yield);
        io::write(ECHO, "(5X,' REINF. LAYOUT       : ',\\)");
        if (layout == 0) io::write(ECHO, "(5X,' CIRCULAR    ')");
        if (layout == 1) io::write(ECHO, "(5X,' RECTANGULAR ')");
        if (layout == 2) io::write(ECHO, "(5X,' MANUAL      ')");
        if (layout < 2) length_line("COVER", n.bar_cover);
        bar_rows(layout >= 2, "(5X,' REINF. A , D, COORDS: ',\\)", "(5X,' REINF. COORDS       : ',\\)",
                 "(5X,' - REBAR ',I4,7X,' : ',\\)", n.rebar_rows, n.n_rebar_rows);
    }

    void confinement() const {
        if (n.rebar_flag <= 0) return;
        // The transverse options are also read by position: 0 the type, 3 the number of bars, 4
        // and 5 the legs along Y and Z.
        const std::array<std::int32_t, 6>& t = n.transverse_options;
        io::write(ECHO, "(5X,' CONFINED SECTION      ',\\)");
        LINEENDWR(ECHO);
        // Spiral or hoop is a matter of the round shaft, type 2, and leg counts of the rectangular
        // pile, type 1. Those are the two types for which write() calls this block.
        if (n.nl_type == 2) {
            io::write(ECHO, "(5X,' TRANSV. REINF. TYPE : ',\\)");
            if (t[0] == 0) io::write(ECHO, "(5X,' SPIRAL      ')");
            if (t[0] == 1) io::write(ECHO, "(5X,' HOOP        ')");
        }
        count_line("NUMBER TR. REBARS", t[3]);
        if (n.nl_type == 1) {
            count_line("NUMBER LEGS Y", t[4]);
            count_line("NUMBER LEGS Z", t[5]);
        }
        length_line("DIAMETER TR. REINF.", n.transverse_diameter);
        area_line("AREA TRANSV. REINF.", n.transverse_area);
        length_line("SPACING TR. REINF.", n.transverse_spacing);
        stress_line("FY TRANSV. REINF.", n.transverse_yield);
        if (n.hardening_options_2[3] > 0) {
            io::write(ECHO, "(5X,' USE STRAIN HARDENING MODEL ')");
            number_line("ESH", n.hardening_reals[1]);
            number_line("ESU", n.hardening_reals[2]);
            // This slot has two meanings: here it is the ratio FU/FY, while strands() prints it as
            // the initial prestressing force. They do not clash, because write() calls
            // confinement() for types 1 and 2 and strands() for types 4 to 6.
            number_line("FU/FY", n.prestress_reals[0]);
        }
    }

    void strands() const {
        if (n.n_strand_rows <= 0) return;
        const std::int32_t layout = n.strand_options[2];
        count_line("NUMBER STRANDS", n.n_strand_rows);
        if (layout < 2) {
            length_line("DIAMETER STRAND", n.strand_diameter);
            area_line("AREA STRAND", n.strand_area);
        }
        // Indexed by the strand type, so the order of the entries matters: type 2 picks GRADE 270
        // LO-LAX. A new grade needs both an entry here and a higher upper bound in the lookup
        // below.
        static const char* const grades[] = {
            "(5X,' USER-DEFINED          ')", "(5X,' GRADE 250 LO-LAX      ')", "(5X,' GRADE 270 LO-LAX      ')",
            "(5X,' GRADE 300 LO-LAX      ')", "(5X,' SMOOTH 145            ')", "(5X,' SMOOTH 160            ')",
            "(5X,' DEFORMED 150          ')", "(5X,' DEFORMED 157          ')", "(5X,' DEFORMED 160          ')",
            "(5X,' CARBON FIBER COMPOSITE CABLE(CFCC)')"};
        const std::int32_t type = n.strand_options[0];
        io::write(ECHO, "(5X,' STRAND TYPE         : ',\\)");
        // A type outside 1 to 9 falls back to entry 0, USER-DEFINED, which keeps the index within
        // the table.
        io::write(ECHO, grades[(type >= 1 && type <= 9) ? type : 0]);
        stress_line("FU STRAND", n.strand_ultimate);
        stress_line("ES STRAND", n.prestress_reals[2]);
        force_line("INITIAL PRESS. FORCE", n.prestress_reals[0]);
        fraction_line("FRACT. PRESS. LOSSES", n.prestress_reals[1]);
        // This force is printed as stored; it is not worked out here from the initial force and
        // the loss fraction above.
        force_line("FORCE AFTER LOSSES", n.strand_force_after_losses);
        io::write(ECHO, "(5X,' STRAND LAYOUT       : ',\\)");
        if (layout == 0) io::write(ECHO, "(5X,' CIRCULAR    ')");
        if (layout == 1) io::write(ECHO, "(5X,' SQUARE      ')");
        if (layout == 2) io::write(ECHO, "(5X,' MANUAL      ')");
        if (layout < 2) length_line("COVER", n.strand_cover);
        bar_rows(layout >= 2, "(5X,' STRAND A , D, COORDS: ',\\)", "(5X,' STRAND COORDS       : ',\\)",
                 "(5X,' - STRAND ',I4,6X,' : ',\\)", n.strand_rows, n.n_strand_rows);
    }

    void user_ei() const {
        const bool show = n.mphi_set_z == 0 || (three_d() && n.mphi_set_y % 2 != 0);
        if (show) stress_line("YOUNG MODULUS", cs.top.modulus);
    }

    void write() const {
        io::write(ECHO, "(5X,' TYPE                : ',' NONLINEAR')");
        // Each case sets the order of its blocks: title, shape, then materials. Types 1 to 6
        // contain concrete and close with the equivalent modulus, before any confinement; types 7
        // to 9 are bare steel and close with the steel moduli.
        switch (n.nl_type) {
            case 1:
                class_line(" RECTANGULAR CONCRETE PILE  ");
                equivalent_diameter();
                length_line("EXTERNAL WIDTH", n.ext_width);
                length_line("EXTERNAL DEPTH", n.ext_depth);
                concrete();
                reinforcement();
                eq_modulus();
                confinement();
                break;
            case 2:
                class_line(" ROUND CONCRETE SHAFT       ");
                // Round sections give their real diameter, so types 2, 3, 4 and 7 print no
                // equivalent one.
                length_line("EXTERNAL DIAMETER", n.ext_diameter);
                concrete();
                reinforcement();
                eq_modulus();
                confinement();
                break;
            case 3:
                class_line(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)");
                length_line("CONCRETE DIAMETER", n.ext_diameter);
                concrete();
                // Type 3 is the one case that may hold a casing and an embedded steel section, so
                // only it calls these two blocks.
                casing();
                embedded_steel();
                reinforcement();
                eq_modulus();
                break;
            case 4:
                class_line(" ROUND PRESTRESSED PILE     ");
                length_line("EXTERNAL DIAMETER", n.ext_diameter);
                length_line("VOID DIAMETER", n.void_diameter);
                concrete();
                strands();
                eq_modulus();
                break;
            case 5:
                class_line(" SQUARE PRESTRESSED PILE    ");
                equivalent_diameter();
                length_line("EXTERNAL WIDTH", n.ext_width);
                length_line("CORNER CHAMFER", n.chamfer);
                length_line("VOID DIAMETER", n.void_diameter);
                concrete();
                strands();
                eq_modulus();
                break;
            case 6:
                class_line(" OCTOGONAL PRESTRESSED PILE ");
                equivalent_diameter();
                length_line("EXTERNAL WIDTH", n.ext_width);
                length_line("VOID DIAMETER", n.void_diameter);
                concrete();
                strands();
                eq_modulus();
                break;
            case 7:
                class_line(" STEEL PIPE PILE            ");
                pipe_shape();
                steel();
                break;
            case 8:
                class_line(h_flag() != 0 ? " STEEL H SECTION PILE       " : " STEEL I SECTION PILE       ");
                equivalent_diameter();
                h_or_i_shape();
                steel();
                break;
            case 9:
                class_line(" STEEL AISC SECTION PILE    ");
                shape_name();
                // A nonzero value in this slot leaves out the equivalent diameter line; the
                // dimensions below are printed either way.
                if (n.hardening_options_2[0] == 0) equivalent_diameter();
                if (steel_series() > 11) {
                    pipe_shape();
                } else {
                    h_or_i_shape();
                }
                steel();
                break;
            // The same number as USER_EI_TYPE in property_sets.cpp, where it decides whether the
            // summary shows inertias and set numbers. The two have to change together.
            case 10:
                class_line(" USER DEFINED EI            ");
                equivalent_diameter();
                user_ei();
                break;
            default:
                break;  // no shape of that number to describe
        }
    }
};

}  // namespace

// SECTIONDESCWR(s): description block of cross section s on the echo
// report. No status.
void SECTIONDESCWR(int s) {
    // s counts from 1; TABLEE calls this for each section in turn, before the property summary.
    const CrossSection& cs = cross_sections(s);
    io::write(ECHO, "(/,5X,' CROSS SECTION       : ',I5,/,5X,' SECTION NAME        : ',A32)", {s, name32(cs.name)});
    if (cs.nonlinear == 0) {
        elastic_block(cs);
    } else {
        // The temporary lives just for this statement, so its references into the section stay
        // valid throughout write().
        NonlinearBlocks{cs, cs.nl}.write();
    }
}

}  // namespace pilecap::echo
