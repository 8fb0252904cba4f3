// Pile properties table of the echo: property sets, their length sections,
// the cross sections and their property summary; builds the property sets
// and segments that every lookup along a pile reads, numbers the
// moment-curvature sets of the nonlinear sections and adds the cap member's
// set after the input sets.
#include "model/property_sets.h"

#include <cassert>
#include <cmath>
#include <string>

#include "echo/cap_member.h"
#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/single_precision.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

constexpr int ECHO = U_ECHO_REPORT;
// Inertias below this count as not given (1e-10 held in single precision).
constexpr double INERTIA_EPS = f32(1e-10f);
// Inertia of a solid round section per D^4 (0.0491 held in single precision).
constexpr double ROUND_INERTIA = f32(0.0491f);
constexpr int USER_EI_TYPE = 10;

bool three_d() { return run_control.analysis_type == ANALYSIS_3D; }

// Steps 1 and 2: copy the input sets; add the cap member's set; store every
// set's sentinel top.
void copy_sets() {
    PropertySet& ps = property_sets;
    PropertySegment& sg = property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        const PileProperty& in = pile_properties(p);
        ps.n_segments(p) = in.n_sections;
        ps.n_increments(p) = in.n_increments;
        ps.length(p) = in.length;
        ps.install_type(p) = in.install_type;
        for (int j = 1; j <= in.n_sections; ++j) {
            sg.top_x(p, j) = in.sections(j).from;
            sg.bottom_x(p, j) = in.sections(j).to;
            sg.section(p, j) = in.sections(j).cross_section;
            sg.modulus(p, j) = TopBottom{};
            sg.mphi_set_z(p, j) = 0;
            sg.mphi_set_y(p, j) = 0;
        }
        sg.top_x(p, in.n_sections + 1) = SENTINEL_TOP_FACTOR * in.length;
    }
    CAPMEMBERSET(n_property_sets + 1, pile_cap.thickness_xx, pile_cap.width_zz, cap_passive_model.increments);
}

// Step 3: the set rows.
void write_sets() {
    io::write(ECHO,
              "(/,/,/,5X,'* TABLE E *   PILE GEOMETRY AND PROPERTIES ',/,5X,'              PILE TYPE = 1 - "
              "DRIVEN PILE',/,5X,'                        = 2 - DRILLED SHAFT')");
    io::write(ECHO, "(/,7X,'PROP  ',' SECTS ','  INC  ','   PILE TYPE',6X,'LENGTH,',A3,4X)", {unit_labels.unit_len3});
    const PropertySet& ps = property_sets;
    for (int p = 1; p <= n_property_sets; ++p) {
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 5, p);
        INTWR(ECHO, 7, ps.n_segments(p));
        INTWR(ECHO, 8, ps.n_increments(p));
        INTWR(ECHO, 11, ps.install_type(p));
        BLANKWR(ECHO, 3);
        REALWR(ECHO, 16, 4, INTOFT(ps.length(p)));
        LINEENDWR(ECHO);
    }
}

// Step 4: the length sections of every set.
void write_sections() {
    const PropertySegment& sg = property_segments;
    io::write(ECHO, "(/,5X,'* PILE SECTIONS *')");
    io::write(ECHO, "(/,7X,'PROP    ','SECT',6X,'FROM,',A2,9X,'TO,',A2,4X,'CROSS SECT',2X)",
              {unit_labels.unit_len, unit_labels.unit_len});
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            BLANKWR(ECHO, 5);
            INTWR(ECHO, 5, p);
            INTWR(ECHO, 8, j);
            BLANKWR(ECHO, 1);
            REALWR(ECHO, 14, 5, INTOFT(sg.top_x(p, j)));
            REALWR(ECHO, 15, 5, INTOFT(sg.bottom_x(p, j)));
            INTWR(ECHO, 8, sg.section(p, j));
            LINEENDWR(ECHO);
        }
    }
}

// Step 5: moment-curvature sets of the nonlinear sections follow the sets
// of the input, one per section in 2D and two (z, then y) in 3D.
void number_mphi_sets() {
    SectionMphiSets& ms = section_mphi_sets;
    std::int32_t m = n_mphi_sets;
    for (int s = 1; s <= n_cross_sections; ++s) {
        const CrossSection& cs = cross_sections(s);
        ms.mphi_set_z(s) = 0;
        ms.mphi_set_y(s) = 0;
        if (cs.nonlinear == 0) continue;
        if (cs.nl.nl_type == USER_EI_TYPE) {  // user-defined bending stiffness: sets as given
            ms.mphi_set_z(s) = cs.nl.mphi_set_z;
            ms.mphi_set_y(s) = cs.nl.mphi_set_y;
            continue;
        }
        if (cs.nonlinear != 1) continue;
        ms.mphi_set_z(s) = ++m;
        if (three_d()) ms.mphi_set_y(s) = ++m;
    }
    assert(m <= MAX_MPHI_TABLE_SETS);
    ms.n_sets = m;
}

// Step 6: modulus and moment-curvature sets of every segment.
void segment_moduli() {
    PropertySegment& sg = property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            const int s = sg.section(p, j);
            const CrossSection& cs = cross_sections(s);
            sg.modulus(p, j) = TopBottom{cs.top.modulus, cs.bottom.modulus};
            if (cs.nonlinear != 0) {
                sg.mphi_set_z(p, j) = section_mphi_sets.mphi_set_z(s);
                sg.mphi_set_y(p, j) = section_mphi_sets.mphi_set_y(s);
            }
        }
    }
}

// Step 8a: one elastic section (two lines when tapered).
void elastic_summary_line(int s) {
    const CrossSection& cs = cross_sections(s);
    const bool taper = cs.tapered != 0;
    for (int end = 0; end < (taper ? 2 : 1); ++end) {
        const SectionEnd& e = end == 0 ? cs.top : cs.bottom;
        if (!three_d()) {
            if (end == 0) {
                BLANKWR(ECHO, 5);
                INTWR(ECHO, 5, s);
                BLANKWR(ECHO, 1);
            } else {
                BLANKWR(ECHO, 11);
            }
            if (taper) {
                BLANKWR(ECHO, 1);
                CHAR3WR(ECHO, end == 0 ? "TOP" : "BOT");
                BLANKWR(ECHO, 1);
            } else {
                BLANKWR(ECHO, 5);
            }
            for (double v : {MTOMM(e.diameter), MTOMM(e.perimeter), M2TOMM2(e.area), M4TOMM4(e.iz),
                             LBTOKIPS(e.moment_capacity), LBTOKIPS(e.shear_capacity)}) {
                REALWR(ECHO, 14, 5, v);
            }
        } else {
            if (end == 0) {
                BLANKWR(ECHO, 2);
                INTWR(ECHO, 5, s);
                BLANKWR(ECHO, 1);
            } else {
                BLANKWR(ECHO, 8);
            }
            if (taper) {
                BLANKWR(ECHO, 1);
                CHAR3WR(ECHO, end == 0 ? "TOP" : "BOT");
            } else {
                BLANKWR(ECHO, 4);
            }
            REALWR(ECHO, 12, 4, MTOMM(e.diameter));
            REALWR(ECHO, 14, 5, MTOMM(e.perimeter));
            REALWR(ECHO, 12, 4, M2TOMM2(e.area));
            REALWR(ECHO, 12, 4, M4TOMM4(e.iz));
            REALWR(ECHO, 12, 4, M4TOMM4(e.iy));
            BLANKWR(ECHO, 1);
            REALWR(ECHO, 12, 4, LBTOKIPS(e.gj));
            REALWR(ECHO, 12, 4, LBTOKIPS(e.moment_capacity));
            REALWR(ECHO, 12, 4, LBTOKIPS(e.shear_capacity));
        }
        LINEENDWR(ECHO);
    }
}

// Step 8b: one nonlinear section. Inertias and set numbers are shown only
// for a section with user-defined bending stiffness.
void nonlinear_summary_line(int s) {
    const CrossSection& cs = cross_sections(s);
    const SectionEnd& e = cs.top;
    const bool user_ei = cs.nl.nl_type == USER_EI_TYPE;
    const std::int32_t set_z = section_mphi_sets.mphi_set_z(s);
    const std::int32_t set_y = section_mphi_sets.mphi_set_y(s);
    const double iz = (user_ei && set_z == 0) ? M4TOMM4(e.iz) : 0.0;
    const double iy = (user_ei && set_y == 0) ? M4TOMM4(e.iy) : 0.0;
    const std::int32_t index_z = (user_ei && set_z > 0) ? set_z : 0;
    const std::int32_t index_y = (user_ei && set_y > 0) ? set_y : 0;
    if (!three_d()) {
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 5, s);
        BLANKWR(ECHO, 1);
        BLANKWR(ECHO, 5);
        for (double v : {MTOMM(e.diameter), MTOMM(e.perimeter), M2TOMM2(e.area), iz}) REALWR(ECHO, 14, 5, v);
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 5, index_z);
        REALWR(ECHO, 14, 5, LBTOKIPS(e.moment_capacity));
        REALWR(ECHO, 14, 5, LBTOKIPS(e.shear_capacity));
    } else {
        BLANKWR(ECHO, 2);
        INTWR(ECHO, 5, s);
        BLANKWR(ECHO, 1);
        for (double v : {MTOMM(e.diameter), MTOMM(e.perimeter), M2TOMM2(e.area), iz, iy}) REALWR(ECHO, 11, 4, v);
        BLANKWR(ECHO, 2);
        REALWR(ECHO, 11, 4, LBTOKIPS(e.gj));
        BLANKWR(ECHO, 2);
        INTWR(ECHO, 5, index_z);
        BLANKWR(ECHO, 4);
        INTWR(ECHO, 5, index_y);
        BLANKWR(ECHO, 4);
        REALWR(ECHO, 11, 4, LBTOKIPS(e.moment_capacity));
        REALWR(ECHO, 11, 4, LBTOKIPS(e.shear_capacity));
    }
    LINEENDWR(ECHO);
}

void summary_heading(bool elastic) {
    const UnitLabels& L = unit_labels;
    if (elastic && !three_d()) {
        io::write(ECHO,
                  "(/,5X,'  SECT',11X,'DIAM,',A2,5X,3X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,"
                  "' Mn,',A3,A1,A2,5X,' Vn,',A3)",
                  {L.unit_dim, L.unit_dim, L.unit_dim, L.sym_pow, L.sym_2, L.unit_dim, L.sym_pow, L.sym_4,
                   L.unit_force, L.sym_dash, L.unit_disp, L.unit_force});
    } else if (elastic) {
        io::write(ECHO,
                  "(/,2X,'  SECT',9X,'DIAM,',A2,3X,2X,'PERIM,',A2,1X,2X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,3X,"
                  "' Iy,',A2,A2,A1,2X,' GJ,',A3,A1,A2,A2,A1,2X,' Mn,',A3,A1,A2,3X,' Vn,',A3)",
                  {L.unit_dim, L.unit_dim, L.unit_dim, L.sym_pow, L.sym_2, L.unit_dim, L.sym_pow, L.sym_4,
                   L.unit_dim, L.sym_pow, L.sym_4, L.unit_force, L.sym_dash, L.unit_disp, L.sym_pow, L.sym_2,
                   L.unit_force, L.sym_dash, L.unit_disp, L.unit_force});
    } else if (!three_d()) {
        io::write(ECHO,
                  "(/,5X,'  SECT',11X,'DIAM,',A2,5X,'PERIM,',A2,4X,'AREA,',A2,A2,A1,4X,'  I,',A2,A2,A1,4X,"
                  "' EI INDEX ',4X,' Mn,',A3,A1,A2,5X,' Vn,',A3)",
                  {L.unit_dim, L.unit_dim, L.unit_dim, L.sym_pow, L.sym_2, L.unit_dim, L.sym_pow, L.sym_4,
                   L.unit_force, L.sym_dash, L.unit_disp, L.unit_force});
    } else {
        io::write(ECHO,
                  "(/,2X,'  SECT',4X,'DIAM,',A2,3X,'PERIM,',A2,1X,'AREA,',A2,A2,A1,2X,' Iz,',A2,A2,A1,2X,' Iy,',"
                  "A2,A2,A1,1X,' GJ,',A3,A1,A2,A2,A1,2X,' EIz IND ',' EIy IND ',1X,' Mn,',A3,A1,A2,3X,' Vn,',A3)",
                  {L.unit_dim, L.unit_dim, L.unit_dim, L.sym_pow, L.sym_2, L.unit_dim, L.sym_pow, L.sym_4,
                   L.unit_dim, L.sym_pow, L.sym_4, L.unit_force, L.sym_dash, L.unit_disp, L.sym_pow, L.sym_2,
                   L.unit_force, L.sym_dash, L.unit_disp, L.unit_force});
    }
}

// Step 8: property summary of the cross sections.
void write_summary() {
    io::write(ECHO, "(/,5X,'* PILE CROSS SECTIONS PROPERTIES *')");
    int n_elastic = 0;
    for (int s = 1; s <= n_cross_sections; ++s) n_elastic += cross_sections(s).nonlinear == 0 ? 1 : 0;
    if (n_elastic > 0) {
        io::write(ECHO, "(/,5X,'         ELASTIC SECTIONS         ')");
        summary_heading(true);
        for (int s = 1; s <= n_cross_sections; ++s) {
            if (cross_sections(s).nonlinear == 0) elastic_summary_line(s);
        }
    }
    if (n_cross_sections - n_elastic > 0) {
        io::write(ECHO, "(/,5X,'         NONLINEAR SECTIONS       ')");
        summary_heading(false);
        for (int s = 1; s <= n_cross_sections; ++s) {
            if (cross_sections(s).nonlinear == 1) nonlinear_summary_line(s);
        }
    }
}

// Inertia of one end of a segment; a section without a given inertia is
// taken as a solid round section of its diameter.
double inertia_or_round(double inertia, double diameter) {
    if (inertia < INERTIA_EPS) return ROUND_INERTIA * (diameter * diameter) * (diameter * diameter);
    return inertia;
}

// Fills the top (end 0) or bottom (end 1) values of segment (p, j).
void segment_end_values(int p, int j, const CrossSection& cs, int end) {
    PropertySegment& sg = property_segments;
    const SectionEnd& e = end == 0 ? cs.top : cs.bottom;
    auto put = [end](TopBottom& cell, double v) { (end == 0 ? cell.top : cell.bottom) = v; };
    put(sg.diameter(p, j), e.diameter);
    put(sg.area(p, j), e.area);
    put(sg.perimeter(p, j), e.perimeter);
    put(sg.gj(p, j), e.gj);
    put(sg.mnz(p, j), e.moment_capacity);
    if (three_d()) {
        put(sg.mny(p, j), e.moment_capacity_y);
        put(sg.mn(p, j), std::sqrt(e.moment_capacity * e.moment_capacity + e.moment_capacity_y * e.moment_capacity_y));
        put(sg.vn(p, j), std::sqrt(e.shear_capacity * e.shear_capacity + e.shear_capacity_y * e.shear_capacity_y));
    } else {
        put(sg.mn(p, j), e.moment_capacity);
        put(sg.vn(p, j), e.shear_capacity);
    }
    const double iz = inertia_or_round(e.iz, e.diameter);
    const double iy = inertia_or_round(e.iy, e.diameter);
    const double modulus = end == 0 ? sg.modulus(p, j).top : sg.modulus(p, j).bottom;
    put(sg.iz(p, j), iz);
    put(sg.iy(p, j), iy);
    put(sg.eiz(p, j), modulus * iz);
    put(sg.eiy(p, j), modulus * iy);
    if (cs.mn_flag > 0) {
        // A zero bending stiffness has been refused before (check_sets).
        put(sg.yield_curv_z(p, j), e.moment_capacity / (modulus * iz));
        if (three_d()) put(sg.yield_curv_y(p, j), e.moment_capacity_y / (modulus * iy));
    }
}

// Step 9: section values of every segment of the input sets.
void segment_values() {
    PropertySegment& sg = property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            const CrossSection& cs = cross_sections(sg.section(p, j));
            sg.tapered(p, j) = cs.tapered;
            sg.nonlinear(p, j) = cs.nonlinear;
            sg.mn_flag(p, j) = cs.mn_flag;
            segment_end_values(p, j, cs, 0);
            segment_end_values(p, j, cs, 1);
        }
    }
}

// The fault goes to the echo and, below the status message, to the status
// details that say where the input is wrong.
void fatal_segment(int p, int j, const char* what) {
    io::write(ECHO, "(/,5X,'**** FATAL ERROR ****',/,5X,'PILE PROPERTY ',I5,', SECTION ',I5,': ',A)",
              {p, j, what});
    add_status_detail("    PILE PROPERTY " + std::to_string(p) + ", SECTION " + std::to_string(j) + ": " + what);
}

// Segment data that would make a property along the pile undefined: a
// section of zero or negative length (the lookups interpolate over it), and a
// specified moment capacity over a zero bending stiffness (its yield
// curvature). Each is reported; the status is set when any is found.
void check_sets(std::int32_t& status) {
    const PropertySegment& sg = property_segments;
    for (int p = 1; p <= n_property_sets; ++p) {
        for (int j = 1; j <= property_sets.n_segments(p); ++j) {
            if (!(sg.bottom_x(p, j) > sg.top_x(p, j))) {
                fatal_segment(p, j, "BOTTOM OF SECTION IS NOT BELOW ITS TOP");
                status = ST_INPUT_INVALID;
            }
            const CrossSection& cs = cross_sections(sg.section(p, j));
            if (cs.mn_flag <= 0) continue;
            for (const SectionEnd* e : {&cs.top, &cs.bottom}) {
                const bool zero_z = !(e->modulus * inertia_or_round(e->iz, e->diameter) != 0.0);
                const bool zero_y = three_d() && !(e->modulus * inertia_or_round(e->iy, e->diameter) != 0.0);
                if (zero_z || zero_y) {
                    fatal_segment(p, j, "ZERO BENDING STIFFNESS EI WITH A SPECIFIED MOMENT CAPACITY");
                    status = ST_INPUT_INVALID;
                    break;
                }
            }
        }
    }
}

}  // namespace

// TABLEE(status): the pile properties table with the section descriptions
// and summary; builds PropertySet and PropertySegment for the input sets and
// the cap member, and the moment-curvature numbers of the sections. status
// is set to ST_INPUT_INVALID (and the segment values are not built) when a
// segment has no length or a specified moment capacity has no stiffness.
void TABLEE(std::int32_t& status) {
    copy_sets();
    write_sets();
    write_sections();
    number_mphi_sets();
    segment_moduli();
    io::write(ECHO, "(/,5X,'* PILE CROSS SECTIONS *')");
    for (int s = 1; s <= n_cross_sections; ++s) SECTIONDESCWR(s);
    write_summary();
    check_sets(status);
    if (status != ST_OK) return;
    segment_values();
}

}  // namespace pilecap::echo
