// The embedded pile cap as a short vertical member (CapMember in
// derived_table_types.h, one of the derived tables): its row of the pile table
// and its property set, and the derived cap width.
#pragma once

#include "model/derived_tables.h"
#include "model/layers.h"

namespace pilecap::model {

// Appends the cap member to the pile table as row n_piles + 1, with its head
// at min_cor_x - thickness (the cap sits above the highest pile head); its
// stick-up is measured to ground_top, the top of the first soil layer as known
// now, and is set again once the soil layers are built. `three_d` selects the
// 3D orientation angles.
void CAPMEMBERROW(double min_cor_x, double thickness, double ground_top, bool three_d);

// Sets the cap member's stick-up from the final ground surface (top of the
// first soil layer).
void CAPMEMBERGROUND(double ground_top);

// Builds property set `pc` for the cap member: one segment from 0 to the cap
// thickness, `n_increments` elements, moments of inertia equal to the cap
// width (the lateral width the cap presents to the soil), everything else 0.
void CAPMEMBERSET(int pc, double thickness, double width, int n_increments);

// The cap width the embedded-cap routines and the cap member's set read: the
// plan diagonal in 3D, replaced by the equivalent diameter of an embedded cap
// when one is given. The width as read stays in plan_width_zz (the pile-cap
// table and the plate model of the cap read it). Called once per run, before
// the cap member's set is built.
void derive_cap_width();

}  // namespace pilecap::model
