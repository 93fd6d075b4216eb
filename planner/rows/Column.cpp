#include <algorithm>
#include <functional>
#include <iterator>

#include "rows/Design1D.h"

Column::Column(int width, int capacity, int id, Design1D* design)
    : m_design(design), m_columnid(id), m_columnwidth(width), m_lengthcapacity(capacity), m_remaincapacity(capacity) {}

int Column::overlapWithLast(const Cell* c) const {
    return m_cells.empty() ? 0 : m_design->hOverlaps_[m_cells.back()->m_id][c->m_id];
}

bool Column::FitsHeight(const Cell* c) const { return c->m_width <= m_columnwidth; }

bool Column::CheckAddCell(const Cell* c) const {
    return FitsHeight(c) && m_remaincapacity >= static_cast<long long>(c->m_length) - overlapWithLast(c);
}

int Column::GetRemainingOverlap(const Cell* c) const {
    return clampToInt(static_cast<long long>(m_remaincapacity) + overlapWithLast(c));
}

void Column::AddCell(Cell* c) {
    if (!CheckAddCell(c)) {
        c->m_inMask = false;
        return;
    }
    m_remaincapacity = clampToInt(static_cast<long long>(m_remaincapacity) - c->m_length + overlapWithLast(c));
    c->m_x = clampToInt(static_cast<long long>(m_lengthcapacity) - c->m_length - m_remaincapacity);
    c->m_inMask = true;
    m_cells.push_back(c);
}

void Column::ReSet() {
    std::for_each(m_cells.begin(), m_cells.end(), std::mem_fn(&Cell::UnSetInMask));
    m_cells.clear();
    m_remaincapacity = m_lengthcapacity;
}

void Column::AdjustPos() {
    long long x = 0;
    const Cell* previous = nullptr;
    for (Cell* c : m_cells) {
        if (previous) x += previous->m_length - m_design->hOverlaps_[previous->m_id][c->m_id];
        c->m_x = clampToInt(x);
        previous = c;
    }
}

// Shared blank gained by exchanging the characters at i and j (i before j).
long long Column::swapGain(Position i, Position j) {
    long long oldOverlap = 0;
    long long newOverlap = 0;
    if (std::next(i) != j) {
        m_design->CalculateOverlap(i, LeftOf(i), RightOf(i), *j, oldOverlap, newOverlap);
        m_design->CalculateOverlap(j, LeftOf(j), RightOf(j), *i, oldOverlap, newOverlap);
        return newOverlap - oldOverlap;
    }
    const auto& ov = m_design->hOverlaps_;
    const int a = (*i)->m_id;
    const int b = (*j)->m_id;
    const Position p = LeftOf(i);
    const Position n = RightOf(j);
    oldOverlap = ov[a][b];
    newOverlap = ov[b][a];
    if (p != i) {
        oldOverlap += ov[(*p)->m_id][a];
        newOverlap += ov[(*p)->m_id][b];
    }
    if (n != j) {
        oldOverlap += ov[b][(*n)->m_id];
        newOverlap += ov[a][(*n)->m_id];
    }
    return newOverlap - oldOverlap;
}

void Column::WithInColumnSwap() {
    if (m_cells.empty()) return;
    while (true) {
        long long best = -1;
        Position bestI;
        Position bestJ;
        for (Position i = m_cells.begin(); i != m_cells.end(); ++i) {
            for (Position j = std::next(i); j != m_cells.end(); ++j) {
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
        m_remaincapacity = clampToInt(m_remaincapacity + best);
    }
}

void Column::Reorder(const std::vector<int>& order) {
    const std::vector<Cell*> old(m_cells.begin(), m_cells.end());
    ReSet();
    for (int k : order) AddCell(old[k]);
}
