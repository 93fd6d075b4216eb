#include <cstdint>
#include <limits>

#include "tour/Solver.h"

namespace tour {

namespace {

// Held-Karp over the paths that end at node 0: node v (1 .. n-1) is bit v-1
// of a set, and rest(set, first) is the length of the shortest path that
// starts at `first`, visits exactly the nodes of `set` and ends at node 0.
// Building the tour forwards from these, lowest node first on ties, gives
// the lexicographically smallest shortest tour (so ties keep the order).
class HeldKarp {
public:
    explicit HeldKarp(const Matrix& weights)
        : w_(weights), others_(weights.size() - 1), table_((std::size_t{1} << others_) * others_, 0) {
        for (std::uint32_t set = 1; set <= full(); ++set)
            for (int first = 0; first < others_; ++first)
                if (set & bit(first)) rest(set, first) = bestStep(first, set & ~bit(first)).length;
    }

    Tour bestTour() const {
        Tour tour{0};
        std::uint32_t set = full();
        for (int node = bestStep(-1, set).node; node >= 0; node = bestStep(node, set).node) {
            tour.push_back(node + 1);
            set &= ~bit(node);
        }
        return tour;
    }

private:
    struct Step {
        int node;  // -1 when the path goes straight back to node 0
        Weight length;
    };

    static std::uint32_t bit(int v) { return std::uint32_t{1} << v; }
    std::uint32_t full() const { return bit(others_) - 1; }
    // Arcs between table nodes; -1 stands for node 0.
    Weight arc(int from, int to) const { return w_(from + 1, to + 1); }
    Weight& rest(std::uint32_t set, int first) { return table_[std::size_t{set} * others_ + first]; }
    Weight rest(std::uint32_t set, int first) const { return table_[std::size_t{set} * others_ + first]; }

    // The shortest way from `from` through exactly `set` back to node 0, by
    // its first node (the lowest on ties).
    Step bestStep(int from, std::uint32_t set) const {
        if (set == 0) return {-1, arc(from, -1)};
        Step best{-1, std::numeric_limits<Weight>::max()};
        for (std::uint32_t left = set; left != 0; left &= left - 1) {
            const int v = __builtin_ctz(left);
            const Weight length = arc(from, v) + rest(set, v);
            if (length < best.length) best = {v, length};
        }
        return best;
    }

    const Matrix& w_;
    const int others_;
    std::vector<Weight> table_;
};

}  // namespace

Tour solveExact(const Matrix& weights) {
    if (weights.size() == 0) return {};
    return HeldKarp(weights).bestTour();
}

}  // namespace tour
