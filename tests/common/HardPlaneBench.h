#pragma once

#include <cstdint>
#include <string>

#include "benchgen/Generator.h"
#include "benchgen/Options.h"
#include "benchgen/Writer.h"

// benchgen's options for a 2D benchmark in the shape of bench/gap2d.sh: ten
// regions, repetition counts up to 350, characters of `size` with blanks of
// `blank` on a stencil of side `side`.
inline benchgen::Options hardPlaneOptions(int cells, int side, benchgen::Range size, benchgen::Range blank,
                                          std::uint32_t seed) {
    benchgen::Options options;
    options.model = benchgen::Model::Plane;
    options.cells = cells;
    options.capacity = side;
    options.size = size;
    options.blank = blank;
    options.regions = 10;
    options.maxTimes = 350;
    options.seed = seed;
    return options;
}

// Writes such a benchmark to the path prefix `out`; "" or benchgen's error.
inline std::string writeHardPlaneBench(int cells, int side, benchgen::Range size, benchgen::Range blank,
                                       std::uint32_t seed, const std::string& out) {
    benchgen::Options options = hardPlaneOptions(cells, side, size, blank, seed);
    options.out = out;
    return benchgen::writeBenchmark(options, benchgen::generate(options));
}
