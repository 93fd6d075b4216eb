#pragma once

#include <string>

#include "benchgen/Generator.h"
#include "benchgen/Options.h"

namespace benchgen {

// File texts in the planner's layouts. Row-model records: length, width, left
// blank, right blank, shots on the stencil, shots without. 2D records: width,
// length, horizontal blank, vertical blank, shots without the stencil, shots on.
std::string blocksText(const Options& options, const Benchmark& benchmark);
std::string timesText(const Options& options, const Benchmark& benchmark);

// Writes <out>.blocks and <out>.times completely or not at all; on failure
// returns a one-line reason.
std::string writeBenchmark(const Options& options, const Benchmark& benchmark);

}  // namespace benchgen
