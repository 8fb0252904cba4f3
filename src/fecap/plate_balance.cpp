// The plate's measures of balance (plate_balance.h).
#include "fecap/plate_balance.h"

#include <algorithm>
#include <cmath>

#include "cap/line_search.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// The modes are brought to nv values, padded with zeros, so that the sums over prescribed can
// index them throughout.
Balance::Balance(const PlateModel& m, std::size_t nv) : prescribed(nv, 0), modes(rigid_modes(m)) {
    for (int i = 1; i <= m.NVFIX; ++i)
        for (int d = 1; d <= m.NDOFN; ++d) {
            const std::size_t v = static_cast<std::size_t>(6 * (m.fixed_nodes(i) - 1) + d - 1);
            // Only code 1 marks a variable as prescribed; the bound on v drops any index outside
            // the nodal vector.
            if (m.fixed_codes(d, i) == 1 && v < nv) prescribed[v] = 1;
        }
    for (std::vector<double>& mode : modes) mode.resize(nv, 0.0);
    double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
    for (int n = 1; n <= m.NPOIN; ++n)
        for (int k = 0; k < 2; ++k) {
            const double c = m.node_coords(k + 1, n);
            // The first node seeds both bounds. Starting from 0 would stretch a plate lying
            // between 10 and 14 to an extent of 14 instead of 4.
            lo[k] = n == 1 ? c : std::min(lo[k], c);
            hi[k] = n == 1 ? c : std::max(hi[k], c);
        }
    const double plan = std::max(hi[0] - lo[0], hi[1] - lo[1]);
    // A plan of no extent (a mesh of one point): moments count as forces at
    // one length unit, so that no measure divides by nil.
    lever = plan > 0.0 ? plan : 1.0;
}

std::array<double, 2> Balance::parts(const double* v) const {
    double st = 0.0, sr = 0.0;
    // Within each node's six values, remainders 0 to 2 are forces and 3 to 5 are moments.
    for (std::size_t k = 0; k < prescribed.size(); ++k)
        if (!prescribed[k]) (k % 6 < 3 ? st : sr) += v[k] * v[k];
    return {std::sqrt(st), std::sqrt(sr)};
}

std::array<double, 6> Balance::resultant(const double* v) const {
    std::array<double, 6> r{};
    for (std::size_t j = 0; j < 6; ++j)
        for (std::size_t k = 0; k < prescribed.size(); ++k)
            if (!prescribed[k]) r[j] += modes[j][k] * v[k];
    return r;
}

namespace {
double size3(const std::array<double, 6>& r, std::size_t from) {
    return std::sqrt(r[from] * r[from] + r[from + 1] * r[from + 1] + r[from + 2] * r[from + 2]);
}
}  // namespace

cap::Unbalance Balance::unbalance(const double* v) const {
    const std::array<double, 6> r = resultant(v);
    const std::array<double, 2> p = parts(v);
    // Forces of +3 and -3 at two free nodes have no resultant, but their 2-norm of about 4.24
    // still shows as unbalance.
    return {std::max(size3(r, 0), p[0]), std::max(size3(r, 3), p[1])};
}

double Balance::merit(const double* v) const {
    const cap::Unbalance u = unbalance(v);
    return cap::merit_of(u.force, u.moment, lever);
}

double Balance::load(const double* v) const {
    const std::array<double, 6> r = resultant(v);
    // A force of 100 and a moment of 50 with a lever of 10 count as 105. Forces that cancel across
    // the plate add nothing here, unlike in unbalance.
    return size3(r, 0) + size3(r, 3) / lever;
}

double Balance::movement(const double* u) const { return largest(u)[0]; }

std::array<double, 2> Balance::largest(const double* u) const {
    std::array<double, 2> most{};
    // Written as b + 5 < size so that the unsigned size is never reduced below zero and only whole
    // nodes are read. Prescribed variables count here too.
    for (std::size_t b = 0; b + 5 < prescribed.size(); b += 6)
        for (std::size_t part = 0; part < 2; ++part) {
            const double* v = u + b + 3 * part;
            most[part] = std::max(most[part], std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
        }
    return most;
}

// Adds to u rather than replacing it, so a caller trying several movements from one state must
// restore u between them, as PlateStepModel::stable does.
void Balance::move_rigidly(double* u, const std::array<double, 6>& q, double h) const {
    for (std::size_t j = 0; j < 6; ++j) {
        if (q[j] == 0.0) continue;
        for (std::size_t k = 0; k < prescribed.size(); ++k)
            if (!prescribed[k]) u[k] += h * q[j] * modes[j][k];
    }
}

}  // namespace pilecap::fecap
