#include <algorithm>
#include <iterator>

#include "Design1D.h"

bool SortByiLength::operator()(const Cell* a, const Cell* b) const { return a->m_hblank > b->m_hblank; }

bool SortByWidth::operator()(const solution& a, const solution& b) const {
    return a.width < b.width || (a.width == b.width && a.rblank > b.rblank);
}

void Design1D::LocalRefinement() {
    rowSolutions_.assign(columns_.size(), {});
    for (int r = 0; r < static_cast<int>(rowCells_.size()) && r < static_cast<int>(columns_.size()); ++r)
        LocalRefinement(r);
}

void Design1D::LocalRefinement(int r) {
    std::vector<Cell*>& row = rowCells_[r];
    std::stable_sort(row.begin(), row.end(), SortByiLength());
    Refine(r, static_cast<int>(row.size()));
    row.clear();
    if (rowSolutions_[r].empty()) return;
    for (int id : rowSolutions_[r].front().ordering) row.push_back(cells_[id]);
}

// Every partial order of the row's first k characters kept after pruning;
// each character in turn goes to either end of every order so far.
void Design1D::Refine(int r, int k) {
    const std::vector<Cell*>& row = rowCells_[r];
    k = std::min(k, static_cast<int>(row.size()));
    if (k < 1) return;
    std::vector<solution>& orders = rowSolutions_[r];
    const Cell* first = row.front();
    orders.push_back({first->m_length, first->m_lblank, first->m_rblank, {first->m_id}});
    for (int n = 1; n < k; ++n) {
        const Cell* c = row[n];
        const size_t m = orders.size();
        for (size_t s = 0; s < m; ++s) {
            solution atLeft;
            atLeft.width = c->m_length + orders[s].width - std::min(c->m_rblank, orders[s].lblank);
            atLeft.lblank = c->m_lblank;
            atLeft.rblank = orders[s].rblank;
            atLeft.ordering.push_back(c->m_id);
            atLeft.ordering.insert(atLeft.ordering.end(), orders[s].ordering.begin(), orders[s].ordering.end());
            orders.push_back(std::move(atLeft));

            solution& atRight = orders[s];
            atRight.width += c->m_length - std::min(atRight.rblank, c->m_lblank);
            atRight.rblank = c->m_rblank;
            atRight.ordering.push_back(c->m_id);
        }
        SolutionPruning(r);
    }
}

namespace {
// t is no better than s: not wider-blanked at both ends, and its extra width
// outweighs its blank advantage at each end.
bool dominates(const solution& s, const solution& t) {
    return !(s.lblank < t.lblank && s.rblank < t.rblank) &&
           t.width - s.width >= static_cast<long long>(t.lblank) - s.lblank &&
           t.width - s.width >= static_cast<long long>(t.rblank) - s.rblank;
}
}  // namespace

void Design1D::SolutionPruning(int r) {
    std::vector<solution>& orders = rowSolutions_[r];
    if (static_cast<int>(orders.size()) <= maxSolutions_) return;
    std::stable_sort(orders.begin(), orders.end(), SortByWidth());
    std::vector<solution> kept;
    for (solution& t : orders) {
        const bool dominated =
            std::any_of(kept.begin(), kept.end(), [&t](const solution& s) { return dominates(s, t); });
        if (!dominated) kept.push_back(std::move(t));
    }
    if (static_cast<int>(kept.size()) > maxSolutions_) kept.resize(std::max(maxSolutions_, 0));
    orders = std::move(kept);
}

void Design1D::InsertCellsToRows() {
    for (size_t r = 0; r < rowCells_.size() && r < columns_.size(); ++r)
        for (Cell* c : rowCells_[r]) columns_[r]->AddCell(c);
}

void Design1D::greedyPostInsertion() {
    std::vector<Cell*> off;
    std::copy_if(cells_.begin(), cells_.end(), std::back_inserter(off), [](const Cell* c) { return !c->m_inMask; });
    std::stable_sort(off.begin(), off.end(), SortByUnitProfit());
    BestFitInsert(off);
}
