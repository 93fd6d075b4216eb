#pragma once

#include <cstdint>
#include <string>

#include "tour/Matrix.h"

namespace tourtest {

// Random asymmetric weights from `low` to `high`, the diagonal at 1000000 as
// the planner writes it; the same seed always gives the same matrix.
tour::Matrix randomMatrix(int n, std::uint32_t seed, int low = 0, int high = 99);

// The problem file exactly as the planner writes it (every weight followed by
// one space).
std::string plannerProblemText(const tour::Matrix& weights);

// True when `tour` holds every node 0 .. n-1 once.
bool isPermutation(const tour::Tour& tour, int n);

}  // namespace tourtest
