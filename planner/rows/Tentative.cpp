#include <algorithm>

#include "rows/Design1D.h"

namespace {
// Ratios at or below this leave their pre-step out.
constexpr double kRatioThreshold = 0.01;

// Share of a list: size times ratio, truncated, never more than the list.
size_t shareOf(size_t size, double ratio) {
    const double share = static_cast<double>(size) * ratio;
    return share >= static_cast<double>(size) ? size : static_cast<size_t>(share);
}
}  // namespace

void Design1D::initTentativeState() {
    cellRow_.assign(candidateCount(), -1);
    lpValues_.assign(candidateCount(), std::vector<double>(numRows_, 0.0));
    rowMaxBlank_.assign(numRows_, 0);
    rowRemain_.assign(numRows_, columns_.empty() ? 0 : columns_.front()->capacity());
    rowCells_.assign(numRows_, {});
}

bool Design1D::canInsertCelltoRow(const Cell* c, int r) const {
    const long long left = static_cast<long long>(rowRemain_[r]) - (static_cast<long long>(c->length()) - c->hblank()) -
                           std::max(rowMaxBlank_[r], c->hblank());
    return left >= 0;
}

void Design1D::TmpInsertCell(int r, int i) {
    Cell* c = cells()[i];
    c->SetRowID(r);
    rowCells_[r].push_back(c);
    cellRow_[i] = r;
    rowRemain_[r] = clampToInt(static_cast<long long>(rowRemain_[r]) - c->length() + c->hblank());
    rowMaxBlank_[r] = std::max(rowMaxBlank_[r], c->hblank());
}

int Design1D::GetMostRemainColumnID() const {
    int best = 0;
    for (int r = 1; r < static_cast<int>(rowRemain_.size()); ++r)
        if (rowRemain_[r] > rowRemain_[best]) best = r;
    return best;
}

// Total length of all rows, the budget of both pre-steps.
long long Design1D::stencilLength() const { return static_cast<long long>(numRows_) * capacity(); }

void Design1D::PreRemoval() {
    if (settings().preRemoveRatio <= kRatioThreshold) return;
    const long long budget = stencilLength();
    std::vector<Cell*> tail;
    long long sum = 0;
    for (Cell* c : rankedCells()) {
        sum += c->length();
        if (sum >= budget) tail.push_back(c);
    }
    const size_t k = shareOf(tail.size(), settings().preRemoveRatio);
    for (auto it = tail.end() - static_cast<long>(k); it != tail.end(); ++it) cellRow_[(*it)->id()] = numRows_;
}

void Design1D::PreSelection() {
    if (settings().preSelectRatio <= kRatioThreshold || numRows_ <= 0) return;
    const long long budget = stencilLength();
    std::vector<Cell*> head;
    long long sum = 0;
    for (Cell* c : rankedCells()) {
        sum += c->length();
        if (sum >= budget) break;
        head.push_back(c);
    }
    const size_t k = shareOf(head.size(), settings().preSelectRatio);
    std::reverse(head.begin(), head.end());
    for (size_t n = 0; n < k; ++n) TmpInsertCell(GetMostRemainColumnID(), head[n]->id());
}
