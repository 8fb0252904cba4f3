// SLABDISPWR, SLABSTRESWR and SLABPILEFIN.
#include "fecap/plate_results.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

#include <omp.h>

#include "cap/group_sums.h"
#include "fecap/plate_debug.h"
#include "io/record_io.h"
#include "model/small_linalg.h"
#include "parallel/pile_loop.h"
#include "fecap/layers.h"

namespace pilecap::fecap {

// Call this after the solution and before nodal_rhs is built again, because the reactions are read
// from that array.
void SLABDISPWR(const PlateModel& m, const PlateSolution& s) {
    const int u = U_PLATE_LISTING;
    io::write(u, "('   STEP =',I5,'   TIME =',F10.4)", {s.step, s.TCUR});
    io::write(u, "(/,' ',5X,'DISPLACEMENTS')");
    io::write(u, "(/,' ',5X,'NODE',5X,'X-DISP',8X,'Y-DISP',7X,'Z-DISP',8X,'XZ-ROT.',7X,'YZ-ROT.',7X,'Z-ROT')");
    auto node_line = [&](const Vec1<double>& v, int n) {
        // Zero-based offset of the node's six freedoms in a 1-based vector: node 3 gives 12, so
        // entries 13 to 18 are printed.
        const int b = 6 * (n - 1);
        io::write(u, "(I10,6E14.6)", {n, v(b + 1), v(b + 2), v(b + 3), v(b + 4), v(b + 5), v(b + 6)});
    };
    for (int n = 1; n <= m.NPOIN; ++n) node_line(s.ASDIS, n);
    io::write(u, "(/,' ',5X,'REACTIONS')");
    io::write(u, "(/,' ',5X,'NODE',4X,'X-FORCE',7X,'Y-FORCE',7X,'Z-FORCE',6X,'XZ-MOMENT',6X,'YZ-MOMENT',5X,'Z-MOMENT')");
    for (int n = 1; n <= m.NPOIN; ++n) node_line(s.nodal_rhs, n);
}

namespace {

using Resultants = std::array<double, 8>;

// The eight resultants at Gauss point k of element e: membrane rows from
// u, v, plate rows from w and the two rotations of the element's nodes.
Resultants resultants(const PlateModel& m, const PlateSolution& s, const StressRecord& r, int e, int k) {
    Resultants sig{};
    for (int i = 1; i <= m.NNODE; ++i) {
        // The sign of a connectivity entry is dropped, since only its magnitude is the node
        // number.
        const int b = 6 * (std::abs(m.element_nodes(i, e)) - 1);
        // Each Gauss point owns 54 entries, 3 rows by 18 columns stored column by column, which
        // leaves room for nine nodes even when NNODE is smaller. For k = 2, i = 3, c = 2, row = 1
        // the index is 54 + 5 x 3 + 0 = 69.
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c <= 2; ++c)
                sig[static_cast<std::size_t>(row - 1)] +=
                    r.gauss_db_membrane[static_cast<std::size_t>((k - 1) * 54 + (2 * (i - 1) + c - 1) * 3 + row - 1)] *
                    s.ASDIS(b + c);
        // The plate block has 5 rows by 27 columns, hence the stride of 135. Its rows land in
        // sig[3] to sig[7] and use freedoms 3 to 5 of the node; the sixth, the drilling rotation,
        // adds nothing to the resultants.
        for (int row = 1; row <= 5; ++row)
            for (int c = 1; c <= 3; ++c)
                sig[static_cast<std::size_t>(2 + row)] +=
                    r.gauss_db_plate[static_cast<std::size_t>((k - 1) * 135 + (3 * (i - 1) + c - 1) * 5 + row - 1)] *
                    s.ASDIS(b + 2 + c);
    }
    return sig;
}

// The eight components are tracked independently, so each can come from a different element and
// point. The element entry is the deck's label, not the table index.
struct Extremes {
    Resultants value{};
    std::array<std::int32_t, 8> element{}, point{};
};

// The title is itself an edit list handed to io::write, so it needs its parentheses and quotes.
void extreme_block(const char* title, const Extremes& x) {
    const int u = U_PLATE_LISTING;
    io::write(u, title);
    io::write(u, "(' ','    ',2X,'        ',2X,'        ',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,'X-MOMENT',4X,"
                 "'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')");
    const auto& v = x.value;
    io::write(u, "(10X,A6,9X,8E13.5)", {"STRESS", v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
    for (const auto& [label, ints] : {std::pair{"ELEM. ", &x.element}, std::pair{"IP    ", &x.point}}) {
        const auto& n = *ints;
        io::write(u, "(10X,A6,9X,I6,7I12)", {label, n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]});
    }
}

// Turns the accumulated sums into averages in place, so it may run only once after each refill of
// stress_sums; a second run would divide by the weights again.
void step_block(const PlateModel& m, PlateSolution& s) {
    const int u = U_PLATE_STEP;
    if (s.step == 1) {
        io::write(u, "('STEP_DATA',/,'14')");
        io::write(u, "('UX UY UZ ROTX ROTY ROTZ ','SXX SYY SXY MOM_X MOM_Y MOM_XY SH_XZ SH_YZ')");
    }
    io::write(u, "('STEP',I8)", {s.step});
    for (int n = 1; n <= m.NPOIN; ++n) {
        std::vector<io::Item> items{m.node_labels(n)};
        for (int d = 1; d <= 6; ++d) items.emplace_back(s.ASDIS(6 * (n - 1) + d));
        for (int c = 1; c <= 8; ++c) {
            s.stress_sums(c, n) /= s.weight_sums(n);
            items.emplace_back(s.stress_sums(c, n));
        }
        io::write(u, "(I5,15E12.4)", std::span<const io::Item>(items.data(), items.size()));
    }
}

}  // namespace

void SLABSTRESWR(const PlateModel& m, PlateSolution& s, const std::vector<StressRecord>& stresses) {
    const int u = U_PLATE_LISTING;
    io::write(u, "(/,10X,'STRESSES',/)");
    io::write(u, "(/,' ','G,P.',2X,'X-COORD.',2X,'Y-COORD.',3X,'SIGMA_XX',4X,'SIGMA_YY',4X,'SIGMA_XY',3X,'X-MOMENT',4X,"
                 "'Y-MOMENT',3X,'XY-MOMENT',2X,'XZ-S,FORCE',2X,'YZ-S,FORCE')");
    // Both arrays persist between steps and still hold the previous step's averages and weights,
    // so they are cleared before anything is added.
    for (int n = 1; n <= m.NPOIN; ++n) {
        for (int c = 1; c <= 8; ++c) s.stress_sums(c, n) = 0.0;
        s.weight_sums(n) = 0.0;
    }
    Extremes hi, lo;
    const int points = m.NGAUS * m.NGAUS;
    for (int e = 1; e <= m.NELEM; ++e) {
        const StressRecord& r = stresses[static_cast<std::size_t>(e - 1)];
        io::write(u, "(/,5X,'ELEMENT NO.=',I5)", {m.element_labels(e)});
        for (int k = 1; k <= points; ++k) {
            const Resultants sig = resultants(m, s, r, e, k);
            const double xk = r.gauss_coords[static_cast<std::size_t>(2 * (k - 1))];
            const double yk = r.gauss_coords[static_cast<std::size_t>(2 * (k - 1) + 1)];
            io::write(u, "(I5,2F10.4,8E13.5)", {k, xk, yk, sig[0], sig[1], sig[2], sig[3], sig[4], sig[5], sig[6], sig[7]});
            for (std::size_t c = 0; c < 8; ++c) {
                // The very first point seeds both extremes. Without it the initial zero would
                // stand as the maximum of a component that is negative everywhere. Later ties keep
                // the earlier point, as the comparisons are strict.
                const bool first = e == 1 && k == 1;
                if (first || sig[c] > hi.value[c]) hi.value[c] = sig[c], hi.element[c] = m.element_labels(e), hi.point[c] = k;
                if (first || sig[c] < lo.value[c]) lo.value[c] = sig[c], lo.element[c] = m.element_labels(e), lo.point[c] = k;
            }
            for (int i = 1; i <= m.NNODE; ++i) {
                const int n = std::abs(m.element_nodes(i, e));
                const double dx = m.node_coords(1, n) - xk, dy = m.node_coords(2, n) - yk;
                // Nearer Gauss points count more: values 10 and 20 at distances 1 and 2 get
                // weights 1 and 0.25, and the node's average becomes 15 / 1.25 = 12. Elements
                // sharing a node all add to the same sums.
                const double w = 1.0 / (dx * dx + dy * dy);
                for (int c = 1; c <= 8; ++c) s.stress_sums(c, n) += sig[static_cast<std::size_t>(c - 1)] * w;
                s.weight_sums(n) += w;
            }
        }
    }
    extreme_block("(/,10X,'MAXIMUM STRESSES',/)", hi);
    extreme_block("(/,10X,'MINIMUM STRESSES',/)", lo);
    // Must follow the element loop, because a node's average is complete only after every element
    // holding it has contributed.
    step_block(m, s);
}

// Works in two passes: a serial one computes the head displacements of all piles, then a parallel
// one evaluates them. An error at any point in the first pass returns before a single pile is
// evaluated.
void SLABPILEFIN(const PileJob& job, const PlateModel& m, const PlateSolution& s, std::int32_t& status) {
    if (m.pile_coupling <= 0 || m.NCTSTI <= 0) return;
    const std::array<double, 36> Tt = plate_axes_Tt();
    plate_debug_free({"ITER = ", s.ITER});
    std::vector<std::array<double, 6>> G(static_cast<std::size_t>(m.NCTSTI));
    std::vector<char> located(static_cast<std::size_t>(m.NCTSTI), 0);
    for (int k = 1; k <= m.NCTSTI; ++k) {
        const PilePoint p = pile_point(m, k, status);
        if (status != 0) return;
        // A pile that lies in no element keeps its zero flag and is passed over in the loop below,
        // without an error.
        if (p.element < 1) continue;
        located[static_cast<std::size_t>(k - 1)] = 1;
        const std::array<double, 6> D = pile_point_values(m, p, s.ASDIS.data.data());
        std::array<double, 6> at_point{};
        MAT6MUL(at_point.data(), Tt.data(), D.data(), 1);
        // The head below the plate's plane, through the rigid link.
        const std::array<double, 36> L = pile_head_link(k);
        // The displacement is multiplied by the transpose of the link matrix, so the entries are
        // swapped first: L[1] goes to Lt[6], for example.
        std::array<double, 36> Lt{};
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 6; ++c) Lt[static_cast<std::size_t>(c * 6 + r)] = L[static_cast<std::size_t>(r * 6 + c)];
        std::array<double, 6>& g = G[static_cast<std::size_t>(k - 1)];
        MAT6MUL(g.data(), Lt.data(), at_point.data(), 1);
        plate_debug_free({k});
        plate_debug("('DDD  ',7E13.5)", {D[0], D[1], D[2], D[3], D[4], D[5]});
        plate_debug("('DD2  ',7E13.5)", {g[0], g[1], g[2], g[3], g[4], g[5]});
    }
    // The seam is copied once before the loop, so every pile of this pass goes through the same
    // response.
    const PileResponseSeam seam = pile_response_seam;
    std::vector<std::int32_t> codes;
    set_pile_loop_threads(m.NCTSTI);
    const double t0 = omp_get_wtime();
    // Each iteration touches only its own pile's flag and displacement slot, both filled
    // beforehand, so the threads need no lock here.
    pile_loop(m.NCTSTI, 6, 0, codes, [&](std::int32_t k, double* F, std::int32_t& st) {
        if (located[static_cast<std::size_t>(k - 1)] != 0)
            seam.response(job, k, F, G[static_cast<std::size_t>(k - 1)].data(), st);
    });
    // Printing time on a reported pass (its piles write their results), else parallel time.
    charge_loop_time(t0, job.pass);
    // Taken after the time has been charged, so a pass with a failed pile is timed too.
    if (status == 0) status = first_status(codes);
}

}  // namespace pilecap::fecap
