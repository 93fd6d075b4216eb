#include "rows/RowSequencing.h"

#include <algorithm>
#include <numeric>

namespace {

// The pieces plus the empty piece (last index) that closes the cycle.
struct Cycle {
    std::vector<int> entry;  // left blanks: the state a piece starts in
    std::vector<int> exit;   // right blanks: the state it ends in
};

Cycle cycleOf(const std::vector<RowPiece>& pieces) {
    Cycle c;
    for (const RowPiece& p : pieces) {
        c.entry.push_back(p.lblank);
        c.exit.push_back(p.rblank);
    }
    c.entry.push_back(0);
    c.exit.push_back(0);
    return c;
}

std::vector<int> sortedBy(const std::vector<int>& key) {
    std::vector<int> index(key.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return key[a] < key[b]; });
    return index;
}

int findRoot(std::vector<int>& parent, int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

// Sub-cycle number of every piece under the successor map.
std::vector<int> subCycles(const std::vector<int>& next, int& count) {
    std::vector<int> label(next.size(), -1);
    count = 0;
    for (std::size_t start = 0; start < next.size(); ++start) {
        if (label[start] >= 0) continue;
        for (int x = static_cast<int>(start); label[x] < 0; x = next[x]) label[x] = count;
        ++count;
    }
    return label;
}

// Successor of every piece in a shortest cycle. byExit[p] (p-th smallest
// exit) is first followed by byEntry[p] (p-th smallest entry); the
// sub-cycles are then joined by exchanging the successors of byExit[p] and
// byExit[p+1], at cost max(0, min(exit, entry of p+1) - max(exit, entry of
// p)), along a minimum spanning tree; the exchanges whose entry is not below
// the exit go first from the highest p down, the others from the lowest up.
std::vector<int> shortestCycle(const Cycle& c) {
    const int n = static_cast<int>(c.entry.size());
    const std::vector<int> byExit = sortedBy(c.exit);
    const std::vector<int> byEntry = sortedBy(c.entry);
    std::vector<int> next(n);
    for (int p = 0; p < n; ++p) next[byExit[p]] = byEntry[p];
    int count = 0;
    const std::vector<int> label = subCycles(next, count);

    std::vector<std::pair<long long, int>> joins;
    for (int p = 0; p + 1 < n; ++p) {
        const long long low = std::max(c.exit[byExit[p]], c.entry[byEntry[p]]);
        const long long high = std::min(c.exit[byExit[p + 1]], c.entry[byEntry[p + 1]]);
        joins.emplace_back(std::max(0LL, high - low), p);
    }
    std::stable_sort(joins.begin(), joins.end());
    std::vector<int> parent(count);
    std::iota(parent.begin(), parent.end(), 0);
    std::vector<int> rising, falling;
    for (const auto& join : joins) {
        const int p = join.second;
        const int a = findRoot(parent, label[byExit[p]]);
        const int b = findRoot(parent, label[byExit[p + 1]]);
        if (a == b) continue;
        parent[a] = b;
        (c.entry[byEntry[p]] >= c.exit[byExit[p]] ? rising : falling).push_back(p);
    }
    std::sort(rising.rbegin(), rising.rend());
    std::sort(falling.begin(), falling.end());
    for (const std::vector<int>* group : {&rising, &falling})
        for (int p : *group) std::swap(next[byExit[p]], next[byExit[p + 1]]);
    return next;
}

long long coreSum(const std::vector<RowPiece>& pieces) {
    long long sum = 0;
    for (const RowPiece& p : pieces) sum += static_cast<long long>(p.length) - p.lblank - p.rblank;
    return sum;
}

long long stepCost(const Cycle& c, int from, int to) { return std::max(c.exit[from], c.entry[to]); }

}  // namespace

RowOrder shortestRowOrder(const std::vector<RowPiece>& pieces) {
    RowOrder result;
    if (pieces.empty()) return result;
    const Cycle c = cycleOf(pieces);
    const std::vector<int> next = shortestCycle(c);
    const int empty = static_cast<int>(pieces.size());
    result.length = coreSum(pieces);
    for (int x = empty;;) {
        result.length += stepCost(c, x, next[x]);
        x = next[x];
        if (x == empty) break;
        result.order.push_back(x);
    }
    return result;
}
