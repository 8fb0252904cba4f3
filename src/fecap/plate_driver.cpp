// SLABMAIN: load steps with equilibrium iterations, step halving, results.
#include "fecap/plate_driver.h"

#include <string>
#include <vector>

#include "cap/cap_state.h"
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
#include "model/run_status.h"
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
    bool converged() const {
        const bool translations = ERR1 <= PLATE_TOLERANCE || D <= PLATE_NORM_FLOOR || U <= PLATE_NORM_FLOOR ||
                                  RHS <= PLATE_NORM_FLOOR;
        const bool rotations = ERR2 <= PLATE_TOLERANCE || R <= PLATE_NORM_FLOOR || RU <= PLATE_NORM_FLOOR ||
                               RRHS <= PLATE_NORM_FLOOR;
        return translations && rotations;
    }
};

// One equilibrium iteration: assembly, loads, solution, norms.
Norms iterate(PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
              std::int32_t& status) {
    Norms x;
    const std::int32_t nv = s.ASDIS.size();
    SLABVECFILL(s.element_rhs.data.data(), s.element_rhs.size(), 0.0);
    SLABVECFILL(s.DSDIS.data.data(), nv, 0.0);
    SLABSTIFF(m, s, w, stresses, status);
    if (status != 0) return x;
    SLABLOADVEC(m, s, w, status);
    if (status != 0) return x;
    SLABVECFILL(s.nodal_rhs.data.data(), nv, 0.0);
    SLABSCATTER(m, s.element_rhs.data.data(), s.nodal_rhs.data.data());
    SLABNORMS(s.nodal_rhs.data.data(), x.RHS, x.RRHS, nv);
    SLABVECFILL(s.nodal_rhs.data.data(), nv, 0.0);
    std::vector<double> reached(s.ASDIS.data);
    SLABVECADD(reached.data(), s.TSDIS.data.data(), nv);
    SLABFRONT(m, s, reached.data(), status);
    if (status != 0) return x;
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
    return x;
}

void step_line(const PlateSolution& s) {
    const char* fmt = "(/,'STEP ',I5,'   TCUR   =',F10.4,'  DT = ',F10.4)";
    plate_trace(fmt, {s.step, s.TCUR, s.dt_current});
    io::write(U_PLATE_LOG, fmt, {s.step, s.TCUR, s.dt_current});
    plate_debug(fmt, {s.step, s.TCUR, s.dt_current});
}

// One iteration whose status detail lines are kept back: a singular
// system once the piles have been loaded is the point's outcome, not the
// run's error.
Norms iterate_held(PlateModel& m, PlateSolution& s, ElementWork& w, std::vector<StressRecord>& stresses,
                   std::vector<std::string>& details, std::int32_t& status) {
    details.clear();
    const StatusDetailScope scope(details);
    return iterate(m, s, w, stresses, status);
}

// A singular system met after the plate stood on its piles' initial
// springs: the piles carry no more load at this load factor.
void capacity_line() {
    const char* fmt = "('SINGULAR SYSTEM: THE PILES HAVE REACHED THEIR CAPACITY AT THIS LOAD')";
    plate_stderr(fmt);
    io::write(U_PLATE_LOG, fmt);
}

// A singular system after a correction of the step: the correction
// carried a pile's head past the knee of its curve onto the plateau,
// where the piles left on their springs may not hold the plate, though
// the step's load lies below their capacity. The iterate goes back by
// half the last correction, onto the springs it crossed, and the
// iterations go on from there; a step that keeps meeting the plateau
// after this many halvings of its corrections is at the piles' capacity.
constexpr int MAX_CORRECTION_HALVINGS = 8;

void halve_correction(PlateSolution& s, std::vector<double>& last) {
    for (std::size_t k = 0; k < last.size(); ++k) {
        last[k] *= 0.5;
        s.TSDIS.data[k] -= last[k];
    }
    io::write(U_PLATE_LOG, "('SINGULAR SYSTEM AFTER A CORRECTION: THE CORRECTION IS HALVED')");
}

// The load steps; false when they stopped short of the full load (the
// increment fell below the minimum). reached: the load factor of the last
// converged step. A zero pivot in the first iteration of the first step,
// before any load has moved the piles off their initial springs, is a
// plate that is not held (the run's status). A zero pivot later is the
// piles' capacity: the step fails and is retried with half the increment,
// as one that does not converge; `singular` tells that the last failed
// step met it.
// A singular system after the step's first correction first halves that
// correction (halve_correction).
bool load_steps(PlateModel& m, PlateSolution& s, double& reached_factor, bool& singular, std::int32_t& status) {
    ElementWork w;
    SLABGAUSS(w, m.NGAUS);
    std::vector<StressRecord> stresses;
    s.TCUR = m.TINI + m.DT;
    s.dt_current = m.DT;
    s.step = 1;
    bool first_attempt = true;
    std::vector<double> last(s.TSDIS.data.size(), 0.0);  // the step's last correction
    while (s.TCUR <= m.TEND) {
        s.ITER = 0;
        int halvings = 0;
        step_line(s);
        SLABVECFILL(s.TSDIS.data.data(), s.TSDIS.size(), 0.0);
        bool converged = false;
        singular = false;
        for (;;) {
            std::vector<std::string> details;
            const bool initial_springs = first_attempt && s.step == 1 && s.ITER == 0;
            const Norms x = iterate_held(m, s, w, stresses, details, status);
            if (status == ST_PLATE_ZERO_PIVOT && s.ITER > 0 && halvings < MAX_CORRECTION_HALVINGS) {
                status = 0;
                ++halvings;
                halve_correction(s, last);
                continue;
            }
            if (status == ST_PLATE_ZERO_PIVOT && !initial_springs) {
                capacity_line();
                status = 0;
                singular = true;
                break;
            }
            for (const std::string& d : details) add_status_detail(d);
            if (status != 0) return true;
            last.assign(s.DSDIS.data.begin(), s.DSDIS.data.end());
            if (s.ITER == 1) continue;  // every step makes at least two iterations
            if (x.converged()) {
                converged = true;
                break;
            }
            if (s.ITER > m.MAXITER) break;
        }
        first_attempt = false;
        if (converged) {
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
