/*
 * Supplies the shared base of the row and 2D designs. It owns the candidate cells and deletes
 * them, ranks them by profit per unit length, and totals shots per region. Region totals include
 * the shots of characters dropped before planning: removeCells keeps those shots in removedShots_.
 * setRegionTimes matches counts to cells by position, so it must run while cells_ still follows
 * the times file's order, before rankCells or removeCells reorders it.
 */
#include "model/Design.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <stdexcept>
#include <string>

// Characters dropped by removeCells are deleted there and taken out of cells_, so each cell is
// deleted only once.
Design::~Design() {
    for (Cell* c : cells_) delete c;
}

void Design::initOverlaps() {
    hOverlaps_.resize(cells_.size());
    vOverlaps_.resize(cells_.size());
}

// Each character's blank is given to both of its sides: hblank in the horizontal table, vblank in
// the vertical one.
void Design::updateOverlaps() {
    for (const Cell* c : cells_) {
        hOverlaps_.setBlanks(c->id(), c->hblank(), c->hblank());
        vOverlaps_.setBlanks(c->id(), c->vblank(), c->vblank());
    }
}

std::vector<Cell*> Design::rankedCells() const {
    std::vector<Cell*> ranking(cells_);
    // The stable sort keeps characters of equal unit profit in their current list order.
    std::stable_sort(ranking.begin(), ranking.end(), SortByUnitProfit());
    return ranking;
}

void Design::rankCells() { cells_ = rankedCells(); }

namespace {
// The stencil totals count the first `numCells` characters at most.
size_t countedCells(const std::vector<Cell*>& cells, int numCells) {
    // A negative count counts nothing; with 10 cells, a count of 4 gives 4 and a count of 12 gives
    // 10.
    return std::min(cells.size(), static_cast<size_t>(std::max(numCells, 0)));
}
}  // namespace

int Design::charactersOnStencil() const {
    const size_t m = countedCells(cells_, candidateCount_);
    return static_cast<int>(std::count_if(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(m),
                                          [](const Cell* c) { return c->onStencil(); }));
}

long long Design::TotalProfit() const {
    const size_t m = countedCells(cells_, candidateCount_);
    long long profit = 0;
    for (size_t i = 0; i < m; ++i)
        if (cells_[i]->onStencil()) profit += cells_[i]->GetProfit();
    return profit;
}

long long Design::TotalTime() const {
    long long shots = 0;
    // Sums shots per occurrence without the region repetition counts, and does not saturate.
    for (const Cell* c : cells_) shots += c->onStencil() ? c->cpShots() : c->vsbShots();
    return shots;
}

long long Design::GetRegionShotNum(int r) const {
    // For an r outside the regions, the dropped shots count as 0 and each cell gives 0.
    long long shots = r >= 0 && r < static_cast<int>(removedShots_.size()) ? removedShots_[r] : 0;
    for (const Cell* c : cells_) shots = saturatingAdd(shots, c->GetRegionShotNum(r));
    return shots;
}

// Shots of the whole system: those of its busiest region (0 without regions).
long long Design::SystemShotNum() const {
    long long worst = LLONG_MIN;
    for (int r = 0; r < regionCount_; ++r) worst = std::max(worst, GetRegionShotNum(r));
    // With no regions the loop never runs, so 0 is returned instead of LLONG_MIN.
    return regionCount_ > 0 ? worst : 0;
}

void Design::ResultStat() const {
    std::printf("\n");
    std::printf("============================  Result Statistics  ========================= \n");
    std::printf(" # of Characters on Stencil                          : %d\n", charactersOnStencil());
    for (int r = 0; r < regionCount_; ++r)
        std::printf(" # of Shot on region %d                               : %lld\n", r, GetRegionShotNum(r));
    std::printf(" # of Shot for the whole CP/MCC System               : %lld\n", SystemShotNum());
    std::printf("========================================================================== \n");
}

void Design::removeCells(const std::vector<Cell*>& order, const std::vector<int>& removedIds) {
    std::vector<int> removed(removedIds);
    // binary_search needs the ids sorted; a repeated id is harmless.
    std::sort(removed.begin(), removed.end());
    cells_.clear();
    // cells_ is rebuilt from `order` alone, so `order` must list every candidate.
    for (Cell* c : order) {
        if (std::binary_search(removed.begin(), removed.end(), c->id())) {
            recordRemovedShots(*c);
            delete c;
        } else {
            cells_.push_back(c);
        }
    }
}

void Design::recordRemovedShots(const Cell& c) {
    removedShots_.resize(std::max(removedShots_.size(), c.times().size()), 0);
    std::vector<long long> shots;
    for (size_t r = 0; r < c.times().size(); ++r) {
        // A dropped character is always written by VSB: times {3, 0} with 5 VSB shots give {15,
        // 0}.
        shots.push_back(static_cast<long long>(c.times()[r]) * c.vsbShots());
        removedShots_[r] = saturatingAdd(removedShots_[r], shots.back());
    }
    removedCharacters_.emplace_back(c.id(), std::move(shots));
}

void Design::setRegionTimes(const RegionTimes& times) {
    // Built in memory, a benchmark must still give each character its counts.
    if (times.counts.size() != cells_.size())
        throw std::invalid_argument("times of " + std::to_string(times.counts.size()) + " characters for " +
                                    std::to_string(cells_.size()));
    regionCount_ = times.regions;
    shotsWithoutStencil_.assign(regionCount_, 0);
    // Counts are taken by position, so cells_[i] must be the character of record i.
    for (size_t i = 0; i < cells_.size(); ++i) {
        const std::vector<int>& counts = times.counts[i];
        if (counts.size() != static_cast<size_t>(regionCount_))
            throw std::invalid_argument("character " + std::to_string(i) + " has times for " +
                                        std::to_string(counts.size()) + " regions, not " +
                                        std::to_string(regionCount_));
        cells_[i]->SetTimes(counts);
        for (int r = 0; r < regionCount_; ++r)
            shotsWithoutStencil_[r] =
                saturatingAdd(shotsWithoutStencil_[r], static_cast<long long>(counts[r]) * cells_[i]->vsbShots());
    }
}
