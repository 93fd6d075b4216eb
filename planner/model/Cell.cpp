#include "model/Cell.h"

#include <cstdio>
#include <limits>

Cell::Cell(ClusterForm, int id, int width, int length, int hblank, int vblank, int cpShots, int vsbShots)
    : id_(id),
      width_(width),
      length_(length),
      hblank_(hblank),
      vblank_(vblank),
      lblank_(hblank),
      rblank_(hblank),
      cpShots_(cpShots),
      vsbShots_(vsbShots) {}

Cell::Cell(ReaderForm, int width, int length, int lblank, int rblank, int cpShots, int vsbShots, int id)
    : id_(id),
      width_(width),
      length_(length),
      hblank_(lblank),
      vblank_(0),
      lblank_(lblank),
      rblank_(rblank),
      cpShots_(cpShots),
      vsbShots_(vsbShots) {}

long long Cell::GetRegionShotNum(int r) const {
    if (r < 0 || r >= static_cast<int>(times_.size())) {
        std::printf("WARNING| Cell::GetRegionShotNum(), id = %d, m_times.size() = %d\n", r,
                    static_cast<int>(times_.size()));
        return 0;
    }
    return static_cast<long long>(times_[r]) * (onStencil_ ? cpShots_ : vsbShots_);
}

void Cell::SetRowID(int row) {
    row_ = row;
    onStencil_ = true;
    // The character's own offset; the plan places rows by the row height.
    y_ = clampToInt(static_cast<long long>(row) * width_);
}

void Cell::SetHVBlanks(int h, int v) {
    hblank_ = h;
    vblank_ = v;
    lblank_ = h;
    rblank_ = h;
}

namespace {
// Profit per unit length as a double; lengths of 0 or less give +-infinity
// (or 0 for zero profit) instead of a NaN, which would break the ordering.
double unitProfit(const Cell* c) {
    const double profit = c->GetProfit();
    if (c->length() > 0) return profit / c->length();
    const double inf = std::numeric_limits<double>::infinity();
    if (profit > 0) return inf;
    if (profit < 0) return -inf;
    return 0.0;
}
}  // namespace

bool SortByUnitProfit::operator()(const Cell* a, const Cell* b) const { return unitProfit(a) > unitProfit(b); }
