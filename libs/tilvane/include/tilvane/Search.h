#pragma once

#include <cstdint>

#include "tilvane/Problem.h"

namespace tilvane {

struct SearchLimits {
    // Work for improving the packing order on the skyline (see Work).
    std::int64_t orderWork = 0;
    // Work for filling the room the skyline left.
    std::int64_t fillWork = 0;
};

// The limits the program runs with.
SearchLimits defaultLimits();

// Packs the problem: the best of several orderings and placement rules on
// the skyline, improved by moving and exchanging pieces in the order, then
// left-out pieces put into the room that remains. The same problem always
// gives the same packing.
Packing pack(const Problem& problem, const SearchLimits& limits);

}  // namespace tilvane
