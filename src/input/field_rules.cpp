// The table of the deck's field rules and the checks that apply a row.
#include "input/field_rules.h"

#include <array>
#include <cmath>

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "input/layers.h"

namespace pilecap::input {

namespace {

// Marks an absent bound or warning limit. The text functions compare with it to choose their
// wording, and a comparison such as v > INF is false for every v, which switches the warning off.
constexpr double INF = NO_BOUND;

// Row builders: a code (whole numbers lo..hi), a range of reals, a depth
// table's order.
constexpr FieldRule code(Field f, const char* name, const char* section, double lo, double hi,
                         const char* check = "", const char* fault = "") {
    // The values follow the member order of FieldRule, where fault stands before check, while the
    // builders take check first. Both are const char*, so swapping them would still compile and
    // put the condition into the refusal message.
    return {f, name, section, lo, false, hi, false, true, false, INF, false, fault, check};
}
constexpr FieldRule at_least(Field f, const char* name, const char* section, double lo, const char* check = "") {
    return {f, name, section, lo, false, INF, false, false, false, INF, false, "", check};
}
constexpr FieldRule above(Field f, const char* name, const char* section, double lo, const char* check = "",
                          const char* fault = "") {
    // The true after lo opens the lower bound: a length of exactly 0 is refused here, whereas
    // at_least accepts it.
    return {f, name, section, lo, true, INF, false, false, false, INF, false, fault, check};
}
constexpr FieldRule ordered(Field f, const char* name, const char* section, const char* check = "") {
    // Both bounds stay infinite because the rule depends on the previous point, which a single
    // value cannot show. depth_order_ok makes that comparison; inside() lets every value of such a
    // row through.
    return {f, name, section, -INF, false, INF, false, false, true, INF, false, "", check};
}
// This and the next three functions change a copy of a row and return it, so they can be nested
// inside the table. The friction angle starts as at_least 0, gains an open upper bound of 90, then
// a warning above 50: 50 passes silently, 55 is warned of and 90 is refused.
constexpr FieldRule warned_above(FieldRule r, double w) {
    r.warn_above = w;
    return r;
}
constexpr FieldRule warned_at_zero(FieldRule r) {
    r.warn_zero = true;
    return r;
}
constexpr FieldRule below(FieldRule r, double hi, bool open) {
    r.hi = hi;
    r.hi_open = open;
    return r;
}
// Used on rows without an upper bound. Such a row is whole but has hi at INF, so it is worded by
// its lower bound ("1 OR MORE") and not as a list of codes.
constexpr FieldRule whole(FieldRule r) {
    r.whole = true;
    return r;
}

// Text only: nothing in these checks evaluates a row's condition, so the caller has to test it
// before applying the row.
constexpr const char* USED_SET = "only in a set that a pile uses";

// One row per field, in the order of the deck.
const FieldRule RULES[] = {
    code(Field::AnalysisType, "ANALYSIS TYPE (ITEM 2 OF THE CONTROL LINE)", "2", 2, 3, "",
         "NOT 2 (TWO-DIMENSIONAL) OR 3 (THREE-DIMENSIONAL)"),
    code(Field::GroupReductionOption, "GROUP REDUCTION OPTION (ITEM 8 OF THE CONTROL LINE)", "2", 0, 4, "",
         "OUTSIDE THE RANGE 0 TO 4"),
    code(Field::CapPassiveIncrements, "INCREMENTS OF THE CAP PASSIVE MODEL", "3", 1, MAX_INCREMENTS,
         "only with an embedded cap (switch 3 of 1 or more)"),
    above(Field::FlexibleCapThickness, "CAP THICKNESS OF THE FLEXIBLE CAP", "3", 0,
          "only with a flexible cap (switch 4 above 0)"),
    above(Field::FlexibleCapModulus, "YOUNG'S MODULUS OF THE FLEXIBLE CAP", "3", 0),
    below(above(Field::FlexibleCapPoisson, "POISSON'S RATIO OF THE FLEXIBLE CAP", "3", -1, "",
                "OUTSIDE THE RANGE -1 TO 0.5"),
          0.5, true),
    code(Field::StaticLoading, "STATIC LOADING", "4, 5", 0, 1),
    whole(at_least(Field::CapIterationLimit, "CAP ITERATION LIMIT", "4, 5", 1)),
    whole(at_least(Field::PileIterationLimit, "PILE ITERATION LIMIT", "4, 5", 1)),
    at_least(Field::CapTolerance, "CAP TOLERANCE", "4, 5", 0),
    at_least(Field::PileTolerance, "PILE TOLERANCE", "4, 5", 0),
    at_least(Field::AltDeflectionTolerance, "ALTERNATIVE DEFLECTION TOLERANCE", "4, 5", 0),
    at_least(Field::AltRotationTolerance, "ALTERNATIVE ROTATION TOLERANCE", "4, 5", 0),
    code(Field::TargetMethod, "TARGET METHOD", "4", 0, 1,
         "only in the parameters of a stiffness estimation (11 or more, more than 12 values)"),
    warned_above(at_least(Field::BendingResistanceFactor, "BENDING RESISTANCE FACTOR", "5", 0,
                          "and above 0 where a cross section gives a moment capacity"),
                 1),
    warned_above(at_least(Field::ShearResistanceFactor, "SHEAR RESISTANCE FACTOR", "5", 0,
                          "and above 0 where a cross section gives a shear capacity"),
                 1),
    ordered(Field::SetDepth, "DEPTH", "6, 7", "only in a set that a load case names"),
    code(Field::HeadConnection, "HEAD CONNECTION", "8", 1, 3),
    whole(at_least(Field::IdenticalPiles, "NUMBER OF IDENTICAL PILES", "8", 1)),
    at_least(Field::RotationalSpring, "ROTATIONAL SPRING", "8", 0, "only where the head connection is 3"),
    at_least(Field::RowSpacing, "SPACING", "8", 0,
             "and above 0 for a 2D row of more than one pile under group reduction option 1 or 3"),
    at_least(Field::PMultiplier, "P-MULTIPLIER", "8", 0, "along z only with group reduction option 2 or 4"),
    above(Field::YMultiplier, "Y-MULTIPLIER", "8", 0, "along z only with group reduction option 2 or 4"),
    above(Field::PileLength, "PILE LENGTH", "9", 0, "", "NOT GREATER THAN ZERO"),
    code(Field::Installation, "INSTALLATION", "9", 1, 2, USED_SET),
    ordered(Field::SectionFrom, "TOP OF A LENGTH SECTION", "9"),
    code(Field::SectionShape, "SECTION SHAPE", "10", 0, 5),
    code(Field::NonlinearType, "NONLINEAR SECTION TYPE", "10", 1, 10),
    above(Field::Diameter, "DIAMETER", "10", 0, "", "NOT GREATER THAN ZERO"),
    at_least(Field::BottomDiameter, "DIAMETER AT THE BOTTOM", "10", 0),
    at_least(Field::ShearModulus, "SHEAR MODULUS", "10", 0),
    warned_at_zero(at_least(Field::Area, "AREA", "10", 0)),
    at_least(Field::InertiaZ, "MOMENT OF INERTIA IZ", "10", 0),
    at_least(Field::InertiaY, "MOMENT OF INERTIA IY", "10", 0),
    at_least(Field::TorsionalRigidity, "TORSIONAL RIGIDITY GJ", "10", 0),
    at_least(Field::MomentCapacity, "MOMENT CAPACITY", "10", 0,
             "and above 0 where the moment-capacity flag is 1 (about y too in 3D)"),
    at_least(Field::ShearCapacity, "SHEAR CAPACITY", "10", 0),
    at_least(Field::YoungModulus, "YOUNG'S MODULUS", "10", 0, "and above 0 in a cross section that a pile uses"),
    at_least(Field::Perimeter, "PERIMETER", "10", 0),
    code(Field::SoilCriterion, "SOIL CRITERION", "11", 1, 14),
    at_least(Field::UnitWeight, "UNIT WEIGHT", "11", 0),
    at_least(Field::Cohesion, "COHESION", "11", 0),
    warned_above(below(at_least(Field::FrictionAngle, "FRICTION ANGLE", "11", 0), 90, true), 50),
    at_least(Field::SubgradeModulus, "SUBGRADE MODULUS K", "11", 0),
    at_least(Field::RockModulus, "ROCK MODULUS ER", "11", 0),
    at_least(Field::E50, "E50", "11", 0),
    at_least(Field::JFactor, "J FACTOR", "11", 0),
    at_least(Field::SideFriction, "SIDE FRICTION", "11", 0),
    at_least(Field::TipResistance, "TIP RESISTANCE", "11", 0),
    ordered(Field::FactorDepth, "DEPTH OF A FACTOR POINT", "21", USED_SET),
    at_least(Field::PFactor, "P-FACTOR", "21", 0, USED_SET),
    above(Field::YFactor, "Y-FACTOR", "21", 0, USED_SET),
    ordered(Field::GlobalMoveDepth, "DEPTH OF A MOVEMENT POINT", "22"),
};

std::string num(double v) { return value_text(v); }

// "1 OR 2", "1, 2 OR 3", "1 TO 14".
std::string code_text(const FieldRule& r) {
    // The count of steps between the bounds picks the form: 0 to 1 gives "0 OR 1", 1 to 3 gives
    // "1, 2 OR 3", and 0 to 4 gives "0 TO 4". Both bounds must be finite, which the callers test
    // first.
    const double n = r.hi - r.lo;
    if (n == 0) return num(r.lo);
    if (n == 1) return num(r.lo) + " OR " + num(r.hi);
    if (n == 2) return num(r.lo) + ", " + num(r.lo + 1) + " OR " + num(r.hi);
    return num(r.lo) + " TO " + num(r.hi);
}

std::string lower_text(const FieldRule& r) {
    return r.lo_open ? "ABOVE " + num(r.lo) : num(r.lo) + " OR MORE";
}

std::string upper_text(const FieldRule& r) { return r.hi_open ? "BELOW " + num(r.hi) : "AT MOST " + num(r.hi); }

// Why v breaks the rule, after "v IS ": the row's own words, or those of
// a code ("NOT 1 OR 2", "OUTSIDE THE RANGE 1 TO 14"), which name what the
// field may be; else the bound it passes ("NEGATIVE", "NOT ABOVE 0"),
// followed by what it may be.
std::string fault_text(const FieldRule& r, double v) {
    // A row's own words stand alone, without the "IT MAY BE" part, so they have to tell the user
    // what is allowed.
    if (r.fault[0] != '\0') return r.fault;
    const std::string may = "; IT MAY BE " + allowed_text(r);
    if (r.whole && r.hi != INF && r.lo != -INF) {
        // The limit of 2 matches code_text, which writes "TO" for wider spans; "OUTSIDE THE RANGE"
        // would not read well before "1 OR 2".
        const std::string codes = (r.hi - r.lo > 2 ? "OUTSIDE THE RANGE " : "NOT ") + code_text(r);
        // A fraction between the bounds gets its own words, since naming the range would not
        // explain the refusal: 1.5 for codes 1 to 2 is "NOT A WHOLE NUMBER", while 2.5 is "NOT 1
        // OR 2".
        return v != std::trunc(v) && v >= r.lo && v <= r.hi ? "NOT A WHOLE NUMBER" + may : codes;
    }
    if (r.whole && v != std::trunc(v)) return "NOT A WHOLE NUMBER" + may;
    // The same test as in inside(), so the two must change together. Past this point the lower
    // bound holds, and as the value was refused, the upper bound is what it broke.
    if (r.lo_open ? !(v > r.lo) : !(v >= r.lo)) {
        if (r.lo_open) return "NOT ABOVE " + num(r.lo) + may;
        return (r.lo == 0 ? std::string("NEGATIVE") : "BELOW " + num(r.lo)) + may;
    }
    return (r.hi_open ? "NOT BELOW " + num(r.hi) : "ABOVE " + num(r.hi)) + may;
}

bool inside(const FieldRule& r, double v) {
    // Must come first: the order of depths is judged elsewhere, and the bounds of these rows say
    // nothing.
    if (r.ordered) return true;
    if (r.whole && v != std::trunc(v)) return false;
    // Written as negated comparisons so that a NaN, for which every comparison is false, is
    // refused and does not slip through.
    if (r.lo_open ? !(v > r.lo) : !(v >= r.lo)) return false;
    return r.hi_open ? v < r.hi : v <= r.hi;
}

// Assumes that inside() has already accepted v. The limit itself is not unusual: a resistance
// factor of 1 passes and 1.1 is warned of.
bool unusual(const FieldRule& r, double v) { return v > r.warn_above || (r.warn_zero && v == 0.0); }

// The warning of an unusual value, on the results report and the runtime
// log, naming the line and the item as an input error does.
void warn_unusual(const Reader& r, const FieldRule& rule, double v, const std::string& item) {
    // A zero needs no bound in its text: an area of 0 reads "0, A VALUE SELDOM MEANT", a friction
    // angle of 55 "55 IS ABOVE 50, A VALUE SELDOM MEANT".
    const std::string why = rule.warn_zero && v == 0.0 ? "" : " IS ABOVE " + num(rule.warn_above);
    const std::string text = error_text(r, r.line(), item, num(v) + why + ", A VALUE SELDOM MEANT: IT IS USED AS GIVEN");
    constexpr const char* FMT = "(/,29X,'**** WARNING ****',/,5X,A)";
    for (const int unit : {U_RESULTS_REPORT, U_RUNTIME_LOG}) io::write(unit, FMT, {text});
}

}  // namespace

std::span<const FieldRule> field_rules() { return RULES; }

const FieldRule& field_rule(Field f) {
    // Rows are found by their field and not by position, so the order of the table need not follow
    // the enum.
    for (const FieldRule& r : RULES)
        if (r.field == f) return r;
    return RULES[0];  // every Field has its row (a test holds them to it)
}

std::string allowed_text(const FieldRule& r) {
    // Tested before the bounds, which are infinite on both sides here and would otherwise be
    // printed as a lower limit.
    if (r.ordered) return "AT OR BELOW THE POINT BEFORE IT";
    if (r.whole && r.lo != -INF && r.hi != INF) return code_text(r);
    // Also takes the whole-number rows without an upper bound, such as the iteration limits.
    if (r.hi == INF) return lower_text(r);
    if (r.lo == -INF) return upper_text(r);
    if (!r.lo_open && !r.hi_open) return num(r.lo) + " TO " + num(r.hi);
    // Reached with two finite bounds of which at least one is open: Poisson's ratio gives "ABOVE
    // -1 AND BELOW 0.5".
    return lower_text(r) + " AND " + upper_text(r);
}

std::string unusual_text(const FieldRule& r) {
    // Zero is tested first, so a row with both warnings would be described by its zero alone.
    if (r.warn_zero) return "0";
    if (r.warn_above != INF) return "ABOVE " + num(r.warn_above);
    return "";
}

std::string field_item(Field field, const std::string& owner) { return std::string(field_rule(field).name) + " OF " + owner; }

// Once the reader has failed, this returns false without a further message, so callers can chain
// checks with && and stop at the first refusal. A warning leaves the result true. For a
// depth-table field it accepts any value; depth_order_ok is the check that counts there.
bool field_ok(Reader& r, Field field, double v, const std::string& item, bool warn) {
    if (!r.ok()) return false;
    const FieldRule& rule = field_rule(field);
    if (!inside(rule, v)) {
        fail(r, ST_INPUT_INVALID, item, num(v) + " IS " + fault_text(rule, v));
        return false;
    }
    if (warn && unusual(rule, v)) warn_unusual(r, rule, v, item);
    return true;
}

// Depths grow downwards, so a smaller number is a shallower point: 4 after 5 is refused, 5 after 5
// stands. The caller skips the first point, which has none before it. The field serves only to
// word the message, not to choose the test.
bool depth_order_ok(Reader& r, Field field, double previous, double depth, const std::string& item) {
    if (!r.ok()) return false;
    if (!(depth < previous)) return true;
    fail(r, ST_INPUT_INVALID, item,
         num(depth) + " IS ABOVE THE POINT BEFORE IT AT " + num(previous) + "; IT MAY BE " +
             allowed_text(field_rule(field)));
    return false;
}

}  // namespace pilecap::input
