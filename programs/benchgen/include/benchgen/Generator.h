#pragma once

#include <vector>

#include "benchgen/Options.h"

namespace benchgen {

struct Candidate {
    int width = 0;
    int length = 0;
    // Row model: left and right blank. 2D model: horizontal and vertical blank.
    int firstBlank = 0;
    int secondBlank = 0;
    int cpShots = 0;
    int vsbShots = 0;
};

struct Benchmark {
    std::vector<Candidate> candidates;
    std::vector<std::vector<int>> times;  // per candidate, one count per region
};

// Draws all candidates first, then all repetition counts, in candidate order.
Benchmark generate(const Options& options);

// Stencil room over the plain size of all candidates: rows times capacity over
// the sum of lengths (row model), side squared over the sum of areas (2D).
double stencilShare(const Options& options, const Benchmark& benchmark);

}  // namespace benchgen
