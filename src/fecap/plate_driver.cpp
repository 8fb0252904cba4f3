// SLABMAIN: load steps with equilibrium iterations, step halving, results.
#include "fecap/plate_driver.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "cap/cap_state.h"
#include "cap/cap_solve_work.h"
#include "cap/line_search.h"
#include "cap/load_steps.h"
#include "cap/nonlinear_iteration.h"
#include "cap/peak_search.h"
#include "cap/state_acceptance.h"
#include "cap/stability.h"
#include "cap/step_iteration.h"
#include "fecap/deck_reader.h"
#include "fecap/flexible_cap_report.h"
#include "fecap/frontal_solver.h"
#include "fecap/load_vector.h"
#include "fecap/model_checks.h"
#include "fecap/plate_balance.h"
#include "fecap/plate_debug.h"
#include "fecap/plate_output.h"
#include "fecap/plate_results.h"
#include "fecap/plate_twin_features.h"
#include "fecap/stiffness_assembly.h"
#include "io/file_units.h"
#include "io/record_io.h"
#include "model/input_foundation.h"
#include "model/case_control.h"
#include "model/global_soil_move.h"
#include "model/run_codes.h"
#include "model/run_status.h"
#include "model/solver_state.h"
#include "model/units.h"
#include "model/input_records.h"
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
    // The displacement test of the translations, of the rotations: the
    // latest correction small against the step's, or a norm that is nothing
    // by the rigid cap's bound (a translation's in inches, converted, so
    // that a deck and its SI twin decide alike).
    bool translations_converged() const {
        const double nothing = cap::NOTHING_MOVED * length_from_inches(1.0, run_control.units_system);
        return ERR1 <= PLATE_TOLERANCE || D <= nothing || U <= nothing || RHS <= cap::NOTHING_MOVED;
    }
    bool rotations_converged() const {
        return ERR2 <= PLATE_TOLERANCE || R <= cap::NOTHING_MOVED || RU <= cap::NOTHING_MOVED ||
               RRHS <= cap::NOTHING_MOVED;
    }
    // The norms of a correction du that took the step's total to total.
    void of_correction(const double* du, const double* total, std::int32_t nv) {
        SLABNORMS(du, D, R, nv);
        SLABNORMS(total, U, RU, nv);
        ERR1 = U == 0.0 ? D : D / U;
        ERR2 = RU == 0.0 ? R : R / RU;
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
    std::vector<double> rhs;  // the unbalanced nodal forces
    cap::Unbalance unbalance;
    std::array<double, 6> resultant{};  // the unbalance on each rigid movement (plate_balance.h)
    double merit = 0.0;
    bool pile_failed = false;
    double scale = 0.0;
    double noise = 0.0;  // the force the pile tolerance leaves unsettled under the piles' tangents there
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
    cap_features_before_piles(m, s);  // the rigid cap's group factors, for the plate's movement
    StateFound f;
    SLABSTIFF(m, s, w, stresses, status, &tangents);
    if (status != 0) return f;
    f.pile_failed = cap::pile_failed_at_state();
    cap_features_after_piles(m, s, status);  // the embedded cap's resistance on the plate
    if (status != 0) return f;
    SLABLOADVEC(m, s, w, status);
    if (status != 0) return f;
    SLABVECFILL(s.nodal_rhs.data.data(), nv, 0.0);
    SLABSCATTER(m, s.element_rhs.data.data(), s.nodal_rhs.data.data());
    SLABNORMS(s.nodal_rhs.data.data(), x.RHS, x.RRHS, nv);
    f.rhs.assign(s.nodal_rhs.data.begin(), s.nodal_rhs.data.begin() + nv);
    f.unbalance = b.unbalance(s.nodal_rhs.data.data());
    f.resultant = b.resultant(s.nodal_rhs.data.data());
    f.merit = b.merit(s.nodal_rhs.data.data());
    f.scale = cap::acceptance_scale(load, tangents.head_forces, tangents.head_moments, b.lever);
    f.noise = cap::tolerance_force(case_control.pile_tolerance, tangents.stiffness_translation,
                                   tangents.stiffness_rotation, b.lever);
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
    x.of_correction(s.DSDIS.data.data(), s.TSDIS.data.data(), nv);
    ++s.ITER;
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

// The plate as the model of the shared search along a correction
// (cap/nonlinear_iteration.h): its state the step's nodal displacements,
// moved from the state before the latest correction (base) along it (full),
// each trial state assembled, the unbalance over its free variables its
// merit. Each shortening and its reason go on the plate's log.
struct PlateStepModel;
struct PlateSearchModel {
    PlateStepModel& step;

    bool plateau_correction() const;
    bool evaluate_at(double, double to, bool& failed);
    double merit() const;
    double unbalance_change() const;
    double noise(double scale) const;
    void halved(bool pile_failed) {
        io::write(U_PLATE_LOG, pile_failed ? "('A PILE SOLUTION FAILS AT THE STATE: THE CORRECTION IS HALVED')"
                                           : "('UNBALANCED LOAD NOT LOWERED: THE CORRECTION IS HALVED')");
    }
    void lowest_taken(double length) {
        io::write(U_PLATE_LOG,
                  length == 1.0
                      ? "('NO SHORTENED CORRECTION LOWERS THE UNBALANCED LOAD: THE FULL CORRECTION IS TAKEN')"
                      : "('NO SHORTENED CORRECTION LOWERS THE UNBALANCED LOAD ENOUGH: THE LOWEST IS TAKEN')");
    }
    void search_failed(cap::SearchFailure why) {
        switch (why) {
            case cap::SearchFailure::PilesDoNotClose:
                io::write(U_PLATE_LOG, "('NO SHORTENED PLATE CORRECTION REACHES A STATE WHERE THE PILES CLOSE')");
                break;
            case cap::SearchFailure::NoClosingLower:
                io::write(U_PLATE_LOG, "('NO PLATE STATE WHERE THE PILES CLOSE LOWERS THE UNBALANCED LOAD')");
                break;
            case cap::SearchFailure::PlateauNoLower:
                io::write(U_PLATE_LOG, "('NO SHORTENED PLATE CORRECTION LOWERS THE UNBALANCED LOAD')");
                break;
            case cap::SearchFailure::Stalled:
            case cap::SearchFailure::Unchanged:
                io::write(U_PLATE_LOG, "('PLATE ITERATIONS DO NOT LOWER THE UNBALANCED LOAD')");
                break;
        }
        ended_by(why);
    }
    void ended_by(cap::SearchFailure why);
};

enum class StepEnd { Converged, Failed, Refused, Singular, Error };

// The plate as the model of the step's iteration (cap/step_iteration.h):
// its state the step's nodal displacements, each state assembled (the
// evaluation of the piles and the tangent together), so that the tangent
// of a state not taken is the one its evaluation assembled. The test of
// acceptance reads the displacement test on the correction that reached
// the state, or its balance alone; the plate has no stability test. A
// state taken has the reactions of its restrained variables solved for.
// A zero pivot in the first iteration of the first step (initial_springs),
// before any load has moved the piles off their initial springs, is a plate
// that is not held (the run's status). A zero pivot later is solved again
// with a share of the piles' first tangents; where that is singular too, or
// no state along its correction lowers the unbalance, the piles are at
// their capacity (singular). corrections: s.ITER; a step makes at least
// two, and fails past MAXITER.
struct PlateStepModel {
    PlateModel& m;
    PlateSolution& s;
    ElementWork& w;
    std::vector<StressRecord>& stresses;
    const Balance& b;
    PileTangents& tangents;
    bool initial_springs;
    double load;   // the step's load at its load factor, as one force
    double added;  // the load the step adds
    std::int32_t& status;
    std::vector<std::string>* details = nullptr;  // the status details of the iteration under way
    Norms x{};
    StateFound found{};                  // the state reached, as its latest assembly found it
    std::vector<double> base{}, full{};  // the state before the latest correction, and the correction
    std::vector<double> rhs_before{};    // the unbalanced nodal forces at base
    double noise_before = 0.0;       // the force the pile tolerance leaves unsettled there
    bool plateau_correction = false; // the latest correction came from a singular system
    bool plateau_step = false;       // a correction of the step did
    bool displacement = false;       // the latest correction passed the displacement test
    bool singular = false;           // the step ended at the piles' capacity
    double first_length = 0.0;       // how far the step's first correction moves the plate
    bool from_crossing = false;      // iterations from a crossing past a peak: the step's first kept
    cap::CycleWatch cycle{};         // the watch over the step's corrections
    std::vector<double> reached{};   // the plate's displacements the correction just solved reached
    std::vector<double> first{};     // the step's first correction
    bool stalled = false;            // the iterations went round at a least unbalance
    bool flat = false;               // a correction along which no pile's force changed
    bool wandered = false;           // the corrections carried the plate beyond the step's reach
    int last = 0;                    // the last correction the step may solve (past two)

    int corrections() const { return s.ITER; }
    bool begin() {
        x = Norms{};
        return true;
    }
    bool evaluate(bool& failed) {
        tangents.share = 0.0;
        found = assemble(m, s, w, stresses, b, tangents, load, x, status);
        failed = found.pile_failed;
        return status == 0;
    }
    bool searched() const { return true; }
    void start_search(cap::LineSearch& ls) const { cap::start_search(ls, found.scale, found.merit, 0); }
    void unsearched_failure() { io::write(U_PLATE_LOG, "('A PILE SOLUTION FAILS AT THE FIRST STATE OF THE STEP')"); }
    PlateSearchModel search_model(bool) { return PlateSearchModel{*this}; }
    // A state the search took that lies far beyond where the step's load may
    // carry the plate ends the step, as on the rigid cap (cap/line_search.h):
    // out on the flat ends of the piles' curves, which the step's failure
    // then tells.
    cap::IterationEnd searched(const PlateSearchModel&) {
        if (!cap::wandered(b.movement(s.TSDIS.data.data()), first_length, b.lever)) return cap::IterationEnd::Again;
        io::write(U_PLATE_LOG, "('PLATE CORRECTIONS CARRY THE PLATE FAR FROM THE STEP''S LOAD')");
        wandered = true;
        return cap::IterationEnd::Failed;
    }
    cap::IterationEnd search_failed() {
        if (plateau_step) {
            capacity_line();
            singular = true;
        }
        return cap::IterationEnd::Failed;
    }
    cap::StateTest state_test(int) const {
        cap::StateTest t;
        t.pile_failed = found.pile_failed;
        t.unbalance = found.unbalance;
        t.scale = found.scale;
        t.lever = b.lever;
        t.displacement_converged = displacement;
        t.balance_decides = cap::adds_next_to_no_load(added, found.scale);
        t.floor = found.noise;
        return t;
    }
    // The state judged on the group's own response along the plate's rigid
    // movements (cap/stability.h), as the rigid cap's: where the piles'
    // tangents condensed onto them name a movement that may give way, the
    // plate is moved rigidly either side of the state along it and its
    // unbalance read there. The state is then assembled again, so that what
    // the step keeps is its own.
    bool stable() {
        const std::vector<double> at(s.TSDIS.data.begin(), s.TSDIS.data.end());
        const cap::CapMatrix k = tangents.rigid;
        const Norms kept = x;
        bool probed = false;
        auto response = [&](const CapVector& d, CapVector& r) {
            probed = true;
            std::copy(at.begin(), at.end(), s.TSDIS.data.begin());
            b.move_rigidly(s.TSDIS.data.data(), d, 1.0);
            found = assemble(m, s, w, stresses, b, tangents, load, x, status);
            if (status != 0 || found.pile_failed) return false;
            r = found.resultant;
            return true;
        };
        const double h = length_from_inches(cap::STABILITY_PROBE_IN, run_control.units_system);
        const bool stable = cap::state_stable(k, 6, 1.0, b.lever, h, case_control.pile_tolerance / h, response);
        if (probed) {
            std::copy(at.begin(), at.end(), s.TSDIS.data.begin());
            if (status == 0) found = assemble(m, s, w, stresses, b, tangents, load, x, status);
            x = kept;
        }
        return stable;
    }
    cap::IterationEnd accepted() {
        kept_state();
        reactions_at_state(m, s, status);
        if (status == 0) return cap::IterationEnd::Converged;
        return solved();
    }
    static void refused() { io::write(U_PLATE_LOG, "('PLATE STATE OF THE STEP IS NOT STABLE: STEP REFUSED')"); }
    bool iterations_left(int k) const { return !(k > cap::FIRST_CORRECTION && k > last); }
    cap::IterationEnd out_of_iterations() {
        singular = plateau_step;
        return cap::IterationEnd::Failed;
    }
    cap::IterationEnd correct(int) {
        kept_state();
        solve(m, s, x, status);
        return solved();
    }
    cap::CorrectionView correction() {
        reached.assign(s.ASDIS.data.begin(), s.ASDIS.data.end());
        SLABVECADD(reached.data(), s.TSDIS.data.data(), static_cast<std::int32_t>(reached.size()));
        cap::CorrectionView c;
        c.du = full;
        c.u = reached;
        c.block = PLATE_NDOFN;  // node by node: u, v, w, then the rotations
        c.translations = 3;
        c.converged[0] = x.translations_converged();
        c.converged[1] = x.rotations_converged();
        cap::set_step_floors(c);
        return c;
    }
    // The tight steps hold for the rest of the plate's run, as for the
    // rigid cap's analysis point.
    void tighten() { tangents.tight_steps = true; }
    // Back by half the correction just solved: the search along it and its
    // displacement test take the half.
    void halfway() {
        for (std::size_t k = 0; k < full.size(); ++k) {
            full[k] *= 0.5;
            s.TSDIS.data[k] = base[k] + full[k];
        }
        x.of_correction(full.data(), s.TSDIS.data.data(), static_cast<std::int32_t>(full.size()));
        displacement = displacement_passes();
    }
    // The displacement test of the latest correction; relieved as on the
    // rigid cap (past the line search's stall window of iterations, or after
    // a halving) to increments within the pile tolerance: a very stiff
    // plate's rotations, nil but for rounding, never pass a test relative to
    // their own size. The increment relieved is each node's, the largest
    // translation and the largest rotation of a node, as the rigid cap's is
    // its one point's: a norm over every node of the plate grows with their
    // number and would ask the plate for more than the piles can give.
    bool displacement_passes() const {
        const std::array<double, 2> node = b.largest(full.data());
        return cap::displacement_passes({x.translations_converged(), x.rotations_converged()},
                                        cap::relieved(s.ITER, s.dt_current, m.DT), node[0], node[1],
                                        case_control.pile_tolerance, b.lever);
    }
    // The state reached is the one the next correction starts from.
    void kept_state() {
        rhs_before = found.rhs;
        noise_before = found.noise;
    }
    // After a solution at the state: on a zero pivot the plateau's system,
    // then the correction kept for the next search.
    cap::IterationEnd solved() {
        bool plateau = false;
        if (status == ST_PLATE_ZERO_PIVOT && tangents.have && !(initial_springs && s.ITER == 0)) {
            status = 0;
            if (details != nullptr) details->clear();
            plateau = true;
            tangents.share = cap::PLATEAU_SHARE;
            x = Norms{};
            assemble(m, s, w, stresses, b, tangents, load, x, status);
            if (status == 0 && !iterations_left(s.ITER)) return out_of_iterations();
            if (status == 0) solve(m, s, x, status);
        }
        if (status == ST_PLATE_ZERO_PIVOT && !(initial_springs && s.ITER == 0)) {
            capacity_line();
            status = 0;
            if (details != nullptr) details->clear();
            singular = true;
            return cap::IterationEnd::Failed;
        }
        if (status != 0) return cap::IterationEnd::Abort;
        // A correction solved: the next search starts from it.
        full.assign(s.DSDIS.data.begin(), s.DSDIS.data.end());
        if (s.ITER == cap::FIRST_CORRECTION && !from_crossing) {
            first = full;
            first_length = b.movement(full.data());
        }
        base.assign(s.TSDIS.data.begin(), s.TSDIS.data.end());
        for (std::size_t k = 0; k < base.size(); ++k) base[k] -= full[k];
        plateau_correction = plateau;
        plateau_step = plateau_step || plateau;
        displacement = displacement_passes();
        return cap::IterationEnd::Again;
    }
};

// Each trial state along the correction is assembled as the step's state:
// the search leaves the step at the state it ends on.
bool PlateSearchModel::plateau_correction() const { return step.plateau_correction; }
bool PlateSearchModel::evaluate_at(double, double to, bool& failed) {
    const std::vector<double>& base = step.base;
    const std::vector<double>& full = step.full;
    for (std::size_t k = 0; k < full.size(); ++k) step.s.TSDIS.data[k] = base[k] + to * full[k];
    step.found = assemble(step.m, step.s, step.w, step.stresses, step.b, step.tangents, step.load, step.x, step.status);
    failed = step.found.pile_failed;
    return step.status == 0;
}
double PlateSearchModel::merit() const { return step.found.merit; }
// The change of the unbalance from the state before the correction, as one force.
double PlateSearchModel::unbalance_change() const {
    std::vector<double> d(step.found.rhs);
    for (std::size_t k = 0; k < d.size() && k < step.rhs_before.size(); ++k) d[k] -= step.rhs_before[k];
    const std::array<double, 2> p = step.b.parts(d.data());
    return cap::merit_of(p[0], p[1], step.b.lever);
}
double PlateSearchModel::noise(double scale) const { return cap::merit_noise_of(step.noise_before, scale); }
void PlateSearchModel::ended_by(cap::SearchFailure why) {
    step.stalled = step.stalled || why == cap::SearchFailure::Stalled;
    step.flat = step.flat || why == cap::SearchFailure::Unchanged;
}

// What the iterations of a step leave for a search past a peak: the
// step's load, its first correction, where its iterations ended (the
// state, the piles' tangents condensed onto the rigid movements there, the
// last correction) and how.
struct StepTrace {
    double load = 0.0;
    std::vector<double> first{}, at{}, last{};
    cap::CapMatrix rigid{};
    bool stalled = false;
    bool flat = false;
    bool wandered = false;  // the corrections carried the plate beyond the step's reach
    bool carried = false;  // the state the step ended at carries the load last converged
};

// The iterations of one load step (cap/step_iteration.h), `last` the last
// correction it may solve past its second; where `step_first` is given, the
// iterations from a crossing past a peak (cap/peak_search.h), with no
// correction that grows the merit kept unsearched, within the reach of the
// step whose first correction it is. Each iteration keeps the status
// details it adds until it ends, so that those of a zero pivot solved again
// on the plateau are dropped.
StepEnd step_iterations(PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
                        const Balance& b, PileTangents& tangents, bool initial_springs, int last, StepTrace& trace,
                        std::int32_t& status, const std::vector<double>* step_first = nullptr) {
    const double load = step_load(m, s, w, b, status);
    if (status != 0) return StepEnd::Error;
    // The load the step adds: the external loads grow in proportion to the
    // load factor.
    const double span = s.TCUR - m.TINI;
    const double added = span > 0.0 ? load * std::min(1.0, s.dt_current / span) : load;
    PlateStepModel model{m, s, w, stresses, b, tangents, initial_springs, load, added, status};
    model.last = last;
    if (step_first != nullptr) {
        model.from_crossing = true;
        model.first = *step_first;
        model.first_length = b.movement(model.first.data());
    }
    cap::LineSearch ls = cap::step_search(step_first != nullptr);
    auto traced = [&](StepEnd e) {
        trace.load = load;
        trace.first = model.first;
        trace.at.assign(s.TSDIS.data.begin(), s.TSDIS.data.end());
        trace.last = model.full;
        trace.rigid = tangents.rigid;
        trace.stalled = model.stalled;
        trace.flat = model.flat;
        trace.wandered = model.wandered;
        trace.carried = model.found.merit <= model.added;
        return e;
    };
    for (;;) {
        std::vector<std::string> details;
        cap::IterationEnd e = cap::IterationEnd::Again;
        {
            const StatusDetailScope scope(details);
            model.details = &details;
            e = cap::step_iteration(model, ls);
            model.details = nullptr;
        }
        if (e == cap::IterationEnd::Failed) return traced(model.singular ? StepEnd::Singular : StepEnd::Failed);
        if (e == cap::IterationEnd::Refused) return traced(StepEnd::Refused);
        for (const std::string& d : details) add_status_detail(d);
        if (e == cap::IterationEnd::Abort) return StepEnd::Error;
        if (e == cap::IterationEnd::Converged) return StepEnd::Converged;
    }
}

// The plate as the stepper of the one load stepping (cap/load_steps.h): a
// step starts from the state kept (its increment at rest), a state kept is
// added to the plate's displacements and written to its listings; a step
// that fails is searched past a peak of the group's resistance as the
// rigid cap's is. `singular` tells that the last failed step met the
// piles' capacity; `limit` what the last failed step told of the group's
// resistance.
struct PlateStepper {
    PlateModel& m;
    PlateSolution& s;
    ElementWork& w;
    std::vector<StressRecord>& stresses;
    const Balance& balance;
    PileTangents& tangents;
    std::int32_t& status;
    bool reported;
    double reached = 0.0;      // load time of the last step kept
    bool first_attempt = true;
    bool singular = false;
    cap::GroupLimit limit = cap::GroupLimit::None;
    StepTrace trace{};
    bool completed = true;
    bool kept_step = false;    // a step was kept

    cap::LoadClock clock() { return {s.TCUR, s.dt_current, reached, s.step, m.TEND, m.DTMIN}; }
    void begin_step() {
        s.ITER = 0;
        step_line(s);
        SLABVECFILL(s.TSDIS.data.data(), s.TSDIS.size(), 0.0);
    }
    cap::IterationEnd iterate() {
        const StepEnd e = step_iterations(m, s, w, stresses, balance, tangents, first_attempt && s.step == 1,
                                          m.MAXITER, trace, status);
        first_attempt = false;
        singular = e == StepEnd::Singular;
        switch (e) {
            case StepEnd::Converged: return cap::IterationEnd::Converged;
            case StepEnd::Refused: return cap::IterationEnd::Refused;
            case StepEnd::Error: return cap::IterationEnd::Abort;
            default: return cap::IterationEnd::Failed;
        }
    }
    cap::IterationEnd pass_peak(bool refused);
    void accept() {
        SLABVECADD(s.ASDIS.data.data(), s.TSDIS.data.data(), s.ASDIS.size());
        SLABDISPWR(m, s);
        SLABSTRESWR(m, s, stresses);
        kept_step = true;
    }
    static void discard(cap::IterationEnd) {}
    void stopped(cap::IterationEnd) {
        const char* fmt = "('error, REQUIRED INCREMENT LESS THAN MINIMUM SPECIFIED')";
        plate_stderr(fmt);
        io::write(U_PLATE_LOG, fmt);
        completed = false;
    }
    static void step_done() {}
};

// The plate as the model of the search past a peak (cap/peak_search.h):
// its states the step's nodal displacements from the last converged state,
// each assembled as the step's state; the load beyond the unbalance along
// a direction the nodal unbalance (load less resistance) along it.
struct PlatePeakModel {
    using Vector = std::vector<double>;
    PlateStepper& run;    // the stepping whose step failed: the plate, its piles and the run status
    StepTrace trace;      // the step's iterations: its load, first correction, where they ended
    cap::GroupLimit limit = cap::GroupLimit::None;

    bool ray_state(const cap::Ray<Vector>& ray, double length, double& g) {
        for (std::size_t k = 0; k < ray.d.size(); ++k) run.s.TSDIS.data[k] = ray.origin[k] + length * ray.d[k];
        Norms x{};
        const StateFound f =
            assemble(run.m, run.s, run.w, run.stresses, run.balance, run.tangents, trace.load, x, run.status);
        if (run.status != 0 || f.pile_failed) return false;
        g = 0.0;
        for (std::size_t k = 0; k < ray.d.size(); ++k) g += f.rhs[k] * ray.d[k];
        return true;
    }
    bool beyond_reach(const cap::Ray<Vector>& ray, double length) const {
        Vector moved(ray.d.size());
        for (std::size_t k = 0; k < ray.d.size(); ++k) moved[k] = ray.origin[k] + length * ray.d[k];
        return cap::wandered(run.balance.movement(moved.data()), run.balance.movement(trace.first.data()),
                             run.balance.lever);
    }
    int status() const { return run.status; }
    bool searchable() const {
        bool any = false;
        for (const double v : trace.first) any = any || v != 0.0;
        return any && !cap::pile_failed_at_state();
    }
    bool on_plateau() const { return run.singular || trace.flat; }
    bool plateau_shown() const { return trace.flat || trace.wandered || trace.carried; }
    bool step_wandered() const { return trace.wandered; }
    void name_limit(cap::GroupLimit l) { limit = l; }
    StepTrace crossing{};  // where the latest iterations from a crossing ended
    bool crossed = false;
    static void keep_failure() {}
    // Where the latest iterations ended: the step's own, or those from a
    // crossing.
    void keep_end() {
        if (!crossed) return;
        trace.at = crossing.at;
        trace.last = crossing.last;
        trace.rigid = crossing.rigid;
        trace.stalled = crossing.stalled;
        trace.flat = crossing.flat;
        trace.wandered = crossing.wandered;
    }
    cap::IterationEnd back() {
        SLABVECFILL(run.s.TSDIS.data.data(), run.s.TSDIS.size(), 0.0);
        return run.status == 0 ? cap::IterationEnd::Failed : cap::IterationEnd::Abort;
    }
    bool last_halving() const { return 0.5 * run.s.dt_current < run.m.DTMIN; }
    bool stalled() const { return trace.stalled; }
    cap::Ray<Vector> first_ray() const { return {Vector(trace.first.size(), 0.0), trace.first}; }
    // Along the rigid movement the piles' tangents name as giving way, or
    // the last correction; scaled to a largest nodal movement of one length
    // unit.
    bool give_way_ray(cap::Ray<Vector>& ray) const {
        ray.origin = trace.at;
        const cap::GiveWay gw = cap::give_way_direction(trace.rigid, 6, 1.0, run.balance.lever);
        ray.d = trace.last;
        if (gw.suspect) {
            std::fill(ray.d.begin(), ray.d.end(), 0.0);
            run.balance.move_rigidly(ray.d.data(), gw.v, 1.0);
        }
        const double size = run.balance.movement(ray.d.data());
        if (!(size > 0.0) || !std::isfinite(size)) return false;
        for (double& v : ray.d) v /= size;
        return true;
    }
    static double probe() { return length_from_inches(cap::STABILITY_PROBE_IN, run_control.units_system); }
    cap::IterationEnd from_crossing() {
        run.s.ITER = 0;
        crossed = true;
        switch (step_iterations(run.m, run.s, run.w, run.stresses, run.balance, run.tangents, false, run.m.MAXITER,
                                crossing, run.status, &trace.first)) {
            case StepEnd::Converged:
                if (run.reported) cap::peak_passed_warning(load_factor(run.m, run.reached));
                io::write(U_PLATE_LOG, "('THE GROUP PASSED A PEAK OF ITS RESISTANCE')");
                return cap::IterationEnd::Converged;
            case StepEnd::Refused: return cap::IterationEnd::Refused;
            case StepEnd::Error: return cap::IterationEnd::Abort;
            default: return cap::IterationEnd::Failed;
        }
    }
};

cap::IterationEnd PlateStepper::pass_peak(bool refused) {
    PlatePeakModel peak{*this, trace};
    const cap::IterationEnd e = cap::search_past_peak(peak, refused);
    limit = peak.limit;
    if (e == cap::IterationEnd::Converged) singular = false;
    return e;
}

// The load steps; false when they stopped short of the full load (the
// increment fell below the minimum). o: the load factor of the last
// converged step, whether a step converged and whether the last failed one
// met the piles' capacity; limit: what the stop tells of the group's
// resistance (reported: the run's analysis point).
bool load_steps(PlateModel& m, PlateSolution& s, bool reported, PlateOutcome& o, cap::GroupLimit& limit,
                std::int32_t& status) {
    ElementWork w;
    SLABGAUSS(w, m.NGAUS);
    std::vector<StressRecord> stresses;
    const Balance balance(m, s.TSDIS.data.size());
    PileTangents tangents;
    tangents.modes = &balance.modes;
    s.TCUR = m.TINI + m.DT;
    s.dt_current = m.DT;
    s.step = 0;
    PlateStepper stepper{m, s, w, stresses, balance, tangents, status, reported};
    stepper.reached = m.TINI;
    const bool ended = cap::step_loads(stepper);
    o.singular = stepper.singular;
    o.converged_step = stepper.kept_step;
    if (o.converged_step) o.load_factor = load_factor(m, stepper.reached);
    limit = stepper.completed ? cap::GroupLimit::None : stepper.limit;
    return !ended || stepper.completed;
}

// The piles at the state reported evaluated once with their warnings queued,
// then reported as the rigid cap reports them: a pile past the end of its
// axial or torsional curve (bearing, pull-out, torsion) is named on the
// results report and the runtime log.
void reported_pile_warnings(const PlateModel& m, const PlateSolution& s, double factor, std::int32_t& status) {
    if (m.pile_coupling <= 0 || m.NCTSTI <= 0) return;
    if (!cap::begin_warned_evaluation(factor, status)) return;
    clear_pile_outcomes();
    SLABPILEFIN(cap_job({PASS_ITERATION, true}), m, s, status);
    cap::end_warned_evaluation();
    if (status == 0) cap::pile_warning_summary(status, ANALYSIS_3D);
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
    if (reported) prepare_cap_features(m);  // what the rigid twin applies per iteration
    cap::GroupLimit limit = cap::GroupLimit::None;
    o.completed = load_steps(m, s, reported, o, limit, status);
    // Everything reported is read at the state reported: the piles read the
    // soil movement of its load factor.
    if (status == 0 && o.converged_step) SMDATASTEP(o.load_factor);
    if (reported && status == 0 && o.converged_step) reported_pile_warnings(m, s, o.load_factor, status);
    if (reported && status == 0 && o.converged_step) plate_factor_table(m, s);
    if (reported && status == 0) plate_outcome_lines(o);
    if (reported && status == 0 && o.converged_step) cap::group_limit_warning(limit, o.load_factor);
    if (reported && status == 0 && o.converged_step) plate_passive_table(m, s, status);
    if (status == 0 && o.converged_step) {
        const bool pass = !reported || begin_reported_pile_pass(status);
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
