#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <random>

#include "tour/Solver.h"

namespace tour {

namespace {

constexpr int kCandidates = 8;       // nearest neighbours tried per node
constexpr int kStarts = 32;          // nearest-neighbour tours built
constexpr int kKicksPerNode = 20;    // perturbation rounds, per node ...
constexpr int kMaxKicks = 2000;      // ... up to this many
constexpr int kMaxKickSegment = 10;  // longest segment a perturbation moves
constexpr std::uint32_t kSeed = 5489u;

// For every node a its nearest successors (by w(a, v)) or, with `incoming`,
// its nearest predecessors (by w(v, a)); nearest first, lower node on ties.
std::vector<std::vector<int>> nearestNeighbours(const Matrix& w, bool incoming) {
    const int n = w.size();
    std::vector<std::vector<int>> lists(n);
    for (int a = 0; a < n; ++a) {
        std::vector<int>& list = lists[a];
        for (int v = 0; v < n; ++v)
            if (v != a) list.push_back(v);
        const auto weight = [&](int v) { return incoming ? w(v, a) : w(a, v); };
        const auto closer = [&](int x, int y) { return weight(x) != weight(y) ? weight(x) < weight(y) : x < y; };
        const std::size_t keep = std::min<std::size_t>(kCandidates, list.size());
        std::partial_sort(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(keep), list.end(), closer);
        list.resize(keep);
    }
    return lists;
}

Tour bestNearestNeighbourTour(const Matrix& w) {
    const int n = w.size();
    const int starts = std::min(n, kStarts);
    Tour best;
    Weight bestLength = 0;
    for (int k = 0; k < starts; ++k) {
        Tour candidate = nearestNeighbourTour(w, static_cast<int>(static_cast<long long>(k) * n / starts));
        const Weight length = tourLength(w, candidate);
        if (best.empty() || length < bestLength) {
            best = std::move(candidate);
            bestLength = length;
        }
    }
    return best;
}

// Local search over segment exchanges, the 3-opt move that reverses
// nothing: with a the node at position i and offsets counted from i,
//   a [1 .. s-1] [s .. e] [e+1 .. n-1]  becomes  a [s .. e] [1 .. s-1] [e+1 .. n-1].
// Or-opt moves are the cases with one short segment. Nodes whose
// surroundings changed are queued and searched again.
class SegmentSearch {
public:
    SegmentSearch(const Matrix& w, const Tour& start)
        : w_(w),
          n_(w.size()),
          successors_(nearestNeighbours(w, false)),
          predecessors_(nearestNeighbours(w, true)),
          queued_(n_, false) {
        reset(start);
    }

    const Tour& tour() const { return tour_; }
    Weight length() const { return length_; }

    void reset(const Tour& tour) {
        tour_ = tour;
        length_ = tourLength(w_, tour_);
        position_.assign(n_, 0);
        for (int k = 0; k < n_; ++k) position_[tour_[k]] = k;
    }

    void optimiseAll() {
        for (int v : tour_) enqueue(v);
        optimise();
    }

    // A random exchange of two short neighbouring segments, then local search.
    void perturb(std::mt19937& random) {
        const int longest = std::min(kMaxKickSegment, (n_ - 1) / 2);
        const int i = static_cast<int>(random() % n_);
        const int first = 1 + static_cast<int>(random() % longest);
        const int second = 1 + static_cast<int>(random() % longest);
        exchange(i, first + 1, first + second);
        optimise();
    }

private:
    // k in 0 .. 2n - 1 taken round the tour (cheaper than a division).
    int wrap(int k) const { return k < n_ ? k : k - n_; }
    int at(int i, int offset) const { return tour_[wrap(i + offset)]; }
    int offsetOf(int i, int node) const { return wrap(position_[node] - i + n_); }

    Weight gain(int i, int s, int e) const {
        const int a = at(i, 0), a1 = at(i, 1), b = at(i, s - 1), x = at(i, s), c = at(i, e), c1 = at(i, e + 1);
        return w_(a, a1) + w_(b, x) + w_(c, c1) - w_(a, x) - w_(c, a1) - w_(b, c1);
    }

    void enqueue(int node) {
        if (queued_[node]) return;
        queued_[node] = true;
        queue_.push_back(node);
    }

    void optimise() {
        while (!queue_.empty()) {
            const int node = queue_.front();
            queue_.pop_front();
            queued_[node] = false;
            if (improveFrom(node)) enqueue(node);
        }
    }

    // Tries the moves whose new arc leaves `a` for one of its nearest
    // successors x, shorter than a's current arc. The end e of the second
    // segment comes from the candidates for the two other new arcs: c into
    // a's old successor, or b (before x) into c's old successor.
    bool improveFrom(int a) {
        const int i = position_[a];
        const int a1 = at(i, 1);
        const Weight current = w_(a, a1);
        for (int x : successors_[a]) {
            if (w_(a, x) >= current) break;
            const int s = offsetOf(i, x);
            if (s < 2) continue;
            Weight bestGain = 0;
            int bestEnd = -1;
            const auto consider = [&](int e) {
                if (e < s) return;
                const Weight g = gain(i, s, e);
                if (g > bestGain) {
                    bestGain = g;
                    bestEnd = e;
                }
            };
            for (int c : predecessors_[a1]) consider(offsetOf(i, c));
            for (int c1 : successors_[at(i, s - 1)]) consider(wrap(offsetOf(i, c1) + n_ - 1));
            if (bestEnd >= 0) {
                exchange(i, s, bestEnd);
                return true;
            }
        }
        return false;
    }

    void exchange(int i, int s, int e) {
        for (int offset : {0, 1, s - 1, s, e, e + 1}) enqueue(at(i, offset));
        length_ -= gain(i, s, e);
        next_.clear();
        next_.push_back(at(i, 0));
        for (int k = s; k <= e; ++k) next_.push_back(at(i, k));
        for (int k = 1; k < s; ++k) next_.push_back(at(i, k));
        for (int k = e + 1; k < n_; ++k) next_.push_back(at(i, k));
        tour_.swap(next_);
        for (int k = 0; k < n_; ++k) position_[tour_[k]] = k;
    }

    const Matrix& w_;
    const int n_;
    const std::vector<std::vector<int>> successors_;
    const std::vector<std::vector<int>> predecessors_;
    Tour tour_;
    Tour next_;  // the tour being rebuilt by an exchange
    Weight length_ = 0;
    std::vector<int> position_;
    std::vector<bool> queued_;
    std::deque<int> queue_;
};

Tour startingAtZero(Tour tour) {
    std::rotate(tour.begin(), std::find(tour.begin(), tour.end(), 0), tour.end());
    return tour;
}

}  // namespace

Tour nearestNeighbourTour(const Matrix& w, int start) {
    const int n = w.size();
    if (n == 0) return {};
    std::vector<bool> visited(n, false);
    Tour tour{start};
    visited[start] = true;
    while (static_cast<int>(tour.size()) < n) {
        int next = -1;
        for (int v = 0; v < n; ++v)
            if (!visited[v] && (next < 0 || w(tour.back(), v) < w(tour.back(), next))) next = v;
        visited[next] = true;
        tour.push_back(next);
    }
    return tour;
}

// Iterated local search: perturb the best tour so far, search again, keep the
// result when it is no longer. Fixed seed and round count: the same matrix
// always gives the same tour.
Tour solveHeuristic(const Matrix& w) {
    const int n = w.size();
    if (n < 4) return solveExact(w);
    SegmentSearch search(w, bestNearestNeighbourTour(w));
    search.optimiseAll();
    Tour best = search.tour();
    Weight bestLength = search.length();
    std::mt19937 random(kSeed);
    const int kicks = std::min(kMaxKicks, kKicksPerNode * n);
    for (int k = 0; k < kicks; ++k) {
        search.perturb(random);
        if (search.length() <= bestLength) {
            best = search.tour();
            bestLength = search.length();
        } else {
            search.reset(best);
        }
    }
    return startingAtZero(best);
}

}  // namespace tour
