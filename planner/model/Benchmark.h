#pragma once

#include <vector>

// A benchmark as plain values: what its blocks file and its times file say.
// The readers produce these; the designs are built from them.

// One record of a row blocks file, in the file's column order.
struct RowBlock {
    int length;
    int width;
    int lblank;
    int rblank;
    int cpShots;   // per occurrence on the stencil
    int vsbShots;  // per occurrence without it
};

// One record of a 2D blocks file, in the file's column order (width first,
// shots without the stencil before shots on it).
struct Block2D {
    int width;
    int length;
    int hblank;
    int vblank;
    int vsbShots;
    int cpShots;
};

// The times file: for each character in id order, its repetition count in
// each of `regions` regions.
struct RegionTimes {
    int regions = 0;
    std::vector<std::vector<int>> counts;
};

// A row benchmark: `rows` stencil rows of length `capacity`.
struct RowBenchmark {
    int rows = 0;
    int capacity = 0;
    std::vector<RowBlock> blocks;
    RegionTimes times;
};

// A 2D benchmark: a square stencil of side `side`.
struct Benchmark2D {
    int side = 0;
    std::vector<Block2D> blocks;
    RegionTimes times;
};
