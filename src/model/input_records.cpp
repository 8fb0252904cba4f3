// Start-of-run values of the input records.
#include "model/input_records.h"

#include "model/shared_constants.h"

namespace pilecap {

void reset_input_records() {
    input_title = InputTitle{};
    run_control = RunControl{};
    pile_cap = PileCap{};
    cap_passive_model = CapPassiveModel{};
    flexible_cap_model = FlexibleCapModel{};

    n_load_cases = 0;
    analysis_refusal.clear();
    case_envelope = EnvelopeOptions{};
    load_cases.clear();
    n_combinations = 0;
    combination_envelope = EnvelopeOptions{};
    load_combinations.clear();
    n_dist_load_sets = 0;
    dist_load_sets.clear();
    n_soil_move_sets = 0;
    soil_move_sets.clear();

    pile_group_2d.n_groups = 0;
    pile_group_2d.rows.clear();
    pile_group_3d.n_groups = 0;
    pile_group_3d.rows.clear();
    n_piles = 0;
    n_property_sets = 0;
    pile_properties.clear();
    n_cross_sections = 0;
    cross_sections.clear();
    n_soil_layers = 0;
    soil_layers.clear();

    n_py_print = 0;
    py_print_requests.clear();
    n_user_py_sets = 0;
    user_py_sets.clear();
    n_ls_gen = 0;
    ls_gen_pile.clear();
    n_tr_gen = 0;
    tr_gen_pile.clear();
    n_user_axial_curves = 0;
    user_axial_curves.clear();
    n_user_torsion_curves = 0;
    user_torsion_curves.clear();
    n_mphi_sets = 0;
    mphi_sets.clear();
    n_section_mphi_blocks = 0;
    section_mphi_z.clear();
    section_mphi_y.clear();
    n_section_point_blocks = 0;
    section_points_z.clear();
    section_points_y.clear();
    n_py_modifier_sets = 0;
    py_modifier_sets.clear();
    global_soil_movement = GlobalSoilMovement{};
    curve_export_options = CurveExportOptions{};

    shared_constants = SharedConstants{};
}

}  // namespace pilecap
