#pragma once

#include <vector>

#include "rows/RowPlan.h"

// How far the perturbation of a row plan goes: its rounds, the characters
// each round takes off the stencil, and the work of the improvements that
// follow (units of improveRows and improveByExactWindows).
struct PerturbationLimits {
    int rounds = 500;
    // Shortest-order solves of the plan (RowPlan::work) over all rounds; no
    // round starts once they are spent. Rounds alone do not bound the time:
    // where rows hold 20 characters each round's improvement spends its
    // whole count, where they hold 5 to 7 it spends 2 000 to 20 000. (The
    // re-choice of pairs of rows is held by its own count per round.)
    long long work = 3'000'000;
    int takenOff = 4;
    long long improvementWork = 75'000;
    long long windowWork = 18'750;
    unsigned seed = 1;
    // A lower bound on the system shots: no round can go below it, so the
    // rounds stop once a plan reaches it.
    long long floor = 0;
};

// An iterated local search from `plan`: each round takes a few characters
// drawn at random (from `seed`, so the same every run) off a copy of the
// current plan, puts characters back in `order` where they fit, improves the
// rows and re-chooses pairs of rows exactly, and goes on from the result
// unless its system shots (then its total) are higher, until the rounds or
// the work are spent or a plan reaches the floor. The local moves stop
// where no single move helps; taking a few characters off lets them reach
// plans several moves away. Returns the best plan met.
RowPlan perturbedPlan(const RowPlan& plan, const std::vector<int>& order, const PerturbationLimits& limits);
