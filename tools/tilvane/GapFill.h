#pragma once

#include <vector>

#include "Occupancy.h"
#include "Problem.h"
#include "Work.h"

namespace tilvane {

// Puts left-out pieces, most profitable first, into any room left on the
// stencil, also below the skyline: each at its lowest, then leftmost legal
// spot. Stops early when the work runs out.
void fillGaps(const Problem& problem, Occupancy& occupancy, Work& work);

// The lowest, then leftmost legal spot of a piece among those touching the
// stencil's sides or a placed piece; false when it has none.
bool bottomLeftSpot(const Problem& problem, const Occupancy& occupancy, int piece, Spot& spot);

}  // namespace tilvane
