// Elastic subgrade p-y line.
#include "py/elastic_subgrade.h"

namespace pilecap::py {

double elastic_p(const ElasticCurve& c, double y) {
    if (c.st > 0.0 && !(y < c.st / c.es)) return c.D * c.st;
    return c.D * c.es * y;
}

double elastic_default_y(const ElasticCurve& c, int j) {
    double dy = c.st > 0.0 ? (c.st / c.es) / 10.0 : 0.0031250000465661287 * c.D;
    return (j - 1) * dy;
}

}  // namespace pilecap::py

// ---------------------------------------------------------------- frame entry
#include "py/criteria.h"

namespace pilecap::py {

namespace {
bool prepare(PyNodeSite& site, PyCurveParams& curve, std::int32_t& status) {
    const PySoilSource& soil = *site.view->soil;
    std::int32_t st = 0;
    (void)soil.unit_weight_avg(site.x, st);  // read for its range check only
    if (st != 0) {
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
    site.zeq = site.z;
    curve.put(c);
    return true;
}
double resistance(const PyCurveParams& curve, double y) { return elastic_p(curve.get<ElasticCurve>(), y); }
double zero_modulus(const PyCurveParams& curve) { return elastic_initial_modulus(curve.get<ElasticCurve>()); }
double default_y(const PyCurveParams& curve, int j) { return elastic_default_y(curve.get<ElasticCurve>(), j); }
}  // namespace

const PyCriterion PYELASTIC{.name = "ELASTIC SUBGRADE CRITERIA", .kind = 6, .cap_pass = false,
                            .stores_cap_p = false, .integration = PyIntegration::none, .prepare = prepare,
                            .resistance = resistance, .zero_modulus = zero_modulus, .default_y = default_y};

}  // namespace pilecap::py
