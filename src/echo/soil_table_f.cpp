// TABLE F of the echo report: the soil layers with their criterion and their
// properties at the top and the bottom of each layer. A value the program
// estimates because the input gave 0 carries a letter mark, explained in the
// note block at the end of the table.
#include <numbers>
#include <string_view>

#include "echo/echo_tables.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "profiles/skin_tip_estimate.h"
#include "profiles/default_moduli.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// The marks of estimated values, in the order of the note block.
enum Mark { MARK_E, MARK_K, MARK_C, MARK_P, MARK_S, MARK_R, MARK_T, N_MARKS, NO_MARK = -1 };

constexpr std::string_view MARK_FORMAT[N_MARKS] = {
    "(' (E)',\\)", "(' (K)',\\)", "(' (C)',\\)", "(' (P)',\\)",
    "(' (S)',\\)", "(' (R)',\\)", "(' (T)',\\)"};

constexpr std::string_view NOTE_FORMAT[N_MARKS] = {
    "(5X,'           (E) STRAIN AT 50% STRESS')",
    "(5X,'           (K) P-Y SUBGRADE MODULUS for Static Loading')",
    "(5X,'           (C) P-Y SUBGRADE MODULUS for Cyclic Loading')",
    "(5X,'           (P) ULTIMATE UNIT SIDE FRICTION for ','Driven Piles')",
    "(5X,'           (S) ULTIMATE UNIT SIDE FRICTION for ','Drilled Shafts')",
    "(5X,'           (R) ULTIMATE UNIT TIP RESISTANCE for ','Driven Piles')",
    "(5X,'           (T) ULTIMATE UNIT TIP RESISTANCE for ','Drilled Shafts')"};

struct TableState {
    bool written[N_MARKS] = {};
};

// One value of a value line (REALWR(14, 5)) and the mark after it, or the
// four blanks that stand in for a missing mark between two values.
struct Cell {
    double value;
    int mark = NO_MARK;
};

void put_mark(TableState& st, int mark) {
    io::write(ECHO, MARK_FORMAT[mark]);
    st.written[mark] = true;
}

// Writes the top value, the bottom value and their marks, then ends the line.
void value_pair(TableState& st, Cell top, Cell bottom) {
    REALWR(ECHO, 14, 5, top.value);
    if (top.mark != NO_MARK) put_mark(st, top.mark);
    else BLANKWR(ECHO, 4);
    REALWR(ECHO, 14, 5, bottom.value);
    if (bottom.mark != NO_MARK) put_mark(st, bottom.mark);
    LINEENDWR(ECHO);
}

// Continuation line with one marked value under the top or the bottom column.
void continuation_one(TableState& st, bool under_bottom, double value, int mark) {
    BLANKWR(ECHO, 51);
    if (under_bottom) {
        BLANKWR(ECHO, 14);
        BLANKWR(ECHO, 4);
    }
    REALWR(ECHO, 14, 5, value);
    put_mark(st, mark);
    LINEENDWR(ECHO);
}

// Continuation line with both values marked.
void continuation_both(TableState& st, double top, double bottom, int mark) {
    BLANKWR(ECHO, 51);
    REALWR(ECHO, 14, 5, top);
    put_mark(st, mark);
    REALWR(ECHO, 14, 5, bottom);
    put_mark(st, mark);
    LINEENDWR(ECHO);
}

void table_line(std::string_view format) { io::write(ECHO, format); }

// Unit field "(force/length**n) " of a value line.
void unit_field(const std::string& length, const std::string& power) {
    const UnitLabels& u = unit_labels;
    io::write(ECHO, "('(',A3,A1,A2,A2,A1,') ',\\)",
              {u.unit_force, u.sym_slash, length, u.sym_pow, power});
}

double kips(double x) { return LBTOKIPS(x); }
double kips_per_area(double x) { return LBTOKIPS(PSITOPSF(x)); }

void criterion_text(std::int32_t code, int top, int bottom) {
    const SoilProfile& s = soil_profile;
    switch (code) {
        case 1: table_line("(9X,'THE SOIL IS A SOFT CLAY')"); break;
        case 2: table_line("(9X,'THE SOIL IS A STIFF CLAY WITH FREE WATER')"); break;
        case 3: table_line("(9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER')"); break;
        case 4: table_line("(9X,'THE SOIL IS A SAND')"); break;
        case 5: table_line("(9X,'THE SOIL-RESISTANCE CURVES SPECIFIED BY THE USER')"); break;
        case 6: table_line("(9X,'THE LAYER IS A VUGGY LIMESTONE')"); break;
        case 7: table_line("(9X,'THE SOIL IS A SILT')"); break;
        case 8: table_line("(9X,'THE SOIL IS A SAND USING API CRITERIA')"); break;
        case 9: table_line("(9X,'THE LAYER IS A WEAK ROCK')"); break;
        case 10:
            table_line("(9X,'THE SOIL IS A STIFF CLAY WITHOUT FREE WATER,',' USING INITIAL K VALUE')");
            break;
        case 11: table_line("(9X,'THE SOIL IS A LIQUEFIED SAND')"); break;
        case 12:
            if (s.cohesion(top) > 0.0 || s.cohesion(bottom) > 0.0)
                table_line("(9X,'THE SOIL IS AN ELASTIC SUBGRADE WITH MAXIMUM STRESS',' TRANSFER')");
            else
                table_line("(9X,'THE SOIL IS AN ELASTIC SUBGRADE')");
            break;
        case 13: table_line("(9X,'THE SOIL IS A SOFT CLAY WITH USER DEFINED J')"); break;
        case 14: table_line("(9X,'THE SOIL IS A MOD. SOFT CLAY WITH INITIAL K VALUE')"); break;
        default: break;
    }
}

bool has_code(std::int32_t code, std::initializer_list<std::int32_t> codes) {
    for (std::int32_t c : codes) {
        if (c == code) return true;
    }
    return false;
}

// The p-y modulus line and its cyclic continuation (step of the k marks).
void subgrade_lines(TableState& st, std::int32_t code, int t, int b) {
    const SoilProfile& s = soil_profile;
    const std::int32_t units = run_control.units_system;
    double kT, kB, cT, cB;
    std::int32_t eT, eB, cyc;
    KUSED(s.cohesion(t), s.friction_angle(t), s.unit_weight(t), s.subgrade_modulus(t), kT, cT,
          units, code, eT, cyc);
    KUSED(s.cohesion(b), s.friction_angle(b), s.unit_weight(b), s.subgrade_modulus(b), kB, cB,
          units, code, eB, cyc);
    table_line("(8X,' P-Y SUBGRADE MODULUS          ',\\)");
    unit_field(unit_labels.unit_disp, unit_labels.sym_3);
    if (eT == 0 && eB == 0) {
        value_pair(st, {kips(s.subgrade_modulus(t))}, {kips(s.subgrade_modulus(b))});
        return;
    }
    value_pair(st, {kips(kT), eT ? MARK_K : NO_MARK}, {kips(kB), eB ? MARK_K : NO_MARK});
    if (code == 4 || code == 8) return;  // sands have no cyclic default
    if (eT && eB) continuation_both(st, kips(cT), kips(cB), MARK_C);
    else if (eT) continuation_one(st, false, kips(cT), MARK_C);
    else continuation_one(st, true, kips(cB), MARK_C);
}

void e50_line(TableState& st, std::int32_t code, int t, int b) {
    const SoilProfile& s = soil_profile;
    const std::int32_t units = run_control.units_system;
    double eT, eB;
    std::int32_t fT, fB;
    E50USED(s.cohesion(t), s.e50(t), eT, units, code, fT);
    E50USED(s.cohesion(b), s.e50(b), eB, units, code, fB);
    table_line("(8X,' STRAIN AT 50% STRESS          ',\\)");
    table_line("(8X,'    ',\\)");
    value_pair(st, {fT ? eT : s.e50(t), fT ? MARK_E : NO_MARK},
               {fB ? eB : s.e50(b), fB ? MARK_E : NO_MARK});
}

// Side friction or tip resistance with the estimates of a driven pile (mark
// P or R) and of a drilled shaft (mark S or T).
struct Estimates {
    std::int32_t flag_top, flag_bottom;
    double driven_top, drilled_top, driven_bottom, drilled_bottom;
    double stored_top, stored_bottom;
};

void estimate_lines(TableState& st, const Estimates& e, bool driven, bool drilled, int mark_driven,
                    int mark_drilled) {
    const auto v = kips_per_area;
    if (e.flag_top == 0 && e.flag_bottom == 0) {
        value_pair(st, {v(e.stored_top)}, {v(e.stored_bottom)});
        return;
    }
    const bool both = e.flag_top && e.flag_bottom;
    const int m = driven ? mark_driven : mark_drilled;
    const double top = driven ? e.driven_top : e.drilled_top;
    const double bottom = driven ? e.driven_bottom : e.drilled_bottom;
    if (both) value_pair(st, {v(top), m}, {v(bottom), m});
    else if (e.flag_top) value_pair(st, {v(top), m}, {v(e.stored_bottom)});
    else value_pair(st, {v(e.stored_top)}, {v(bottom), m});
    if (!(driven && drilled)) return;
    if (both) continuation_both(st, v(e.drilled_top), v(e.drilled_bottom), mark_drilled);
    else if (e.flag_top) continuation_one(st, false, v(e.drilled_top), mark_drilled);
    else continuation_one(st, true, v(e.drilled_bottom), mark_drilled);
}

// What the piles of the run are: driven, drilled, with a generated curve.
struct PileKinds {
    bool driven = false, drilled = false, generated_curve = false;
};

bool valid_set(std::int32_t p) { return p >= 1 && p <= MAX_PROPERTY_SETS; }

PileKinds pile_kinds() {
    PileKinds k;
    for (int i = 1; i <= n_piles; ++i) {
        const std::int32_t p = pile_table.property_set(i);
        if (pile_table.ls_curve(i) == 0) k.generated_curve = true;
        if (!valid_set(p)) continue;  // a pile without a property set has no installation
        if (property_sets.install_type(p) == 1) k.driven = true;
        if (property_sets.install_type(p) == 2) k.drilled = true;
    }
    return k;
}

bool tip_in_layer(double top, double bottom) {
    for (int i = 1; i <= n_piles; ++i) {
        const std::int32_t p = pile_table.property_set(i);
        if (!valid_set(p)) continue;
        const double tip = pile_table.cor_x(i) + property_sets.length(p);
        if (top <= tip && tip <= bottom) return true;
    }
    return false;
}

// The layer's number, criterion and depths, and its effective unit weight
// at the top (point t of the soil profile) and the bottom (point b).
void layer_heading(TableState& st, int l, std::int32_t code, int t, int b) {
    const SoilLayers& L = soil_layer_table;
    const UnitLabels& u = unit_labels;
    io::write(ECHO, "(/,9X,'LAYER',I3)", {std::int32_t{l}});
    criterion_text(code, t, b);
    table_line("(9X,'                              ',15X,' TOP OF LAYER    BOTTOM OF LAYER ')");
    table_line("(8X,' X COORDINATE                  ',\\)");
    io::write(ECHO, "(7X,'(',A2,') ',\\)", {u.unit_len});
    value_pair(st, {INTOFT(L.top(l))}, {INTOFT(L.bottom(l))});
    table_line("(8X,' EFFECTIVE UNIT WEIGHT         ',\\)");
    unit_field(u.unit_len, u.sym_3);
    value_pair(st, {kips(PCITOPCF(soil_profile.unit_weight(t)))}, {kips(PCITOPCF(soil_profile.unit_weight(b)))});
}

// The strength of the layer's criterion: undrained cohesion of the clays,
// compressive strength of the rocks, friction angle of the sands, then the
// subgrade modulus and the strain at 50 % stress where the criterion has
// them.
void strength_lines(TableState& st, std::int32_t code, int t, int b) {
    const SoilProfile& s = soil_profile;
    const UnitLabels& u = unit_labels;
    if (has_code(code, {1, 2, 3, 7, 10, 13, 14})) {
        table_line("(8X,' UNDRAINED COHESION, C         ',\\)");
        unit_field(u.unit_len, u.sym_2);
        value_pair(st, {kips_per_area(s.cohesion(t))}, {kips_per_area(s.cohesion(b))});
    }
    if (code == 6 || code == 9) {
        table_line("(8X,' UNIAXIAL COMPRESSIVE STRENGTH ',\\)");
        unit_field(u.unit_disp, u.sym_2);
        value_pair(st, {kips(s.cohesion(t))}, {kips(s.cohesion(b))});
    }
    if (has_code(code, {4, 7, 8})) {
        table_line("(8X,' FRICTION ANGLE                ',\\)");
        table_line("(2X,'(DEGREES) ',\\)");
        value_pair(st, {s.friction_angle(t) * 180.0 / std::numbers::pi},
                   {s.friction_angle(b) * 180.0 / std::numbers::pi});
    }
    if (has_code(code, {2, 4, 7, 8, 10, 14})) subgrade_lines(st, code, t, b);
    if (has_code(code, {1, 2, 3, 7, 10, 13, 14})) e50_line(st, code, t, b);
}

// The parameters of single criteria: the weak rock's modulus, KRM and RQD,
// the elastic subgrade's stress transfer and modulus, the J factor.
void criterion_parameter_lines(TableState& st, std::int32_t code, int t, int b) {
    const SoilProfile& s = soil_profile;
    const UnitLabels& u = unit_labels;
    if (code == 9) {
        table_line("(8X,' YOUNG MODULUS,ER              ',\\)");
        unit_field(u.unit_disp, u.sym_2);
        value_pair(st, {kips(s.rock_modulus(t))}, {kips(s.rock_modulus(b))});
        table_line("(8X,' KRM                           ',\\)");
        table_line("(8X,'    ',\\)");
        value_pair(st, {s.e50(t)}, {s.e50(b)});
        table_line("(8X,' RQD                           ',\\)");
        table_line("(8X,'(%) ',\\)");
        value_pair(st, {s.j_factor(t)}, {s.j_factor(b)});
    }
    if (code == 12) {
        if (s.cohesion(t) > 0.0 || s.cohesion(b) > 0.0) {
            table_line("(8X,' MAXIMUM STRESS TRANSFER       ',\\)");
            unit_field(u.unit_len, u.sym_2);
            value_pair(st, {kips_per_area(s.cohesion(t))}, {kips_per_area(s.cohesion(b))});
        }
        table_line("(8X,' ELASTIC SUBGRADE MODULUS      ',\\)");
        unit_field(u.unit_disp, u.sym_3);
        value_pair(st, {kips(s.subgrade_modulus(t))}, {kips(s.subgrade_modulus(b))});
    }
    if (code == 13 || code == 14) {
        table_line("(8X,' J FACTOR                      ',\\)");
        table_line("(8X,'    ',\\)");
        value_pair(st, {s.j_factor(t)}, {s.j_factor(b)});
    }
}

// Ultimate side friction and tip resistance at the top and bottom of layer
// l, estimated where the input gave zero and a pile has a generated curve;
// the tip estimate only where a pile tip lies in the layer. False when an
// estimate stopped the run.
bool resistance_lines(TableState& st, int l, std::int32_t code, const PileKinds& kinds, int t, int b,
                      std::int32_t& status) {
    const SoilLayers& L = soil_layer_table;
    const SoilProfile& s = soil_profile;
    const UnitLabels& u = unit_labels;
    Estimates side{0, 0, 0, 0, 0, 0, s.side_friction(t), s.side_friction(b)};
    Estimates tip{0, 0, 0, 0, 0, 0, s.tip_resistance(t), s.tip_resistance(b)};
    if (kinds.generated_curve) {
        SKINTIPEST(code, L.top(l), side.flag_top, side.driven_top, side.drilled_top, tip.flag_top,
                   tip.driven_top, tip.drilled_top, status);
        if (status != ST_OK) return false;
        SKINTIPEST(code, L.bottom(l), side.flag_bottom, side.driven_bottom, side.drilled_bottom,
                   tip.flag_bottom, tip.driven_bottom, tip.drilled_bottom, status);
        if (status != ST_OK) return false;
    }
    table_line("(8X,' ULTIMATE UNIT SIDE FRICTION   ',\\)");
    unit_field(u.unit_len, u.sym_2);
    estimate_lines(st, side, kinds.driven, kinds.drilled, MARK_P, MARK_S);
    table_line("(8X,' ULTIMATE UNIT TIP RESISTANCE  ',\\)");
    unit_field(u.unit_len, u.sym_2);
    if (!tip_in_layer(L.top(l), L.bottom(l))) tip.flag_top = tip.flag_bottom = 0;
    estimate_lines(st, tip, kinds.driven, kinds.drilled, MARK_R, MARK_T);
    return true;
}

// One layer of the table; false when an estimate stopped the run.
bool layer_block(TableState& st, int l, const PileKinds& kinds, std::int32_t& status) {
    const std::int32_t code = soil_layer_table.criterion(l);
    const int t = 2 * l - 1, b = 2 * l;
    layer_heading(st, l, code, t, b);
    strength_lines(st, code, t, b);
    criterion_parameter_lines(st, code, t, b);
    return resistance_lines(st, l, code, kinds, t, b, status);
}

void note_block(const TableState& st) {
    bool any = false;
    for (bool w : st.written) any = any || w;
    if (!any) return;
    table_line("(/,5X,'  Notes :  Program estimated values for listed parameters',/,5X,"
          "'           if zero input values were entered:')");
    for (int m = 0; m < N_MARKS; ++m) {
        if (st.written[m]) table_line(NOTE_FORMAT[m]);
    }
}

}  // namespace

// TABLEF(status): writes TABLE F on the echo report from the soil tables.
// Returns at once when the status is set on entry; an estimate that finds a
// depth beyond its curve stops the table with that status.
void TABLEF(std::int32_t& status) {
    if (status != ST_OK) return;
    const SoilLayers& L = soil_layer_table;
    table_line("(/,/,/,5X,'* TABLE F *   SOIL DATA')");
    if (L.n_layers == 0) {
        table_line("(/,5X,'  NO SOIL LAYERS DEFINED')");
        return;
    }
    table_line("(/,/,5X,'SOILS INFORMATION')");
    table_line("(/,8X,' GROUND SURFACE          =',\\)");
    REALWR(ECHO, 13, 5, INTOFT(L.top(1)));
    io::write(ECHO, "(' ',A3)", {unit_labels.unit_len3});
    io::write(ECHO, "(/,9X,I1,' LAYER(S) OF SOIL')", {L.n_layers});
    const PileKinds kinds = pile_kinds();
    TableState st;
    for (int l = 1; l <= L.n_layers; ++l) {
        if (!layer_block(st, l, kinds, status)) return;
    }
    note_block(st);
}

}  // namespace pilecap::echo
