// Elastic subgrade p-y line.
#include "py/elastic_subgrade.h"

#include "model/single_precision.h"
#include "model/unit_labels.h"
#include "model/units.h"
#include "py/criteria.h"
#include "py/node_rule.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "io/writers.h"
#include "py/layers.h"

namespace pilecap::py {

// Builds the p-y line of an elastic soil: the modulus slope D ES y, held at D ST once y reaches ST
// / ES, where both branches give the same value. prepare reads the soil at a node and stores an
// ElasticCurve in the curve slot. The resistance, zero-modulus, default-deflection and print
// callbacks take it from there, so prepare must succeed first. PYELASTIC ties the callbacks
// together for the evaluation.
double elastic_p(const ElasticCurve& c, double y) {
    if (c.st > 0.0 && !(y < c.st / c.es)) return c.D * c.st;
    return c.D * c.es * y;
}

// With a cap, point 11 falls on the corner ST / ES and point 17 at 1.6 times it, so the table
// shows the flat part too. Without one, point 17 is at 0.05 D.
double elastic_default_y(const ElasticCurve& c, int j) {
    double dy = c.st > 0.0 ? (c.st / c.es) / 10.0 : f32(0.003125f) * c.D;
    return (j - 1) * dy;
}

// ---------------------------------------------------------------- frame entry

namespace {
bool prepare(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    const PySoilSource& soil = *site.view->soil;
    std::int32_t st = 0;
    (void)soil.unit_weight_avg(site.x, st);  // read for its range check only
    if (st != 0) {
        // The caller's status is written only on failure; an earlier non-zero value survives a
        // good read.
        status = st;
        return false;
    }
    ElasticCurve c;
    c.st = soil.cohesion(site.x, st);  // the cohesion column holds ST for this criterion
    if (st != 0) {
        status = st;
        return false;
    }
    c.es = soil.k(site.x);
    c.D = site.D;
    // The line does not depend on depth, so the equivalent depth is simply the true depth.
    site.zeq = site.z;
    curve.put(c);
    return true;
}
double resistance(const PyCurveParams& curve, double y) { return elastic_p(curve.get<ElasticCurve>(), y); }
double zero_modulus(const PyCurveParams& curve) { return elastic_initial_modulus(curve.get<ElasticCurve>()); }
double default_y(const PyCurveParams& curve, int j) { return elastic_default_y(curve.get<ElasticCurve>(), j); }

void print_header(const PyCurveParams& curve, double z, double) {
    const ElasticCurve c = curve.get<ElasticCurve>();
    const UnitLabels& u = unit_labels;
    // The items must follow the format: twelve unit labels, four numbers, then four labels for the
    // Y and P columns.
    io::write(U_ECHO_REPORT,
              "(/,10X,'DEPTH BELOW GS',5X,'DIAM',8X,'ST',11X,'ES',/,16X,A2,12X,A2,6X,A3,A1,A2,A2,A1,5X,A3,A1,A2,A2,"
              "A1,1X,/,10X,F10.2,5X,F10.3,E11.2,3X,E11.2,/,/,38X,'Y',19X,'P',/,38X,A2,15X,A3,A1,A2)",
              {u.unit_len, u.unit_dim, u.unit_force, u.sym_slash, u.unit_disp, u.sym_pow, u.sym_2, u.unit_force,
               u.sym_slash, u.unit_disp, u.sym_pow, u.sym_3, INTOFT(z), MTOMM(c.D), LBTOKIPS(c.st), LBTOKIPS(c.es),
               u.unit_disp, u.unit_force, u.sym_slash, u.unit_disp});
}

void print_point(double y, double p) {
    BLANKWR(U_ECHO_REPORT, 21);
    REALWR(U_ECHO_REPORT, 20, 5, y);
    REALWR(U_ECHO_REPORT, 20, 5, LBTOKIPS(p));
    LINEENDWR(U_ECHO_REPORT);
    // The plot file gets p unconverted, unlike the report line above.
    io::write(U_PLOT_FILE, "(1P,1X,2(G15.8,2X))", {y, p});
}
}  // namespace

const PyCriterion PYELASTIC{.name = "ELASTIC SUBGRADE CRITERIA", .kind = 6, .cap_pass = false,
                            .stores_cap_p = false, .integration = PyIntegration::none, .prepare = prepare,
                            .resistance = resistance, .zero_modulus = zero_modulus, .default_y = default_y,
                            .print_header = print_header, .print_point = print_point,
                            .solution_nodes = solution_nodes<PYELASTIC>};

}  // namespace pilecap::py
