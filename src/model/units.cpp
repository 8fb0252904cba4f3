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

double LBTOKIPS(const double& x) { return kips() ? x / 1000.0 : x; }
double KIPSTOLB(const double& x) { return kips() ? x * 1000.0 : x; }
double INTOFT(const double& x) { return si() ? x : x / 12.0; }
double PSITOPSF(const double& x) { return si() ? x : x * 12.0 * 12.0; }
double PCITOPCF(const double& x) { return si() ? x : x * 12.0 * 12.0 * 12.0; }
double MTOMM(const double& x) { return si() ? x * 1000.0 : x; }
double M2TOMM2(const double& x) { return si() ? x * 1000.0 * 1000.0 : x; }
double M4TOMM4(const double& x) { return si() ? x * 1000.0 * 1000.0 * 1000.0 * 1000.0 : x; }

double FTTOIN(const double& x) { return si() ? x : x * 12.0; }
double PSFTOPSI(const double& x) { return si() ? x : x / 12.0 / 12.0; }
double PCFTOPCI(const double& x) { return si() ? x : x / 12.0 / 12.0 / 12.0; }
double MMTOM(const double& x) { return si() ? x / 1000.0 : x; }
double MM2TOM2(const double& x) { return si() ? x / 1000.0 / 1000.0 : x; }
double MM4TOM4(const double& x) { return si() ? x / 1000.0 / 1000.0 / 1000.0 / 1000.0 : x; }

}  // namespace pilecap::model
