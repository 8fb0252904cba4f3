// Torsional response at the head of one pile of a 3D group: the torque read
// from the pile's torque-rotation curve for the head twist, the initial
// slope of that curve, and the torsion warning records queued on the
// pile-warning work file.
#pragma once

#include <cstdint>

#include "pile/axial_head.h"
#include "model/pile_job.h"
#include "pile/layers.h"

namespace pilecap::pile {

// Torque-rotation curve of pile i (user curve tr_curve > 0, else generated
// curve -tr_curve); a number outside its family gives a curve of no points.
HeadCurve torsion_curve_of(std::int32_t i);

// TORSRESP(job, i, torque, head_disp_local): torque for the twist
// head_disp_local(4). A twist beyond the curve holds the end torque
// (extend_axial_curves 1) or gives none, and queues a record when the job
// records warnings.
void TORSRESP(const PileJob& job, std::int32_t i, double& torque, const double* head_disp_local);

// TORSSLOPE: origin_slope of the pile's torque-rotation curve.
void TORSSLOPE(std::int32_t i, double& slope);

// False for a head pinned in either plane, which transmits no torque to the
// cap: its torque and its torsional stiffness are 0.
bool head_transmits_torque(std::int32_t i);

}  // namespace pilecap::pile
