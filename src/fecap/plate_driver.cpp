// SLABMAIN: load steps with equilibrium iterations, step halving, results.
#include "fecap/plate_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cap/cap_state.h"
#include "cap/cap_solve_work.h"
#include "cap/line_search.h"
#include "cap/state_acceptance.h"
#include "fecap/deck_reader.h"
#include "fecap/flexible_cap_report.h"
#include "fecap/frontal_solver.h"
#include "fecap/load_vector.h"
#include "fecap/model_checks.h"
#include "fecap/plate_debug.h"
#include "fecap/plate_output.h"
#include "fecap/plate_results.h"
#include "fecap/stiffness_assembly.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_foundation.h"
#include "model/global_soil_move.h"
#include "model/run_status.h"
#include "model/solver_state.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

namespace {

bool open_files(const PlatePaths& p, std::int32_t& status) {
    const std::pair<int, const std::string*> outputs[] = {
        {U_PLATE_LISTING, &p.listing}, {U_PLATE_STEP, &p.step}, {U_PLATE_LOG, &p.log}};
    for (const auto& [unit, path] : outputs)
        if (!io::open_replace(unit, *path)) {
            add_status_detail("    " + *path + io::open_failure());
            status = ST_PLATE_FILE;
            return false;
        }
    if (!io::open_read(U_PLATE_DECK, p.deck)) {
        add_status_detail("    PLATE MODEL DECK " + p.deck + io::open_failure());
        status = ST_PLATE_FILE;
        return false;
    }
    return true;
}

void close_files() {
    for (int unit : {U_PLATE_DECK, U_PLATE_LISTING, U_PLATE_STEP, U_PLATE_LOG}) {
        if (unit != U_PLATE_DECK) io::flush(unit);
        io::close(unit);
    }
}

// An increment or minimum increment that is not positive would never
// advance the load or would halve it forever.
void check_increments(const PlateModel& m, std::int32_t& status) {
    bool failed = false;
    for (const auto& [name, value] : {std::pair{"DT", m.DT}, std::pair{"DTMIN", m.DTMIN}}) {
        if (value > 0.0) continue;
        plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABMAIN, ',A,' IS NOT POSITIVE')", {name});
        failed = true;
    }
    if (!failed) return;
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    THE LOAD INCREMENTS ARE NOT POSITIVE");
    status = ST_PLATE_DECK_CHECK;
}

// In a run, pile spring k is pile k of the run: a deck with more pile
// springs than the run has piles names piles that do not exist.
void check_pile_springs(const PlateModel& m, std::int32_t& status) {
    if (m.pile_coupling <= 0 || m.NCTSTI <= n_piles) return;
    plate_diagnosis("(/,/,' *** DIAGNOSIS BY SLABMAIN, ',I6,' PILE SPRINGS FOR ',I6,' PILES OF THE RUN')",
                    {m.NCTSTI, n_piles});
    add_status_detail("    PLATE MODEL DECK " + io::path_of(U_PLATE_DECK));
    add_status_detail("    MORE PILE SPRINGS THAN THE RUN HAS PILES");
    status = ST_PLATE_DECK_CHECK;
}

struct Norms {
    double RHS = 0, RRHS = 0, D = 0, R = 0, U = 0, RU = 0, ERR1 = 0, ERR2 = 0;
    // The displacement test: the latest correction small against the step's.
    bool displacement_converged() const {
        const bool translations = ERR1 <= PLATE_TOLERANCE || D <= PLATE_NORM_FLOOR || U <= PLATE_NORM_FLOOR ||
                                  RHS <= PLATE_NORM_FLOOR;
        const bool rotations = ERR2 <= PLATE_TOLERANCE || R <= PLATE_NORM_FLOOR || RU <= PLATE_NORM_FLOOR ||
                               RRHS <= PLATE_NORM_FLOOR;
        return translations && rotations;
    }
};

// The unbalanced nodal forces of the latest assembly over the free
// variables, and the step's load: the measures of the line search
// (cap/line_search.h), each as one force, the moments over the plate's
// lever. A prescribed variable's unbalance is its reaction, which no
// correction removes: it is left out.
struct Balance {
    std::vector<char> prescribed;  // one flag a nodal variable
    double lever = 1.0;            // the larger side of the plan, at least one length unit

    Balance(const PlateModel& m, std::size_t nv) : prescribed(nv, 0) {
        for (int i = 1; i <= m.NVFIX; ++i)
            for (int d = 1; d <= m.NDOFN; ++d) {
                const std::size_t v = static_cast<std::size_t>(6 * (m.fixed_nodes(i) - 1) + d - 1);
                if (m.fixed_codes(d, i) == 1 && v < nv) prescribed[v] = 1;
            }
        double lo[2] = {0.0, 0.0}, hi[2] = {0.0, 0.0};
        for (int n = 1; n <= m.NPOIN; ++n)
            for (int k = 0; k < 2; ++k) {
                const double c = m.node_coords(k + 1, n);
                lo[k] = n == 1 ? c : std::min(lo[k], c);
                hi[k] = n == 1 ? c : std::max(hi[k], c);
            }
        lever = std::max({hi[0] - lo[0], hi[1] - lo[1], 1.0});
    }
    // The force and the moment of the free variables of v.
    std::array<double, 2> parts(const double* v) const {
        double st = 0.0, sr = 0.0;
        for (std::size_t k = 0; k < prescribed.size(); ++k)
            if (!prescribed[k]) (k % 6 < 3 ? st : sr) += v[k] * v[k];
        return {std::sqrt(st), std::sqrt(sr)};
    }
    cap::Unbalance unbalance(const double* v) const {
        const std::array<double, 2> p = parts(v);
        return {p[0], p[1]};
    }
    double load(const double* v) const {
        const std::array<double, 2> p = parts(v);
        return p[0] + p[1] / lever;
    }
};

// The step's load at its load factor, as one force.
double step_load(const PlateModel& m, PlateSolution& s, ElementWork& w, const Balance& b, std::int32_t& status) {
    const std::int32_t nv = s.ASDIS.size();
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    SLABLOADVEC(m, s, w, status);
    std::vector<double> nodal(static_cast<std::size_t>(nv), 0.0);
    SLABSCATTER(m, s.element_rhs.data.data(), nodal.data());
    return b.load(nodal.data());
}

// The plate's load factor at a load time: the factor of its external loads
// and of the global soil movement.
double load_factor(const PlateModel& m, double t) {
    return m.TEND - m.TINI == 0.0 ? 1.0 : (t - m.TINI) / (m.TEND - m.TINI);
}

// What an assembly finds at the step's state: its unbalance over the free
// variables, its merit (the unbalance as one force), whether a pile's
// solution failed there, and the step's force scale there.
struct StateFound {
    cap::Unbalance unbalance;
    double merit = 0.0;
    bool pile_failed = false;
    double scale = 0.0;
};

// Assembly at the step's state: stiffness, loads, the unbalanced nodal
// forces and their norms. The piles read the global soil movement at the
// step's load factor, as the rigid cap's do.
StateFound assemble(PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
                    const Balance& b, PileTangents& tangents, double load, Norms& x, std::int32_t& status) {
    const std::int32_t nv = s.ASDIS.size();
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    SLABVECFILL(s.DSDIS.data.data(), nv, 0.0);
    SMDATASTEP(load_factor(m, s.TCUR));
    clear_pile_outcomes();
    // Per-assembly terms of the piles' group (factors, an embedded cap) go
    // beside the soil movement here, read from the plate's own movement.
    StateFound f;
    SLABSTIFF(m, s, w, stresses, status, &tangents);
    if (status != 0) return f;
    f.pile_failed = cap::pile_failed_at_state();
    SLABLOADVEC(m, s, w, status);
    if (status != 0) return f;
    SLABVECFILL(s.nodal_rhs.data.data(), nv, 0.0);
    SLABSCATTER(m, s.element_rhs.data.data(), s.nodal_rhs.data.data());
    SLABNORMS(s.nodal_rhs.data.data(), x.RHS, x.RRHS, nv);
    f.unbalance = b.unbalance(s.nodal_rhs.data.data());
    f.merit = cap::merit_of(f.unbalance.force, f.unbalance.moment, b.lever);
    f.scale = cap::acceptance_scale(load, tangents.head_forces, tangents.head_moments, b.lever);
    SLABVECFILL(s.nodal_rhs.data.data(), nv, 0.0);
    return f;
}

// The reactions of the restrained variables at the state taken: its system
// solved for them, the correction left out. A plate with no restraint has
// none.
void reactions_at_state(PlateModel& m, PlateSolution& s, std::int32_t& status) {
    if (m.NVFIX <= 0) return;
    const std::int32_t nv = s.ASDIS.size();
    std::vector<double> reached(s.ASDIS.data);
    SLABVECADD(reached.data(), s.TSDIS.data.data(), nv);
    SLABFRONT(m, s, reached.data(), status);
    SLABVECFILL(s.DSDIS.data.data(), nv, 0.0);
}

// The solution of the assembled system: the correction, the norms, the
// iteration's lines.
void solve(PlateModel& m, PlateSolution& s, Norms& x, std::int32_t& status) {
    const std::int32_t nv = s.ASDIS.size();
    std::vector<double> reached(s.ASDIS.data);
    SLABVECADD(reached.data(), s.TSDIS.data.data(), nv);
    SLABFRONT(m, s, reached.data(), status);
    if (status != 0) return;
    SLABVECADD(s.TSDIS.data.data(), s.DSDIS.data.data(), nv);
    SLABNORMS(s.DSDIS.data.data(), x.D, x.R, nv);
    SLABNORMS(s.TSDIS.data.data(), x.U, x.RU, nv);
    ++s.ITER;
    x.ERR1 = x.U == 0.0 ? x.D : x.D / x.U;
    x.ERR2 = x.RU == 0.0 ? x.R : x.R / x.RU;
    plate_trace("('ITER =',I5,' ERR1 =',E11.4,' ERR2 = ',E11.4)", {s.ITER, x.ERR1, x.ERR2});
    const char* long_line =
        "('ITER =',I5,' ERR1 =',E11.4,' D = ',E11.4,' U =',E11.4,' RHS = ',E11.4,/,'      ',5X,' ERR2 =',E11.4,"
        "' R = ',E11.4,' RU=',E11.4,' RRHS= ',E11.4)";
    const std::initializer_list<io::Item> items = {s.ITER, x.ERR1, x.D, x.U, x.RHS, x.ERR2, x.R, x.RU, x.RRHS};
    io::write(U_PLATE_LOG, long_line, items);
    plate_debug(long_line, items);
}

void step_line(const PlateSolution& s) {
    const char* fmt = "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)";
    plate_trace(fmt, {s.step, s.TCUR, s.dt_current});
    io::write(U_PLATE_LOG, fmt, {s.step, s.TCUR, s.dt_current});
    plate_debug(fmt, {s.step, s.TCUR, s.dt_current});
}

// A singular system met after the plate stood on its piles' initial
// springs: the piles carry no more load at this load factor.
void capacity_line() {
    const char* fmt = "('SINGULAR SYSTEM: THE PILES HAVE REACHED THEIR CAPACITY AT THIS LOAD')";
    plate_stderr(fmt);
    io::write(U_PLATE_LOG, fmt);
}

// The line search of a load step, the rigid cap's rule
// (cap/line_search.h): base the state before the latest correction, full
// that correction, length the share of it taken. A correction is searched
// where it makes the merit grow beyond GROWTH times the merit before it,
// and always where it came from a singular system, solved with a share of
// the piles' first tangents (piles on the plateaus of their curves, the
// plate free to move along them until a pile leaves its plateau): it is
// then shortened by halves to the first state whose merit falls enough, at
// most MAX_SHORTENINGS times. A merit that stalls starts the descent: every
// correction searched, the step failing where it stalls again.
struct PlateSearch {
    cap::LineSearch ls;
    std::vector<double> base, full;
    double length = 1.0;
    int shortenings = 0;
    bool plateau_correction = false;  // the latest correction came from a singular system
    bool plateau_step = false;        // a correction of the step did
    bool take_lowest = false;         // no shortening lowered the merit: the lowest state goes on
    bool full_failed = false;         // a pile failed at the state of the full correction
    double full_merit = 0.0;          // merit of the full correction, over the scale (none where a pile failed)
    double lowest_merit = 0.0;        // the lowest merit along the correction, over the scale
    double lowest_length = 1.0;       // the share of the correction that reached it
};

// The step's state at half the share of the latest correction taken.
void shorten(PlateSolution& s, PlateSearch& p, const char* record) {
    p.length *= 0.5;
    ++p.shortenings;
    for (std::size_t k = 0; k < p.full.size(); ++k) s.TSDIS.data[k] = p.base[k] + p.length * p.full[k];
    io::write(U_PLATE_LOG, record);
}
void shorten(PlateSolution& s, PlateSearch& p) {
    shorten(s, p, "('UNBALANCED LOAD NOT LOWERED: THE CORRECTION IS HALVED')");
}

// The step's state back at the lowest state along its correction.
void restore_lowest(PlateSolution& s, PlateSearch& p) {
    if (p.length != p.lowest_length) {
        p.length = p.lowest_length;
        for (std::size_t k = 0; k < p.full.size(); ++k) s.TSDIS.data[k] = p.base[k] + p.length * p.full[k];
    }
    io::write(U_PLATE_LOG, p.length == 1.0
                               ? "('NO SHORTENED CORRECTION LOWERS THE UNBALANCED LOAD: THE FULL CORRECTION IS TAKEN')"
                               : "('NO SHORTENED CORRECTION LOWERS THE UNBALANCED LOAD ENOUGH: THE LOWEST IS TAKEN')");
}

enum class Judged { Take, Shorten, Fail, FailSingular };

// A search that finds no state lower: the reason on the log. Where the
// step's corrections came from a singular system, the step fails as on the
// piles' capacity.
Judged search_failed(const PlateSearch& p, const char* record) {
    io::write(U_PLATE_LOG, record);
    return p.plateau_step ? Judged::FailSingular : Judged::Fail;
}

// The judgement of the state a correction reached, its merit over the
// step's scale.
Judged judge(PlateSolution& s, PlateSearch& p, double merit) {
    cap::LineSearch& ls = p.ls;
    const double noise = cap::LineSearch::NOISE;
    if (p.length == 1.0) p.full_merit = merit;
    if (merit < p.lowest_merit) {
        p.lowest_merit = merit;
        p.lowest_length = p.length;
    }
    const bool searched = p.plateau_correction || ls.descent || !(merit <= cap::LineSearch::GROWTH * ls.merit);
    if (p.take_lowest) {
        p.take_lowest = false;
    } else if (searched && !cap::correction_kept(merit, ls.merit, p.length, noise, p.plateau_correction)) {
        if (p.shortenings < cap::LineSearch::MAX_SHORTENINGS) {
            shorten(s, p);
            return Judged::Shorten;
        }
        // A full correction at whose state a pile failed is too long, not
        // diverging: the lowest state evaluated along it goes on.
        if (!(p.full_merit <= cap::LineSearch::DIVERGED) && !p.full_failed)
            return search_failed(p, "('PLATE CORRECTIONS DIVERGE')");
        // Along the directions the plateaus leave free, no state lower: no
        // state carries the step's load.
        if (p.plateau_correction)
            return search_failed(p, "('NO SHORTENED PLATE CORRECTION LOWERS THE UNBALANCED LOAD')");
        // No shortening lowers the merit enough: the iteration goes on from
        // the lowest state along the correction, the full one as the plain
        // iteration takes it, a shortened one (a tangent taken just past a
        // corner of a pile's curve, on its plateau) back before the corner.
        const bool moved = p.lowest_length != p.length;
        restore_lowest(s, p);
        if (moved) {
            p.take_lowest = true;
            return Judged::Shorten;
        }
    }
    ls.merit = merit;
    if (merit < (1.0 - cap::LineSearch::SUFFICIENT) * ls.lowest) {
        ls.lowest = merit;
        ls.lowest_at = s.ITER;
    } else if (merit > noise && s.ITER - ls.lowest_at >= cap::LineSearch::STALL) {
        if (ls.descent) return search_failed(p, "('PLATE ITERATIONS DO NOT LOWER THE UNBALANCED LOAD')");
        // The iteration went round: every correction is searched from here.
        cap::start_descent(ls, s.ITER);
    }
    return Judged::Take;
}

// A correction solved: the next search starts from it.
void corrected(const PlateSolution& s, PlateSearch& p, bool plateau) {
    p.full.assign(s.DSDIS.data.begin(), s.DSDIS.data.end());
    p.base.assign(s.TSDIS.data.begin(), s.TSDIS.data.end());
    for (std::size_t k = 0; k < p.base.size(); ++k) p.base[k] -= p.full[k];
    p.length = 1.0;
    p.shortenings = 0;
    p.full_merit = p.lowest_merit = std::numeric_limits<double>::infinity();
    p.full_failed = false;
    p.plateau_correction = plateau;
    p.plateau_step = p.plateau_step || plateau;
}

enum class StepEnd { Converged, Failed, Singular, Error };

// The search's scale is the step's force scale at its first state (the
// larger of the step's load and the piles' head sizes there).
void start_search(PlateSearch& p, double scale, double merit) {
    p.ls.scale = scale;
    p.ls.merit = p.ls.lowest = scale > 0.0 ? merit / scale : 0.0;
    p.ls.lowest_at = 0;
}

// A state at which a pile's solution failed lies too far along the
// correction that reached it: the correction is halved, and the step fails
// only where no shortened state evaluates (or the step's first state,
// which no correction reached, fails).
Judged pile_failed(PlateSolution& s, PlateSearch& p) {
    if (p.length == 1.0) p.full_failed = true;
    if (s.ITER == 0) {
        io::write(U_PLATE_LOG, "('A PILE SOLUTION FAILS AT THE FIRST STATE OF THE STEP')");
        return Judged::Fail;
    }
    if (p.shortenings < cap::LineSearch::MAX_SHORTENINGS) {
        shorten(s, p, "('A PILE SOLUTION FAILS AT THE STATE: THE CORRECTION IS HALVED')");
        return Judged::Shorten;
    }
    return search_failed(p, "('NO SHORTENED PLATE CORRECTION REACHES A STATE WHERE THE PILES CLOSE')");
}

// The iterations of one load step. A step ends converged at the first state
// the acceptance test takes (cap/state_acceptance.h), judged at its own
// assembly from the second iteration on (a step makes at least two): the
// displacement test on the correction that reached it, or its balance
// alone. A zero pivot in the first iteration of the first step
// (initial_springs), before any load has moved the piles off their initial
// springs, is a plate that is not held (the run's status, Error). A zero
// pivot later is solved again with a share of the piles' first tangents
// (tangents); where that is singular too, or no state along its correction
// lowers the unbalance, the piles are at their capacity (Singular).
StepEnd step_iterations(PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
                        const Balance& b, PileTangents& tangents, bool initial_springs, std::int32_t& status) {
    PlateSearch p;
    const double load = step_load(m, s, w, b, status);
    if (status != 0) return StepEnd::Error;
    bool plateau = false;       // the state is assembled again with the share of the first tangents
    bool displacement = false;  // the latest correction passed the displacement test
    bool accepted = false;      // the state is taken: its reactions are solved for
    for (;;) {
        std::vector<std::string> details;
        Norms x;
        {
            const StatusDetailScope scope(details);
            tangents.share = plateau ? cap::PLATEAU_SHARE : 0.0;
            const StateFound f = assemble(m, s, w, stresses, b, tangents, load, x, status);
            Judged j = Judged::Take;
            if (status == 0 && f.pile_failed) {
                j = pile_failed(s, p);
            } else if (status == 0) {
                if (s.ITER == 0 && !plateau) start_search(p, f.scale, f.merit);
                accepted = s.ITER >= 2 && cap::state_accepted(false, f.unbalance, f.scale, b.lever, displacement);
                if (!accepted && s.ITER > 0 && !plateau && p.ls.scale > 0.0) j = judge(s, p, f.merit / p.ls.scale);
            }
            if (j == Judged::Fail) return StepEnd::Failed;
            if (j == Judged::FailSingular) {
                capacity_line();
                return StepEnd::Singular;
            }
            if (j == Judged::Shorten) continue;
            if (status == 0 && accepted) {
                reactions_at_state(m, s, status);
            } else if (status == 0) {
                if (s.ITER >= 2 && s.ITER > m.MAXITER) return p.plateau_step ? StepEnd::Singular : StepEnd::Failed;
                solve(m, s, x, status);
            }
        }
        if (status == ST_PLATE_ZERO_PIVOT && !plateau && tangents.have && !(initial_springs && s.ITER == 0)) {
            status = 0;
            plateau = true;
            continue;
        }
        if (status == ST_PLATE_ZERO_PIVOT && !(initial_springs && s.ITER == 0)) {
            capacity_line();
            status = 0;
            return StepEnd::Singular;
        }
        for (const std::string& d : details) add_status_detail(d);
        if (status != 0) return StepEnd::Error;
        if (accepted) return StepEnd::Converged;
        corrected(s, p, plateau);
        plateau = false;
        displacement = x.displacement_converged();
    }
}

// The load steps; false when they stopped short of the full load (the
// increment fell below the minimum). reached: the load factor of the last
// converged step. A step that fails is retried with half the increment;
// `singular` tells that the last failed step met the piles' capacity.
bool load_steps(PlateModel& m, PlateSolution& s, double& reached_factor, bool& singular, std::int32_t& status) {
    ElementWork w;
    SLABGAUSS(w, m.NGAUS);
    std::vector<StressRecord> stresses;
    const Balance balance(m, s.TSDIS.data.size());
    PileTangents tangents;
    s.TCUR = m.TINI + m.DT;
    s.dt_current = m.DT;
    s.step = 1;
    bool first_attempt = true;
    while (s.TCUR <= m.TEND) {
        s.ITER = 0;
        step_line(s);
        SLABVECFILL(s.TSDIS.data.data(), s.TSDIS.size(), 0.0);
        const StepEnd e = step_iterations(m, s, w, stresses, balance, tangents, first_attempt && s.step == 1, status);
        if (e == StepEnd::Error) return true;
        singular = e == StepEnd::Singular;
        first_attempt = false;
        if (e == StepEnd::Converged) {
            SLABVECADD(s.ASDIS.data.data(), s.TSDIS.data.data(), s.ASDIS.size());
            SLABDISPWR(m, s);
            SLABSTRESWR(m, s, stresses);
            const double reached = s.TCUR;
            reached_factor = m.TEND - m.TINI == 0.0 ? 1.0 : (s.TCUR - m.TINI) / (m.TEND - m.TINI);
            s.TCUR += s.dt_current;
            if (s.TCUR > m.TEND && reached < m.TEND) s.TCUR = m.TEND;
            ++s.step;
            continue;
        }
        s.dt_current *= 0.5;
        // Halving stops below the minimum increment, and in any case once
        // the increment no longer changes the load time.
        if (s.dt_current < m.DTMIN || !(s.dt_current > 0.0) || s.TCUR - s.dt_current == s.TCUR) {
            const char* fmt = "('error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')";
            plate_stderr(fmt);
            io::write(U_PLATE_LOG, fmt);
            return false;
        }
        s.TCUR -= s.dt_current;
    }
    return true;
}

}  // namespace

PlateOutcome SLABMAIN(const PlatePaths& paths, std::int32_t& status, bool reported) {
    PlateOutcome o;
    if (!open_files(paths, status)) {
        close_files();
        return o;
    }
    PlateModel m;
    ElementWork w;
    read_plate_controls(m, status);
    if (status == 0) SLABINPUT(m, w, status);
    if (status == 0) check_increments(m, status);
    if (status == 0 && reported) check_pile_springs(m, status);
    io::close(U_PLATE_DECK);
    if (status == 0 && m.unlocated_load > 0) {
        if (reported) {
            load_point_error(m.unlocated_load);
        } else {
            add_status_detail("    PLATE MODEL DECK " + paths.deck);
            add_status_detail("    A CONCENTRATED LOAD POINT LIES OUTSIDE THE MESH");
            status = ST_PLATE_DECK_CHECK;
        }
        close_files();
        return o;
    }
    if (status != 0) {
        close_files();
        return o;
    }
    m.TOLER = PLATE_TOLERANCE;
    PlateSolution s;
    size_plate_solution(s, m);
    o.completed = load_steps(m, s, o.load_factor, o.singular, status);
    o.converged_step = s.step > 1;
    if (reported && status == 0) plate_outcome_lines(o);
    if (status == 0 && o.converged_step) {
        const bool pass = !reported || begin_reported_pile_pass(status);
        // The piles of the state reported read the soil movement of its load factor.
        if (pass) SMDATASTEP(o.load_factor);
        if (pass) SLABPILEFIN(cap_job(reported ? PileJob{PASS_FINAL} : ITERATION_JOB), m, s, status);
        if (reported && pass) end_reported_pile_pass(status);
    }
    io::write(U_PLATE_STEP, "('END_STEP_DATA')");
    close_files();
    if (!o.completed && status == 0) {
        if (o.singular)
            io::write(U_RUNTIME_LOG, "(/,/,5X,'** WARNING **  ','FLEXIBLE CAP: SINGULAR STIFFNESS MATRIX, "
                                     "THE PILES HAVE REACHED THEIR CAPACITY',/)");
        else
            io::write(U_RUNTIME_LOG, "(/,/,5X,'** WARNING **  ','FLEXIBLE CAP: REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED',/)");
        io::flush(U_RUNTIME_LOG);
    }
    return o;
}

}  // namespace pilecap::fecap
