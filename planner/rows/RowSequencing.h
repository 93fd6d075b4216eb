#pragma once

#include <vector>

// A character as the row order sees it: its length and its two blanks.
struct RowPiece {
    int length = 0;
    int lblank = 0;
    int rblank = 0;
};

// The shortest left-to-right order of the pieces in one row and its length,
// where neighbours share the smaller of the left one's right blank and the
// right one's left blank.
struct RowOrder {
    std::vector<int> order;  // indices into the pieces
    long long length = 0;
};

// Exact in O(n log n): with core = length - lblank - rblank, a row is the sum
// of the cores plus the cost of a cycle through the pieces and an empty
// piece (both blanks 0), the step from a to b costing max(a's right blank,
// b's left blank); that is a one-state-variable machine whose state only
// costs when it rises, solved by Gilmore and Gomory's patching of the sorted
// assignment along a minimum spanning tree.
RowOrder shortestRowOrder(const std::vector<RowPiece>& pieces);
