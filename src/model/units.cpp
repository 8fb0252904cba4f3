// Unit conversions. Each factor is applied as its own step, in the order the
// reports and the input pass expect, so a value converted in and out again
// follows the same floating-point path everywhere.
#include "model/units.h"

#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {
bool si() { return run_control.units_system == UNITS_SI; }
bool kips() { return run_control.units_system == UNITS_ENGLISH && run_control.force_in_kips == 1; }
}  // namespace

double LBTOKIPS(double x) { return kips() ? x / 1000.0 : x; }
double KIPSTOLB(double x) { return kips() ? x * 1000.0 : x; }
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

}  // namespace pilecap::model
