/*
 * Keeps a row's characters in a list together with its free length, which each change adjusts:
 * capacity, less the lengths, plus the shared blanks. AddCell appends at the right end, and
 * AdjustPos recomputes the x positions from the left. WithInColumnSwap exchanges the pair of
 * largest gain until no pair gains. replaceAt applies a free-length change that the caller has
 * computed, and Reorder empties the row and refills it.
 */
#include "rows/Column.h"

#include <algorithm>
#include <iterator>

#include "model/Cell.h"

Column::Column(int height, int capacity, int id, const OverlapTable& overlaps)
    : overlaps_(overlaps), id_(id), height_(height), capacity_(capacity), freeLength_(capacity) {}

int Column::overlapWithLast(const Cell* c) const {
    return cells_.empty() ? 0 : overlaps_[cells_.back()->id()][c->id()];
}

bool Column::FitsHeight(const Cell* c) const { return c->width() <= height_; }

bool Column::CheckAddCell(const Cell* c) const {
    // Example: free 10, c of length 12 sharing 3 with the last character needs 12 - 3 = 9, so it
    // fits.
    return FitsHeight(c) && freeLength_ >= static_cast<long long>(c->length()) - overlapWithLast(c);
}

int Column::GetRemainingOverlap(const Cell* c) const {
    // The free length c would leave unused after sharing its blank with the last character, before
    // its own length is taken.
    return clampToInt(static_cast<long long>(freeLength_) + overlapWithLast(c));
}

void Column::AddCell(Cell* c) {
    if (!CheckAddCell(c)) {
        // A character that does not fit is marked off the stencil and the row stays unchanged.
        c->setOnStencil(false);
        return;
    }
    freeLength_ = clampToInt(static_cast<long long>(freeLength_) - c->length() + overlapWithLast(c));
    // Example: capacity 100, first character of length 90 gives free 10 and x 0. A second of
    // length 12 sharing 3 gives free 1 and x = 100 - 12 - 1 = 87.
    c->setX(clampToInt(static_cast<long long>(capacity_) - c->length() - freeLength_));
    c->setOnStencil(true);
    cells_.push_back(c);
}

void Column::ReSet() {
    for (Cell* c : cells_) c->setOnStencil(false);
    cells_.clear();
    freeLength_ = capacity_;
}

void Column::AdjustPos() {
    long long x = 0;
    const Cell* previous = nullptr;
    for (Cell* c : cells_) {
        // Each character starts after the previous one's length, less the blank they share.
        if (previous) x += previous->length() - overlaps_[previous->id()][c->id()];
        c->setX(clampToInt(x));
        previous = c;
    }
}

Column::OverlapChange Column::overlapsIfReplaced(Position p, const Cell* d) const {
    OverlapChange change;
    if (p != cells_.begin()) {
        const Cell* left = *std::prev(p);
        change.before += overlaps_[left->id()][(*p)->id()];
        change.after += overlaps_[left->id()][d->id()];
    }
    if (std::next(p) != cells_.end()) {
        const Cell* right = *std::next(p);
        change.before += overlaps_[(*p)->id()][right->id()];
        change.after += overlaps_[d->id()][right->id()];
    }
    return change;
}

void Column::replaceAt(Position p, Cell* c, long long freed) {
    *p = c;
    freeLength_ = clampToInt(freeLength_ + freed);
}

// Shared blank gained by exchanging the characters at i and j (i before j).
long long Column::swapGain(Position i, Position j) {
    // For places that are not adjacent, each place keeps neighbours that are not the other moved
    // character, so both changes add up independently.
    if (std::next(i) != j) {
        const OverlapChange atI = overlapsIfReplaced(i, *j);
        const OverlapChange atJ = overlapsIfReplaced(j, *i);
        return (atI.after + atJ.after) - (atI.before + atJ.before);
    }
    // For adjacent places the pair's own shared blank flips direction, and each outer neighbour is
    // counted once. LeftOf and RightOf return the place itself when there is no neighbour.
    const int a = (*i)->id();
    const int b = (*j)->id();
    const Position p = LeftOf(i);
    const Position n = RightOf(j);
    long long oldOverlap = overlaps_[a][b];
    long long newOverlap = overlaps_[b][a];
    if (p != i) {
        oldOverlap += overlaps_[(*p)->id()][a];
        newOverlap += overlaps_[(*p)->id()][b];
    }
    if (n != j) {
        oldOverlap += overlaps_[b][(*n)->id()];
        newOverlap += overlaps_[a][(*n)->id()];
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
                // A gain must be strictly larger to replace the best, so of equal gains the first
                // pair in the scan is kept.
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
        // Shared blank gained is free length gained, and each swap raises it by a positive amount.
        freeLength_ = clampToInt(freeLength_ + best);
    }
}

void Column::Reorder(const std::vector<int>& order) {
    const std::vector<Cell*> old(cells_.begin(), cells_.end());
    ReSet();
    // old is copied first because ReSet clears cells_. Indices refer to the row as it stood.
    for (int k : order) AddCell(old[k]);
}
