#pragma once

#include <climits>
#include <vector>

// Sizes, coordinates and shots per occurrence are 32-bit; a value beyond that
// range is held at its limit instead of wrapping.
inline int clampToInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// Shot totals (repetitions times shots, summed) are 64-bit; their sums are
// held at the 64-bit limits the same way.
inline long long saturatingAdd(long long a, long long b) {
    if (b > 0 && a > LLONG_MAX - b) return LLONG_MAX;
    if (b < 0 && a < LLONG_MIN - b) return LLONG_MIN;
    return a + b;
}

// One character candidate: size, blank margins, shot counts per occurrence
// and repetition counts per region, and where a plan puts it.
class Cell {
public:
    struct ClusterForm {};
    struct ReaderForm {};
    static constexpr ClusterForm clusterForm{};
    static constexpr ReaderForm readerForm{};

    Cell(ClusterForm, int id, int width, int length, int hblank, int vblank, int cpShots, int vsbShots);
    Cell(ReaderForm, int width, int length, int lblank, int rblank, int cpShots, int vsbShots, int id);

    int id() const { return id_; }
    int width() const { return width_; }    // across a row (y)
    int length() const { return length_; }  // along a row (x)
    // The symmetric blanks (the row model's and 2D's) and a row's left and right ones.
    int hblank() const { return hblank_; }
    int vblank() const { return vblank_; }
    int lblank() const { return lblank_; }
    int rblank() const { return rblank_; }
    int cpShots() const { return cpShots_; }
    int vsbShots() const { return vsbShots_; }
    const std::vector<int>& times() const { return times_; }

    bool onStencil() const { return onStencil_; }
    int row() const { return row_; }  // -1 before any row
    int x() const { return x_; }
    int y() const { return y_; }

    int GetProfit() const { return clampToInt(static_cast<long long>(vsbShots_) - cpShots_); }
    long long GetRegionShotNum(int r) const;
    // Puts the character in a row (on the stencil).
    void SetRowID(int row);
    void SetHVBlanks(int h, int v);
    void SetTimes(const std::vector<int>& times) { times_ = times; }
    void setOnStencil(bool on) { onStencil_ = on; }
    void setX(int x) { x_ = x; }
    void placeAt(int x, int y) {
        x_ = x;
        y_ = y;
    }

private:
    std::vector<int> times_{1};
    int id_;
    int width_;
    int length_;
    int hblank_;
    int vblank_;
    int lblank_;
    int rblank_;
    int cpShots_;
    int vsbShots_;
    bool onStencil_ = false;
    int row_ = -1;
    int x_ = 0;
    int y_ = 0;
};

// Decreasing profit per unit length. A zero length ranks by the sign of the
// profit alone (as an infinitely long lever), which keeps the order strict weak.
struct SortByUnitProfit {
    bool operator()(const Cell* a, const Cell* b) const;
};
