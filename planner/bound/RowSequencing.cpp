#include "bound/RowSequencing.h"

#include <algorithm>
#include <numeric>

namespace {

int findRoot(std::vector<int>& parent, int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
}

// Sub-cycle number of every piece under the successor map; returns their count.
int subCycles(const std::vector<int>& next, std::vector<int>& label) {
    label.assign(next.size(), -1);
    int count = 0;
    for (std::size_t start = 0; start < next.size(); ++start) {
        if (label[start] >= 0) continue;
        for (int x = static_cast<int>(start); label[x] < 0; x = next[x]) label[x] = count;
        ++count;
    }
    return count;
}

}  // namespace

// Indices 0..n-1 by ascending key, equal keys in index order (the order a
// stable sort gives). Keys are blanks or differences of blanks: a row's few
// pieces are inserted in turn, more are counted when their range is small
// against n and sorted otherwise.
void RowSequencer::sortByKey(const std::vector<int>& key, std::vector<int>& index) {
    const std::size_t n = key.size();
    index.resize(n);
    if (n <= kInsertedKeys) {
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t at = i;
            for (; at > 0 && key[static_cast<std::size_t>(index[at - 1])] > key[i]; --at) index[at] = index[at - 1];
            index[at] = static_cast<int>(i);
        }
        return;
    }
    const int largest = n == 0 ? 0 : *std::max_element(key.begin(), key.end());
    const int smallest = n == 0 ? 0 : *std::min_element(key.begin(), key.end());
    if (smallest < 0 || static_cast<std::size_t>(largest) > 4 * n + 1024) {
        std::iota(index.begin(), index.end(), 0);
        std::stable_sort(index.begin(), index.end(), [&](int a, int b) { return key[a] < key[b]; });
        return;
    }
    counts_.assign(static_cast<std::size_t>(largest) + 2, 0);
    for (int k : key) ++counts_[static_cast<std::size_t>(k) + 1];
    std::partial_sum(counts_.begin(), counts_.end(), counts_.begin());
    for (std::size_t i = 0; i < n; ++i)
        index[static_cast<std::size_t>(counts_[static_cast<std::size_t>(key[i])]++)] = static_cast<int>(i);
}

// The sorted assignment: byExit[p] (p-th smallest exit) is followed by
// byEntry[p] (p-th smallest entry). Its cost, sum over p of the larger of
// the two, is the least of any successor map.
long long RowSequencer::assign() {
    const int n = static_cast<int>(entry_.size());
    sortByKey(exit_, byExit_);
    sortByKey(entry_, byEntry_);
    next_.resize(static_cast<std::size_t>(n));
    long long cost = 0;
    for (int p = 0; p < n; ++p) {
        next_[byExit_[p]] = byEntry_[p];
        cost += std::max(exit_[byExit_[p]], entry_[byEntry_[p]]);
    }
    return cost;
}

// The exchanges that join the assignment's sub-cycles into one: exchanging
// the successors of byExit[p] and byExit[p+1] costs max(0, min(exit, entry
// of p+1) - max(exit, entry of p)); they are taken along a minimum spanning
// tree (Kruskal, by cost, then by p) into joins_. Returns their cost.
long long RowSequencer::join() {
    const int n = static_cast<int>(entry_.size());
    joins_.clear();
    const int count = subCycles(next_, label_);
    if (count == 1) return 0;
    joinCost_.resize(static_cast<std::size_t>(n - 1));
    for (int p = 0; p + 1 < n; ++p) {
        const int low = std::max(exit_[byExit_[p]], entry_[byEntry_[p]]);
        const int high = std::min(exit_[byExit_[p + 1]], entry_[byEntry_[p + 1]]);
        joinCost_[p] = std::max(0, high - low);
    }
    sortByKey(joinCost_, joinOrder_);
    parent_.resize(static_cast<std::size_t>(count));
    std::iota(parent_.begin(), parent_.end(), 0);
    long long cost = 0;
    for (std::size_t k = 0; k < joinOrder_.size() && static_cast<int>(joins_.size()) + 1 < count; ++k) {
        const int p = joinOrder_[k];
        const int a = findRoot(parent_, label_[byExit_[p]]);
        const int b = findRoot(parent_, label_[byExit_[p + 1]]);
        if (a == b) continue;
        parent_[a] = b;
        joins_.push_back(p);
        cost += joinCost_[p];
    }
    return cost;
}

// Applies the joins to the successor map: those whose entry is not below
// the exit go first from the highest p down, the others from the lowest
// up. Gilmore and Gomory: in that order each exchange adds exactly its
// cost, so the cycle costs the assignment plus the joins.
void RowSequencer::patch() {
    rising_.clear();
    falling_.clear();
    for (int p : joins_) (entry_[byEntry_[p]] >= exit_[byExit_[p]] ? rising_ : falling_).push_back(p);
    std::sort(rising_.rbegin(), rising_.rend());
    std::sort(falling_.begin(), falling_.end());
    for (const std::vector<int>* group : {&rising_, &falling_})
        for (int p : *group) std::swap(next_[byExit_[p]], next_[byExit_[p + 1]]);
}

// The length of the shortest cycle: the cores, the assignment and the
// joins; assign and join leave their state for patch.
long long RowSequencer::solve(const std::vector<RowPiece>& pieces) {
    entry_.clear();
    exit_.clear();
    long long length = 0;
    for (const RowPiece& p : pieces) {
        entry_.push_back(p.lblank);
        exit_.push_back(p.rblank);
        length += core(p);
    }
    entry_.push_back(0);
    exit_.push_back(0);
    return length + assign() + join();
}

long long leastRowLength(const std::vector<RowPiece>& pieces) {
    long long cores = 0, left = 0, right = 0;
    for (const RowPiece& p : pieces) {
        cores += core(p);
        left += p.lblank;
        right += p.rblank;
    }
    return cores + std::max(left, right);
}

long long RowSequencer::shortestLength(const std::vector<RowPiece>& pieces) {
    return pieces.empty() ? 0 : solve(pieces);
}

RowOrder RowSequencer::shortest(const std::vector<RowPiece>& pieces) {
    RowOrder result;
    if (pieces.empty()) return result;
    result.length = solve(pieces);
    patch();
    const int empty = static_cast<int>(pieces.size());
    for (int x = next_[empty]; x != empty; x = next_[x]) result.order.push_back(x);
    return result;
}

RowOrder shortestRowOrder(const std::vector<RowPiece>& pieces) { return RowSequencer().shortest(pieces); }
