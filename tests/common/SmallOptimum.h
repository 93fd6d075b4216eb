#pragma once

// Small random benchmarks and their exact optima by exhaustive search,
// written independently of the planner (its own legality rule, its own
// row lengths), to measure strategy 5 and the lower bound against.

#include <cstdint>
#include <string>
#include <vector>

struct SmallRowChar {
    int length, lblank, rblank, cpShots, vsbShots;
    std::vector<int> times;  // per region
};

struct SmallRowBench {
    int rows = 0;
    int capacity = 0;
    int regions = 1;
    std::vector<SmallRowChar> chars;
};

struct SmallPlaneChar {
    int length, width, hblank, vblank, cpShots, vsbShots;  // length along x
    std::vector<int> times;
};

struct SmallPlaneBench {
    int side = 0;
    int regions = 1;
    std::vector<SmallPlaneChar> chars;
};

// A fixed-seed benchmark of 2 to maxChars characters. The seed also picks
// its kind, in turn: asymmetric, equal or zero blanks, room for all of them,
// room that is barely enough for a few; repetition counts are now and then
// zero or huge.
SmallRowBench randomSmallRowBench(std::uint32_t seed, int maxChars);
SmallPlaneBench randomSmallPlaneBench(std::uint32_t seed, int maxChars);
// The kind the seed picked, for messages.
std::string smallBenchKind(std::uint32_t seed);

// The least system shots (busiest region) of every legal stencil: every
// character in some row or off, each row in its best order (all orders
// tried), neighbours sharing the smaller of the blanks that meet.
long long rowOptimum(const SmallRowBench& bench);

// The same for a 2D stencil: two characters may overlap along x by at most
// the smaller horizontal blank, or along y by at most the smaller vertical
// one. Every set of characters is tried from the fewest shots up, with every
// character at 0 or at the end of a chain of distinct others (a legal
// stencil slid left and down as far as it goes stands so).
long long planeOptimum(const SmallPlaneBench& bench);

// Blocks and times files of the benchmarks, in the readers' formats.
std::string rowBlocksText(const SmallRowBench& bench);
std::string planeBlocksText(const SmallPlaneBench& bench);
std::string timesText(int regions, const std::vector<std::vector<int>>& times);
