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
