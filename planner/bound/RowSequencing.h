#pragma once

#include <vector>

// A character as the row order sees it: its length and its two blanks.
struct RowPiece {
    int length = 0;
    int lblank = 0;
    int rblank = 0;
};

// What a piece adds to any row at least: its length less both blanks, as it
// shares at most a blank with each neighbour.
inline long long core(const RowPiece& p) { return static_cast<long long>(p.length) - p.lblank - p.rblank; }

// A row of these pieces is at least this long in any order: every step of
// its cycle costs at least the left blank of the piece it enters and at
// least the right blank of the piece it leaves, and every blank meets one
// step, so the cycle costs at least the larger of the two sums of blanks.
long long leastRowLength(const std::vector<RowPiece>& pieces);

// The shortest left-to-right order of the pieces in one row and its length,
// where neighbours share the smaller of the left one's right blank and the
// right one's left blank.
struct RowOrder {
    std::vector<int> order;  // indices into the pieces
    long long length = 0;
};

// Exact in O(n + largest blank): with core = length - lblank - rblank, a row
// is the sum of the cores plus the cost of a cycle through the pieces and an
// empty piece (both blanks 0), the step from a to b costing max(a's right
// blank, b's left blank); that is a one-state-variable machine whose state
// only costs when it rises, solved by Gilmore and Gomory's patching of the
// sorted assignment along a minimum spanning tree; the length alone is the
// assignment's cost plus the tree's, without patching. Blanks take few
// values, so every sort is a stable counting sort (an insertion sort for a
// row's few pieces). The sequencer keeps its working
// space from one row to the next: a planner that measures rows by the
// million allocates nothing once it is warm. One per thread.
class RowSequencer {
public:
    RowOrder shortest(const std::vector<RowPiece>& pieces);
    // The length of shortest(pieces), without its order.
    long long shortestLength(const std::vector<RowPiece>& pieces);

private:
    // Up to this many keys an insertion sort beats counting over the blanks' range.
    static constexpr std::size_t kInsertedKeys = 12;

    long long solve(const std::vector<RowPiece>& pieces);
    void sortByKey(const std::vector<int>& key, std::vector<int>& index);
    long long assign();
    long long join();
    void patch();

    // The pieces plus the empty piece (last index) that closes the cycle.
    std::vector<int> entry_;  // left blanks: the state a piece starts in
    std::vector<int> exit_;   // right blanks: the state it ends in
    std::vector<int> byExit_, byEntry_, next_, label_, parent_, joinCost_, joinOrder_, joins_, rising_, falling_,
        counts_;
};

RowOrder shortestRowOrder(const std::vector<RowPiece>& pieces);
