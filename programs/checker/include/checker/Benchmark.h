#pragma once

#include <string>
#include <vector>

// One character candidate as the benchmark gives it. blank1/blank2 are the
// left/right blanks in the row model and the horizontal/vertical blanks in
// the 2D model, as in the plan file.
struct BenchCell {
    int length = 0;
    int width = 0;
    int blank1 = 0;
    int blank2 = 0;
    int cpShots = 0;
    int vsbShots = 0;
    std::vector<int> times;  // repetitions per region
};

struct Benchmark {
    int type = 1;      // 1 = rows, 2 = two-dimensional
    int rows = 0;      // row model only
    int capacity = 0;  // row capacity, or the side of the square stencil
    int regions = 0;
    std::vector<BenchCell> cells;  // index = id
};

// Reads "<prefix>.blocks" and "<prefix>.times" in the benchmark's own layout:
// rows when the blocks file has a NUM_ROW line, two-dimensional otherwise.
// On failure returns false with a one-line reason in `error`.
bool readBenchmark(const std::string& prefix, Benchmark& bench, std::string& error);
