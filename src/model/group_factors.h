// Group reduction multipliers for closely spaced piles, per pile (rows
// 1..n_piles and the embedded-cap member). p_mult and y_mult are the pair the
// p-y curves apply; the _y and _z pairs are the factors for movement along y
// and along z that the 3D solver recombines by the direction of movement.
// Every factor is 1.0 until the pile rows of the input seed them.
#pragma once

#include "model/pile_table.h"
#include "model/table.h"
#include "model/layers.h"

namespace pilecap::model {

struct GroupFactors {
    Table1<double, PILE_SLOTS> p_mult;
    Table1<double, PILE_SLOTS> y_mult;
    Table1<double, PILE_SLOTS> p_mult_y;
    Table1<double, PILE_SLOTS> y_mult_y;
    Table1<double, PILE_SLOTS> p_mult_z;
    Table1<double, PILE_SLOTS> y_mult_z;
};

inline GroupFactors group_factors{};

// Renews the table and sets all six factors of every pile slot to 1.0 (no
// reduction).
inline void group_factors_default() {
    renew(group_factors);
    for (auto* t : {&group_factors.p_mult, &group_factors.y_mult, &group_factors.p_mult_y,
                    &group_factors.y_mult_y, &group_factors.p_mult_z, &group_factors.y_mult_z}) {
        t->data.fill(1.0);
    }
}

}  // namespace pilecap::model
