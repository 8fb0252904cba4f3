// Side-resistance curves along a pile and the tip curve.
#include "profiles/tz_curves.h"

#include <algorithm>
#include <cmath>

#include "model/pile_nodes.h"
#include "model/pile_table.h"
#include "model/property_sets.h"
#include "model/run_codes.h"
#include "model/single_precision.h"
#include "model/soil_profile.h"
#include "model/input_records.h"
#include "model/run_status.h"
#include "model/pile_warnings.h"
#include "model/units.h"
#include "profiles/skin_tip_estimate.h"
#include "profiles/soil_lookups.h"
#include "profiles/default_moduli.h"
#include "io/file_units.h"
#include "profiles/layers.h"

namespace pilecap::profiles {

namespace {

constexpr double SIDE_K_DRIVEN_SAND = f32(0.8f);   // earth-pressure factor of driven piles in sand
constexpr double SIDE_DELTA_LOSS = f32(0.087f);    // wall friction below the friction angle, radians
constexpr double SIDE_DRILLED_ALPHA = f32(0.55f);  // adhesion factor of drilled shafts
constexpr double SIDE_ROCK_FACTOR = f32(0.1f);     // side friction per unit strength of rock
constexpr double COHESIVE_PHI = f32(0.0001f);  // friction angle below which a cohesive tip is clay
constexpr double COHESIVE_C_PSI = f32(0.1f);  // cohesion above which such a tip is clay

bool clay_side(std::int32_t code) {
    return code == 1 || code == 2 || code == 3 || code == 10 || code == 11 || code == 13 ||
           code == 14;
}

// Drilled-shaft tip capacity from the friction angle (radians): below 30
// degrees an absolute load of 0.1 lb, else the unit tip resistance on A.
double drilled_tip(double phi, double A, std::int32_t units) {
    if (phi < f32(0.5236f)) return force_from_pounds(f32(0.1f), units);
    return A * drilled_sand_tip(phi, units);
}

constexpr const char* WARN_E50_LS =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, LS CURVE')";
constexpr const char* WARN_COH_LS =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, LS "
    "CURVE')";
constexpr const char* WARN_E50_TR =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF E50 AT TIP OF PILE IS EQUAL TO ZERO, TR CURVE')";
constexpr const char* WARN_COH_TR =
    "(/,29X,'**** WARNING ****',/,5X,'THE VALUE OF COHESION AT TIP OF PILE IS EQUAL TO ZERO, TR "
    "CURVE')";

void warn_both(const char* format) {
    warn_record(U_RESULTS_REPORT, format, {});
    warn_record(U_RUNTIME_LOG, format, {});
}

}  // namespace

double surface_tmax(std::int32_t units_system) { return stress_from_psi(SURFACE_TMAX_PSI, units_system); }
double tiny_tip_area(std::int32_t units_system) {
    return area_from_square_inches(TINY_TIP_AREA_SQ_IN, units_system);
}

void warn_tip_e50(bool torsion) { warn_both(torsion ? WARN_E50_TR : WARN_E50_LS); }
void warn_tip_cohesion(bool torsion) { warn_both(torsion ? WARN_COH_TR : WARN_COH_LS); }

// ESTSKIN: see the header.
double ESTSKIN(std::int32_t code, double z, double tau, const SideFrictionRule& rule,
               std::int32_t& status) {
    const double d = z - rule.ground;
    if (rule.install_type == 1) {
        const double gamma = SOILGAMAVGAT(z, status);
        const double phi = SOILPHIAT(z, status);
        const double c = SOILCOHAT(z, status);
        if (status != ST_OK) return 0.0;
        // A point at the ground takes its stress over one inch of depth.
        const double d1 = d < SIDE_GIVEN ? surface_stress_depth(rule.units_system) : d;
        const double sv = gamma * d1;
        const double alpha = adhesion_factor(c, sv, rule.units_system);
        const double sand = SIDE_K_DRIVEN_SAND * sv * std::tan(phi - SIDE_DELTA_LOSS);
        if (clay_side(code)) return alpha * c;
        if (code == 6 || code == 9) return SIDE_ROCK_FACTOR * c;
        if (code == 4 || code == 8) {
            if (rule.batter_adjust != 1) return sand;
            return sand * std::cos(rule.slope) + sv * std::tan(phi - SIDE_DELTA_LOSS) * std::sin(rule.slope);
        }
        if (code == 7) return alpha * c + sand;
        return tau;
    }
    if (rule.install_type == 2) {
        const double beta = drilled_beta(z - rule.beta_origin, rule.units_system);
        const bool sand = code == 4 || code == 7 || code == 8;
        double gamma = 0.0, c = 0.0;
        if (sand) {
            SOILPHIAT(z, status);  // looked up for its range check only
            gamma = SOILGAMAVGAT(z, status);
        }
        if (clay_side(code) || code == 6 || code == 7 || code == 9) c = SOILCOHAT(z, status);
        if (status != ST_OK) return 0.0;
        if (clay_side(code)) return SIDE_DRILLED_ALPHA * c;
        if (code == 6 || code == 9) return SIDE_ROCK_FACTOR * c;
        if (code == 4 || code == 8) return gamma * d * beta;
        if (code == 7) return SIDE_DRILLED_ALPHA * c + gamma * d * beta;
        return tau;
    }
    return tau;  // no estimate for an installation other than driven or drilled
}

// POINTCURVE: see the header.
bool POINTCURVE(double z, std::int32_t& code, double& tmax, double& phi_deg, double* T, double* Z,
                const SideFrictionRule& rule, double fixed_tmax, std::int32_t& status) {
    const double tau = SOILSKINAT(z, status);
    if (status != ST_OK) {
        tmax = tau;
        return false;
    }
    phi_deg = 0.0;
    if (rule.zero_above_ground && z - rule.ground < 0.0) code = 0;
    if (code == 0) {
        tmax = 0.0;
    } else {
        tmax = tau;
        if (tau < SIDE_GIVEN) tmax = ESTSKIN(code, z, tau, rule, status);
        if (status != ST_OK) return false;
        if (fixed_tmax >= 0.0) tmax = fixed_tmax;
        phi_deg = SOILBPHIAT(z, status) * 180.0 / PI_DEGREES;
        if (status != ST_OK) return false;
    }
    std::span<double> t(T, TZ_TEMPLATE_POINTS), zz(Z, TZ_TEMPLATE_POINTS);
    const bool driven = rule.install_type == 1;
    switch (code) {
        case 4: case 7: case 8:
            if (driven) TZDRIVESAND(t, zz, tmax, phi_deg, rule.units_system);
            else TZDRILLSAND(t, zz, tmax, rule.D1);
            break;
        case 5:
            // A friction angle of exactly one degree takes the clay curve of a drilled shaft.
            if (driven) TZDRIVENORM(t, zz, tmax, rule.D1);
            else if (phi_deg > 1.0) TZDRILLSAND(t, zz, tmax, rule.D1);
            else TZDRILLCLAY(t, zz, tmax, rule.D1);
            break;
        case 12:
            if (driven) TZDRIVENORM(t, zz, tmax, rule.D1);
            else TZDRILLCLAY(t, zz, tmax, rule.D1);
            break;
        default:
            if (driven) TZDRIVECLAY(t, zz, tmax, rule.units_system);
            else TZDRILLCLAY(t, zz, tmax, rule.D1);
            break;
    }
    return true;
}

std::int32_t TIPCODE(double z) {
    const SoilLayers& L = soil_layer_table;
    for (int l = 1; l <= L.n_layers; ++l)
        if (L.bottom(l) > z) return L.criterion(l);
    return L.n_layers >= 1 ? L.criterion(L.n_layers) : 0;
}

// TIPCAPACITY: see the header.
double TIPCAPACITY(std::int32_t install_type, std::int32_t& code_t, double z_t, double embedded,
                   double A, std::int32_t units_system, const TipRule& rule, double& e50,
                   std::int32_t& status) {
    e50 = SOILE50AT(z_t);
    const double c = SOILCOHAT(z_t, status);
    if (status != ST_OK) return 0.0;
    if (e50 <= 0.0) E50CRITDEF(c, e50, code_t, units_system);
    double q = SOILTIPAT(z_t, status) * A;
    const double phi = SOILPHIAT(z_t, status);
    if (status != ST_OK) return 0.0;
    if (c > stress_from_psi(COHESIVE_C_PSI, units_system) && phi < COHESIVE_PHI) code_t = 3;  // a cohesive tip without friction bears as stiff clay
    const std::int32_t k = code_t;
    if (k < 4 || k == 10 || k == 13 || k == 14) {
        if (q < SIDE_GIVEN) q = 9.0 * c * A;
        return q;
    }
    if (k == 12 && rule.code12_keeps_input) return q;
    const double gamma = SOILGAMAVGAT(z_t, status);
    if (status != ST_OK) return 0.0;
    if (q < SIDE_GIVEN) {
        if (install_type == 1) q = bearing_factor(phi * f32(57.296f)) * gamma * embedded * A;
        else q = drilled_tip(phi, A, units_system);
        if (k == 7 && rule.silt_cohesion_term) q += 9.0 * c * A;
    }
    if (k == 5 || k == 6 || k == 9 || k == 11) {
        q = SOILTIPAT(z_t, status) * A;
        if (status != ST_OK) return 0.0;
        if (q < SIDE_GIVEN) q = 9.0 * c * A;
    }
    return q;
}

// QWFAMILY: see the header.
void QWFAMILY(std::int32_t install_type, std::int32_t code_t, double Qult, double e50, double D1,
              double Dt, double phi_deg, std::int32_t units_system, double* Q, double* W,
              std::int32_t e50_status, std::int32_t cohesion_status, std::int32_t& status) {
    static constexpr double W_SAND[9] = {f32(0.0001f), f32(0.005f), f32(0.01f),
                                         f32(0.05f), f32(0.1f), f32(0.2f),
                                         f32(0.4f), f32(0.8f), 5.0};
    static constexpr double W_DRILL[9] = {f32(0.005f), f32(0.01f), f32(0.015f),
                                          f32(0.025f), f32(0.03f), f32(0.04f),
                                          f32(0.05f), f32(0.07f), f32(0.1f)};
    static constexpr double Q_DRILL_SAND[9] = {f32(0.175f), f32(0.345f), f32(0.485f),
                                               f32(0.65f), f32(0.73f), f32(0.88f),
                                               f32(1.015f), f32(1.195f), f32(1.46f)};
    static constexpr double Q_DRILL_CLAY[9] = {f32(0.395f), f32(0.56f), f32(0.7f),
                                               f32(0.865f), f32(0.9f), f32(0.95f),
                                               f32(0.97f), f32(0.98f), f32(0.99f)};
    static constexpr double W_CODE5[9] = {f32(0.002f), f32(0.013f), f32(0.042f),
                                          f32(0.073f), f32(0.1f), f32(0.12f),
                                          f32(0.15f), f32(0.18f), f32(0.2f)};
    static constexpr double Q_CODE5[9] = {0.25, 0.5, 0.75, f32(0.9f), 1, 1, 1, 1, 1};

    Q[0] = 0.0;
    W[0] = 0.0;
    const bool sand = code_t == 4 || code_t == 7 || code_t == 8 || code_t == 9 || code_t == 11 ||
                      code_t == 12;
    if ((install_type == 1 && sand) || (install_type != 1 && install_type != 2)) {
        for (int j = 0; j < 9; ++j) W[j + 1] = length_from_inches(W_SAND[j], units_system);
        if (install_type != 1) return;  // no curve for an unknown installation
        const double n = phi_deg <= 31.0 ? 0.5 : (phi_deg <= 38.0 ? f32(0.333f) : 0.25);
        for (int j = 1; j < 10; ++j) Q[j] = Qult * std::pow(W[j] / (f32(0.05f) * D1), n);
        return;
    }
    if (install_type == 2) {
        const double* ratio = sand ? Q_DRILL_SAND : Q_DRILL_CLAY;
        for (int j = 0; j < 9; ++j) {
            W[j + 1] = D1 * W_DRILL[j];
            Q[j + 1] = Qult * ratio[j];
        }
        return;
    }
    if (code_t == 5) {
        for (int j = 0; j < 9; ++j) {
            W[j + 1] = D1 * W_CODE5[j];
            Q[j + 1] = Qult * Q_CODE5[j];
        }
        return;
    }
    const bool torsion = e50_status == ST_TR_E50_ZERO;
    if (std::fabs(e50) < TIP_ZERO) {
        warn_tip_e50(torsion);
        status = e50_status;
        return;
    }
    if (std::fabs(Qult) < TIP_ZERO) {
        warn_tip_cohesion(torsion);
        status = cohesion_status;
        return;
    }
    const double kc = 0.5 * Qult / std::sqrt(2.0 * Dt * e50);
    const double w_max = (Qult / kc) * (Qult / kc);
    for (int j = 2; j <= 9; ++j) W[j - 1] = (j - 1) * w_max / 8.0;
    W[9] = 10.0 * w_max;
    for (int j = 2; j <= 8; ++j) Q[j - 1] = kc * std::sqrt(W[j - 1]);
    Q[8] = Q[9] = Qult;
}

// Vertical projection of the pile length.
static double vertical_length(std::int32_t pile, std::int32_t set) {
    const double L = property_sets.length(set);
    return run_control.batter_depth_adjust == 1 ? L * std::cos(pile_table.slope(pile)) : L;
}

bool axial_sizes_ok(std::int32_t set, std::int32_t& status) {
    const int N = property_sets.n_increments(set);
    const int ns = property_sets.n_segments(set);
    // The node and profile arrays have fixed room; a set beyond it is refused, not overrun.
    if (N >= 1 && N < MAX_AXIAL_NODES && ns >= 1 && 2 * ns <= PROFILE_SLOTS) return true;
    if (status == ST_OK) status = ST_INPUT_CAPACITY;
    return false;
}

SideFrictionRule pile_side_rule(std::int32_t pile, std::int32_t set) {
    SideFrictionRule rule;
    rule.install_type = property_sets.install_type(set);
    rule.units_system = run_control.units_system;
    rule.ground = pile_table.head_depth(pile) + pile_table.stick_up(pile);
    rule.beta_origin = pile_table.head_depth(pile);
    rule.slope = pile_table.slope(pile);
    rule.batter_adjust = run_control.batter_depth_adjust;
    rule.D1 = property_segments.diameter(set, 1).top;
    return rule;
}

// SECTIONPROFILE: see the header.
void SECTIONPROFILE(std::int32_t set, AxialWork& w) {
    const PropertySegment& S = property_segments;
    const int ns = property_sets.n_segments(set);
    w.n_profile = 2 * ns;
    for (int j = 1; j <= ns; ++j) {
        w.x(2 * j - 1) = j == 1 ? 0.0 : S.bottom_x(set, j - 1);
        w.x(2 * j) = S.bottom_x(set, j);
        w.EA(2 * j - 1) = S.area(set, j).top * S.modulus(set, j).top;
        w.EA(2 * j) = S.area(set, j).bottom * S.modulus(set, j).top;
        w.perimeter(2 * j - 1) = S.perimeter(set, j).top;
        w.perimeter(2 * j) = S.perimeter(set, j).bottom;
        w.diameter(2 * j - 1) = S.diameter(set, j).top;
        w.diameter(2 * j) = S.diameter(set, j).bottom;
    }
}

// NODECURVES: see the header.
void NODECURVES(std::int32_t pile, std::int32_t set, double head_tmax, std::int32_t& status,
                AxialWork& w) {
    if (!axial_sizes_ok(set, status)) return;
    SECTIONPROFILE(set, w);
    const int N = property_sets.n_increments(set);
    w.n_nodes = N + 1;
    // The nodes of the lateral layout: from their numbers, on a layer
    // boundary where the layout puts them.
    const double h = property_sets.length(set) / N;
    const double h_v = node_vertical_step(h, pile_table.slope(pile), run_control.batter_depth_adjust);
    for (int k = 1; k <= N + 1; ++k) w.depth(k) = pile_node_depth(pile_table.head_depth(pile), h_v, h, k);

    const SideFrictionRule rule = pile_side_rule(pile, set);
    for (int k = 1; k <= N + 1; ++k) {
        w.code(k) = SOILTYPEAT(w.depth(k));
        w.n_points(k) = TZ_TEMPLATE_POINTS;
        if (!POINTCURVE(w.depth(k), w.code(k), w.tmax(k), w.phi_deg(k), &w.T(1, k), &w.Z(1, k), rule,
                        k == 1 ? head_tmax : -1.0, status))
            return;
    }
}

// TZCURVES: see the header.
void TZCURVES(std::int32_t pile, std::int32_t set, std::int32_t& status, AxialWork& w) {
    NODECURVES(pile, set, -1.0, status, w);
}

// QWCURVE: see the header.
void QWCURVE(std::int32_t pile, std::int32_t set, double u_head, std::int32_t& status,
             AxialWork& w) {
    const PropertySegment& S = property_segments;
    const int last = property_sets.n_segments(set);
    const double D1 = S.diameter(set, 1).top;
    const double Dt = S.diameter(set, last).top;
    const double A = u_head < 0.0 ? tiny_tip_area(run_control.units_system) : S.area(set, last).bottom;
    const double L = vertical_length(pile, set);
    const double z_t = onto_layer_boundary_of_set(pile_table.head_depth(pile) + L, set);
    const double embedded = L - pile_table.stick_up(pile);
    std::int32_t code_t = TIPCODE(z_t);
    const std::int32_t install = property_sets.install_type(set);
    double e50 = 0.0;
    const TipRule rule{false, false};
    const double Qult = TIPCAPACITY(install, code_t, z_t, embedded, A, run_control.units_system,
                                    rule, e50, status);
    if (status != ST_OK) return;
    const int N = property_sets.n_increments(set);
    QWFAMILY(install, code_t, Qult, e50, D1, Dt, w.phi_deg(N + 1), run_control.units_system,
             w.Q.ptr(), w.W.ptr(), ST_LS_E50_ZERO, ST_LS_COHESION_ZERO, status);
}

}  // namespace pilecap::profiles
