#pragma once

#include <cstdint>
#include <vector>

#include "model/Cell.h"
#include "tilvane/Problem.h"

// Windows about as large as this many characters of average area, this
// many times as long (along x) as wide.
struct WindowShape {
    double characters;
    double aspect;
};

// How far the window pass looks.
struct WindowLimits {
    // The shapes of the windows, one after the other: small ones are searched
    // to the end cheaply, larger ones move more; windows longer than wide lie
    // along the shelves of a shelf packing.
    std::vector<WindowShape> shapes{{3, 1}, {3, 2.25}, {5, 1}};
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
