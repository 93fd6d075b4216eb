#include "twod/Strategy5_2D.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tilvane/Search.h"
#include "twod/AreaRelaxation.h"
#include "twod/Design2D.h"
#include "twod/Repair2D.h"
#include "twod/ValuePacking.h"

namespace {

// Shares of the relaxation's area budget offered to the packer in turn; the
// packer fills about 85% of it, and what it leaves is the repair's to use.
constexpr double kFirstShare = 1.0;
constexpr double kShareGrowth = 1.1;
constexpr int kRounds = 3;
// Work for each packing by value: half the packer's own, as it packs several times.
const tilvane::SearchLimits kValueLimits{40'000'000, 15'000'000};
// Work for the repair of one packing (see tilvane::Work).
constexpr std::int64_t kRepairWork = 20'000'000;
// How sharply the region prices follow the busiest regions between rounds.
constexpr double kPriceSharpness = 8.0;

// A stencil: the characters offered to the packer, its pieces and packing,
// and the shots of every region.
struct Candidate {
    std::vector<Cell*> cells;
    tilvane::Problem problem;
    tilvane::Packing packing;
    std::vector<long long> shots;
};

// Characters on the stencil by id (ids are positions in the full design).
std::vector<bool> onById(const Candidate& c, size_t all) {
    std::vector<bool> on(all, false);
    const std::vector<bool> placed = placedCells(c.problem, c.packing, c.cells.size());
    for (size_t k = 0; k < c.cells.size(); ++k)
        if (placed[k]) on[static_cast<size_t>(c.cells[k]->m_id)] = true;
    return on;
}

void evaluate(Candidate& c, const std::vector<Cell*>& all, int regions) {
    c.shots = RegionShots(all, regions, onById(c, all.size())).shots();
}

// What a character saves the layout, weighed by the region prices.
std::vector<double> weightedValues(const AreaProblem& relaxation, const std::vector<double>& prices) {
    std::vector<double> value(relaxation.area.size(), 0.0);
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t r = 0; r < prices.size(); ++r) value[i] += prices[r] * relaxation.gain[i][r];
    return value;
}

// Keeps the most valuable characters per unit of shared-blank area, up to
// `share` of the budget; the others get no value and are not offered.
std::vector<double> selectByArea(const AreaProblem& relaxation, std::vector<double> value, double share) {
    std::vector<size_t> order(value.size());
    std::iota(order.begin(), order.end(), 0);
    auto density = [&](size_t i) { return value[i] / std::max(relaxation.area[i], 1.0); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return density(a) > density(b); });
    double used = 0;
    for (size_t i : order) {
        if (!relaxation.usable[i] || used > share * relaxation.budget)
            value[i] = 0;
        else
            used += relaxation.area[i];
    }
    return value;
}

// Region prices leaning further toward the regions that came out busiest.
std::vector<double> leanToBusiest(std::vector<double> prices, const std::vector<long long>& shots) {
    const double busiest = static_cast<double>(std::max<long long>(1, *std::max_element(shots.begin(), shots.end())));
    double sum = 0;
    const double even = 1.0 / static_cast<double>(prices.size());
    for (size_t r = 0; r < prices.size(); ++r) {
        prices[r] = (prices[r] + even) * std::pow(static_cast<double>(shots[r]) / busiest, kPriceSharpness);
        sum += prices[r];
    }
    for (double& p : prices) p = sum > 0 ? p / sum : even;
    return prices;
}

Candidate packRound(const std::vector<Cell*>& all, int regions, int side, const std::vector<double>& value) {
    Candidate c{all, valueProblem(all, value, side), {}, {}};
    c.packing = tilvane::pack(c.problem, kValueLimits);
    repairPacking(all, regions, c.problem, c.packing, kRepairWork);
    evaluate(c, all, regions);
    return c;
}

// Strategy 3's packing: the second packer on the candidates that survive
// pre-removal, in their ranking order, valued by profit per occurrence.
Candidate strategy3(const Design2D& design, const std::vector<Cell*>& all) {
    const std::vector<Cell*> ranked = design.rankedCells();
    std::vector<bool> removed(all.size(), false);
    for (int id : design.preRemovedIds(ranked)) removed[static_cast<size_t>(id)] = true;
    Candidate c;
    for (Cell* cell : ranked)
        if (!removed[static_cast<size_t>(cell->m_id)]) c.cells.push_back(cell);
    std::vector<double> profit;
    for (const Cell* cell : c.cells) profit.push_back(cell->GetProfit());
    c.problem = valueProblem(c.cells, profit, design.capacity_);
    c.packing = tilvane::pack(c.problem, tilvane::defaultLimits());
    evaluate(c, all, design.numCP_);
    return c;
}

}  // namespace

void planStrategy5(Design2D& design) {
    const std::vector<Cell*> all = design.cells_;
    const int regions = design.numCP_;
    const AreaProblem relaxation = areaProblemOf(all, regions, design.capacity_);
    const AreaSolution selection = solveAreaRelaxation(relaxation);
    std::vector<double> prices =
        selection.solved ? selection.regionWeight : std::vector<double>(regions, 1.0 / std::max(regions, 1));

    Candidate best = strategy3(design, all);
    double share = kFirstShare;
    for (int round = 0; round < kRounds; ++round, share *= kShareGrowth) {
        Candidate c = packRound(all, regions, design.capacity_,
                                selectByArea(relaxation, weightedValues(relaxation, prices), share));
        if (regions > 1) prices = leanToBusiest(prices, c.shots);
        if (fewerShots(c.shots, best.shots)) best = std::move(c);
    }
    for (Cell* c : all) c->m_inMask = false;
    applyPacking(best.cells, best.problem, best.packing);
}
