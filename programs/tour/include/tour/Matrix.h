#pragma once

#include <cstddef>
#include <vector>

namespace tour {

using Weight = long long;

// Square matrix of arc weights between nodes 0 .. n-1; weight(i, j) is the
// cost of going from i to j, which may differ from weight(j, i).
class Matrix {
public:
    Matrix() = default;
    explicit Matrix(int n) : n_(n), weights_(static_cast<std::size_t>(n) * n, 0) {}

    int size() const { return n_; }
    Weight operator()(int from, int to) const { return weights_[index(from, to)]; }
    Weight& operator()(int from, int to) { return weights_[index(from, to)]; }

private:
    std::size_t index(int from, int to) const { return static_cast<std::size_t>(from) * n_ + to; }

    int n_ = 0;
    std::vector<Weight> weights_;
};

// The nodes in visiting order; the tour closes from the last back to the first.
using Tour = std::vector<int>;

// Sum of the arcs of the closed tour; 0 for fewer than two nodes.
inline Weight tourLength(const Matrix& weights, const Tour& tour) {
    if (tour.size() < 2) return 0;
    Weight length = weights(tour.back(), tour.front());
    for (std::size_t k = 0; k + 1 < tour.size(); ++k) length += weights(tour[k], tour[k + 1]);
    return length;
}

}  // namespace tour
