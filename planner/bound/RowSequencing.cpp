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
// stable sort gives). Keys are blanks or differences of blanks: counted
// when their range is small against n, sorted otherwise.
void RowSequencer::sortByKey(const std::vector<int>& key, std::vector<int>& index) {
    const std::size_t n = key.size();
    index.resize(n);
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

// Successor of every piece in a shortest cycle. byExit[p] (p-th smallest
// exit) is first followed by byEntry[p] (p-th smallest entry); the
// sub-cycles are then joined by exchanging the successors of byExit[p] and
// byExit[p+1], at cost max(0, min(exit, entry of p+1) - max(exit, entry of
// p)), along a minimum spanning tree; the exchanges whose entry is not below
// the exit go first from the highest p down, the others from the lowest up.
void RowSequencer::patch() {
    const int n = static_cast<int>(entry_.size());
    sortByKey(exit_, byExit_);
    sortByKey(entry_, byEntry_);
    next_.resize(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) next_[byExit_[p]] = byEntry_[p];
    const int count = subCycles(next_, label_);
    if (count == 1) return;

    joinCost_.resize(static_cast<std::size_t>(n - 1));
    for (int p = 0; p + 1 < n; ++p) {
        const int low = std::max(exit_[byExit_[p]], entry_[byEntry_[p]]);
        const int high = std::min(exit_[byExit_[p + 1]], entry_[byEntry_[p + 1]]);
        joinCost_[p] = std::max(0, high - low);
    }
    sortByKey(joinCost_, joinOrder_);  // by cost, then by p
    parent_.resize(static_cast<std::size_t>(count));
    std::iota(parent_.begin(), parent_.end(), 0);
    rising_.clear();
    falling_.clear();
    for (int p : joinOrder_) {
        const int a = findRoot(parent_, label_[byExit_[p]]);
        const int b = findRoot(parent_, label_[byExit_[p + 1]]);
        if (a == b) continue;
        parent_[a] = b;
        (entry_[byEntry_[p]] >= exit_[byExit_[p]] ? rising_ : falling_).push_back(p);
    }
    std::sort(rising_.rbegin(), rising_.rend());
    std::sort(falling_.begin(), falling_.end());
    for (const std::vector<int>* group : {&rising_, &falling_})
        for (int p : *group) std::swap(next_[byExit_[p]], next_[byExit_[p + 1]]);
}

// The length of the shortest cycle; next_ holds it.
long long RowSequencer::solve(const std::vector<RowPiece>& pieces) {
    entry_.clear();
    exit_.clear();
    long long length = 0;
    for (const RowPiece& p : pieces) {
        entry_.push_back(p.lblank);
        exit_.push_back(p.rblank);
        length += static_cast<long long>(p.length) - p.lblank - p.rblank;
    }
    entry_.push_back(0);
    exit_.push_back(0);
    patch();
    const int empty = static_cast<int>(pieces.size());
    int x = empty;
    do {
        length += std::max(exit_[x], entry_[next_[x]]);
        x = next_[x];
    } while (x != empty);
    return length;
}

long long RowSequencer::shortestLength(const std::vector<RowPiece>& pieces) {
    return pieces.empty() ? 0 : solve(pieces);
}

RowOrder RowSequencer::shortest(const std::vector<RowPiece>& pieces) {
    RowOrder result;
    if (pieces.empty()) return result;
    result.length = solve(pieces);
    const int empty = static_cast<int>(pieces.size());
    for (int x = next_[empty]; x != empty; x = next_[x]) result.order.push_back(x);
    return result;
}

RowOrder shortestRowOrder(const std::vector<RowPiece>& pieces) { return RowSequencer().shortest(pieces); }
