#pragma once

#include "db/DB.h"
#include "tilvane/Problem.h"

namespace tilvane {

// The pieces worth packing among the database's blocks, on its stencil
// (readStencilSize must have run). Sizes are rounded up and allowances down
// to whole units, so a packing of the pieces is a packing of the blocks.
Problem problemOf(const tarselfp::DB& db);

// Gives every block its place: placed pieces at their spots, every other
// block at the stencil's width and height, off the stencil.
void applyPacking(tarselfp::DB& db, const Problem& problem, const Packing& packing);

}  // namespace tilvane
