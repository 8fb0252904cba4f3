// Axial and torsional head responses read off their curves at, between and
// beyond the points, with the warning records and counters they queue.
#include <gtest/gtest.h>

#include <string>

#include "model/solver_state.h"
#include "elastic_pile.h"
#include "pile/axial_head.h"
#include "pile/torsion_head.h"
#include "model/pile_warnings.h"
#include "io/file_units.h"
#include "model/case_state.h"
#include "profiles/profiles_state.h"
#include "support/layers.h"

namespace pilecap {
namespace {

// What the piles are evaluated for in the test in progress.
PileJob head_job{};

// Pile 1 with the user load-settlement curve (-0.5, -300) (0, 0) (0.2, 400)
// (1.0, 600) and the same points as a torque-rotation curve.
void install_curves(int extend) {
    // The plain elastic pile goes in first and its curves are then written over for pile 1, so the
    // overrides have to follow the install.
    testing::ElasticPile p;
    p.install();
    // One flag serves both curves: with 0 a displacement or rotation past an end point gives zero
    // force, with 1 the end point's force is held.
    input_records.lists.run_control.extend_axial_curves = extend;
    const double x[4] = {-0.5, 0.0, 0.2, 1.0}, f[4] = {-300.0, 0.0, 400.0, 600.0};
    profiles_state.lists.load_settlement_curves.n_points(1) = 4;
    profiles_state.lists.torque_rotation_curves.n_points(1) = 4;
    // The tables count points from 1 and the local arrays from 0, hence the shift by one.
    for (int k = 1; k <= 4; ++k) {
        profiles_state.lists.load_settlement_curves.displacement(k, 1) = x[k - 1];
        profiles_state.lists.load_settlement_curves.load(k, 1) = f[k - 1];
        profiles_state.lists.torque_rotation_curves.rotation(k, 1) = x[k - 1];
        profiles_state.lists.torque_rotation_curves.torque(k, 1) = f[k - 1];
    }
}

// One row serves the axial and the torsional test; for torsion, u is the rotation, force is the
// torque, and the last two counts are not read.
struct Read {
    double u;
    int extend;
    double force;
    const char* text;  // warning text, or nullptr
    int bearing, pullout;
};

TEST(AxialHead, ReadsTheCurveAndQueuesTheWarnings) {
    // The first row is halfway between (0, 0) and (0.2, 400), so linear interpolation gives 200.
    // The end points themselves still count as on the curve and raise no warning.
    const Read cases[] = {
        {0.1, 0, 200.0, nullptr, 0, 0},   // between points
        {0.2, 0, 400.0, nullptr, 0, 0},   // at a point
        {1.0, 0, 600.0, nullptr, 0, 0},   // at the bearing end
        {-0.5, 0, -300.0, nullptr, 0, 0}, // at the pull-out end
        {1.5, 0, 0.0, "APPARENT FAILURE IN BEARING    ,", 1, 0},
        {1.5, 1, 600.0, "REACHED MAXIMUM LOAD IN BEARING  ", 1, 0},
        {-0.7, 0, 0.0, "APPARENT FAILURE IN PULL OUT    ", 0, 1},
        {-0.7, 1, -300.0, "REACHED MAXIMUM LOAD IN PULLOUT  ", 0, 1},
    };
    for (const Read& c : cases) {
        // Each case runs with recording off and on: the force must be the same either way, while
        // the queue and the counters may change only with recording on.
        for (int record : {0, 1}) {
            // Reinstalling on each pass matters because the counters below are compared with 0 or
            // 1, not with a running total.
            install_curves(c.extend);
            head_job.record_warnings = record != 0;
            PileWarningQueue queue;
            // Starting from -1 shows that an expected force of zero was really written by the
            // call.
            double force = -1.0, move[HEAD_NODE_SLOTS], nodes[HEAD_NODE_SLOTS];
            std::int32_t status = 0;
            const double v[6] = {c.u, 0, 0, 0, 0, 0};
            {
                PileWarningScope scope(queue);
                AXIALRESP<2>(head_job, 1, force, v, move, nodes, status);
            }
            EXPECT_DOUBLE_EQ(force, c.force) << c.u;
            const bool warned = c.text != nullptr && record == 1;
            ASSERT_EQ(queue.records.size(), warned ? 1u : 0u) << c.u;
            EXPECT_EQ(solver_state.n_bearing_warnings, record * c.bearing);
            EXPECT_EQ(solver_state.n_pullout_warnings, record * c.pullout);
            if (!warned) continue;
            const WarningRecord& w = queue.records[0];
            EXPECT_EQ(w.unit, U_PILE_WARNING);
            EXPECT_EQ(std::string(w.format),
                      std::string("(/,5X,'** WARNING **  ','") + c.text +
                          "',2X,'PILE GROUP',I5,/,20X,'AX. DISP.=',E12.4,' > ',E12.4,5X,'AX. FORCE=',E12.4)");
            ASSERT_EQ(w.n_items, 4);
            EXPECT_EQ(w.items[0].i, 1);
            EXPECT_EQ(w.items[1].r, c.u);
            // The limit reported is the end on the side of the displacement: 1.5 is checked
            // against 1.0, and -0.7 against -0.5.
            EXPECT_EQ(w.items[2].r, c.u > 0 ? 1.0 : -0.5);  // the end that was passed
            EXPECT_EQ(w.items[3].r, c.force);
        }
    }
    // The job is shared by the tests of this file, so recording is switched off again for the next
    // one.
    head_job.record_warnings = 0;
}

TEST(AxialHead, ZeroDisplacementGivesNothing) {
    install_curves(1);
    case_state.case_control.axial_load_variation = 1;
    head_job.record_warnings = 1;
    double force = 5.0, move[HEAD_NODE_SLOTS], nodes[HEAD_NODE_SLOTS];
    // The arrays start at 9 so that a slot left unwritten in either one would make its sum differ
    // from zero.
    for (int s = 0; s < HEAD_NODE_SLOTS; ++s) move[s] = nodes[s] = 9.0;
    std::int32_t status = 0;
    const double v[6] = {};
    AXIALRESP<2>(head_job, 1, force, v, move, nodes, status);
    EXPECT_EQ(force, 0.0);
    for (int s = 0; s < HEAD_NODE_SLOTS; ++s) EXPECT_EQ(move[s] + nodes[s], 0.0);
    EXPECT_EQ(solver_state.n_bearing_warnings, 0);
    head_job.record_warnings = 0;
}

TEST(AxialHead, TwoDimensionalTextsDiffer) {
    install_curves(0);
    head_job.record_warnings = 1;
    PileWarningQueue queue;
    double force, move[HEAD_NODE_SLOTS], nodes[HEAD_NODE_SLOTS];
    std::int32_t status = 0;
    // Three head components go with the one-plane instantiation, against six for two planes; 2.0
    // lies past the last point at 1.0, so the bearing warning is due.
    const double v[3] = {2.0, 0, 0};
    {
        PileWarningScope scope(queue);
        AXIALRESP<1>(head_job, 1, force, v, move, nodes, status);
    }
    ASSERT_EQ(queue.records.size(), 1u);
    // Here the quoted text is padded with blanks up to the closing quote, where the two-plane text
    // ends in a comma.
    EXPECT_NE(std::string(queue.records[0].format).find("'APPARENT FAILURE IN BEARING     '"), std::string::npos);
    head_job.record_warnings = 0;
}

// Rotation is read from the fourth head component. Unlike the axial case, both directions share
// one text and one counter, so only the reported limit tells which end was passed.
TEST(TorsionHead, ReadsTheCurveAndQueuesTheWarnings) {
    const Read cases[] = {
        {0.1, 0, 200.0, nullptr, 0, 0},
        {-0.5, 0, -300.0, nullptr, 0, 0},
        {-0.6, 0, 0.0, "APPARENT FAILURE IN TORSION     ", 0, 0},
        {1.2, 1, 600.0, "MAXIMUM MOMENT REACHED IN TORSION ", 0, 0},
        {-0.6, 1, -300.0, "MAXIMUM MOMENT REACHED IN TORSION ", 0, 0},
    };
    for (const Read& c : cases) {
        for (int record : {0, 1}) {
            install_curves(c.extend);
            head_job.record_warnings = record != 0;
            PileWarningQueue queue;
            double torque = -1.0;
            const double v[6] = {0, 0, 0, c.u, 0, 0};
            {
                PileWarningScope scope(queue);
                TORSRESP(head_job, 1, torque, v);
            }
            EXPECT_DOUBLE_EQ(torque, c.force) << c.u;
            const bool warned = c.text != nullptr && record == 1;
            ASSERT_EQ(queue.records.size(), warned ? 1u : 0u) << c.u;
            EXPECT_EQ(solver_state.n_torsion_warnings, warned ? 1 : 0);
            if (!warned) continue;
            EXPECT_EQ(std::string(queue.records[0].format),
                      std::string("(/,5X,'** WARNING **  ','") + c.text +
                          "',2X,'PILE GROUP',I5,/,20X,'ROTATION =',E12.4,' > ',E12.4,5X,'T. MOMENT=',E12.4)");
            EXPECT_EQ(queue.records[0].items[2].r, c.u > 0 ? 1.0 : -0.5);
        }
    }
    head_job.record_warnings = 0;
}

// The origin is the second point, so the segment ending there is used: 300 / 0.5 = 600. The
// segment leaving it would give 400 / 0.2 = 2000.
TEST(HeadCurves, InitialSlopesOfTheSegmentReachingTheOrigin) {
    install_curves(0);
    double a = 0.0, t = 0.0;
    AXIALSLOPE(1, a);
    TORSSLOPE(1, t);
    EXPECT_DOUBLE_EQ(a, 600.0);  // (0 - -300) / (0 - -0.5)
    EXPECT_DOUBLE_EQ(t, 600.0);
    // Points 1 and 2 now both lie at zero, leaving a segment of no width; the slope must come back
    // as 0 rather than a division by zero, replacing the 600 still held in the variable.
    profiles_state.lists.load_settlement_curves.displacement(1, 1) = 0.0;  // two points at one displacement
    AXIALSLOPE(1, a);
    EXPECT_EQ(a, 0.0);
}

}  // namespace
}  // namespace pilecap
