#pragma once

#include <list>

class Cell;
class Design1D;

// One stencil row: characters left to right, neighbours sharing blank.
class Column {
public:
    Column(int width, int capacity, int id, Design1D* design);

    bool CheckAddCell(const Cell* c) const;
    int GetRemainingOverlap(const Cell* c) const;
    void AddCell(Cell* c);
    void ReSet();
    void AdjustPos();
    void WithInColumnSwap();
    void Compact(int mode);

    std::list<Cell*> m_cells;
    Design1D* m_design;
    int m_columnid;
    int m_columnwidth;
    int m_lengthcapacity;
    int m_remaincapacity;

private:
    int overlapWithLast(const Cell* c) const;
};
