// INPUTREAD: reads the input data file from its title to the last section
// present, and the title, control line and pile cap sections.
#include <array>

#include "model/input_foundation.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/shared_constants.h"
#include "model/unit_labels.h"
#include "io/file_units.h"
#include "input/field_rules.h"
#include "input/input_reader.h"
#include "input/report_heads.h"
#include "input/input_stages.h"
#include "input/layers.h"

namespace pilecap::input {

bool read_title(Reader& r) {
    r.section = "TITLE AND VERSION";
    if (!text_line(r, input_records.lists.input_title.title, "TITLE LINE", true)) return false;
    if (!text_line(r, input_records.lists.input_title.version_line, "VERSION LINE")) return false;
    // The title goes out as twenty words of four characters.
    std::array<std::string, 20> words;
    std::vector<io::Item> items;
    for (int k = 0; k < 20; ++k) {
        words[static_cast<std::size_t>(k)] = input_title.title.substr(static_cast<std::size_t>(4 * k), 4);
        items.emplace_back(words[static_cast<std::size_t>(k)]);
    }
    io::write(U_RUNTIME_LOG, "(/,12X,20A4,/,/)", items);
    io::write(U_RUNTIME_LOG, "(5X,'READING * TITLE AND VERSION')");
    return true;
}

namespace {

// Opens the curve-data file and sets the unit labels and column headings
// for the unit system and analysis type of the control line.
bool after_control(Reader& r) {
    const RunControl& c = run_control;
    const std::string path = file_path(L_CURVE_DATA);
    const bool opened = c.curve_export_binary != 0 ? io::open_binary_write(U_CURVE_DATA, path)
                                                   : io::open_unknown(U_CURVE_DATA, path, true);
    if (!opened) {
        r.status = ST_STARTUP_FILE;
        input_error_message = "CANNOT OPEN " + path + io::open_failure();
        add_status_detail("    " + input_error_message);
        return false;
    }
    const std::int32_t unit_switch = c.units_system == 2 ? -1 : (c.units_system == 1 ? 1 : 0);
    UNITLABELSET(unit_switch, c.force_in_kips);
    COLHEADSET(c.analysis_type);
    return true;
}

}  // namespace

bool read_control(Reader& r) {
    if (!header(r, "CONTROL LINE")) return false;
    RunControl& c = input_records.lists.run_control;
    if (!record(r, {c.units_system, c.analysis_type, c.cap_passive_option, c.flexible_cap_option,
                    c.user_py_curves, c.user_axial_curves, c.user_torsion_curves,
                    c.group_reduction_option, c.nonlinear_ei, c.nonsymmetric_sections,
                    c.print_axial_load_factor, c.print_py_curves, c.discarded, c.average_diameter,
                    c.batter_depth_adjust, c.layered_eq_depth, c.eq_depth_on_type_change,
                    c.generate_axial_curves, c.extend_axial_curves, c.force_in_kips,
                    c.depth_reduction_factors, c.global_soil_movement, c.curve_export,
                    c.curve_export_binary},
                "CONTROL RECORD"))
        return false;
    // Every section after the control line is laid out for a 2D or a 3D
    // analysis: with any other type the pile rows would not be read and the
    // records after them would be taken for the next sections. The group
    // factors know options 0 to 4 only; any other would be printed by no
    // table and combined by some routines and not others.
    if (!field_ok(r, Field::AnalysisType, c.analysis_type, field_rule(Field::AnalysisType).name) ||
        !field_ok(r, Field::GroupReductionOption, c.group_reduction_option,
                  field_rule(Field::GroupReductionOption).name))
        return false;
    c.predefined_move_y = 1.0;
    c.predefined_move_z = 1.0;
    if (c.group_reduction_option == 3 || c.group_reduction_option == 4) {
        if (!record(r, {c.predefined_move_y, c.predefined_move_z}, "PREDEFINED MOVEMENT")) return false;
    }
    return after_control(r);
}

namespace {

// The plate's material must exist: a modulus above 0 and a Poisson's ratio
// in (-1, 0.5), where the plate's elasticity is positive definite.
bool plate_material_ok(Reader& r, const FlexibleCapModel& f) {
    return field_ok(r, Field::FlexibleCapModulus, f.young_modulus, field_rule(Field::FlexibleCapModulus).name) &&
           field_ok(r, Field::FlexibleCapPoisson, f.poisson_ratio, field_rule(Field::FlexibleCapPoisson).name);
}

}  // namespace

bool read_pile_cap(Reader& r) {
    if (!header(r, "PILE CAP")) return false;
    PileCap& p = input_records.lists.pile_cap;
    std::int32_t nested_block = 0;
    if (!record(r, {p.length_yy, p.width_zz, p.thickness_xx, p.eq_diameter, p.reserved, nested_block},
                "CAP DIMENSIONS"))
        return false;
    if (!lengths_fit(r, {p.length_yy, p.width_zz, p.thickness_xx, p.eq_diameter}, "CAP DIMENSIONS")) return false;
    // The plate of a flexible cap is as thick as the cap.
    if (run_control.flexible_cap_option > 0 &&
        !field_ok(r, Field::FlexibleCapThickness, p.thickness_xx, field_rule(Field::FlexibleCapThickness).name))
        return false;
    if (nested_block == 1) {
        // A block of records that the analysis does not use: read past it.
        std::int32_t n = 0;
        if (!record1(r, n, "CAP BLOCK COUNT")) return false;
        for (int g = 1; g <= n; ++g) {
            std::int32_t m = 0;
            if (!record1(r, m, "CAP BLOCK GROUP COUNT")) return false;
            for (int k = 1; k <= m; ++k) {
                double unused = 0.0;
                if (!record1(r, unused, "CAP BLOCK VALUE")) return false;
            }
        }
    }
    CapPassiveModel& m = input_records.lists.cap_passive_model;
    m.lateral_model = 0;
    m.increments = 2;
    if (run_control.cap_passive_option == 2) {
        if (!record(r, {m.lateral_model, m.increments}, "CAP PASSIVE MODEL")) return false;
    } else if (run_control.cap_passive_option > 2) {
        if (!record(r, {m.lateral_model, m.soil_model, m.increments, m.k50, m.f_ult, m.y_max},
                    "CAP PASSIVE MODEL"))
            return false;
    }
    // Only the lateral models 0 and 1 give the embedded cap a resistance:
    // any other leaves it without one, which the run says on the results
    // report and the log.
    if (run_control.cap_passive_option >= 2 && m.lateral_model != 0 && m.lateral_model != 1) {
        constexpr const char* FMT =
            "(/,29X,'**** WARNING ****',/,5X,'LATERAL MODEL OF THE EMBEDDED CAP =',I5,"
            "', NEITHER 0 (EQUIVALENT',/,5X,'LATERAL LOAD) NOR 1 (EQUIVALENT LATERAL SPRINGS):',/,5X,"
            "'THE CAP GETS NO LATERAL RESISTANCE FROM THE SOIL.')";
        io::write(U_RESULTS_REPORT, FMT, {m.lateral_model});
        io::write(U_RUNTIME_LOG, FMT, {m.lateral_model});
    }
    // The cap member is divided into these increments (h = thickness / n):
    // at least one, and no more than a pile's node tables hold.
    if (run_control.cap_passive_option >= 1 &&
        !field_ok(r, Field::CapPassiveIncrements, m.increments, field_rule(Field::CapPassiveIncrements).name))
        return false;
    if (run_control.flexible_cap_option > 0) {
        FlexibleCapModel& f = input_records.lists.flexible_cap_model;
        if (!record(r, {f.origin_offset_y, f.origin_offset_z, f.n_elements_y, f.n_elements_z,
                        f.young_modulus, f.poisson_ratio},
                    "FLEXIBLE CAP MODEL"))
            return false;
        if (!plate_material_ok(r, f)) return false;
    }
    return true;
}

namespace {

// The shared constants and the defaults that every later stage reads.
void set_shared_constants() {
    SharedConstants& s = input_records.lists.shared_constants;
    s.pi = PI_SINGLE_3_14159;
    s.tol_1e5 = 1e-5;
    s.tol_1e6 = 1e-6;
    s.tol_1e14 = 1e-14;
}

}  // namespace

// INPUTREAD(status): reads InputDataFile (open on U_INPUT_DATA) section by
// section into the input records. status := 0 after the last section; an
// unreadable record gives ST_INPUT_READ_ERROR, a count above a capacity or
// an index outside its table ST_INPUT_CAPACITY, a value outside its allowed
// range ST_INPUT_INVALID, each with a message on the runtime log.
void INPUTREAD(std::int32_t& status) {
    input_error_message.clear();
    // The files of the run did not all open: there is nothing to read into.
    if (status != ST_OK) return;
    REPORTHEADS(status);
    if (status != ST_OK) return;
    set_shared_constants();
    input::Reader r{U_INPUT_DATA, status, {}, {}, {}, {}, {}, {}};
    status = ST_OK;
    const bool read = input::read_title(r) && input::read_control(r) && input::read_pile_cap(r) &&
                      input::read_load_cases(r) && input::read_combinations(r) &&
                      input::read_load_sets(r) && input::read_pile_groups(r) &&
                      input::read_pile_properties(r) && input::read_cross_sections(r) &&
                      input::read_soil_layers(r) && input::read_optional_tables(r) &&
                      input::check_pending(r) && input::check_piles(r) && input::check_uses(r);
    if (read) status = ST_OK;
}

}  // namespace pilecap::input
