#pragma once

#include <list>
#include <vector>

class Cell;
class Design1D;

// One stencil row: characters left to right, neighbours sharing blank.
class Column {
public:
    using Position = std::list<Cell*>::iterator;

    Column(int width, int capacity, int id, Design1D* design);

    bool CheckAddCell(const Cell* c) const;
    // A character taller than the row cannot stand in it.
    bool FitsHeight(const Cell* c) const;
    int GetRemainingOverlap(const Cell* c) const;
    void AddCell(Cell* c);
    void ReSet();
    void AdjustPos();
    void WithInColumnSwap();
    void Compact(int mode);

    // Empties the row and adds its characters again in the given order
    // (indices into the row as it stood, a permutation); those that no longer
    // fit stay off the stencil.
    void Reorder(const std::vector<int>& order);

    // Neighbours of a place; a missing neighbour is the place itself.
    Position LeftOf(Position p) { return p == m_cells.begin() ? p : std::prev(p); }
    Position RightOf(Position p) {
        const Position next = std::next(p);
        return next == m_cells.end() ? p : next;
    }

    std::list<Cell*> m_cells;
    Design1D* m_design;
    int m_columnid;
    int m_columnwidth;
    int m_lengthcapacity;
    int m_remaincapacity;

private:
    int overlapWithLast(const Cell* c) const;
    long long swapGain(Position i, Position j);
};
