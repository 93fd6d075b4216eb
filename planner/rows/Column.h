#pragma once

#include <list>
#include <vector>

#include "model/OverlapTable.h"

class Cell;

// One stencil row: characters left to right, neighbours sharing blank.
class Column {
public:
    using Position = std::list<Cell*>::iterator;

    // Shared blank before and after a change of the row.
    struct OverlapChange {
        long long before = 0;
        long long after = 0;
    };

    // Row `id`, `height` high and `capacity` long; `overlaps` gives the blank
    // a left character shares with a right one and must outlive the row.
    Column(int height, int capacity, int id, const OverlapTable& overlaps);

    int id() const { return id_; }
    int height() const { return height_; }
    int capacity() const { return capacity_; }
    // The length not taken by the row's characters.
    int freeLength() const { return freeLength_; }
    const std::list<Cell*>& cells() const { return cells_; }
    Position begin() { return cells_.begin(); }
    Position end() { return cells_.end(); }

    bool CheckAddCell(const Cell* c) const;
    // A character taller than the row cannot stand in it.
    bool FitsHeight(const Cell* c) const;
    int GetRemainingOverlap(const Cell* c) const;
    void AddCell(Cell* c);
    void ReSet();
    void AdjustPos();
    void WithInColumnSwap();

    // Empties the row and adds its characters again in the given order
    // (indices into the row as it stood, a permutation); those that no longer
    // fit stay off the stencil.
    void Reorder(const std::vector<int>& order);

    // The blank shared with the neighbours of place p, with the character
    // there and with d in its place.
    OverlapChange overlapsIfReplaced(Position p, const Cell* d) const;
    // Puts c at place p (an exchange with another row) and changes the free
    // length by what the exchange frees.
    void replaceAt(Position p, Cell* c, long long freed);

    // Neighbours of a place; a missing neighbour is the place itself.
    Position LeftOf(Position p) { return p == cells_.begin() ? p : std::prev(p); }
    Position RightOf(Position p) {
        const Position next = std::next(p);
        return next == cells_.end() ? p : next;
    }

private:
    int overlapWithLast(const Cell* c) const;
    long long swapGain(Position i, Position j);

    std::list<Cell*> cells_;
    const OverlapTable& overlaps_;
    int id_;
    int height_;
    int capacity_;
    int freeLength_;
};
