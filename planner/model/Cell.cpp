#include "model/Cell.h"

#include <cstdio>
#include <limits>

Cell::Cell(ClusterForm, int id, int width, int length, int hblank, int vblank, int cpShots, int vsbShots)
    : m_id(id),
      m_width(width),
      m_length(length),
      m_hblank(hblank),
      m_vblank(vblank),
      m_lblank(hblank),
      m_rblank(hblank),
      m_cpShots(cpShots),
      m_vsbShots(vsbShots) {}

Cell::Cell(ReaderForm, int width, int length, int lblank, int rblank, int cpShots, int vsbShots, int id)
    : m_id(id),
      m_width(width),
      m_length(length),
      m_hblank(lblank),
      m_vblank(0),
      m_lblank(lblank),
      m_rblank(rblank),
      m_cpShots(cpShots),
      m_vsbShots(vsbShots) {}

long long Cell::GetRegionShotNum(int r) const {
    if (r < 0 || r >= static_cast<int>(m_times.size())) {
        std::printf("WARNING| Cell::GetRegionShotNum(), id = %d, m_times.size() = %d\n", r,
                    static_cast<int>(m_times.size()));
        return 0;
    }
    return static_cast<long long>(m_times[r]) * (m_inMask ? m_cpShots : m_vsbShots);
}

void Cell::SetRowID(int row) {
    m_rowID = row;
    m_inMask = true;
    // The character's own offset; the plan places rows by the row height.
    m_y = clampToInt(static_cast<long long>(row) * m_width);
}

void Cell::SetHVBlanks(int h, int v) {
    m_hblank = h;
    m_vblank = v;
    m_lblank = h;
    m_rblank = h;
}

namespace {
// Profit per unit length as a double; lengths of 0 or less give +-infinity
// (or 0 for zero profit) instead of a NaN, which would break the ordering.
double unitProfit(const Cell* c) {
    const double profit = c->GetProfit();
    if (c->m_length > 0) return profit / c->m_length;
    const double inf = std::numeric_limits<double>::infinity();
    if (profit > 0) return inf;
    if (profit < 0) return -inf;
    return 0.0;
}
}  // namespace

bool SortByUnitProfit::operator()(const Cell* a, const Cell* b) const { return unitProfit(a) > unitProfit(b); }
