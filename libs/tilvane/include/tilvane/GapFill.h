#pragma once

#include <cstdint>
#include <vector>

#include "tilvane/Occupancy.h"
#include "tilvane/Problem.h"
#include "tilvane/Work.h"

namespace tilvane {

// The lowest, then leftmost legal spot of the piece among the placed ones;
// false when there is none or the work ran out.
bool bottomLeftSpot(const Problem& problem, const Occupancy& occupancy, const Work& work, int piece, Spot& spot);

// Puts left-out pieces, most profitable first, into any room left on the
// stencil, also below the skyline: each at its lowest, then leftmost legal
// spot. Stops early when the work runs out.
void fillGaps(const Problem& problem, Occupancy& occupancy, Work& work);

// The same, window by window of `across` x `across` windows of the stencil
// (a piece's lower left corner in the window), each with `windowWork` of its
// own: a try looks only at the pieces near one window, so it costs the same
// on any size of stencil, and the room of every window is looked at.
void fillGapsByWindows(const Problem& problem, Occupancy& occupancy, Work& work, std::int64_t windowWork, int across);

}  // namespace tilvane
