/*
 * Keeps the planner's state consistent under moves. The constructor turns each cell into a row
 * piece and per-region gains, and starts every region's shots at the total with nothing on the
 * stencil. place subtracts a character's gains and remove adds them back, so shots stay that base
 * less the gains of the placed characters. place takes the new length from the caller, who gets it
 * from lengthWith first; remove measures the shortened row itself.
 */
#include "rows/RowPlan.h"

#include <algorithm>
#include <numeric>

#include "model/Cell.h"

RowPlan::RowPlan(const std::vector<Cell*>& byId, int regions, int rows, int capacity)
    : rowOf_(byId.size(), -1), members_(rows), lengths_(rows, 0), shots_(regions, 0), capacity_(capacity) {
    for (const Cell* c : byId) {
        pieces_.push_back({c->length(), c->lblank(), c->rblank()});
        std::vector<long long> gain(regions, 0);
        for (int r = 0; r < regions && r < static_cast<int>(c->times().size()); ++r) {
            gain[r] = static_cast<long long>(c->times()[r]) * c->GetProfit();
            shots_[r] += static_cast<long long>(c->times()[r]) * c->vsbShots();
        }
        gains_.push_back(gain);
    }
}

long long RowPlan::busiest() const { return shots_.empty() ? 0 : *std::max_element(shots_.begin(), shots_.end()); }

int RowPlan::busiestRegion() const {
    return static_cast<int>(std::max_element(shots_.begin(), shots_.end()) - shots_.begin());
}

long long RowPlan::total() const { return std::accumulate(shots_.begin(), shots_.end(), 0LL); }

// Builds the tested set in scratch_ and leaves the row itself unchanged, so callers can probe a
// move without undoing anything.
long long RowPlan::lengthWith(int row, std::initializer_list<int> add, std::initializer_list<int> drop) {
    ++work_;
    scratch_.clear();
    for (int i : members_[row])
        if (std::find(drop.begin(), drop.end(), i) == drop.end()) scratch_.push_back(pieces_[i]);
    for (int i : add) scratch_.push_back(pieces_[i]);
    // Most sets tried on full rows are over the room by this bound alone.
    const long long least = leastRowLength(scratch_);
    return least > capacity_ ? least : sequencer_.shortestLength(scratch_);
}

void RowPlan::place(int i, int row, long long newLength) {
    rowOf_[i] = row;
    members_[row].push_back(i);
    lengths_[row] = newLength;
    for (int r = 0; r < regions(); ++r) shots_[r] -= gains_[i][r];
}

void RowPlan::keepOff(int i) { pieces_[i].length = clampToInt(std::max<long long>(pieces_[i].length, capacity_ + 1)); }

void RowPlan::remove(int i) {
    const int row = rowOf_[i];
    auto& m = members_[row];
    m.erase(std::find(m.begin(), m.end(), i));
    // Measured after the erase, so the set no longer holds i; this re-measure also counts one unit
    // of work.
    lengths_[row] = lengthWith(row, {});
    rowOf_[i] = -1;
    for (int r = 0; r < regions(); ++r) shots_[r] += gains_[i][r];
}
