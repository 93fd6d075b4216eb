#include <algorithm>
#include <iterator>

#include "rows/Design1D.h"

bool SortByLargerBlank::operator()(const Cell* a, const Cell* b) const { return a->hblank() > b->hblank(); }

bool SortByLength::operator()(const PartialRowOrder& a, const PartialRowOrder& b) const {
    return a.length < b.length || (a.length == b.length && a.rblank > b.rblank);
}

void Design1D::LocalRefinement() {
    rowOrders_.assign(columns_.size(), {});
    for (int r = 0; r < static_cast<int>(rowCells_.size()) && r < static_cast<int>(columns_.size()); ++r)
        LocalRefinement(r);
}

void Design1D::LocalRefinement(int r) {
    std::vector<Cell*>& row = rowCells_[r];
    std::stable_sort(row.begin(), row.end(), SortByLargerBlank());
    Refine(r, static_cast<int>(row.size()));
    row.clear();
    if (rowOrders_[r].empty()) return;
    for (int id : rowOrders_[r].front().ordering) row.push_back(cells()[id]);
}

// Every partial order of the row's first k characters kept after pruning;
// each character in turn goes to either end of every order so far.
void Design1D::Refine(int r, int k) {
    const std::vector<Cell*>& row = rowCells_[r];
    k = std::min(k, static_cast<int>(row.size()));
    if (k < 1) return;
    std::vector<PartialRowOrder>& orders = rowOrders_[r];
    const Cell* first = row.front();
    orders.push_back({first->length(), first->lblank(), first->rblank(), {first->id()}});
    for (int n = 1; n < k; ++n) {
        const Cell* c = row[n];
        const size_t m = orders.size();
        for (size_t s = 0; s < m; ++s) {
            PartialRowOrder atLeft;
            atLeft.length = c->length() + orders[s].length - std::min(c->rblank(), orders[s].lblank);
            atLeft.lblank = c->lblank();
            atLeft.rblank = orders[s].rblank;
            atLeft.ordering.push_back(c->id());
            atLeft.ordering.insert(atLeft.ordering.end(), orders[s].ordering.begin(), orders[s].ordering.end());
            orders.push_back(std::move(atLeft));

            PartialRowOrder& atRight = orders[s];
            atRight.length += c->length() - std::min(atRight.rblank, c->lblank());
            atRight.rblank = c->rblank();
            atRight.ordering.push_back(c->id());
        }
        SolutionPruning(r);
    }
}

namespace {
// t is no better than s: not wider-blanked at both ends, and its extra width
// outweighs its blank advantage at each end.
bool dominates(const PartialRowOrder& s, const PartialRowOrder& t) {
    return !(s.lblank < t.lblank && s.rblank < t.rblank) &&
           t.length - s.length >= static_cast<long long>(t.lblank) - s.lblank &&
           t.length - s.length >= static_cast<long long>(t.rblank) - s.rblank;
}
}  // namespace

void Design1D::SolutionPruning(int r) {
    std::vector<PartialRowOrder>& orders = rowOrders_[r];
    if (static_cast<int>(orders.size()) <= maxSolutions_) return;
    std::stable_sort(orders.begin(), orders.end(), SortByLength());
    std::vector<PartialRowOrder> kept;
    for (PartialRowOrder& t : orders) {
        const bool dominated =
            std::any_of(kept.begin(), kept.end(), [&t](const PartialRowOrder& s) { return dominates(s, t); });
        if (!dominated) kept.push_back(std::move(t));
    }
    if (static_cast<int>(kept.size()) > maxSolutions_) kept.resize(std::max(maxSolutions_, 0));
    orders = std::move(kept);
}

// Profit times repetitions, each region weighted by its share of the
// busiest region's shots with an empty stencil.
double Design1D::RepetitionValue(const Cell* c) const {
    const long long busiest = shotsWithoutStencil().empty()
                                  ? 0
                                  : *std::max_element(shotsWithoutStencil().begin(), shotsWithoutStencil().end());
    double value = 0.0;
    for (size_t r = 0; r < shotsWithoutStencil().size() && r < c->times().size(); ++r)
        value += static_cast<double>(c->times()[r]) * shotsWithoutStencil()[r] / std::max(1LL, busiest);
    return value * c->GetProfit();
}

// Places the row's characters in their refined order. While the row rejects
// a character of higher value than one it kept, the kept one of least value
// is taken out of the order and the row is laid out again.
void Design1D::InsertCellsToRow(int r) {
    std::vector<Cell*> order = rowCells_[r];
    auto byValue = [this](const Cell* a, const Cell* b) { return RepetitionValue(a) < RepetitionValue(b); };
    for (;;) {
        columns_[r]->ReSet();
        std::vector<Cell*> kept, rejected;
        for (Cell* c : order) {
            columns_[r]->AddCell(c);
            (c->onStencil() ? kept : rejected).push_back(c);
        }
        if (rejected.empty() || kept.empty()) return;
        Cell* least = *std::min_element(kept.begin(), kept.end(), byValue);
        if (!byValue(least, *std::max_element(rejected.begin(), rejected.end(), byValue))) return;
        order.erase(std::find(order.begin(), order.end(), least));
    }
}

// The exact program's rows (strategy 2) are placed as they stand; the
// rounding's rows (strategy 1) keep their characters of most value.
void Design1D::InsertCellsToRows() {
    for (size_t r = 0; r < rowCells_.size() && r < columns_.size(); ++r) {
        if (settings().algo == 1) {
            InsertCellsToRow(static_cast<int>(r));
            continue;
        }
        for (Cell* c : rowCells_[r]) columns_[r]->AddCell(c);
    }
}

// The characters that the rounding gave a row but the real rows rejected
// are offered first, by decreasing value; then the others by unit profit.
void Design1D::greedyPostInsertion() {
    std::vector<Cell*> rejected, rest;
    for (Cell* c : cells()) {
        if (c->onStencil()) continue;
        const bool rounded =
            c->id() < static_cast<int>(cellRow_.size()) && cellRow_[c->id()] >= 0 && cellRow_[c->id()] < numRows_;
        (rounded ? rejected : rest).push_back(c);
    }
    std::stable_sort(rejected.begin(), rejected.end(),
                     [this](const Cell* a, const Cell* b) { return RepetitionValue(a) > RepetitionValue(b); });
    std::stable_sort(rest.begin(), rest.end(), SortByUnitProfit());
    BestFitInsert(rejected);
    BestFitInsert(rest);
}
