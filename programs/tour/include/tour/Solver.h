#pragma once

#include "tour/Matrix.h"

namespace tour {

// Up to this many nodes the tour is solved exactly.
constexpr int kExactLimit = 16;

// Shortest tour by Held-Karp dynamic programming; needs size() <= kExactLimit.
Tour solveExact(const Matrix& weights);

// Greedy tour from `start`: always on to the nearest node not yet visited.
Tour nearestNeighbourTour(const Matrix& weights, int start);

// Deterministic heuristic for any size: the best of several nearest-neighbour
// tours, improved by segment moves that keep every arc's direction, then by
// a fixed number of rounds that perturb the best tour and improve it again.
Tour solveHeuristic(const Matrix& weights);

// Every tour returned starts at node 0.
inline Tour solve(const Matrix& weights) {
    return weights.size() <= kExactLimit ? solveExact(weights) : solveHeuristic(weights);
}

}  // namespace tour
