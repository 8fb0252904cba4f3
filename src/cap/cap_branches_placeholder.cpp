// Stand-ins for the branches of the 3D group solver that have routines of
// their own: each adds nothing, so that a rigid cap on piles alone is
// analysed. The flexible cap does no analysis; the point-of-definition
// system is not used (the driver's load at the origin is solved for); the
// estimation and pushover endings write no records and a target-deflection
// point takes the ordinary ending, reporting the displacement it reached.
#include "cap/cap_branches.h"

#include "model/estimation_state.h"

namespace pilecap {

void SLABRUN(CapVector& load) { (void)load; }

void REDFACCOMB(const CapVector& u, const CapVector& load, std::int32_t iteration, std::int32_t pure_torsion) {
    (void)u, (void)load, (void)iteration, (void)pure_torsion;
}

void REDFACSTIFF(double* k_term, const CapVector& u, const CapVector& du, const CapVector& load,
                 std::int32_t iteration, std::int32_t method_flag, std::int32_t pure_torsion, std::int32_t& status) {
    (void)u, (void)du, (void)load, (void)iteration, (void)method_flag, (void)pure_torsion, (void)status;
    for (int k = 0; k < 36; ++k) k_term[k] = 0.0;
}

void CAPPASSIVE(double* force, const CapVector& u, std::int32_t& status) {
    (void)u, (void)status;
    for (int k = 0; k < 6; ++k) force[k] = 0.0;
}

void CAPPASSTIFF(double* k, const CapVector& u, const CapVector& du, std::int32_t iteration,
                 std::int32_t method_flag, std::int32_t& status) {
    (void)u, (void)du, (void)iteration, (void)method_flag, (void)status;
    for (int m = 0; m < 36; ++m) k[m] = 0.0;
}

void CAPSPFORCE(double* force, const CapVector& u, std::int32_t& status) { CAPPASSIVE(force, u, status); }

void CAPSPSTIFF(double* k, const CapVector& u, const CapVector& du, std::int32_t iteration,
                std::int32_t method_flag, std::int32_t& status) {
    CAPPASSTIFF(k, u, du, iteration, method_flag, status);
}

void CAPSPFORCE2D(double* force, const double* u, std::int32_t& status) {
    (void)u, (void)status;
    for (int k = 0; k < 3; ++k) force[k] = 0.0;
}

bool point_increment(CapSolveWork& w, std::int32_t& singular) {
    (void)w;
    singular = 0;
    return false;
}

void point_table(CapSolveWork& w, CapVector& load, const CapVector& point_xyz) { (void)w, (void)load, (void)point_xyz; }

void pushover_failure_note() {}

void pushover_ending(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                     const CapVector& load) {
    (void)status;
    load_out = load;
    disp_out = w.u;
}

bool target_ending(CapSolveWork& w, std::int32_t& status, CapVector& load_out, CapVector& disp_out,
                   const CapVector& load) {
    (void)status;
    EstimationState& e = estimation;
    load_out = load;
    disp_out = w.u;
    if (e.target_state != TARGET_LAST) e.target_state = TARGET_DONE;
    return true;
}

}  // namespace pilecap
