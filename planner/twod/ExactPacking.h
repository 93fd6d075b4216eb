#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/Cell.h"

// A few 2D characters, their region gains and the shots of every region
// with none of them on a square stencil of side `side`.
struct PackItem {
    int length = 0;  // along x
    int width = 0;   // along y
    int hblank = 0;
    int vblank = 0;
};

struct PackChoiceProblem {
    std::vector<PackItem> items;
    std::vector<std::vector<long long>> gain;  // per item and region
    std::vector<long long> base;               // per region
    int side = 0;
};

struct PackChoice {
    std::vector<bool> placed;  // per item
    std::vector<int> x, y;     // positions of the placed items
    std::vector<long long> shots;
    bool optimal = false;  // false: the best stencil the search met before its work ran out
};

// Items, at most, that can help (fit the stencil and save shots), and the
// work (placement tests and search nodes) allowed, for the exact choice.
constexpr int kExactPackItems = 40;
constexpr std::int64_t kExactPackWork = 40'000'000;

// The legal stencil of fewest system shots (the busiest region), then fewest
// shots over all regions: a branch and bound over the sets of helpful items
// (see ExactPacking.cpp), where whether a set packs is decided by a complete
// search over the positions a legal stencil can be pushed to. Nothing when
// more than `maxItems` items could help; when the search needs more than
// `work`, the best stencil it met, not marked optimal.
std::optional<PackChoice> bestPacking(const PackChoiceProblem& problem, int maxItems = kExactPackItems,
                                      std::int64_t work = kExactPackWork);

// bestPacking of these characters, by index in `cells`.
std::optional<PackChoice> bestPacking(const std::vector<Cell*>& cells, int regions, int side);

// Puts the characters where the choice places them and takes the others off.
void applyChoice(const std::vector<Cell*>& cells, const PackChoice& choice);

// The system shots of bestPacking's stencil, when it finds one.
std::optional<long long> exactPlaneOptimum(const std::vector<Cell*>& cells, int regions, int side);
