// Distributed loads and soil movements of the load cases laid onto the piles:
// each entry of a case names a range of piles and a depth curve (set) per
// lateral direction; the curve is sampled at the pile's nodes in one walk
// along the pile and the curve, resolved into the pile's lateral axes and
// added to the profile of the current analysis point.
#include "model/pile_load_state.h"

#include <algorithm>
#include <cmath>

#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/input_records.h"
#include "model/run_codes.h"
#include "model/node_points.h"
#include "model/single_precision.h"
#include "model/units.h"
#include "model/layers.h"

namespace pilecap::model {

namespace {

// A distance this close to a set's first or last depth takes that point's
// value: 1e-8 in held in single precision, converted exactly in SI.
constexpr double SET_END_INCHES = f32(1e-8f);

double set_end_tolerance() { return length_from_inches(SET_END_INCHES, run_control.units_system); }

bool two_d_run() { return run_control.analysis_type == ANALYSIS_2D; }

// Piles that the profiles can hold: the analysis' piles within the table.
int profile_piles() { return n_piles < PROFILE_PILES ? n_piles : PROFILE_PILES; }

// The depth curve of a set, or n = 0 when the set number names no set.
struct Curve {
    int n = 0;
    const double* depth = nullptr;
    const double* value = nullptr;
};

Curve load_curve(int s) {
    if (s < 1 || s > n_dist_load_sets || s > dist_load_sets.size()) return {};
    const DistributedLoadSet& set = dist_load_sets(s);
    const int n = set.n_points < MAX_SET_POINTS ? set.n_points : MAX_SET_POINTS;
    return {n, set.depth.ptr(), set.load.ptr()};
}

Curve move_curve(int s) {
    if (s < 1 || s > n_soil_move_sets || s > soil_move_sets.size()) return {};
    const SoilMovementSet& set = soil_move_sets(s);
    const int n = set.n_points < MAX_SET_POINTS ? set.n_points : MAX_SET_POINTS;
    return {n, set.depth.ptr(), set.movement.ptr()};
}

// Where one entry writes: the profile tables of the kind of entry.
struct ProfileTarget {
    Vec1<std::int32_t>* n_points;
    Mat1<double>* depth;
    Mat1<double>* v1;
    Mat1<double>* v2;
    Vec1<double>* pile_total;   // nullptr for soil movements
    std::int32_t* totals_flag;  // nullptr for soil movements
};

// Lays one entry, scaled by s, onto one pile p.
void lay_entry_on_pile(const PileRangeEntry& e, double s, bool local, bool totals, const Curve& cy,
                       const Curve& cz, int p, ProfileTarget& t) {
    const int ps = pile_table.property_set(p);
    if (ps < 1 || ps > MAX_PROPERTY_SETS) return;  // a pile without property set has no nodes
    int n = property_sets.n_increments(ps);
    // The profile holds at most PROFILE_NODES nodes per pile; the pile
    // discretisation allows no more.
    if (n < 0) n = 0;
    if (n + 1 > PROFILE_NODES) n = PROFILE_NODES - 1;
    const double h = n > 0 ? property_sets.length(ps) / n : 0.0;
    const int nodes = n + 1;
    (*t.n_points)(p) = nodes;
    double vy[PROFILE_NODES], vz[PROFILE_NODES];
    sample_set_along_pile(cy.n, cy.depth, cy.value, nodes, h, vy);
    const bool two_d = two_d_run();
    if (two_d)
        for (int k = 0; k < nodes; ++k) vz[k] = 0.0;
    else
        sample_set_along_pile(cz.n, cz.depth, cz.value, nodes, h, vz);
    const double fy = e.factor_y * s, fz = e.factor_z * s;
    const double a2 = 1.5707963267948966 - pile_table.slope(p);
    const double al = pile_table.alpha(p), be = pile_table.beta(p), th = pile_table.theta(p);
    double w_prev = 0.0;
    for (int k = 1; k <= nodes; ++k) {
        (*t.depth)(k, p) = (k - 1) * h;
        const double y = vy[k - 1] * fy;
        const double z = two_d ? 0.0 : vz[k - 1] * fz;
        double w = 0.0;  // share along the pile axis
        if (local) {
            (*t.v1)(k, p) += y;
            if (!two_d) (*t.v2)(k, p) += z;
        } else if (two_d) {
            (*t.v1)(k, p) += y * std::sin(a2);
            w = y * std::cos(a2);
        } else {
            const double a = (y * std::cos(al) + z * std::sin(al)) * std::sin(be);
            const double b = z * std::cos(al) - y * std::sin(al);
            (*t.v1)(k, p) += std::cos(th) * a + std::sin(th) * b;
            (*t.v2)(k, p) += -std::sin(th) * a + std::cos(th) * b;
            w = (y * std::cos(al) + z * std::sin(al)) * std::cos(be);
        }
        if (totals && k >= 2) {
            (*t.pile_total)(p) += (w_prev + w) * 0.5 * h;
            *t.totals_flag = 1;
        }
        w_prev = w;
    }
}

void lay_entry(const PileRangeEntry& e, double s, bool local, bool totals, const Curve& cy, const Curve& cz,
               ProfileTarget& t) {
    const int n_piles = t.n_points->size();
    walk_pile_range(e.first_pile, e.last_pile, e.pile_step, [&](int p) {
        // Entries are meant to name piles of the analysis; a pile number
        // beyond them has no nodes and no column to write.
        if (p > n_piles) return;
        lay_entry_on_pile(e, s, local, totals, cy, cz, p, t);
    });
}

// Clears what the previous analysis point wrote: the values of the piles
// that took an entry (the only columns written, as every entry marks its
// pile's nodes), every node row of them. Columns no entry reached still
// hold their zeros, so a large group without loads along its piles touches
// none of its pages here.
void clear_values(Vec1<std::int32_t>& n_points, Mat1<double>& v1, Mat1<double>& v2, Vec1<double>* pile_total) {
    const int n = n_points.size();
    for (int p = 1; p <= n; ++p) {
        if (n_points(p) == 0) continue;
        n_points(p) = 0;
        std::fill_n(&v1(1, p), PROFILE_NODES, 0.0);
        std::fill_n(&v2(1, p), PROFILE_NODES, 0.0);
        if (pile_total != nullptr) (*pile_total)(p) = 0.0;
    }
}

// Scales the values of the piles that took an entry; the other columns stay 0.
void scale_values(const Vec1<std::int32_t>& n_points, Mat1<double>& v1, Mat1<double>& v2, double f) {
    const int n = n_points.size();
    for (int p = 1; p <= n; ++p) {
        if (n_points(p) == 0) continue;
        for (int k = 1; k <= PROFILE_NODES; ++k) {
            v1(k, p) *= f;
            v2(k, p) *= f;
        }
    }
}

ProfileTarget load_target() {
    size_pile_loads(profile_piles());
    DistLoadProfile& d = pile_load_state.dist_load_profile;
    return {&d.n_points, &d.depth, &d.load_1, &d.load_2, &d.pile_total, &d.totals_flag};
}

ProfileTarget move_target() {
    size_pile_loads(profile_piles());
    SoilMoveProfile& m = pile_load_state.soil_move_profile;
    return {&m.n_points, &m.depth, &m.move_1, &m.move_2, nullptr, nullptr};
}

bool case_exists(int i) { return i >= 1 && i <= n_load_cases && i <= MAX_LOAD_CASES; }

}  // namespace

void size_pile_loads(int piles) {
    piles = piles < 0 ? 0 : piles > PROFILE_PILES ? PROFILE_PILES : piles;
    DistLoadProfile& d = pile_load_state.dist_load_profile;
    SoilMoveProfile& m = pile_load_state.soil_move_profile;
    if (d.n_points.size() == piles && m.n_points.size() == piles) return;
    d.n_points.resize(piles);
    d.depth.resize(PROFILE_NODES, piles);
    d.load_1.resize(PROFILE_NODES, piles);
    d.load_2.resize(PROFILE_NODES, piles);
    d.pile_total.resize(piles);
    m.n_points.resize(piles);
    m.depth.resize(PROFILE_NODES, piles);
    m.move_1.resize(PROFILE_NODES, piles);
    m.move_2.resize(PROFILE_NODES, piles);
}

double set_value_at(int n, const double* depth, const double* value, double z, double h) {
    if (n < 2) return 0.0;
    z = onto_table_point(z, h, n, depth);
    const double tol = set_end_tolerance();
    if (std::fabs(z - depth[0]) < tol) return value[0];
    if (std::fabs(z - depth[n - 1]) < tol) return value[n - 1];
    if (z < depth[0] || z > depth[n - 1]) return 0.0;
    for (int k = 1; k < n; ++k) {
        if (depth[k] > z) {
            const double d0 = depth[k - 1], d1 = depth[k];
            return value[k - 1] + (z - d0) * (value[k] - value[k - 1]) / (d1 - d0);
        }
    }
    return 0.0;
}

void sample_set_along_pile(int n, const double* depth, const double* value, int n_nodes, double h, double* out) {
    bool rising = n >= 2;
    for (int k = 1; k < n && rising; ++k) rising = depth[k] >= depth[k - 1];
    if (!rising) {
        // A curve whose depths do not rise is looked up point by point.
        for (int k = 0; k < n_nodes; ++k) out[k] = set_value_at(n, depth, value, k * h, h);
        return;
    }
    const double first = depth[0], last = depth[n - 1];
    const double tol = set_end_tolerance();
    int on = 0;  // the first point not above the previous node
    int j = 1;   // the first point with depth(j) > z, as z goes down the pile
    for (int k = 0; k < n_nodes; ++k) {
        const double z = onto_rising_point(k * h, h, n, depth, on);
        if (std::fabs(z - first) < tol) {
            out[k] = value[0];
        } else if (std::fabs(z - last) < tol) {
            out[k] = value[n - 1];
        } else if (z < first || z > last) {
            out[k] = 0.0;
        } else {
            while (j < n && !(depth[j] > z)) ++j;
            out[k] = j < n ? value[j - 1] + (z - depth[j - 1]) * (value[j] - value[j - 1]) / (depth[j] - depth[j - 1])
                           : 0.0;
        }
    }
}

void DLOADSETAT(std::int32_t s, double z, double& value) {
    const Curve c = load_curve(s);
    value = set_value_at(c.n, c.depth, c.value, z, 0.0);
}

void SMOVESETAT(std::int32_t s, double z, double& value) {
    const Curve c = move_curve(s);
    value = set_value_at(c.n, c.depth, c.value, z, 0.0);
}

// DLOADADD: i load case, s scale; adds the case's distributed-load entries.
void DLOADADD(std::int32_t i, double s) {
    if (!case_exists(i)) return;
    const LoadCase& lc = load_cases(i);
    ProfileTarget t = load_target();
    for (int j = 1; j <= lc.n_dist_loads && j <= MAX_DIST_LOAD_ENTRIES; ++j) {
        const PileRangeEntry& e = lc.dist_loads(j);
        const bool local = e.axis == 0;
        const bool totals = !local && lc.dist_load_totals == 1;
        lay_entry(e, s, local, totals, load_curve(e.set_y), load_curve(e.set_z), t);
    }
}

// SMOVEADD: i load case, s scale; adds the case's soil-movement entries.
void SMOVEADD(std::int32_t i, double s) {
    if (!case_exists(i)) return;
    const LoadCase& lc = load_cases(i);
    ProfileTarget t = move_target();
    for (int j = 1; j <= lc.n_soil_moves && j <= MAX_SOIL_MOVE_ENTRIES; ++j) {
        const PileRangeEntry& e = lc.soil_moves(j);
        lay_entry(e, s, e.axis == 1, false, move_curve(e.set_y), move_curve(e.set_z), t);
    }
}

void DLOADZERO() {
    size_pile_loads(profile_piles());
    DistLoadProfile& d = pile_load_state.dist_load_profile;
    clear_values(d.n_points, d.load_1, d.load_2, &d.pile_total);
}

void SMOVEZERO() {
    size_pile_loads(profile_piles());
    SoilMoveProfile& m = pile_load_state.soil_move_profile;
    clear_values(m.n_points, m.move_1, m.move_2, nullptr);
}

void DLOADCASE(std::int32_t i) {
    pile_load_state.dist_load_profile.totals_flag = 0;
    DLOADZERO();
    if (case_exists(i)) DLOADADD(i, load_cases(i).scale_factor);
}

void SMOVECASE(std::int32_t i) {
    SMOVEZERO();
    if (case_exists(i)) SMOVEADD(i, load_cases(i).scale_factor);
}

void DLOADCOMB(std::int32_t c) {
    pile_load_state.dist_load_profile.totals_flag = 0;
    DLOADZERO();
    if (c < 1 || c > MAX_LOAD_COMBINATIONS) return;
    const LoadCombination& lc = load_combinations(c);
    for (int j = 1; j <= lc.n_terms && j <= MAX_COMB_TERMS; ++j) {
        const int i = lc.terms(j).load_case;
        if (case_exists(i)) DLOADADD(i, load_cases(i).scale_factor * lc.terms(j).factor);
    }
}

void SMOVECOMB(std::int32_t c) {
    SMOVEZERO();
    if (c < 1 || c > MAX_LOAD_COMBINATIONS) return;
    const LoadCombination& lc = load_combinations(c);
    for (int j = 1; j <= lc.n_terms && j <= MAX_COMB_TERMS; ++j) {
        const int i = lc.terms(j).load_case;
        if (case_exists(i)) SMOVEADD(i, load_cases(i).scale_factor * lc.terms(j).factor);
    }
}

void DLOADSCALE(double f) {
    DistLoadProfile& d = pile_load_state.dist_load_profile;
    scale_values(d.n_points, d.load_1, d.load_2, f);
}

void SMOVESCALE(double f) {
    SoilMoveProfile& m = pile_load_state.soil_move_profile;
    scale_values(m.n_points, m.move_1, m.move_2, f);
}

}  // namespace pilecap::model
