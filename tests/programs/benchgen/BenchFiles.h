#pragma once

#include <string>
#include <vector>

// Strict readers of generated benchmark files, independent of the generator:
// exact header lines, one record per line of integers separated by single
// spaces, a line break after every line and nothing more.
namespace benchfiles {

struct Blocks {
    int cells = -1;
    int rows = -1;  // row model only
    int capacity = -1;
    std::vector<std::vector<long long>> records;  // six numbers each
};

struct Times {
    int cells = -1;
    int regions = -1;
    std::vector<std::vector<long long>> counts;  // one list per candidate
};

// Each returns an explanation of the first fault, empty for a sound file.
std::string readBlocks(const std::string& text, bool rowModel, Blocks& blocks);
std::string readTimes(const std::string& text, Times& times);

// Stencil room over the plain size of all candidates: rows times capacity over
// the sum of lengths (row model), side squared over the sum of areas (2D).
double stencilShare(const Blocks& blocks, bool rowModel);

}  // namespace benchfiles
