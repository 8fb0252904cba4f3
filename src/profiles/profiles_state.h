// The pile-head curve tables and kept lookups of a run: the load-transfer
// table of every property set (a large table of plain numbers, renewed by
// clearing its bytes, so the pages no run has written are never touched),
// the user and generated load-settlement and torque-rotation curves, and the
// bending stiffness kept per pile. One struct, renewed whole at the start of
// every run; each part keeps its plain name as a read-only reference into
// it, and only this layer writes, through profiles_state itself.
//
// The types are declared in load_settlement.h, torque_rotation.h and
// pile_sections.h; a file that uses the instances includes this header.
#pragma once

#include <type_traits>

#include "profiles/load_settlement.h"
#include "profiles/pile_sections.h"
#include "profiles/torque_rotation.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

static_assert(std::is_trivially_copyable_v<LoadTransferTable>, "LoadTransferTable is renewed by clearing its bytes");

// The parts renewed by renew().
struct ProfilesLists {
    LoadSettlementCurves load_settlement_curves;
    TorqueRotationCurves torque_rotation_curves;
    PileSectionStore pile_section_store;
};

struct ProfilesState {
    LoadTransferTable tables;
    ProfilesLists lists;
};

inline ProfilesState profiles_state{};

// Renews the whole state of the profiles (start of a run).
void reset_profiles_state();

inline const LoadTransferTable& load_transfer_table = profiles_state.tables;
inline const LoadSettlementCurves& load_settlement_curves = profiles_state.lists.load_settlement_curves;
inline const TorqueRotationCurves& torque_rotation_curves = profiles_state.lists.torque_rotation_curves;
inline const PileSectionStore& pile_section_store = profiles_state.lists.pile_section_store;

}  // namespace pilecap::profiles
