// The derived tables of the run: the tables built from the input records (in
// internal units) before the input is echoed, which every later stage reads.
// Their types are in derived_table_types.h. All of them are held in one
// struct, DerivedTables, renewed whole at the start of every run; each keeps
// its plain name as a read-only reference into it.
//
// Only the model layer (which builds them) and the run stage that calls the
// builders write them, through the struct object itself; every other layer
// reads them by their plain names.
#pragma once

#include <type_traits>

#include "model/derived_table_types.h"
#include "model/layers.h"

namespace pilecap::model {

// The large tables of plain numbers among the derived tables: renewed by
// clearing their bytes (renew_zeroed), so the pages no run has written are
// never touched.
struct DerivedPlainTables {
    PileTable pile_table;
    CapMember cap_member;
    PropertySet property_sets;
    PropertySegment property_segments;
    SectionMphiSets section_mphi_sets;
    SoilLayers soil_layer_table;
    SoilProfile soil_profile;
    UserPyCurves user_py_curves;
};
static_assert(std::is_trivially_copyable_v<DerivedPlainTables>,
              "DerivedPlainTables is renewed by clearing its bytes");

// The other derived tables (sized lists and texts): renewed by renew().
struct DerivedListTables {
    SegmentFaults segment_faults;
    MomentCurvature moment_curvature;
    UnitLabels unit_labels;
    ColumnHeads column_heads;
};

// Every derived table of the run.
struct DerivedTables {
    DerivedPlainTables tables;
    DerivedListTables lists;
};

inline DerivedTables derived_tables{};

// Renews every derived table to its start-of-run value (every number 0,
// every list and text empty): the whole of DerivedTables, so a table added
// to it later is renewed too.
void reset_derived_tables();

// The tables by their plain names, read-only.
inline const PileTable& pile_table = derived_tables.tables.pile_table;
inline const CapMember& cap_member = derived_tables.tables.cap_member;
inline const PropertySet& property_sets = derived_tables.tables.property_sets;
inline const PropertySegment& property_segments = derived_tables.tables.property_segments;
inline const SectionMphiSets& section_mphi_sets = derived_tables.tables.section_mphi_sets;
inline const SoilLayers& soil_layer_table = derived_tables.tables.soil_layer_table;
inline const SoilProfile& soil_profile = derived_tables.tables.soil_profile;
inline const UserPyCurves& user_py_curves = derived_tables.tables.user_py_curves;
inline const SegmentFaults& segment_faults = derived_tables.lists.segment_faults;
inline const MomentCurvature& moment_curvature = derived_tables.lists.moment_curvature;
inline const UnitLabels& unit_labels = derived_tables.lists.unit_labels;
inline const ColumnHeads& column_heads = derived_tables.lists.column_heads;

}  // namespace pilecap::model
