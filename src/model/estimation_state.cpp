// The target history of the stiffness-estimation state.
#include "model/estimation_state.h"

#include <utility>

#include "model/layers.h"

namespace pilecap::model {

void size_target_history(EstimationState& e, int iterations) {
    // A point needs room for one carried pair and one pair per iteration.
    const int n = (iterations < 1 ? 1 : iterations) + 1;
    if (e.history_disp.size() >= n) return;
    Vec1<double> d, f, t, s;
    d.resize(n);
    f.resize(n);
    t.resize(n);
    s.resize(n);
    for (int k = 1; k <= e.history_disp.size(); ++k) {
        d(k) = e.history_disp(k);
        f(k) = e.history_factor(k);
        t(k) = e.history_tried(k);
    }
    for (int k = 1; k <= e.stopped_factor.size(); ++k) s(k) = e.stopped_factor(k);
    e.history_disp = std::move(d);
    e.history_factor = std::move(f);
    e.history_tried = std::move(t);
    e.stopped_factor = std::move(s);
}

}  // namespace pilecap::model
