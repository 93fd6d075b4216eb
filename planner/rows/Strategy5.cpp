#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include "bound/ColumnSubsetLp.h"
#include "bound/RowRelaxation.h"
#include "bound/WholeCharacterBound.h"
#include "common/Parallel.h"
#include "rows/ExactRowMoves.h"
#include "rows/Perturbation.h"
#include "rows/RowPartition.h"
#include "rows/RowPlan.h"
#include "rows/RowSteps.h"

namespace {

// Units of work (shortest-order solves of one row) for the improvement.
constexpr long long kImprovementBudget = 1200000;
// Shortest-order solves for the exact re-choice of pairs of rows.
constexpr long long kWindowBudget = 300000;
// Relaxations solved; each later one keeps off the characters that the
// fill of the round before could not take.
constexpr int kRounds = 3;
// Room left free in every row of the plan cut from the merged rows.
constexpr int kCutReserve = 1;
// The plans that share the work counts: every round's fill and the cut.
constexpr int kPlans = kRounds + 1;
// Up to this many characters the best plan is perturbed further, in this
// many independent chains (side by side on two threads). On generated row
// benchmarks of 80 and 150 characters in 4 and 8 rows it took the plans
// from 1.4 to 2.6 % above the bound to 0 to 0.9 %, for 1 to 2.5 s; on 350 to
// 600 characters from 2.8 to 4.5 % to 0.9 to 2.2 %, for 5 to 9 s of CPU time
// (the chains' work count).
constexpr std::size_t kPerturbedCharacters = 600;
// Up to this many characters the plan is perturbed only when it stands
// more than kFarFromFloor percent above the floor: on generated benchmarks
// of 700 to 4000 characters 2.6 to 4.6 % above it the chains won 0.3 to 2.0
// points for 4 to 6 s of CPU time, on 1D_1000_10 (0.32 %) 0.05 for 9 s; at
// 20 000 characters they won 0.5 points for 19 s.
constexpr std::size_t kFarPerturbedCharacters = 4000;
constexpr long long kFarFromFloor = 1;
constexpr unsigned kChains = 2;

std::vector<Cell*> cellsById(const std::vector<Cell*>& cells) {
    std::vector<Cell*> byId(cells);
    std::sort(byId.begin(), byId.end(), [](const Cell* a, const Cell* b) { return a->id() < b->id(); });
    return byId;
}

// Characters by their share in the relaxation, then by their value at the
// region prices per unit of the length they take at least (the core).
std::vector<int> selectionOrder(const RowRelaxation& relaxation, const RowPlan& plan) {
    const std::vector<double> weights = relaxation.regionWeights();
    std::vector<double> share(plan.characters()), density(plan.characters());
    for (int i = 0; i < plan.characters(); ++i) {
        share[i] = std::round(relaxation.share(i) * 1e6) / 1e6;
        double value = 0.0;
        for (int r = 0; r < plan.regions(); ++r) value += weights[r] * static_cast<double>(plan.gain(i, r));
        const RowPiece& p = plan.piece(i);
        density[i] = value / std::max(1, p.length - p.lblank - p.rblank);
    }
    std::vector<int> order(plan.characters());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return share[a] != share[b] ? share[a] > share[b] : density[a] > density[b];
    });
    return order;
}

// Characters taller than the rows stay off them, in the relaxation and in
// every plan.
std::vector<int> tallCharacters(const Design1D& design, const std::vector<Cell*>& byId) {
    std::vector<int> tall;
    for (int i = 0; i < static_cast<int>(byId.size()); ++i)
        if (!design.fitsRows(byId[i])) tall.push_back(i);
    return tall;
}

// Whether the chains are worth their time on `plan`, `floor` a bound on its
// shots: always on few characters, on more only far above the floor.
bool worthPerturbing(const RowPlan& plan, long long floor) {
    const auto characters = static_cast<std::size_t>(plan.characters());
    if (characters <= kPerturbedCharacters) return true;
    return characters <= kFarPerturbedCharacters && plan.busiest() * 100 > floor * (100 + kFarFromFloor);
}

// The best of kChains perturbation chains from `plan` (side by side on
// `threads`), the plan itself where none is better. The chains stop at
// `floor` or at the bound with whole characters where that is higher: 0.01
// to 0.4 s here, and on benchmarks whose plans meet it (1D_60, the AES core)
// it saves most of the chains' time.
RowPlan perturbedBest(const RowPlan& plan, const std::vector<int>& order, const RowSelectionProblem& problem,
                      long long floor, int threads) {
    const std::optional<double> whole = wholeCharacterBound(problem, WholeCharacterLimits{});
    if (whole) floor = std::max(floor, integralBound(*whole));
    std::vector<RowPlan> chains(kChains, plan);
    common::parallelFor(chains.size(), threads, [&](size_t k) {
        PerturbationLimits limits;
        limits.seed = static_cast<unsigned>(k) + 1;
        limits.floor = floor;
        chains[k] = perturbedPlan(plan, order, limits);
    });
    RowPlan best = plan;
    for (const RowPlan& chain : chains)
        if (chain.busiest() < best.busiest()) best = chain;
    return best;
}

}  // namespace

void planByRegionWeights(Design1D& design) {
    const std::vector<Cell*> byId = cellsById(design.cells());
    design.rankCells();
    bestFitInsert(design, design.cells());
    const long long greedy = design.SystemShotNum();
    const int regions = design.regionCount();
    const int rows = design.rowCount();
    const int capacity = design.capacity();

    const std::vector<int> tall = tallCharacters(design, byId);
    auto emptyPlan = [&] {
        RowPlan plan(byId, regions, rows, capacity);
        for (int i : tall) plan.keepOff(i);
        return plan;
    };
    // Every round's fill first (each later relaxation keeps off what the
    // fill before could not take), then the improvements side by side.
    const RowSelectionProblem problem = selectionProblemOf(byId, regions, rows, capacity);
    RowRelaxation relaxation(problem);
    for (int i : tall) relaxation.exclude(i);
    RowPlan best = emptyPlan();
    // Few characters that can help: the exact choice, and no relaxation.
    const bool exact = planExactly(best);
    std::vector<RowPlan> plans;
    std::vector<int> firstOrder;
    long long floor = 0;  // a bound on the shots: the first relaxation's (later ones keep characters off)
    for (int round = 0; !exact && round < kRounds && relaxation.solve(); ++round) {
        plans.push_back(emptyPlan());
        RowPlan& plan = plans.back();
        const std::vector<int> order = selectionOrder(relaxation, plan);
        if (round == 0) {
            firstOrder = order;
            floor = integralBound(relaxation.lowerBound());
        }
        fillRows(plan, order);
        bool excluded = false;
        for (int i = 0; i < plan.characters(); ++i)
            if (plan.rowOf(i) < 0 && relaxation.share(i) > 0.5) {
                relaxation.exclude(i);
                excluded = true;
            }
        if (!excluded) break;
    }
    // The first relaxation's choice cut into rows as a whole.
    if (!plans.empty()) {
        plans.push_back(emptyPlan());
        partitionRows(plans.back(), firstOrder, kCutReserve);
        fillRows(plans.back(), firstOrder);
    }
    common::parallelFor(plans.size(), design.settings().threads, [&](size_t k) {
        improveRows(plans[k], kImprovementBudget / kPlans);
        improveByExactWindows(plans[k], kWindowBudget / kPlans);
    });
    // The first of equal plans, whatever the threads.
    for (size_t k = 0; k < plans.size(); ++k)
        if (k == 0 || plans[k].busiest() < best.busiest()) best = plans[k];
    if (!plans.empty() && worthPerturbing(best, floor))
        best = perturbedBest(best, firstOrder, problem, floor, design.settings().threads);
    if (best.busiest() >= greedy) return;
    for (int row = 0; row < rows; ++row) design.row(row).ReSet();
    for (int row = 0; row < best.rows(); ++row) {
        std::vector<RowPiece> pieces;
        for (int i : best.members(row)) pieces.push_back(best.piece(i));
        for (int k : shortestRowOrder(pieces).order) {
            Cell* c = byId[best.members(row)[k]];
            c->SetRowID(row);
            design.row(row).AddCell(c);
        }
    }
}
