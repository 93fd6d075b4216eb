#pragma once

#include <cstdint>
#include <vector>

#include "model/Cell.h"
#include "tilvane/Problem.h"

// How far the window pass looks.
struct WindowLimits {
    // Windows about as large as this many characters of average area, one
    // size after the other: the small ones are searched to the end cheaply,
    // the larger ones move more.
    std::vector<double> charactersPerWindow{3, 5};
    // The left-out pieces offered to a window, most valuable first.
    int leftOutTried = 16;
    // Work of one window's exact search, and of the whole pass.
    std::int64_t windowWork = 2'000'000;
    std::int64_t work = 100'000'000;
};

// Improves a packing of valueProblem's pieces on the true objective, window
// by window over the stencil: the pieces lying wholly inside a window are
// taken off, and the exact search chooses which of them and of the most
// valuable left-out pieces go back into the window and where, keeping the
// rule with the pieces that stand across its edges. A window's new content
// is kept only when the system shots fall; a window whose search runs out
// of work keeps its old content.
void repackWindows(const std::vector<Cell*>& cells, int regions, const tilvane::Problem& problem,
                   tilvane::Packing& packing, const WindowLimits& limits);
