// Pile properties table of the echo: property sets, their length sections,
// the cross sections and their property summary, and the segment faults the
// property-set builder found.
#include "model/property_sets.h"

#include <string>
#include <utility>

#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

constexpr int USER_EI_TYPE = 10;

// The set rows.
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

// The length sections of every set.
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

// An inertia given as 0 is computed: the analysis takes that of a solid
// round section of the diameter, and the echo says so below the section's
// line, with the value used.
// `shown` tells, per axis (z, y), whether the summary shows that inertia.
void computed_inertia_note(int s, const SectionEnd& e, const bool (&shown)[2] = {true, true}) {
    const UnitLabels& L = unit_labels;
    const bool in_3d = three_d();
    const std::pair<const char*, double> inertias[] = {{in_3d ? "IZ" : "I", e.iz}, {"IY", e.iy}};
    for (int k = 0; k < (in_3d ? 2 : 1); ++k) {
        if (!shown[k] || !inertia_not_given(inertias[k].second)) continue;
        io::write(ECHO,
                  "(7X,'NOTE: SECTION',I4,', ',A2,' GIVEN AS 0: THAT OF A SOLID ROUND SECTION OF ITS DIAMETER "
                  "IS USED, ',A2,' =',1PE12.4,1X,A2,A2,A1)",
                  {static_cast<std::int32_t>(s), inertias[k].first, inertias[k].first,
                   M4TOMM4(inertia_or_round(inertias[k].second, e.diameter)), L.unit_dim, L.sym_pow, L.sym_4});
    }
}

// One elastic section (two lines when tapered).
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
        computed_inertia_note(s, e);
    }
}

// One nonlinear section. Inertias and set numbers are shown only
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
    // A user-defined bending stiffness without a moment-curvature set is
    // E times the inertia shown, which may be computed.
    const bool shown[2] = {user_ei && set_z == 0, user_ei && set_y == 0};
    computed_inertia_note(s, e, shown);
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

// Property summary of the cross sections.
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

const char* fault_text(SegmentFaultKind kind) {
    switch (kind) {
        case SegmentFaultKind::BottomNotBelowTop: return "BOTTOM OF SECTION IS NOT BELOW ITS TOP";
        case SegmentFaultKind::ZeroStiffnessWithCapacity:
            return "ZERO BENDING STIFFNESS EI WITH A SPECIFIED MOMENT CAPACITY";
    }
    return "";
}

// Where the deck gives what a segment fault is about: the section's record
// of its property set, or the properties of its cross section.
std::string fault_detail(const SegmentFault& f) {
    const std::string segment = "SECTION " + std::to_string(f.segment) + " OF PROPERTY SET " + std::to_string(f.set);
    if (f.kind == SegmentFaultKind::BottomNotBelowTop)
        return input_data_error(property_section_line(f.set, f.segment), "PILE PROPERTIES", segment,
                                fault_text(f.kind));
    const int s = property_segments.section(f.set, f.segment);
    return input_data_error(section_properties_line(s, false), "CROSS SECTIONS",
                            "CROSS SECTION " + std::to_string(s) + " OF " + segment, fault_text(f.kind));
}

// Every segment fault of the property sets goes to the echo and, below the
// status message, to the status details that say where the input is wrong;
// the status is set when any is listed.
void report_segment_faults(std::int32_t& status) {
    for (const SegmentFault& f : segment_faults.rows) {
        io::write(ECHO, "(/,5X,'**** FATAL ERROR ****',/,5X,'PILE PROPERTY ',I5,', SECTION ',I5,': ',A)",
                  {f.set, f.segment, fault_text(f.kind)});
        add_status_detail("    " + fault_detail(f));
        status = ST_INPUT_INVALID;
    }
}

}  // namespace

// TABLEE(status): the pile properties table with the section descriptions
// and summary, printed from the property sets, then the segment faults;
// status is set to ST_INPUT_INVALID when a fault is listed (a segment with no
// length, or a specified moment capacity with no stiffness).
void TABLEE(std::int32_t& status) {
    write_sets();
    write_sections();
    io::write(ECHO, "(/,5X,'* PILE CROSS SECTIONS *')");
    for (int s = 1; s <= n_cross_sections; ++s) SECTIONDESCWR(s);
    write_summary();
    report_segment_faults(status);
}

}  // namespace pilecap::echo
