#pragma once

#include <cstdint>
#include <vector>

#include "tilvane/Problem.h"

namespace tilvane {

// A filling window by window after the one over the whole stencil: `across`
// x `across` windows, each with `work` of its own; none when `across` is 0.
struct WindowFill {
    int across = 0;
    std::int64_t work = 0;
};

// Packs the `shelved` pieces in shelves, then puts every other piece into the
// room that remains (most profitable first, within `fillWork`, and then
// window by window as `windows` asks).
//
// Shelves take the pieces tallest first, by height less vertical allowance
// (what a piece adds to a column), each as many as fit across the
// stencil laid as below, sharing their horizontal allowances. A shelf lays its pieces
// left to right in `bands` bands of vertical allowance (split at its
// quantiles among the shelved pieces), lowest band first: pieces stacked
// between shelves then mostly meet pieces of a like vertical allowance. Within
// a band the horizontal allowance rises, in the next it falls, and so on, so
// neighbours share nearly all of theirs. Each piece rests at its lowest legal
// spot on what lies below; a shelved piece that does not fit is left to the
// filling. The same input always gives the same packing.
Packing packInShelves(const Problem& problem, const std::vector<int>& shelved, int bands, std::int64_t fillWork,
                      const WindowFill& windows = {});

}  // namespace tilvane
