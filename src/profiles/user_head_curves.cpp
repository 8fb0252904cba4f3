// The user pile-head curves copied into the curve tables.
#include "profiles/user_head_curves.h"

#include "model/input_records.h"
#include "model/run_codes.h"
#include "profiles/profiles_state.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

// Fills the user columns of the load-settlement and torque-rotation tables, column c taking input
// curve c. build_user_head_curves picks the copies to run from run_control; a table whose copy is
// skipped keeps the n_user and points it already held.
void copy_user_axial_curves() {
    LoadSettlementCurves& C = profiles_state.lists.load_settlement_curves;
    C.n_user = n_user_axial_curves;
    for (int c = 1; c <= C.n_user; ++c) {
        C.n_points(c) = user_axial_curves(c).n_points;
        // The bound is read back from the table, so n_points(c) has to be stored before this loop.
        for (int k = 1; k <= C.n_points(c); ++k) {
            C.load(k, c) = user_axial_curves(c).load(k);
            C.displacement(k, c) = user_axial_curves(c).displacement(k);
        }
    }
}

void copy_user_torsion_curves() {
    TorqueRotationCurves& C = profiles_state.lists.torque_rotation_curves;
    C.n_user = n_user_torsion_curves;
    for (int c = 1; c <= C.n_user; ++c) {
        C.n_points(c) = user_torsion_curves(c).n_points;
        for (int k = 1; k <= C.n_points(c); ++k) {
            C.torque(k, c) = user_torsion_curves(c).torque(k);
            C.rotation(k, c) = user_torsion_curves(c).rotation(k);
        }
    }
}

}  // namespace

void build_user_head_curves() {
    if (run_control.user_axial_curves == 1) copy_user_axial_curves();
    // Torsion needs both conditions: in a 2D run a flag of 1 still copies nothing.
    if (run_control.analysis_type == ANALYSIS_3D && run_control.user_torsion_curves == 1) copy_user_torsion_curves();
}

}  // namespace pilecap::profiles
