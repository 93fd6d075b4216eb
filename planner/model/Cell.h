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
// and repetition counts per region. In the 2D planner also a cluster record.
class Cell {
public:
    struct ClusterForm {};
    struct ReaderForm {};
    static constexpr ClusterForm clusterForm{};
    static constexpr ReaderForm readerForm{};

    Cell(ClusterForm, int id, int width, int length, int hblank, int vblank, int cpShots, int vsbShots);
    Cell(ReaderForm, int width, int length, int lblank, int rblank, int cpShots, int vsbShots, int id);

    int GetProfit() const { return clampToInt(static_cast<long long>(m_vsbShots) - m_cpShots); }
    long long GetRegionShotNum(int r) const;
    void SetRowID(int row);
    void SetHVBlanks(int h, int v);
    void SetTimes(const std::vector<int>& times) { m_times = times; }
    void UnSetInMask() { m_inMask = false; }

    std::vector<int> m_members;
    std::vector<int> m_times{1};
    int m_id;
    int m_width;
    int m_length;
    int m_hblank;
    int m_vblank;
    int m_lblank;
    int m_rblank;
    int m_cpShots;
    int m_vsbShots;
    bool m_inMask = false;
    int m_rowID = -1;
    int m_x = 0;
    int m_y = 0;
};

// Decreasing profit per unit length. A zero length ranks by the sign of the
// profit alone (as an infinitely long lever), which keeps the order strict weak.
struct SortByUnitProfit {
    bool operator()(const Cell* a, const Cell* b) const;
};
