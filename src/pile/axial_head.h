// Axial response at the head of one pile: the head force read from the
// pile's load-settlement curve (with the axial force and movement along the
// pile from the load transfer when the case asks for it), the initial slope
// of the curve, and the bearing and pull-out warning records queued on the
// pile-warning work file. The curve reading is shared with the torsional
// response.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "model/input_optional.h"
#include "model/pile_job.h"
#include "pile/layers.h"

namespace pilecap::pile {

inline constexpr int HEAD_NODE_SLOTS = 207;  // node j of the pile in slot j + 4

// One pile-head curve: n points of abscissa x (displacement or rotation)
// and ordinate f (load or torque), x[k - 1], f[k - 1], in increasing x.
struct HeadCurve {
    int n = 0;
    const double* x = nullptr;
    const double* f = nullptr;
};

// Head curve of curve code `code` from one family of curves: the user curve
// `code` when it is positive (tables n(c), x(k, c), f(k, c)), else the
// generated curve -code (gen_n(g), gen_x(k, g), gen_f(k, g)). A code outside
// the family gives a curve of no points; the point count is kept to the
// curve capacity.
template <class UserN, class UserXY, class GenN, class GenXY>
HeadCurve head_curve_of(std::int32_t code, const UserN& n, const UserXY& x, const UserXY& f, const GenN& gen_n,
                        const GenXY& gen_x, const GenXY& gen_f) {
    HeadCurve c;
    if (code > 0) {
        if (code > MAX_USER_CURVES) return c;
        c.n = n(code);
        c.x = &x(1, code);
        c.f = &f(1, code);
    } else {
        const int g = -code;
        if (g < 1 || g > gen_x.cols || g > gen_n.size()) return c;
        c.n = gen_n(g);
        c.x = &gen_x(1, g);
        c.f = &gen_f(1, g);
    }
    c.n = std::clamp(c.n, 0, MAX_CURVE_POINTS);
    return c;
}

// Load-settlement curve of pile i (user curve ls_curve > 0, else generated
// curve -ls_curve); torque-rotation curve likewise from tr_curve. A curve
// number outside its family gives a curve of no points.
HeadCurve axial_curve_of(std::int32_t i);

// AXIALRESP<P>(job, i, force, head_disp_local, node_move, node_force, status)
// of a pile of an analysis over P planes (2: 3D, 1: 2D), which differ only in
// their warning texts:
//   job               in: what the evaluation is for
//   force             out: axial head force (not yet times axial_load_factor)
//   head_disp_local   in: head displacement in pile axes; only (1) is read
//   node_move/force   out, HEAD_NODE_SLOTS each: axial movement and force by
//                     slot from the load transfer, 0 elsewhere; the force
//                     array is already times axial_load_factor
//   status            in/out; set only by the load-transfer routines
// A displacement beyond the curve queues a record on the pile-warning file
// and counts it when the job records warnings.
template <int P>
void AXIALRESP(const PileJob& job, std::int32_t i, double& force, std::span<const double, 3 * P> head_disp_local,
               std::span<double, HEAD_NODE_SLOTS> node_move, std::span<double, HEAD_NODE_SLOTS> node_force,
               std::int32_t& status);
extern template void AXIALRESP<1>(const PileJob&, std::int32_t, double&, std::span<const double, 3>,
                                  std::span<double, HEAD_NODE_SLOTS>, std::span<double, HEAD_NODE_SLOTS>,
                                  std::int32_t&);
extern template void AXIALRESP<2>(const PileJob&, std::int32_t, double&, std::span<const double, 6>,
                                  std::span<double, HEAD_NODE_SLOTS>, std::span<double, HEAD_NODE_SLOTS>,
                                  std::int32_t&);

// AXIALSLOPE: slope of the segment of the pile's load-settlement curve that
// reaches the origin side (the first segment ending at a displacement of 0
// or more); 0 for a segment of no length or a curve of fewer than two points.
void AXIALSLOPE(std::int32_t i, double& slope);

// Slope of the first segment of c ending at an abscissa of 0 or more (the
// last segment when none does); 0 when it has no length or c has fewer than
// two points.
double origin_slope(const HeadCurve& c);

// Value of a head curve at x with the search rule of the head responses:
// inside = false when x lies beyond an end (end = the end's index, 1 or n;
// 0 for a curve of fewer than two points). Points are searched from 2 for the
// first abscissa at or above x.
struct CurveRead {
    bool inside = false;
    int end = 0;       // passed end (1 or n) when outside
    double value = 0;  // interpolated value when inside
};
CurveRead read_head_curve(const HeadCurve& c, double x);

}  // namespace pilecap::pile
