#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

#include "model/Progress.h"
#include "rows/RowSteps.h"
#include "rows/TourFile.h"
#include "solver/WorkingFiles.h"

void planByBestFit(Design1D& design) {
    std::ofstream(files::kTourParameters) << "PROBLEM_FILE= " << files::kTourProblem << "\n"
                                          << "TOUR_FILE = " << files::kTour << "\n";
    design.rankCells();
    bestFitInsert(design, design.cells());
    if (design.settings().algo == 4) return;
    long long best = design.TotalProfit();
    if (best <= 0) return;
    Progress progress("row improvement");
    bool tourRead = false;  // the tour solver has answered in this run
    for (int pass = 1;; ++pass) {
        progress.update("pass " + std::to_string(pass) + ", profit " + std::to_string(best));
        for (int r = 0; r < design.rowCount(); ++r)
            tourRead = orderAlongTour(design.row(r), design.hOverlaps(), tourRead) || tourRead;
        for (int r = 0; r < design.rowCount(); ++r) design.row(r).WithInColumnSwap();
        swapBetweenRows(design);
        bestFitInsert(design, design.cells());
        const long long profit = design.TotalProfit();
        if (profit <= best) return;
        best = profit;
    }
}

void bestFitInsert(Design1D& design, const std::vector<Cell*>& order) {
    for (Cell* c : order) {
        if (c->onStencil()) continue;
        const int r = bestFitRow(design, c);
        if (r < 0) continue;
        design.row(r).AddCell(c);
        c->SetRowID(r);
    }
}

int bestFitRow(const Design1D& design, const Cell* c) {
    int bestValue = 0;
    int bestRow = -1;
    for (const Column& row : design.rows()) {
        if (!row.CheckAddCell(c)) continue;
        const int value = row.GetRemainingOverlap(c);
        if (bestRow < 0 || value < bestValue) {
            bestValue = value;
            bestRow = row.id();
        }
    }
    return bestRow;
}

namespace {
// The best exchange between two rows, searched once for every pair of rows
// and again only for the pairs of the two rows that an applied exchange
// changed: the others keep their characters and free lengths, so their best
// stays. The exchanges applied are those of a full rescan after every one.
class BetweenRowSwapSearch {
public:
    explicit BetweenRowSwapSearch(Design1D& design);
    // Applies the exchange that raises the shared blank most; false if none.
    bool applyBest();

private:
    struct Exchange {
        size_t a;  // rows, a < b
        size_t b;
        long long gain;
        int indexI;  // place of i in row a, for the order of equal gains
        Column::Position i;
        Column::Position j;
        long long changeA;  // change of the free length of each row
        long long changeB;
    };

    Exchange findBest(size_t a, size_t b) const;
    void apply(const Exchange& e);

    Design1D& design_;
    size_t rows_;
    std::vector<Exchange> best_;  // [a * rows_ + b] for a < b
};

BetweenRowSwapSearch::BetweenRowSwapSearch(Design1D& design)
    : design_(design), rows_(design.rows().size()), best_(rows_ * rows_) {
    for (size_t a = 0; a < rows_; ++a)
        for (size_t b = a + 1; b < rows_; ++b) best_[a * rows_ + b] = findBest(a, b);
}

// The exchange of the whole scan: the largest gain of all row pairs; of equal
// gains the first in scan order (upper row, place in it, lower row, place).
bool BetweenRowSwapSearch::applyBest() {
    const Exchange* chosen = nullptr;
    for (size_t a = 0; a < rows_; ++a) {
        for (size_t b = a + 1; b < rows_; ++b) {
            const Exchange& e = best_[a * rows_ + b];
            if (e.gain <= 0) continue;
            if (!chosen || e.gain > chosen->gain ||
                (e.gain == chosen->gain && chosen->a == a && e.indexI < chosen->indexI))
                chosen = &e;
        }
    }
    if (!chosen) return false;
    const Exchange e = *chosen;
    apply(e);
    // Only pairs with one of the two changed rows can have another best now.
    for (size_t r = 0; r < rows_; ++r) {
        for (size_t changed : {e.a, e.b}) {
            if (r == changed) continue;
            const size_t upper = std::min(r, changed);
            const size_t lower = std::max(r, changed);
            best_[upper * rows_ + lower] = findBest(upper, lower);
        }
    }
    return true;
}

// The first exchange of largest positive gain between rows a and b (a < b)
// in scan order that leaves both rows within their length; gain -1 for none.
BetweenRowSwapSearch::Exchange BetweenRowSwapSearch::findBest(size_t a, size_t b) const {
    Column& rowA = design_.row(static_cast<int>(a));
    Column& rowB = design_.row(static_cast<int>(b));
    Exchange best{a, b, -1, 0, {}, {}, 0, 0};
    int indexI = 0;
    for (auto i = rowA.begin(); i != rowA.end(); ++i, ++indexI) {
        for (auto j = rowB.begin(); j != rowB.end(); ++j) {
            const Column::OverlapChange atA = rowA.overlapsIfReplaced(i, *j);
            const Column::OverlapChange atB = rowB.overlapsIfReplaced(j, *i);
            const long long lengthChange = static_cast<long long>((*i)->length()) - (*j)->length();
            const long long changeA = lengthChange + atA.after - atA.before;
            const long long changeB = -lengthChange + atB.after - atB.before;
            if (rowA.freeLength() + changeA < 0 || rowB.freeLength() + changeB < 0) continue;
            const long long gain = (atA.after + atB.after) - (atA.before + atB.before);
            if (gain > 0 && gain > best.gain) best = {a, b, gain, indexI, i, j, changeA, changeB};
        }
    }
    return best;
}

void BetweenRowSwapSearch::apply(const Exchange& e) {
    Column& rowA = design_.row(static_cast<int>(e.a));
    Column& rowB = design_.row(static_cast<int>(e.b));
    Cell* fromA = *e.i;
    Cell* fromB = *e.j;
    rowA.replaceAt(e.i, fromB, e.changeA);
    rowB.replaceAt(e.j, fromA, e.changeB);
    // Keep each character's row number naming the row that now holds it.
    fromB->SetRowID(rowA.id());
    fromA->SetRowID(rowB.id());
}
}  // namespace

void swapBetweenRows(Design1D& design) {
    if (design.rows().empty()) return;
    BetweenRowSwapSearch search(design);
    while (search.applyBest()) {
    }
    for (int r = 0; r < design.rowCount(); ++r) design.row(r).AdjustPos();
}
