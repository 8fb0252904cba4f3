// Head of the echo report (title, analysis type, options, unit system) and
// the pile-cap table.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "echo/echo_tables.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Threshold of the cap dimensions (1e-10 held in single precision).
constexpr double CAP_SIZE_EPS = f32(1e-10f);

void option_line(std::int32_t flag, const char* fmt) {
    // Only the value 1 counts as set; 0, 2 or a negative flag leaves no line and no gap in the
    // report.
    if (flag == 1) io::write(ECHO, fmt);
}

}  // namespace

// ECHOHEAD: the head of the echo report. No status.
void ECHOHEAD() {
    const RunControl& rc = run_control;
    io::write(ECHO, "(/,/)");
    io::write(ECHO, "(/,/,/,16X,'*****',5X,'INPUT INFORMATION',5X,'*****')");
    // The title is printed as twenty words of four characters.
    std::string title = input_title.title;
    // Works on a copy, padding a short title with blanks and cutting a long one. The last word
    // starts at character 76 and substr throws when its start is past the end, so TITLE_WIDTH must
    // not fall below 76; 80 fills all twenty words.
    title.resize(TITLE_WIDTH, ' ');
    // A view into title, which must not be resized or reassigned while the view is in use.
    const std::string_view text(title);
    std::vector<io::Item> words;
    // Word k covers characters 4k to 4k+3, so k = 2 takes characters 8 to 11, counted from 0.
    for (std::size_t k = 0; k < 20; ++k) words.emplace_back(text.substr(4 * k, 4));
    io::write(ECHO, "(/,/,5X,20A4)", std::span<const io::Item>(words));
    io::write(ECHO, "(/,5X,'ANALYSIS TYPE = ',I1,'D ANALYSIS',5X)", {rc.analysis_type});
    option_line(rc.batter_depth_adjust, "(/,5X,'ADJUST DEPTH FOR BATTER PILES')");
    option_line(rc.generate_axial_curves,
                "(/,5X,'GENERATE LOAD-DISP (AND T-R) CURVES BASED ON',' SOIL PROFILE')");
    option_line(rc.extend_axial_curves, "(/,5X,'EXTEND INTERPOLATION FOR L-DP (AND T-R) CURVES')");
    option_line(rc.nonsymmetric_sections, "(/,5X,'CONSIDER NON SYMMETRIC SECTIONS FOR NONLINEAR EI')");
    // Stays in place for any unit code other than the two tested below. Each name has four
    // characters to fill the A4 field.
    const char* system = "OPEN";
    if (rc.units_system == UNITS_ENGLISH) system = "ENGL";
    else if (rc.units_system == UNITS_SI) system = "METR";
    io::write(ECHO, "(/,5X,'UNITS SYSTEM  = ',A4)", {system});
}

namespace {

// Lines of the embedded cap's passive-resistance model.
void passive_model_lines() {
    const CapPassiveModel& m = cap_passive_model;
    const UnitLabels& L = unit_labels;
    const std::int32_t option = run_control.cap_passive_option;
    // TABLEB calls this for every positive option, so option 1 gets the embedded-cap note but no
    // model lines.
    if (option != 2 && option != 3) return;
    if (m.lateral_model == 0) {
        io::write(ECHO, "(5X,'- USING EQUIVALENT LATERAL LOAD')");
    } else {
        // The two texts differ only in the plural: springs for option 2, one spring for option 3.
        io::write(ECHO, option == 2 ? "(5X,'- USING EQUIVALENT LATERAL SPRINGS')"
                                    : "(5X,'- USING EQUIVALENT LATERAL SPRING')");
        io::write(ECHO, "(5X,'  INCREMENTS = ',I5)", {m.increments});
    }
    // Option 2 ends here; the soil model lines belong to option 3 alone.
    if (option != 3) return;
    if (m.soil_model == 0) {
        io::write(ECHO, "(5X,'- USE SOIL MODEL FROM SOIL DATA')");
    } else if (m.soil_model == 1) {
        io::write(ECHO, "(5X,'- USE FHD MODEL BASED ON SOIL ','PARAMETERS')");
    } else {
        // Reached for any soil_model other than 0 or 1, and the only case where the parameters
        // themselves are printed.
        io::write(ECHO, "(5X,'- USE FHD MODEL, PARAMETERS:    ')");
        // The items must follow the format field by field: three labels and k50, two labels and
        // f_ult, one label and y_max. The 1P scale factor stays in force to the end of the format,
        // so it is given once for all three numbers.
        io::write(ECHO,
                  "(5X,'  K50    (',A3,'/',A2,'/',A2,') = ',1P,G12.4,'   ',/,5X,'  F ULT  (',A3,'/',A2,"
                  "')    = ',G12.4,'   ',/,5X,'  Y MAX  (',A2,')        = ',G12.4)",
                  {L.unit_forcein, L.unit_disp, L.unit_disp, m.k50, L.unit_forcein, L.unit_disp, m.f_ult,
                   L.unit_disp, m.y_max});
    }
}

}  // namespace

// TABLEB: the pile-cap table, with the cap width as read. No status.
void TABLEB() {
    const PileCap& cap = pile_cap;
    const UnitLabels& L = unit_labels;
    const std::int32_t option = run_control.cap_passive_option;
    // The width as read: width_zz holds the derived width by now.
    if (option > 0 || cap.length_yy + cap.plan_width_zz + cap.thickness_xx > CAP_SIZE_EPS) {
        // Either an active option or a total size above the threshold opens the table. With option
        // 0 and all sizes zero nothing is printed; with option 0 and one real dimension the table
        // appears.
        io::write(ECHO, "(/,/,/,5X,'* TABLE B *  PILE CAP OPTIONS')");
        io::write(ECHO,
                  "(/,5X,'LENGTH,YY    ( ',A2,' ) = ',1P,G12.4,'   ',/,5X,'WIDTH, ZZ    ( ',A2,' ) = ',"
                  "G12.4,'   ',/,5X,'THICKNESS,XX ( ',A2,' ) = ',G12.4)",
                  {L.unit_len, INTOFT(cap.length_yy), L.unit_len, INTOFT(cap.plan_width_zz), L.unit_len,
                   INTOFT(cap.thickness_xx)});
        // A zero equivalent diameter drops this line rather than printing 0.
        if (cap.eq_diameter > 0.0) {
            io::write(ECHO, "(5X,'EQ. DIAMETER ( ',A2,' ) = ',1P,G12.4)", {L.unit_len, INTOFT(cap.eq_diameter)});
        }
        // Only given dimensions can lead here, so the note tells the reader that the sizes just
        // listed do not enter the analysis.
        if (option <= 0) {
            io::write(ECHO,
                      "(/,5X,'* PILE CAP DIMENSIONS ARE NOT CONSIDERED',/,5X,'  FOR THE PILE GROUP ANALYSIS ',/)");
        } else {
            io::write(ECHO,
                      "(/,5X,'* PILE CAP IS EMBEDDED AND PASSIVE EARTH',/,5X,'  RESISTANCE IN FRONT OF PILE CAP "
                      "WILL ','BE CONSIDERED',/)");
            passive_model_lines();
        }
    }
}

}  // namespace pilecap::echo
