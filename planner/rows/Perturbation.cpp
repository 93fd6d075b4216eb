/*
 * Runs an iterated local search over row plans. Each round copies the current plan, takes random
 * characters off, refills and improves the copy, and keeps it unless it scores worse. All draws
 * come from one generator seeded once, so a run repeats exactly.
 */
#include "rows/Perturbation.h"

#include <utility>

#include "common/Draw.h"
#include "rows/ExactRowMoves.h"

namespace {

std::pair<long long, long long> scoreOf(const RowPlan& plan) { return {plan.busiest(), plan.total()}; }

// Takes up to `count` characters of the stencil off, each drawn from those still on.
void takeOff(RowPlan& plan, int count, common::Draw& draw) {
    std::vector<int> on;
    for (int i = 0; i < plan.characters(); ++i)
        if (plan.rowOf(i) >= 0) on.push_back(i);
    for (int k = 0; k < count && !on.empty(); ++k) {
        // Each draw picks among the characters still on, and the pick is erased from the list, so
        // no character is removed twice.
        const std::size_t at = draw.below(on.size());
        plan.remove(on[at]);
        on.erase(on.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

}  // namespace

RowPlan perturbedPlan(const RowPlan& plan, const std::vector<int>& order, const PerturbationLimits& limits) {
    common::Draw draw(limits.seed);
    RowPlan best = plan;
    RowPlan current = plan;
    long long spent = 0;
    for (int round = 0; round < limits.rounds && spent < limits.work && best.busiest() > limits.floor; ++round) {
        RowPlan trial = current;
        takeOff(trial, limits.takenOff, draw);
        fillRows(trial, order);
        improveRows(trial, limits.improvementWork);
        improveByExactWindows(trial, limits.windowWork);
        // trial started as a copy of current, so the difference is exactly the work this round's
        // moves added.
        spent += trial.work() - current.work();
        // Equal scores are accepted, which lets the search drift across plateaus; best changes
        // only on a strictly better plan.
        if (scoreOf(trial) > scoreOf(current)) continue;
        current = std::move(trial);
        if (scoreOf(current) < scoreOf(best)) best = current;
    }
    return best;
}
