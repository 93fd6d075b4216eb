// Prints the solve time of the tour solver for a few sizes (random weights
// from 0 to 99, fixed seeds; the best of five runs), and the tour length
// against the greedy tour from node 0.
#include <algorithm>
#include <chrono>
#include <iostream>

#include "TourFixtures.h"
#include "tour/Solver.h"

int main() {
    for (int n : {10, 15, 16, 17, 30, 50, 100, 200}) {
        const tour::Matrix w = tourtest::randomMatrix(n, 2024 + n);
        double fastest = 1e9;
        tour::Tour best;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            best = tour::solve(w);
            const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
            fastest = std::min(fastest, elapsed.count());
        }
        std::cout << "n " << n << (n <= tour::kExactLimit ? " exact" : " heuristic") << ": " << fastest
                  << " ms, length " << tour::tourLength(w, best) << " (nearest neighbour "
                  << tour::tourLength(w, tour::nearestNeighbourTour(w, 0)) << ")\n";
    }
    return 0;
}
