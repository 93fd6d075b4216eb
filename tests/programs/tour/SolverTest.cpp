/*
 * Checks tour::solveExact against exhaustive search, tour::solveHeuristic against the
 * nearest-neighbour tour and the exact optimum, and that tour::solve matches solveExact for sizes
 * up to kExactLimit. Most checks compare tourLength values, so any optimal tour passes.
 * expectValidTour also requires every tour to start at node 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "TourFixtures.h"
#include "tour/Solver.h"

namespace {

using tour::Matrix;
using tour::Tour;
using tourtest::isPermutation;
using tourtest::randomMatrix;

// Every tour that starts at node 0.
tour::Weight bruteForceLength(const Matrix& w) {
    // Node 0 stays first and next_permutation runs through every order of the rest, so each cycle
    // is tried once: (n-1)! tours, which is 40320 for n = 9.
    Tour order(w.size());
    std::iota(order.begin(), order.end(), 0);
    tour::Weight best = tour::tourLength(w, order);
    while (std::next_permutation(order.begin() + 1, order.end())) best = std::min(best, tour::tourLength(w, order));
    return best;
}

void expectValidTour(const Tour& tour, int n) {
    ASSERT_TRUE(isPermutation(tour, n));
    EXPECT_EQ(tour.front(), 0);
}

TEST(ExactSolver, MatchesBruteForce) {
    // Asymmetric weights, a few with negative values, sizes 1 to 9.
    std::uint32_t seed = 1;
    for (int n = 1; n <= 9; ++n) {
        for (int round = 0; round < 4; ++round, ++seed) {
            // Odd rounds draw weights from -50 to 99 and even rounds from 0 to 99.
            const Matrix w = randomMatrix(n, seed, round % 2 ? -50 : 0, 99);
            const Tour tour = tour::solveExact(w);
            expectValidTour(tour, n);
            EXPECT_EQ(tour::tourLength(w, tour), bruteForceLength(w)) << "n " << n << " seed " << seed;
        }
    }
}

TEST(ExactSolver, KeepsTheGivenOrderOnTies) {
    // The planner's three characters of equal width and no shared blank.
    Matrix w(3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) w(i, j) = i == j ? 1000000 : 40;
    // Every tour costs 3 * 40 = 120, so this fixes which of the tied tours is returned: the
    // identity order.
    EXPECT_EQ(tour::solveExact(w), (Tour{0, 1, 2}));
}

TEST(ExactSolver, FindsTheOnlyCheapCycleAtTheLimit) {
    // A shuffled cycle of arcs of weight 1 is the one shortest tour.
    const int n = tour::kExactLimit;
    // All other arcs are 50 to 99, so the n arcs of weight 1 form the single cheapest tour.
    // Shuffling from begin() + 1 keeps node 0 first, as the solver's output does.
    Matrix w = randomMatrix(n, 99, 50, 99);
    Tour planted(n);
    std::iota(planted.begin(), planted.end(), 0);
    std::shuffle(planted.begin() + 1, planted.end(), std::mt19937(7));
    for (int k = 0; k < n; ++k) w(planted[k], planted[(k + 1) % n]) = 1;
    EXPECT_EQ(tour::solve(w), planted);
}

TEST(HeuristicSolver, GivesValidToursNoWorseThanNearestNeighbour) {
    for (int n : {4, 17, 40, 100, 200}) {
        const Matrix w = randomMatrix(n, 1000 + n);
        const Tour tour = tour::solveHeuristic(w);
        expectValidTour(tour, n);
        const Tour greedy = tour::nearestNeighbourTour(w, 0);
        ASSERT_TRUE(isPermutation(greedy, n));
        EXPECT_LE(tour::tourLength(w, tour), tour::tourLength(w, greedy)) << "n " << n;
    }
}

TEST(HeuristicSolver, IsOftenOptimalOnSmallInstances) {
    int optimal = 0;
    const int instances = 10;
    for (int k = 0; k < instances; ++k) {
        const Matrix w = randomMatrix(14, 500 + k);
        const Tour tour = tour::solveHeuristic(w);
        expectValidTour(tour, 14);
        const tour::Weight best = tour::tourLength(w, tour::solveExact(w));
        // The tour must be within 10% of the optimum, with the tenth rounded down by integer
        // division.
        EXPECT_LE(tour::tourLength(w, tour), best + best / 10);
        optimal += tour::tourLength(w, tour) == best;
    }
    // At least 8 of the 10 instances must reach the exact optimum.
    EXPECT_GE(optimal, 8);
}

TEST(HeuristicSolver, ClearlyImprovesOnTheGreedyTour) {
    // On random weights a working local search ends far below the greedy tour.
    for (int n : {100, 200}) {
        const Matrix w = randomMatrix(n, 4242 + n);
        const tour::Weight greedy = tour::tourLength(w, tour::nearestNeighbourTour(w, 0));
        EXPECT_LT(tour::tourLength(w, tour::solveHeuristic(w)), greedy * 3 / 4) << "n " << n;
    }
}

TEST(HeuristicSolver, IsDeterministic) {
    const Matrix w = randomMatrix(60, 77);
    EXPECT_EQ(tour::solveHeuristic(w), tour::solveHeuristic(w));
}

TEST(Solve, UsesTheExactSolverUpToTheLimit) {
    for (int n : {1, 2, 5, tour::kExactLimit}) {
        const Matrix w = randomMatrix(n, 300 + n);
        EXPECT_EQ(tour::solve(w), tour::solveExact(w)) << "n " << n;
    }
}

TEST(NearestNeighbour, AlwaysTakesTheCheapestNextArc) {
    Matrix w(4);
    // Starting from node 0: arc 0→2 costs 1, then 2→3 costs 2, then 3→1 costs 3. Starting from
    // node 3: 3→1 costs 3, 1→0 costs 1, then 0→2 costs 1.
    const int values[4][4] = {{0, 5, 1, 9}, {1, 0, 9, 9}, {9, 9, 0, 2}, {9, 3, 9, 0}};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) w(i, j) = values[i][j];
    EXPECT_EQ(tour::nearestNeighbourTour(w, 0), (Tour{0, 2, 3, 1}));
    EXPECT_EQ(tour::nearestNeighbourTour(w, 3), (Tour{3, 1, 0, 2}));
}

}  // namespace
