// Equivalent depth of the top of a lower soil layer.
#include "py/eq_depth.h"

#include <algorithm>
#include <cmath>


#include "model/single_precision.h"
#include "model/run_codes.h"
#include "py/layers.h"




namespace pilecap::py {

namespace {
// Finds the depth at which a uniform soil of one criterion would have gathered the resistance S.
// eq_depth_raw picks the method by criterion code: clay_closed_form inverts a quadratic, while
// free_water_clay and granular add up resistance in steps and interpolate back once S is passed.
// If S is not reached by the transition depth zr, the rest is spread at a constant rate below it.
// Nothing is kept between calls, and eq_depth turns a non-finite result into 0.
constexpr double CYCLIC = f32(0.72f);
constexpr double FW_WEIGHT = f32(2.83f);   // stiff clay with free water
constexpr double TAIL = f32(0.88f);        // sand and silt continuation factor

// Entry i belongs to in.ratios[i]; the order of both A tables must match the ratios the caller
// fills in.
constexpr double SAND_A_CYCLIC[10] = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.9, 0.88, 0.88};
constexpr double SAND_A_STATIC[10] = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.9, 0.88, 0.88};

// Depth at which the wedge integral (A2 z + B) z reaches S.
double quadratic_depth(double S, double A2, double B) {
    // Positive root of A2 z^2 + B z = S. With A2 = 1, B = 3, S = 10 the root is (7 - 3) / 2 = 2,
    // and (2 + 3) 2 = 10. A2 = 0 gives a non-finite value, which eq_depth turns into 0.
    return (std::sqrt(B * B + 4.0 * S * A2) - B) / (2.0 * A2);
}

// Closed form of the clays: the wedge integral to zr, then R per unit depth.
double clay_closed_form(double S, double zr, double A_fr, double B, double R, double A2, bool cyclic) {
    double Fr = (A_fr * zr + B) * zr;
    if (cyclic) {
        R *= CYCLIC;
        Fr *= CYCLIC;
    }
    // Static soft clay with c = D = g = 1 has zr = 4, Fr = 24 and R = 9: S = 33 gives 4 + 9 / 9 =
    // 5, while S = 24 goes to the quadratic and gives 4.
    if (S > Fr) return zr + (S - Fr) / R;
    return quadratic_depth(S, A2, B);
}

// Linear interpolation back into the step that passed S.
double step_back(double zk, double h, double sum, double prev, double S) {
    // With h = 2, zk = 10, prev = 6, sum = 10 and S = 7 the depth is 10 - 2 * 3 / 4 = 8.5.
    return zk - h * (sum - S) / (sum - prev);
}

struct SandTerms {
    double C1, C3, zr;
};

SandTerms sand_terms(const EqDepthInputs& in) {
    const double ta = std::tan(in.alpha), tb = std::tan(in.beta), tp = std::tan(in.phi);
    const double sb = std::sin(in.beta), ca = std::cos(in.alpha);
    SandTerms t;
    t.C1 = tb * (in.T * ta + in.K0 * (tp * sb * (1.0 + 1.0 / ca) - ta));
    t.C3 = in.T * in.T * (in.T + in.K0 * tp) - in.Ka;
    // Depth where C1 z / D + (T - Ka) has grown to C3, so that the wedge term meets the deep one.
    t.zr = in.D * (t.C3 - (in.T - in.Ka)) / t.C1;
    return t;
}

double free_water_clay(const EqDepthInputs& in, const EqDepthCharts& charts) {
    // Here the wedge resistance (g D + 2.83 ca) z + 2 ca D equals the deep value 11 c D.
    const double zr = (11.0 * in.c - 2.0 * in.ca) * in.D / (in.g * in.D + FW_WEIGHT * in.ca);
    const double h = zr / 40.0;
    // F outlives the loop because the tail uses its value at zr. With a loading that is neither
    // static nor cyclic it stays 0, the tail divides by zero and eq_depth returns 0.
    double F = 0.0, sum = 0.0;
    for (int k = 1; k <= 40; ++k) {
        const double xk = in.ground_x + k * h;
        const double As = charts.clay_as(xk), Ac = charts.clay_ac(xk);
        const double zk = xk - in.ground_x;
        if (in.static_loading == LOADING_STATIC)
            F = f32(1.225f) * std::sqrt(As) - f32(0.411f) - 0.75 * As;
        else if (in.static_loading == LOADING_CYCLIC)
            F = f32(0.936f) * Ac - f32(0.418f) * As;
        const double prev = sum;
        // Each step takes the resistance at its lower end as constant over h.
        sum += h * F * ((in.g * in.D + FW_WEIGHT * in.ca) * zk + 2.0 * in.ca * in.D);
        if (sum > in.S) return step_back(zk, h, sum, prev, in.S);
    }
    return zr + (in.S - sum) / (11.0 * in.c * F * in.D);
}

// Stepped integral of the sand, API sand and silt resistances down to zr.
double granular(const EqDepthInputs& in, const EqDepthCharts* charts) {
    const SandTerms t = sand_terms(in);
    const double h = t.zr / 50.0;
    const double D = in.D, g = in.g;
    const double ta = std::tan(in.alpha), tb = std::tan(in.beta), tp = std::tan(in.phi);
    const double sb = std::sin(in.beta), ca = std::cos(in.alpha), tbp = std::tan(in.beta - in.phi);
    // Any loading other than static takes the cyclic values.
    const double* avals = in.static_loading == LOADING_STATIC ? SAND_A_STATIC : SAND_A_CYCLIC;
    double sum = 0.0;
    for (int k = 1; k <= 50; ++k) {
        const double zk = k * h;
        const double prev = sum;
        // Code 8 computes A itself and never reads charts. Its static A falls from 3.0 to the
        // floor 0.9 at z / D = 2.625; at z / D = 1 it is 2.2.
        if (in.criterion == 8) {
            const double A = in.static_loading == LOADING_STATIC ? std::max(f32(0.9f), 3.0 - f32(0.8f) * zk / D)
                                                    : f32(0.9f);
            sum += A * g * D * D * h * (t.C1 * (zk / D) * (zk / D) + (in.T - in.Ka) * zk / D);
        } else {
            const double A = charts->chart(in.ground_x + zk, avals, in.ratios);
            if (in.criterion == 4) {
                sum += A * g * h * zk *
                       (in.K0 * zk * tp * sb / (tbp * ca) + (tb / tbp) * (D + zk * tb * ta) +
                        in.K0 * zk * tb * (tp * sb - ta) - in.Ka * D);
            } else {  // silt
                sum += h * (A * g * D * D * (t.C1 * (zk / D) * (zk / D) + (in.T - in.Ka) * zk / D) +
                            g * D * zk + in.c * (3.0 * D + 0.5 * zk));
            }
        }
        if (sum > in.S) return step_back(zk, h, sum, prev, in.S);
    }
    // The rate uses the true depth z of the asking node, not the depth reached, so below zr the
    // result differs from node to node.
    double rate = TAIL * in.z * t.C3 * g * D;
    if (in.criterion == 7) rate += 9.0 * in.c * D;
    return t.zr + (in.S - sum) / rate;
}

// Codes 2, 4 and 7 dereference charts without a test, so their callers must supply it.
double eq_depth_raw(const EqDepthInputs& in, const EqDepthCharts* charts) {
    const double D = in.D, c = in.c, g = in.g;
    const double A2 = 0.25 * c + 0.5 * g * D;
    const double B = 3.0 * c * D;
    const double R = 9.0 * c * D;
    const bool cyclic = in.static_loading == LOADING_CYCLIC;
    switch (in.criterion) {
        case 2:
            return free_water_clay(in, *charts);
        case 3:
        case 10: {
            const double zr = (9.0 * c - 3.0 * in.ca) * D / (0.5 * c + g * D);
            // The final false leaves these stiff clays without the cyclic reduction, whatever the
            // loading.
            return clay_closed_form(in.S, zr, A2, B, R, A2, false);
        }
        case 4:
        case 7:
        case 8:
            return granular(in, charts);
        case 13:
        case 14: {
            const double zr = 6.0 * c * D / (in.J * c + g * D);
            const double A1 = in.J * D * g + 0.25 * c;
            return clay_closed_form(in.S, zr, A1, B, R, A2, cyclic);
        }
        case 5:
        case 6:
        case 9:
        case 11:
        case 12:
            return 0.0;  // these criteria measure true depth
        default: {  // soft clay and every code outside 1..14
            const double zr = 6.0 * c * D / (0.5 * c + g * D);
            return clay_closed_form(in.S, zr, A2, B, R, A2, cyclic);
        }
    }
}
}  // namespace

double eq_depth(const EqDepthInputs& in, const EqDepthCharts* charts) {
    const double ze = eq_depth_raw(in, charts);
    // A layer with neither cohesion nor weight (or degenerate angles) has no
    // finite equivalent depth; 0 leaves it to be recomputed.
    return std::isfinite(ze) ? ze : 0.0;
}

}  // namespace pilecap::py
