/*
 * Orders and places characters within stencil rows. partialOrders builds a row's orders by adding
 * one character at a time at either end, tracking the length and both end blanks, and pruneOrders
 * drops dominated orders to keep the list small. refineRow takes the first order after pruning as
 * the row's order. The placing helpers add rows to the design either as they stand or by
 * repetition value, and the value version evicts low-value characters to make room for
 * higher-value rejects. insertOffStencil then offers the remaining characters by best fit.
 */
#include <algorithm>
#include <iterator>

#include "rows/RowSteps.h"

bool SortByLargerBlank::operator()(const Cell* a, const Cell* b) const { return a->hblank() > b->hblank(); }

bool SortByLength::operator()(const PartialRowOrder& a, const PartialRowOrder& b) const {
    // Shorter comes first; at equal length the larger right blank comes first, since the next
    // character added at the right can overlap more of it.
    return a.length < b.length || (a.length == b.length && a.rblank > b.rblank);
}

void refineRows(TentativeRows& rows) {
    for (std::vector<Cell*>& row : rows.members) refineRow(row);
}

std::vector<PartialRowOrder> refineRow(std::vector<Cell*>& row) {
    // The sort is stable, so characters with equal blanks keep their input order.
    std::stable_sort(row.begin(), row.end(), SortByLargerBlank());
    std::vector<PartialRowOrder> orders = partialOrders(row);
    if (orders.empty()) return orders;
    std::vector<Cell*> refined;
    for (int id : orders.front().ordering)
        refined.push_back(*std::find_if(row.begin(), row.end(), [id](const Cell* c) { return c->id() == id; }));
    row = std::move(refined);
    return orders;
}

std::vector<PartialRowOrder> partialOrders(const std::vector<Cell*>& row) {
    std::vector<PartialRowOrder> orders;
    if (row.empty()) return orders;
    const Cell* first = row.front();
    orders.push_back({first->length(), first->lblank(), first->rblank(), {first->id()}});
    for (size_t n = 1; n < row.size(); ++n) {
        const Cell* c = row[n];
        const size_t m = orders.size();
        for (size_t s = 0; s < m; ++s) {
            PartialRowOrder atLeft;
            // With c on the left, c's right blank overlaps the order's left blank by the smaller
            // of the two. For example, c of length 10 with right blank 3, ahead of an order of
            // length 20 with left blank 2, gives 28.
            atLeft.length = c->length() + orders[s].length - std::min(c->rblank(), orders[s].lblank);
            atLeft.lblank = c->lblank();
            atLeft.rblank = orders[s].rblank;
            atLeft.ordering.push_back(c->id());
            atLeft.ordering.insert(atLeft.ordering.end(), orders[s].ordering.begin(), orders[s].ordering.end());
            orders.push_back(std::move(atLeft));

            // The reference is taken only after the push_back, because pushing can reallocate
            // orders; the old order is then extended in place at the right.
            PartialRowOrder& atRight = orders[s];
            atRight.length += c->length() - std::min(atRight.rblank, c->lblank());
            atRight.rblank = c->rblank();
            atRight.ordering.push_back(c->id());
        }
        // Each character doubles the orders, so without pruning n characters would give 2^(n-1)
        // orders.
        pruneOrders(orders);
    }
    return orders;
}

namespace {
// t is no better than s: not wider-blanked at both ends, and its extra width
// outweighs its blank advantage at each end.
bool dominates(const PartialRowOrder& s, const PartialRowOrder& t) {
    // For example, s of length 20 with blanks 2 and 2 dominates t of length 23 with blanks 4 and
    // 1, because t's extra 3 outweighs its 2 more blank at the left.
    return !(s.lblank < t.lblank && s.rblank < t.rblank) &&
           t.length - s.length >= static_cast<long long>(t.lblank) - s.lblank &&
           t.length - s.length >= static_cast<long long>(t.rblank) - s.rblank;
}
}  // namespace

void pruneOrders(std::vector<PartialRowOrder>& orders, int maxOrders) {
    // Lists within the limit are kept whole, unsorted and unpruned.
    if (static_cast<int>(orders.size()) <= maxOrders) return;
    std::stable_sort(orders.begin(), orders.end(), SortByLength());
    std::vector<PartialRowOrder> kept;
    // Orders arrive sorted by length, so each one is tested only against the kept orders that
    // sorted before it.
    for (PartialRowOrder& t : orders) {
        const bool dominated =
            std::any_of(kept.begin(), kept.end(), [&t](const PartialRowOrder& s) { return dominates(s, t); });
        if (!dominated) kept.push_back(std::move(t));
    }
    // If dominance alone leaves too many, the orders sorted last (the longest) are cut.
    if (static_cast<int>(kept.size()) > maxOrders) kept.resize(std::max(maxOrders, 0));
    orders = std::move(kept);
}

double repetitionValue(const Design& design, const Cell* c) {
    const std::vector<long long>& shots = design.shotsWithoutStencil();
    const long long busiest = shots.empty() ? 0 : *std::max_element(shots.begin(), shots.end());
    double value = 0.0;
    for (size_t r = 0; r < shots.size() && r < c->times().size(); ++r)
        value += static_cast<double>(c->times()[r]) * static_cast<double>(shots[r]) /
                 static_cast<double>(std::max(1LL, busiest));
    return value * c->GetProfit();
}

namespace {
// Places the row's characters in their refined order. While the row rejects
// a character of higher value than one it kept, the kept one of least value
// is taken out of the order and the row is laid out again.
void placeRowByValue(const Design1D& design, Column& row, std::vector<Cell*> order) {
    auto byValue = [&design](const Cell* a, const Cell* b) {
        return repetitionValue(design, a) < repetitionValue(design, b);
    };
    for (;;) {
        row.ReSet();
        std::vector<Cell*> kept, rejected;
        for (Cell* c : order) {
            // The row decides on its own whether c fits, and onStencil afterwards tells which
            // characters it kept.
            row.AddCell(c);
            (c->onStencil() ? kept : rejected).push_back(c);
        }
        if (rejected.empty() || kept.empty()) return;
        Cell* least = *std::min_element(kept.begin(), kept.end(), byValue);
        // The loop stops once the least valuable kept character is worth no less than the best
        // rejected one. Otherwise that character leaves the order, so each pass shortens the order
        // and the loop ends.
        if (!byValue(least, *std::max_element(rejected.begin(), rejected.end(), byValue))) return;
        order.erase(std::find(order.begin(), order.end(), least));
    }
}
}  // namespace

void placeRowsByValue(Design1D& design, const TentativeRows& rows) {
    for (int r = 0; r < static_cast<int>(rows.members.size()) && r < design.rowCount(); ++r)
        placeRowByValue(design, design.row(r), rows.members[r]);
}

void placeRowsAsTheyStand(Design1D& design, const TentativeRows& rows) {
    for (int r = 0; r < static_cast<int>(rows.members.size()) && r < design.rowCount(); ++r)
        for (Cell* c : rows.members[r]) design.row(r).AddCell(c);
}

void insertOffStencil(Design1D& design, const TentativeRows& rows) {
    std::vector<Cell*> rejected, rest;
    for (Cell* c : design.cells()) {
        if (c->onStencil()) continue;
        // A character that the tentative rows placed but the layout rejected counts as rejected;
        // the rest include tall characters and those that were never assigned.
        const int row = c->id() < static_cast<int>(rows.rowOf.size()) ? rows.rowOf[c->id()] : -1;
        (row >= 0 && row < design.rowCount() ? rejected : rest).push_back(c);
    }
    std::stable_sort(rejected.begin(), rejected.end(), [&design](const Cell* a, const Cell* b) {
        return repetitionValue(design, a) > repetitionValue(design, b);
    });
    std::stable_sort(rest.begin(), rest.end(), SortByUnitProfit());
    // Rejected characters, most valuable first, get the first pick of the remaining room, before
    // the others in unit-profit order.
    bestFitInsert(design, rejected);
    bestFitInsert(design, rest);
}
