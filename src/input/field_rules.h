// The rules of the deck's fields: for each field whose value the engine can
// use only within a set of codes, a sign or a range, one row of one table.
// The reader applies a field's row right after the record that holds it: a
// value outside its rule is refused at the line just read (run status 46),
// the message naming the field, the value and what the field may be; a value
// the engine can use but that is seldom meant (a friction angle above 50
// degrees) is warned of on the results report and the runtime log, naming
// its line. Where a field's rule holds only with another field (a flag, an
// option, the axial model, whether a pile uses the set), the row names the
// check beside the read that applies it, and the reader applies the row only
// there. The deck manual lists the same rows (docs/input-deck.md, "Ranges of
// the fields"), and a test compares the two.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "input/input_reader.h"
#include "input/layers.h"

namespace pilecap::input {

enum class Field {
    AnalysisType,
    GroupReductionOption,
    CapPassiveIncrements,
    FlexibleCapThickness,
    FlexibleCapModulus,
    FlexibleCapPoisson,
    StaticLoading,
    CapIterationLimit,
    PileIterationLimit,
    CapTolerance,
    PileTolerance,
    AltDeflectionTolerance,
    AltRotationTolerance,
    TargetMethod,
    BendingResistanceFactor,
    ShearResistanceFactor,
    SetDepth,
    HeadConnection,
    IdenticalPiles,
    RotationalSpring,
    RowSpacing,
    PMultiplier,
    YMultiplier,
    PileLength,
    Installation,
    SectionFrom,
    SectionShape,
    NonlinearType,
    Diameter,
    BottomDiameter,
    ShearModulus,
    Area,
    InertiaZ,
    InertiaY,
    TorsionalRigidity,
    MomentCapacity,
    ShearCapacity,
    YoungModulus,
    Perimeter,
    SoilCriterion,
    UnitWeight,
    Cohesion,
    FrictionAngle,
    SubgradeModulus,
    RockModulus,
    E50,
    JFactor,
    SideFriction,
    TipResistance,
    FactorDepth,
    PFactor,
    YFactor,
    GlobalMoveDepth,
};

struct FieldRule {
    Field field;
    const char* name;     // the field as the messages and the manual name it
    const char* section;  // the deck section that holds it, as the manual numbers it
    double lo;            // lowest value (-infinity: none)
    bool lo_open;         // the value must lie above lo, not at it
    double hi;            // highest value (+infinity: none)
    bool hi_open;         // the value must lie below hi, not at it
    bool whole;           // a code: whole numbers only, lo..hi
    bool ordered;         // a depth table: no point above (shallower than) the point before it
    double warn_above;    // above this the value is possible but unusual (+infinity: never)
    bool warn_zero;       // 0 is possible but unusual
    const char* fault;    // the words of a refusal where they are not the range's own, else ""
    const char* check;    // the check beside the read that holds the rule to another field, else ""
};

inline constexpr double NO_BOUND = std::numeric_limits<double>::infinity();

// Every row, one per field.
std::span<const FieldRule> field_rules();
const FieldRule& field_rule(Field f);

// What a field may be ("1 TO 14", "0 OR MORE", "ABOVE 0 AND AT MOST 1"),
// and above what it is warned of ("" when never).
std::string allowed_text(const FieldRule& rule);
std::string unusual_text(const FieldRule& rule);

// Applies the rule of `field` to the value `v` of the item `item` (the
// field's name and its owner, "FRICTION ANGLE OF ROW 1 OF SOIL LAYER 2")
// read in the record just read. Outside the rule: refused
// (ST_INPUT_INVALID) with "item: v IS ...; IT MAY BE ...", false. Where the
// value is unusual (and `warn`): a warning naming the line, the item and the
// value, true.
bool field_ok(Reader& r, Field field, double v, const std::string& item, bool warn = true);
// The item of a field's own name: "NAME OF owner".
std::string field_item(Field field, const std::string& owner);

// A depth table: a depth shallower than the point before it is refused at
// the line just read (equal depths, a step, stand).
bool depth_order_ok(Reader& r, Field field, double previous, double depth, const std::string& item);

}  // namespace pilecap::input
