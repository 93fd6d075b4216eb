#include "twod/Strategy5_2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <numeric>
#include <utility>

#include "bound/AreaRelaxation.h"
#include "common/Parallel.h"
#include "tilvane/Search.h"
#include "tilvane/Shelves.h"
#include "twod/Design2D.h"
#include "twod/ExactPacking.h"
#include "twod/PackingMargin.h"
#include "twod/Repair2D.h"
#include "twod/ValuePacking.h"
#include "twod/WindowRepack.h"

namespace {

// Shelf packings take the relaxation's choice for a budget cut to what a
// first packing achieved, and then for budgets cut further in these steps;
// and the choice priced by what that packing took around each character.
constexpr int kBudgetSteps = 3;
constexpr double kBudgetStep = 0.01;
// Shelves are laid with these numbers of bands of vertical allowance: more
// bands stack like allowances over one another, fewer keep like horizontal
// allowances side by side. On benchmarks of 1000 to 100 000 characters,
// fewer bands won little or nothing where a shelf holds some 30 characters
// and lost where it holds more. Up to kFewCharacters, where a packing costs
// little, one to three bands are tried too: a shelf of a few characters can
// lose a whole character to the allowance more bands break.
constexpr std::array<int, 3> kBands{4, 6, 8};
constexpr std::array<int, 6> kBandsForFew{1, 2, 3, 4, 6, 8};
constexpr std::size_t kFewCharacters = 200;
// Up to this many characters the later choices are also packed mirrored in
// the stencil's diagonal, shelves then standing as columns: where a shelf
// holds a few dozen characters, which of their blanks meet differs enough
// that this won 0.1 to 2 % on 12 of 24 benchmarks of 60 to 1000 characters
// (none lost), for about 1.45 times the time; at 2000 and 4000 characters
// it won nothing. Beyond kFewCharacters, 8 bands mirrored won once in 24
// for a sixth of the time.
constexpr std::size_t kMirroredCharacters = 1000;
constexpr std::array<int, 2> kMirroredBands{4, 6};
// Work for putting the characters left out of the shelves into the room that
// remains, over the whole stencil; then window by window, a window holding
// about kCharactersPerWindow characters' worth of the stencil, with as much
// work in all for up to 1000 characters and beyond, growing with the square
// root of their number up to kMaxWindowGrowth times. A try in a window costs
// the same on any size of stencil, where the whole-stencil filling runs out
// of work at scale.
constexpr std::int64_t kShelfFillWork = 15'000'000;
constexpr double kCharactersPerWindow = 40;
constexpr double kMaxWindowGrowth = 2;
// Work for the packing by value on the skyline, and for the repair of a packing.
const tilvane::SearchLimits kValueLimits{40'000'000, 15'000'000};
constexpr std::int64_t kRepairWork = 20'000'000;
// Work for re-packing windows of the best packing exactly.
constexpr std::int64_t kWindowRepackWork = 100'000'000;
constexpr double kMaxWindowRepackGrowth = 4;

// A stencil: the characters offered to the packer, its pieces and packing,
// and the shots of every region.
struct Candidate {
    std::vector<Cell*> cells;
    tilvane::Problem problem;
    tilvane::Packing packing;
    std::vector<long long> shots;
    bool mirrored = false;  // laid in shelves in the stencil mirrored in its diagonal
};

// Characters on the stencil by id (ids are positions in the full design).
std::vector<bool> onById(const Candidate& c, size_t all) {
    std::vector<bool> on(all, false);
    const std::vector<bool> placed = placedCells(c.problem, c.packing, c.cells.size());
    for (size_t k = 0; k < c.cells.size(); ++k)
        if (placed[k]) on[static_cast<size_t>(c.cells[k]->id())] = true;
    return on;
}

void evaluate(Candidate& c, const std::vector<Cell*>& all, int regions) {
    c.shots = RegionShots(all, regions, onById(c, all.size())).shots();
}

void keepBetter(Candidate& best, Candidate&& c) {
    if (best.shots.empty() || fewerShots(c.shots, best.shots)) best = std::move(c);
}

// The candidate of fewest shots among the upright or the mirrored ones, the
// first of equals; none when there is none of that kind.
const Candidate* bestOf(const std::vector<Candidate>& candidates, bool mirrored) {
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates)
        if (c.mirrored == mirrored && (!best || fewerShots(c.shots, best->shots))) best = &c;
    return best;
}

// What a character saves the layout, weighed by the region prices.
std::vector<double> weightedValues(const AreaProblem& relaxation, const std::vector<double>& prices) {
    std::vector<double> value(relaxation.area.size(), 0.0);
    for (size_t i = 0; i < value.size(); ++i)
        for (size_t r = 0; r < prices.size(); ++r) value[i] += prices[r] * relaxation.gain[i][r];
    return value;
}

// The region prices of a solved relaxation, or even ones.
std::vector<double> pricesOf(const AreaSolution& s, int regions) {
    return s.solved ? s.regionWeight : std::vector<double>(static_cast<size_t>(regions), 1.0 / std::max(regions, 1));
}

// The characters the relaxation takes at least half of; without a solution,
// the most valuable per unit of shared-blank area up to the budget.
std::vector<bool> chosenBy(const AreaSolution& s, const AreaProblem& relaxation, const std::vector<double>& value,
                           double budget) {
    std::vector<bool> chosen(value.size(), false);
    if (s.solved) {
        for (size_t i = 0; i < chosen.size(); ++i) chosen[i] = relaxation.usable[i] && s.x[i] >= 0.5;
        return chosen;
    }
    std::vector<size_t> order(value.size());
    std::iota(order.begin(), order.end(), 0);
    auto density = [&](size_t i) { return value[i] / std::max(relaxation.area[i], 1.0); };
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return density(a) > density(b); });
    double used = 0;
    for (size_t i : order) {
        if (!relaxation.usable[i] || used + relaxation.area[i] > budget) continue;
        used += relaxation.area[i];
        chosen[i] = true;
    }
    return chosen;
}

// The share of the budget the placed characters take.
double achievedShare(const Candidate& c, const AreaProblem& relaxation) {
    double used = 0;
    for (size_t k = 0; k < c.problem.pieces.size(); ++k)
        if (c.packing.spots[k].placed) used += relaxation.area[static_cast<size_t>(c.problem.pieces[k].block)];
    return used / std::max(relaxation.budget, 1.0);
}

// The relaxation's choice for a share of the budget, and every character's
// value at its region prices.
struct Choice {
    std::vector<bool> chosen;
    std::vector<double> value;
};

Choice choiceFor(AreaSolver& solver, const AreaProblem& relaxation, double share) {
    const double budget = relaxation.budget * share;
    const AreaSolution s = solver.solve(budget);
    Choice c;
    c.value = weightedValues(relaxation, pricesOf(s, static_cast<int>(relaxation.base.size())));
    c.chosen = chosenBy(s, relaxation, c.value, budget);
    return c;
}

// Small characters take more than their shrunk area in a packing: the
// relaxation's choice with every character priced by what the packing took,
// for the share of the budget the packing filled so priced.
Choice pricedChoice(const AreaProblem& relaxation, const Candidate& packed) {
    const AreaProblem priced =
        withPackingMargin(relaxation, packingMargin(relaxation, onById(packed, relaxation.area.size())));
    AreaSolver solver(priced);
    return choiceFor(solver, priced, achievedShare(packed, priced));
}

// The choices after a first packing, which fills less than the whole budget:
// once with the characters priced by what it took, then for the share it
// filled and for a little less in kBudgetSteps steps.
std::vector<Choice> laterChoices(AreaSolver& solver, const AreaProblem& relaxation, const Candidate& packed) {
    std::vector<Choice> choices{pricedChoice(relaxation, packed)};
    const double achieved = achievedShare(packed, relaxation);
    for (int step = 0; step <= kBudgetSteps; ++step)
        choices.push_back(choiceFor(solver, relaxation, achieved * (1.0 - kBudgetStep * step)));
    return choices;
}

// Work that grows with the square root of the characters beyond 1000, up to
// `most` times: a window's search costs the same on any stencil, and the
// windows grow in number.
std::int64_t workFor(std::int64_t work, size_t characters, double most) {
    const double growth = std::clamp(std::sqrt(static_cast<double>(characters) / 1000.0), 1.0, most);
    return static_cast<std::int64_t>(static_cast<double>(work) * growth);
}

tilvane::WindowFill windowFillFor(size_t characters) {
    const double n = static_cast<double>(characters);
    const int across = std::max(1, static_cast<int>(std::lround(std::sqrt(n / kCharactersPerWindow))));
    const std::int64_t work = workFor(kShelfFillWork, characters, kMaxWindowGrowth);
    return {across, work / (static_cast<std::int64_t>(across) * across)};
}

// How a choice is laid in shelves: the number of bands, and whether in the
// stencil mirrored in its diagonal.
struct ShelfLayout {
    int bands = 0;
    bool mirrored = false;
};

// The chosen characters laid in shelves, the others filled in by value.
Candidate shelvesFor(const std::vector<Cell*>& all, int regions, int side, const Choice& choice, ShelfLayout layout) {
    const tilvane::Problem problem = valueProblem(all, choice.value, side);
    std::vector<int> shelved;
    for (size_t k = 0; k < problem.pieces.size(); ++k)
        if (choice.chosen[static_cast<size_t>(problem.pieces[k].block)]) shelved.push_back(static_cast<int>(k));
    const tilvane::WindowFill windows = windowFillFor(all.size());
    tilvane::Packing packing = layout.mirrored
                                   ? tilvane::mirrored(tilvane::packInShelves(tilvane::mirrored(problem), shelved,
                                                                              layout.bands, kShelfFillWork, windows))
                                   : tilvane::packInShelves(problem, shelved, layout.bands, kShelfFillWork, windows);
    Candidate c{all, problem, std::move(packing), {}, layout.mirrored};
    evaluate(c, all, regions);
    return c;
}

// Runs the jobs on up to `threads` threads; the results stand in job order,
// whatever order the jobs ran in.
std::vector<Candidate> candidatesOf(const std::vector<std::function<Candidate()>>& jobs, int threads) {
    std::vector<Candidate> results(jobs.size());
    common::parallelFor(jobs.size(), threads, [&](size_t k) { results[k] = jobs[k](); });
    return results;
}

// The numbers of bands tried for this many characters, upright or mirrored.
std::vector<int> bandsFor(std::size_t characters, bool mirrored) {
    if (characters <= kFewCharacters) return {kBandsForFew.begin(), kBandsForFew.end()};
    if (mirrored) return {kMirroredBands.begin(), kMirroredBands.end()};
    return {kBands.begin(), kBands.end()};
}

// The packings of every choice in each number of bands, in that order,
// upright or mirrored.
std::vector<std::function<Candidate()>> shelfJobs(const std::vector<Cell*>& all, int regions, int side,
                                                  const std::vector<Choice>& choices, bool mirrored) {
    std::vector<std::function<Candidate()>> jobs;
    for (const Choice& choice : choices)
        for (int bands : bandsFor(all.size(), mirrored))
            jobs.emplace_back([&all, regions, side, &choice, layout = ShelfLayout{bands, mirrored}] {
                return shelvesFor(all, regions, side, choice, layout);
            });
    return jobs;
}

// The shelf packings to finish: the best upright one and the best mirrored
// one (the one ahead before the repair and the windows is not always ahead
// after them).
std::vector<Candidate> worthFinishing(const std::vector<Candidate>& shelved) {
    std::vector<Candidate> chosen;
    for (bool mirrored : {false, true})
        if (const Candidate* c = bestOf(shelved, mirrored)) chosen.push_back(*c);
    return chosen;
}

// The chosen characters packed by value on the skyline, for inputs whose
// shelves come out worse.
Candidate skylineByValue(const std::vector<Cell*>& all, int regions, int side, const Choice& choice) {
    std::vector<double> value = choice.value;
    for (size_t i = 0; i < value.size(); ++i)
        if (!choice.chosen[i]) value[i] = 0;
    Candidate c{all, valueProblem(all, value, side), {}, {}};
    c.packing = tilvane::pack(c.problem, kValueLimits);
    evaluate(c, all, regions);
    return c;
}

// A packing improved by the repair, with its shots counted again.
Candidate repaired(Candidate c, const std::vector<Cell*>& all, int regions) {
    repairPacking(all, regions, c.problem, c.packing, kRepairWork);
    evaluate(c, all, regions);
    return c;
}

WindowLimits windowLimitsFor(size_t characters) {
    WindowLimits limits;
    limits.work = workFor(kWindowRepackWork, characters, kMaxWindowRepackGrowth);
    return limits;
}

// A packing re-packed window by window, its pieces renumbered onto the
// whole design's characters first.
Candidate repackedInWindows(Candidate c, const std::vector<Cell*>& all, int regions) {
    for (tilvane::Piece& p : c.problem.pieces) p.block = c.cells[static_cast<size_t>(p.block)]->id();
    c.cells = all;
    repackWindows(all, regions, c.problem, c.packing, windowLimitsFor(all.size()));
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
        if (!removed[static_cast<size_t>(cell->id())]) c.cells.push_back(cell);
    std::vector<double> profit;
    for (const Cell* cell : c.cells) profit.push_back(cell->GetProfit());
    c.problem = valueProblem(c.cells, profit, design.capacity());
    c.packing = tilvane::pack(c.problem, tilvane::defaultLimits());
    evaluate(c, all, design.regionCount());
    return c;
}

}  // namespace

void planStrategy5(Design2D& design) {
    const std::vector<Cell*> all = design.cells();
    const int regions = design.regionCount();
    const int side = design.capacity();
    const int threads = design.settings().threads;
    // Few characters that can help: the exact optimum, or where its search
    // ran out of work, the best stencil it met, kept when no packing below beats it.
    const std::optional<PackChoice> exact = bestPacking(all, regions, side);
    if (exact && exact->optimal) return applyChoice(all, *exact);
    const AreaProblem relaxation = areaProblemOf(all, regions, side);
    AreaSolver solver(relaxation);

    // The packings of the whole choice, strategy 3's packing and the
    // repaired skyline by value are independent of one another; the two
    // skylines, the longest, go first.
    const std::vector<Choice> whole{choiceFor(solver, relaxation, 1.0)};
    std::vector<std::function<Candidate()>> jobs{
        [&] { return strategy3(design, all); },
        [&] { return repaired(skylineByValue(all, regions, side, whole.front()), all, regions); }};
    for (std::function<Candidate()>& job : shelfJobs(all, regions, side, whole, false)) jobs.push_back(std::move(job));
    std::vector<Candidate> first = candidatesOf(jobs, threads);
    std::vector<Candidate> shelved(std::make_move_iterator(first.begin() + 2), std::make_move_iterator(first.end()));
    first.resize(2);

    // No packing fills the whole budget, so the relaxation chooses again
    // (laterChoices); those choices are packed side by side, and mirrored
    // too on smaller stencils.
    const std::vector<Choice> choices = laterChoices(solver, relaxation, *bestOf(shelved, false));
    std::vector<std::function<Candidate()>> later = shelfJobs(all, regions, side, choices, false);
    if (all.size() <= kMirroredCharacters)
        for (std::function<Candidate()>& job : shelfJobs(all, regions, side, choices, true))
            later.push_back(std::move(job));
    for (Candidate& c : candidatesOf(later, threads)) shelved.push_back(std::move(c));

    // Each shelf packing worth it is repaired and set against strategy 3's
    // packing and the skyline, and the best of the three re-packed in windows.
    auto finished = [&](Candidate shelves) {
        Candidate best = first[0];
        keepBetter(best, repaired(std::move(shelves), all, regions));
        keepBetter(best, Candidate(first[1]));
        return repackedInWindows(std::move(best), all, regions);
    };
    std::vector<Candidate> finishing = worthFinishing(shelved);
    std::vector<std::function<Candidate()>> finishes;
    finishes.reserve(finishing.size());
    for (Candidate& c : finishing) finishes.emplace_back([&finished, &c] { return finished(std::move(c)); });
    Candidate best;
    for (Candidate& c : candidatesOf(finishes, threads)) keepBetter(best, std::move(c));
    if (exact && fewerShots(exact->shots, best.shots)) return applyChoice(all, *exact);
    for (Cell* c : all) c->setOnStencil(false);
    applyPacking(best.cells, best.problem, best.packing);
}
