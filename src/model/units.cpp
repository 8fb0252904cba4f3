// Unit conversions. Each factor is applied as its own step, in the order the
// reports and the input pass expect, so a value converted in and out again
// follows the same floating-point path everywhere.
#include "model/units.h"

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {
// Converts single values by fixed factors, in two families. The upper-case functions read the unit
// system from run_control at each call, so it must be set before they are used. The functions
// named after an English unit take the system as an argument and scale only for SI, through
// english().
bool si() { return run_control.units_system == UNITS_SI; }
// The flag counts only together with English units; in any other system the kips conversions
// return x unchanged.
bool kips() { return run_control.units_system == UNITS_ENGLISH && run_control.force_in_kips == 1; }
}  // namespace

double LBTOKIPS(double x) { return kips() ? x / 1000.0 : x; }
double KIPSTOLB(double x) { return kips() ? x * 1000.0 : x; }
// Tests for "not SI", so a generic run is divided by 12 as well: 30 becomes 2.5.
double INTOFT(double x) { return si() ? x : x / 12.0; }
double PSITOPSF(double x) { return si() ? x : x * 12.0 * 12.0; }
double PCITOPCF(double x) { return si() ? x : x * 12.0 * 12.0 * 12.0; }
double MTOMM(double x) { return si() ? x * 1000.0 : x; }
double M2TOMM2(double x) { return si() ? x * 1000.0 * 1000.0 : x; }
double M4TOMM4(double x) { return si() ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x; }

double FTTOIN(double x) { return si() ? x : x * 12.0; }
double PSFTOPSI(double x) { return si() ? x : x / 12.0 / 12.0; }
double PCFTOPCI(double x) { return si() ? x : x / 12.0 / 12.0 / 12.0; }
double MMTOM(double x) { return si() ? x / 1000.0 : x; }
double MM2TOM2(double x) { return si() ? x / 1000.0 / 1000.0 : x; }
double MM4TOM4(double x) { return si() ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x; }

namespace {
// About 6.894757 kPa per psi: the pound-force in kilonewtons over the square inch in square
// metres. The next two constants divide by the cubed inch and by the inch.
constexpr double PSI_KPA = POUND_KILONEWTONS / (INCH_METRES * INCH_METRES);
constexpr double PCI_KN_M3 = POUND_KILONEWTONS / (INCH_METRES * INCH_METRES * INCH_METRES);
constexpr double LB_IN_KN_M = POUND_KILONEWTONS / INCH_METRES;
// Generic units pass through untouched like English ones, since only UNITS_SI applies the factor.
double english(double x, std::int32_t units_system, double si_factor) {
    return units_system == UNITS_SI ? x * si_factor : x;
}
}  // namespace

double length_from_inches(double x, std::int32_t units) { return english(x, units, INCH_METRES); }
double area_from_square_inches(double x, std::int32_t units) {
    return english(x, units, INCH_METRES * INCH_METRES);
}
double force_from_pounds(double x, std::int32_t units) { return english(x, units, POUND_KILONEWTONS); }
double stress_from_psi(double x, std::int32_t units) { return english(x, units, PSI_KPA); }
double unit_weight_from_pci(double x, std::int32_t units) { return english(x, units, PCI_KN_M3); }
double line_load_from_pounds_per_inch(double x, std::int32_t units) { return english(x, units, LB_IN_KN_M); }

}  // namespace pilecap::model
