// TABLE C, second half: envelope options of the load cases, the load
// combinations with their terms and controls, the envelope options of the
// combinations, and the sets of distributed load and soil movement.
#include <string>

#include "echo/table_c.h"
#include "model/input_records.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "model/case_control.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "echo/echo_report.h"
#include "echo/layers.h"

namespace pilecap::echo {

namespace {

// Writes the second half of TABLE C to the ECHO unit from the global model tables. TABLECCOMB
// fixes the section order: load-case envelopes, combinations, combination envelopes, then load and
// movement sets. A section whose count or envelope option is zero or less prints nothing, not even
// its heading. Table rows are built up field by field and need LINEENDWR to finish the line.
void combination_line(std::string_view fmt, std::initializer_list<io::Item> items = {}) { io::write(ECHO, fmt, items); }

void envelope_echo(const EnvelopeOptions& opt, std::string_view heading) {
    if (opt.envelope <= 0) return;
    combination_line(heading);
    print_option_echo(opt.print_option, opt.print_every_n, true);
}

// First 26 characters of the name of load case i; blank for a term naming no case.
std::string case_name_26(int i) {
    // The range test comes before load_cases(i) is read, so a term with case number 0 or one above
    // n_load_cases gives a blank name instead of an out-of-range access.
    std::string name = (i >= 1 && i <= n_load_cases && i <= MAX_LOAD_CASES) ? std::string(load_cases(i).name.text()) : std::string();
    // Padding or cutting to exactly 26 characters keeps the load factors aligned under their
    // heading.
    name.resize(26, ' ');
    return name;
}

void combination_echo(int c) {
    const LoadCombination& lc = load_combinations(c);
    combination_line("(/,5X,'LOAD COMB. : ',I5,/,5X,'COMB. NAME : ',A80)", {c, lc.name.text()});
    if (lc.not_analysed == 1) combination_line("(5X,'NOTE: LOAD COMB. WILL NOT BE ANALYZED')");
    combination_line("(5X,'BENDING RF : ',1P,G12.5,/,5X,'SHEAR RF   : ',1P,G12.5,/)", {lc.bending_rf, lc.shear_rf});
    if (lc.n_terms > 0) {
        combination_line("(5X,'  NL     LOAD NUMBER         LOAD NAME','                  LOAD FACTOR')");
        for (int k = 1; k <= lc.n_terms && k <= MAX_COMB_TERMS; ++k) {
            const CombinationTerm& t = lc.terms(k);
            // The closing backslash in the format holds the line open, so that REALWR puts the
            // factor on the same line and LINEENDWR ends it.
            combination_line("(5X,I4,I10,10X,A26,5X,\\)", {k, t.load_case, case_name_26(t.load_case)});
            REALWR(ECHO, 12, 5, t.factor);
            LINEENDWR(ECHO);
        }
    }
    CaseControl controls;
    // The combination's controls go into a CaseControl so that the printer shared with the load
    // cases can be used; false picks the node-step line without the blank.
    controls_of_combination(c, controls);
    control_lines_echo(controls, false);
}

void set_rows(int n, const double* depth, const double* value, bool force_per_length) {
    for (int k = 1; k <= n && k <= MAX_SET_POINTS; ++k) {
        BLANKWR(ECHO, 5);
        INTWR(ECHO, 4, k);
        BLANKWR(ECHO, 4);
        REALWR(ECHO, 12, 4, INTOFT(depth[k - 1]));
        BLANKWR(ECHO, 2);
        // Distributed loads are converted by LBTOKIPS, while soil movements are printed as stored.
        // Point k is element k - 1 of both arrays.
        REALWR(ECHO, 12, 4, force_per_length ? LBTOKIPS(value[k - 1]) : value[k - 1]);
        LINEENDWR(ECHO);
    }
}

void load_sets_echo() {
    const UnitLabels& u = unit_labels;
    const int n_sets = n_dist_load_sets < dist_load_sets.size() ? n_dist_load_sets : dist_load_sets.size();
    if (n_dist_load_sets > 0) {
        combination_line("(/,/,/,5X,'** SETS OF DISTRIBUTED LOAD **',/)");
        combination_line("(/,5X,'NUMBER OF SETS :',I5)", {n_dist_load_sets});
        for (int s = 1; s <= n_sets; ++s) {
            const DistributedLoadSet& set = dist_load_sets(s);
            combination_line("(/,5X,'DIST. LOAD SET : ',I5)", {s});
            // A set without points keeps its number line but gets no column headings or rows.
            if (set.n_points <= 0) continue;
            combination_line("(5X,'  NL           DEPTH         LOAD ')");
            combination_line("(5X,15X,'(',A2,')',8X,'(',A3,'/',A2,')')", {u.unit_len, u.unit_force, u.unit_disp});
            set_rows(set.n_points, set.depth.ptr(), set.load.ptr(), true);
        }
    }
    const int n_moves = n_soil_move_sets < soil_move_sets.size() ? n_soil_move_sets : soil_move_sets.size();
    if (n_soil_move_sets > 0) {
        combination_line("(/,/,/,5X,'** SETS OF SOIL MOVEMENT **',/)");
        combination_line("(/,5X,'NUMBER OF SETS :',I5)", {n_soil_move_sets});
        for (int s = 1; s <= n_moves; ++s) {
            const SoilMovementSet& set = soil_move_sets(s);
            combination_line("(/,5X,'SOIL MOVE. SET : ',I5)", {s});
            if (set.n_points <= 0) continue;
            combination_line("(5X,'  NL           DEPTH         MOVE ')");
            combination_line("(5X,15X,'(',A2,')',10X,'(',A2,')')", {u.unit_len, u.unit_disp});
            set_rows(set.n_points, set.depth.ptr(), set.movement.ptr(), false);
        }
    }
}

}  // namespace

void TABLECCOMB() {
    envelope_echo(case_envelope, "(/,/,5X,'** LOAD CASES ENVELOPES **',/)");
    if (n_combinations > 0) {
        combination_line("(/,/,/,5X,'** LOAD COMBINATIONS **',/)");
        combination_line("(/,5X,'NUMBER OF LOAD COMB. :',I5)", {n_combinations});
        for (int c = 1; c <= n_combinations && c <= MAX_LOAD_COMBINATIONS; ++c) combination_echo(c);
    }
    // This stands outside the n_combinations test, so the combination envelope options depend on
    // their own setting alone.
    envelope_echo(combination_envelope, "(/,/,5X,'** LOAD COMBINATION ENVELOPES **',/)");
    load_sets_echo();
}

}  // namespace pilecap::echo
