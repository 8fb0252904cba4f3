// Start-of-run values of the input records.
#include "model/input_records.h"

#include "model/shared_constants.h"
#include "model/layers.h"

namespace pilecap::model {

void reset_input_records() {
    renew(input_title);
    renew(run_control);
    renew(pile_cap);
    renew(cap_passive_model);
    renew(flexible_cap_model);

    renew(n_load_cases);
    renew(analysis_refusal);
    renew(case_envelope);
    renew_zeroed(load_cases);
    renew(n_combinations);
    renew(combination_envelope);
    renew_zeroed(load_combinations);
    renew(n_dist_load_sets);
    renew(dist_load_sets);
    renew(n_soil_move_sets);
    renew(soil_move_sets);

    renew_zeroed(pile_group_2d);
    renew_zeroed(pile_group_3d);
    renew(n_piles);
    renew(n_property_sets);
    renew_zeroed(pile_properties);
    renew(n_cross_sections);
    renew(cross_sections);
    renew(n_soil_layers);
    renew(soil_layers);

    renew(n_py_print);
    renew(py_print_requests);
    renew(n_user_py_sets);
    renew_zeroed(user_py_sets);
    renew(n_ls_gen);
    renew(ls_gen_pile);
    renew(n_tr_gen);
    renew(tr_gen_pile);
    renew(n_user_axial_curves);
    renew_zeroed(user_axial_curves);
    renew(n_user_torsion_curves);
    renew_zeroed(user_torsion_curves);
    renew(n_mphi_sets);
    renew(mphi_sets);
    renew(n_section_mphi_blocks);
    renew(section_mphi_z);
    renew(section_mphi_y);
    renew(n_section_point_blocks);
    renew(section_points_z);
    renew(section_points_y);
    renew(n_py_modifier_sets);
    renew_zeroed(py_modifier_sets);
    renew(global_soil_movement);
    renew(curve_export_options);

    renew(shared_constants);
}

}  // namespace pilecap::model
