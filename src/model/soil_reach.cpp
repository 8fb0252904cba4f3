// The piles against the soil profile (see soil_reach.h).
#include "model/soil_reach.h"

#include <array>
#include <charconv>
#include <cmath>

#include "model/derived_tables.h"
#include "model/input_records.h"
#include "model/pile_warnings.h"
#include "model/single_precision.h"
#include "model/units.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// The allowance of the node layout below the deepest layer bottom (1e-8
// held in single precision).
constexpr double BELOW_ALLOWANCE = f32(1e-8f);

// Both conditions are needed: with the switch at any value but 1, a positive set number in the
// table counts for nothing and the pile is treated as relying on the soil layers.
bool own_user_curves(std::int32_t i) { return run_control.user_py_curves == 1 && pile_table.py_set(i) > 0; }

// A coordinate in the deck's length unit, with its label.
std::string depth_text(double x) {
    // to_chars adds no terminating zero, so the text is built from the start of the buffer up to
    // the returned end pointer.
    std::array<char, 48> buf{};
    const auto end = std::to_chars(buf.data(), buf.data() + buf.size(), INTOFT(x), std::chars_format::fixed, 3).ptr;
    std::string label = unit_labels.unit_len;
    // Leading blanks go so that exactly one space parts number and unit; for an all-blank label
    // find_first_not_of gives npos, the erase empties it, and the number then stands alone.
    label.erase(0, label.find_first_not_of(' '));
    return std::string(buf.data(), end) + (label.empty() ? "" : " " + label);
}

}  // namespace

double pile_tip_depth(std::int32_t i) {
    const double length = property_sets.length(pile_table.property_set(i));
    // The slope is an angle in radians from the vertical: a length of 100 at slope 0.2 gives 100 *
    // cos(0.2) = 98.007, while with the switch off the full 100 counts as depth.
    const double vertical = run_control.batter_depth_adjust == 1 ? length * std::cos(pile_table.slope(i)) : length;
    return pile_table.head_depth(i) + vertical;
}

std::vector<std::string> piles_below_soil(bool own_curves_too) {
    std::vector<std::string> lines;
    const int n_layers = soil_layer_table.n_layers;
    if (n_layers < 1) return lines;
    const double bottom = soil_layer_table.bottom(n_layers);
    // Pile numbers start at 1, so first == 0 means none found yet; if piles 3, 5 and 8 qualify,
    // first ends as 3 and more as 2.
    int first = 0, more = 0;
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        if (!own_curves_too && own_user_curves(i)) continue;
        // X grows downward, so a larger value is deeper; a tip level with the layer bottom, or
        // below it by no more than the allowance, is not reported.
        if (!(pile_tip_depth(i) > bottom + BELOW_ALLOWANCE)) continue;
        if (first == 0) first = i;
        else ++more;
    }
    if (first == 0) return lines;
    lines.push_back("    PILE GROUP " + std::to_string(first) + ": ITS TIP AT X = " + depth_text(pile_tip_depth(first)) +
                    " LIES BELOW THE BOTTOM OF THE DEEPEST SOIL LAYER AT X = " + depth_text(bottom));
    if (more == 1) lines.push_back("    AND 1 MORE PILE GROUP REACHES BELOW IT");
    if (more > 1) lines.push_back("    AND " + std::to_string(more) + " MORE PILE GROUPS REACH BELOW IT");
    return lines;
}

namespace {

// "PILE GROUP i: HEAD AT X = ..., TIP AT X = ..., ABOVE THE TOP OF THE SOIL AT X = ...:"
std::string above_soil_text(std::int32_t i, double ground) {
    // The text carries no indent, since piles_above_soil puts its own blanks in front and the
    // warning's format supplies them with 5X.
    return "PILE GROUP " + std::to_string(i) + ": HEAD AT X = " + depth_text(pile_table.head_depth(i)) +
           ", TIP AT X = " + depth_text(pile_tip_depth(i)) + ", ABOVE THE TOP OF THE SOIL AT X = " +
           depth_text(ground) + ":";
}

}  // namespace

std::vector<std::string> piles_above_soil() {
    std::vector<std::string> lines;
    if (soil_layer_table.n_layers < 1) return lines;
    const double ground = soil_layer_table.top(1);
    int first = 0, more = 0;
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        // Piles with their own p-y curves are counted here too, unlike in warn_piles_above_soil; a
        // tip exactly at the ground line counts as reaching the soil.
        if (!(pile_tip_depth(i) < ground)) continue;
        if (first == 0) first = i;
        else ++more;
    }
    if (first == 0) return lines;
    lines.push_back("    " + above_soil_text(first, ground));
    lines.push_back("    NO SOIL LAYER REACHES THE PILE: ITS CURVES CANNOT BE GENERATED FROM THE SOIL");
    if (more == 1) lines.push_back("    AND 1 MORE PILE GROUP LIES ABOVE THE SOIL");
    if (more > 1) lines.push_back("    AND " + std::to_string(more) + " MORE PILE GROUPS LIE ABOVE THE SOIL");
    return lines;
}

void warn_piles_above_soil() {
    // Without a layer there is no ground line to compare with, so this returns before top(1) is
    // read.
    if (soil_layer_table.n_layers < 1) return;
    const double ground = soil_layer_table.top(1);
    for (std::int32_t i = 1; i <= n_piles; ++i) {
        const double tip = pile_tip_depth(i);
        if (own_user_curves(i) || !(tip < ground)) continue;
        const std::string text = above_soil_text(i, ground);
        for (int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG})
            io::write(unit,
                      "(/,29X,'**** WARNING ****',/,5X,A,/,5X,'NO SOIL LAYER REACHES THE PILE: IT GETS NO SOIL "
                      "RESISTANCE.')",
                      {text});
    }
}

}  // namespace pilecap::model
