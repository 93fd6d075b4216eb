#include "rows/Column.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "model/Cell.h"

Column::Column(int height, int capacity, int id, const OverlapTable& overlaps)
    : overlaps_(overlaps), id_(id), height_(height), capacity_(capacity), freeLength_(capacity) {}

int Column::overlapWithLast(const Cell* c) const {
    return cells_.empty() ? 0 : overlaps_[cells_.back()->m_id][c->m_id];
}

bool Column::FitsHeight(const Cell* c) const { return c->m_width <= height_; }

bool Column::CheckAddCell(const Cell* c) const {
    return FitsHeight(c) && freeLength_ >= static_cast<long long>(c->m_length) - overlapWithLast(c);
}

int Column::GetRemainingOverlap(const Cell* c) const {
    return clampToInt(static_cast<long long>(freeLength_) + overlapWithLast(c));
}

void Column::AddCell(Cell* c) {
    if (!CheckAddCell(c)) {
        c->m_inMask = false;
        return;
    }
    freeLength_ = clampToInt(static_cast<long long>(freeLength_) - c->m_length + overlapWithLast(c));
    c->m_x = clampToInt(static_cast<long long>(capacity_) - c->m_length - freeLength_);
    c->m_inMask = true;
    cells_.push_back(c);
}

void Column::ReSet() {
    std::for_each(cells_.begin(), cells_.end(), std::mem_fn(&Cell::UnSetInMask));
    cells_.clear();
    freeLength_ = capacity_;
}

void Column::AdjustPos() {
    long long x = 0;
    const Cell* previous = nullptr;
    for (Cell* c : cells_) {
        if (previous) x += previous->m_length - overlaps_[previous->m_id][c->m_id];
        c->m_x = clampToInt(x);
        previous = c;
    }
}

Column::OverlapChange Column::overlapsIfReplaced(Position p, const Cell* d) const {
    OverlapChange change;
    if (p != cells_.begin()) {
        const Cell* left = *std::prev(p);
        change.before += overlaps_[left->m_id][(*p)->m_id];
        change.after += overlaps_[left->m_id][d->m_id];
    }
    if (std::next(p) != cells_.end()) {
        const Cell* right = *std::next(p);
        change.before += overlaps_[(*p)->m_id][right->m_id];
        change.after += overlaps_[d->m_id][right->m_id];
    }
    return change;
}

void Column::replaceAt(Position p, Cell* c, long long freed) {
    *p = c;
    freeLength_ = clampToInt(freeLength_ + freed);
}

// Shared blank gained by exchanging the characters at i and j (i before j).
long long Column::swapGain(Position i, Position j) {
    if (std::next(i) != j) {
        const OverlapChange atI = overlapsIfReplaced(i, *j);
        const OverlapChange atJ = overlapsIfReplaced(j, *i);
        return (atI.after + atJ.after) - (atI.before + atJ.before);
    }
    const int a = (*i)->m_id;
    const int b = (*j)->m_id;
    const Position p = LeftOf(i);
    const Position n = RightOf(j);
    long long oldOverlap = overlaps_[a][b];
    long long newOverlap = overlaps_[b][a];
    if (p != i) {
        oldOverlap += overlaps_[(*p)->m_id][a];
        newOverlap += overlaps_[(*p)->m_id][b];
    }
    if (n != j) {
        oldOverlap += overlaps_[b][(*n)->m_id];
        newOverlap += overlaps_[a][(*n)->m_id];
    }
    return newOverlap - oldOverlap;
}

void Column::WithInColumnSwap() {
    if (cells_.empty()) return;
    while (true) {
        long long best = -1;
        Position bestI;
        Position bestJ;
        for (Position i = cells_.begin(); i != cells_.end(); ++i) {
            for (Position j = std::next(i); j != cells_.end(); ++j) {
                const long long gain = swapGain(i, j);
                if (gain > 0 && gain > best) {
                    best = gain;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        if (best == -1) {
            AdjustPos();
            return;
        }
        std::iter_swap(bestI, bestJ);
        freeLength_ = clampToInt(freeLength_ + best);
    }
}

void Column::Reorder(const std::vector<int>& order) {
    const std::vector<Cell*> old(cells_.begin(), cells_.end());
    ReSet();
    for (int k : order) AddCell(old[k]);
}
