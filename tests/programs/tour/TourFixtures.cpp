/*
 * Builds test inputs: a seeded weight matrix, the planner's problem text for a matrix, and a check
 * that a tour visits each node exactly once.
 */
#include "TourFixtures.h"

#include <random>
#include <sstream>

namespace tourtest {

tour::Matrix randomMatrix(int n, std::uint32_t seed, int low, int high) {
    std::mt19937 random(seed);
    tour::Matrix weights(n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            weights(i, j) =
                i == j ? 1000000 : low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1));
    return weights;
}

std::string plannerProblemText(const tour::Matrix& weights) {
    std::ostringstream text;
    text << "NAME: test\nTYPE: ATSP\nDIMENSION: " << weights.size()
         << "\nEDGE_WEIGHT_TYPE: EXPLICIT\nEDGE_WEIGHT_FORMAT: FULL_MATRIX\nEDGE_WEIGHT_SECTION\n";
    for (int i = 0; i < weights.size(); ++i) {
        for (int j = 0; j < weights.size(); ++j) text << weights(i, j) << " ";
        text << "\n";
    }
    text << "EOF\n";
    return text.str();
}

bool isPermutation(const tour::Tour& tour, int n) {
    if (static_cast<int>(tour.size()) != n) return false;
    std::vector<bool> seen(n, false);
    for (int node : tour) {
        // Out-of-range nodes and repeated nodes both fail. Together with the size check, this
        // proves every node appears once.
        if (node < 0 || node >= n || seen[node]) return false;
        seen[node] = true;
    }
    return true;
}

}  // namespace tourtest
